"""Desktop smoke test: the real program in a real (virtual) X session.

    desktop_smoke_test.py <release program> <automation test build>

The release program is checked as a window: one window, its size, place and
limits, dark from its first frame until the page paints, no context menu, no
listening socket even when WebKit's inspector variables ask for one, a page
process that is brought back when it dies, a clean close, no files written,
and a clear exit when the display goes away. The test build, driven by
WebKitWebDriver, shows that the calculator in the window works, that it
starts afresh after its page process died, and that its drop-downs are drawn
in the page's theme. Everything runs on this machine: no network is needed.

When a check fails, the screen it looked at is kept beside the test's working
folder as desktop_smoke_failure-<check>.png.
"""

import contextlib
import os
import re
from decimal import ROUND_HALF_UP, Decimal
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))

import webdriver  # noqa: E402
from processes import children, command_line, descendants  # noqa: E402
from xsession import XSession, wait_for  # noqa: E402

TITLE = "Corvantis"
STARTUP_TIMEOUT = 60
PAGE_BACKGROUND = 0x1A1A2E
# A colour the page never uses, given to a theme token by the drop-down check.
CHANGED = 0xA03060
RELOAD_NOTICE = "corvantis: the page's web process ended (crashed); loading the page afresh"
FATAL = "corvantis: fatal: running the application failed: "


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def keep_screen(x, check):
    """Saves the screen a failed check looked at, for a person to see."""
    path = os.path.abspath(f"desktop_smoke_failure-{check}.png")
    try:
        x.screen().save_png(path)
        sys.stderr.write(f"the screen at the failure: {path}\n")
    except (OSError, ValueError) as e:
        sys.stderr.write(f"no screen kept: {e}\n")


def files_below(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, _, names in os.walk(folder) for name in names)


def check_start_without_display(program):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    ended = subprocess.run([program], env=env, capture_output=True, text=True, timeout=60)
    expect(ended.returncode == 101, f"status {ended.returncode} without a display")
    expect(FATAL + "cannot open a display" in ended.stderr, f"without a display: {ended.stderr!r}")


class Program:
    """The release program on a display, with its stderr kept."""

    def __init__(self, x, path, env=None):
        self._errors = tempfile.TemporaryFile()
        self.process = x.start([path], env=env or x.env, stderr=self._errors)

    def own_lines(self):
        """The lines the program wrote itself (not the toolkit's warnings)."""
        self._errors.seek(0)
        text = self._errors.read().decode(errors="replace")
        return [line for line in text.splitlines() if line.startswith("corvantis:")]

    def dump_errors(self):
        self._errors.seek(0)
        sys.stderr.write(self._errors.read().decode(errors="replace"))

    @contextlib.contextmanager
    def checked(self, x, check):
        """Runs a check on the program: a failure keeps the screen and the program's
        stderr for a person to see; the program is ended either way."""
        try:
            yield
        except BaseException:
            keep_screen(x, check)
            self.dump_errors()
            raise
        finally:
            self.process.kill()

    def kill_web_process(self):
        return kill_web_process(self.process.pid)

    def wait_for_new_web_process(self, killed):
        """Waits until a new web process has started up (killing one while
        WebKit still launches it makes WebKit abort the whole program)."""
        def started(pid):
            try:
                return pid != killed and len(os.listdir(f"/proc/{pid}/task")) >= 8
            except OSError:
                return False

        return wait_for("a new web process",
                        lambda: [p for p in web_processes(self.process.pid) if started(p)],
                        STARTUP_TIMEOUT)


def web_processes(program):
    """The page's web processes themselves (inside their sandbox) under a program."""
    return [p for p in descendants(program) if "WebKitWebProcess" in command_line(p)
            and not command_line(p).startswith("/usr/bin/bwrap")]


def kill_web_process(program):
    """Kills the page's web process as a crash would; returns the pid killed."""
    web = wait_for("the web process", lambda: web_processes(program), STARTUP_TIMEOUT)
    os.kill(web[0], signal.SIGKILL)
    return web[0]


def running(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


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
        for table, inode_column, listening in (("tcp", 9, lambda f: f[3] == "0A"),
                                               ("tcp6", 9, lambda f: f[3] == "0A"),
                                               ("unix", 6, lambda f: f[3] == "00010000")):
            try:
                with open(f"/proc/{pid}/net/{table}") as f:
                    rows = [line.split() for line in f.readlines()[1:]]
            except OSError:
                continue
            found += [(pid, table, row[1]) for row in rows
                      if len(row) > inode_column and listening(row)
                      and f"socket:[{row[inode_column]}]" in inodes]
    return found


def check_release_window(x, program):
    home = tempfile.TemporaryDirectory(prefix="corvantis-home-")
    runtime = tempfile.TemporaryDirectory(prefix="corvantis-run-")
    env = {k: v for k, v in x.env.items() if not k.startswith("XDG_")}
    env.update(HOME=home.name, XDG_RUNTIME_DIR=runtime.name)
    # WebKit's own remote inspector, which would listen on these addresses.
    env.update(WEBKIT_INSPECTOR_SERVER=f"127.0.0.1:{webdriver.free_port()}",
               WEBKIT_INSPECTOR_HTTP_SERVER=f"127.0.0.1:{webdriver.free_port()}")
    program = Program(x, program, env)
    app = program.process
    with home, runtime, program.checked(x, "release_window"):
        window = wait_for("the window", lambda: x.visible_windows(TITLE), STARTUP_TIMEOUT,
                          interval=0.005)[0]
        inner, empty = wait_dark_until_painted(x, window)
        expect(inner[2:] == (1200, 800), f"inner area {inner[2:]}, not 1200 x 800")
        expect(empty > 0, "the page painted before the empty window could be looked at")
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
        tree = [app.pid, *descendants(app.pid)]
        expect(listening_sockets(tree) == [],
               f"listening with the inspector variables set: {listening_sockets(tree)}")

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
        written = files_below(home.name) + files_below(runtime.name)
        expect(written == [], f"files written: {written}")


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
            expect(wx - left >= 0 and wy - top >= 0 and wx + w + right <= 1366
                   and wy + h + bottom <= 768,
                   f"the window at {(wx, wy, w, h)}, frame {(left, right, top, bottom)}, "
                   "leaves the screen")
            x.run(["wmctrl", "-i", "-c", window])
            status = started.process.wait(15)
            expect(status == 0, f"the program ended with status {status}")


def check_page_process_dying_again_and_again(x, program):
    program = Program(x, program)
    with program.checked(x, "page_process_dying_again_and_again"):
        wait_for("the page to paint", x.page_painted, STARTUP_TIMEOUT)
        for _ in range(2):
            program.wait_for_new_web_process(program.kill_web_process())
        program.kill_web_process()
        status = program.process.wait(STARTUP_TIMEOUT)
        expect(status == 101, f"status {status} after the third death within a minute")
        expect(program.own_lines() == [RELOAD_NOTICE, RELOAD_NOTICE, FATAL +
                                       "the page's web process ended 3 times within a minute"],
               f"stderr: {program.own_lines()}")


def check_display_loss(x, program):
    program = Program(x, program)
    with program.checked(x, "display_loss"):
        wait_for("the page to paint", x.page_painted, STARTUP_TIMEOUT)
        tree = [program.process.pid, *descendants(program.process.pid)]
        x.stop_display()
        status = program.process.wait(STARTUP_TIMEOUT)
        expect(status == 101, f"status {status} after the display went away")
        expect(program.own_lines() == [FATAL + "lost the connection to the display"],
               f"stderr: {program.own_lines()}")
        wait_for("the web view's processes to end",
                 lambda: not any(running(p) for p in tree), 30)


def check_page_through_webdriver(x, program):
    session = webdriver.Session(x, program, timeout=STARTUP_TIMEOUT)
    try:
        # The page arrives with its first state drawn but inert, and answers
        # input once its script has taken that state over.
        wait_for("the page to take over its first state",
                 lambda: session.execute("return !document.querySelector('#root[inert]')"),
                 STARTUP_TIMEOUT)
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
        expect(session.console_errors() == [],
               f"errors on the page's console at start: {session.console_errors()}")
        expect(figures() == ("8", "13.7", "42 BB"), f"start summary {figures()}")
        expect(p1_row() == ["12.5%", "+0.00", "+6.86"], f"start row of P1 {p1_row()}")
        expect(tile_lines() == ["P1", "No squid"], f"P1 tile {tile_lines()}")
        # The page as at start-up, once it holds still, without the strip at
        # the right where WebKit shows an overlay scroll indicator for a while.
        left, top, width, height = x.geometry(x.visible_windows(TITLE)[0])
        page_box = (left, top, width - 24, height)
        picture = lambda: x.screen().picture(page_box)
        at_start = wait_for("the page to hold still", lambda: stable_picture(picture), 30)

        session.click(tile)
        wait_for("the summary to follow the click", lambda: figures()[0] == "7", 10)
        # 8/7 + 8/6 + ... + 8/2 pots until one player is left without a squid.
        expect(figures() == ("7", "12.7", "42 BB"), f"summary after the click {figures()}")
        expect(p1_row() == ["0.0%", "+6.00", "+0.00"], f"row of P1 after the click {p1_row()}")
        expect(tile_lines() == ["P1", "Has squid"], f"P1 tile after the click {tile_lines()}")

        check_typing(session, summary)
        check_number_writing(session)
        check_caret_after_rewrite(session, summary)
        check_bounty_matrix(session)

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
        expect(answer[:2] == [200, "text/html"] and '<div id="root"' in answer[2],
               f"misspelt path answered with {answer[:2]}")

        check_drop_down_theme(x, session, figures)

        # Its page process dies (which ends the WebDriver session): the window
        # shows the calculator again exactly as it was at start-up.
        app = next(p for p in children(session.driver.pid) if command_line(p).startswith(program))
        expect(picture() != at_start, "the page did not change")
        tx, ty, tw, th = session.rect(session.find(
            "//button[starts-with(normalize-space(), 'P1') and contains(., 'squid')]"))
        kill_web_process(app)
        wait_for("the calculator as at start-up", lambda: picture() == at_start, STARTUP_TIMEOUT)
        # And it answers again: a real click on the P1 tile marks it.
        x.run(["xdotool", "mousemove", str(round(left + tx + tw / 2)),
               str(round(top + ty + th / 2)), "click", "1", "mousemove", "0", "0"])
        wait_for("the page to answer a click after its process died",
                 lambda: picture() != at_start, STARTUP_TIMEOUT)
    except BaseException:
        keep_screen(x, "page_through_webdriver")
        raise
    finally:
        session.close()


def stable_picture(take):
    """A picture that is the same a second later, or None."""
    first = take()
    time.sleep(1)
    return first if take() == first else None


def is_light(rgb):
    return all((rgb >> shift & 0xFF) >= 0xC0 for shift in (0, 8, 16))


def check_drop_down_theme(x, session, figures):
    """The preset drop-down, closed and open, in the page's dark theme."""
    window = x.visible_windows(TITLE)[0]
    left, top = x.geometry(window)[:2]
    drop_down = session.find("//select[@id=//label[normalize-space()='Preset']/@for]")
    bx, by, bw, bh = (round(v) for v in session.rect(drop_down))
    box = (left + bx, top + by, bw, bh)

    # Closed: the input field's look, the page background inside a gray 600 border.
    screen = x.screen()
    inside = (box[0] + 2, box[1] + 2, box[2] - 4, box[3] - 4)
    share = screen.count(PAGE_BACKGROUND, inside) / (inside[2] * inside[3])
    expect(share > 0.7, f"the closed drop-down is {share:.0%} page background")
    expect(screen.count(0x4A5565, box) > box[2], "the closed drop-down has no gray 600 border")

    # Open: a dark list with light text, below the box, in the page's colours as they
    # are now: a gray 600 the page was given just before (the list's border and the
    # highlighted option in force) shows in the list.
    session.execute(f"document.documentElement.style.setProperty('--gray-600', '#{CHANGED:06x}')")
    x.run(["xdotool", "mousemove", str(box[0] + box[2] // 2), str(box[1] + box[3] // 2),
           "click", "1"])
    lists = lambda: [w for w in x.run(["xdotool", "search", "--onlyvisible", "--class",
                                       "corvantis"]).stdout.split() if w != window]
    popup = wait_for("the open list", lists, 10)[0]
    wait_for("the list to be drawn",
             lambda: x.screen().count(PAGE_BACKGROUND, x.geometry(popup)) > 0, 10)
    time.sleep(0.3)
    area = x.geometry(popup)
    screen = x.screen()
    pixels = area[2] * area[3]
    dark = screen.count(PAGE_BACKGROUND, area) / pixels
    light = sum(1 for yy in range(area[1], area[1] + area[3], 2)
                for xx in range(area[0], area[0] + area[2], 2) if is_light(screen.pixel(xx, yy)))
    expect(dark > 0.5 and light > 20,
           f"the open list is {dark:.0%} page background with {light} light text pixels")
    expect(area[2] >= box[2] - 2 and abs(area[0] - box[0]) <= 2 and area[1] >= box[1],
           f"the list at {area} does not hang below the drop-down at {box}")
    changed = screen.count(CHANGED, area)
    expect(changed > area[2], f"the open list has {changed} pixels of the page's gray 600")

    # The choice goes back to the page.
    x.run(["xdotool", "key", "Down", "Return", "mousemove", "0", "0"])
    wait_for("the list to close", lambda: not lists(), 10)
    session.execute("document.documentElement.style.removeProperty('--gray-600')")
    wait_for("the chosen preset", lambda: figures()[0] == "9", 10)
    expect(session.execute("return arguments[0].value", {webdriver.ELEMENT: drop_down})
           == "9-handed, 5bb", "the drop-down does not show the chosen preset")


def check_number_writing(session):
    """The page writes its figures with the script engine's toFixed, which must round
    the double's exact value, an exact half away from zero, as the display rule
    says; WebKit's engine is not the one the browser tests run on."""
    values = [0.125, -0.125, 0.5, 1.5, 2.5, -2.5, 1.005, 2.675, 1.115, 0.045, 6.855,
              9.995, -0.001, 123456.785, 5e-324, 2.0**60 + 2.0**8, 99999999999999999999.5]
    cases = [[v, d] for v in values for d in (0, 1, 2)]
    written = session.execute("return arguments[0].map(([x, d]) => x.toFixed(d))", cases)
    exact = [format(Decimal(v).quantize(Decimal(1).scaleb(-d), ROUND_HALF_UP), "f")
             for v, d in cases]
    wrong = [(v, d, w, e) for (v, d), w, e in zip(cases, written, exact) if w != e]
    expect(not wrong, f"toFixed in the window against the exact rounding: {wrong}")


def check_typing(session, summary):
    """Fields typed into key by key in WebKit, which treats number fields unlike
    Chromium: over the selected text, as a user replaces a value."""
    field = lambda label: session.find(f"//input[@id=//label[normalize-space()='{label}']/@for]")

    def type_over(label, keys):
        session.send_keys(field(label), webdriver.CONTROL + "a" + webdriver.CONTROL + keys)
        return session.value(field(label))

    def leave(label):
        session.send_keys(field(label), webdriver.TAB)
        return session.value(field(label))

    tiles = lambda: len(session.find_all("//button[starts-with(normalize-space(), 'P')"
                                         " and contains(., 'squid')]"))

    # A lone 1 is no traditional game: it waits for the 0 of 10.
    shown = type_over("Number of players", "10")
    expect(shown == "10", f"Number of players shows {shown!r} after typing 10")
    wait_for("ten tiles", lambda: tiles() == 10, 10)
    expect(summary("Total penalty pool:") == "54 BB", f"pool {summary('Total penalty pool:')}")

    session.click(session.find("//button[normalize-space()='Progressive']"))
    session.click(session.find("//select[@id=//label[normalize-space()='Penalty format']/@for]"
                               "/option[@value='multiplier']"))
    shown = type_over("Multipliers", "1, 2, 3, 5")
    expect(shown == "1, 2, 3, 5", f"Multipliers shows {shown!r} after typing 1, 2, 3, 5")
    # 10 squids × the last multiplier, 5, × 6 BB.
    wait_for("the list 1, 2, 3, 5", lambda: summary("Max penalty pool:") == "300 BB", 10)
    expect(leave("Multipliers") == "1,2,3,5", "the list in its own writing after leaving")

    payers = lambda: summary("E[penalty payers at end]:")
    shown = type_over("Max squids per player", "2.9")
    expect(shown == "2", f"Max squids per player shows {shown!r} after typing 2.9")
    wait_for("a cap of 2", lambda: payers() == "1.529 players", 10)
    shown = type_over("Max squids per player", "inf")
    expect(shown == "inf", f"Max squids per player shows {shown!r} after typing inf")
    wait_for("no cap", lambda: payers() == "2.105 players", 10)
    session.click(session.find("//button[normalize-space()='Traditional']"))


def check_caret_after_rewrite(session, summary):
    """Text that gives way to a longer writing of the value leaves the caret at its
    end, so the next key goes last: "1e4x5" puts 100005 in force."""
    penalty = session.find("//input[@id=//label[normalize-space()='Penalty per player (BB)']/@for]")
    session.send_keys(penalty, webdriver.CONTROL + "a" + webdriver.CONTROL + "1e4x5")
    shown = session.value(penalty)
    expect(shown == "100005", f"the penalty shows {shown!r} after typing 1e4x5")
    # Ten players, as check_typing left them: nine pay the penalty.
    wait_for("a pool of 9 x 100005", lambda: summary("Total penalty pool:") == "900045 BB", 10)
    session.send_keys(penalty, webdriver.CONTROL + "a" + webdriver.CONTROL + "6")


# The matrix's scroller as the page lays it out: where the first figure column
# begins, how far the table runs past the card, and whether the right-hand shadow
# that says so is drawn.
MATRIX_LAYOUT = """
    const scroller = document.getElementById('matrix-heading').parentElement
        .querySelector('.table-scroll');
    const table = scroller.querySelector('table').getBoundingClientRect();
    return [innerWidth, innerHeight,
            scroller.querySelector('thead th').getBoundingClientRect().left - table.left,
            scroller.scrollWidth - scroller.clientWidth,
            !!scroller.parentElement.querySelector('.scroll-cue-after')]"""


def check_bounty_matrix(session):
    """The bounty matrix at the window's opening size after P3 wins twice: the
    row labels' column keeps its width as "P3 (2w)" appears, and the columns fit
    the card or the table shows at its right edge that it scrolls."""
    session.click(session.find("//button[normalize-space()='Bounty']"))
    width, height, first_column, _, _ = session.execute(MATRIX_LAYOUT)
    expect((width, height) == (1200, 800), f"the page is {width} x {height}")
    tile = session.find("//button[@aria-label='P3 No streak']")
    session.click(tile)
    session.click(session.find("//button[@aria-label='P3 streak 1']"))
    session.find("//th[normalize-space()='P3 (2w)']")
    _, _, now, overflow, cue = session.execute(MATRIX_LAYOUT)
    sys.stderr.write(f"the bounty matrix after P3 wins twice runs {overflow:.0f} px past its card\n")
    expect(abs(now - first_column) < 0.01,
           f"the first figure column moved from {first_column} to {now} px")
    expect(overflow <= 0 or cue, f"{overflow} px of the matrix are hidden without a shadow")
    session.click(session.find("//button[@aria-label='Reset button state']"))
    session.click(session.find("//button[normalize-space()='Traditional']"))


def main():
    release, automation = sys.argv[1:3]
    started = time.monotonic()
    check_start_without_display(release)
    with XSession() as x:
        check_release_window(x, release)
        check_page_process_dying_again_and_again(x, release)
    with XSession() as x:
        check_page_through_webdriver(x, automation)
    with XSession() as x:
        check_display_loss(x, release)
    check_small_screen(release)
    print(f"desktop smoke test passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main()
