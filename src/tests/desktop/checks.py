"""How a desktop test fails: with a message, and the screen it looked at kept."""

import os
import sys


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def keep_screen(x, check):
    """Saves the screen a failed check looked at, for a person to see."""
    path = os.path.abspath(f"desktop_failure-{check}.png")
    try:
        x.screen().save_png(path)
        sys.stderr.write(f"the screen at the failure: {path}\n")
    except (OSError, ValueError) as e:
        sys.stderr.write(f"no screen kept: {e}\n")
