"""The desktop ring's harness: the real pelix under Xvfb, driven from outside.

Every input a case sends is a real X event made by the XTest extension
(through xdotool), so it travels the same road as a person's keyboard and
mouse: the X server, Qt's xcb platform, the windowing layer's translation,
the program. What the program shows is read back from outside too: window
titles (xdotool), the clipboard and the primary selection (xclip), the
screen's pixels (xwd), and a read-only list of the program's windows that
pelix writes when asked (see Desktop.state).

A test script is a list of cases run by main():

    import harness

    def case_click_places_caret(desk):
        desk.start_pelix(newsrc="comp.lang.c: 1-10\\n")
        ...

    harness.main([case_click_places_caret])

main() reads the command line (--pelix PATH, --wm to run under openbox,
--accessibility for a D-Bus session with the accessibility bus, --artifacts
DIR for screenshots of failing cases) and gives each case a fresh Desktop:
its own Xvfb, its own window manager, its own scratch folder.

Desktop(wm=False, accessibility=False, size=(1024, 768))
    wm              start openbox, so windows get frames, focus and
                    stacking as under a real desktop
    accessibility   start a D-Bus session bus and the accessibility bus
                    (at-spi2-core) and run pelix with
                    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, so that pyatspi
                    (for /usr/bin/python3) can read what a screen reader
                    reads; desk.env holds DBUS_SESSION_BUS_ADDRESS for it

Missing tools skip the script (exit code 77), or fail it (exit code 1)
when PELIX_NO_SKIP=1 is set, so that a CI run never passes by skipping.
"""

import argparse
import ctypes
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77
MAIN_TITLE = "Fendrel/Kobbin/??? News Reader"
# Waits end as soon as their condition holds; the limit is only how long a
# loaded machine (a CI run with every ring in parallel) may take to get there.
DEFAULT_TIMEOUT = 45.0

_PR_SET_PDEATHSIG = 1


def _die_with_harness():
    # Runs in the child before it executes: the kernel ends it when the
    # harness ends, however that happens (a ctest time-out kills it), so no
    # X server or window manager outlives its test.
    try:
        ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
    except (OSError, AttributeError):
        pass


class Failure(AssertionError):
    """A case's expectation that did not hold."""


def no_skip():
    return os.environ.get("PELIX_NO_SKIP") == "1"


def skip_or_fail(why):
    """Ends the script: skipped, or failed under PELIX_NO_SKIP=1."""
    if no_skip():
        print("FAIL: %s (PELIX_NO_SKIP=1 forbids skipping)" % why, flush=True)
        sys.exit(1)
    print("SKIP: %s" % why, flush=True)
    sys.exit(SKIP)


def require_tools(tools):
    missing = [t for t in tools if shutil.which(t) is None and not os.path.exists(t)]
    if missing:
        skip_or_fail("not installed: " + ", ".join(missing))


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, what="the condition", interval=0.03):
    """Polls predicate until it returns a true value, which is returned.

    Raises Failure naming `what` (and the last value seen) after timeout
    seconds. Never a fixed sleep: the case goes on as soon as the program
    shows what it waits for.
    """
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = predicate()
        if last:
            return last
        if time.monotonic() >= deadline:
            raise Failure("timed out after %.1f s waiting for %s (last seen: %r)"
                          % (timeout, what, last))
        time.sleep(interval)


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise Failure("%s: expected %r, got %r" % (what, expected, actual))


class Image:
    """A screenshot: width, height and RGB bytes, read pixel by pixel."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def crop(self, x, y, w, h):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        rows = [self.data[(r * self.width + x0) * 3:(r * self.width + x1) * 3]
                for r in range(y0, y1)]
        return Image(max(0, x1 - x0), max(0, y1 - y0), b"".join(rows))

    def count(self, predicate):
        """How many pixels satisfy predicate((r, g, b))."""
        n = 0
        d = self.data
        for i in range(0, len(d), 3):
            if predicate((d[i], d[i + 1], d[i + 2])):
                n += 1
        return n

    def colours(self):
        return {tuple(self.data[i:i + 3]) for i in range(0, len(self.data), 3)}

    def save(self, path):
        """Writes the image as PNG (through ImageMagick)."""
        header = b"P6\n%d %d\n255\n" % (self.width, self.height)
        subprocess.run(["convert", "ppm:-", "png:" + path], input=header + self.data,
                       check=True)


def parse_ppm(blob):
    # P6, width, height, maxval, one whitespace byte, then the pixels.
    m = re.match(rb"P6\s+(?:#[^\n]*\s+)*(\d+)\s+(\d+)\s+(\d+)\s", blob)
    if m is None:
        raise Failure("screenshot is not a PPM image")
    w, h = int(m.group(1)), int(m.group(2))
    return Image(w, h, blob[m.end():m.end() + w * h * 3])


class Window:
    """A top-level X window of the program, found through xdotool."""

    def __init__(self, desk, wid):
        self.desk = desk
        self.wid = wid

    def __repr__(self):
        return "Window(%s %r)" % (self.wid, self.title())

    def title(self):
        r = self.desk.xdotool("getwindowname", self.wid, check=False)
        return r.stdout.rstrip("\n") if r.returncode == 0 else None

    def geometry(self):
        """(x, y, width, height) of the window's client area on the screen."""
        out = self.desk.xdotool("getwindowgeometry", "--shell", self.wid).stdout
        v = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"])

    def activate(self):
        """Raises and focuses the window: through the window manager when
        there is one, else by setting the X input focus."""
        if self.desk.wm:
            self.desk.xdotool("windowactivate", "--sync", self.wid, check=False)
        else:
            self.desk.xdotool("windowraise", self.wid, check=False)
            self.desk.xdotool("windowfocus", "--sync", self.wid, check=False)

    def exists(self):
        return self.desk.xdotool("getwindowname", self.wid, check=False).returncode == 0


class Desktop:
    def __init__(self, wm=False, accessibility=False, size=(1024, 768), artifacts=None):
        self.wm = wm
        self.accessibility = accessibility
        self.size = size
        self.artifacts = artifacts
        self.env = None
        self.work = None
        self.pelix_path = os.environ.get("PELIX_BINARY")
        self.pelix = None
        self._procs = []  # (name, Popen) started here, stopped in close()
        self._dump_serial = 0
        self._dump_path = None
        self._log = None

    # --- life ---------------------------------------------------------------------------
    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start(self):
        tools = ["Xvfb", "xdotool", "xclip", "xwd", "convert"]
        if self.wm:
            tools += ["openbox", "xprop"]
        if self.accessibility:
            tools += ["dbus-launch", "/usr/libexec/at-spi-bus-launcher"]
        require_tools(tools)
        self.work = tempfile.mkdtemp(prefix="pelix-desktop-")
        self.env = dict(os.environ)
        # The Qt of the X session, never the offscreen platform of the other rings.
        self.env.pop("QT_QPA_PLATFORM", None)
        for name in ("WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "SESSION_MANAGER"):
            self.env.pop(name, None)
        self.env["LANG"] = "C.UTF-8"
        self.env["LC_ALL"] = "C.UTF-8"
        if not self.accessibility:
            # No session bus: without an address Qt's D-Bus library would
            # start one of its own for the display (dbus-launch --autolaunch),
            # a daemon that outlives the test until its X server goes.
            self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(
                self.work, "no-session-bus")
        self._start_xvfb()
        if self.accessibility:
            self._start_accessibility_bus()
        if self.wm:
            self._start_openbox()

    def _spawn(self, name, argv, **kw):
        log = open(os.path.join(self.work, name + ".log"), "wb")
        kw.setdefault("stdout", log)
        kw.setdefault("stderr", subprocess.STDOUT)
        p = subprocess.Popen(argv, env=kw.pop("env", self.env), preexec_fn=_die_with_harness,
                             **kw)
        self._procs.append((name, p))
        return p

    def _start_xvfb(self):
        # A display number from a high range whose socket and lock file
        # are both absent: Xvfb's own choice of the lowest free number
        # collides with servers whose lock file has gone. Xvfb writes the
        # number on the given descriptor once it accepts clients. Another
        # server starting at the same moment can still take the number; it
        # then fails, and a new one is started on another. -noreset: when
        # its last client leaves, a resetting server writes its number to
        # the descriptor again, finds it closed and dies.
        last = ""
        rng = random.Random(os.getpid() ^ int(time.time() * 1000))
        for attempt in range(8):
            n = rng.randrange(100, 900)
            if (os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n)):
                continue
            r, w = os.pipe()
            w_, h_ = self.size
            xvfb = self._spawn("xvfb", ["Xvfb", ":%d" % n, "-displayfd", str(w), "-screen", "0",
                                        "%dx%dx24" % (w_, h_), "-nolisten", "tcp",
                                        "-noreset", "+extension", "XTEST"], pass_fds=(w,))
            os.close(w)
            number = b""
            deadline = time.monotonic() + 30
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                ready, _, _ = select.select([r], [], [], max(0.0, deadline - time.monotonic()))
                chunk = os.read(r, 64) if ready else b""
                if not chunk:
                    break
                number += chunk
            os.close(r)
            number = number.decode().strip()
            if number:
                self.display = ":" + number
                self.env["DISPLAY"] = self.display
                try:
                    wait_until(lambda: xvfb.poll() is None and self.xdotool(
                        "getdisplaygeometry", check=False).returncode == 0, 30,
                        "Xvfb on %s to accept clients" % self.display)
                    return
                except Failure:
                    pass
            last = self.log("xvfb")
            if xvfb.poll() is None:
                xvfb.kill()
            xvfb.wait()
            self._procs.remove(("xvfb", xvfb))
        raise Failure("Xvfb did not start:\n" + last)

    def _start_openbox(self):
        box = [self._spawn("openbox", ["openbox", "--sm-disable"])]

        def managed():
            if box[0].poll() is not None:  # it could not connect yet: again
                box[0] = self._spawn("openbox", ["openbox", "--sm-disable"])
                return False
            r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                               capture_output=True, text=True)
            return "window id" in r.stdout

        try:
            wait_until(managed, 60, "openbox to manage the screen", interval=0.1)
        except Failure as f:
            raise Failure("%s\nopenbox said:\n%s" % (f, self.log("openbox")))

    def _start_accessibility_bus(self):
        # --exit-with-x11: the bus daemon (which dbus-launch detaches from
        # us) also ends when the X server goes, should the harness be killed
        # before close() ends it.
        out = subprocess.run(["dbus-launch", "--sh-syntax", "--exit-with-x11"], env=self.env, capture_output=True,
                             text=True, check=True).stdout
        for name in ("DBUS_SESSION_BUS_ADDRESS", "DBUS_SESSION_BUS_PID"):
            m = re.search(name + r"='?([^';\n]*)'?;", out)
            if m is None:
                raise Failure("dbus-launch gave no " + name)
            self.env[name] = m.group(1)
        self._dbus_pid = int(self.env["DBUS_SESSION_BUS_PID"])
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"
        self.env["NO_AT_BRIDGE"] = "0"
        self.start_accessibility_bus()

    def _accessibility_bus_up(self):
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=self.env,
                           capture_output=True, text=True)
        return r.returncode == 0

    def start_accessibility_bus(self):
        """Starts the accessibility bus (at-spi-bus-launcher) on the session
        bus and waits until it answers there; start() does it for a Desktop
        with accessibility."""
        self._spawn("at-spi-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        if shutil.which("dbus-send"):
            wait_until(self._accessibility_bus_up, 60, "the accessibility bus", interval=0.1)

    def stop_accessibility_bus(self):
        """Stops the accessibility bus while the session bus goes on, as on
        a desktop whose screen reader has not been started yet."""
        require_tools(["dbus-send"])
        for name, p in [e for e in self._procs if e[0] == "at-spi-bus"]:
            p.terminate()
            p.wait(10)
            self._procs.remove((name, p))

        # Asked without starting it: the session bus starts the accessibility
        # bus for a call addressed to it, and may have started one of its own
        # while start_accessibility_bus waited for ours; that one goes too.
        def bus_call(method, *args):
            return subprocess.run(["dbus-send", "--session", "--print-reply",
                                   "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus." + method, *args],
                                  env=self.env, capture_output=True, text=True)

        def gone():
            r = bus_call("NameHasOwner", "string:org.a11y.Bus")
            if r.returncode == 0 and "boolean false" in r.stdout:
                return True
            m = re.search(r"uint32 (\d+)",
                          bus_call("GetConnectionUnixProcessID", "string:org.a11y.Bus").stdout)
            if m:
                try:
                    os.kill(int(m.group(1)), signal.SIGTERM)
                except ProcessLookupError:
                    pass
            return False
        wait_until(gone, 30, "the accessibility bus to go", interval=0.1)

    def close(self):
        """Stops pelix (if still running), the clipboard owners, openbox,
        the buses and Xvfb, and removes the scratch folder."""
        for name, p in reversed(self._procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self._procs = []
        if getattr(self, "_dbus_pid", None):
            try:
                os.kill(self._dbus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            self._dbus_pid = None
        if self.work and os.environ.get("PELIX_DESKTOP_KEEP") != "1":
            shutil.rmtree(self.work, ignore_errors=True)
        self.work = None

    def log(self, name):
        try:
            with open(os.path.join(self.work, name + ".log"), "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    # --- pelix ----------------------------------------------------------------------------
    def start_pelix(self, newsrc=None, env=None, wait=True):
        """Starts the built pelix in a scratch folder.

        newsrc: the text of the newsrc file to put there, or None for no
        file (pelix then shows its built-in list). With wait, returns the
        main window once it is mapped and start-up has finished (the group
        list is open and the program answers a state request).
        """
        if not self.pelix_path or not os.access(self.pelix_path, os.X_OK):
            raise Failure("no pelix binary (give --pelix or PELIX_BINARY): %r" % self.pelix_path)
        folder = os.path.join(self.work, "run")
        os.makedirs(folder, exist_ok=True)
        if newsrc is not None:
            with open(os.path.join(folder, "newsrc"), "wb") as f:
                f.write(newsrc.encode() if isinstance(newsrc, str) else newsrc)
        penv = dict(self.env)
        penv["QT_QPA_PLATFORM"] = "xcb"
        self._dump_path = os.path.join(self.work, "state.txt")
        self._dump_serial = 0  # each run counts its requests from 1
        if os.path.exists(self._dump_path):
            os.remove(self._dump_path)
        penv["PELIX_STATE_DUMP"] = self._dump_path
        if env:
            penv.update(env)
        self.pelix = self._spawn("pelix", [self.pelix_path], cwd=folder, env=penv)
        if not wait:
            return None
        self.main_window()
        self.wait_state(lambda s: s.find(kind="CListBox"), what="the group list")
        self.settle()
        return self.main_window()

    def running(self):
        return self.pelix is not None and self.pelix.poll() is None

    def newsrc_read(self):
        """How far pelix has read its newsrc, 0 to 1 (the read position of
        its descriptor for the file), or None while the file is not open."""
        newsrc = os.path.realpath(os.path.join(self.work, "run", "newsrc"))
        fds = "/proc/%d/fd" % self.pelix.pid
        try:
            size = os.path.getsize(newsrc)
            for fd in os.listdir(fds):
                try:
                    if os.readlink(os.path.join(fds, fd)) != newsrc:
                        continue
                    with open("/proc/%d/fdinfo/%s" % (self.pelix.pid, fd)) as info:
                        for line in info:
                            if line.startswith("pos:"):
                                return int(line.split()[1]) / max(size, 1)
                except OSError:
                    continue
        except OSError:
            pass
        return None

    def stop_during_load(self, shown, share=0.5, timeout=DEFAULT_TIMEOUT):
        """Stops pelix once it has read `share` of its newsrc and the screen
        shows shown() while it is stopped: input sent until resume() then
        arrives in the middle of the load, however fast the machine loads.
        pelix goes on between tries, as its last drawing may not have reached
        the X server yet. Fails when the load ends first."""
        deadline = time.monotonic() + timeout
        seen = False
        while time.monotonic() < deadline and self.running():
            read = self.newsrc_read()
            if read is None:
                if seen:
                    break
                continue
            seen = True
            if read < share:
                continue
            os.kill(self.pelix.pid, signal.SIGSTOP)
            if shown():
                return
            os.kill(self.pelix.pid, signal.SIGCONT)
        raise Failure("pelix was not caught in the middle of its load")

    def resume(self):
        """Lets pelix go on after stop_during_load()."""
        if self.running():
            os.kill(self.pelix.pid, signal.SIGCONT)

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for pelix to end; returns its exit code."""
        try:
            return self.pelix.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("pelix did not end within %.0f s" % timeout)

    def check_exit_zero(self, timeout=DEFAULT_TIMEOUT):
        rc = self.wait_exit(timeout)
        if rc != 0:
            raise Failure("pelix ended with exit code %d\n%s" % (rc, self.log("pelix")))

    def quit(self):
        """Ends pelix as a user does, through File > Exit (Alt+F, X), and
        checks that it exits with code 0."""
        main = self.main_window()
        main.activate()
        self.key("Escape")
        self.key("alt+f")
        self.key("x")
        self.check_exit_zero()

    # --- windows --------------------------------------------------------------------------
    def xdotool(self, *args, check=True):
        r = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                           capture_output=True, text=True)
        if check and r.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(map(str, args)), r.stderr.strip()))
        return r

    def windows(self, title=None, cls=None, visible=True, title_re=None):
        """Top-level windows whose title (or WM class) is the given text
        exactly, or whose title matches the regular expression title_re."""
        args = ["search", "--all"]
        if visible:
            args.append("--onlyvisible")
        if self.pelix is not None:
            args += ["--pid", str(self.pelix.pid)]
        if title_re is not None:
            args += ["--name", title_re]
        elif title is not None:
            args += ["--name", "^" + re.escape(title) + "$"]
        elif cls is not None:
            args += ["--class", "^" + re.escape(cls) + "$"]
        else:
            args += ["--name", "."]
        r = self.xdotool(*args, check=False)
        return [Window(self, w) for w in r.stdout.split()]

    def wait_window(self, title=None, cls=None, timeout=DEFAULT_TIMEOUT, title_re=None):
        found = wait_until(lambda: self.windows(title=title, cls=cls, title_re=title_re),
                           timeout, "a window titled %r" % (title or title_re or cls))
        return found[0]

    def wait_no_window(self, title, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: not self.windows(title=title), timeout, "%r to close" % title)

    def main_window(self):
        """The main window; its title carries the active child's after a dash."""
        return self.wait_window(title_re="^" + re.escape(MAIN_TITLE) + "( - .*)?$")

    def focused_window(self):
        r = self.xdotool("getwindowfocus", "-f", check=False)
        return Window(self, r.stdout.strip()) if r.returncode == 0 else None

    def wait_x_focus(self, title, timeout=DEFAULT_TIMEOUT):
        """Waits until the X server gives the keyboard to the top-level
        window titled title (under a window manager that follows the
        program's request a moment later), so that typed keys go there."""
        def focused():
            w = self.focused_window()
            return w is not None and w.title() == title
        wait_until(focused, timeout, "the keyboard focus on %r" % title)

    # --- input (XTest events through xdotool) ---------------------------------------------
    def key(self, *keys, delay=20):
        """Presses and releases each key combination in turn, as xdotool
        names them: "ctrl+c", "shift+KP_Add", "Return", "F3", "udiaeresis"."""
        self.xdotool("key", "--delay", delay, *keys)

    def add_keys(self, *keysyms):
        """Puts the given keysyms ("udiaeresis", "dead_diaeresis", "U65E5"
        for "日") on spare key codes of the X keyboard, before pelix starts.
        xdotool then presses those keys as they are; for a character without
        a key it would map a spare key code for the moment, and a program
        busy elsewhere may read the key after the mapping has gone again."""
        require_tools(["xmodmap"])
        table = subprocess.run(["xmodmap", "-pke"], env=self.env, capture_output=True,
                               text=True, check=True).stdout
        spare = [int(m.group(1)) for m in re.finditer(r"^keycode\s+(\d+)\s*=\s*$", table,
                                                       re.M)]
        spare = [k for k in spare if k > 8]
        if len(spare) < len(keysyms):
            raise Failure("not enough spare key codes for %r" % (keysyms,))
        exprs = []
        for code, sym in zip(reversed(spare), keysyms):
            exprs += ["-e", "keycode %d = %s" % (code, sym)]
        subprocess.run(["xmodmap"] + exprs, env=self.env, check=True)
        wanted = list(zip(reversed(spare), keysyms))

        def mapped():
            table = subprocess.run(["xmodmap", "-pke"], env=self.env, capture_output=True,
                                   text=True, check=True).stdout
            have = {int(m.group(1)): m.group(2).split()
                    for m in re.finditer(r"^keycode\s+(\d+)\s*=(.*)$", table, re.M)}
            return all(have.get(code, [None])[0:1] == [sym]
                       for code, sym in wanted)
        wait_until(mapped, what="the server's keyboard map to carry %r" % (keysyms,))

    def key_down(self, key):
        self.xdotool("keydown", key)

    def key_up(self, key):
        self.xdotool("keyup", key)

    def type(self, text, delay=20):
        """Types text key by key; characters without a key on the keyboard
        get one for the moment (xdotool maps a spare key code), so "ü" or
        "日" is one key press each."""
        self.xdotool("type", "--delay", delay, "--", text)

    def pointer(self):
        """Where the pointer is: (x, y) on the screen."""
        out = self.xdotool("getmouselocation", "--shell").stdout
        v = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(v["X"]), int(v["Y"])

    def move(self, x, y):
        # --sync waits for the pointer to arrive; it never arrives where it is.
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def click(self, x, y, button=1, count=1, modifiers=()):
        """Clicks at screen point (x, y) count times in quick succession
        (count=2 is a double click), holding the given modifier keys."""
        self.move(x, y)
        for m in modifiers:
            self.key_down(m)
        try:
            self.xdotool("click", "--repeat", count, "--delay", 60, button)
        finally:
            for m in reversed(modifiers):
                self.key_up(m)

    def double_click(self, x, y, modifiers=()):
        self.click(x, y, count=2, modifiers=modifiers)

    def drag(self, x0, y0, x1, y1, button=1, steps=8):
        """Presses at (x0, y0), moves in steps to (x1, y1) and releases."""
        self.move(x0, y0)
        self.xdotool("mousedown", button)
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        self.xdotool("mouseup", button)

    def wheel(self, x, y, clicks):
        """Turns the wheel over (x, y): positive clicks away from the user
        (scroll up), negative towards the user (scroll down)."""
        self.move(x, y)
        button = 4 if clicks > 0 else 5
        self.xdotool("click", "--repeat", abs(clicks), "--delay", 30, button)

    # --- selections -----------------------------------------------------------------------
    def selection(self, which="clipboard"):
        """The text of the clipboard ("clipboard") or the primary selection
        ("primary"), or None when nobody owns it."""
        try:
            r = subprocess.run(["xclip", "-o", "-selection", which, "-target", "UTF8_STRING"],
                               env=self.env, capture_output=True, timeout=5)
        except subprocess.TimeoutExpired:
            return None
        return r.stdout.decode("utf-8", errors="replace") if r.returncode == 0 else None

    def clipboard(self):
        return self.selection("clipboard")

    def primary(self):
        return self.selection("primary")

    def set_selection(self, text, which="clipboard"):
        """Makes xclip own the selection with text (until another client
        takes it or the desktop closes)."""
        p = self._spawn("xclip-" + which, ["xclip", "-quiet", "-i", "-selection", which],
                        stdin=subprocess.PIPE)
        p.stdin.write(text.encode())
        p.stdin.close()
        wait_until(lambda: self.selection(which) == text, 5, "xclip to own the " + which)

    def wait_clipboard(self, expected, which="clipboard", timeout=DEFAULT_TIMEOUT):
        return wait_until(lambda: self.selection(which) == expected, timeout,
                          "the %s to hold %r" % (which, expected)) and expected

    # --- the screen -----------------------------------------------------------------------
    def screenshot(self, path=None):
        """The whole screen as an Image (and as a PNG file when path is given)."""
        xwd = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True,
                             check=True).stdout
        ppm = subprocess.run(["convert", "xwd:-", "-depth", "8", "ppm:-"], input=xwd, capture_output=True,
                             check=True).stdout
        img = parse_ppm(ppm)
        if path:
            img.save(path)
        return img

    def settle(self, timeout=DEFAULT_TIMEOUT):
        """Waits until two screenshots in a row are the same: the program
        has drawn what its last input asked for."""
        prev = [None]

        def same():
            img = self.screenshot()
            ok = prev[0] is not None and img.data == prev[0]
            prev[0] = img.data
            return ok

        wait_until(same, timeout, "the screen to settle", interval=0.05)

    # --- the program's windows, read-only ------------------------------------------------
    def state(self, timeout=DEFAULT_TIMEOUT):
        """What pelix's windows hold now, as a State.

        pelix (started by start_pelix) writes a list of its windows to the
        file named by PELIX_STATE_DUMP whenever it receives SIGUSR1: each
        window's class, text, rectangle, visibility and focus, and for list
        boxes and edit controls their rows, selection and text. It is
        written by the program's event loop, so a state read after an input
        reflects every event handled before the request was.
        """
        if not self.running():
            raise Failure("pelix is not running\n" + self.log("pelix"))
        self._dump_serial += 1
        serial = self._dump_serial
        os.kill(self.pelix.pid, signal.SIGUSR1)
        text = wait_until(lambda: _read_if_serial(self._dump_path, serial), timeout,
                          "pelix to write its state")
        return State(text)

    def wait_state(self, predicate, timeout=DEFAULT_TIMEOUT, what="the state"):
        """Polls state() until predicate(state) is true; returns the state."""
        holder = [None]

        def ok():
            holder[0] = self.state()
            return predicate(holder[0])

        try:
            wait_until(ok, timeout, what, interval=0.05)
        except Failure as f:
            raise Failure("%s\nlast state:\n%s" % (f, holder[0].text if holder[0] else ""))
        return holder[0]


def _read_if_serial(path, serial):
    try:
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", errors="replace")
    except OSError:
        return None
    first = text.split("\n", 1)[0]
    return text if first == "serial %d" % serial else None


class WindowState:
    """One window in the program's dump: its fields as a dictionary
    (id, parent, class, text, rect, visible, focus; rows, cursel, sel ...)."""

    def __init__(self, fields, lines):
        self.fields = fields
        self.lines = lines  # the indented lines that follow (rows of a list)

    def __getitem__(self, key):
        return self.fields[key]

    def get(self, key, default=None):
        return self.fields.get(key, default)

    def __repr__(self):
        return "WindowState(%r)" % self.fields

    def screen(self):
        """(x, y, width, height) of the window's client area on the screen."""
        return tuple(int(v) for v in self.fields["screen"].split(","))

    def point(self, fx=0.5, fy=0.5):
        """A screen point inside the client area, as fractions of its size
        (or, for values above 1, pixels from its left and top edges)."""
        x, y, w, h = self.screen()
        px = int(fx) if fx > 1 else int(w * fx)
        py = int(fy) if fy > 1 else int(h * fy)
        return x + px, y + py

    def int(self, key):
        return int(self.fields[key])

    def rows(self):
        """A list box's rows in view: {index: (y, height)} in client coordinates."""
        out = {}
        for line in self.lines:
            m = re.match(r"row (\d+) y=(-?\d+) cy=(\d+)", line)
            if m:
                out[int(m.group(1))] = (int(m.group(2)), int(m.group(3)))
        return out

    def row_point(self, index, dx=50):
        """A screen point on a list box row's text (dx pixels from the left)."""
        y, cy = self.rows()[index]
        x0, y0, _, _ = self.screen()
        return x0 + dx, y0 + y + cy // 2


_FIELD = re.compile(r'(\w+)=("(?:[^"\\]|\\.)*"|\S+)')


_ESCAPES = {'"': '"', "\\": "\\", "n": "\n", "r": "\r", "t": "\t"}


def _unquote(v):
    """A dump text without its quotes and escapes (\\" \\\\ \\n \\r \\t \\xHH)."""
    if not v.startswith('"'):
        return v
    out = []
    i, body = 0, v[1:-1]
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            nxt = body[i + 1]
            if nxt == "x":
                out.append(chr(int(body[i + 2:i + 4], 16)))
                i += 4
                continue
            out.append(_ESCAPES.get(nxt, nxt))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


class State:
    """The parsed dump: a list of WindowState, plus the focus and active ids."""

    def __init__(self, text):
        self.text = text
        self.windows = []
        self.focus = None
        self.active = None
        for line in text.split("\n")[1:]:
            if line.startswith("focus "):
                self.focus = line.split()[1]
            elif line.startswith("active "):
                self.active = line.split()[1]
            elif line.startswith("window "):
                fields = {k: _unquote(v) for k, v in _FIELD.findall(line)}
                self.windows.append(WindowState(fields, []))
            elif line.startswith("  ") and self.windows:
                self.windows[-1].lines.append(_unquote_line(line.strip()))

    def find_all(self, cls=None, text=None, visible=None, kind=None):
        """Windows by run-time class, by a class they derive from (kind),
        by window text and by visibility."""
        out = []
        for w in self.windows:
            if cls is not None and w.get("class") != cls:
                continue
            if kind is not None and kind not in w.get("kinds", "").split(","):
                continue
            if text is not None and w.get("text") != text:
                continue
            if visible is not None and (w.get("visible") == "1") != visible:
                continue
            out.append(w)
        return out

    def find(self, cls=None, text=None, visible=None, kind=None):
        found = self.find_all(cls, text, visible, kind)
        return found[0] if found else None

    def by_id(self, wid):
        for w in self.windows:
            if w.get("id") == wid:
                return w
        return None

    def focused(self):
        return self.by_id(self.focus) if self.focus else None

    def child_frames(self):
        return [w for w in self.windows if w.get("mdichild") == "1"]

    def status_text(self):
        bar = self.find(kind="CStatusBar")
        return bar.get("text") if bar else None


def _unquote_line(s):
    if s.startswith('"') and s.endswith('"'):
        return _unquote(s)
    return s


# --- journeys through pelix that many cases share ---------------------------------------
ARTICLE_NEWSRC = "comp.lang.c: 1-10\n"


def open_article_view(desk):
    """From a fresh start with ARTICLE_NEWSRC (whose one group folds into
    the first row): opens the group, then an article, all by double-clicks;
    returns the state with the article view open (two edit views, the
    header first)."""
    state = desk.state()
    groups = state.find(kind="CListBox")
    desk.double_click(*groups.row_point(0))
    state = desk.wait_state(lambda s: len(s.find_all(kind="CListBox")) == 2,
                            what="an article list")
    articles = [w for w in state.find_all(kind="CListBox") if w["id"] != groups["id"]][0]
    aid = articles["id"]
    state = desk.wait_state(lambda s: s.by_id(aid).int("count") == 9,
                            what="the article list's nine rows")
    # The first item opened fully; its fourth row is an article.
    desk.double_click(*state.by_id(aid).row_point(0), modifiers=("shift",))
    state = desk.wait_state(lambda s: s.by_id(aid).int("count") > 9,
                            what="the first item to open")
    desk.double_click(*state.by_id(aid).row_point(3))
    state = desk.wait_state(lambda s: len(s.find_all(kind="CEditView")) == 2,
                            what="an article view")
    desk.settle()
    return desk.state()


# --- running a script ---------------------------------------------------------------------
def main(cases, accessibility=False):
    """Runs each case on a fresh Desktop; the exit code says how it went."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--pelix", default=os.environ.get("PELIX_BINARY"))
    ap.add_argument("--wm", action="store_true", help="run under openbox")
    ap.add_argument("--accessibility", action="store_true", default=accessibility)
    ap.add_argument("--artifacts", default=os.environ.get("PELIX_DESKTOP_ARTIFACTS"))
    ap.add_argument("-k", dest="only", help="run only the cases whose name contains this")
    args = ap.parse_args()

    # A terminated script (ctest's time-out, Ctrl+C) still closes its
    # desktop: the signal becomes an exit that runs the finally below.
    def stop(signum, _frame):
        raise SystemExit(128 + signum)
    for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(signum, stop)
    failed = []
    for case in cases:
        name = case.__name__
        if args.only and args.only not in name:
            continue
        started = time.monotonic()
        desk = Desktop(wm=args.wm, accessibility=args.accessibility, artifacts=args.artifacts)
        desk.pelix_path = args.pelix
        try:
            desk.start()
            case(desk)
            print("PASS %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
        except SystemExit:
            raise
        except BaseException:
            failed.append(name)
            print("FAIL %s" % name, flush=True)
            traceback.print_exc()
            if desk.work:
                if args.artifacts:
                    os.makedirs(args.artifacts, exist_ok=True)
                    try:
                        desk.screenshot(os.path.join(args.artifacts, name + ".png"))
                    except Exception:
                        pass
                log = desk.log("pelix")
                if log:
                    print("--- pelix output ---\n" + log, flush=True)
        finally:
            desk.close()
    if failed:
        print("%d case(s) failed: %s" % (len(failed), ", ".join(failed)), flush=True)
        sys.exit(1)
