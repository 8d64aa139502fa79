#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a running program's accessible tree through AT-SPI, as a screen reader finds it.

usage: atspi_probe.py PID
       atspi_probe.py --roles ROLE...
       atspi_probe.py --notifications PID

Prints one line per accessible object of the application with that process id, depth first:
the depth, the role as its number, the name (line feeds as \\n), the states "focused" and
"showing" where set, each action with its key binding, and the text of an object that holds
text, tab-separated. Exits 3 when no such application is registered with the AT-SPI registry
(yet).

A role is given as its number, which the AT-SPI protocol fixes, not as its English name, which
changes between releases ("push button" became "button"). With --roles, prints the number of each
ROLE named as in AT-SPI's role enumeration (FRAME, PANEL, PUSH_BUTTON...), one a line.

With --notifications, listens until it is stopped and prints the message of each notification of
that application (its text label's name) as it shows, one a line (after a first line "listening"), read as a screen
reader reads it: through the AT-SPI client library with its cache of names, as Orca 48 does.
"""
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# libatspi marks some of the calls below deprecated, with no other way to make them.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def actions(obj):
    if obj.get_action_iface() is None:
        return ""
    return " ".join(
        f"{Atspi.Action.get_action_name(obj, i)}={Atspi.Action.get_key_binding(obj, i)}"
        for i in range(Atspi.Action.get_n_actions(obj))
    )


def walk(obj, depth, lines):
    states = obj.get_state_set()
    flags = [name for name, state in (("focused", Atspi.StateType.FOCUSED),
                                      ("showing", Atspi.StateType.SHOWING))
             if states.contains(state)]
    name = (obj.get_name() or "").replace("\n", "\\n")
    text = ""
    if obj.get_text_iface() is not None:
        text = Atspi.Text.get_text(obj, 0, -1).replace("\n", "\\n")
    lines.append("\t".join([str(depth), str(int(obj.get_role())), name, " ".join(flags),
                            actions(obj), text]))
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            walk(child, depth + 1, lines)


def notifications(pid):
    def shown(event):
        source = event.source
        if (event.detail1 and source.get_process_id() == pid
                and source.get_role() == Atspi.Role.NOTIFICATION):
            # The message is the name of the notification's text label.
            text = source.get_child_at_index(0) if source.get_child_count() == 1 else None
            print(text.get_name() if text is not None else "", flush=True)

    listener = Atspi.EventListener.new(shown)
    listener.register("object:state-changed:showing")
    # As a screen reader does: the program then tells of name changes, which update the cache.
    renamed = Atspi.EventListener.new(lambda event: None)
    renamed.register("object:property-change:accessible-name")
    print("listening", flush=True)
    Atspi.event_main()
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--notifications":
        return notifications(int(sys.argv[2]))
    if len(sys.argv) > 2 and sys.argv[1] == "--roles":
        print("\n".join(str(int(getattr(Atspi.Role, role))) for role in sys.argv[2:]))
        return 0
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            lines = []
            walk(app, 0, lines)
            print("\n".join(lines))
            return 0
    return 3


if __name__ == "__main__":
    sys.exit(main())
