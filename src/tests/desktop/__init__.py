"""The desktop programs, Linux's and Windows's, driven as a user drives them:
in private X sessions under Xvfb (the Windows program under Wine), with X
input and, for the Linux test build, WebKitWebDriver.

Each *_test module is one area and one CTest entry, run as
`python3 -m desktop.<module> <programs...>` with src/tests and src on
PYTHONPATH. The rest is their support: Wine, the program under test and the
constants both programs share; the X session, /proc and WebDriver are in
src/harness, which the measuring tools use too.
"""
