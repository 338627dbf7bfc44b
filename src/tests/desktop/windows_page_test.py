"""The page as the Windows program itself serves it, driven in Chromium (the
engine WebView2 embeds). The program runs under Wine beside the stand-in
runtime, whose loopback bridge turns each HTTP request into the program's
WebResourceRequested event, so every byte Chromium gets comes from the
program's own handler and packed page, with its headers. The page's browser
tests (ui/tests/e2e) then run against that address.

    windows_page_test.py <corvantis.exe> <stand-in folder> <ui folder> [test files or lines]
"""

import os
import shutil
import subprocess
import sys
import tempfile

from desktop.checks import expect
from desktop.wine import WINE, windows_path, wine
from harness.xsession import XSession, wait_for

# Beside the port the page's own browser tests use, so both can run at once.
PORT = int(os.environ.get("E2E_PORT", "4173")) + 100


def main(program, standin, ui, *tests):
    folder = tempfile.TemporaryDirectory(prefix="corvantis-page-")
    shutil.copy(program, folder.name)
    shutil.copy(os.path.join(standin, "WebView2Loader.dll"), folder.name)
    log = os.path.join(folder.name, "calls.log")
    read_log = lambda: open(log).read().splitlines() if os.path.exists(log) else []
    with XSession() as x:
        # A Wine prefix of its own, so the Windows layer's tests may run meanwhile.
        x.env["WINEPREFIX"] = os.path.abspath(os.path.join(os.path.dirname(program), "wine-page"))
        wine(x, "--stop")
        try:
            x.start(
                [WINE, os.path.join(folder.name, "corvantis.exe")],
                env=dict(
                    x.env,
                    CORVANTIS_STANDIN_DIR=windows_path(folder.name),
                    CORVANTIS_STANDIN_BRIDGE=str(PORT),
                ),
            )
            wait_for(
                "the program's page and its bridge",
                lambda: f"bridge on port {PORT}" in read_log()
                and any(line.startswith("response 1 200") for line in read_log()),
                90,
            )
            # Every request crosses Wine and the program's message loop one at a
            # time: a test gets four times the usual 30 s.
            tests = subprocess.run(
                ["npx", "playwright", "test", "--timeout=120000", *tests],
                cwd=ui,
                timeout=3600,
                env=dict(os.environ, E2E_BASE_URL=f"http://127.0.0.1:{PORT}"),
            )
        finally:
            wine(x, "--stop")
    served = [line for line in read_log() if line.startswith("response ")]
    print(
        f"the program answered {len(served)} requests, "
        f"{sum(' 200 ' in line for line in served)} with status 200"
    )
    expect(tests.returncode == 0, "the page's browser tests failed against the Windows program")
    expect(all(" 200 " in line for line in served), f"answers other than 200: {served}")
    print("windows page test passed")


if __name__ == "__main__":
    main(*sys.argv[1:])
