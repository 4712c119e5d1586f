#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads a pixel of an X window straight from the X server, and waits for one to take a colour.

    x_pixel.py get WINDOW X Y
    x_pixel.py wait [--ready FILE] [--pid PID] WINDOW X Y COLOUR [COLOUR...]
    x_pixel.py wait-other [--ready FILE] [--pid PID] WINDOW X Y COLOUR [COLOUR...]

Colours are "r,g,b" in 0..255. "get" prints the colour of the pixel at x, y of the window. "wait"
reads it again and again, every few milliseconds, until it is one of the colours given, then prints
it ("wait-other": until it is none of them); it waits as long as it takes (the test's own time-out ends a wait that never ends), and it
prints the colours it saw on the way whenever one changes, so a failed run shows what the window
went through. With --ready, FILE is made once the first reading is done: a script that starts
the wait in the background, then clicks, sees a state that lasts only a moment (the verdict's
second) however late it comes. With --pid, the wait fails (status 3) as soon as the process PID,
the program under test, has ended: a program that crashed is not waited for. Only Xlib is used, through ctypes, so a short-lived state such as the one-second
verdict is seen however slowly other processes run.
"""

import ctypes
import ctypes.util
import sys
import time

from processes import alive

xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
xlib.XSetErrorHandler.argtypes = [ctypes.c_void_p]

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2

# A window that is not yet viewable gives an X error, not a pixel: that is a state to wait past.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)


def read(display, window, x, y):
    image = xlib.XGetImage(display, window, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    value = xlib.XGetPixel(image, 0, 0)
    xlib.XDestroyImage(image)
    # The 24-bit TrueColor visual of Xvfb: 0xRRGGBB.
    return "%d,%d,%d" % ((value >> 16) & 255, (value >> 8) & 255, value & 255)


def main(argv):
    ready = None
    pid = None
    while len(argv) > 3 and argv[2] in ("--ready", "--pid"):
        if argv[2] == "--ready":
            ready = argv[3]
        else:
            pid = int(argv[3])
        argv = argv[:2] + argv[4:]
    if len(argv) < 5 or argv[1] not in ("get", "wait", "wait-other") or (
            argv[1] != "get" and len(argv) < 6):
        sys.stderr.write(__doc__)
        return 2
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.stderr.write("x_pixel.py: cannot open the display\n")
        return 1
    xlib.XSetErrorHandler(ERROR_HANDLER)
    window, x, y = int(argv[2], 0), int(argv[3]), int(argv[4])
    if argv[1] == "get":
        colour = read(display, window, x, y)
        print(colour or "none")
        return 0 if colour else 1
    listed = set(argv[5:])
    wanted = (lambda c: c in listed) if argv[1] == "wait" else (lambda c: c and c not in listed)
    seen = None
    while True:
        colour = read(display, window, x, y)
        if colour != seen:
            sys.stderr.write("x_pixel.py: (%d, %d) is %s\n" % (x, y, colour or "not viewable"))
            seen = colour
        if ready:
            open(ready, "w").close()
            ready = None
        if wanted(colour):
            print(colour)
            return 0
        if pid is not None and not alive(pid):
            sys.stderr.write("x_pixel.py: the program (process %d) has ended\n" % pid)
            return 3
        time.sleep(0.005)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
