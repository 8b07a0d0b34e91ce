"""Typed text and the edit keys in every edit field of the program's
dialogs, with real key presses from outside: one key press is one
character whatever its length in UTF-8, a dead key composes with the next
letter, and Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Shift+Insert and Ctrl+Z do in a
dialog's field what they do in any edit field (the frame's accelerator
table, which binds several of them to its own commands, never sees them).

The fields: the frames' Find dialog (Alt+F3 in the group list; the article
list opens the same dialog) and the article view pane's own Find dialog
(Edit > Find while the body pane is the active view). The Options dialog
has no edit field."""
import harness

TYPED = "aü日"


def find_field(desk, what):
    state = desk.wait_state(lambda s: s.find(kind="CEdit", visible=True), what=what)
    field = state.find(kind="CEdit", visible=True)
    harness.check_equal(state.focus, field["id"], "the focus is in the Find field")
    desk.wait_x_focus("Find")
    # A window manager may activate the owner and then the dialog again
    # before the dialog has the X focus; the keyboard must end in the field.
    desk.wait_state(lambda s: s.focus == field["id"],
                    what="the focus in the Find field once the dialog has the keyboard")
    return field["id"]


def start(desk):
    desk.add_keys("udiaeresis", "U65E5", "dead_diaeresis", "odiaeresis")
    desk.start_pelix(newsrc=harness.ARTICLE_NEWSRC)


def open_group_find(desk):
    start(desk)
    desk.key("alt+F3")
    return find_field(desk, "the group list's Find dialog")


def open_pane_find(desk):
    start(desk)
    state = harness.open_article_view(desk)
    body = state.find_all(kind="CEditView")[1]
    desk.click(*body.point(40, 8))  # the body becomes the active view
    desk.key("alt+e", "f")  # Edit > Find...
    return find_field(desk, "the pane's Find dialog")


def text_of(desk, wid):
    return desk.state().by_id(wid)["text"]


def wait_text(desk, wid, expected):
    return desk.wait_state(lambda s: s.by_id(wid)["text"] == expected,
                           what="the field to read %r" % expected)


def run_field_sequence(desk, wid):
    # One key press, one character: "ü" is two bytes, "日" three.
    desk.type(TYPED)
    wait_text(desk, wid, TYPED)
    # A dead key composes with the next letter into one character.
    desk.key("dead_diaeresis", "o")
    wait_text(desk, wid, TYPED + "ö")
    whole = TYPED + "ö"
    # The edit keys, as a table: keys, the field's text after them, the
    # clipboard after them (None: unchanged).
    desk.set_selection("zz", "clipboard")
    steps = [
        (("ctrl+a", "ctrl+c"), whole, whole),
        (("ctrl+x",), "", whole),
        (("ctrl+v",), whole, None),
        (("shift+Insert",), whole + whole, None),
        (("ctrl+z",), whole, None),
        (("ctrl+a", "ctrl+Insert"), whole, whole),
    ]
    for keys, text, clip in steps:
        desk.key(*keys)
        wait_text(desk, wid, text)
        if clip is not None:
            desk.wait_clipboard(clip)
    # Typing replaces the selection as in any field.
    desk.key("ctrl+a")
    desk.type("x")
    wait_text(desk, wid, "x")


def case_group_find_field(desk):
    run_field_sequence(desk, open_group_find(desk))
    desk.key("Escape")
    desk.quit()


def case_pane_find_field(desk):
    run_field_sequence(desk, open_pane_find(desk))
    desk.key("Escape")
    desk.quit()


harness.main([case_group_find_field, case_pane_find_field])
