"""What both desktop programs show and say, as their tests expect it."""

TITLE = "Corvantis"
# The page's background, which the window shows from its first frame.
PAGE_BACKGROUND = 0x1A1A2E
# The window's inner size at start, where the screen allows, and its least.
WINDOW_SIZE = (1200, 800)
MINIMUM_SIZE = (900, 600)
# The exit status of a program that could not start or whose host failed.
FAILURE_STATUS = 101
FATAL = "corvantis: fatal: running the application failed: "
# How long a start may take on a loaded machine (Wine's first start takes longer).
STARTUP_TIMEOUT = 60
WINE_STARTUP_TIMEOUT = 90
