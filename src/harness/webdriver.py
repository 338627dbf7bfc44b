"""The few WebDriver commands the window tests and the soak need, over plain HTTP.

WebKitWebDriver starts the program itself (a build that allows automation)
and drives its one window.
"""

import json
import socket
import subprocess
import urllib.error
import urllib.request

from harness.xsession import wait_for


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# The key of an element reference in WebDriver's JSON.
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"

# WebDriver's codes for keys that are no characters.
CONTROL = "\ue009"
TAB = "\ue004"


class WebDriverError(AssertionError):
    pass


class Session:
    def __init__(self, xsession, program, timeout=30, stderr=subprocess.DEVNULL):
        """stderr: where the driver and the program it starts write their errors."""
        self._port = free_port()
        self._timeout = timeout
        self.driver = xsession.start(
            ["WebKitWebDriver", f"--port={self._port}", "--host=127.0.0.1"],
            stdout=subprocess.DEVNULL,
            stderr=stderr,
        )
        wait_for("WebKitWebDriver", self._ready, 10)
        capabilities = {"webkitgtk:browserOptions": {"binary": program, "args": []}}
        created = self._call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})
        self._base = f"/session/{created['sessionId']}"
        # Element look-ups wait this long for the page to show what they look for.
        self._call("POST", self._base + "/timeouts", {"implicit": timeout * 1000})

    def console_errors(self):
        """The page's console errors and refused requests so far, as the test build records them."""
        return self.execute("return window.__pageErrors")

    def _ready(self):
        try:
            return self._call("GET", "/status")["ready"]
        except (OSError, WebDriverError):
            return False

    def _call(self, method, path, body=None):
        request = urllib.request.Request(
            f"http://127.0.0.1:{self._port}{path}",
            method=method,
            data=None if body is None else json.dumps(body).encode(),
            headers={"Content-Type": "application/json"},
        )
        try:
            with urllib.request.urlopen(request, timeout=self._timeout + 10) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as e:
            raise WebDriverError(f"{method} {path}: {e.read().decode(errors='replace')}") from e

    def execute(self, script, *args):
        return self._call(
            "POST", self._base + "/execute/sync", {"script": script, "args": list(args)}
        )

    def window_handles(self):
        return self._call("GET", self._base + "/window/handles")

    def find_all(self, xpath):
        found = self._call("POST", self._base + "/elements", {"using": "xpath", "value": xpath})
        return [element[ELEMENT] for element in found]

    def find(self, xpath):
        found = self._call("POST", self._base + "/element", {"using": "xpath", "value": xpath})
        return found[ELEMENT]

    def rect(self, element):
        """The element's box in the page's viewport: [x, y, width, height]."""
        return self.execute(
            "const r = arguments[0].getBoundingClientRect();"
            " return [r.x, r.y, r.width, r.height]",
            {ELEMENT: element},
        )

    def text(self, element):
        """The element's text as laid out (WebKitWebDriver's own text command
        runs the lines of block children together)."""
        return self.execute("return arguments[0].innerText.trim()", {ELEMENT: element})

    def send_keys(self, element, text):
        """Types `text` into the element key by key, as real key events; WebDriver's
        special characters (CONTROL, BACKSPACE) toggle or press those keys."""
        self._call("POST", f"{self._base}/element/{element}/value", {"text": text})

    def value(self, element):
        return self.execute("return arguments[0].value", {ELEMENT: element})

    def click(self, element):
        self._call("POST", f"{self._base}/element/{element}/click", {})

    def close(self):
        """Ends the session; WebKitWebDriver closes the program's window."""
        try:
            self._call("DELETE", self._base)
        except WebDriverError:
            pass  # the window may be gone before the answer
