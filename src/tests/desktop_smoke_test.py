"""Desktop smoke test: the real program in a real (virtual) X session.

    desktop_smoke_test.py <release program> <automation test build>

The release program is checked as a window: one window, its size, place and
limits, the painted page, no context menu, a clean close, no files written.
The test build, driven by WebKitWebDriver, shows that the calculator in the
window works. Everything runs on this machine: no network is needed.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))

import webdriver  # noqa: E402
from processes import children, command_line  # noqa: E402
from xsession import XSession, wait_for  # noqa: E402

TITLE = "Corvantis"
STARTUP_TIMEOUT = 60


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def files_below(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, _, names in os.walk(folder) for name in names)


def check_start_without_display(program):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    ended = subprocess.run([program], env=env, capture_output=True, text=True, timeout=60)
    expect(ended.returncode == 101, f"status {ended.returncode} without a display")
    expect("corvantis: fatal: error while running the application: cannot open a display"
           in ended.stderr, f"without a display: {ended.stderr!r}")


def check_release_window(x, program):
    home = tempfile.TemporaryDirectory(prefix="corvantis-home-")
    runtime = tempfile.TemporaryDirectory(prefix="corvantis-run-")
    env = {k: v for k, v in x.env.items() if not k.startswith("XDG_")}
    env.update(HOME=home.name, XDG_RUNTIME_DIR=runtime.name)
    errors = tempfile.TemporaryFile()
    app = x.start([program], env=env, stderr=errors)
    try:
        window = wait_for("the window", lambda: x.visible_windows(TITLE), STARTUP_TIMEOUT)[0]
        inner = x.geometry(window)
        expect(inner[2:] == (1200, 800), f"inner area {inner[2:]}, not 1200 x 800")
        wait_for("the page to paint", lambda: x.page_painted(inner), STARTUP_TIMEOUT)
        one = x.visible_windows(TITLE)
        expect(one == [window], f"windows titled {TITLE}: {one}")

        # Centred on the screen, up to the frame the window manager adds.
        left, right, top, bottom = x.frame_extents(window)
        (screen_w, screen_h), (wx, wy, w, h) = x.size, inner
        expect(abs(wx + w / 2 - screen_w / 2) <= max(left, right) + 1
               and abs(wy + h / 2 - screen_h / 2) <= max(top, bottom) + 1,
               f"window at {inner} is not centred on {x.size}")

        web = [p for p in children(app.pid) if "WebKitWebProcess" in command_line(p)]
        expect(web and all(command_line(p).startswith("/usr/bin/bwrap") for p in web),
               "the page's web process does not run in the bubblewrap sandbox")

        x.run(["xdotool", "mousemove", str(wx + w // 2), str(wy + h // 2), "click", "3"])
        time.sleep(1)
        shown = x.run(["xdotool", "search", "--onlyvisible", "--class", "corvantis"]).stdout
        expect(shown.split() == [window], "a right click opened a menu")

        resize = lambda *size: x.run(["xdotool", "windowsize", window, *map(str, size)])
        size = lambda: x.geometry(window)[2:]
        resize(400, 300)
        wait_for("the minimum size 900 x 600", lambda: size() == (900, 600), 10)
        resize(1600, 1000)
        wait_for("the size 1600 x 1000", lambda: size() == (1600, 1000), 10)
        x.run(["wmctrl", "-i", "-r", window, "-b", "add,maximized_vert,maximized_horz"])
        maximized = lambda: "MAXIMIZED_HORZ" in x.property(window, "_NET_WM_STATE")
        wait_for("the window to maximize",
                 lambda: maximized() and size()[0] > 1600 and size()[1] > 1000, 10)

        # As a user closes it: the window manager asks with WM_DELETE_WINDOW.
        x.run(["wmctrl", "-i", "-c", window])
        status = app.wait(15)
        expect(status == 0, f"the program ended with status {status}")
        expect(files_below(home.name) == [], f"files written: {files_below(home.name)}")
        # The one file WebKit itself leaves: the sandbox's notes in the runtime folder.
        stray = [f for f in files_below(runtime.name) if not f.startswith(".flatpak/")]
        expect(stray == [], f"files written: {stray}")
    except BaseException:
        errors.seek(0)
        sys.stderr.write(errors.read().decode(errors="replace"))
        raise
    finally:
        app.kill()
        home.cleanup()
        runtime.cleanup()


def check_page_through_webdriver(x, program):
    session = webdriver.Session(x, program, timeout=STARTUP_TIMEOUT)
    try:
        summary = lambda label: session.text(
            session.find(f"//*[normalize-space()='{label}']/following-sibling::*[1]"))
        figures = lambda: (summary("Players without squid:"), summary("Expected hands left:"),
                           summary("Total penalty pool:"))

        def p1_row():
            cells = [session.text(c) for c in session.find_all(
                "(//table)[1]//tr[*[1][normalize-space()='P1']]/*")]
            return [c for c in cells if re.fullmatch(r"[+-]?\d+(\.\d+)?%?", c)]

        tile = session.find("//button[starts-with(normalize-space(), 'P1') and contains(., 'squid')]")
        tile_lines = lambda: session.text(tile).split("\n")

        expect(session.execute("return location.href") == "corvantis://localhost/index.html",
               "the window does not show the packed page")
        expect(figures() == ("8", "13.7", "42 BB"), f"start summary {figures()}")
        expect(p1_row() == ["12.5%", "+0.00", "+6.86"], f"start row of P1 {p1_row()}")
        expect(tile_lines() == ["P1", "No squid"], f"P1 tile {tile_lines()}")

        session.click(tile)
        wait_for("the summary to follow the click", lambda: figures()[0] == "7", 10)
        # 8/7 + 8/6 + ... + 8/2 pots until one player is left without a squid.
        expect(figures() == ("7", "12.7", "42 BB"), f"summary after the click {figures()}")
        expect(p1_row() == ["0.0%", "+6.00", "+0.00"], f"row of P1 after the click {p1_row()}")
        expect(tile_lines() == ["P1", "Has squid"], f"P1 tile after the click {tile_lines()}")

        # The window shows nothing but its own page: links elsewhere and new
        # windows are refused.
        session.execute("setTimeout(() => { window.open('corvantis://localhost/icon.svg');"
                        " location.assign('about:blank'); }); return 0")
        time.sleep(1)
        expect(session.execute("return location.href") == "corvantis://localhost/index.html"
               and len(session.window_handles()) == 1, "the page left its origin or its window")

        # A misspelt path still answers with the page document.
        answer = session.execute(
            "return fetch('/assets/index-missing.css').then(async r =>"
            " [r.status, r.headers.get('content-type'), await r.text()])")
        expect(answer[:2] == [200, "text/html"] and '<div id="root">' in answer[2],
               f"misspelt path answered with {answer[:2]}")
    finally:
        session.close()


def main():
    release, automation = sys.argv[1:3]
    started = time.monotonic()
    check_start_without_display(release)
    with XSession() as x:
        check_release_window(x, release)
    with XSession() as x:
        check_page_through_webdriver(x, automation)
    print(f"desktop smoke test passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main()
