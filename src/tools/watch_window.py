"""Runs a command that ends up showing the calculator, on a private X display, and
closes the window the way a user does once the page is painted.

    watch_window.py [--wm-class NAME] [--screenshot FILE.xwd] -- COMMAND...

"{display}" in COMMAND is replaced by the display's name (e.g. ":3"), for commands
that start the program with an environment of their own. Prints how long the
window took to appear and to show the painted page, and fails unless the command
ends with status 0 after the close. With --wm-class, the window's WM_CLASS must
name NAME, as a desktop entry's StartupWMClass does.
"""

import argparse
import shutil
import subprocess
import sys
import time

from harness.xsession import XSession, wait_for

TITLE = "Corvantis"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument(
        "--timeout",
        type=float,
        default=3600,
        help="seconds to wait for the window (a first run builds everything)",
    )
    parser.add_argument("--wm-class")
    parser.add_argument("--screenshot")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()

    with XSession() as x:
        display = x.env["DISPLAY"]
        command = [part.replace("{display}", display) for part in args.command]
        start = time.monotonic()
        program = x.start(command, stdout=None, stderr=None)
        probe = lambda: program.poll() is not None or x.visible_windows(TITLE)
        wait_for("the window", probe, args.timeout, interval=0.5)
        if program.poll() is not None:
            sys.exit(
                f"watch-window: the command ended with status {program.returncode}"
                " before a window appeared"
            )
        window = x.visible_windows(TITLE)[0]
        shown = time.monotonic() - start
        probe = lambda: program.poll() is not None or x.page_painted(x.geometry(window))
        wait_for("the painted page", probe, 120)
        if program.poll() is not None:
            sys.exit(
                f"watch-window: the command ended with status {program.returncode}"
                " before the page was painted"
            )
        painted = time.monotonic() - start
        print(f"watch-window: window after {shown:.1f} s, page painted after {painted:.1f} s")

        if args.wm_class:
            names = x.property(window, "WM_CLASS").split("=", 1)[1]
            if f'"{args.wm_class}"' not in names:
                sys.exit(f"watch-window: WM_CLASS is {names.strip()}, not {args.wm_class}")
        if args.screenshot:
            shutil.copyfile(x.framebuffer_file, args.screenshot)

        x.run(["wmctrl", "-c", TITLE])
        try:
            status = program.wait(60)
        except subprocess.TimeoutExpired:
            sys.exit("watch-window: the program did not end within 60 s of closing its window")
        if status != 0:
            sys.exit(f"watch-window: the command ended with status {status} after the close")
        print("watch-window: closed; the command ended with status 0")


if __name__ == "__main__":
    main()
