#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

"""The top-level windows of a process as the Weston compositor of wayland_session.sh shows them.

    wayland_screen.py windows PID
    wayland_screen.py wait PID TITLE [WxH]
    wayland_screen.py wait-gone PID TITLE [WxH]

A Wayland client cannot learn where its windows are, nor whether the compositor shows them: the
compositor alone knows. So this asks it, through its scene graph (weston-debug, offered since
Weston runs with --debug), which names each window's role, process, title and application id,
and where it stands on the output.

"windows" prints a line for each top-level window of the process on show, topmost first:

    ROLE APP_ID X0 Y0 X1 Y1 CX0 CY0 CX1 CY1 TITLE

X0 Y0 X1 Y1 is the window on the output, its decorations included; CX0 CY0 CX1 CY1 its content,
the part the client declared opaque ("- - - -" when it declared none). "wait" reads the scene
graph again and again until the process shows a window of that whole title (and with content of
that size), then prints its line; "wait-gone" until it shows none such. Both fail (status 3) as
soon as the process has ended; the test's own time-out ends a wait that never ends.
"""

import re
import subprocess
import sys
import time

from processes import alive

VIEW = re.compile(r"\tView \d+ \(role (?P<role>\S+), PID (?P<pid>\d+), surface ID \d+, "
                  r"top-level window '(?P<title>.*)' of (?P<app_id>.*), 0x[0-9a-f]+\):$")
PLACE = re.compile(r"\t\tposition: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)$")
OPAQUE = re.compile(r"\t\t\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]$")


class Window:
    def __init__(self, role, pid, title, app_id):
        self.role, self.pid, self.title, self.app_id = role, pid, title, app_id
        self.place = self.content = None

    def size(self):
        """The content's width and height; None when the client declared no opaque part."""
        c = self.content
        return (c[2] - c[0], c[3] - c[1]) if c else None

    def line(self):
        place = self.place or ("-",) * 4
        content = self.content or ("-",) * 4
        return " ".join(str(v) for v in (self.role, self.app_id, *place, *content, self.title))


def windows():
    """The top-level windows on show, topmost first."""
    done = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"weston-debug ended with {done.returncode}: {done.stderr.strip()}")
    text = done.stdout
    found, current = [], None
    for row in text.splitlines():
        if match := VIEW.match(row):
            current = Window(match["role"], int(match["pid"]), match["title"], match["app_id"])
            found.append(current)
        elif row.startswith("\tView "):
            current = None
        elif current and (match := PLACE.match(row)):
            current.place = tuple(int(v) for v in match.groups())
        elif current and (match := OPAQUE.match(row)):
            current.content = tuple(int(v) for v in match.groups())
    return found


def main(argv):
    if len(argv) < 3 or (argv[1], len(argv)) not in (("windows", 3), ("wait", 4), ("wait", 5),
                                                       ("wait-gone", 4), ("wait-gone", 5)):
        sys.stderr.write(__doc__)
        return 2
    pid = int(argv[2])
    if argv[1] == "windows":
        for window in windows():
            if window.pid == pid:
                print(window.line())
        return 0
    title, shown = argv[3], argv[1] == "wait"
    size = tuple(int(v) for v in argv[4].split("x")) if len(argv) == 5 else None
    while True:
        mine = [w for w in windows() if w.pid == pid and w.title == title and
                (size is None or w.size() == size)]
        if shown and mine:
            print(mine[0].line())
            return 0
        if not shown and not mine:
            return 0
        if not alive(pid):
            sys.stderr.write("wayland_screen.py: the program (process %d) has ended\n" % pid)
            return 3
        time.sleep(0.05)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
