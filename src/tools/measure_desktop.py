"""Start-up time and memory of the desktop program beside its floor, as a table.

    measure_desktop.py <program> <floor program> <the program's test build> [runs]

The floor is the smallest GTK + WebKitGTK program showing a 1 KB page with the
program's window and web view settings (src/tools/floor.cpp): what any page
in such a window costs. The two are started in turn, runs times each, in one
virtual X session with a window manager, so that a busy moment of the machine
falls on both alike. For each start:

- window mapped: from starting the program to the window manager's map of
  its window (a MapNotify on the screen's root, seen through xev);
- painted: to the first picture of the screen showing the page's heading in
  its orange, read from the virtual display every 5 ms;
- peak PSS: the largest sum, over the program and every process it started
  (the web view's network and web processes and the sandbox around the
  latter), of their proportional set sizes, read every 50 ms from the start
  until 2 s after the page has painted. PSS shares each shared page among
  the processes that map it, so the sum counts every page once;
- click answered: from an X click (xdotool) on the first traditional tile, or
  on the floor page's one button, which changes its colour as a tile does, to
  the first picture of the screen in which the pixels around it have changed,
  read every 2 ms; the median of five clicks a start, the pointer resting on
  the place for a second before each.

The tile's place is read once from the test build through WebDriver.
"""

import datetime
import os
import queue
import statistics
import subprocess
import sys
import threading
import time

from harness.processes import descendants, pss_kib
from harness.xsession import XSession, wait_for
from soak_desktop import read_places

CLICKS = 5
# The floor page's button, in window coordinates (src/tools/floor.cpp).
FLOOR_BUTTON = (460, 325)

SETTLE = 2.0


class MapWatch:
    """Times the window manager's maps of top-level windows, through xev."""

    def __init__(self, x):
        self._events = queue.Queue()
        self._xev = x.start(
            ["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
            stdout=subprocess.PIPE,
            text=True,
        )
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.5)  # xev has selected the root's events

    def _read(self):
        for line in self._xev.stdout:
            if line.startswith("MapNotify"):
                self._events.put(time.monotonic())

    def drain(self):
        while not self._events.empty():
            self._events.get()

    def next_map(self, timeout):
        return self._events.get(timeout=timeout)


def tree_pss(pid):
    return sum(pss_kib(p) for p in (pid, *descendants(pid)))


def click_answer(x, title, place):
    """Median time from a click at place (in the window) to a change of the pixels there."""
    window = wait_for("the window", lambda: x.visible_windows(title), 10)[0]
    left, top = x.geometry(window)[:2]
    at = (left + place[0], top + place[1])
    box = (at[0] - 30, at[1] - 15, 60, 30)
    xdo = lambda *args: x.run(["xdotool", *map(str, args)])
    times = []
    for _ in range(CLICKS):
        # The pointer rests on the place first, so a hover colour is not taken for the answer.
        xdo("mousemove", *at)
        time.sleep(1)
        before = x.screen().picture(box)
        started = time.monotonic()
        xdo("click", 1)
        wait_for(
            "the click's answer", lambda: x.screen().picture(box) != before, 10, interval=0.002
        )
        times.append(time.monotonic() - started)
    return statistics.median(times)


def measure_once(x, maps, program, title, place):
    maps.drain()
    started = time.monotonic()
    app = x.start([program])
    peak, painted, next_sample = 0, None, started
    while painted is None or time.monotonic() < painted + SETTLE:
        now = time.monotonic()
        if painted is None and x.page_painted():
            painted = now
        if now >= next_sample:
            peak = max(peak, tree_pss(app.pid))
            next_sample = now + 0.05
        if now - started > 60:
            raise TimeoutError(f"{program} did not paint within 60 s")
        time.sleep(0.005)
    mapped = maps.next_map(1)
    answer = click_answer(x, title, place)
    x.run(["wmctrl", "-c", title])
    app.wait(15)
    wait_for("the screen to clear", lambda: not x.page_painted(), 10)
    return mapped - started, painted - started, peak, answer


def load():
    return os.getloadavg()[0]


def main():
    program, floor, automation = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 9
    with XSession() as x:
        tile = read_places(x, automation)["Traditional"]["tile"][0]
    subjects = [(program, "Corvantis", tile), (floor, "Corvantis floor", FLOOR_BUTTON)]
    results = {program: [], floor: []}
    loads = [load()]
    with XSession() as x:
        maps = MapWatch(x)
        for run in range(runs):
            # Each run starts with the other one, so neither always comes first.
            for path, title, place in subjects if run % 2 == 0 else reversed(subjects):
                results[path].append(measure_once(x, maps, path, title, place))
            loads.append(load())

    def column(path, index, unit):
        values = [r[index] for r in results[path]]
        if unit == "s":
            show = lambda v: f"{v:.2f} s"
        elif unit == "ms":
            values = [v * 1000 for v in values]
            show = lambda v: f"{v:.0f} ms"
        else:
            values = [v / 1024 for v in values]
            show = lambda v: f"{v:.0f} MiB"
        median = statistics.median(values)
        return median, f"{show(median)} ({show(min(values))}–{show(max(values))})"

    print(
        f"Corvantis desktop program beside its floor, {datetime.date.today()}: {runs} interleaved"
        f" runs each under Xvfb + openbox, software painting; load average"
        f" {min(loads):.1f}–{max(loads):.1f}"
    )
    print()
    print("| median (min–max) | the program | empty-page floor | ratio of medians |")
    print("|---|---|---|---|")
    for name, index, unit in (
        ("start → window mapped", 0, "s"),
        ("start → page painted", 1, "s"),
        ("peak PSS, whole process tree", 2, "MiB"),
        ("a click answered on screen (tile; floor's button)", 3, "ms"),
    ):
        (mine, mine_text), (base, base_text) = column(program, index, unit), column(
            floor, index, unit
        )
        print(f"| {name} | {mine_text} | {base_text} | {mine / base:.2f} |")
    print(
        f"| executable size | {os.path.getsize(program) / 2**20:.2f} MiB"
        f" | {os.path.getsize(floor) / 2**20:.2f} MiB | |"
    )


if __name__ == "__main__":
    main()
