"""Reads what a screen reader reads of a running pelix, through pyatspi, and
prints it as JSON on standard output.

Run by /usr/bin/python3 (the interpreter that has pyatspi) with the
environment of the pelix session (its DBUS_SESSION_BUS_ADDRESS), one
question per run, because the accessibility library keeps the first bus it
meets for the life of the process.

    atspi_probe.py tree [MAX_CHILDREN]  the application's tree: role, name,
                                        description, states, actions, and
                                        at most MAX_CHILDREN children a node
    atspi_probe.py do ROLE NAME ACTION  runs the action of the first object
                                        with that role and name
    atspi_probe.py listen SECONDS EVENT...
                                        prints "ready", then one JSON line per
                                        event of those kinds (its type, the
                                        source's role, name and states, and
                                        detail1) until SECONDS have passed
"""
import json
import sys

import pyatspi


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.lower().startswith("pelix"):
            return app
    return None


def describe(acc, max_children, depth=0):
    node = {
        "role": acc.getRoleName(),
        "name": acc.name,
        "description": acc.description,
        "states": sorted(pyatspi.stateToString(s) for s in acc.getState().getStates()),
        "child_count": acc.childCount,
    }
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        node["extents"] = [e.x, e.y, e.width, e.height]
    except NotImplementedError:
        node["extents"] = None
    try:
        action = acc.queryAction()
        node["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        node["actions"] = []
    children = []
    if depth < 40:
        for i in range(min(acc.childCount, max_children)):
            child = acc.getChildAtIndex(i)
            if child is not None:
                children.append(describe(child, max_children, depth + 1))
    node["children"] = children
    return node


def find(acc, role, name):
    if acc.getRoleName() == role and acc.name == name:
        return acc
    for i in range(min(acc.childCount, 500)):
        child = acc.getChildAtIndex(i)
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def listen(seconds, kinds):
    from gi.repository import GLib

    def on_event(event):
        src = event.source
        try:
            line = {"type": event.type, "role": src.getRoleName(), "name": src.name,
                    "states": sorted(pyatspi.stateToString(s)
                                     for s in src.getState().getStates()),
                    "detail1": event.detail1}
        except Exception as e:  # the source may be gone already
            line = {"type": event.type, "error": str(e)}
        print(json.dumps(line), flush=True)

    for kind in kinds:
        pyatspi.Registry.registerEventListener(on_event, kind)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    # Ready once the listeners are registered and the loop runs.
    GLib.idle_add(lambda: print("ready", flush=True) and False)
    pyatspi.Registry.start()


def main():
    if sys.argv[1] == "listen":
        listen(float(sys.argv[2]), sys.argv[3:])
        return
    app = application()
    if app is None:
        print(json.dumps(None))
        return
    if sys.argv[1] == "tree":
        limit = int(sys.argv[2]) if len(sys.argv) > 2 else 100
        print(json.dumps(describe(app, limit)))
    elif sys.argv[1] == "do":
        acc = find(app, sys.argv[2], sys.argv[3])
        if acc is None:
            print(json.dumps(False))
            return
        action = acc.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == sys.argv[4]:
                print(json.dumps(bool(action.doAction(i))))
                return
        print(json.dumps(False))


main()
