"""The real Windows program under Wine, in a private X session (Xvfb with
openbox). There is no WebView2 runtime under Wine, so the program is run twice:

1. Beside a stand-in loader whose runtime is still starting: the window stays
   open and is checked from both sides, by a probe asking the window itself
   under Wine (Wine does not hand the minimum size to the X window manager)
   and on the X display: one window titled "Corvantis", an inner area of
   1200 x 800 centred on the work area, at least 900 x 600, resizable and
   maximizable, with the application icon, painted in the page's background;
   closing it ends the program with status 0.
2. Beside the SDK's loader: it finds no runtime, and the program ends with
   status 101 and the fatal line, on its error stream and the debugger output.

    windows_window_test.py <corvantis.exe> <window_probe.exe> <stand-in WebView2Loader.dll>

The first run is repeated on a screen scaled to 150 % (144 dpi). The screens
with the window are left in windows-window-<dpi>dpi.png, for a person to look at.
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools"))

from xsession import XSession, wait_for  # noqa: E402

WINE = os.path.join(HERE, "..", "..", "scripts", "wine.sh")
TITLE = "Corvantis"
PAGE_BACKGROUND = 0x1A1A2E
STARTUP_TIMEOUT = 90


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def wine(x, *command, **env):
    """Runs a Windows program to its end. Its output goes through files: Wine's
    services, started by whichever program comes first, would hold pipes open."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run([WINE, *command], env=dict(x.env, **env), stdout=out, stderr=err,
                              timeout=120)
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(done.args, done.returncode, out.read().decode(),
                                           err.read().decode())


def numbers(text):
    return tuple(int(n) for n in text.replace("x", ",").split(","))


class Probe:
    def __init__(self, x, program):
        self.x, self.program = x, program

    def __call__(self, *arguments):
        done = wine(self.x, self.program, *arguments)
        expect(done.returncode == 0, f"window_probe {arguments}: {done.stderr}")
        return [dict(field.split("=", 1) for field in line.split())
                for line in done.stdout.splitlines()]


def check_window_waiting_for_web_view(x, program, probe, pending_loader, dpi):
    folder = tempfile.TemporaryDirectory(prefix="corvantis-windows-")
    shutil.copy(program, folder.name)
    shutil.copy(pending_loader, folder.name)
    errors = tempfile.TemporaryFile()
    app = x.start([WINE, os.path.join(folder.name, "corvantis.exe")], stderr=errors)

    window = wait_for("the window", lambda: probe("describe"), STARTUP_TIMEOUT)
    expect(len(window) == 1, f"windows titled {TITLE}: {window}")
    window = window[0]
    expect(int(window["dpi"]) == dpi, f"the window is at {window['dpi']} dpi, not {dpi}")
    scale = lambda n: n * dpi // 96
    expect(numbers(window["inner"]) == (scale(1200), scale(800)),
           f"inner area {window['inner']}, not 1200 x 800 at {window['dpi']} dpi")
    left, top, right, bottom = numbers(window["outer"])
    work = numbers(window["work"])
    expect(abs((left + right) - (work[0] + work[2])) <= 1
           and abs((top + bottom) - (work[1] + work[3])) <= 1,
           f"window {window['outer']} is not centred on the work area {window['work']}")
    expect(numbers(window["minimum"]) == (scale(900), scale(600)),
           f"minimum inner area {window['minimum']}, not 900 x 600")
    for flag in ("resizable", "maximizable", "minimizable"):
        expect(window[flag] == "1", f"the window is not {flag}: {window}")

    # The same window as the X display shows it.
    shown = wait_for("the X window", lambda: x.visible_windows(TITLE), 10)
    expect(len(shown) == 1, f"X windows titled {TITLE}: {shown}")
    inner = x.geometry(shown[0])
    expect(inner[2:] == (scale(1200), scale(800)), f"X inner area {inner[2:]} at {dpi} dpi")
    expect("Icon (" in x.property(shown[0], "_NET_WM_ICON"),
           "the application icon did not reach the window")
    wait_for("the page's background in the window",
             lambda: x.screen().count(PAGE_BACKGROUND, inner) > 0.9 * inner[2] * inner[3], 10)
    x.screen().save_png(f"windows-window-{dpi}dpi.png")

    # Asked for less than the minimum, the window keeps the minimum; more is granted.
    smaller = probe("resize", "400", "300")
    expect(smaller == [{"inner": f"{scale(900)}x{scale(600)}"}],
           f"the window was made smaller than 900 x 600: {smaller}")
    wait_for("X to follow", lambda: x.geometry(shown[0])[2:] == (scale(900), scale(600)), 10)
    larger = probe("resize", str(scale(1300)), str(scale(900)))
    expect(larger == [{"inner": f"{scale(1300)}x{scale(900)}"}],
           f"the window was not made larger: {larger}")

    probe("close")
    status = app.wait(60)
    errors.seek(0)
    expect(status == 0, f"status {status} after closing: {errors.read().decode()!r}")


def check_missing_runtime(x, program):
    # Wine traces what a program sends to the debugger output on its "seh" channel.
    ended = wine(x, program, WINEDEBUG="-all,warn+seh")
    expect(ended.returncode == 101, f"status {ended.returncode} without a WebView2 runtime")
    line = ("corvantis: fatal: running the application failed: the WebView2 runtime is needed "
            "and is not installed: ")
    written = [text for text in ended.stderr.splitlines() if text.startswith("corvantis")]
    expect(len(written) == 1 and written[0].startswith(line),
           f"error stream without a WebView2 runtime: {ended.stderr!r}")
    expect(f'OutputDebugStringA "{written[0]}\\n"' in ended.stderr,
           f"the line did not reach the debugger output: {ended.stderr!r}")


def main(program, probe_program, pending_loader):
    with XSession() as x:
        wine(x, "--stop")
        try:
            check_window_waiting_for_web_view(x, program, Probe(x, probe_program), pending_loader,
                                              96)
            check_missing_runtime(x, program)
        finally:
            wine(x, "--stop")

    # A screen set to 150 % (144 dpi), in a Wine prefix of its own: the window
    # keeps its size and minimum in logical pixels.
    with XSession(2560, 1600) as x:
        x.env["WINEPREFIX"] = os.path.abspath("wine-144dpi")
        try:
            wine(x, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                 "REG_DWORD", "/d", "144", "/f")
            wine(x, "--stop")
            check_window_waiting_for_web_view(x, program, Probe(x, probe_program), pending_loader,
                                              144)
        finally:
            wine(x, "--stop")
    print("windows window test passed")


if __name__ == "__main__":
    main(*sys.argv[1:])
