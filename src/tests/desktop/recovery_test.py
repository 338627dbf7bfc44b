"""How the Linux program fails and comes back, on a virtual X display.

    python3 -m desktop.recovery_test <release program> <automation test build>

A page process that dies is brought back, until the third death within a
minute ends the program; the page that comes back shows the table the user
had, says so once, and answers. A page process killed as it appears, a sandbox the system refuses
and a display that goes away each end the program with its own failure line
and the failure status, never a signal.
"""

import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from desktop.checks import expect, keep_screen
from desktop.constants import FAILURE_STATUS, FATAL, STARTUP_TIMEOUT, TITLE
from harness.processes import command_line, descendants
from desktop.program import (
    RELOAD_NOTICE,
    SCROLL_STRIP,
    Program,
    kill_web_process,
    open_calculator,
    page_picture,
    program_of,
    running,
    stable_picture,
)
from harness.xsession import XSession, wait_for


STARTING = FATAL + "the page's web process ended while it was starting"
THIRD_DEATH = FATAL + "the page's web process ended 3 times within a minute"
SANDBOX_REFUSED = (
    FATAL + "the system refuses to start the web view's sandbox, which is not"
    " turned off, for safety"
)


def check_page_process_dying_again_and_again(x, program):
    program = Program(x, program)
    with program.checked(x, "page_process_dying_again_and_again"):
        wait_for("the page to paint", x.page_painted, STARTUP_TIMEOUT)
        for _ in range(2):
            program.wait_for_new_web_process(program.kill_web_process())
        program.kill_web_process()
        status = program.process.wait(STARTUP_TIMEOUT)
        expect(status == FAILURE_STATUS, f"status {status} after the third death within a minute")
        expect(
            program.own_lines()
            == [
                RELOAD_NOTICE,
                RELOAD_NOTICE,
                FATAL + "the page's web process ended 3 times within a minute",
            ],
            f"stderr: {program.own_lines()}",
        )


def changed_box(before, after, width):
    """The smallest box (x, y, w, h) holding the pixels that differ between two
    pictures of the same box of the given width, or None. Rows where only a
    pixel or two differ are left out: text drawn afresh rather than taken over
    may come out a shade different at a glyph's edge."""
    row = 4 * width
    changed = {}
    for y in range(len(before) // row):
        a, b = before[y * row : (y + 1) * row], after[y * row : (y + 1) * row]
        if a != b:
            columns = [c for c in range(width) if a[4 * c : 4 * c + 3] != b[4 * c : 4 * c + 3]]
            if len(columns) > 2:
                changed[y] = columns
    if not changed:
        return None
    left = min(c[0] for c in changed.values())
    right = max(c[-1] for c in changed.values())
    return left, min(changed), right - left + 1, max(changed) - min(changed) + 1


def check_table_kept_after_its_process_died(x, automation):
    """The page process dies while a table is in play (which ends the WebDriver
    session): the window never shows the start state meanwhile, comes back with
    the same table in every mode, says once, in a bar at its foot, that it
    restarted, and answers real clicks and keys (Ctrl+Z among them)."""
    session = open_calculator(x, automation)
    try:
        window = x.visible_windows(TITLE)[0]
        left, top, window_width, height = x.geometry(window)
        width = window_width - SCROLL_STRIP
        picture = page_picture(x, window)
        button = lambda xpath: session.find(f"//button[{xpath}]")
        tab = lambda name: button(f"normalize-space()='{name}'")

        def held_still():
            # No focus ring and the top of the page, as after a fresh start.
            session.execute(
                "document.activeElement.blur(); document.getElementById('root').scrollTo(0, 0);"
                " return 0"
            )
            return wait_for("the page to hold still", lambda: stable_picture(picture), 30)

        def click_at(rect):
            rx, ry, rw, rh = rect
            at = [str(round(left + rx + rw / 2)), str(round(top + ry + rh / 2))]
            x.run(["xdotool", "mousemove", *at, "click", "1", "mousemove", "0", "0"])

        start = held_still()
        for name in ("P2", "P4"):
            session.click(button(f"starts-with(normalize-space(), '{name}')"))
        session.click(tab("Progressive"))
        for _ in range(2):
            session.click(button("@aria-label='One squid more for P3'"))
        progressive = held_still()
        progressive_tab = session.rect(tab("Progressive"))
        # The Results card's RESET, at the top of the window.
        squids_reset = session.rect(session.find("(//button[@aria-label='Reset squid counts'])[2]"))
        session.click(tab("Traditional"))
        traditional = held_still()

        kill_web_process(program_of(session, automation))

        # The same table with a notice over it: a bar at the foot of the window.
        def notice():
            box = changed_box(traditional, picture(), width)
            return box if box and box[1] > height * 3 // 4 else None

        # Until then the window shows its background or the last frame, never
        # the start state (the page's built-in first state): every picture taken
        # meanwhile differs from it above the bar.
        above = 4 * width * (height * 3 // 4)
        start_seen = []

        def back_with_notice():
            shot = picture()
            if shot[:above] == start[:above]:
                start_seen.append(True)
            box = changed_box(traditional, shot, width)
            return box if box and box[1] > height * 3 // 4 else None

        card = wait_for(
            "the table as before the crash, a notice at its foot",
            back_with_notice,
            STARTUP_TIMEOUT,
            interval=0,
        )
        expect(not start_seen, "the window showed the start state while the page came back")
        card = wait_for(
            "the notice to hold still", lambda: stable_picture(picture) and notice(), 30
        )
        cx, cy, cw, ch = card
        # Its OK button, at the bar's right end, dismisses it: the table as before.
        click_at((window_width - 16 - 44, cy, 44, ch))
        same = lambda before: lambda: changed_box(before, picture(), width) is None
        wait_for("the table as before the crash", same(traditional), STARTUP_TIMEOUT)
        # The other modes kept theirs; a real click on a tab answers, and the
        # notice does not come back.
        click_at(progressive_tab)
        wait_for("the progressive table as before the crash", same(progressive), STARTUP_TIMEOUT)
        # A RESET clears the squids; Ctrl+Z brings them back (and the offer to undo goes).
        click_at(squids_reset)
        wait_for("the squids cleared", lambda: not same(progressive)(), STARTUP_TIMEOUT)
        x.run(["xdotool", "key", "ctrl+z"])
        wait_for("the squids back after Ctrl+Z", same(progressive), STARTUP_TIMEOUT)
    except BaseException:
        keep_screen(x, "table_kept_after_its_process_died")
        raise
    finally:
        session.close()


def with_sandbox_stand_in(stand_in):
    """The command words that run a program with a stand-in for the web view's
    sandbox program mounted over it, in a mount namespace of the program's own."""
    private = (
        ["unshare", "--mount"] if os.geteuid() == 0 else ["unshare", "--map-root-user", "--mount"]
    )
    return [*private, "sh", "-c", 'mount --bind "$0" /usr/bin/bwrap && exec "$@"', stand_in]


def check_page_process_killed_as_it_appears(x, release):
    """Each sandbox process starting a page process is killed as it appears, the
    replacement after a death too: WebKit is left without the page process it
    was starting. The sandbox program's stand-in kills itself when asked for a
    page process (a watcher polling for it missed some on a busy machine) and
    hands every other call to the real one."""
    with tempfile.TemporaryDirectory(prefix="corvantis-sandbox-") as folder:
        real = os.path.join(folder, "bwrap-real")
        shutil.copy2("/usr/bin/bwrap", real)
        stand_in = os.path.join(folder, "bwrap")
        asked = os.path.join(folder, "killed")
        with open(stand_in, "w") as f:
            f.write(
                "#!/bin/sh\n"
                'case "$*" in *WebKitWebProcess*) echo >>%s; kill -KILL $$ ;; esac\n'
                'exec %s "$@"\n' % (shlex.quote(asked), shlex.quote(real))
            )
        os.chmod(stand_in, 0o755)
        program = Program(x, release, wrapper=with_sandbox_stand_in(stand_in))
        with program.checked(x, "page_process_killed_as_it_appears"):
            status = program.process.wait(STARTUP_TIMEOUT)
            expect(os.path.exists(asked), "no page process was seen starting")
            expect(
                status == FAILURE_STATUS,
                f"status {status} after the page process was killed as it appeared",
            )
            # Killed before it said who it was, or later three times over.
            expect(
                program.own_lines()[-1:] in ([STARTING], [THIRD_DEATH]),
                f"stderr: {program.own_lines()}",
            )


# A stand-in for the sandbox program that refuses, as the real one does where
# the namespaces it is asked for are blocked, and notes the namespaces each call
# asked for: WebKit passes its options through a file descriptor (--args FD),
# the program's own question on its command line.
REFUSING_SANDBOX = """#!/usr/bin/python3
import os, sys
options = sys.argv[1:]
if options[:1] == ["--args"]:
    with os.fdopen(int(options[1]), "rb") as given:
        options = given.read().decode().split("\\0")
with open(%r, "a") as notes:
    notes.write(" ".join(sorted(o for o in options if o.startswith("--unshare"))) + "\\n")
sys.exit("bwrap: No permissions to create new namespace")
"""


def check_sandbox_refused(x, release):
    """The system refuses the sandbox: a stand-in for its program, mounted over
    it in a mount namespace of the program's own, fails as the real one does
    where unprivileged user namespaces are blocked. The program asks the
    sandbox for the same namespaces as the web view did, so that where only
    some are refused (a user namespace inside a chroot) its answer is the web
    view's."""
    with tempfile.TemporaryDirectory(prefix="corvantis-sandbox-") as folder:
        stand_in = os.path.join(folder, "bwrap")
        asked = os.path.join(folder, "asked")
        with open(stand_in, "w") as f:
            f.write(REFUSING_SANDBOX % asked)
        os.chmod(stand_in, 0o755)
        ended = subprocess.run(
            [*with_sandbox_stand_in(stand_in), release],
            env=x.env,
            capture_output=True,
            text=True,
            timeout=STARTUP_TIMEOUT,
        )
        with open(asked) as f:
            calls = f.read().splitlines()
    own = [line for line in ended.stderr.splitlines() if line.startswith("corvantis:")]
    expect(
        ended.returncode == FAILURE_STATUS and own == [SANDBOX_REFUSED],
        f"with the sandbox refused: status {ended.returncode}, stderr {ended.stderr!r}",
    )
    # The web view's start, then the program's own question.
    expect(
        len(calls) == 2 and calls[0] == calls[1] and calls[0],
        f"namespaces asked for by the web view, then by the program: {calls}",
    )


def check_display_loss(x, program):
    program = Program(x, program)
    with program.checked(x, "display_loss"):
        wait_for("the page to paint", x.page_painted, STARTUP_TIMEOUT)
        tree = [program.process.pid, *descendants(program.process.pid)]
        x.stop_display()
        status = program.process.wait(STARTUP_TIMEOUT)
        expect(status == FAILURE_STATUS, f"status {status} after the display went away")
        expect(
            program.own_lines() == [FATAL + "lost the connection to the display"],
            f"stderr: {program.own_lines()}",
        )
        wait_for("the web view's processes to end", lambda: not any(running(p) for p in tree), 30)


def main(release, automation):
    started = time.monotonic()
    with XSession() as x:
        check_page_process_dying_again_and_again(x, release)
        check_page_process_killed_as_it_appears(x, release)
        check_sandbox_refused(x, release)
    with XSession() as x:
        check_table_kept_after_its_process_died(x, automation)
    with XSession() as x:
        check_display_loss(x, release)
    print(f"recovery test passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main(*sys.argv[1:])
