"""A private X display for running the desktop program without a desktop.

Xvfb draws into a memory-mapped XWD file, so the screen's pixels can be read
without any X client library; openbox manages the windows, because size
limits, maximizing and closing are the window manager's business. Window
queries use the command-line tools of xdotool, x11-utils and wmctrl.
"""

import mmap
import os
import re
import struct
import subprocess
import tempfile
import time
import zlib


class TimeoutExpired(AssertionError):
    pass


def wait_for(what, probe, timeout, interval=0.05):
    """Calls probe until it returns something truthy; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutExpired(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Screen:
    """The current picture of the screen, read from Xvfb's framebuffer file."""

    def __init__(self, data):
        header = struct.unpack(">25I", data[:100])
        header_size, ncolors = header[0], header[19]
        self.width, self.height = header[4], header[5]
        self.bits_per_pixel, self.bytes_per_line = header[11], header[12]
        assert self.bits_per_pixel == 32, "the screen must be 24-bit colour in 32-bit pixels"
        self._pixels = header_size + 12 * ncolors
        self._data = data

    def _row(self, y, x, w):
        start = self._pixels + y * self.bytes_per_line
        return self._data[start + 4 * x : start + 4 * (x + w)]

    def pixel(self, x, y):
        blue, green, red = self._row(y, x, 1)[:3]
        return red << 16 | green << 8 | blue

    def picture(self, box):
        """The pixels of box, to compare with another picture of it."""
        x, y, w, h = box
        return b"".join(self._row(row, x, w) for row in range(y, y + h))

    def first_other(self, rgb, box):
        """The first pixel of box that is not rgb, as (x, y, colour), or None."""
        x, y, w, h = box
        channels = [bytes([rgb >> shift & 0xFF]) * w for shift in (0, 8, 16)]
        for row in range(y, y + h):
            line = self._row(row, x, w)
            if any(line[c::4] != channels[c] for c in range(3)):
                column = next(
                    i for i in range(w) if any(line[4 * i + c] != channels[c][0] for c in range(3))
                )
                return x + column, row, self.pixel(x + column, row)
        return None

    def light_share(self, box, step=4):
        """The share of box's pixels (every step-th in both directions) that are
        light: every channel 0xC0 or more."""
        x, y, w, h = box
        light = total = 0
        for row in range(y, y + h, step):
            line = self._row(row, x, w)
            channels = line[0 :: 4 * step], line[1 :: 4 * step], line[2 :: 4 * step]
            light += sum(1 for b, g, r in zip(*channels) if min(b, g, r) >= 0xC0)
            total += len(channels[0])
        return light / total

    def save_png(self, path):
        """Writes the picture as an RGB PNG file."""
        rows = bytearray()
        for y in range(self.height):
            line = self._row(y, 0, self.width)
            rgb = bytearray(3 * self.width)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows += b"\0" + rgb
        chunk = lambda kind, data: (
            struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        )
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(
                b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(rows), 6))
                + chunk(b"IEND", b"")
            )

    def count(self, rgb, box):
        """How many pixels of box (x, y, width, height) have exactly the colour rgb."""
        x, y, w, h = box
        # Little-endian 32-bit pixels: blue, green, red, then a byte X ignores.
        pattern = bytes((rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16))
        total = 0
        for row in range(max(y, 0), min(y + h, self.height)):
            start = self._pixels + row * self.bytes_per_line
            line = self._data[start + 4 * max(x, 0) : start + 4 * min(x + w, self.width)]
            if pattern in line:
                total += sum(1 for i in range(0, len(line), 4) if line[i : i + 3] == pattern)
        return total


class XSession:
    def __init__(self, width=1920, height=1080, manager=True):
        self.size = (width, height)
        self._manager = manager
        self._dir = tempfile.TemporaryDirectory(prefix="corvantis-x-")
        self._processes = []

    def __enter__(self):
        width, height = self.size
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            [
                "Xvfb",
                "-displayfd",
                str(write_end),
                "-screen",
                "0",
                f"{width}x{height}x24",
                "-fbdir",
                self._dir.name,
                "-nolisten",
                "tcp",
                "-noreset",
            ],
            pass_fds=[write_end],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self._processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=f":{number}")
        if self._manager:
            self.start(["openbox"])
            wait_for("openbox", lambda: self.run(["wmctrl", "-m"], check=False).returncode == 0, 10)
        # Xvfb draws the pointer into the screen's pixels: keep it off the windows.
        self.run(["xdotool", "mousemove", "0", "0"])
        self.framebuffer_file = os.path.join(self._dir.name, "Xvfb_screen0")
        fb = open(self.framebuffer_file, "rb")
        self._framebuffer = mmap.mmap(fb.fileno(), 0, access=mmap.ACCESS_READ)
        fb.close()
        return self

    def __exit__(self, *exc):
        self._framebuffer.close()
        for process in reversed(self._processes):
            process.terminate()
            process.wait(10)
        self._dir.cleanup()

    def start(self, command, **options):
        """Starts a program on this display; it is ended with the session."""
        options.setdefault("stdout", subprocess.DEVNULL)
        options.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(command, env=options.pop("env", self.env), **options)
        self._processes.append(process)
        return process

    def run(self, command, check=True):
        return subprocess.run(
            command, env=self.env, capture_output=True, text=True, timeout=20, check=check
        )

    def screen(self):
        return Screen(self._framebuffer)

    def stop_display(self):
        """Ends the X server under whatever still runs on it, as a lost display."""
        xvfb = self._processes[0]
        xvfb.kill()
        xvfb.wait(10)

    def page_painted(self, box=None):
        """Whether the calculator's heading, in its orange, shows in box (default:
        anywhere on the screen): the page has loaded, run and been painted."""
        return self.screen().count(0xFF8904, box or (0, 0, *self.size)) > 100

    def visible_windows(self, title):
        found = self.run(
            ["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], check=False
        )
        return found.stdout.split()

    def geometry(self, window):
        """The window's inner area on the screen: (x, y, width, height)."""
        info = self.run(["xwininfo", "-id", window]).stdout
        value = lambda name: int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
        return (
            value("Absolute upper-left X"),
            value("Absolute upper-left Y"),
            value("Width"),
            value("Height"),
        )

    def frame_extents(self, window):
        """The window manager's frame around the window: (left, right, top, bottom)."""
        out = self.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"]).stdout
        return tuple(int(n) for n in re.findall(r"\d+", out.split("=")[1]))

    def property(self, window, name):
        return self.run(["xprop", "-id", window, name]).stdout
