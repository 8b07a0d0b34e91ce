"""The harness's accessibility option: with a D-Bus session and the
accessibility bus, pelix registers itself there, where a screen reader
(here pyatspi, of the Debian interpreter) finds it."""
import os

import harness


def case_pelix_is_on_the_accessibility_bus(desk):
    desk.start_pelix()
    # pyatspi reaches the bus through this process's environment.
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = desk.env["DBUS_SESSION_BUS_ADDRESS"]
    os.environ["DISPLAY"] = desk.env["DISPLAY"]
    try:
        import pyatspi  # only /usr/bin/python3 has it
    except ImportError:
        harness.skip_or_fail("pyatspi is not installed for this interpreter")
    desktop = pyatspi.Registry.getDesktop(0)
    names = harness.wait_until(
        lambda: [n for n in (desktop.getChildAtIndex(i).name for i in range(desktop.childCount))
                 if n == "pelix"], 15, "pelix on the accessibility bus")
    harness.check_equal(names, ["pelix"], "applications named pelix")
    desk.quit()


harness.main([case_pelix_is_on_the_accessibility_bus], accessibility=True)
