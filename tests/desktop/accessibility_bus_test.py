"""The harness's accessibility option: with a D-Bus session and the
accessibility bus, pelix registers itself there, where a screen reader
(here pyatspi, of the Debian interpreter) finds it."""
import json
import os
import subprocess
import sys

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


def case_screen_reader_started_after_pelix_finds_it(desk):
    # pelix starts on a session bus without the accessibility bus; when that
    # bus comes later (a screen reader being turned on), pelix joins it.
    desk.stop_accessibility_bus()
    desk.start_pelix()
    desk.start_accessibility_bus()
    # A fresh process per look: the accessibility library keeps the first
    # bus it meets.
    probe = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")

    def pelix_tree():
        r = subprocess.run([sys.executable, probe, "tree", "0"], env=desk.env,
                           capture_output=True, text=True, timeout=60)
        return json.loads(r.stdout) if r.returncode == 0 and r.stdout.strip() else None
    tree = harness.wait_until(pelix_tree, 30, "pelix on the accessibility bus started after it",
                              interval=0.5)
    harness.check_equal(tree["name"], "pelix", "the application's name")
    desk.quit()


harness.main([case_pelix_is_on_the_accessibility_bus,
              case_screen_reader_started_after_pelix_finds_it], accessibility=True)
