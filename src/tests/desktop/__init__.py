"""The desktop programs, Linux's and Windows's, driven as a user drives them:
in private X sessions under Xvfb (the Windows program under Wine), with X
input and, for the Linux test build, WebKitWebDriver.

Each *_test module is one area and one CTest entry, run from src/tests as
`python3 -m desktop.<module> <programs...>`. The rest is their support: the
X session, /proc, WebDriver, Wine, the program under test and the constants
both programs share.
"""
