"""Typing in the Linux program's window, key by key through WebKitWebDriver on
the test build: WebKit treats number fields unlike Chromium, and its script
engine writes the figures.

    python3 -m desktop.typing_test <automation test build>
"""

import sys
import time
from decimal import ROUND_HALF_UP, Decimal

from desktop import webdriver
from desktop.checks import expect, keep_screen
from desktop.program import open_calculator, summary
from desktop.xsession import XSession, wait_for


def check_typing(session, summary):
    """Fields typed into key by key in WebKit, which treats number fields unlike
    Chromium: over the selected text, as a user replaces a value."""
    field = lambda label: session.find(f"//input[@id=//label[normalize-space()='{label}']/@for]")

    def type_over(label, keys):
        session.send_keys(field(label), webdriver.CONTROL + "a" + webdriver.CONTROL + keys)
        return session.value(field(label))

    def leave(label):
        session.send_keys(field(label), webdriver.TAB)
        return session.value(field(label))

    tiles = lambda: len(
        session.find_all(
            "//button[starts-with(normalize-space(), 'P')" " and contains(., 'squid')]"
        )
    )

    # A lone 1 is no traditional game: it waits for the 0 of 10.
    shown = type_over("Number of players", "10")
    expect(shown == "10", f"Number of players shows {shown!r} after typing 10")
    wait_for("ten tiles", lambda: tiles() == 10, 10)
    expect(summary("Total penalty pool:") == "54 BB", f"pool {summary('Total penalty pool:')}")

    session.click(session.find("//button[normalize-space()='Progressive']"))
    session.click(
        session.find(
            "//select[@id=//label[normalize-space()='Penalty format']/@for]"
            "/option[@value='multiplier']"
        )
    )
    shown = type_over("Multipliers", "1, 2, 3, 5")
    expect(shown == "1, 2, 3, 5", f"Multipliers shows {shown!r} after typing 1, 2, 3, 5")
    # 10 squids × the last multiplier, 5, × 6 BB.
    wait_for("the list 1, 2, 3, 5", lambda: summary("Max penalty pool:") == "300 BB", 10)
    expect(leave("Multipliers") == "1,2,3,5", "the list in its own writing after leaving")

    payers = lambda: summary("E[penalty payers at end]:")
    shown = type_over("Max squids per player", "2.9")
    expect(shown == "2", f"Max squids per player shows {shown!r} after typing 2.9")
    wait_for("a cap of 2", lambda: payers() == "1.529 players", 10)
    shown = type_over("Max squids per player", "inf")
    expect(shown == "inf", f"Max squids per player shows {shown!r} after typing inf")
    wait_for("no cap", lambda: payers() == "2.105 players", 10)
    session.click(session.find("//button[normalize-space()='Traditional']"))


def check_caret_after_rewrite(session, summary):
    """Text that gives way to a longer writing of the value leaves the caret at its
    end, so the next key goes last: "1e4x5" puts 100005 in force."""
    penalty = session.find("//input[@id=//label[normalize-space()='Penalty per player (BB)']/@for]")
    session.send_keys(penalty, webdriver.CONTROL + "a" + webdriver.CONTROL + "1e4x5")
    shown = session.value(penalty)
    expect(shown == "100005", f"the penalty shows {shown!r} after typing 1e4x5")
    # Ten players, as check_typing left them: nine pay the penalty.
    wait_for("a pool of 9 x 100005", lambda: summary("Total penalty pool:") == "900045 BB", 10)
    session.send_keys(penalty, webdriver.CONTROL + "a" + webdriver.CONTROL + "6")


def check_number_writing(session):
    """The page writes its figures with the script engine's toFixed, which must round
    the double's exact value, an exact half away from zero, as the display rule
    says; WebKit's engine is not the one the browser tests run on."""
    values = [
        0.125,
        -0.125,
        0.5,
        1.5,
        2.5,
        -2.5,
        1.005,
        2.675,
        1.115,
        0.045,
        6.855,
        9.995,
        -0.001,
        123456.785,
        5e-324,
        2.0**60 + 2.0**8,
        99999999999999999999.5,
    ]
    cases = [[v, d] for v in values for d in (0, 1, 2)]
    written = session.execute("return arguments[0].map(([x, d]) => x.toFixed(d))", cases)
    exact = [
        format(Decimal(v).quantize(Decimal(1).scaleb(-d), ROUND_HALF_UP), "f") for v, d in cases
    ]
    wrong = [(v, d, w, e) for (v, d), w, e in zip(cases, written, exact) if w != e]
    expect(not wrong, f"toFixed in the window against the exact rounding: {wrong}")


def main(automation):
    started = time.monotonic()
    with XSession() as x:
        session = open_calculator(x, automation)
        try:
            label = lambda text: summary(session, text)
            check_typing(session, label)
            check_caret_after_rewrite(session, label)
            check_number_writing(session)
        except BaseException:
            keep_screen(x, "typing")
            raise
        finally:
            session.close()
    print(f"typing test passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main(*sys.argv[1:])
