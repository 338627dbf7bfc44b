"""How the Linux program fails and comes back, on a virtual X display.

    python3 -m desktop.recovery_test <release program> <automation test build>

A page process that dies is brought back, until the third death within a
minute ends the program; the page that comes back is the calculator, and it
answers. A page process killed as it appears, a sandbox the system refuses
and a display that goes away each end the program with its own failure line
and the failure status, never a signal.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

from desktop.checks import expect, keep_screen
from desktop.constants import FAILURE_STATUS, FATAL, STARTUP_TIMEOUT, TITLE
from desktop.processes import command_line, descendants
from desktop.program import (
    RELOAD_NOTICE,
    Program,
    kill_web_process,
    open_calculator,
    program_of,
    running,
)
from desktop.xsession import XSession, wait_for


STARTING = FATAL + "the page's web process ended while it was starting"
THIRD_DEATH = FATAL + "the page's web process ended 3 times within a minute"
SANDBOX_REFUSED = (
    FATAL + "the system refuses to start the web view's sandbox, which is not"
    " turned off, for safety"
)


def stable_picture(take):
    """A picture that is the same a second later, or None."""
    first = take()
    time.sleep(1)
    return first if take() == first else None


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


def check_page_after_its_process_died(x, automation):
    """The page process dies (which ends the WebDriver session): the window shows
    the calculator again exactly as it was at start-up, and it answers a real
    click."""
    session = open_calculator(x, automation)
    try:
        # The page as at start-up, once it holds still, without the strip at
        # the right where WebKit shows an overlay scroll indicator for a while.
        left, top, width, height = x.geometry(x.visible_windows(TITLE)[0])
        page_box = (left, top, width - 24, height)
        picture = lambda: x.screen().picture(page_box)
        at_start = wait_for("the page to hold still", lambda: stable_picture(picture), 30)
        tile = session.find(
            "//button[starts-with(normalize-space(), 'P1') and contains(., 'squid')]"
        )
        session.click(tile)
        wait_for("the page to change", lambda: picture() != at_start, 10)
        tx, ty, tw, th = session.rect(tile)
        kill_web_process(program_of(session, automation))
        wait_for("the calculator as at start-up", lambda: picture() == at_start, STARTUP_TIMEOUT)
        x.run(
            [
                "xdotool",
                "mousemove",
                str(round(left + tx + tw / 2)),
                str(round(top + ty + th / 2)),
                "click",
                "1",
                "mousemove",
                "0",
                "0",
            ]
        )
        wait_for(
            "the page to answer a click after its process died",
            lambda: picture() != at_start,
            STARTUP_TIMEOUT,
        )
    except BaseException:
        keep_screen(x, "page_after_its_process_died")
        raise
    finally:
        session.close()


def threads_children(pid):
    """The children of every thread of a process (WebKit starts its processes
    from other threads than the main one)."""
    found = []
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/children") as f:
                found += [int(child) for child in f.read().split()]
    except OSError:
        pass
    return found


def check_page_process_killed_as_it_appears(x, release):
    """Each sandbox process starting a page process is killed the moment it is
    seen, the replacement after a death too: WebKit is left without the page
    process it was starting."""
    program = Program(x, release)
    app = program.process
    killed = set()
    with program.checked(x, "page_process_killed_as_it_appears"):
        deadline = time.monotonic() + STARTUP_TIMEOUT
        while app.poll() is None and time.monotonic() < deadline:
            for child in threads_children(app.pid):
                if (
                    child not in killed
                    and "WebKitWebProcess" in command_line(child)
                    and command_line(child).startswith("/usr/bin/bwrap")
                ):
                    os.kill(child, signal.SIGKILL)
                    killed.add(child)
            time.sleep(0.0005)
        status = app.wait(STARTUP_TIMEOUT)
        expect(killed, "no page process was seen starting")
        expect(
            status == FAILURE_STATUS,
            f"status {status} after the page process was killed as it appeared",
        )
        # Killed before it said who it was, or later three times over.
        expect(
            program.own_lines()[-1:] in ([STARTING], [THIRD_DEATH]),
            f"stderr: {program.own_lines()}",
        )


def check_sandbox_refused(x, release):
    """The system refuses the sandbox: a stand-in for its program, mounted over
    it in a mount namespace of the program's own, fails as the real one does
    where unprivileged user namespaces are blocked."""
    with tempfile.TemporaryDirectory(prefix="corvantis-sandbox-") as folder:
        stand_in = os.path.join(folder, "bwrap")
        with open(stand_in, "w") as f:
            f.write("#!/bin/sh\necho 'bwrap: No permissions to create new namespace' >&2\nexit 1\n")
        os.chmod(stand_in, 0o755)
        private = (
            ["unshare", "--mount"]
            if os.geteuid() == 0
            else ["unshare", "--map-root-user", "--mount"]
        )
        ended = subprocess.run(
            [
                *private,
                "sh",
                "-c",
                'mount --bind "$0" /usr/bin/bwrap && exec "$1"',
                stand_in,
                release,
            ],
            env=x.env,
            capture_output=True,
            text=True,
            timeout=STARTUP_TIMEOUT,
        )
    own = [line for line in ended.stderr.splitlines() if line.startswith("corvantis:")]
    expect(
        ended.returncode == FAILURE_STATUS and own == [SANDBOX_REFUSED],
        f"with the sandbox refused: status {ended.returncode}, stderr {ended.stderr!r}",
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
        check_page_after_its_process_died(x, automation)
    with XSession() as x:
        check_display_loss(x, release)
    print(f"recovery test passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main(*sys.argv[1:])
