"""Reads the built Windows program back, as Windows would see it: a graphical
x64 program that needs nothing but Windows' own DLLs, carrying its icon in six
sizes of 32-bit colour, its version record and its manifest. The resources
are taken from the executable with icoutils, not from the resource script.
The zip beside it holds the program, the SDK's loader and the notices.

    windows_executable_test.py <corvantis.exe>
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

OBJDUMP = "x86_64-w64-mingw32-objdump"
# What every Windows 10 and 11 system has; WebView2Loader.dll ships beside the
# program and is loaded at run time.
SYSTEM_DLLS = {
    "advapi32.dll",
    "dwmapi.dll",
    "gdi32.dll",
    "kernel32.dll",
    "msvcrt.dll",
    "ole32.dll",
    "shell32.dll",
    "shlwapi.dll",
    "user32.dll",
}
PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else None
# The project's version, which CMake writes into the resources.
with open(os.path.join(os.path.dirname(__file__), "..", "..", "..", "CMakeLists.txt")) as cmake:
    VERSION = re.search(r"project\(corvantis VERSION (\d+)\.(\d+)\.(\d+)", cmake.read()).groups()


def resource(kind, raw=True):
    return subprocess.run(
        ["wrestool", "-x", *(["--raw"] if raw else []), f"--type={kind}", PROGRAM],
        capture_output=True,
        check=True,
        timeout=60,
    ).stdout


class Executable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.headers = subprocess.run(
            [OBJDUMP, "-p", PROGRAM], capture_output=True, text=True, check=True, timeout=60
        ).stdout

    def test_is_a_graphical_x64_program_for_windows_10(self):
        self.assertIn("file format pei-x86-64", self.headers)
        self.assertRegex(self.headers, r"Magic\s+020b\s+\(PE32\+\)")
        self.assertRegex(self.headers, r"Subsystem\s+00000002\s+\(Windows GUI\)")
        for field in ("MajorOSystemVersion", "MajorSubsystemVersion"):
            self.assertRegex(self.headers, field + r"\s+10\n")
        for field in ("MinorOSystemVersion", "MinorSubsystemVersion"):
            self.assertRegex(self.headers, field + r"\s+0\n")

    def test_imports_only_system_dlls_and_nothing_newer_than_windows_8(self):
        imported = {name.lower() for name in re.findall(r"DLL Name: (\S+)", self.headers)}
        self.assertTrue(imported, "no imports found")
        self.assertLessEqual(imported, SYSTEM_DLLS)
        # Windows 10's scaling functions are looked up when the program starts,
        # so that a system without them hears why from the program.
        for function in ("AdjustWindowRectExForDpi", "GetDpiForWindow", "GetDpiForMonitor"):
            self.assertNotRegex(self.headers, rf"\s{function}\n", function)

    def test_icon_holds_six_sizes_in_32_bit_colour(self):
        with tempfile.NamedTemporaryFile(suffix=".ico") as icon:
            icon.write(resource(14, raw=False))  # the group with its images, as an .ico
            icon.flush()
            listing = subprocess.run(
                ["icotool", "-l", icon.name], capture_output=True, text=True, check=True, timeout=60
            ).stdout
        sizes = [
            tuple(map(int, found))
            for found in re.findall(r"--width=(\d+) --height=(\d+) --bit-depth=(\d+)", listing)
        ]
        self.assertEqual(sizes, [(s, s, 32) for s in (16, 24, 32, 48, 64, 256)])

    def test_version_record_names_the_product_and_its_maker(self):
        record = resource(16)
        fixed = record.index(struct.pack("<I", 0xFEEF04BD))
        file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", record, fixed + 8)
        major, minor, patch = map(int, VERSION)
        self.assertEqual((file_ms, file_ls), (major << 16 | minor, patch << 16))
        self.assertEqual((product_ms, product_ls), (major << 16 | minor, patch << 16))
        text = record.decode("utf-16-le", errors="replace")
        dotted = ".".join(VERSION)
        for name, value in [
            ("ProductName", "Corvantis"),
            ("FileDescription", "Corvantis"),
            ("CompanyName", "corvantis"),
            ("FileVersion", dotted),
            ("ProductVersion", dotted),
        ]:
            self.assertRegex(text, f"{name}\0+{value}\0", name)

    def test_manifest_names_the_version_common_controls_6_and_per_monitor_scaling(self):
        manifest = resource(24).decode()
        self.assertIn(f'name="dev.corvantis.app" version="{".".join(VERSION)}.0"', manifest)
        self.assertRegex(
            manifest, r'name="Microsoft\.Windows\.Common-Controls"\s+version="6\.0\.0\.0"'
        )
        self.assertIn(">PerMonitorV2</dpiAwareness>", manifest)
        # Windows 10 and 11 share the one identifier.
        self.assertEqual(
            re.findall(r'<supportedOS Id="([^"]+)"', manifest),
            ["{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"],
        )


class Zip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        name = f"corvantis-{'.'.join(VERSION)}-windows-x64.zip"
        cls.zip = zipfile.ZipFile(os.path.join(os.path.dirname(PROGRAM), name))

    def test_holds_the_program_its_loader_and_their_notices(self):
        self.assertEqual(
            sorted(self.zip.namelist()),
            [
                "README.txt",
                "THIRD-PARTY-NOTICES.txt",
                "WebView2Loader-LICENSE.txt",
                "WebView2Loader.dll",
                "corvantis.exe",
            ],
        )
        # The program as packed: signed, where a certificate was given.
        with open(os.path.join(os.path.dirname(PROGRAM), "package", "corvantis.exe"), "rb") as f:
            self.assertEqual(self.zip.read("corvantis.exe"), f.read())
        # The SDK's loader, never the tests' stand-in.
        loader = self.zip.read("WebView2Loader.dll")
        self.assertNotIn(b"CorvantisStandInRuntime", loader.replace(b"\0", b""))
        self.assertIn(b"Microsoft", loader)

    def test_readme_has_windows_line_ends_and_the_runtime_s_address(self):
        readme = self.zip.read("README.txt")
        self.assertNotIn(b"\n", readme.replace(b"\r\n", b""))
        self.assertIn(b"https://developer.microsoft.com/microsoft-edge/webview2/", readme)

    def test_notices_name_and_quote_everything_compiled_into_the_program(self):
        notices = self.zip.read("THIRD-PARTY-NOTICES.txt").decode()
        # (component, a line of its licence text)
        for component, licence in [
            ("Brotli", "Permission is hereby granted, free of charge"),
            ("MinGW-w64 runtime", "License: ZPL-2.1"),
            ("winpthreads", "mingw-w64-libraries/winpthreads"),
            ("libstdc++", "GCC RUNTIME LIBRARY EXCEPTION"),
            ("libgcc", "Grant of Additional Permission"),
        ]:
            with self.subTest(component=component):
                self.assertIn(component, notices)
                self.assertIn(licence, notices)


if __name__ == "__main__":
    unittest.main()
