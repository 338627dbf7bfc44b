"""The Windows program's whole exchange with the web view runtime, under Wine.
No WebView2 runtime runs here, so the program is started beside the stand-in
runtime (src/tests/standin_webview2_loader.cpp), which calls the program's own
handlers as the runtime does, logs every call and can fail any one of them or
raise any event; a stand-in dwmapi.dll logs the window attributes the program
sets. Each case reads the program's exit status, its error stream and the log.

    windows_runtime_test.py <corvantis.exe> <stand-in folder> <dist folder> <x86 WebView2Loader.dll>
"""

import json
import os
import re
import shutil
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

from desktop.constants import FAILURE_STATUS, FATAL
from desktop.wine import windows_path, wine
from harness.xsession import XSession

SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

PROGRAM = STANDIN = DIST = LOADER_X86 = None  # from the command line
ORIGIN = "https://corvantis.invalid"
CONTENT_TYPES = {
    ".html": "text/html",
    ".js": "text/javascript",
    ".css": "text/css",
    ".svg": "image/svg+xml",
}


def page_policy():
    with open(os.path.join(SOURCES, "lib", "packed_resources.hpp")) as f:
        source = f.read()
    found = re.search(r"kPageContentSecurityPolicy =\s*((?:\"[^\"]*\"\s*)+);", source)
    return "".join(re.findall(r"\"([^\"]*)\"", found.group(1)))


class Run:
    """One start of the program beside the stand-ins, played to its end."""

    def __init__(self, x, script=(), fail=None, loader=None, dwmapi=True, silent=False):
        self.folder = tempfile.mkdtemp(prefix="corvantis-runtime-")
        shutil.copy(PROGRAM, self.folder)
        if loader is not False:
            shutil.copy(
                loader or os.path.join(STANDIN, "WebView2Loader.dll"),
                os.path.join(self.folder, "WebView2Loader.dll"),
            )
        if dwmapi:
            shutil.copy(os.path.join(STANDIN, "dwmapi.dll"), self.folder)
        with open(os.path.join(self.folder, "script"), "w", encoding="utf-8") as f:
            f.write("".join(line + "\n" for line in script))
        env = {"CORVANTIS_STANDIN_DIR": windows_path(self.folder)}
        if dwmapi:
            env["WINEDLLOVERRIDES"] = "dwmapi=n"
        if fail:
            env["CORVANTIS_STANDIN_FAIL"] = fail
        if silent:
            env["CORVANTIS_STANDIN_SILENT"] = "1"
        done = wine(x, os.path.join(self.folder, "corvantis.exe"), **env)
        self.status, self.stderr = done.returncode, done.stderr
        log = os.path.join(self.folder, "calls.log")
        self.log = []
        if os.path.exists(log):
            with open(log, encoding="utf-8", errors="replace") as f:
                self.log = f.read().splitlines()

    def lines(self, prefix):
        return [line[len(prefix) :] for line in self.log if line.startswith(prefix)]

    def calls(self):
        return self.lines("call ")

    def response(self, number):
        def read(kind):
            with open(os.path.join(self.folder, f"response-{number}.{kind}"), "rb") as f:
                return f.read()

        text = read("headers").decode()
        headers = dict(line.split(": ", 1) for line in text.split("\r\n") if line)
        return headers, read("body")

    def responses(self):
        """(uri, status, headers, body) for each response, in order."""
        found = []
        for line in self.lines("response "):
            number, status, uri = line.split(" ", 2)
            headers, body = self.response(number) if status != "none" else ({}, b"")
            found.append((uri, status, headers, body))
        return found

    def error_lines(self):
        return [line for line in self.stderr.splitlines() if line.startswith("corvantis")]

    def cleanup(self):
        shutil.rmtree(self.folder, ignore_errors=True)


class RuntimeExchange(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.x = XSession().__enter__()
        wine(cls.x, "--stop")
        # A crash ends the program with its status instead of waiting on a dialog.
        wine(
            cls.x,
            "reg",
            "add",
            r"HKCU\Software\Wine\WineDbg",
            "/v",
            "ShowCrashDialog",
            "/t",
            "REG_DWORD",
            "/d",
            "0",
            "/f",
        )

    @classmethod
    def tearDownClass(cls):
        wine(cls.x, "--stop")
        cls.x.__exit__(None, None, None)

    def run_program(self, *arguments, **options):
        run = Run(self.x, *arguments, **options)
        self.addCleanup(run.cleanup)
        return run

    def assert_released(self, run):
        self.assertIn("exit", run.log, "the stand-in was not unloaded at a normal exit")
        self.assertEqual(run.lines("references "), [], "references the program kept")
        self.assertEqual(run.lines("over-released "), [])
        self.assertNotIn("unimplemented call", run.log)

    def test_one_start_serves_every_file_and_holds_the_page_to_its_origin(self):
        files = sorted(
            os.path.relpath(os.path.join(folder, name), DIST).replace(os.sep, "/")
            for folder, _, names in os.walk(DIST)
            for name in names
        )
        # The document for anything that names no file.
        to_document = [
            "/",
            "/no-such-file.js",
            "/assets/",
            "/index.html?mode=bounty",
            "/assets/?x=1#y",
            "/#progressive",
        ]
        leaving = [
            "https://example.com/",
            "https://corvantis.invalid.example.com/",
            "https://corvantis.invalid:8443/",
            "https://user@corvantis.invalid/",
            "http://corvantis.invalid/",
            "about:blank",
            "data:text/html,<p>x</p>",
            "javascript:alert(1)",
            "file:///C:/windows/win.ini",
            "blob:https://corvantis.invalid/0b7e-11",
            "corvantis://localhost/",
        ]
        script = (
            [f"request /{name}" for name in files]
            + [f"request {p}" for p in to_document]
            + [f"navigate {uri}" for uri in leaving]
            + [
                "navigate https://corvantis.invalid/index.html",
                "newwindow https://corvantis.invalid/index.html",
                "newwindow https://example.com/",
                "close",
            ]
        )
        run = self.run_program(script)
        self.assertEqual(run.status, 0, run.stderr)
        self.assertEqual(run.error_lines(), [])

        calls = [c for c in run.calls() if not c.startswith("DwmSetWindowAttribute")]
        navigate = calls.index(f"ICoreWebView2::Navigate {ORIGIN}/index.html")
        setup = calls[: navigate + 1]
        print("\ncalls for one start:\n  " + "\n  ".join(setup), file=sys.stderr)
        self.assertTrue(setup[0].startswith("CreateCoreWebView2EnvironmentWithOptions "))
        self.assertTrue(setup[0].endswith("\\dev.corvantis.app"), setup[0])
        self.assertIn(
            f"ICoreWebView2::AddWebResourceRequestedFilter {ORIGIN}/* 0",
            setup,
            "the request filter must be added before the first navigation",
        )
        # The release settings: all off, but the messages the page hands its table by.
        for setting in (
            "IsZoomControlEnabled",
            "IsStatusBarEnabled",
            "AreDefaultContextMenusEnabled",
            "AreDevToolsEnabled",
            "AreHostObjectsAllowed",
            "AreBrowserAcceleratorKeysEnabled",
        ):
            self.assertIn(f"ICoreWebView2Settings::put_{setting} 0", setup, setting)
        self.assertIn("ICoreWebView2Settings::put_IsWebMessageEnabled 1", setup)
        for event in (
            "WebResourceRequested",
            "NavigationStarting",
            "NavigationCompleted",
            "ProcessFailed",
            "NewWindowRequested",
            "WebMessageReceived",
        ):
            self.assertIn(f"ICoreWebView2::add_{event}", setup)
        self.assertIn("ICoreWebView2Controller2::put_DefaultBackgroundColor FF1A1A2E", setup)

        policy = page_policy()
        with open(os.path.join(DIST, "index.html"), "rb") as f:
            document = f.read()
        responses = run.responses()
        # The first is the document the web view navigated to.
        expected = [(f"{ORIGIN}/index.html", "index.html")]
        expected += [(f"{ORIGIN}/{name}", name) for name in files]
        expected += [(f"{ORIGIN}{path}", "index.html") for path in to_document]
        expected += [(f"{ORIGIN}/index.html", "index.html")]
        self.assertEqual([r[0] for r in responses], [uri for uri, _ in expected])
        for (uri, status, headers, body), (_, name) in zip(responses, expected):
            with self.subTest(uri=uri):
                with open(os.path.join(DIST, name), "rb") as f:
                    self.assertEqual(body, f.read(), f"{uri} is not {name} byte for byte")
                self.assertEqual(status, "200")
                self.assertEqual(
                    headers,
                    {
                        "Content-Type": CONTENT_TYPES[os.path.splitext(name)[1]],
                        "Content-Security-Policy": policy,
                    },
                )
        self.assertGreater(len(document), 0)

        outcomes = run.lines("navigation ")
        self.assertEqual(outcomes[0], f"allowed {ORIGIN}/index.html")
        for uri in leaving:
            self.assertIn(f"cancelled {uri}", outcomes)
        self.assertEqual(outcomes[-1], f"allowed {ORIGIN}/index.html")
        self.assertEqual(
            run.lines("new window "),
            [f"refused {ORIGIN}/index.html", "refused https://example.com/"],
        )
        self.assert_released(run)

    def test_every_failing_call_the_page_needs_ends_the_program_with_its_line(self):
        # (the call the stand-in fails, the script that reaches it)
        reach_reload = ["processfailed 1", "close"]
        cases = [
            ("CreateCoreWebView2EnvironmentWithOptions", []),
            ("CreateCoreWebView2EnvironmentWithOptions:completed", []),
            ("ICoreWebView2Environment::CreateCoreWebView2Controller", []),
            ("ICoreWebView2Environment::CreateCoreWebView2Controller:completed", []),
            ("ICoreWebView2Controller::get_CoreWebView2", []),
            ("ICoreWebView2::get_Settings", []),
            ("ICoreWebView2Settings::put_IsZoomControlEnabled", []),
            ("ICoreWebView2Settings::put_IsStatusBarEnabled", []),
            ("ICoreWebView2Settings::put_AreDefaultContextMenusEnabled", []),
            ("ICoreWebView2Settings::put_AreDevToolsEnabled", []),
            ("ICoreWebView2Settings::put_AreHostObjectsAllowed", []),
            ("ICoreWebView2Settings::put_AreBrowserAcceleratorKeysEnabled", []),
            ("ICoreWebView2::AddWebResourceRequestedFilter", []),
            ("ICoreWebView2::add_WebResourceRequested", []),
            ("ICoreWebView2::add_NavigationStarting", []),
            ("ICoreWebView2::add_NavigationCompleted", []),
            ("ICoreWebView2::add_ProcessFailed", []),
            ("ICoreWebView2::add_NewWindowRequested", []),
            ("ICoreWebView2Controller::put_Bounds", []),
            ("ICoreWebView2::Navigate", []),
            ("ICoreWebView2NavigationStartingEventArgs::get_Uri", []),
            ("ICoreWebView2WebResourceRequestedEventArgs::get_Request", []),
            ("ICoreWebView2WebResourceRequest::get_Uri", []),
            ("ICoreWebView2Environment::CreateWebResourceResponse", []),
            ("ICoreWebView2WebResourceRequestedEventArgs::put_Response", []),
            ("ICoreWebView2ProcessFailedEventArgs::get_ProcessFailedKind", reach_reload),
            ("ICoreWebView2::Reload", reach_reload),
            ("ICoreWebView2::Reload", ["webmessage {}", "processfailed 1", "close"]),
        ]
        table = []
        for call, script in cases:
            with self.subTest(call=call):
                run = self.run_program(script or ["close"], fail=call)
                named = call.split(":completed")[0]
                table.append((call, run.status, (run.error_lines() or [""])[-1]))
                self.assertIn(f"fail {call} 0x80004005", run.log, "the call was not reached")
                self.assertEqual(run.status, FAILURE_STATUS, run.stderr)
                # The system's text for E_FAIL follows (Wine's differs from Windows').
                last = run.error_lines()[-1:]
                self.assertRegex(
                    last[0] if last else "",
                    "^" + re.escape(f"{FATAL}{named} failed: ") + r".*\(0x80004005\)$",
                )
                self.assertNotIn("script close", run.log, "the window stayed open")
                self.assert_released(run)
        print(
            "\nfailure table:\n"
            + "\n".join(f"  {call}: status {status}: {line}" for call, status, line in table),
            file=sys.stderr,
        )

    def test_cosmetic_calls_may_fail_and_the_page_still_loads(self):
        for call in (
            "ICoreWebView2Controller2::put_DefaultBackgroundColor",
            "ICoreWebView2Controller::MoveFocus",
        ):
            with self.subTest(call=call):
                run = self.run_program(["close"], fail=call)
                self.assertIn(f"fail {call} 0x80004005", run.log)
                self.assertEqual(run.status, 0, run.stderr)
                self.assertEqual(run.lines("response 1 "), [f"200 {ORIGIN}/index.html"])

    def test_calls_that_only_keep_the_table_may_fail_and_the_program_goes_on_without(self):
        without = (
            "corvantis: going on without keeping the page's table for a failure of its "
            "process: {} failed: "
        )
        crashed = "corvantis: the page's web process ended (crashed); loading the page afresh"
        # Tables before and after two page failures: whichever call fails, each
        # failure reloads the page, and one line says the table is no longer kept.
        script = [
            'webmessage {"mode":"first"}',
            "processfailed 1",
            'webmessage {"mode":"second"}',
            "processfailed 1",
            "close",
        ]
        for call in (
            "ICoreWebView2Settings::put_IsWebMessageEnabled",
            "ICoreWebView2::add_WebMessageReceived",
            "ICoreWebView2::AddScriptToExecuteOnDocumentCreated",
            "ICoreWebView2::AddScriptToExecuteOnDocumentCreated:completed",
            "ICoreWebView2::RemoveScriptToExecuteOnDocumentCreated",
        ):
            with self.subTest(call=call):
                run = self.run_program(script, fail=call)
                self.assertIn(f"fail {call} 0x80004005", run.log, "the call was not reached")
                self.assertEqual(run.status, 0, run.stderr)
                lines = run.error_lines()
                named = call.split(":completed")[0]
                said = [line for line in lines if line.startswith(without.format(named))]
                self.assertEqual(len(said), 1, lines)
                self.assertEqual(lines.count(crashed), 2, lines)
                self.assertEqual(len(lines), 3, lines)
                self.assertEqual(run.calls().count("ICoreWebView2::Reload"), 2)
                self.assertEqual(len(run.lines("response ")), 3)
                self.assert_released(run)

    def test_page_process_failures(self):
        notice = "corvantis: the page's web process ended ({}); loading the page afresh"
        cases = [
            # (kinds raised in turn, status, error lines, reloads)
            ([1], 0, [notice.format("crashed")], 1),
            # A page that stopped responding is not counted as one that ended.
            (
                [1, 2, 1, 2, 2, 1],
                FAILURE_STATUS,
                [
                    notice.format("crashed"),
                    notice.format("crashed"),
                    FATAL + "the page's web process ended 3 times within a minute",
                ],
                2,
            ),
            ([0], FAILURE_STATUS, [FATAL + "the WebView2 runtime's browser process ended"], 0),
            # Helper processes the runtime restarts itself.
            ([3, 4, 6], 0, [], 0),
        ]
        for kinds, status, lines, reloads in cases:
            with self.subTest(kinds=kinds):
                run = self.run_program([f"processfailed {k}" for k in kinds] + ["close"])
                self.assertEqual(run.status, status, run.stderr)
                self.assertEqual(run.error_lines(), lines)
                self.assertEqual(run.calls().count("ICoreWebView2::Reload"), reloads)
                # Each reload loads the document again through the handler.
                self.assertEqual(len(run.lines("response ")), 1 + reloads)
                self.assert_released(run)

    def test_a_page_is_given_time_and_a_runtime_that_never_answers_is_not_waited_for(self):
        busy = "processfailed 2"
        reloaded = "corvantis: the page did not respond for 15 seconds; loading the page afresh"
        # The runtime repeats the report every few seconds while the page does
        # not answer. (Run side by side: each takes its time.)
        cases = {
            "still busy": (
                ['webmessage {"mode":"kept"}', busy, "wait 3000", busy, "wait 3000", busy]
                + ["wait 12000", "close"],
                {},
            ),
            "answers again": ([busy, "wait 17000", "close"], {}),
            # A page that crashed while it was given time is simply reloaded, once.
            "crashes meanwhile": (
                [busy, "wait 3000", busy, "processfailed 1", "wait 16000", "close"],
                {},
            ),
            "never answers": ([], {"silent": True}),
        }
        with ThreadPoolExecutor(len(cases)) as pool:
            runs = dict(
                zip(
                    cases,
                    pool.map(lambda case: self.run_program(case[0], **case[1]), cases.values()),
                )
            )
        still = runs["still busy"]
        self.assertEqual(still.status, 0, still.stderr)
        self.assertEqual(still.error_lines(), [reloaded])
        self.assertEqual(still.calls().count("ICoreWebView2::Reload"), 1)
        handed = still.lines("document script ")
        self.assertEqual(
            [json.loads(h[len("window.keptTable = ") : -1]) for h in handed], ['{"mode":"kept"}']
        )
        again = runs["answers again"]
        self.assertEqual(again.status, 0, again.stderr)
        self.assertEqual(again.error_lines(), [])
        self.assertNotIn("ICoreWebView2::Reload", again.calls())
        crashed = runs["crashes meanwhile"]
        self.assertEqual(crashed.status, 0, crashed.stderr)
        self.assertEqual(
            crashed.error_lines(),
            ["corvantis: the page's web process ended (crashed); loading the page afresh"],
        )
        self.assertEqual(crashed.calls().count("ICoreWebView2::Reload"), 1)
        never = runs["never answers"]
        self.assertEqual(never.status, FAILURE_STATUS, never.stderr)
        self.assertEqual(
            never.error_lines(),
            [FATAL + "the WebView2 runtime did not start the page within 30 seconds"],
        )
        for run in runs.values():
            self.assert_released(run)

    def test_the_page_gets_its_table_back_after_its_process_failed(self):
        # Text that would end a carelessly written script literal, or the script.
        hostile = (
            '{"a":"</script><script>alert(1)</script>","b":"\\"; x=\'`\\\\",'
            '"c":"\u2028\u2029 caf\u00e9 \U0001f0a1"}'
        )
        refused = [
            'webmessagejson {"mode":"not text"}',
            'webmessage {"lone":"\\ud800"}',
            "webmessage " + "a" * (64 * 1024 + 1),
        ]
        # The reloaded page asks for a file before it hands over its table.
        reloaded = "request /icon.svg"
        run = self.run_program(
            [
                'webmessage {"mode":"first"}',
                f"webmessage {hostile}",
                *refused,
                "processfailed 1",
                reloaded,
                'webmessage {"mode":"after"}',
                "processfailed 1",
                reloaded,
                "close",
            ]
        )
        self.assertEqual(run.status, 0, run.stderr)
        calls = run.calls()
        added = [
            c.split(" ", 1)[1]
            for c in calls
            if c.startswith("ICoreWebView2::AddScriptToExecuteOnDocumentCreated ")
        ]

        def kept(script):
            self.assertTrue(all(" " <= ch <= "~" for ch in script), script)
            self.assertTrue(script.startswith('window.keptTable = "') and script.endswith('";'))
            # The literal's escapes are JSON's: read back, it is the text the page posted.
            return json.loads(script[len("window.keptTable = ") : -1])

        self.assertEqual([kept(script) for script in added], [hostile, '{"mode":"after"}'])
        # Each reload comes after its script is held, and its document gets it.
        reloads = [i for i, c in enumerate(calls) if c == "ICoreWebView2::Reload"]
        self.assertEqual(len(reloads), 2)
        self.assertLess(
            calls.index(f"ICoreWebView2::AddScriptToExecuteOnDocumentCreated {added[1]}"),
            reloads[1],
        )
        self.assertEqual(run.lines("document script "), added)
        # The reloaded page's first table takes the script away again.
        self.assertIn("ICoreWebView2::RemoveScriptToExecuteOnDocumentCreated script-1", calls)
        self.assert_released(run)

    def test_title_bar_follows_the_app_mode(self):
        for fail, attribute in ((None, 20), ("DwmSetWindowAttribute(20)", 19)):
            with self.subTest(refused=fail):
                run = self.run_program(["theme dark", "theme light", "close"], fail=fail)
                self.assertEqual(run.status, 0, run.stderr)
                set_to = [
                    int(c.split()[1])
                    for c in run.calls()
                    if c.startswith(f"DwmSetWindowAttribute({attribute})")
                ]
                # Light at start (the prefix's default), then dark, then light again.
                self.assertEqual(set_to, [0, 1, 0])

    def test_loader_problems_are_named(self):
        cases = [
            (False, "WebView2Loader.dll is missing beside the program"),
            (
                LOADER_X86,
                "WebView2Loader.dll beside the program is not the 64-bit (x64) loader "
                "this program needs",
            ),
        ]
        for loader, line in cases:
            with self.subTest(loader=loader):
                run = self.run_program(loader=loader, dwmapi=False)
                self.assertEqual(run.status, FAILURE_STATUS)
                self.assertEqual(run.error_lines(), [FATAL + line])


if __name__ == "__main__":
    PROGRAM, STANDIN, DIST, LOADER_X86 = sys.argv[1:5]
    del sys.argv[1:5]
    unittest.main()
