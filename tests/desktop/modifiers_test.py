"""Modifiers are read from each key's and click's own event, with real X
input from outside: Shift+Keypad+ typed while pelix is busy still expands
everything when its turn comes, Keypad+ typed ahead stays a one-level
Expand however long Shift is held afterwards, an Alt accelerator typed
ahead still works, and Shift with a double click, Enter or Keypad+ opens a
folder fully while the plain gesture opens one level."""
import re

import harness

# Subscribed holds comp (lang with c and d, os.linux) and rec.bikes.
SMALL = "comp.lang.c:\ncomp.lang.d:\ncomp.os.linux:\nrec.bikes:\nalt.test!\n"
ONE_LEVEL = 4   # Subscribed, comp, rec.bikes, Unsubscribed
ALL_LEVELS = 8  # ... and lang, c, d, os.linux


def rows(state):
    groups = state.find(kind="CListBox")
    return groups.int("count") if groups else -1


def focus_first_row(desk):
    groups = desk.state().find(kind="CListBox")
    desk.click(*groups.row_point(0))
    desk.wait_state(lambda s: s.focus == groups["id"], what="the group list to have the focus")
    return groups


# Gestures on the Subscribed folder, a table: name, what to do (after the
# first row has been clicked), the rows that follow.
GESTURES = [
    ("double click", lambda d, g: d.double_click(*g.row_point(0)), ONE_LEVEL),
    ("Shift+double click", lambda d, g: d.double_click(*g.row_point(0), modifiers=("shift",)),
     ALL_LEVELS),
    ("Enter", lambda d, g: d.key("Return"), ONE_LEVEL),
    ("Shift+Enter", lambda d, g: d.key("shift+Return"), ALL_LEVELS),
    ("Keypad+", lambda d, g: d.key("KP_Add"), ONE_LEVEL),
    ("Shift+Keypad+", lambda d, g: d.key("shift+KP_Add"), ALL_LEVELS),
]


def case_shift_with_a_gesture_opens_fully(desk):
    for name, gesture, expected in GESTURES:
        desk.start_pelix(newsrc=SMALL)
        groups = focus_first_row(desk)
        harness.check_equal(rows(desk.state()), 2, "rows before " + name)
        gesture(desk, groups)
        state = desk.wait_state(lambda s: rows(s) != 2, what=name + " to open Subscribed")
        desk.settle()
        harness.check_equal(rows(desk.state()), expected, "rows after " + name)
        desk.quit()


# A newsrc long enough that its load keeps pelix busy for a moment; only a
# few of its groups are subscribed, so that opening them all is quick.
def busy_newsrc():
    lines = []
    for i in range(300000):
        sub = i % 1000 == 0
        lines.append("h%d.topic%d.group%d%s 1-%d" % (i % 7, i % 13, i, ":" if sub else "!", i))
    return "\n".join(lines) + "\n"


APP_NAME = "Fendrel/Kobbin/??? Newsreader"
BUSY_ONE_LEVEL = 2 + 7  # Subscribed, its seven hierarchies, Unsubscribed


def still_loading(desk):
    """True when the status bar's blue progress bar is on the screen."""
    data = desk.screenshot().data
    # Pure blue pixels, counted in C: a match at a pixel boundary is a pixel.
    blue = sum(1 for m in re.finditer(rb"\x00\x00\xff", data) if m.start() % 3 == 0)
    return blue > 50


def type_ahead(desk, keys, hold=None):
    """Starts pelix on the long newsrc and, while it loads, types keys
    (holding `hold` down from then on, until the caller lets it go)."""
    desk.start_pelix(newsrc=busy_newsrc(), wait=False)
    main = desk.main_window()
    main.activate()
    desk.move(*[v + 100 for v in main.geometry()[:2]])
    # A fast machine loads in less time than a few screenshots take: pelix
    # is held in the middle of its load while the keys go, and they reach it
    # from the X server's queue when it goes on, as a person's type-ahead does.
    desk.stop_during_load(lambda: still_loading(desk))
    try:
        desk.key(*keys)
        if hold:
            desk.key_down(hold)
        harness.check(still_loading(desk), "the keys were typed while pelix was loading")
    finally:
        desk.resume()
    return desk.wait_state(lambda s: s.find(kind="CListBox") is not None, timeout=120,
                           what="the group list")


def case_shift_keypad_plus_typed_while_busy_expands_all(desk):
    type_ahead(desk, ["shift+KP_Add"])
    state = desk.wait_state(lambda s: rows(s) > BUSY_ONE_LEVEL, timeout=60,
                            what="Expand All of Subscribed")
    desk.settle()
    harness.check(rows(desk.state()) > BUSY_ONE_LEVEL + 100,
                  "every folder below Subscribed opened: %d rows" % rows(desk.state()))
    desk.quit()


def case_keypad_plus_typed_ahead_with_shift_held_later_expands_one_level(desk):
    type_ahead(desk, ["KP_Add"], hold="shift")
    try:
        desk.wait_state(lambda s: rows(s) != 2, timeout=60, what="Expand of Subscribed")
        desk.settle()
        harness.check_equal(rows(desk.state()), BUSY_ONE_LEVEL, "rows after a one-level Expand")
    finally:
        desk.key_up("shift")
    desk.quit()


def case_alt_accelerator_typed_while_busy_still_works(desk):
    # Alt+C is Scan in the group list, which answers "Not supported yet".
    type_ahead(desk, ["alt+c"])
    box = desk.wait_window(APP_NAME, timeout=60)  # the message box has the program's name
    box.activate()
    desk.key("Return")
    desk.wait_no_window(APP_NAME)
    harness.check_equal(rows(desk.state()), 2, "the list did not change")
    desk.quit()


def case_ctrl_accelerator_typed_while_busy_still_works(desk):
    # Ctrl+O is Open: on the Subscribed folder it opens one level.
    type_ahead(desk, ["ctrl+o"])
    desk.wait_state(lambda s: rows(s) != 2, timeout=60, what="Open of Subscribed")
    desk.settle()
    harness.check_equal(rows(desk.state()), BUSY_ONE_LEVEL, "rows after Open")
    desk.quit()


harness.main([case_shift_with_a_gesture_opens_fully,
              case_shift_keypad_plus_typed_while_busy_expands_all,
              case_keypad_plus_typed_ahead_with_shift_held_later_expands_one_level,
              case_alt_accelerator_typed_while_busy_still_works,
              case_ctrl_accelerator_typed_while_busy_still_works])
