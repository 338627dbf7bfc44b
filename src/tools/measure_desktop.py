"""Start-up time, size and memory of the desktop program, as a table.

    measure_desktop.py <program> [runs]

Start-up time runs from starting the program to the first picture of the
screen that shows the painted page, read from the virtual display every 5 ms.
Memory is the peak resident set (VmHWM) of the program's own process, and the
sum of the peaks of it and every process it started (the web view's network
and web processes, and the sandbox around the latter), read just before the
window is closed.
"""

import datetime
import os
import statistics
import sys
import time

from processes import descendants, status_kib
from xsession import XSession, wait_for


def measure_once(x, program):
    started = time.monotonic()
    app = x.start([program])
    wait_for("the page to paint", x.page_painted, 60, interval=0.005)
    startup = time.monotonic() - started
    time.sleep(2)  # let the page settle before reading the peaks
    tree = [app.pid, *descendants(app.pid)]
    own = status_kib(app.pid, "VmHWM")
    total = sum(status_kib(pid, "VmHWM") for pid in tree)
    x.run(["wmctrl", "-c", "Corvantis"])
    app.wait(15)
    return startup, own, total


def main():
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with XSession() as x:
        results = [measure_once(x, program) for _ in range(runs)]
    startups, owns, totals = zip(*results)
    mib = lambda kib: f"{kib / 1024:.0f} MiB"
    print(f"Corvantis desktop program, {datetime.date.today()}, {runs} runs under Xvfb + openbox")
    print(f"| measure | median | min | max |")
    print(f"|---|---|---|---|")
    print(f"| start-up to painted page | {statistics.median(startups):.2f} s "
          f"| {min(startups):.2f} s | {max(startups):.2f} s |")
    print(f"| peak memory, program process | {mib(statistics.median(owns))} "
          f"| {mib(min(owns))} | {mib(max(owns))} |")
    print(f"| peak memory, with web view processes | {mib(statistics.median(totals))} "
          f"| {mib(min(totals))} | {mib(max(totals))} |")
    print(f"| executable size | {os.path.getsize(program) / 2**20:.2f} MiB | | |")


if __name__ == "__main__":
    main()
