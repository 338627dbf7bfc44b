"""What Linux's /proc tells about a program and the processes it started."""

import os


def _parents():
    parents = {}
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as f:
                # The command name in parentheses may hold spaces; the parent follows it.
                parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
        except (ValueError, OSError):
            continue
    return parents


def children(pid):
    return [child for child, parent in _parents().items() if parent == pid]


def descendants(pid):
    parents = _parents()
    found, queue = [], [pid]
    while queue:
        current = queue.pop()
        for child, parent in parents.items():
            if parent == current:
                found.append(child)
                queue.append(child)
    return found


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().replace(b"\0", b" ").decode().strip()
    except OSError:
        return ""


def pss_kib(pid):
    """The proportional set size of a process in KiB, 0 if it has gone."""
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0
