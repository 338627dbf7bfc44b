"""A night at the table in a few minutes: the release program driven by X input.

    soak_desktop.py <release program> <automation test build> [actions [idle seconds]]

SOAK_WITHOUT=select,wheel (kinds of action, comma-separated) leaves those out,
to see which kind of action a growth follows.

The places of the controls are read once from the test build through
WebKitWebDriver (the same page in the same 1200 x 800 window); then the
release program alone is driven with real X clicks, key presses and wheel
turns, cycling through the modes: player tiles, step arrows, typing over a
field, a drop-down opened and chosen from the keyboard, the streak slider,
RESETs. Every 500 actions (and at the start) it records:

- each process of the program (the program, the network process, the page's
  web process and the sandbox around it): PSS and anonymous memory, in MiB.
  Anonymous memory is what the process itself holds (heaps, the JavaScript
  heap, the engine's memory) and what WebKit's memory pressure settings
  measure; private memory would also count the libraries' code pages, which
  the kernel drops and reads again as other programs need room;
- the time from a click on the first player tile of the traditional mode to
  the screen showing the tile changed (its median over 5 clicks).

- how many warnings and criticals of the toolkit (GLib, GDK, GTK) the program
  has written to its error stream so far: a program meant to run all night
  should write none.

After the last action it waits idle for a while and records once more.
Prints the series as a Markdown table, and the toolkit's first lines below it.
"""

import datetime
import os
import random
import re
import statistics
import sys
import tempfile
import time

from harness import webdriver
from harness.processes import command_line, descendants
from harness.xsession import XSession, wait_for

TITLE = "Corvantis"
MODES = ("Traditional", "Progressive", "Bounty")
EVERY = 500
# The kinds of action and how often each is taken.
KINDS = {
    "tile": 30,
    "arrow": 20,
    "type": 12,
    "select": 6,
    "slider": 6,
    "reset": 4,
    "mode": 4,
    "wheel": 4,
}
WITHOUT = set(filter(None, os.environ.get("SOAK_WITHOUT", "").split(",")))
BATCH = 25
IDLE = 60

# The controls whose places are read in each mode, as CSS selectors.
CONTROLS = {
    "mode": ".mode-switch button",
    "tile": ".player-tile",
    "arrow": ".step-arrow",
    "field": "input.input-field[type=text]",
    "select": "select",
    "slider": "input[type=range]",
    "reset": ".results-reset",
}


def read_places(x, automation):
    """The centre of every control of each mode, in window coordinates."""
    session = webdriver.Session(x, automation, timeout=60)
    places = {}
    try:
        wait_for(
            "the page to take over",
            lambda: session.execute("return !document.querySelector('#root[inert]')"),
            60,
        )
        for mode in MODES:
            session.click(session.find(f"//button[normalize-space()='{mode}']"))
            time.sleep(1)
            places[mode] = session.execute(
                "const found = {};"
                "for (const [name, css] of Object.entries(arguments[0])) {"
                "  found[name] = [...document.querySelectorAll(css)].map(el => {"
                "    const r = el.getBoundingClientRect();"
                "    return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)];"
                "  }).filter(([x, y]) => y > 0 && y < innerHeight && x > 0 && x < innerWidth);"
                "}"
                "return found;",
                CONTROLS,
            )
    finally:
        session.close()
    return places


# A line the toolkit writes for a warning or a critical in the program itself
# (the page's process writes its own, without a library's name).
TOOLKIT_LINE = re.compile(r"\b(GLib|GLib-GObject|GLib-GIO|Gdk|Gtk)-(WARNING|CRITICAL)\b")


def toolkit_lines(errors):
    """The toolkit's warnings and criticals in the program's error stream so far."""
    errors.seek(0)
    text = errors.read().decode(errors="replace")
    return [line for line in text.splitlines() if TOOLKIT_LINE.search(line)]


def memory(pid):
    """(PSS, anonymous) of one process in KiB."""
    values = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("Pss", "Anonymous"):
                    values[key] = int(rest.split()[0])
    except OSError:
        return 0, 0
    return values.get("Pss", 0), values.get("Anonymous", 0)


def process_name(pid):
    line = command_line(pid)
    if "WebKitNetworkProcess" in line:
        return "network"
    if "WebKitWebProcess" in line:
        return "sandbox" if line.startswith("/usr/bin/bwrap") else "web"
    return "program"


def sample(program):
    """Memory per kind of process, summed over the processes of that kind."""
    found = {}
    for pid in (program, *descendants(program)):
        pss, anonymous = memory(pid)
        name = process_name(pid)
        old = found.get(name, (0, 0))
        found[name] = (old[0] + pss, old[1] + anonymous)
    return found


class Driver:
    def __init__(self, x, window, places):
        self.x, self.places = x, places
        self.left, self.top = x.geometry(window)[:2]
        self.mode = "Traditional"
        self.random = random.Random(19)

    def xdo(self, *args):
        self.x.run(["xdotool", *map(str, args)])

    def click(self, place, button=1):
        self.xdo("mousemove", self.left + place[0], self.top + place[1], "click", button)

    def show(self, mode):
        self.click(self.places[self.mode]["mode"][MODES.index(mode)])
        self.mode = mode

    def action(self):
        """One action a user might take next in the mode shown, as xdotool's commands."""
        here = self.places[self.mode]
        at = lambda place: ["mousemove", self.left + place[0], self.top + place[1]]
        click = lambda place: [*at(place), "click", 1]
        kind = self.random.choices(
            list(KINDS), [0 if k in WITHOUT else w for k, w in KINDS.items()]
        )[0]
        if kind == "tile" and here["tile"]:
            # The first six tiles are there whatever the number of players.
            return click(self.random.choice(here["tile"][:6]))
        if kind == "arrow" and here["arrow"]:
            return click(self.random.choice(here["arrow"]))
        if kind == "type" and here["field"]:
            return [
                *click(self.random.choice(here["field"])),
                "key",
                "ctrl+a",
                *str(self.random.randint(2, 9)),
                "Tab",
            ]
        if kind == "select" and here["select"]:
            return [
                *click(here["select"][0]),
                "sleep",
                "0.3",
                "key",
                self.random.choice(["Up", "Down"]),
                "Return",
            ]
        if kind == "slider" and here["slider"]:
            return [
                *click(self.random.choice(here["slider"])),
                "key",
                self.random.choice(["Left", "Right"]),
            ]
        if kind == "reset" and here["reset"]:
            return click(here["reset"][0])
        if kind == "wheel":
            return [*at((600, 500)), "click", self.random.choice([4, 5])]
        mode = self.random.choice([m for m in MODES if m != self.mode])
        commands = click(here["mode"][MODES.index(mode)])
        self.mode = mode
        return commands

    def act(self, count):
        """Takes count actions, a twentieth of a second apart, in one xdotool run."""
        commands = []
        for _ in range(count):
            commands += [*self.action(), "sleep", "0.05"]
        self.xdo(*commands)

    def answer_time(self):
        """Median time from a click on the first traditional tile to its change on screen."""
        # Back to the top, where the places were read: wheel turns scroll the page.
        self.xdo(
            "mousemove", self.left + 600, self.top + 500, "click", "--repeat", 30, "--delay", 10, 4
        )
        self.show("Traditional")
        time.sleep(0.5)
        tx, ty = self.places["Traditional"]["tile"][0]
        box = (self.left + tx - 30, self.top + ty - 15, 60, 30)
        times = []
        for _ in range(5):
            self.xdo("mousemove", 0, 0)
            time.sleep(0.3)
            before = self.x.screen().picture(box)
            started = time.monotonic()
            self.xdo("mousemove", box[0] + 30, box[1] + 15, "click", 1, "mousemove", 0, 0)
            try:
                wait_for(
                    "the tile to change",
                    lambda: self.x.screen().picture(box) != before,
                    10,
                    interval=0.002,
                )
                times.append(time.monotonic() - started)
            except AssertionError:
                pass
            time.sleep(0.3)
        return statistics.median(times) if times else float("nan")


def main():
    release, automation = sys.argv[1:3]
    actions = int(sys.argv[3]) if len(sys.argv) > 3 else 5000
    idle = int(sys.argv[4]) if len(sys.argv) > 4 else IDLE
    rows = []
    started = time.monotonic()
    with XSession() as x:
        places = read_places(x, automation)
    errors = tempfile.TemporaryFile()
    with XSession() as x:
        app = x.start([release], stderr=errors)
        window = wait_for("the window", lambda: x.visible_windows(TITLE), 60)[0]
        wait_for("the page to paint", x.page_painted, 60)
        time.sleep(3)
        driver = Driver(x, window, places)

        def record(done):
            answer = driver.answer_time()
            rows.append(
                (
                    done,
                    time.monotonic() - started,
                    os.getloadavg()[0],
                    sample(app.pid),
                    answer,
                    len(toolkit_lines(errors)),
                )
            )
            sys.stderr.write(f"{done} actions: {rows[-1]}\n")

        record(0)
        done = 0
        while done < actions:
            batch = min(BATCH, actions - done, EVERY - done % EVERY)
            driver.act(batch)
            done += batch
            if done % EVERY == 0 or done == actions:
                record(done)
        time.sleep(idle)
        record(f"{actions} + {idle} s idle")
        x.run(["wmctrl", "-c", TITLE])
        app.wait(30)

    names = ["program", "network", "web", "sandbox"]
    mib = lambda kib: f"{kib / 1024:.0f}"
    print(
        f"Corvantis desktop soak, {datetime.date.today()}: {actions} X-input actions on the"
        f" release program under Xvfb + openbox; load average"
        f" {min(r[2] for r in rows):.1f}–{max(r[2] for r in rows):.1f}"
        + (f"; without {', '.join(sorted(WITHOUT))}" if WITHOUT else "")
    )
    print()
    print(
        "| actions | minutes | "
        + " | ".join(f"{n} PSS / anonymous MiB" for n in names)
        + " | total PSS MiB | tile click answered | toolkit warnings so far |"
    )
    print("|---|---|" + "---|" * len(names) + "---|---|---|")
    for done, elapsed, _, memory_of, answer, warnings in rows:
        cells = [
            f"{mib(memory_of.get(n, (0, 0))[0])} / {memory_of.get(n, (0, 0))[1] / 1024:.1f}"
            for n in names
        ]
        total = sum(v[0] for v in memory_of.values())
        print(
            f"| {done} | {elapsed / 60:.1f} | "
            + " | ".join(cells)
            + f" | {mib(total)} | {answer * 1000:.0f} ms | {warnings} |"
        )
    lines = toolkit_lines(errors)
    if lines:
        print()
        print(f"The toolkit's lines in the program's error stream (first 5 of {len(lines)}):")
        print()
        for line in lines[:5]:
            print(f"    {line}")


if __name__ == "__main__":
    main()
