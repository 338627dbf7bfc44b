"""The Linux program under test: started on a display with its error stream
kept, its page processes found and killed as a crash would, its WebDriver
session opened on the calculator, and failures kept for a person to see."""

import contextlib
import os
import signal
import sys
import tempfile
import time

from harness import webdriver
from desktop.checks import keep_screen
from desktop.constants import STARTUP_TIMEOUT
from harness.processes import command_line, descendants
from harness.xsession import wait_for

RELOAD_NOTICE = "corvantis: the page's web process ended (crashed); loading the page afresh"


class Program:
    """The release program on a display, with its stderr kept."""

    def __init__(self, x, path, env=None, wrapper=()):
        self._errors = tempfile.TemporaryFile()
        self.process = x.start([*wrapper, path], env=env or x.env, stderr=self._errors)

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

        return wait_for(
            "a new web process",
            lambda: [p for p in web_processes(self.process.pid) if started(p)],
            STARTUP_TIMEOUT,
        )


def web_processes(program):
    """The page's web processes themselves (inside their sandbox) under a program."""
    return [
        p
        for p in descendants(program)
        if "WebKitWebProcess" in command_line(p)
        and not command_line(p).startswith("/usr/bin/bwrap")
    ]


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


def open_calculator(x, program, **options):
    """A WebDriver session on the test build's calculator, once the page's script
    has taken over the first state it arrives with (drawn but inert till then)."""
    session = webdriver.Session(x, program, timeout=STARTUP_TIMEOUT, **options)
    try:
        wait_for(
            "the page to take over its first state",
            lambda: session.execute("return !document.querySelector('#root[inert]')"),
            STARTUP_TIMEOUT,
        )
    except BaseException:
        session.close()
        raise
    return session


def summary(session, label):
    """The figure beside a label of the summary block."""
    return session.text(session.find(f"//*[normalize-space()='{label}']/following-sibling::*[1]"))


def traditional_figures(session):
    return (
        summary(session, "Players without squid:"),
        summary(session, "Expected hands left:"),
        summary(session, "Total penalty pool:"),
    )


def program_of(session, path):
    """The pid of the program a WebDriver session started."""
    return next(p for p in descendants(session.driver.pid) if command_line(p).startswith(path))


def stable_picture(take):
    """A picture that is the same a second later, or None."""
    first = take()
    time.sleep(1)
    return first if take() == first else None


# WebKit shows an overlay scroll indicator at the page's right edge for a while
# after it changes; pictures of the page leave that strip out.
SCROLL_STRIP = 24


def page_picture(x, window):
    """A taker of the window's page picture, without the scroll indicator's strip."""
    left, top, width, height = x.geometry(window)
    return lambda: x.screen().picture((left, top, width - SCROLL_STRIP, height))
