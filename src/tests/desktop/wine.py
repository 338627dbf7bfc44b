"""Windows programs under Wine, on a private X session's display."""

import os
import subprocess
import tempfile

WINE = os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "scripts", "wine.sh"
)


def wine(x, *command, **env):
    """Runs a Windows program to its end. Its output goes through files: Wine's
    services, started by whichever program comes first, would hold pipes open."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run(
            [WINE, *command], env=dict(x.env, **env), stdout=out, stderr=err, timeout=120
        )
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(
            done.args, done.returncode, out.read().decode(), err.read().decode()
        )


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")
