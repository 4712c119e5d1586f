# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays the built program as a screen-reader user hears it: over AT-SPI, the
accessibility bus of the Linux desktops, with the mouse and keyboard of a
private X server.

    atspi_play.py /absolute/path/to/morvik-vexilaris

Run by atspi_play.sh inside a private D-Bus session with DISPLAY set. Every
wait has a deadline and lets the bus's events in while it waits.
"""

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TIMEOUT = 30  # seconds any awaited state may take
Role = Atspi.Role
State = Atspi.StateType


class Failure(Exception):
    pass


def wait_for(condition, description, timeout=TIMEOUT):
    """Runs the main loop, so events come in, until condition() gives a true value."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"waited {timeout} s for {description}")
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def find(node, role, name=None):
    """The objects below node, depth first, with that role (and name)."""
    found = []
    for child in children(node):
        if child.get_role() == role and (name is None or child.get_name() == name):
            found.append(child)
        found.extend(find(child, role, name))
    return found


def has(node, state):
    return node.get_state_set().contains(state)


class Game:
    def __init__(self, program):
        self.differences = []
        self.status_panel = None  # status panel 1, read with each verdict
        self.shown = []  # (role, name, still showing when asked, status) of each label shown
        self.menus = []  # each menu shown
        self.hidden = []  # each object the program said it hid
        self.listener = Atspi.EventListener.new(self.on_showing)
        # Registered before the program starts, so its bridge sends these events from the start.
        self.listener.register("object:state-changed:showing")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen([program], env=env)

    def connect(self):
        self.app = wait_for(self.application, "the program on the accessibility bus")
        # Every question goes to the program: nothing read from a cache.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self.window = self.xid("^Morvik Vexilaris$")

    def application(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended with {self.process.returncode}")
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app.get_process_id() == self.process.pid and app.get_child_count() > 0:
                return app
        return None

    def xid(self, title):
        result = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", title],
            capture_output=True, text=True, timeout=TIMEOUT, check=True)
        return result.stdout.split()[0]

    def click(self, x, y, window=None):
        """A click at x, y of a window's client area (no window manager: the window is it)."""
        subprocess.run(["xdotool", "mousemove", "--window", window or self.window, str(x), str(y),
                        "click", "1"], check=True, timeout=TIMEOUT)

    def keys(self, *args):
        subprocess.run(["xdotool", *args], check=True, timeout=TIMEOUT)

    def on_showing(self, event):
        source = event.source
        if event.detail1 != 1:
            # Sent by the program as it hides the object: a fact, where a state asked of an
            # object that does not answer in time reads as hidden too.
            self.hidden.append(source)
            return
        try:
            role = source.get_role()
            if role in (Role.POPUP_MENU, Role.MENU):
                self.menus.append(source)
            if self.status_panel is None or role not in (Role.NOTIFICATION, Role.LABEL):
                return
            # Asked at once: the answer comes while the panel still shows only if the program
            # answers the bus during the verdict's pause.
            self.shown.append((role, source.get_name(), has(source, State.SHOWING),
                               self.status_panel.get_name()))
        except GLib.Error as error:
            self.shown.append((None, str(error), False, ""))

    def check(self, ok, difference):
        if not ok:
            print(f"atspi_play: {difference}", file=sys.stderr)
            self.differences.append(difference)
        return ok

    def check_until(self, condition, description):
        try:
            return wait_for(condition, description)
        except Failure as failure:
            self.check(False, str(failure))
            return None

    def main_window(self):
        window = next(f for f in children(self.app) if f.get_name() == "Morvik Vexilaris")
        self.check(window.get_role() == Role.FRAME,
                   f"the main window is a {window.get_role_name()}, not a frame")
        return window

    def options(self, window):
        question = find(window, Role.PANEL, "Pergunta")[0]
        return [f for f in children(question) if f.get_role() == Role.RADIO_BUTTON or
                (f.get_role() == Role.PUSH_BUTTON and f.get_name() != "OK")]

    def hidden_since(self, mark, node):
        """Whether the program said it hid node after len(hidden) was mark."""
        return node in self.hidden[mark:]

    def checked(self, options):
        return [k + 1 for k, o in enumerate(options) if has(o, State.CHECKED)]


def right_answers(text):
    match = re.fullmatch(r"Jogo: (\d+) / (\d+)", text)
    if not match:
        raise Failure(f"status panel 1 reads {text!r}")
    return int(match.group(1)), int(match.group(2))


def play(game):
    """Plays on, noting each difference, as long as the program lets itself be read."""
    window = game.main_window()
    status_bar = find(window, Role.STATUS_BAR)[0]
    game.status_panel = list(children(status_bar))[1]

    # Play: four options, none chosen; the flag never names its country.
    game.click(562, 24)
    options = wait_for(lambda: (lambda o: o if len(o) == 4 and all(
        has(x, State.SHOWING) and x.get_name() for x in o) else None)(game.options(window)),
        "four options with their names")
    roles = [o.get_role_name() for o in options]
    game.check(roles == ["radio button"] * 4, f"the options are {roles}, not radio buttons")
    game.check(not game.checked(options),
               f"options checked before any click: {game.checked(options)}")
    flag = find(window, Role.IMAGE, "Bandeira")
    game.check(flag and flag[0].get_name() not in [o.get_name() for o in options],
               "the flag is not the unnamed 'Bandeira'")

    # The option painted yellow is the one checked, whether clicked once or twice.
    places = {1: (160, 227), 2: (160, 286), 3: (477, 227), 4: (477, 287)}
    for k in (1, 3, 3, 2):
        game.click(*places[k])
        if not game.check_until(lambda: game.checked(options) == [k],
                                f"option {k} alone checked after its click"):
            break

    # Each verdict shows as a notification with its own text, and is read while on show: the
    # program answers the bus during the verdict's pause.
    right = 0
    for question in range(4):
        if question > 0:
            game.click(*places[1 + question % 4])
        del game.shown[:]
        game.click(587, 353)  # OK
        verdict = game.check_until(
            lambda: next((m for m in game.shown if m[0] == Role.NOTIFICATION
                          or m[1].startswith("Resposta")), None), "the verdict's show event")
        if not verdict:
            print("atspi_play: shown meanwhile (role, name, on show when asked): " +
                  str([(m[0] and m[0].value_nick, m[1], m[2]) for m in game.shown]),
                  file=sys.stderr)
            break
        role, name, on_show, status = verdict
        new_right, _ = right_answers(status)
        if question == 0:
            # Several clicks: the verdict judges the last one, which the counts do not tell.
            expected = ("Resposta Certa", "Resposta Errada")
        else:
            expected = ("Resposta Certa",) if new_right == right + 1 else ("Resposta Errada",)
        right = new_right
        game.check(role == Role.NOTIFICATION, f"the verdict is a {role.value_nick}")
        game.check(name in expected and on_show,
                   f"verdict {question + 1} read as {name!r} (still on show: {on_show}) "
                   f"with {status!r}; expected {' or '.join(expected)} while on show")
        print(f"verdict {question + 1}: {name!r}, read while on show: {on_show}, {status}")
        wait_for(lambda: not has(verdict_label(window), State.SHOWING), "the verdict's end")

    # The list: each flag cell is named after its country; the filter box's menu is Portuguese.
    game.click(562, 24)  # Stop
    game.click(518, 24)  # List
    dialog = wait_for(lambda: next((f for f in children(game.app)
                                    if f.get_name() == "Morvik Vexilaris | Lista"
                                    and has(f, State.SHOWING)), None), "the flag list")
    table = find(dialog, Role.TABLE)[0]
    # The window shows before the X server gives it the keyboard; keys typed before then go to
    # the main window, which the list blocks.
    box = find(dialog, Role.TEXT, "Filtro")[0]
    wait_for(lambda: has(box, State.FOCUSED), "the filter box to have the keyboard")

    def cells():
        return [Atspi.Table.get_accessible_at(table, r, 0).get_name()
                for r in range(min(3, Atspi.Table.get_n_rows(table)))]

    game.keys("type", "--delay", "50", "sul")
    wait_for(lambda: Atspi.Table.get_n_rows(table) == 3, "three rows after typing sul")
    south = ["Africa do Sul", "Coreia do Sul", "Sudão do Sul"]
    game.check(cells() == south, f"the flag cells read {cells()}, not {south}")

    game.keys("key", "Menu")
    # A popup is no child of the application: a screen reader meets it as it shows.
    menu = wait_for(lambda: next((m for m in game.menus if has(m, State.SHOWING)), None),
                    "the filter box's context menu")
    items = [i.get_name().replace("&", "").split("\t")[0] for i in find(menu, Role.MENU_ITEM)]
    game.check(all(p in items for p in ("Desfazer", "Cortar", "Copiar", "Colar",
                                        "Seleccionar Tudo")),
               f"the context menu reads {items}")
    # Qt's accessibility bridge holds each key until the registry has seen it, and lets a click
    # through at once: a click sent now can reach the program before the Escape, and a click
    # while the menu is open only closes the menu. So the menu must be gone first.
    mark = len(game.hidden)
    game.keys("key", "Escape")
    wait_for(lambda: game.hidden_since(mark, menu), "the context menu to close")

    mark = len(game.hidden)
    game.click(427, 25, game.xid(r"^Morvik Vexilaris \| Lista$"))  # Sair
    wait_for(lambda: game.hidden_since(mark, dialog), "the flag list to close")
    game.click(607, 24)  # Exit
    try:
        exit_code = game.process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end after Exit")
    game.check(exit_code == 0, f"the program ended with {exit_code}")


def verdict_label(window):
    question = find(window, Role.PANEL, "Pergunta")[0]
    return next(f for f in children(question)
                if f.get_role() in (Role.NOTIFICATION, Role.LABEL)
                and f.get_name() != QUESTION_TEXT)


QUESTION_TEXT = "De que país é esta bandeira?"


def main():
    game = None
    try:
        game = Game(sys.argv[1])
        game.connect()
        play(game)
    except Failure as failure:
        print(f"atspi_play: {failure}", file=sys.stderr)
        return 1
    finally:
        if game and game.process.poll() is None:
            game.process.kill()
            game.process.wait()
    if game.differences:
        print(f"atspi_play: {len(game.differences)} differences", file=sys.stderr)
        return 1
    print("atspi_play: the program reads right over AT-SPI")
    return 0


if __name__ == "__main__":
    sys.exit(main())
