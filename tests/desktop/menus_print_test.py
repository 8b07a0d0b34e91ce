"""Menus, child windows, status texts and printing on a real desktop: grayed
items and the Window list show their prompts when highlighted, Ctrl+F6 and
Ctrl+Shift+F6 go round the child windows, an opened article's status text
stays, and an article printed to PDF is as large as on the screen, on the
paper Print Setup chose."""
import os
import re
import subprocess

import harness
import window_relations_test as relations

NEWSRC = "alt.test: 1-10\ncomp.lang.c: 1-5\n"
LOADED = "Loaded article by Martin Walsh from Tarnbrook Software Ltd."
ARTICLE = "Prototype of new newsreader"


def active_child_caption(desk):
    title = desk.main_window().title() or ""
    return title.split(" - ", 1)[1] if " - " in title else None


def wait_active(desk, caption):
    harness.wait_until(lambda: active_child_caption(desk) == caption, 45,
                       "the active child window to be %r" % caption)


def open_article_view(desk):
    """From the group list to the article view with the keyboard: Enter
    opens a folder or an item, Down moves to the next row."""
    desk.key("Return")  # Subscribed
    desk.wait_state(lambda s: s.find(kind="CListBox").int("count") > 2, what="Subscribed open")
    desk.key("Down", "Return")  # alt.test: its article list
    wait_active(desk, "Articles - alt.test")
    desk.wait_state(lambda s: any(w.get("text") == "Articles - alt.test" for w in s.windows),
                    what="the article list")
    for _ in range(3):  # Item 11000, 11100, 11110 open one below the other
        desk.key("Return", "Down")
    desk.key("Return")  # Item 11111, a leaf: the article view
    wait_active(desk, ARTICLE)


def case_grayed_items_and_window_entries_show_their_prompts(desk):
    main = desk.start_pelix(newsrc=NEWSRC)
    main.activate()
    # Group: Open, Scan, Find..., Find next (grayed: nothing handles it).
    desk.key("alt+g", "Down", "Down", "Down")
    desk.wait_state(lambda s: s.status_text() == "Find the next occurance of the search string.",
                    what="the grayed item's prompt, reached by the arrow keys")
    desk.key("Up")
    desk.wait_state(lambda s: s.status_text() == "Find the specified text", what="Find's prompt")
    # The same grayed item under the mouse.
    x, y, w, h = relations.absolute_geometry(desk, relations.popup_of(desk).wid)
    seen = set()
    for dy in range(3, h, 3):
        desk.move(x + w // 2, y + dy)
        seen.add(desk.state().status_text())
    harness.check("Find the next occurance of the search string." in seen,
                  "the grayed item's prompt under the mouse: %r" % seen)
    desk.key("Escape", "Escape")
    desk.wait_state(lambda s: s.status_text() == "For Help, press F1", what="the idle prompt")
    # Window: New Window, Cascade, Tile, Arrange Icons, Group Window (grayed),
    # then the open windows.
    desk.key("alt+w", "Down", "Down", "Down", "Down")
    desk.wait_state(lambda s: s.status_text() == "Open, or create new Group List window.",
                    what="the prompt of Group Window, which is grayed")
    desk.key("Down")
    desk.wait_state(lambda s: s.status_text() == "Bring this window to the front",
                    what="the prompt of an open window's entry")
    desk.key("Escape", "Escape")
    desk.quit()


def case_ctrl_f6_goes_round_the_child_windows(desk):
    desk.start_pelix(newsrc=NEWSRC)
    open_article_view(desk)
    start = active_child_caption(desk)
    forward = []
    for _ in range(3):
        desk.key("ctrl+F6")
        harness.wait_until(lambda: active_child_caption(desk) != (forward[-1] if forward
                                                                   else start),
                           5, "Ctrl+F6 to activate another child window")
        forward.append(active_child_caption(desk))
    harness.check_equal(len(set(forward)), 3, "windows Ctrl+F6 visits")
    harness.check_equal(forward[-1], start, "Ctrl+F6 comes round to the first window")
    backward = []
    for _ in range(3):
        desk.key("ctrl+shift+F6")
        harness.wait_until(lambda: active_child_caption(desk) != (backward[-1] if backward
                                                                   else start),
                           5, "Ctrl+Shift+F6 to activate another child window")
        backward.append(active_child_caption(desk))
    harness.check_equal(backward, [forward[1], forward[0], start],
                        "Ctrl+Shift+F6 goes the other way round")
    desk.quit()


def case_loaded_article_text_stays_in_new_and_reused_views(desk):
    desk.start_pelix(newsrc=NEWSRC)
    harness.check_equal(desk.state().status_text(), "For Help, press F1", "start-up's last text")
    open_article_view(desk)
    desk.settle()
    harness.check_equal(desk.state().status_text(), LOADED, "status after a new view")
    # Back to the article list, another article: the view is reused.
    desk.key("ctrl+F6")
    wait_active(desk, "Articles - alt.test")
    desk.key("Down", "Return")
    desk.wait_state(lambda s: s.status_text() == LOADED, what="the text in the reused view")
    desk.settle()
    harness.check_equal(desk.state().status_text(), LOADED, "status after a reused view")
    desk.quit()


def word_heights(pdf, env):
    """Heights in points of the words pdftotext finds on the first page, and
    the page's width and height."""
    out = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"], env=env,
                         capture_output=True, text=True, check=True).stdout
    page = re.search(r'<page width="([\d.]+)" height="([\d.]+)"', out)
    heights = [float(b) - float(a) for a, b in
               re.findall(r'<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)"', out)]
    return heights, (float(page.group(1)), float(page.group(2)))


def wait_keyboard(desk, window):
    """Waits until the X input focus is in the window (a dialog just shown)."""
    harness.wait_until(lambda: (desk.focused_window() or window).wid == window.wid
                       and desk.focused_window() is not None, 45,
                       "the keyboard in %r" % window)


def print_to_pdf(desk, pdf):
    if os.path.exists(pdf):
        os.remove(pdf)
    desk.key("ctrl+p")
    wait_keyboard(desk, desk.wait_window(title="Print"))
    desk.key("Return")
    harness.wait_until(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 500, 15,
                       "the PDF file %s" % pdf)
    desk.wait_no_window("Print")


def case_article_printed_to_pdf_is_as_large_as_on_screen(desk):
    harness.require_tools(["pdftotext"])
    desk.start_pelix(newsrc=NEWSRC)
    open_article_view(desk)
    body = [w for w in desk.state().find_all(cls="CpxEdit")][-1]
    desk.click(*body.point(0.5, 0.5))  # the body pane becomes the active view
    # The default file: the article's subject, in the current folder.
    pdf = os.path.join(desk.work, "run", ARTICLE + ".pdf")
    print_to_pdf(desk, pdf)
    heights, (width, height) = word_heights(pdf, desk.env)
    harness.check(len(heights) > 10, "words on the page: %d" % len(heights))
    # The panes' font: 12 pixels at 96 dots an inch, 9 points on the screen.
    screen_points = 12 * 72 / 96
    heights.sort()
    median = heights[len(heights) // 2]
    harness.check(abs(median - screen_points) <= 0.2 * screen_points,
                  "printed glyph height %.2f pt against %.2f pt on the screen"
                  % (median, screen_points))
    harness.check(height > width, "portrait page: %.0f x %.0f" % (width, height))

    # Print Setup: a PDF file (no printer here), landscape paper.
    desk.key("alt+f", "r")
    wait_keyboard(desk, desk.wait_window(title="Print Setup"))
    desk.key("alt+l")
    desk.settle()  # the Landscape button drawn checked
    desk.key("Return")
    desk.wait_no_window("Print Setup")
    print_to_pdf(desk, pdf)
    _, (width, height) = word_heights(pdf, desk.env)
    harness.check(width > height, "landscape page after Print Setup: %.0f x %.0f"
                  % (width, height))
    desk.quit()


if __name__ == "__main__":
    harness.main([case_grayed_items_and_window_entries_show_their_prompts,
                  case_ctrl_f6_goes_round_the_child_windows,
                  case_loaded_article_text_stays_in_new_and_reused_views,
                  case_article_printed_to_pdf_is_as_large_as_on_screen])
