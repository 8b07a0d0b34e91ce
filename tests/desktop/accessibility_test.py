"""What a screen reader reads of pelix and how it follows the keyboard.

pelix runs under Xvfb with a D-Bus session and the accessibility bus; the
keys and clicks are real X events; what pelix tells the bus is read back
with pyatspi, in a separate process per question (atspi_probe.py), the way
a screen reader reads it."""
import json
import os
import select
import subprocess
import sys
import time

import harness

PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")
GROUPS_CAPTION = "Fendrel/Kobbin/??? News Groups"
# The built-in list after Enter on "Subscribed" (what the list draws).
OPENED_ROWS = ["Subscribed", "alt.sex", "aus.jobs", "comp.lang", "Unsubscribed"]
# The group list's tool-bar buttons, named by their commands' prompts.
GROUP_BUTTONS = [
    "Subscribe or unsubscribe the selected group(s).",
    "Open the currently selected group.",
    "Scan subscribed newsgroups for new articles.",
    "Find the specified text",
    "Expand selected folder.",
    "Expand selected folder(s), and all sub-folders.",
    "Close selected folder(s)",
]


def probe(desk, *args):
    r = subprocess.run([sys.executable, PROBE, *args], env=desk.env, capture_output=True,
                       text=True, timeout=60)
    if r.returncode != 0:
        raise harness.Failure("atspi_probe %s failed:\n%s" % (" ".join(args), r.stderr))
    return json.loads(r.stdout)


def find_all(node, role=None, name=None):
    found = []
    if node is None:
        return found
    if (role is None or node["role"] == role) and (name is None or node["name"] == name):
        found.append(node)
    for child in node["children"]:
        found += find_all(child, role, name)
    return found


def find_one(node, role, name=None, within=None):
    scope = node
    if within is not None:
        frames = find_all(node, name=within)
        scope = frames[0] if frames else None
    found = find_all(scope, role, name)
    return found[0] if found else None


def group_tree(desk):
    """The group list's tree as the bus shows it, or None."""
    return find_one(probe(desk, "tree", "200"), "tree", within=GROUPS_CAPTION)


def row_names(tree):
    return [row["name"] for row in tree["children"]]


def wait_tree(desk, predicate, what):
    return harness.wait_until(lambda: (lambda t: t if t and predicate(t) else None)(
        group_tree(desk)), 20, what)


def focused_row(tree):
    rows = [row["name"] for row in tree["children"] if "focused" in row["states"]]
    return rows[0] if len(rows) == 1 else rows


def center(node):
    x, y, w, h = node["extents"]
    return x + w // 2, y + h // 2


class Listener:
    """Events pyatspi hears while it runs, one per line."""

    def __init__(self, desk, kinds, seconds=60):
        self.proc = subprocess.Popen([sys.executable, PROBE, "listen", str(seconds), *kinds],
                                     env=desk.env, stdout=subprocess.PIPE)
        self._pending = b""
        line = self._line(20)
        if line != "ready":
            raise harness.Failure("the event listener did not start: %r" % line)

    def _line(self, timeout):
        """The next line, or None after timeout seconds. Reads the pipe
        unbuffered: a buffered reader would keep lines that select() then
        no longer sees."""
        end = time.monotonic() + timeout
        while b"\n" not in self._pending:
            left = end - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if not ready:
                return None
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                return None
            self._pending += chunk
        line, self._pending = self._pending.split(b"\n", 1)
        return line.decode().strip()

    def wait_for(self, predicate, timeout):
        """The first event (a dict) for which predicate holds, or None."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            line = self._line(max(end - time.monotonic(), 0.01))
            if not line:
                continue
            event = json.loads(line)
            if predicate(event):
                return event
        return None

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(5)


def start_with_subscribed_open(desk):
    desk.start_pelix(newsrc=None)
    tree = wait_tree(desk, lambda t: t["child_count"] == 2, "the group list's two rows")
    harness.check_equal(row_names(tree), ["Subscribed", "Unsubscribed"], "rows after start-up")
    subscribed = tree["children"][0]
    harness.check("expandable" in subscribed["states"] and "collapsed" in subscribed["states"]
                  and "expanded" not in subscribed["states"],
                  "Subscribed starts closed: %r" % subscribed["states"])
    desk.key("Return")
    return wait_tree(desk, lambda t: t["child_count"] == len(OPENED_ROWS),
                     "the rows of the opened folder")


def case_rows_named_as_drawn_with_folder_state(desk):
    tree = start_with_subscribed_open(desk)
    harness.check_equal(row_names(tree), OPENED_ROWS, "rows after Enter on Subscribed")
    harness.check_equal(tree["child_count"], len(tree["children"]), "child count")
    rows = {row["name"]: row for row in tree["children"]}
    states = rows["Subscribed"]["states"]
    harness.check("expanded" in states and "collapsed" not in states,
                  "Subscribed is open after Enter: %r" % states)
    harness.check("collapsed" in rows["comp.lang"]["states"], "comp.lang is a closed folder")
    harness.check("expandable" not in rows["aus.jobs"]["states"], "aus.jobs is a group")
    harness.check_equal(focused_row(tree), "Subscribed", "the row with the focus")
    harness.check("open" in rows["aus.jobs"]["actions"]
                  and "expand" in rows["comp.lang"]["actions"], "row actions")
    # Each row covers the place where the list draws it, one below the other.
    tops = [row["extents"][1] for row in tree["children"]]
    harness.check(tops == sorted(tops) and len(set(tops)) == len(tops), "row places %r" % tops)
    desk.quit()


def case_down_key_moves_the_accessible_focus(desk):
    start_with_subscribed_open(desk)
    listener = Listener(desk, ["focus:", "object:state-changed:focused"])
    try:
        # The application learns of a new listener over the bus: until then
        # it sends nothing. Move to and fro until the first focus event.
        primed = None
        for _ in range(10):
            desk.key("Down")
            primed = listener.wait_for(lambda e: e.get("type", "").startswith("focus")
                                       and e.get("name") in OPENED_ROWS, 1.0)
            if primed:
                break
            desk.key("Up")
            primed = listener.wait_for(lambda e: e.get("type", "").startswith("focus")
                                       and e.get("name") in OPENED_ROWS, 1.0)
            if primed:
                break
        harness.check(primed is not None, "a focus event for a row at all")
        tree = wait_tree(desk, lambda t: focused_row(t) == primed["name"], "the primed focus")
        index = OPENED_ROWS.index(primed["name"])
        for expected in OPENED_ROWS[index + 1:index + 3]:
            desk.key("Down")
            event = listener.wait_for(lambda e: e.get("type", "").startswith("focus")
                                      and e.get("name") == expected, 10)
            harness.check(event is not None, "a focus event for %r after Down" % expected)
            harness.check("focused" in event["states"], "the focused state of %r" % expected)
            tree = wait_tree(desk, lambda t: focused_row(t) == expected,
                             "the focus on %r" % expected)
            harness.check("selected" in find_one(tree, "table cell", expected)["states"],
                          "the focused row %r is selected" % expected)
    finally:
        listener.close()
    desk.quit()


def toolbar_buttons(desk):
    bar = find_one(probe(desk, "tree", "50"), "tool bar")
    return [b for b in bar["children"] if b["role"] == "push button"] if bar else []


def case_tool_bar_buttons_named_with_enabled_state(desk):
    start_with_subscribed_open(desk)

    def enabled(button):
        return "enabled" in button["states"] and "sensitive" in button["states"]

    buttons = harness.wait_until(lambda: (lambda b: b if [x["name"] for x in b] == GROUP_BUTTONS
                                          and not enabled(b[0]) else None)(
        toolbar_buttons(desk)), 20, "the group list's buttons")
    # On a folder: Subscribe is off, Expand on.
    harness.check(enabled(buttons[4]), "Expand is enabled on a folder")
    # Down twice: the group aus.jobs, where the two change places.
    desk.key("Down")
    desk.key("Down")
    buttons = harness.wait_until(lambda: (lambda b: b if b and enabled(b[0]) else None)(
        toolbar_buttons(desk)), 20, "Subscribe enabled on a group")
    harness.check(not enabled(buttons[4]), "Expand is disabled on a group")
    desk.quit()


def status_pane(desk):
    bar = find_one(probe(desk, "tree", "50"), "status bar")
    return bar["children"][0]["name"] if bar and bar["children"] else None


def case_status_text_read_back_after_a_click(desk):
    tree = start_with_subscribed_open(desk)
    harness.check_equal(status_pane(desk), "For Help, press F1", "status text after start-up")
    listener = Listener(desk, ["object:property-change:accessible-name"])
    try:
        rows = {row["name"]: row for row in tree["children"]}
        x, y = center(rows["aus.jobs"])
        desk.click(x, y)
        harness.wait_until(lambda: status_pane(desk) == "Selected newsgroup aus.jobs", 20,
                           "the status text after a click on aus.jobs")
        x, y = center(rows["comp.lang"])
        desk.click(x, y)
        hint = "Double-click to open (hold Shift to open fully)"
        harness.wait_until(lambda: status_pane(desk) == hint, 20,
                           "the status text after a click on a folder")
        # The change is announced, not only there to be read.
        event = listener.wait_for(lambda e: e.get("name") == hint, 10)
        harness.check(event is not None and event["role"] == "label",
                      "a name change of the status text: %r" % event)
    finally:
        listener.close()
    desk.quit()


def case_article_panes_are_named_read_only_texts(desk):
    tree = start_with_subscribed_open(desk)
    rows = {row["name"]: row for row in tree["children"]}
    x, y = center(rows["aus.jobs"])
    desk.double_click(x, y)
    harness.wait_until(
        lambda: (lambda t: t and t["child_count"] == 9)(
            find_one(probe(desk, "tree", "30"), "tree", within="Articles - aus.jobs")),
        20, "the article list's nine articles")
    desk.settle()
    articles = find_one(probe(desk, "tree", "30"), "tree", within="Articles - aus.jobs")
    # Articles with replies open in place; one without opens the view.
    # The first reply of the article opened last stands right below it.
    for depth in range(6):
        leaves = [r for r in articles["children"] if "expandable" not in r["states"]]
        if leaves:
            break
        count = articles["child_count"]
        x, y = center(articles["children"][depth])
        desk.double_click(x, y)
        articles = harness.wait_until(
            lambda: (lambda t: t if t and t["child_count"] > count else None)(
                find_one(probe(desk, "tree", "30"), "tree", within="Articles - aus.jobs")),
            20, "the replies of the first article")
    harness.check(leaves, "an article without replies in %r" % row_names(articles))
    x, y = center(leaves[0])
    desk.double_click(x, y)

    def panes():
        app = probe(desk, "tree", "30")
        found = [find_one(app, "text", name) for name in ("Header", "Body")]
        return found if all(found) else None
    header, body = harness.wait_until(panes, 20, "the article view's two panes")
    for pane in (header, body):
        harness.check("editable" not in pane["states"],
                      "%s pane is read-only: %r" % (pane["name"], pane["states"]))
    view = find_all(probe(desk, "tree", "30"), "frame", "Prototype of new newsreader")
    harness.check(view, "the article view named by its caption")
    # The view's buttons are on the tool bar now; Follow Up has no prompt
    # and takes its menu item's text.
    names = harness.wait_until(
        lambda: (lambda n: n if "Follow Up" in n else None)([b["name"] for b in toolbar_buttons(desk)]),
        20, "the article view's buttons")
    harness.check("Reply to the current article via EMail." in names, "buttons %r" % names)
    desk.quit()


if __name__ == "__main__":
    harness.main([
        case_rows_named_as_drawn_with_folder_state,
        case_down_key_moves_the_accessible_focus,
        case_tool_bar_buttons_named_with_enabled_state,
        case_status_text_read_back_after_a_click,
        case_article_panes_are_named_read_only_texts,
    ], accessibility=True)
