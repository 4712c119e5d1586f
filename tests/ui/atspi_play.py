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

PRAZO = 30  # seconds any awaited state may take
Role = Atspi.Role
State = Atspi.StateType


class Falha(Exception):
    pass


def esperar(condicao, descricao, prazo=PRAZO):
    """Runs the main loop, so events come in, until condicao() gives a true value."""
    contexto = GLib.MainContext.default()
    fim = time.monotonic() + prazo
    while True:
        valor = condicao()
        if valor:
            return valor
        if time.monotonic() > fim:
            raise Falha(f"waited {prazo} s for {descricao}")
        while contexto.pending():
            contexto.iteration(False)
        time.sleep(0.02)


def filhos(objeto):
    for i in range(objeto.get_child_count()):
        filho = objeto.get_child_at_index(i)
        if filho is not None:
            yield filho


def procurar(objeto, papel, nome=None):
    """The objects below objeto, depth first, with that role (and name)."""
    achados = []
    for filho in filhos(objeto):
        if filho.get_role() == papel and (nome is None or filho.get_name() == nome):
            achados.append(filho)
        achados.extend(procurar(filho, papel, nome))
    return achados


def tem(objeto, estado):
    return objeto.get_state_set().contains(estado)


class Jogo:
    def __init__(self, programa):
        self.diferencas = []
        self.estado = None  # status panel 1, read with each verdict
        self.mostrados = []  # (role, name, still showing when asked, status) of each label shown
        self.menus = []  # each menu shown
        self.ouvinte = Atspi.EventListener.new(self.aoMostrar)
        # Registered before the program starts, so its bridge sends these events from the start.
        self.ouvinte.register("object:state-changed:showing")
        ambiente = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        ambiente.pop("QT_QPA_PLATFORM", None)
        self.processo = subprocess.Popen([programa], env=ambiente)

    def ligar(self):
        self.app = esperar(self.aplicacao, "the program on the accessibility bus")
        # Every question goes to the program: nothing read from a cache.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self.janela = self.xid("^Morvik Vexilaris$")

    def aplicacao(self):
        if self.processo.poll() is not None:
            raise Falha(f"the program ended with {self.processo.returncode}")
        desktop = Atspi.get_desktop(0)
        for app in filhos(desktop):
            if app.get_process_id() == self.processo.pid and app.get_child_count() > 0:
                return app
        return None

    def xid(self, titulo):
        saida = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", titulo],
            capture_output=True, text=True, timeout=PRAZO, check=True)
        return saida.stdout.split()[0]

    def clicar(self, x, y, janela=None):
        """A click at x, y of a window's client area (no window manager: the window is it)."""
        subprocess.run(["xdotool", "mousemove", "--window", janela or self.janela, str(x), str(y),
                        "click", "1"], check=True, timeout=PRAZO)

    def teclas(self, *argumentos):
        subprocess.run(["xdotool", *argumentos], check=True, timeout=PRAZO)

    def aoMostrar(self, evento):
        if evento.detail1 != 1:
            return
        fonte = evento.source
        try:
            papel = fonte.get_role()
            if papel in (Role.POPUP_MENU, Role.MENU):
                self.menus.append(fonte)
            if self.estado is None or papel not in (Role.NOTIFICATION, Role.LABEL):
                return
            # Asked at once: the answer comes while the panel still shows only if the program
            # answers the bus during the verdict's pause.
            self.mostrados.append((papel, fonte.get_name(), tem(fonte, State.SHOWING),
                                   self.estado.get_name()))
        except GLib.Error as erro:
            self.mostrados.append((None, str(erro), False, ""))

    def verificar(self, certo, diferenca):
        if not certo:
            print(f"atspi_play: {diferenca}", file=sys.stderr)
            self.diferencas.append(diferenca)
        return certo

    def verificarAte(self, condicao, descricao):
        try:
            return esperar(condicao, descricao)
        except Falha as falha:
            self.verificar(False, str(falha))
            return None

    def principal(self):
        janela = next(f for f in filhos(self.app) if f.get_name() == "Morvik Vexilaris")
        self.verificar(janela.get_role() == Role.FRAME,
                       f"the main window is a {janela.get_role_name()}, not a frame")
        return janela

    def opcoes(self, janela):
        pergunta = procurar(janela, Role.PANEL, "Pergunta")[0]
        return [f for f in filhos(pergunta) if f.get_role() == Role.RADIO_BUTTON or
                (f.get_role() == Role.PUSH_BUTTON and f.get_name() != "OK")]

    def marcadas(self, opcoes):
        return [k + 1 for k, o in enumerate(opcoes) if tem(o, State.CHECKED)]


def acertos(texto):
    achado = re.fullmatch(r"Jogo: (\d+) / (\d+)", texto)
    if not achado:
        raise Falha(f"status panel 1 reads {texto!r}")
    return int(achado.group(1)), int(achado.group(2))


def jogar(jogo):
    """Plays on, noting each difference, as long as the program lets itself be read."""
    janela = jogo.principal()
    barra = procurar(janela, Role.STATUS_BAR)[0]
    jogo.estado = list(filhos(barra))[1]

    # Play: four options, none chosen; the flag never names its country.
    jogo.clicar(562, 24)
    opcoes = esperar(lambda: (lambda o: o if len(o) == 4 and all(
        tem(x, State.SHOWING) and x.get_name() for x in o) else None)(jogo.opcoes(janela)),
        "four options with their names")
    papeis = [o.get_role_name() for o in opcoes]
    jogo.verificar(papeis == ["radio button"] * 4, f"the options are {papeis}, not radio buttons")
    jogo.verificar(not jogo.marcadas(opcoes),
                   f"options checked before any click: {jogo.marcadas(opcoes)}")
    bandeira = procurar(janela, Role.IMAGE, "Bandeira")
    jogo.verificar(bandeira and bandeira[0].get_name() not in [o.get_name() for o in opcoes],
                   "the flag is not the unnamed 'Bandeira'")

    # The option painted yellow is the one checked, whether clicked once or twice.
    lugares = {1: (160, 227), 2: (160, 286), 3: (477, 227), 4: (477, 287)}
    for k in (1, 3, 3, 2):
        jogo.clicar(*lugares[k])
        if not jogo.verificarAte(lambda: jogo.marcadas(opcoes) == [k],
                                 f"option {k} alone checked after its click"):
            break

    # Each verdict shows as a notification with its own text, and is read while on show: the
    # program answers the bus during the verdict's pause.
    certas = 0
    for pergunta in range(4):
        if pergunta > 0:
            jogo.clicar(*lugares[1 + pergunta % 4])
        del jogo.mostrados[:]
        jogo.clicar(587, 353)  # OK
        veredicto = jogo.verificarAte(
            lambda: next((m for m in jogo.mostrados if m[0] == Role.NOTIFICATION
                          or m[1].startswith("Resposta")), None), "the verdict's show event")
        if not veredicto:
            print("atspi_play: shown meanwhile (role, name, on show when asked): " +
                  str([(m[0] and m[0].value_nick, m[1], m[2]) for m in jogo.mostrados]),
                  file=sys.stderr)
            break
        papel, nome, aMostrar, estado = veredicto
        novasCertas, _ = acertos(estado)
        if pergunta == 0:
            # Several clicks: the verdict judges the last one, which the counts do not tell.
            esperado = ("Resposta Certa", "Resposta Errada")
        else:
            esperado = ("Resposta Certa",) if novasCertas == certas + 1 else ("Resposta Errada",)
        certas = novasCertas
        jogo.verificar(papel == Role.NOTIFICATION, f"the verdict is a {papel.value_nick}")
        jogo.verificar(nome in esperado and aMostrar,
                       f"verdict {pergunta + 1} read as {nome!r} (still on show: {aMostrar}) "
                       f"with {estado!r}; expected {' or '.join(esperado)} while on show")
        print(f"verdict {pergunta + 1}: {nome!r}, read while on show: {aMostrar}, {estado}")
        esperar(lambda: not tem(veredicto_objeto(janela), State.SHOWING), "the verdict's end")

    # The list: each flag cell is named after its country; the filter box's menu is Portuguese.
    jogo.clicar(562, 24)  # Stop
    jogo.clicar(518, 24)  # List
    dialogo = esperar(lambda: next((f for f in filhos(jogo.app)
                                    if f.get_name() == "Morvik Vexilaris | Lista"
                                    and tem(f, State.SHOWING)), None), "the flag list")
    tabela = procurar(dialogo, Role.TABLE)[0]

    def celulas():
        return [Atspi.Table.get_accessible_at(tabela, r, 0).get_name()
                for r in range(min(3, Atspi.Table.get_n_rows(tabela)))]

    jogo.teclas("type", "--delay", "50", "sul")
    esperar(lambda: Atspi.Table.get_n_rows(tabela) == 3, "three rows after typing sul")
    sul = ["Africa do Sul", "Coreia do Sul", "Sudão do Sul"]
    jogo.verificar(celulas() == sul, f"the flag cells read {celulas()}, not {sul}")

    jogo.teclas("key", "Menu")
    # A popup is no child of the application: a screen reader meets it as it shows.
    menu = esperar(lambda: next((m for m in jogo.menus if tem(m, State.SHOWING)), None),
                   "the filter box's context menu")
    itens = [i.get_name().replace("&", "").split("\t")[0] for i in procurar(menu, Role.MENU_ITEM)]
    jogo.verificar(all(p in itens for p in ("Desfazer", "Cortar", "Copiar", "Colar",
                                            "Seleccionar Tudo")),
                   f"the context menu reads {itens}")
    jogo.teclas("key", "Escape")

    jogo.clicar(427, 25, jogo.xid(r"^Morvik Vexilaris \| Lista$"))  # Sair
    esperar(lambda: not tem(dialogo, State.SHOWING), "the flag list to close")
    jogo.clicar(607, 24)  # Exit
    try:
        codigo = jogo.processo.wait(timeout=PRAZO)
    except subprocess.TimeoutExpired:
        raise Falha("the program did not end after Exit")
    jogo.verificar(codigo == 0, f"the program ended with {codigo}")


def veredicto_objeto(janela):
    pergunta = procurar(janela, Role.PANEL, "Pergunta")[0]
    return next(f for f in filhos(pergunta)
                if f.get_role() in (Role.NOTIFICATION, Role.LABEL) and f.get_name() != PERGUNTA)


PERGUNTA = "De que país é esta bandeira?"


def main():
    jogo = None
    try:
        jogo = Jogo(sys.argv[1])
        jogo.ligar()
        jogar(jogo)
    except Falha as falha:
        print(f"atspi_play: {falha}", file=sys.stderr)
        return 1
    finally:
        if jogo and jogo.processo.poll() is None:
            jogo.processo.kill()
            jogo.processo.wait()
    if jogo.diferencas:
        print(f"atspi_play: {len(jogo.diferencas)} differences", file=sys.stderr)
        return 1
    print("atspi_play: the program reads right over AT-SPI")
    return 0


if __name__ == "__main__":
    sys.exit(main())
