"""Window relations on a real desktop: the Find dialog stays above the main
window it belongs to, has the keyboard however it was opened and gives it
back to its list when it closes; the main window's stored rectangle is its
outer one, caption and borders included."""
import subprocess

import harness

NEWSRC = "alt.test: 1-10\ncomp.lang.c: 1-5\nrec.bicycles!\n"
FIND_TITLE = "Find"


def popup_of(desk):
    """The open popup menu: a window of the program's class that is none of
    its titled windows (popups carry no title and no process id)."""
    def find():
        titled = {w.wid for w in desk.windows()}
        r = desk.xdotool("search", "--onlyvisible", "--classname", "pelix", check=False)
        return [w for w in r.stdout.split() if w not in titled]
    found = harness.wait_until(find, 30, "a popup menu")
    return harness.Window(desk, found[-1])


def absolute_geometry(desk, wid):
    """(x, y, width, height) of a window's own area on the screen, from
    xwininfo (xdotool adds the frame's offset twice under a window manager)."""
    out = subprocess.run(["xwininfo", "-id", str(wid)], env=desk.env, capture_output=True,
                         text=True, check=True).stdout
    v = {}
    for line in out.splitlines():
        if ":" in line:
            k, _, val = line.strip().partition(":")
            v[k.strip()] = val.strip()
    return (int(v["Absolute upper-left X"]), int(v["Absolute upper-left Y"]), int(v["Width"]),
            int(v["Height"]))


def choose_in_popup(desk, prompt):
    """Moves the mouse down the open popup until the status bar shows the
    prompt of the wanted item, then clicks it: a menu item chosen by mouse."""
    x, y, w, h = absolute_geometry(desk, popup_of(desk).wid)
    for dy in range(4, h, 3):
        desk.move(x + w // 2, y + dy)
        if desk.state().status_text() == prompt:
            desk.click(x + w // 2, y + dy)
            return
    raise harness.Failure("no item of the popup shows %r" % prompt)


def toolbar_button_centre(desk, index_in_layout):
    """The centre of a tool-bar entry: entries are laid out from 6 pixels in,
    buttons 54 wide, separators 8 (the main window's tool-bar sizes)."""
    bar = desk.state().find(cls="CToolBar")
    x, y, w, h = bar.screen()
    return x + index_in_layout, y + 3 + 15


def open_find_by_menu_mouse(desk):
    desk.key("alt+g")
    choose_in_popup(desk, "Find the specified text")


def open_find_by_toolbar(desk):
    # Group list: Subscribe, sep, Open, sep, Scan, sep, Find ...
    x, y = toolbar_button_centre(desk, 6 + 3 * 54 + 3 * 8 + 27)
    desk.click(x, y)


def open_find_by_key(desk):
    desk.key("alt+F3")


OPENERS = [("menu by mouse", open_find_by_menu_mouse),
           ("tool bar", open_find_by_toolbar),
           ("Alt+F3", open_find_by_key)]


def find_edit(state):
    dlg = state.find(cls="CFindReplaceDialog")
    if dlg is None:
        return None
    for w in state.windows:
        if w.get("parent") == dlg["id"] and w.get("class") == "CEdit":
            return w
    return None


def case_find_field_has_the_keyboard_however_opened(desk):
    main = desk.start_pelix(newsrc=NEWSRC)
    for how, open_find in OPENERS:
        main.activate()
        open_find(desk)
        desk.wait_window(title=FIND_TITLE)
        state = desk.wait_state(lambda s: find_edit(s) is not None and s.focused() is not None
                                and s.focused()["id"] == find_edit(s)["id"],
                                what="the Find field to have the keyboard (%s)" % how)
        desk.type("comp")
        desk.wait_state(lambda s: find_edit(s) is not None and find_edit(s)["text"] == "comp",
                        what="typing to go into the Find field (%s)" % how)
        # Closing gives the keyboard back to the group list that owns it.
        desk.key("Escape")
        desk.wait_no_window(FIND_TITLE)
        state = desk.wait_state(lambda s: s.focused() is not None
                                and "CListBox" in s.focused()["kinds"].split(","),
                                what="the keyboard back in the group list (%s)" % how)
        harness.check(state.find(cls="CFindReplaceDialog") is None, "the dialog is gone")
    desk.quit()


def case_find_dialog_stays_above_the_main_window(desk):
    main = desk.start_pelix(newsrc=NEWSRC)
    desk.key("alt+F3")
    dlg = desk.wait_window(title=FIND_TITLE)
    desk.settle()
    x, y, w, h = absolute_geometry(desk, dlg.wid)
    before = desk.screenshot().crop(x, y, w, h)
    # A click on the main window, away from the dialog: the group list.
    lst = desk.state().find(kind="CListBox")
    lx, ly = lst.point(0.5, 0.9)
    desk.click(lx, ly)
    desk.settle()
    after = desk.screenshot().crop(x, y, w, h)
    harness.check(before.data == after.data, "the Find dialog is still on top after the click")
    if desk.wm:
        props = subprocess.run(["xprop", "-id", dlg.wid, "WM_TRANSIENT_FOR",
                                "_NET_WM_WINDOW_TYPE"], env=desk.env, capture_output=True,
                               text=True).stdout
        harness.check(("window id # " + hex(int(main.wid))) in props,
                      "the dialog is transient for the main window: %s" % props)
        harness.check("_NET_WM_WINDOW_TYPE_DIALOG" in props, "a dialog window: %s" % props)
    desk.key("Escape")
    desk.quit()


def frame_extents(desk, wid):
    out = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], env=desk.env,
                         capture_output=True, text=True).stdout
    if "=" not in out:
        return (0, 0, 0, 0)
    return tuple(int(v) for v in out.split("=", 1)[1].split(","))


def case_main_window_outer_rectangle_is_the_stored_one(desk):
    main = desk.start_pelix(newsrc=NEWSRC)

    def outer():
        x, y, w, h = absolute_geometry(desk, main.wid)
        left, right, top, bottom = frame_extents(desk, main.wid)
        return (x - left, y - top, w + left + right, h + top + bottom)

    # m = SM_CYCAPTION + SM_CYFRAME (28 here) from the left, top and right
    # edges of the 1024 x 768 screen, the bottom one icon spacing (75) up.
    expected = (28, 28, 1024 - 2 * 28, 768 - 75 - 28)
    harness.wait_until(lambda: outer() == expected, 45,
                       "the main window's outer rectangle to be %r" % (expected,))
    if desk.wm:
        left, right, top, bottom = frame_extents(desk, main.wid)
        harness.check(top > 0, "openbox gave the window a caption")
    desk.quit()


if __name__ == "__main__":
  harness.main([case_find_field_has_the_keyboard_however_opened,
                case_find_dialog_stays_above_the_main_window,
                case_main_window_outer_rectangle_is_the_stored_one])
