"""The real Windows program under Wine, in a private X session (Xvfb with
openbox). There is no WebView2 runtime under Wine, so the program is run twice:

1. Beside the stand-in runtime (which paints nothing): the window stays open
   and is checked from both sides, by a probe asking the window itself under
   Wine (Wine does not hand the minimum size to the X window manager) and on
   the X display: one window titled "Corvantis", an inner area of 1200 x 800
   centred on the work area (or as large as the work area holds), at least
   900 x 600, resizable and maximizable, with the application icon, painted in
   the page's background; closing it ends the program with status 0.
2. Beside the SDK's loader: it finds no runtime, and the program ends with
   status 101 and the fatal line, on its error stream and the debugger output.
   Started as from the desktop (no error stream, no console), it shows the
   same line in a message box with what to do, as it does without its loader;
   started from a console, it shows none.

    windows_window_test.py <corvantis.exe> <window_probe.exe> <stand-in WebView2Loader.dll>

The first run is repeated on the screens of SCREENS. The screens with the
window are left in windows-window-<width>x<height>-<dpi>dpi.png, for a person
to look at.
"""

import os
import shutil
import sys
import tempfile

from desktop.checks import expect
from desktop.constants import (
    FAILURE_STATUS,
    FATAL,
    MINIMUM_SIZE,
    PAGE_BACKGROUND,
    TITLE,
    WINDOW_SIZE,
)
from desktop.constants import WINE_STARTUP_TIMEOUT as STARTUP_TIMEOUT
from desktop.wine import WINE, wine
from desktop.xsession import XSession, wait_for

# (width, height, dpi) of the screens tried: 100 %; 150 % on a laptop's 1080
# lines and a small screen at 100 %, where 800 logical pixels do not fit and
# the window takes the height there is (at 150 % the width still shows the
# scale: 1800 pixels).
SCREENS = [(1920, 1080, 96), (1920, 1080, 144), (1366, 768, 96)]


def numbers(text):
    return tuple(int(n) for n in text.replace("x", ",").split(","))


class Probe:
    def __init__(self, x, program):
        self.x, self.program = x, program

    def __call__(self, *arguments):
        done = wine(self.x, self.program, *arguments)
        expect(done.returncode == 0, f"window_probe {arguments}: {done.stderr}")
        return [
            dict(field.split("=", 1) for field in line.split()) for line in done.stdout.splitlines()
        ]


def check_window_waiting_for_web_view(x, program, probe, loader, dpi):
    folder = tempfile.TemporaryDirectory(prefix="corvantis-windows-")
    shutil.copy(program, folder.name)
    shutil.copy(loader, folder.name)
    errors = tempfile.TemporaryFile()
    app = x.start([WINE, os.path.join(folder.name, "corvantis.exe")], stderr=errors)

    window = wait_for("the window", lambda: probe("describe"), STARTUP_TIMEOUT)
    expect(len(window) == 1, f"windows titled {TITLE}: {window}")
    window = window[0]
    expect(int(window["dpi"]) == dpi, f"the window is at {window['dpi']} dpi, not {dpi}")
    scale = lambda n: n * dpi // 96
    left, top, right, bottom = numbers(window["outer"])
    work = numbers(window["work"])
    inner = numbers(window["inner"])
    frame = (right - left - inner[0], bottom - top - inner[1])
    room = (work[2] - work[0] - frame[0], work[3] - work[1] - frame[1])
    wanted = (min(scale(WINDOW_SIZE[0]), room[0]), min(scale(WINDOW_SIZE[1]), room[1]))
    expect(
        inner == wanted,
        f"inner area {window['inner']}, not 1200 x 800 at {window['dpi']} "
        f"dpi or as much of it as the work area {window['work']} holds",
    )
    # (Wine lets the X window manager place a window that fills the height a
    # pixel higher.)
    expect(
        left >= work[0] - 1
        and top >= work[1] - 1
        and right <= work[2] + 1
        and bottom <= work[3] + 1,
        f"window {window['outer']} is not inside the work area {window['work']}",
    )
    expect(
        abs((left + right) - (work[0] + work[2])) <= 2
        and abs((top + bottom) - (work[1] + work[3])) <= 2,
        f"window {window['outer']} is not centred on the work area {window['work']}",
    )
    expect(
        numbers(window["minimum"]) == tuple(map(scale, MINIMUM_SIZE)),
        f"minimum inner area {window['minimum']}, not 900 x 600",
    )
    for flag in ("resizable", "maximizable", "minimizable"):
        expect(window[flag] == "1", f"the window is not {flag}: {window}")

    # The same window as the X display shows it.
    shown = wait_for("the X window", lambda: x.visible_windows(TITLE), 10)
    expect(len(shown) == 1, f"X windows titled {TITLE}: {shown}")
    on_x = x.geometry(shown[0])
    expect(on_x[2:] == wanted, f"X inner area {on_x[2:]} at {dpi} dpi, not {wanted}")
    expect(
        "Icon (" in x.property(shown[0], "_NET_WM_ICON"),
        "the application icon did not reach the window",
    )
    wait_for(
        "the page's background in the window",
        lambda: x.screen().count(PAGE_BACKGROUND, on_x) > 0.9 * on_x[2] * on_x[3],
        10,
    )
    x.screen().save_png(f"windows-window-{x.size[0]}x{x.size[1]}-{dpi}dpi.png")

    # Asked for less than the minimum, the window keeps the minimum; more is granted.
    smaller = probe("resize", "400", "300")
    expect(
        smaller == [{"inner": f"{scale(900)}x{scale(600)}"}],
        f"the window was made smaller than 900 x 600: {smaller}",
    )
    wait_for("X to follow", lambda: x.geometry(shown[0])[2:] == (scale(900), scale(600)), 10)
    larger = (min(scale(1300), room[0]), min(scale(900), room[1]))
    grown = probe("resize", *map(str, larger))
    expect(
        grown == [{"inner": f"{larger[0]}x{larger[1]}"}], f"the window was not made larger: {grown}"
    )

    probe("close")
    status = app.wait(60)
    errors.seek(0)
    expect(status == 0, f"status {status} after closing: {errors.read().decode()!r}")


def check_missing_runtime(x, program):
    # Wine traces what a program sends to the debugger output on its "seh" channel.
    ended = wine(x, program, WINEDEBUG="-all,warn+seh")
    expect(
        ended.returncode == FAILURE_STATUS, f"status {ended.returncode} without a WebView2 runtime"
    )
    line = FATAL + "the WebView2 runtime is needed and is not installed: "
    written = [text for text in ended.stderr.splitlines() if text.startswith("corvantis")]
    expect(
        len(written) == 1 and written[0].startswith(line),
        f"error stream without a WebView2 runtime: {ended.stderr!r}",
    )
    expect(
        f'OutputDebugStringA "{written[0]}\\n"' in ended.stderr,
        f"the line did not reach the debugger output: {ended.stderr!r}",
    )


def check_failures_a_desktop_user_sees(x, program, probe):
    alone = tempfile.TemporaryDirectory(prefix="corvantis-windows-")
    shutil.copy(program, alone.name)
    # (program, how it is started, the box's text or None, in order)
    cases = [
        (
            program,
            "desktop",
            [
                FATAL + "the WebView2 runtime is needed and is not installed: ",
                "https://developer.microsoft.com/microsoft-edge/webview2/",
            ],
        ),
        (
            os.path.join(alone.name, "corvantis.exe"),
            "desktop",
            [
                FATAL + "WebView2Loader.dll is missing beside the program",
                "Extract the whole zip into a folder",
            ],
        ),
        (program, "console", None),
    ]
    for path, how, box in cases:
        shown = "\n".join(
            line for line in wine(x, probe.program, "start", path, how).stdout.splitlines()
        )
        expect(shown.endswith(f"status={FAILURE_STATUS}"), f"{path} from the {how}: {shown!r}")
        if box is None:
            expect("box title=" not in shown, f"a message box from the {how}: {shown!r}")
            continue
        expect(
            shown.count("box title=Corvantis") == 1,
            f"one message box from the {how}: " f"{shown!r}",
        )
        position = 0
        for part in box:
            position = shown.find(part, position)
            expect(position >= 0, f"{part!r} is not in the message box: {shown!r}")


def main(program, probe_program, loader):
    for number, (width, height, dpi) in enumerate(SCREENS):
        with XSession(width, height) as x:
            # A scaled screen in a Wine prefix of its own: the window keeps its
            # size and minimum in logical pixels.
            if dpi != 96:
                x.env["WINEPREFIX"] = os.path.abspath(f"wine-{dpi}dpi")
            try:
                if dpi != 96:
                    wine(
                        x,
                        "reg",
                        "add",
                        r"HKCU\Control Panel\Desktop",
                        "/v",
                        "LogPixels",
                        "/t",
                        "REG_DWORD",
                        "/d",
                        str(dpi),
                        "/f",
                    )
                wine(x, "--stop")
                check_window_waiting_for_web_view(x, program, Probe(x, probe_program), loader, dpi)
                if number == 0:
                    check_missing_runtime(x, program)
                    check_failures_a_desktop_user_sees(x, program, Probe(x, probe_program))
            finally:
                wine(x, "--stop")
    print("windows window test passed")


if __name__ == "__main__":
    main(*sys.argv[1:])
