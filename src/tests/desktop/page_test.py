"""The calculator in the Linux program's window, driven by WebKitWebDriver on
the test build, on a virtual X display.

    python3 -m desktop.page_test <automation test build>

The window shows the packed page and nothing else: it computes, answers a
click, lays the bounty matrix out at the window's size, keeps to its origin
(links elsewhere, new windows, a misspelt path), draws its drop-downs' lists
in the page's theme, opens them from the keyboard without a toolkit warning,
keeps answering when another program held the pointer as a list opened, and
sends no name lookup and opens no connection for an outside link or a
preconnect hint. Everything runs on this machine: no network is needed.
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
from desktop.constants import PAGE_BACKGROUND, TITLE
from harness.processes import descendants
from desktop.program import open_calculator, program_of, traditional_figures
from harness.xsession import XSession, wait_for

# A colour the page never uses, given to a theme token by the drop-down check.
CHANGED = 0xA03060


def check_calculator(session):
    """The packed page, clean at start, computing; a click on a tile moves it."""
    figures = lambda: traditional_figures(session)

    def p1_row():
        cells = [
            session.text(c)
            for c in session.find_all("(//table)[1]//tr[*[1][normalize-space()='P1']]/*")
        ]
        return [c for c in cells if re.fullmatch(r"[+-]?\d+(\.\d+)?%?", c)]

    tile = session.find("//button[starts-with(normalize-space(), 'P1') and contains(., 'squid')]")
    tile_lines = lambda: session.text(tile).split("\n")

    expect(
        session.execute("return location.href") == "corvantis://localhost/index.html",
        "the window does not show the packed page",
    )
    expect(
        session.console_errors() == [],
        f"errors on the page's console at start: {session.console_errors()}",
    )
    expect(figures() == ("8", "13.7", "42 BB"), f"start summary {figures()}")
    expect(p1_row() == ["12.5%", "+0.00", "+6.86"], f"start row of P1 {p1_row()}")
    expect(tile_lines() == ["P1", "No squid"], f"P1 tile {tile_lines()}")

    session.click(tile)
    wait_for("the summary to follow the click", lambda: figures()[0] == "7", 10)
    # 8/7 + 8/6 + ... + 8/2 pots until one player is left without a squid.
    expect(figures() == ("7", "12.7", "42 BB"), f"summary after the click {figures()}")
    expect(p1_row() == ["0.0%", "+6.00", "+0.00"], f"row of P1 after the click {p1_row()}")
    expect(tile_lines() == ["P1", "Has squid"], f"P1 tile after the click {tile_lines()}")


def check_own_origin(session):
    """The window shows nothing but its own page: links elsewhere and new windows
    are refused, and a misspelt path still answers with the page document."""
    session.execute(
        "setTimeout(() => { window.open('corvantis://localhost/icon.svg');"
        " location.assign('about:blank'); }); return 0"
    )
    time.sleep(1)
    expect(
        session.execute("return location.href") == "corvantis://localhost/index.html"
        and len(session.window_handles()) == 1,
        "the page left its origin or its window",
    )
    answer = session.execute(
        "return fetch('/assets/index-missing.css').then(async r =>"
        " [r.status, r.headers.get('content-type'), await r.text()])"
    )
    expect(
        answer[:2] == [200, "text/html"] and '<div id="root"' in answer[2],
        f"misspelt path answered with {answer[:2]}",
    )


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
    sys.stderr.write(
        f"the bounty matrix after P3 wins twice runs {overflow:.0f} px past its card\n"
    )
    expect(
        abs(now - first_column) < 0.01,
        f"the first figure column moved from {first_column} to {now} px",
    )
    expect(overflow <= 0 or cue, f"{overflow} px of the matrix are hidden without a shadow")
    session.click(session.find("//button[@aria-label='Reset button state']"))
    session.click(session.find("//button[normalize-space()='Traditional']"))


def is_light(rgb):
    return all((rgb >> shift & 0xFF) >= 0xC0 for shift in (0, 8, 16))


def check_drop_down_theme(x, session):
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
    x.run(
        ["xdotool", "mousemove", str(box[0] + box[2] // 2), str(box[1] + box[3] // 2), "click", "1"]
    )
    lists = lambda: [
        w
        for w in x.run(
            ["xdotool", "search", "--onlyvisible", "--class", "corvantis"]
        ).stdout.split()
        if w != window
    ]
    popup = wait_for("the open list", lists, 10)[0]
    wait_for(
        "the list to be drawn", lambda: x.screen().count(PAGE_BACKGROUND, x.geometry(popup)) > 0, 10
    )
    time.sleep(0.3)
    area = x.geometry(popup)
    screen = x.screen()
    pixels = area[2] * area[3]
    dark = screen.count(PAGE_BACKGROUND, area) / pixels
    light = sum(
        1
        for yy in range(area[1], area[1] + area[3], 2)
        for xx in range(area[0], area[0] + area[2], 2)
        if is_light(screen.pixel(xx, yy))
    )
    expect(
        dark > 0.5 and light > 20,
        f"the open list is {dark:.0%} page background with {light} light text pixels",
    )
    expect(
        area[2] >= box[2] - 2 and abs(area[0] - box[0]) <= 2 and area[1] >= box[1],
        f"the list at {area} does not hang below the drop-down at {box}",
    )
    changed = screen.count(CHANGED, area)
    expect(changed > area[2], f"the open list has {changed} pixels of the page's gray 600")

    # The choice goes back to the page.
    x.run(["xdotool", "key", "Down", "Return", "mousemove", "0", "0"])
    wait_for("the list to close", lambda: not lists(), 10)
    session.execute("document.documentElement.style.removeProperty('--gray-600')")
    wait_for("the chosen preset", lambda: traditional_figures(session)[0] == "9", 10)
    expect(
        session.execute("return arguments[0].value", {webdriver.ELEMENT: drop_down})
        == "9-handed, 5bb",
        "the drop-down does not show the chosen preset",
    )


def open_lists(x, window):
    """The program's windows other than its main one: a drop-down's open list."""
    found = x.run(["xdotool", "search", "--onlyvisible", "--class", "corvantis"]).stdout
    return [w for w in found.split() if w != window]


def click_centre(x, window, session, element):
    """An X click in the middle of a page element; the pointer then leaves the window."""
    left, top = x.geometry(window)[:2]
    ex, ey, ew, eh = session.rect(element)
    centre = (str(round(left + ex + ew / 2)), str(round(top + ey + eh / 2)))
    x.run(["xdotool", "mousemove", *centre, "click", "1", "mousemove", "0", "0"])


def focus_preset(x, session, window):
    """The preset drop-down focused as a user gets there from the keyboard: a
    click into the next field, then Shift+Tab back."""
    click_centre(x, window, session, session.find("//input[@id='traditional-num-players']"))
    wait_for(
        "the field's focus",
        lambda: session.execute("return document.activeElement.id") == "traditional-num-players",
        10,
    )
    x.run(["xdotool", "key", "shift+Tab"])
    wait_for(
        "the drop-down's focus",
        lambda: session.execute("return document.activeElement.id") == "traditional-preset",
        10,
    )


def toolkit_warnings(errors):
    errors.seek(0)
    return [
        line
        for line in errors.read().decode(errors="replace").splitlines()
        if re.search(r"\b(Gtk|Gdk)-(WARNING|CRITICAL)\b", line)
    ]


def check_keyboard_drop_down(x, session, errors):
    """A drop-down opened from the keyboard, as a user tabs to it and presses
    Space, and closed with Escape: no toolkit warning."""
    window = x.visible_windows(TITLE)[0]
    focus_preset(x, session, window)
    x.run(["xdotool", "key", "space"])
    wait_for("the open list", lambda: open_lists(x, window), 10)
    x.run(["xdotool", "key", "Escape"])
    wait_for("the list to close", lambda: not open_lists(x, window), 10)
    expect(not toolkit_warnings(errors), f"toolkit warnings: {toolkit_warnings(errors)}")


# Another X client holding the pointer for a while, as a window manager does
# around a click it handles.
HOLD_POINTER = """
import ctypes, sys, time
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_int, ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
x.XFlush.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
grabbed = x.XGrabPointer(display, x.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0) == 0
x.XFlush(display)
print("held" if grabbed else "refused", flush=True)
time.sleep(float(sys.argv[1]))
"""


def check_drop_down_while_pointer_held(x, session, errors):
    """A drop-down opened while another program holds the pointer: the toolkit
    cannot show the list then. The window still answers the next click, the
    drop-down opens again, and the toolkit writes nothing."""
    window = x.visible_windows(TITLE)[0]
    focus_preset(x, session, window)
    holder = x.start(["python3", "-c", HOLD_POINTER, "1.5"], stdout=subprocess.PIPE)
    expect(holder.stdout.readline().strip() == b"held", "the pointer could not be held")
    x.run(["xdotool", "key", "space"])
    holder.wait(10)

    before = traditional_figures(session)[0]
    tile = session.find("//button[starts-with(normalize-space(), 'P2') and contains(., 'squid')]")
    click_centre(x, window, session, tile)
    wait_for(
        "the window to answer the click", lambda: traditional_figures(session)[0] != before, 10
    )
    click_centre(x, window, session, session.find("//select[@id='traditional-preset']"))
    wait_for("the open list", lambda: open_lists(x, window), 10)
    x.run(["xdotool", "key", "Escape"])
    wait_for("the list to close", lambda: not open_lists(x, window), 10)
    expect(not toolkit_warnings(errors), f"toolkit warnings: {toolkit_warnings(errors)}")


def check_no_outside_requests(session, app):
    """A link to an outside host made and clicked by script, and a preconnect
    hint: the policy refuses the navigation, and before it nothing has looked
    the names up or connected (every thread of the program and its processes
    is traced for connections, a name server's included)."""
    threads = [t for p in (app, *descendants(app)) for t in os.listdir(f"/proc/{p}/task")]
    with tempfile.NamedTemporaryFile(prefix="corvantis-net-", suffix=".strace") as log:
        tracer = subprocess.Popen(
            [
                "strace",
                "-f",
                "-qq",
                "-e",
                "trace=connect,sendto,sendmsg,sendmmsg",
                "-o",
                log.name,
                *[a for t in threads for a in ("-p", t)],
            ],
            stderr=subprocess.DEVNULL,
        )
        time.sleep(2)  # strace has attached
        session.execute(
            """
            const hint = document.createElement('link');
            hint.rel = 'preconnect';
            hint.href = 'http://hint.corvantis-outside.example/';
            document.head.append(hint);
            const link = document.createElement('a');
            link.href = 'http://link.corvantis-outside.example/';
            document.body.append(link);
            setTimeout(() => link.click());
            return 0"""
        )
        time.sleep(3)
        tracer.send_signal(signal.SIGINT)
        tracer.wait(10)
        outside = [line for line in open(log.name) if "AF_INET" in line]
    expect(not outside, f"connections from the program: {outside}")
    expect(
        session.execute("return location.href") == "corvantis://localhost/index.html",
        "the page left its origin",
    )


def main(automation):
    started = time.monotonic()
    errors = tempfile.TemporaryFile()
    with XSession() as x:
        session = open_calculator(x, automation, stderr=errors)
        try:
            check_calculator(session)
            check_bounty_matrix(session)
            check_own_origin(session)
            check_drop_down_theme(x, session)
            check_keyboard_drop_down(x, session, errors)
            check_drop_down_while_pointer_held(x, session, errors)
            check_no_outside_requests(session, program_of(session, automation))
        except BaseException:
            keep_screen(x, "page")
            errors.seek(0)
            sys.stderr.write(errors.read().decode(errors="replace"))
            raise
        finally:
            session.close()
    print(f"page test passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main(*sys.argv[1:])
