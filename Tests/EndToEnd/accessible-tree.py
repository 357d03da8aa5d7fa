#!/usr/bin/python3
"""Prints the accessible tree of one running application as a screen reader meets it, read over AT-SPI.

Usage: accessible-tree.py [--press ROLE NAME]
Meant for a private session bus with one application on it. Writes one JSON object:
{"windows": [node, ...]}, each node with role, name, description, states,
interfaces, table size, column descriptions and column head objects where it is a table, the row and column of a table's cell (in its first rows),
and its children. Only showing objects are walked.
With --press, runs instead the first action of the first showing object of that role and name, as a
screen reader's user does, and writes nothing. Exits 2 while no application with a shown window is on
the accessibility bus, 3 when no such object is showing.
"""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# A tree of a few thousand objects; each call may wait this long for the app.
CALL_TIMEOUT_MS = 5000
MAX_DEPTH = 60
MAX_CHILDREN = 400
MAX_TABLE_ROWS = 40


def states_of(accessible):
    state_set = accessible.get_state_set()
    return sorted(Atspi.StateType(s).value_nick for s in state_set.get_states())


def table_of(accessible, interfaces):
    if "Table" not in interfaces:
        return None
    table = accessible.get_table_iface() or accessible
    size = {"rows": Atspi.Table.get_n_rows(table), "columns": Atspi.Table.get_n_columns(table)}
    headers = []
    head_objects = []
    for column in range(size["columns"]):
        headers.append(Atspi.Table.get_column_description(table, column) or "")
        head = Atspi.Table.get_column_header(table, column)
        head_objects.append({"role": head.get_role_name(), "name": head.get_name() or ""} if head is not None else None)
    size["headers"] = headers
    size["headObjects"] = head_objects
    return size


def cells_of(table_accessible, size):
    """The row and column of each of the table's cells by child index, for its first rows."""
    table = table_accessible.get_table_iface() or table_accessible
    cells = {}
    for row in range(min(size["rows"], MAX_TABLE_ROWS)):
        for column in range(size["columns"]):
            cells[Atspi.Table.get_index_at(table, row, column)] = [row, column]
    return cells


def node_of(accessible, depth):
    try:
        states = states_of(accessible)
        interfaces = list(accessible.get_interfaces())
        node = {
            "role": accessible.get_role_name(),
            "name": accessible.get_name() or "",
            "description": accessible.get_description() or "",
            "states": states,
            "interfaces": interfaces,
        }
        table = table_of(accessible, interfaces)
        if table is not None:
            node["table"] = table
        cells = cells_of(accessible, table) if table is not None else {}
        children = []
        if depth < MAX_DEPTH:
            for index in range(min(accessible.get_child_count(), MAX_CHILDREN)):
                child = accessible.get_child_at_index(index)
                if child is None:
                    continue
                try:
                    child_states = states_of(child)
                except gi.repository.GLib.Error as error:
                    children.append({"role": "error", "name": "child %d: %s" % (index, error), "description": "",
                                     "states": [], "interfaces": [], "children": []})
                    continue
                if "showing" not in child_states:
                    continue
                child_node = node_of(child, depth + 1)
                if index in cells:
                    child_node["cell"] = cells[index]
                children.append(child_node)
        node["children"] = children
        return node
    except gi.repository.GLib.Error as error:
        return {"role": "error", "name": str(error), "description": "", "states": [], "interfaces": [], "children": []}


def showing_windows():
    desktop = Atspi.get_desktop(0)
    windows = []
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is None:
            continue
        for window_index in range(app.get_child_count()):
            window = app.get_child_at_index(window_index)
            if window is not None and "showing" in states_of(window):
                windows.append(window)
    return windows


def find_showing(accessible, role, name, depth=0):
    if accessible.get_role_name() == role and (accessible.get_name() or "") == name:
        return accessible
    if depth >= MAX_DEPTH:
        return None
    for index in range(min(accessible.get_child_count(), MAX_CHILDREN)):
        child = accessible.get_child_at_index(index)
        if child is None or "showing" not in states_of(child):
            continue
        found = find_showing(child, role, name, depth + 1)
        if found is not None:
            return found
    return None


def press(windows, role, name):
    for window in windows:
        found = find_showing(window, role, name)
        if found is not None and "Action" in found.get_interfaces() and found.get_n_actions() > 0:
            found.do_action(0)
            return 0
    print("no showing %s named %r" % (role, name), file=sys.stderr)
    return 3


def main():
    arguments = sys.argv[1:]
    if arguments and not (len(arguments) == 3 and arguments[0] == "--press"):
        print(__doc__, file=sys.stderr)
        return 1
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    windows = showing_windows()
    if not windows:
        print("no application with a shown window on the accessibility bus", file=sys.stderr)
        return 2
    if arguments:
        return press(windows, arguments[1], arguments[2])
    json.dump({"windows": [node_of(window, 0) for window in windows]}, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
