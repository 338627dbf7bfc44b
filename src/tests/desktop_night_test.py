"""The desktop program through a long night: how it fails, what it leaves, what it sends.

    desktop_night_test.py <release program> <automation test build>

The release program, on a virtual X display: a page process killed as it
appears and a sandbox the system refuses each end the program with its own
failure line and status 101, never a signal; a run with the user's own
folders, a page process death included, leaves no file in them. The test
build, driven by WebKitWebDriver: a script-made link to an outside host and a
preconnect hint send no name lookup and open no connection, and a drop-down
opened from the keyboard leaves the error stream clean.
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time

from desktop_smoke_test import (FATAL, STARTUP_TIMEOUT, TITLE, Program, expect, keep_screen,
                                kill_web_process, running)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))

import webdriver  # noqa: E402
from processes import children, command_line, descendants  # noqa: E402
from xsession import XSession, wait_for  # noqa: E402

STARTING = FATAL + "the page's web process ended while it was starting"
THIRD_DEATH = FATAL + "the page's web process ended 3 times within a minute"
SANDBOX_REFUSED = (FATAL + "the system refuses to start the web view's sandbox, which is not"
                   " turned off, for safety")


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
                if child not in killed and "WebKitWebProcess" in command_line(child) \
                        and command_line(child).startswith("/usr/bin/bwrap"):
                    os.kill(child, signal.SIGKILL)
                    killed.add(child)
            time.sleep(0.0005)
        status = app.wait(STARTUP_TIMEOUT)
        expect(killed, "no page process was seen starting")
        expect(status == 101, f"status {status} after the page process was killed as it appeared")
        # Killed before it said who it was, or later three times over.
        expect(program.own_lines()[-1:] in ([STARTING], [THIRD_DEATH]),
               f"stderr: {program.own_lines()}")


def check_sandbox_refused(x, release):
    """The system refuses the sandbox: a stand-in for its program, mounted over
    it in a mount namespace of the program's own, fails as the real one does
    where unprivileged user namespaces are blocked."""
    with tempfile.TemporaryDirectory(prefix="corvantis-sandbox-") as folder:
        stand_in = os.path.join(folder, "bwrap")
        with open(stand_in, "w") as f:
            f.write("#!/bin/sh\necho 'bwrap: No permissions to create new namespace' >&2\nexit 1\n")
        os.chmod(stand_in, 0o755)
        private = ["unshare", "--mount"] if os.geteuid() == 0 else \
            ["unshare", "--map-root-user", "--mount"]
        ended = subprocess.run(
            [*private, "sh", "-c", 'mount --bind "$0" /usr/bin/bwrap && exec "$1"', stand_in,
             release], env=x.env, capture_output=True, text=True, timeout=STARTUP_TIMEOUT)
    own = [line for line in ended.stderr.splitlines() if line.startswith("corvantis:")]
    expect(ended.returncode == 101 and own == [SANDBOX_REFUSED],
           f"with the sandbox refused: status {ended.returncode}, stderr {ended.stderr!r}")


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
        if name in ("openat", "open", "creat") and not re.search(r"O_CREAT|O_WRONLY|O_RDWR", args) \
                and name != "creat":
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
        traced = x.start(["strace", "-f", "-qq", "-y", "-o", log.name, "-e",
                          "trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,"
                          "link,linkat,symlink,symlinkat", release])
        try:
            wait_for("the page to paint", x.page_painted, STARTUP_TIMEOUT)
            killed = kill_web_process(traced.pid)
            wait_for("the page to paint again", lambda: not running(killed) and x.page_painted(),
                     STARTUP_TIMEOUT)
            x.run(["wmctrl", "-c", TITLE])
            status = traced.wait(STARTUP_TIMEOUT)
        except BaseException:
            keep_screen(x, "no_files_in_user_folders")
            raise
        finally:
            traced.kill()
        left = sorted(p for p in written_paths(open(log.name).read(), folders)
                      if os.path.lexists(p))
    expect(status == 0, f"status {status} after closing the window")
    expect(not left, f"files left in the user's folders: {left}")


def check_in_test_build(x, automation):
    errors = tempfile.TemporaryFile()
    session = webdriver.Session(x, automation, timeout=STARTUP_TIMEOUT, stderr=errors)
    try:
        wait_for("the page to take over its first state",
                 lambda: session.execute("return !document.querySelector('#root[inert]')"),
                 STARTUP_TIMEOUT)
        app = next(p for p in children(session.driver.pid) if command_line(p).startswith(automation))
        check_no_outside_requests(session, app)
        check_keyboard_drop_down(x, session, errors)
    except BaseException:
        keep_screen(x, "night_test_build")
        errors.seek(0)
        sys.stderr.write(errors.read().decode(errors="replace"))
        raise
    finally:
        session.close()


def check_no_outside_requests(session, app):
    """A link to an outside host made and clicked by script, and a preconnect
    hint: the policy refuses the navigation, and before it nothing has looked
    the names up or connected (every thread of the program and its processes
    is traced for connections, a name server's included)."""
    threads = [t for p in (app, *descendants(app)) for t in os.listdir(f"/proc/{p}/task")]
    with tempfile.NamedTemporaryFile(prefix="corvantis-net-", suffix=".strace") as log:
        tracer = subprocess.Popen(
            ["strace", "-f", "-qq", "-e", "trace=connect,sendto,sendmsg,sendmmsg", "-o", log.name,
             *[a for t in threads for a in ("-p", t)]], stderr=subprocess.DEVNULL)
        time.sleep(2)  # strace has attached
        session.execute("""
            const hint = document.createElement('link');
            hint.rel = 'preconnect';
            hint.href = 'http://hint.corvantis-outside.example/';
            document.head.append(hint);
            const link = document.createElement('a');
            link.href = 'http://link.corvantis-outside.example/';
            document.body.append(link);
            setTimeout(() => link.click());
            return 0""")
        time.sleep(3)
        tracer.send_signal(signal.SIGINT)
        tracer.wait(10)
        outside = [line for line in open(log.name) if "AF_INET" in line]
    expect(not outside, f"connections from the program: {outside}")
    expect(session.execute("return location.href") == "corvantis://localhost/index.html",
           "the page left its origin")


def check_keyboard_drop_down(x, session, errors):
    """A drop-down opened from the keyboard, as a user tabs to it and presses
    Space, and closed with Escape: no toolkit warning."""
    window = x.visible_windows(TITLE)[0]
    lists = lambda: [w for w in x.run(["xdotool", "search", "--onlyvisible", "--class",
                                       "corvantis"]).stdout.split() if w != window]
    # A click into the next field, then Shift+Tab back to the drop-down.
    left, top = x.geometry(window)[:2]
    field = session.find("//input[@id='traditional-num-players']")
    fx, fy, fw, fh = session.rect(field)
    x.run(["xdotool", "mousemove", str(round(left + fx + fw / 2)), str(round(top + fy + fh / 2)),
           "click", "1", "mousemove", "0", "0"])
    wait_for("the field's focus",
             lambda: session.execute("return document.activeElement.id") == "traditional-num-players",
             10)
    x.run(["xdotool", "key", "shift+Tab"])
    wait_for("the drop-down's focus",
             lambda: session.execute("return document.activeElement.id") == "traditional-preset", 10)
    x.run(["xdotool", "key", "space"])
    wait_for("the open list", lists, 10)
    x.run(["xdotool", "key", "Escape"])
    wait_for("the list to close", lambda: not lists(), 10)
    errors.seek(0)
    warnings = [line for line in errors.read().decode(errors="replace").splitlines()
                if "Gtk-WARNING" in line or "Gtk-CRITICAL" in line]
    expect(not warnings, f"toolkit warnings: {warnings}")


def main():
    release, automation = sys.argv[1:3]
    started = time.monotonic()
    with XSession() as x:
        check_page_process_killed_as_it_appears(x, release)
        check_sandbox_refused(x, release)
        check_no_files_in_user_folders(x, release)
    with XSession() as x:
        check_in_test_build(x, automation)
    print(f"desktop night test passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main()
