"""The release program as a window, in a real (virtual) X session.

    python3 -m desktop.window_test <release program>

Without a display it says so and ends with the failure status. On one: one
window, its size, place and limits, dark from its first frame until the page
paints, the page's web process in the sandbox, no listening socket even when
WebKit's inspector variables ask for one, the page brought back when its
process dies, no context menu, a clean close; on a small screen a window as
high as the work area holds. With the user's own folders, nothing is left in
them (strace tells the program's files from anyone else's).
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time

from harness import webdriver
from desktop.checks import expect, keep_screen
from desktop.constants import (
    FAILURE_STATUS,
    FATAL,
    MINIMUM_SIZE,
    PAGE_BACKGROUND,
    STARTUP_TIMEOUT,
    TITLE,
    WINDOW_SIZE,
)
from harness.processes import children, command_line, descendants
from desktop.program import RELOAD_NOTICE, Program, kill_web_process, running
from harness.xsession import XSession, wait_for


def files_below(folder):
    return sorted(
        os.path.relpath(os.path.join(root, name), folder)
        for root, _, names in os.walk(folder)
        for name in names
    )


def check_start_without_display(program):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    ended = subprocess.run([program], env=env, capture_output=True, text=True, timeout=60)
    expect(ended.returncode == FAILURE_STATUS, f"status {ended.returncode} without a display")
    expect(FATAL + "cannot open a display" in ended.stderr, f"without a display: {ended.stderr!r}")


def wait_dark_until_painted(x, window):
    """Samples the window's inner area from its map until the page's heading
    shows. Until the page starts painting every pixel is the page's
    background; after that (software painting fills the window tile by tile)
    only the page's own text may be light, never a whole area. Returns the
    inner area and how many samples showed the window still empty."""
    inner = x.geometry(window)
    empty = 0
    for _ in range(STARTUP_TIMEOUT * 100):
        screen = x.screen()
        if screen.count(0xFF8904, inner) > 100:
            return inner, empty
        if screen.first_other(PAGE_BACKGROUND, inner) is None:
            empty += 1
        else:
            light = screen.light_share(inner)
            expect(light < 0.02, f"before the page painted, {light:.0%} of the window was light")
        time.sleep(0.005)
    raise AssertionError("the page did not paint")


def listening_sockets(pids):
    """The listening TCP and Unix sockets held by any of the processes."""
    found = []
    for pid in pids:
        try:
            inodes = {os.readlink(f"/proc/{pid}/fd/{fd}") for fd in os.listdir(f"/proc/{pid}/fd")}
        except OSError:
            continue
        for table, inode_column, listening in (
            ("tcp", 9, lambda f: f[3] == "0A"),
            ("tcp6", 9, lambda f: f[3] == "0A"),
            ("unix", 6, lambda f: f[3] == "00010000"),
        ):
            try:
                with open(f"/proc/{pid}/net/{table}") as f:
                    rows = [line.split() for line in f.readlines()[1:]]
            except OSError:
                continue
            found += [
                (pid, table, row[1])
                for row in rows
                if len(row) > inode_column
                and listening(row)
                and f"socket:[{row[inode_column]}]" in inodes
            ]
    return found


def check_release_window(x, program):
    home = tempfile.TemporaryDirectory(prefix="corvantis-home-")
    runtime = tempfile.TemporaryDirectory(prefix="corvantis-run-")
    env = {k: v for k, v in x.env.items() if not k.startswith("XDG_")}
    env.update(HOME=home.name, XDG_RUNTIME_DIR=runtime.name)
    # WebKit's own remote inspector, which would listen on these addresses.
    env.update(
        WEBKIT_INSPECTOR_SERVER=f"127.0.0.1:{webdriver.free_port()}",
        WEBKIT_INSPECTOR_HTTP_SERVER=f"127.0.0.1:{webdriver.free_port()}",
    )
    program = Program(x, program, env)
    app = program.process
    with home, runtime, program.checked(x, "release_window"):
        window = wait_for(
            "the window", lambda: x.visible_windows(TITLE), STARTUP_TIMEOUT, interval=0.005
        )[0]
        inner, empty = wait_dark_until_painted(x, window)
        expect(inner[2:] == WINDOW_SIZE, f"inner area {inner[2:]}, not {WINDOW_SIZE}")
        expect(empty > 0, "the page painted before the empty window could be looked at")
        one = x.visible_windows(TITLE)
        expect(one == [window], f"windows titled {TITLE}: {one}")

        # Centred on the screen, up to the frame the window manager adds.
        left, right, top, bottom = x.frame_extents(window)
        (screen_w, screen_h), (wx, wy, w, h) = x.size, inner
        expect(
            abs(wx + w / 2 - screen_w / 2) <= max(left, right) + 1
            and abs(wy + h / 2 - screen_h / 2) <= max(top, bottom) + 1,
            f"window at {inner} is not centred on {x.size}",
        )

        web = [p for p in children(app.pid) if "WebKitWebProcess" in command_line(p)]
        expect(
            web and all(command_line(p).startswith("/usr/bin/bwrap") for p in web),
            "the page's web process does not run in the bubblewrap sandbox",
        )
        tree = [app.pid, *descendants(app.pid)]
        expect(
            listening_sockets(tree) == [],
            f"listening with the inspector variables set: {listening_sockets(tree)}",
        )

        # The page's process dies: the window loads the page afresh and says so once.
        killed = program.kill_web_process()
        wait_for("the notice", program.own_lines, STARTUP_TIMEOUT)
        program.wait_for_new_web_process(killed)
        wait_for("the page to paint again", lambda: x.page_painted(inner), STARTUP_TIMEOUT)
        expect(program.own_lines() == [RELOAD_NOTICE], f"stderr: {program.own_lines()}")

        x.run(["xdotool", "mousemove", str(wx + w // 2), str(wy + h // 2), "click", "3"])
        time.sleep(1)
        shown = x.run(["xdotool", "search", "--onlyvisible", "--class", "corvantis"]).stdout
        expect(shown.split() == [window], "a right click opened a menu")

        resize = lambda *size: x.run(["xdotool", "windowsize", window, *map(str, size)])
        size = lambda: x.geometry(window)[2:]
        resize(400, 300)
        wait_for(f"the minimum size {MINIMUM_SIZE}", lambda: size() == MINIMUM_SIZE, 10)
        resize(1600, 1000)
        wait_for("the size 1600 x 1000", lambda: size() == (1600, 1000), 10)
        x.run(["wmctrl", "-i", "-r", window, "-b", "add,maximized_vert,maximized_horz"])
        maximized = lambda: "MAXIMIZED_HORZ" in x.property(window, "_NET_WM_STATE")
        wait_for(
            "the window to maximize",
            lambda: maximized() and size()[0] > 1600 and size()[1] > 1000,
            10,
        )

        # As a user closes it: the window manager asks with WM_DELETE_WINDOW.
        x.run(["wmctrl", "-i", "-c", window])
        status = app.wait(15)
        expect(status == 0, f"the program ended with status {status}")
        written = files_below(home.name) + files_below(runtime.name)
        expect(written == [], f"files written: {written}")


def check_ended_by_signal(x, program):
    """Ended by TERM, INT (Ctrl+C) or HUP, the program ends as a closed window
    does: status 0 and no file left, the web view's sandbox notes included."""
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        # The last program's page may stay on the screen for a moment after it
        # ended, and would pass for this one's before it can take the signal.
        wait_for("the last page to go", lambda: not x.page_painted(), STARTUP_TIMEOUT)
        home = tempfile.TemporaryDirectory(prefix="corvantis-home-")
        runtime = tempfile.TemporaryDirectory(prefix="corvantis-run-")
        env = {k: v for k, v in x.env.items() if not k.startswith("XDG_")}
        env.update(HOME=home.name, XDG_RUNTIME_DIR=runtime.name)
        started = Program(x, program, env)
        with home, runtime, started.checked(x, f"ended_by_{sig.name}"):
            wait_for("the page to paint", x.page_painted, STARTUP_TIMEOUT)
            started.process.send_signal(sig)
            status = started.process.wait(15)
            expect(status == 0, f"{sig.name}: the program ended with status {status}")
            written = files_below(home.name) + files_below(runtime.name)
            expect(written == [], f"{sig.name}: files left: {written}")


def check_small_screen(program):
    """On a 1366 x 768 screen 800 pixels and a title bar do not fit: the window
    opens as high as the work area holds, whole on the screen, still above the
    minimum."""
    # A window manager keeps a too-tall window on the screen by itself; without
    # one the window is as large as the program asked.
    with XSession(1366, 768, manager=False) as x:
        started = Program(x, program)
        with started.checked(x, "small_screen_asked"):
            window = wait_for("the window", lambda: x.visible_windows(TITLE), STARTUP_TIMEOUT)[0]
            _, _, w, h = x.geometry(window)
            expect(w == 1200 and 600 <= h < 768, f"asked for {w} x {h} on a 1366 x 768 screen")
    with XSession(1366, 768) as x:
        started = Program(x, program)
        with started.checked(x, "small_screen"):
            window = wait_for("the window", lambda: x.visible_windows(TITLE), STARTUP_TIMEOUT)[0]
            wait_for("the page to paint", x.page_painted, STARTUP_TIMEOUT)
            left, right, top, bottom = x.frame_extents(window)
            wx, wy, w, h = x.geometry(window)
            expect(w == 1200 and 600 <= h < 800, f"inner area {w} x {h} on a 1366 x 768 screen")
            expect(
                wx - left >= 0
                and wy - top >= 0
                and wx + w + right <= 1366
                and wy + h + bottom <= 768,
                f"the window at {(wx, wy, w, h)}, frame {(left, right, top, bottom)}, "
                "leaves the screen",
            )
            x.run(["wmctrl", "-i", "-c", window])
            status = started.process.wait(15)
            expect(status == 0, f"the program ended with status {status}")
    # On a screen lower than the least size and a title bar, the least size is
    # what the work area holds: made as small as it goes, the window stays
    # whole on the screen (the page scrolls).
    with XSession(1024, 600) as x:
        started = Program(x, program)
        with started.checked(x, "screen_below_the_least_size"):
            window = wait_for("the window", lambda: x.visible_windows(TITLE), STARTUP_TIMEOUT)[0]
            wait_for("the page to paint", x.page_painted, STARTUP_TIMEOUT)
            x.run(["xdotool", "windowsize", window, "400", "300"])

            def whole():
                left, right, top, bottom = x.frame_extents(window)
                wx, wy, w, h = x.geometry(window)
                return w < 1024 and top + h + bottom <= 600 and (w, h)

            w, h = wait_for("the window to shrink onto the screen", whole, 10)
            expect(w == MINIMUM_SIZE[0], f"made {w} x {h}: narrower than the least width")
            x.run(["wmctrl", "-i", "-c", window])
            status = started.process.wait(15)
            expect(status == 0, f"the program ended with status {status}")


def user_folders():
    """The folders of the user's own that a program could leave files in."""
    home = os.path.expanduser("~")
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(home, ".cache")
    # GLib falls back to the cache folder when the session names no runtime folder.
    runtime = os.environ.get("XDG_RUNTIME_DIR") or cache
    return home, cache, runtime


def written_paths(trace, folders):
    """The paths under folders that the traced processes created or opened for
    writing, from strace's lines with file descriptors shown as paths."""
    written = set()
    for line in trace.splitlines():
        call = re.match(r"\d+ +(\w+)\((.*)\) += (-?\d+)", line)
        if not call or call.group(3).startswith("-"):
            continue
        name, args = call.group(1), call.group(2)
        if (
            name in ("openat", "open", "creat")
            and not re.search(r"O_CREAT|O_WRONLY|O_RDWR", args)
            and name != "creat"
        ):
            continue
        for base, path in re.findall(r'(?:<([^>]*)>, )?"([^"]*)"', args):
            full = os.path.normpath(os.path.join(base, path) if base else path)
            if any(full == f or full.startswith(f + os.sep) for f in folders):
                written.add(full)
    return written


def check_no_files_in_user_folders(x, release):
    """With the user's own folders, and a page process death on the way, the
    program leaves nothing in them. strace tells which files were the
    program's own, whatever else runs on the machine meanwhile."""
    folders = user_folders()
    with tempfile.NamedTemporaryFile(prefix="corvantis-files-", suffix=".strace") as log:
        traced = x.start(
            [
                "strace",
                "-f",
                "-qq",
                "-y",
                "-o",
                log.name,
                "-e",
                "trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,"
                "link,linkat,symlink,symlinkat",
                release,
            ]
        )
        try:
            wait_for("the page to paint", x.page_painted, STARTUP_TIMEOUT)
            killed = kill_web_process(traced.pid)
            wait_for(
                "the page to paint again",
                lambda: not running(killed) and x.page_painted(),
                STARTUP_TIMEOUT,
            )
            x.run(["wmctrl", "-c", TITLE])
            status = traced.wait(STARTUP_TIMEOUT)
        except BaseException:
            keep_screen(x, "no_files_in_user_folders")
            raise
        finally:
            traced.kill()
        left = sorted(
            p for p in written_paths(open(log.name).read(), folders) if os.path.lexists(p)
        )
    expect(status == 0, f"status {status} after closing the window")
    expect(not left, f"files left in the user's folders: {left}")


def main(release):
    started = time.monotonic()
    check_start_without_display(release)
    with XSession() as x:
        check_release_window(x, release)
        check_no_files_in_user_folders(x, release)
        check_ended_by_signal(x, release)
    check_small_screen(release)
    print(f"window test passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main(*sys.argv[1:])
