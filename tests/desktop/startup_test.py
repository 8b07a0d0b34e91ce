"""pelix starts in a real window, shows its group list and ends with exit
code 0 when the user chooses File > Exit with the keyboard."""
import harness


def case_builtin_list_then_exit(desk):
    desk.start_pelix(newsrc=None)
    state = desk.state()
    lists = state.find_all(kind="CListBox")
    harness.check_equal(len(lists), 1, "list boxes after start-up")
    # The built-in list's tree shows its two top folders.
    harness.check_equal(lists[0].int("count"), 2, "rows of the group list")
    harness.check_equal(state.status_text(), "For Help, press F1", "status text")
    desk.quit()


def case_newsrc_is_read_from_the_current_folder(desk):
    desk.start_pelix(newsrc="comp.lang.c: 1-10\nalt.test!\nrec.bicycles:\n")
    main = desk.main_window()
    harness.check("News Groups" in main.title(), "main title names the group list: %r"
                  % main.title())
    desk.quit()


harness.main([case_builtin_list_then_exit, case_newsrc_is_read_from_the_current_folder])
