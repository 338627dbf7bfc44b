"""Typing in the Linux program's window: key by key through WebKitWebDriver on
the test build (WebKit treats number fields unlike Chromium, and its script
engine writes the figures), and with X input from the moment its first state is
painted, while its script is held back, before it has taken that state over.

    python3 -m desktop.typing_test <automation test build>
"""

import sys
import time
from decimal import ROUND_HALF_UP, Decimal

from harness import webdriver
from desktop.checks import expect, keep_screen
from desktop.constants import STARTUP_TIMEOUT, TITLE
from desktop.program import Program, open_calculator, page_picture, stable_picture, summary
from harness.xsession import XSession, wait_for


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


def check_edit_history(session):
    """WebKit keeps every edit typed into the page for Undo, with no limit, in the
    page's process and in the program's; the page lets them go once a hundred
    fields' edits have piled up. Typed here by the page's own editing command, as
    the fields would be by hand, so the hundred take a moment."""
    can_undo = lambda: session.execute("return document.queryCommandEnabled('undo')")
    type_in_fields = lambda count: session.execute(
        "const fields = [...document.querySelectorAll('input.input-field[type=text]')];"
        "for (let i = 0; i < arguments[0]; i++) {"
        "  const field = fields[i % fields.length];"
        "  field.focus(); field.select();"
        "  document.execCommand('insertText', false, field.value);"
        "  field.blur();"
        "}",
        count,
    )
    # The fields typed in before this check count too: the history is first
    # typed in until it empties, which must come within a hundred fields.
    fields = 0
    while can_undo():
        expect(fields < 100, "the edits of a hundred fields still held for Undo")
        type_in_fields(1)
        fields += 1
        time.sleep(0.05)
    type_in_fields(99)
    expect(can_undo(), "the history emptied before a hundred fields")
    type_in_fields(1)
    wait_for("the history to empty at the hundredth field", lambda: not can_undo(), 5)


# How long the test build holds its late script back in the early-input check.
HOLD_BACK_MS = 3000
# Where a user clicks in the early-input check, as CSS selectors.
EARLY_TARGETS = {
    "field": "#traditional-num-players",
    "P1": ".player-tile:nth-child(1)",
    "P3": ".player-tile:nth-child(3)",
}


def play_early_input(x, window, targets):
    """Clicks into the player count, types 10 over it and marks P1 and P3, 50 ms
    apart, with X input."""
    left, top = x.geometry(window)[:2]
    at = lambda name: [str(left + targets[name][0]), str(top + targets[name][1])]
    steps = [
        ["mousemove", *at("field"), "click", "1"],
        ["key", "ctrl+a"],
        ["key", "1"],
        ["key", "0"],
        ["mousemove", *at("P1"), "click", "1"],
        ["mousemove", *at("P3"), "click", "1", "mousemove", "0", "0"],
    ]
    for step in steps:
        x.run(["xdotool", *step])
        time.sleep(0.05)


def played_on_live_page(x, session):
    """The input played on the test build's page, which has taken over its first
    state; returns the places of the targets and the picture it ends with."""
    targets = session.execute(
        "return Object.fromEntries(Object.entries(arguments[0]).map(([name, css]) => {"
        "  const r = document.querySelector(css).getBoundingClientRect();"
        "  return [name, [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)]];"
        "}))",
        EARLY_TARGETS,
    )
    window = x.visible_windows(TITLE)[0]
    play_early_input(x, window, targets)
    ended = wait_for("the page to hold still", lambda: stable_picture(page_picture(x, window)), 30)
    expect(
        summary(session, "Players without squid:") == "8",
        "the input did not make ten players with two squids",
    )
    return targets, ended


def check_early_input(x, automation, targets, live):
    """The same input played on the test build from its first painted frame on,
    while its script is held back (the page is still inert), ends as on the live
    page once the script has taken over."""
    wait_for("the driven window to go", lambda: not x.visible_windows(TITLE), 30)
    held = dict(
        x.env, CORVANTIS_HOLD_BACK="/assets/late-", CORVANTIS_HOLD_BACK_MS=str(HOLD_BACK_MS)
    )
    program = Program(x, automation, held)
    with program.checked(x, "early_input"):
        window = wait_for("the window", lambda: x.visible_windows(TITLE), STARTUP_TIMEOUT)[0]
        box = x.geometry(window)
        wait_for("the first paint", lambda: x.page_painted(box), STARTUP_TIMEOUT, 0.005)
        played = time.monotonic()
        play_early_input(x, window, targets)
        # Until the script arrives the inert page holds still too.
        time.sleep(max(0, played + HOLD_BACK_MS / 1000 + 0.5 - time.monotonic()))
        ended = wait_for(
            "the page to hold still", lambda: stable_picture(page_picture(x, window)), 30
        )
        expect(ended == live, "input from the first paint on ended elsewhere than on a live page")


def main(automation):
    started = time.monotonic()
    with XSession() as x:
        session = open_calculator(x, automation)
        try:
            targets, live = played_on_live_page(x, session)
            label = lambda text: summary(session, text)
            check_typing(session, label)
            check_caret_after_rewrite(session, label)
            check_number_writing(session)
            check_edit_history(session)
        except BaseException:
            keep_screen(x, "typing")
            raise
        finally:
            session.close()
        check_early_input(x, automation, targets, live)
    print(f"typing test passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main(*sys.argv[1:])
