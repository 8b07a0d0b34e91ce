"""The mouse in the article view's panes, with real pointer events from
outside: a click places the caret, a drag selects, a double click selects
a word, Shift+click extends the selection, the wheel scrolls the pane under
the pointer, and a selection made with the mouse is the X primary selection
and is copied by Ctrl+C and Ctrl+Insert. The panes stay read-only."""
import os
import re

import harness


def pane_text(pane):
    """The pane's text as Qt hands it out (line breaks as one \\n)."""
    return pane["text"].replace("\r\n", "\n")


def selected(state, pane):
    """The text between the pane's selection ends (classic positions: a
    line break counts two)."""
    p = state.by_id(pane["id"])
    start, end = (int(v) for v in p["sel"].split(","))
    return p["text"][start:end].replace("\r\n", "\n"), start, end


def body_and_header(desk):
    state = harness.open_article_view(desk)
    header, body = state.find_all(kind="CEditView")
    return state, header, body


def sel_changes(desk, pane, before):
    return desk.wait_state(lambda s: s.by_id(pane["id"])["sel"] != before,
                           what="the selection to change")


def case_click_places_the_caret_and_drag_selects(desk):
    desk.start_pelix(newsrc=harness.ARTICLE_NEWSRC)
    state, header, body = body_and_header(desk)
    harness.check_equal(state.by_id(body["id"])["sel"], "0,0", "caret before any click")
    # A click on the second line ("\tWhat do you think of this").
    desk.click(*body.point(70, 26))
    state = sel_changes(desk, body, "0,0")
    text, start, end = selected(state, body)
    harness.check(start == end and start > len("Hi Jen\r\n"),
                  "the caret sits in the second line: %d,%d" % (start, end))
    # A drag from the start of the first line into the second selects the
    # text between, which becomes the primary selection.
    x0, y0 = body.point(3, 8)
    x1, y1 = body.point(200, 26)
    desk.drag(x0, y0, x1, y1)
    state = sel_changes(desk, body, "%d,%d" % (start, end))
    text, start, end = selected(state, body)
    harness.check(text.startswith("Hi Jen\n\t") and start == 0,
                  "the drag selected from the start: %r" % text)
    desk.wait_clipboard(text, which="primary")
    # Ctrl+C copies it; the body is read-only, so typing changes nothing.
    desk.set_selection("old", "clipboard")
    desk.key("ctrl+c")
    desk.wait_clipboard(text)
    desk.type("xyz")
    desk.key("ctrl+x", "ctrl+v", "BackSpace")
    state = desk.state()
    harness.check_equal(state.by_id(body["id"])["text"], body["text"], "the body is unchanged")
    if desk.artifacts:
        desk.settle()
        main = desk.main_window().geometry()
        shot = desk.screenshot()
        os.makedirs(desk.artifacts, exist_ok=True)
        shot.crop(*main).save(os.path.join(desk.artifacts, "body-selection.png"))
    desk.quit()


# Gestures that select by themselves, a table: the gesture, what the
# selection must look like, the copy key.
WORD = re.compile(r"^\w+$")
GESTURES = [
    ("click then Shift+click", lambda d, b: (d.click(*b.point(3, 8)),
                                             d.click(*b.point(140, 26), modifiers=("shift",))),
     lambda t: t.startswith("Hi Jen\n\tW"), "ctrl+Insert"),
    ("double click on a word", lambda d, b: d.double_click(*b.point(60, 26)),
     lambda t: WORD.match(t) is not None, "ctrl+c"),
    ("double click on another word", lambda d, b: d.double_click(*b.point(12, 8)),
     lambda t: t == "Hi", "ctrl+Insert"),
]


def case_gestures_select_and_copy(desk):
    desk.start_pelix(newsrc=harness.ARTICLE_NEWSRC)
    state, header, body = body_and_header(desk)
    for name, gesture, good, copy_key in GESTURES:
        # Start each from a caret at the end of the text.
        desk.click(*body.point(200, 300))
        before = desk.wait_state(lambda s: len(set(s.by_id(body["id"])["sel"].split(","))) == 1,
                                 what="a caret without selection").by_id(body["id"])["sel"]
        gesture(desk, body)
        state = sel_changes(desk, body, before)
        text = selected(state, body)[0]
        harness.check(good(text), "%s selected %r" % (name, text))
        desk.wait_clipboard(text, which="primary")
        desk.set_selection("old " + name, "clipboard")
        desk.key(copy_key)
        desk.wait_clipboard(text)
    desk.quit()


def case_wheel_scrolls_the_pane_under_the_pointer(desk):
    desk.start_pelix(newsrc=harness.ARTICLE_NEWSRC)
    state, header, body = body_and_header(desk)
    # The header pane shows about three of its six lines.
    harness.check_equal(header.int("firstline"), 0, "header's first line")
    desk.wheel(*header.point(0.5, 0.5), clicks=-2)
    state = desk.wait_state(lambda s: s.by_id(header["id"]).int("firstline") > 0,
                            what="the header pane to scroll down")
    harness.check_equal(state.by_id(body["id"]).int("firstline"), 0,
                        "the body pane did not move")
    # The caret did not move either: the wheel only scrolls.
    harness.check_equal(state.by_id(header["id"])["sel"], header["sel"], "header selection")
    desk.wheel(*header.point(0.5, 0.5), clicks=2)
    desk.wait_state(lambda s: s.by_id(header["id"]).int("firstline") == 0,
                    what="the header pane to scroll back up")
    # Over the body (which shows all its lines) the header stays.
    desk.wheel(*header.point(0.5, 0.5), clicks=-2)
    desk.wait_state(lambda s: s.by_id(header["id"]).int("firstline") > 0, what="down again")
    first = desk.state().by_id(header["id"]).int("firstline")
    desk.wheel(*body.point(0.5, 0.5), clicks=3)
    desk.settle()
    harness.check_equal(desk.state().by_id(header["id"]).int("firstline"), first,
                        "the header after wheel turns over the body")
    desk.quit()


harness.main([case_click_places_the_caret_and_drag_selects, case_gestures_select_and_copy,
              case_wheel_scrolls_the_pane_under_the_pointer])
