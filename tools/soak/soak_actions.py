"""The actions of a random session: what a person does next, given what the
program shows now.

Each action is one driver command line (docs/automation.md). Actions are
drawn by weight from those that make sense in the present state, and only on
rows and windows that exist, so that a session goes deep (groups opened,
articles read, searches folded into the results) instead of erring.
"""

import random

from soak_driver import quote

# Patterns a person types into the group list's Find dialog: everyday words,
# anchors and alternations, ones the engine refuses, and the cases that fold
# the results folder (one group, then a second search beside it).
SEARCHES = [
    "perl", "PERL", "comp", "alt", "aus", "tv", "sex", "jobs", "snl", "lang", "c",
    "a", ".", "x", "zzzz", "alt.tv", "comp\\.lang", "^comp", "lang$", "^alt\\.",
    "sex\\|melb", "melb", "perl\\|tv", "comp\\.lang\\.(c|perl)", "[a-z]+\\.[0-9]",
    "s.x", "(", ")", "[", "a\\{2", "\\", "*", "+x", "?", "a**", "(a|", "[[:alpha:]]",
    "[^.]*", "^$", "", "alt.tv.snl.snl.snl", "binaries", "misc", "uk", "ab|cd",
    "\\(perl\\)", "\\bsex\\b", "\\<aus", "[]", "[a-", "x{1,3}", "(((((((((a)))))))))",
]

# Texts looked for in the article view's panes.
ARTICLE_FINDS = ["Hi", "newsreader", "From", "e", "zzz", "Martin", "sig", "\t", ":", "HI"]

LIST_KEYS = ["Up", "Down", "PageUp", "PageDown", "Home", "End", "Left", "Right",
             "Space", "Enter", "Tab", "Escape", "Backspace", "Delete", "Insert"]
EDIT_KEYS = ["Up", "Down", "PageUp", "PageDown", "Home", "End", "Left", "Right", "Tab",
             "Escape", "Enter", "Space"]
LETTERS = list("ACNOPSVXZGQ")
# The boxes a person can change; 104 is always disabled.
CHECKBOXES = ["105", "106", "107", "108"]

# Commands a person picks from the menus or the tool bar, in every window.
ANY_COMMANDS = [
    "ID_WINDOW_CASCADE", "ID_WINDOW_TILE_HORZ", "ID_WINDOW_ARRANGE", "ID_WINDOW_NEW",
    "ID_WINDOW_GROUPS", "ID_APP_ABOUT", "ID_FILE_PRINT_SETUP", "ID_HELP_INDEX",
    "ID_HELP_USING", "ID_FILE_SAVE", "ID_FILE_CLOSE", "ID_FIND_NEXT_MATCH", "ID_SORT_NAME",
    "ID_SORT_NUMBER", "ID_SORT_THREAD", "ID_FILE_NEW", "ID_FILE_OPEN", "ID_CONTEXT_HELP",
]
LIST_COMMANDS = ["ID_VIEW_EXPAND", "ID_VIEW_EXPAND_ALL", "ID_VIEW_COLLAPSE", "ID_FILE_OPEN",
                 "ID_GROUP_SUBSCRIBE", "ID_GROUP_SCAN", "ID_ARTICLE_FORWARD", "ID_ARTICLE_NEXT"]
VIEW_COMMANDS = ["ID_EDIT_COPY", "ID_EDIT_CUT", "ID_EDIT_PASTE", "ID_EDIT_SELECT_ALL",
                 "ID_EDIT_REPEAT", "ID_EDIT_UNDO", "ID_FILE_SAVE_AS", "ID_ARTICLE_NEXT",
                 "ID_ARTICLE_PREV", "ID_GROUP_NEXT", "ID_GROUP_PREV", "ID_NEXT_PANE",
                 "ID_PREV_PANE", "ID_ARTICLE_FOLLOWUP", "ID_VIEW_HIERARCHY", "ID_EDIT_FIND"]
QUERIES = ["tree", "menu", "toolbar", "statusbar", "windows", "status"]
LIST_QUERIES = ["rows", "dump"]
VIEW_QUERIES = ["article"]


def parse_state(line):
    """The fields of a `state:` line as a dictionary."""
    state = {}
    for word in line[len("state:"):].split():
        key, _, value = word.partition("=")
        state[key] = value
    state["types"] = [] if state.get("windows") == "none" else state.get("windows", "").split(",")
    for key in ("rows", "current", "selected", "finddialogs", "helpmode"):
        if key in state:
            state[key] = int(state[key])
    return state


def parse_rows(lines):
    """(level, kind) per row of a `rows` listing; kind is open, closed or leaf."""
    rows = []
    for line in lines:
        if not line.startswith("row "):
            continue
        words = line.split()
        level = int(words[2].split("=")[1])
        rows.append((level, words[4]))
    return rows


class Generator:
    """Draws a session's actions from one seed."""

    def __init__(self, seed, length, group_names=()):
        self.rng = random.Random(seed)
        self.length = length
        self.step = 0
        self.searches = list(SEARCHES)
        # Components of the session's own group names, so that searches on a
        # real file find something.
        names = list(group_names)
        for name in self.rng.sample(names, min(len(names), 40)):
            parts = name.split(".")
            self.searches.append(self.rng.choice(parts))
            if len(parts) > 1:
                self.searches.append("\\.".join(parts[:2]))

    def wants_rows(self, state):
        """Whether the next choice should see the rows (small lists only)."""
        return "rows" in state and 0 < state["rows"] <= 3000 and self.rng.random() < 0.7

    def _row(self, state, rows, kind=None):
        n = state["rows"]
        if rows and kind is not None:
            choices = [i for i, (_, k) in enumerate(rows) if (k == "leaf") == (kind == "leaf")]
            if choices:
                return self.rng.choice(choices)
        if state.get("current", -1) >= 0 and self.rng.random() < 0.3:
            return max(0, min(n - 1, state["current"] + self.rng.randint(-3, 3)))
        return self.rng.randrange(n)

    def _mods(self, shift=0.2, ctrl=0.15, alt=0.0):
        mods = []
        if self.rng.random() < shift:
            mods.append("shift")
        if self.rng.random() < ctrl:
            mods.append("ctrl")
        if self.rng.random() < alt:
            mods.append("alt")
        return (" " + " ".join(mods)) if mods else ""

    def next_action(self, state, rows=None):
        """One command line for the present state."""
        self.step += 1
        r = self.rng
        types = state["types"]
        active = types[0] if types else None
        choices = []  # (weight, function)

        def add(weight, make):
            choices.append((weight, make))

        is_list = active in ("103", "104") and "rows" in state
        if is_list and state["rows"] > 0:
            add(14, lambda: f"click {self._row(state, rows)}{self._mods(0.2, 0.15)}")
            add(6, lambda: f"dblclick {self._row(state, rows, 'folder')}{self._mods(0.25, 0)}")
            add(8 if active == "103" else 10,
                lambda: f"dblclick {self._row(state, rows, 'leaf')}")
            add(12, lambda: f"key {r.choice(LIST_KEYS)}{self._mods(0.3, 0.15)}")
            add(6, lambda: "key " + r.choice(["KeypadPlus", "KeypadPlus shift", "KeypadMinus"]))
            add(6, lambda: "command " + r.choice(LIST_COMMANDS))
        # In help mode a command shows its help instead of being carried out,
        # so no dialog opens.
        dialogs = not state.get("helpmode")
        if active == "103" and dialogs:
            add(8, lambda: "find " + quote(r.choice(self.searches)))
        elif active == "104" and dialogs:
            add(2, lambda: "find " + quote(r.choice(self.searches)))
        if active == "106":
            add(6, lambda: "key F6" + (" shift" if r.random() < 0.4 else ""))
            if dialogs:
                add(6, lambda: "find " + quote(r.choice(ARTICLE_FINDS)))
            add(6, lambda: "command " + r.choice(VIEW_COMMANDS))
            add(5, lambda: f"key {r.choice(EDIT_KEYS)}{self._mods(0.4, 0.3)}")
            add(2, lambda: f"key {r.choice('ACVXZ')} ctrl")
        if active is not None:
            add(2, lambda: "command ID_EDIT_FIND")
            add(1, lambda: "key F3" + self._mods(0.3, 0, 0.3))
        if state.get("finddialogs", 0) > 0:
            add(4, lambda: "findcancel")
        # Closing: any child but the group list, which goes only near the end.
        if active in ("104", "106"):
            add(5, lambda: "close")
        elif active == "103" and self.step > self.length * 0.97:
            add(2, lambda: "close")
        if types:
            add(4, lambda: f"command {65280 + r.randrange(min(len(types), 9))}")
        add(3, lambda: "command " + r.choice(["ID_WINDOW_CASCADE", "ID_WINDOW_TILE_HORZ",
                                               "ID_WINDOW_ARRANGE"]))
        add(2, lambda: "command " + r.choice(["ID_VIEW_TOOLBAR", "ID_VIEW_STATUS_BAR"]))
        if dialogs:
            add(2, lambda: self._interface())
        add(3, lambda: "command " + r.choice(ANY_COMMANDS))
        add(2, lambda: f"key {r.choice(LETTERS)}{self._mods(0.3, 0.6, 0.3)}")
        add(1, lambda: "key F" + str(r.randint(1, 12)) + self._mods(0.3, 0.1, 0.1))
        queries = QUERIES + (LIST_QUERIES if is_list else []) + \
            (VIEW_QUERIES if active == "106" else [])
        add(2, lambda: r.choice(queries))
        total = sum(w for w, _ in choices)
        pick = r.uniform(0, total)
        for weight, make in choices:
            pick -= weight
            if pick <= 0:
                return make()
        return choices[-1][1]()

    def _interface(self):
        r = self.rng
        boxes = [f"{b}={r.randint(0, 1)}" for b in CHECKBOXES if r.random() < 0.4]
        return "interface " + " ".join(boxes + [r.choice(["ok", "ok", "cancel"])])

    def last_action(self, state):
        """Closing the program: the main window's close box, or File > Exit
        (which in help mode would show its help instead)."""
        if state.get("helpmode"):
            return "quit"
        return self.rng.choice(["quit"] * 4 + ["command ID_APP_EXIT"])
