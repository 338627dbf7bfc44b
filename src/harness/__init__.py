"""The desktop programs run and driven as a user drives them: a private X
session under Xvfb with X input and screenshots (xsession), the processes a
program starts, read from /proc (processes), and WebKitWebDriver for the
Linux test build (webdriver).

Shared by the window tests (src/tests/desktop) and the measuring tools
(src/tools); both run with src/ on PYTHONPATH.
"""
