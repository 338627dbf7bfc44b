"""The real Windows program under Wine, in a private X session (Xvfb with
openbox). There is no WebView2 runtime under Wine, so the program is run twice:

1. Beside the stand-in runtime (which paints nothing): the window stays open
   and is checked from both sides, by a probe asking the window itself under
   Wine (Wine does not hand the minimum size to the X window manager) and on
   the X display: one window titled "Corvantis", an inner area of 1200 x 800
   centred on the work area (or as large as the work area holds), at least
   900 x 600 (or as much of it as the work area holds), resizable and
   maximizable, with the application icon, painted in the page's background;
   maximized, the web view has the window's inner area, within the work area;
   closing it ends the program with status 0.
2. Beside the SDK's loader: it finds no runtime, and the program ends with
   status 101 and the fatal line, on its error stream and the debugger output.
   Started as from the desktop (no error stream, no console), it shows a box
   saying first, in a user's words, what is missing, with no window behind it
   and a button that opens the runtime's download page in the browser; without
   its loader, what to do; beside a runtime that never answers, after 30 s,
   that the runtime did not answer; started from a console, it shows none.

    windows_window_test.py <corvantis.exe> <window_probe.exe> <stand-in WebView2Loader.dll>

The first run is repeated on the screens of SCREENS. The screens with the
window are left in windows-window-<width>x<height>-<dpi>dpi.png (maximized:
...-maximized.png), and the box for a missing runtime in
windows-missing-runtime.png, for a person to look at.
"""

import os
import re
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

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
from desktop.wine import WINE, windows_path, wine
from harness.xsession import XSession, wait_for

# (width, height, dpi) of the screens tried: 100 %; 150 % on a laptop's 1080
# lines and a small screen at 100 %, where 800 logical pixels do not fit and
# the window takes the height there is (at 150 % the width still shows the
# scale: 1800 pixels); and the small screen at 150 %, where not even the least
# size fits and the window keeps to the work area.
SCREENS = [(1920, 1080, 96), (1920, 1080, 144), (1366, 768, 96), (1366, 768, 144)]
DOWNLOAD_PAGE = "https://developer.microsoft.com/microsoft-edge/webview2/"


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
    app = x.start(
        [WINE, os.path.join(folder.name, "corvantis.exe")],
        stderr=errors,
        env=dict(x.env, CORVANTIS_STANDIN_DIR=windows_path(folder.name)),
    )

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
    least = (min(scale(MINIMUM_SIZE[0]), room[0]), min(scale(MINIMUM_SIZE[1]), room[1]))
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
        numbers(window["minimum"]) == least,
        f"minimum inner area {window['minimum']}, not 900 x 600 or as much as the work area "
        f"{window['work']} holds",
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
        smaller == [{"inner": f"{least[0]}x{least[1]}"}],
        f"the window was made smaller than its least size {least}: {smaller}",
    )
    wait_for("X to follow", lambda: x.geometry(shown[0])[2:] == least, 10)
    larger = (min(scale(1300), room[0]), min(scale(900), room[1]))
    grown = probe("resize", *map(str, larger))
    expect(
        grown == [{"inner": f"{larger[0]}x{larger[1]}"}], f"the window was not made larger: {grown}"
    )

    # Maximized, the window holds to the work area and the web view to the window.
    probe("maximize")

    def web_view_bounds():
        with open(os.path.join(folder.name, "calls.log"), encoding="utf-8") as log:
            found = re.findall(r"put_Bounds 0,0,(\d+),(\d+)", log.read())
        return tuple(map(int, found[-1])) if found else None

    def settled():
        inner = numbers(probe("describe")[0]["inner"])
        return web_view_bounds() == inner and inner

    maximized = wait_for("the web view to fill the maximized window", settled, 10)
    expect(
        maximized[0] <= work[2] - work[0] and maximized[1] <= work[3] - work[1],
        f"maximized inner area {maximized} beyond the work area {window['work']}",
    )
    # (Under Wine the X window can be a few pixels higher than the inner area.)
    on_x = x.geometry(shown[0])
    expect(
        on_x[1] + on_x[3] <= x.size[1] and on_x[0] + on_x[2] <= x.size[0],
        f"the maximized window {on_x} reaches beyond the screen",
    )
    x.screen().save_png(f"windows-window-{x.size[0]}x{x.size[1]}-{dpi}dpi-maximized.png")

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


def start_as_a_user(x, probe, path, how, button="", picture=None, **env):
    """What window_probe saw of the program started from the desktop or a
    console: the box's title, text and buttons, and the program's status. With
    picture, the screen is saved there while the box is shown."""
    with tempfile.TemporaryDirectory(prefix="corvantis-start-") as folder:
        go = os.path.join(folder, "go")
        arguments = [button or "default"] + ([windows_path(go)] if picture else [])
        out = open(os.path.join(folder, "out"), "w+b")
        started = x.start(
            [WINE, probe.program, "start", path, how, *arguments],
            stdout=out,
            env=dict(x.env, **env),
        )
        if picture:
            shown = lambda: b"other windows=" in open(out.name, "rb").read()
            wait_for("the message box", shown, STARTUP_TIMEOUT)
            # The box is drawn in the middle of the black screen a moment after it is made.
            middle = (x.size[0] // 2 - 100, x.size[1] // 2 - 50, 200, 100)
            wait_for("the box drawn", lambda: x.screen().count(0, middle) < 10000, 10)
            x.screen().save_png(picture)
            open(go, "w").close()
        started.wait(STARTUP_TIMEOUT + 30)
        out.seek(0)
        return out.read().decode(errors="replace").replace("\r\n", "\n")


def check_failures_a_desktop_user_sees(x, program, probe, standin):
    alone = tempfile.TemporaryDirectory(prefix="corvantis-windows-")
    shutil.copy(program, alone.name)
    # Beside a runtime that never answers, the box comes after 30 s: asked for first.
    silent = tempfile.TemporaryDirectory(prefix="corvantis-windows-")
    shutil.copy(program, silent.name)
    shutil.copy(standin, silent.name)
    waiting = ThreadPoolExecutor(1)
    never = waiting.submit(
        start_as_a_user,
        x,
        probe,
        os.path.join(silent.name, "corvantis.exe"),
        "desktop",
        CORVANTIS_STANDIN_SILENT="1",
    )
    # The browser is this file's recorder: the box's button hands it the address.
    opened = os.path.join(alone.name, "opened.txt")
    command = f'"{windows_path(probe.program)}" remember "{windows_path(opened)}" "%1"'
    wine(x, "reg", "add", r"HKCR\https\shell\open\command", "/ve", "/d", command, "/f")
    # (program, how it is started, button pressed, the box's text in order, its buttons)
    cases = [
        (
            program,
            "desktop",
            "yes",
            [
                "Corvantis needs the Microsoft Edge WebView2 Runtime to show its page, and it is "
                "not installed on this computer.",
                "Open the download page in your browser now?",
                FATAL + "the WebView2 runtime is needed and is not installed: ",
            ],
            "Yes,No",
        ),
        (
            os.path.join(alone.name, "corvantis.exe"),
            "desktop",
            "",
            [
                "Extract the whole zip into a folder",
                FATAL + "WebView2Loader.dll is missing beside the program",
            ],
            "OK",
        ),
        (program, "console", "", None, None),
    ]
    for path, how, button, box, buttons in cases:
        picture = "windows-missing-runtime.png" if button == "yes" else None
        shown = start_as_a_user(x, probe, path, how, button, picture)
        expect(shown.endswith(f"status={FAILURE_STATUS}\n"), f"{path} from the {how}: {shown!r}")
        if box is None:
            expect("box title=" not in shown, f"a message box from the {how}: {shown!r}")
            continue
        expect(
            shown.count("box title=Corvantis\n") == 1 and shown.startswith("box title=Corvantis\n"),
            f"one message box from the {how}: {shown!r}",
        )
        text = shown[len("box title=Corvantis\n") :]
        expect(text.startswith(box[0]), f"the box does not begin with {box[0]!r}: {shown!r}")
        position = 0
        for part in box:
            position = text.find(part, position)
            expect(position >= 0, f"{part!r} is not in the message box in turn: {shown!r}")
        expect(f"\nbuttons={buttons}\n" in shown, f"the box's buttons are not {buttons}: {shown!r}")
        expect("\nother windows=0\n" in shown, f"a window behind the box: {shown!r}")
    shown = never.result()
    waiting.shutdown()
    expect(
        shown.startswith(
            "box title=Corvantis\nCorvantis could not show its page: the Microsoft Edge "
        )
        and FATAL + "the WebView2 runtime did not start the page within 30 seconds" in shown
        and "\nother windows=0\n" in shown
        and shown.endswith(f"status={FAILURE_STATUS}\n"),
        f"beside a runtime that never answers: {shown!r}",
    )
    wait_for("the browser", lambda: os.path.exists(opened), 30)
    with open(opened) as f:
        expect(f.read() == DOWNLOAD_PAGE + "\n", f"the browser was not sent to {DOWNLOAD_PAGE}")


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
                    check_failures_a_desktop_user_sees(x, program, Probe(x, probe_program), loader)
            finally:
                wine(x, "--stop")
    print("windows window test passed")


if __name__ == "__main__":
    main(*sys.argv[1:])
