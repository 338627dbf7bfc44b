"""The Windows installer and the signing of what a Windows user downloads,
under Wine in a prefix of the test's own:

- the MSI is per user and asks for no elevation, with its icon in Settings,
  Apps; installed with `msiexec /i ... /qn` over a build of a lower version
  (built here from the same source), it leaves one entry and one copy of the
  program in the user's programs folder and a Start menu shortcut whose
  target starts the program (beside the stand-in runtime); `msiexec /x`
  leaves no file, shortcut, entry or web data behind;
- a throwaway certificate made here signs the program and the installer with
  scripts/sign-windows.sh, `osslsigncode verify` passes on both, and the
  signed installer installs.

Wine runs msiexec elevated, so only real Windows shows the install without
administrator rights. What Wine shows of the Start menu folder and of its
list of installed programs is left in windows-start-menu.png and
windows-installed-programs.png, for a person to look at.

    windows_installer_test.py <msi> <corvantis.wxs> <package folder> <icon.ico> <stand-in folder>
"""

import getpass
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from desktop.constants import TITLE
from desktop.wine import windows_path, wine
from harness.xsession import XSession, wait_for

SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
SIGN = os.path.join(SOURCES, "scripts", "sign-windows.sh")
MSI = WXS = PACKAGE = ICON = STANDIN = None  # from the command line
FILES = [
    "README.txt",
    "THIRD-PARTY-NOTICES.txt",
    "WebView2Loader-LICENSE.txt",
    "WebView2Loader.dll",
    "corvantis.exe",
]
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"


def version_of(msi):
    properties = subprocess.run(
        ["msiinfo", "export", msi, "Property"], capture_output=True, text=True, check=True
    ).stdout
    return re.search(r"^ProductVersion\t(\S+)$", properties, re.M).group(1)


def build_msi(version, out):
    """The installer of the package's files, as the build makes it, but of
    another version."""
    subprocess.run(
        ["wixl", "-a", "x64", "-D", f"Version={version}", "-D", "Files=.", "-D"]
        + [f"Icon={os.path.relpath(ICON, PACKAGE)}", "-o", out, WXS],
        cwd=PACKAGE,
        check=True,
        capture_output=True,
        timeout=120,
    )


def signed(path, certificate, password, out):
    env = dict(
        os.environ,
        CORVANTIS_SIGNING_CERTIFICATE=certificate,
        CORVANTIS_SIGNING_PASSWORD=password,
    )
    env.pop("CORVANTIS_TIMESTAMP_URL", None)
    subprocess.run(["bash", SIGN, path, out], env=env, check=True, timeout=120)
    return out


def verify(path, ca):
    return subprocess.run(
        ["osslsigncode", "verify", "-CAfile", ca, "-in", path],
        capture_output=True,
        text=True,
        timeout=120,
    )


class Installer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="corvantis-installer-")
        # A throwaway code-signing certificate, as a PKCS#12 file with a password.
        key, cls.certificate = (os.path.join(cls.work, n) for n in ("key.pem", "cert.pem"))
        cls.pkcs12, cls.password = os.path.join(cls.work, "signing.p12"), "not a secret"
        subprocess.run(
            ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2"]
            + ["-subj", "/CN=Corvantis test signing", "-keyout", key, "-out", cls.certificate]
            + ["-addext", "extendedKeyUsage=codeSigning"],
            check=True,
            capture_output=True,
            timeout=120,
        )
        subprocess.run(
            ["openssl", "pkcs12", "-export", "-in", cls.certificate, "-inkey", key]
            + ["-out", cls.pkcs12, "-passout", f"pass:{cls.password}"],
            check=True,
            capture_output=True,
            timeout=120,
        )
        cls.x = XSession().__enter__()
        # A prefix of the test's own; Wine's menu builder would write the
        # shortcut into the desktop of whoever runs the test.
        cls.x.env["WINEPREFIX"] = os.path.abspath("wine-installer")
        cls.x.env["WINEDLLOVERRIDES"] = "winemenubuilder.exe=d"
        shutil.rmtree(cls.x.env["WINEPREFIX"], ignore_errors=True)
        wine(cls.x, "--stop")
        cls.user = os.path.join(cls.x.env["WINEPREFIX"], "drive_c", "users", getpass.getuser())

    @classmethod
    def tearDownClass(cls):
        wine(cls.x, "--stop")
        cls.x.__exit__(None, None, None)
        shutil.rmtree(cls.work, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.user, "AppData", *parts)

    def program_folder(self):
        return self.path("Local", "Programs", "Corvantis")

    def shortcut(self):
        return self.path(
            "Roaming", "Microsoft", "Windows", "Start Menu", "Programs", "Corvantis.lnk"
        )

    def start_menu_on_c(self):
        return (
            "C:\\users\\"
            + getpass.getuser()
            + r"\AppData\Roaming\Microsoft\Windows\Start Menu\Programs"
        )

    def msiexec(self, *arguments):
        done = wine(self.x, "msiexec", *arguments, "/qn")
        self.assertEqual(done.returncode, 0, f"msiexec {arguments}: {done.stderr}")

    def entries(self):
        """(name, version) of each program Wine lists as installed."""
        listed = wine(self.x, "uninstaller", "--list").stdout.splitlines()
        found = []
        for code, name in (line.split("|||", 1) for line in listed if "|||" in line):
            query = wine(self.x, "reg", "query", f"{UNINSTALL}\\{code}", "/v", "DisplayVersion")
            version = re.search(r"DisplayVersion\s+REG_SZ\s+(\S+)", query.stdout)
            found.append((name.strip(), version.group(1) if version else None))
        return found

    def test_installer_is_per_user_with_its_icon_in_settings(self):
        info = subprocess.run(
            ["msiinfo", "suminfo", MSI], capture_output=True, text=True, check=True
        ).stdout
        # Word count: compressed (2), and no elevated privileges needed (8).
        self.assertRegex(info, r"Source: 10 ")
        self.assertIn("Template: x64;1033", info)
        tables = {
            table: subprocess.run(
                ["msiinfo", "export", MSI, table], capture_output=True, text=True, check=True
            ).stdout
            for table in ("Property", "Icon", "Shortcut")
        }
        self.assertNotIn("ALLUSERS", tables["Property"])
        self.assertIn("ARPPRODUCTICON\tcorvantis.ico", tables["Property"])
        self.assertIn("corvantis.ico", tables["Icon"])
        self.assertRegex(tables["Shortcut"], r"\[INSTALLFOLDER\]corvantis\.exe\t.*\tcorvantis\.ico")

    def test_install_over_an_older_version_start_and_remove(self):
        version = version_of(MSI)
        older = os.path.join(self.work, "older.msi")
        build_msi("1.0.0", older)
        current = signed(MSI, self.pkcs12, self.password, os.path.join(self.work, "signed.msi"))

        self.msiexec("/i", windows_path(older))
        self.assertEqual(self.entries(), [(TITLE, "1.0.0")])
        self.msiexec("/i", windows_path(current))
        self.assertEqual(self.entries(), [(TITLE, version)], "one entry after the upgrade")
        self.assertEqual(sorted(os.listdir(self.program_folder())), FILES)
        self.assertEqual(os.listdir(self.path("Local", "Programs")), ["Corvantis"])
        for name in FILES:
            with open(os.path.join(self.program_folder(), name), "rb") as installed:
                with open(os.path.join(PACKAGE, name), "rb") as packed:
                    self.assertTrue(installed.read() == packed.read(), f"{name} is not the new one")
        self.assertTrue(os.path.exists(self.shortcut()))
        self.look_at_the_start_menu_and_the_installed_programs()

        # The shortcut's target, beside the stand-in runtime, closes its window when told.
        log = os.path.join(self.work, "standin")
        os.makedirs(log)
        with open(os.path.join(log, "script"), "w") as f:
            f.write("close\n")
        shutil.copy(os.path.join(STANDIN, "WebView2Loader.dll"), self.program_folder())
        # (Wine opens a shortcut by its path on drive C only.)
        shortcut = self.start_menu_on_c() + r"\Corvantis.lnk"
        wine(self.x, "start", shortcut, CORVANTIS_STANDIN_DIR=windows_path(log))

        def calls():
            path = os.path.join(log, "calls.log")
            if not os.path.exists(path):
                return ""
            with open(path, encoding="utf-8", errors="replace") as f:
                return f.read()

        wait_for("the program started by its shortcut to end", lambda: "\nexit\n" in calls(), 90)
        calls = calls()
        self.assertIn("call ICoreWebView2::Navigate https://corvantis.invalid/index.html", calls)
        self.assertIn("response 1 200 https://corvantis.invalid/index.html", calls)

        # What the runtime keeps of the program goes with it.
        web_data = self.path("Local", "dev.corvantis.app")
        os.makedirs(os.path.join(web_data, "EBWebView", "Default", "Cache"))
        open(os.path.join(web_data, "EBWebView", "Default", "Cache", "data_0"), "w").close()
        self.msiexec("/x", windows_path(current))
        self.assertEqual(self.entries(), [])
        for left in (self.program_folder(), self.shortcut(), web_data):
            self.assertFalse(os.path.exists(left), f"{left} is left")
        settings = wine(self.x, "reg", "query", r"HKCU\Software\corvantis\Corvantis")
        self.assertNotEqual(settings.returncode, 0, f"registry values left: {settings.stdout}")

    def look_at_the_start_menu_and_the_installed_programs(self):
        for command, title, picture in (
            (
                ["explorer", self.start_menu_on_c()],
                "Programs",
                "windows-start-menu.png",
            ),
            (["uninstaller"], "Add/Remove Programs", "windows-installed-programs.png"),
        ):
            shown = self.x.start(["bash", os.path.join(SOURCES, "scripts", "wine.sh"), *command])
            try:
                window = wait_for(f"the window {title}", lambda: self.x.visible_windows(title), 60)[
                    0
                ]
                self.x.run(["xdotool", "windowactivate", "--sync", window], check=False)
                geometry = self.x.geometry(window)
                wait_for(
                    f"{title} drawn",
                    lambda: self.x.screen().count(0, geometry) < geometry[2] * geometry[3] // 2,
                    20,
                )
                self.x.screen().save_png(picture)
            finally:
                shown.terminate()
                shown.wait(20)

    def test_signing_with_a_certificate(self):
        for original in (os.path.join(PACKAGE, "corvantis.exe"), MSI):
            with self.subTest(file=os.path.basename(original)):
                out = os.path.join(self.work, "signed-" + os.path.basename(original))
                signed(original, self.pkcs12, self.password, out)
                checked = verify(out, self.certificate)
                self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
                self.assertIn("Signature verification: ok", checked.stdout)
                self.assertRegex(checked.stdout, r"(?i)message digest algorithm\s*:\s*SHA256")
                self.assertIn("Corvantis test signing", checked.stdout)
                # The build's own files are unsigned without a certificate.
                self.assertNotEqual(verify(original, self.certificate).returncode, 0)


if __name__ == "__main__":
    MSI, WXS, PACKAGE, ICON, STANDIN = sys.argv[1:6]
    del sys.argv[1:6]
    unittest.main()
