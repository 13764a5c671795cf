#!/usr/bin/python3
"""Reads the desktop program's accessibility tree (AT-SPI), as a screen reader does.

  atspi_probe.py cell ROW COLUMN   centre of the channel table's cell, "X Y" on the screen
                                   (ROW 1..16 the channel, COLUMN 1..9 the table's column)
  atspi_probe.py menu              the open popup menu: its accessible name, then its
                                   entries, one a line
  atspi_probe.py focus KEY         presses KEY (xdotool) and prints the menu whose entry takes
                                   the focus, as a screen reader hears it: the menu's name,
                                   then its entries, one a line
  atspi_probe.py status            the status bar's message and the texts of its panes
Exits 1 when the program, the table, the menu or the status bar is not on the bus.
"""
import sys

import pyatspi


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "nvc11":
            return app
    sys.exit("nvc11 is not on the accessibility bus")


def find(node, wanted, depth=0):
    """Every node under `node` for which wanted(node) holds, depth first."""
    if depth > 30:
        return
    try:
        if wanted(node):
            yield node
        for i in range(node.childCount):
            yield from find(node.getChildAtIndex(i), wanted, depth + 1)
    except Exception:
        return


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def main():
    app = program()
    what = sys.argv[1]
    if what == "cell":
        row, column = int(sys.argv[2]), int(sys.argv[3])
        tables = [t for t in find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE) if showing(t)]
        if not tables:
            sys.exit("no channel table")
        cell = tables[0].queryTable().getAccessibleAt(row - 1, column - 1)
        print("%d %d" % centre(cell))
    elif what == "menu":
        menus = [m for m in find(app, lambda n: n.getRole() == pyatspi.ROLE_POPUP_MENU) if showing(m)]
        if not menus:
            sys.exit("no open popup menu")
        print(menus[0].name)
        for item in find(menus[0], lambda n: n.getRole() == pyatspi.ROLE_MENU_ITEM):
            print(item.name)
    elif what == "focus":
        # What a screen reader hears: the entry that takes the focus when KEY is pressed,
        # with the menu it belongs to (its name, then its entries). Popup menus that no
        # menu bar owns are reached this way, not by walking down from the program.
        import subprocess
        from gi.repository import GLib
        heard = []

        def on_focus(event):
            if event.detail1 != 1 or event.source.getRole() != pyatspi.ROLE_MENU_ITEM:
                return
            menu = event.source.parent
            heard.append([menu.name] + [menu.getChildAtIndex(i).name for i in range(menu.childCount)])
            pyatspi.Registry.stop()

        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        GLib.timeout_add(300, lambda: subprocess.call(["xdotool", "key", sys.argv[2]]) and False)
        GLib.timeout_add(5000, lambda: pyatspi.Registry.stop() or False)
        pyatspi.Registry.start()
        if not heard:
            sys.exit("no menu entry took the focus")
        print("\n".join(heard[0]))
    elif what == "status":
        bars = list(find(app, lambda n: n.getRole() == pyatspi.ROLE_STATUS_BAR))
        if not bars:
            sys.exit("no status bar")
        texts = [bars[0].name] + [n.name for n in find(bars[0], lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name)]
        print(" | ".join(text for text in texts if text))
    else:
        sys.exit(__doc__)


main()
