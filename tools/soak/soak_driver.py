"""Runs pelix-drive for the soak tool: a session step by step through a pipe,
or a whole script at once, and tells a fault from a clean run.

A fault is anything a person would call broken: the program stopped (a crash,
a sanitizer's report, an exit status other than 0), an invariant check failed
(`check: fail ...`), an action hung, or quitting did not end the program with
`exit: 0`. Every fault has a signature, a short text that stays the same when
the same fault is met by another road, so that minimising keeps to one fault.
"""

import os
import re
import select
import shutil
import subprocess
import time

# The driver prints one command's output and then waits for the next line,
# so a session can be run a step at a time.
STEP_TIMEOUT = float(os.environ.get("PELIX_SOAK_STEP_TIMEOUT", "120"))

SANITIZER_ENV = {
    "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1:print_summary=1",
    "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
    "QT_QPA_PLATFORM": "offscreen",
}


def quote(text):
    """A text as the driver's lexer reads it back (docs/automation.md)."""
    out = []
    for ch in text:
        if ch == '"':
            out.append('\\"')
        elif ch == "\\":
            out.append("\\\\")
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\r":
            out.append("\\r")
        elif ch == "\t":
            out.append("\\t")
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def driver_env():
    env = dict(os.environ)
    for key, value in SANITIZER_ENV.items():
        env.setdefault(key, value)
    # Sanitizer reports must name our sources.
    env.setdefault("ASAN_SYMBOLIZER_PATH", shutil.which("llvm-symbolizer") or "")
    if not env["ASAN_SYMBOLIZER_PATH"]:
        del env["ASAN_SYMBOLIZER_PATH"]
    return env


def prepare_folder(folder, newsrc):
    """An empty folder with the session's newsrc (none: the built-in list)."""
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    if newsrc is not None:
        shutil.copyfile(newsrc, os.path.join(folder, "newsrc"))


class Fault:
    def __init__(self, kind, signature, detail):
        self.kind = kind  # "sanitizer", "check", "hang", "exit", "quit"
        self.signature = signature
        self.detail = detail

    def __str__(self):
        return f"{self.kind}: {self.signature}"


_FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ in (.+?) (/\S+|\.\./\S+)")
_REPORT = re.compile(
    r"(ERROR: AddressSanitizer: [\w-]+|ERROR: LeakSanitizer: [\w ]+|runtime error: .*|"
    r"AddressSanitizer:DEADLYSIGNAL|ERROR: AddressSanitizer: SEGV)"
)


def sanitizer_signature(stderr):
    """The kind of report and the first frames of the program's own code."""
    match = _REPORT.search(stderr)
    if not match:
        return None
    kind = match.group(1)
    if kind.startswith("runtime error:"):
        kind = "runtime error: " + re.sub(r"0x[0-9a-f]+|\d+", "N", kind[15:])[:80]
    frames = []
    start = stderr[match.start():]
    for line in start.splitlines():
        m = _FRAME.match(line)
        if not m:
            continue
        function, where = m.group(1), m.group(2)
        if "/platform/" in where or "/frames/" in where or "/hierlist/" in where or \
                "/model/" in where or "/views/" in where or "/pattern/" in where or \
                "/tools/drive/" in where or where.startswith("../"):
            function = re.sub(r"\(.*", "", function)
            frames.append(function)
        if len(frames) == 3:
            break
    return kind + " in " + " < ".join(frames) if frames else kind


def check_signature(line):
    """A failed check without the row numbers and texts that vary."""
    text = line[len("check: fail "):]
    text = re.sub(r'"(?:[^"\\]|\\.)*"', "T", text)
    return re.sub(r"-?\d+", "N", text)


def judge(lines, stderr, status, ended, timed_out):
    """The fault of a finished run, or None for a clean one."""
    sanitizer = sanitizer_signature(stderr)
    if sanitizer:
        return Fault("sanitizer", sanitizer, stderr[-20000:])
    for line in lines:
        if line.startswith("check: fail "):
            return Fault("check", check_signature(line), line)
    if timed_out:
        return Fault("hang", "an action did not finish", "")
    # The sessions act only on rows and windows that exist, so a command the
    # driver could not carry out means the program did not do what a person
    # saw it offer.
    for line in lines:
        if line.startswith("error: ") and line != "error: the program has ended":
            return Fault("error", check_signature("check: fail " + line[7:]), line)
    if status is not None and status < 0:
        return Fault("exit", f"killed by signal {-status}", stderr[-4000:])
    if ended and "exit: 0" not in lines:
        quit_lines = [l for l in lines if l.startswith("exit:") or "did not close" in l]
        return Fault("quit", "no clean quit: " + (quit_lines[-1] if quit_lines else "nothing"),
                     "")
    if status not in (0, None) and not (status == 1 and "exit: 0" in lines):
        return Fault("exit", f"exit status {status}", stderr[-4000:])
    return None


class Session:
    """pelix-drive running in a folder, fed one action at a time."""

    def __init__(self, driver, folder):
        self.folder = folder
        self.stderr_path = os.path.join(folder, "stderr.txt")
        self._stderr = open(self.stderr_path, "wb")
        self.proc = subprocess.Popen(
            [driver], cwd=folder, env=driver_env(), stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=self._stderr, bufsize=0)
        self._buffer = b""
        self.transcript = []
        self.timed_out = False

    def _read_line(self, deadline):
        while b"\n" not in self._buffer:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                self.timed_out = True
                return None
            ready, _, _ = select.select([self.proc.stdout], [], [], remaining)
            if not ready:
                continue
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                return None
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        return line.decode("utf-8", "replace")

    def send(self, lines, until):
        """Sends lines; returns the output up to and including the first line
        that starts with `until`, or None when the driver stopped or hung."""
        self.transcript += ["> " + l for l in lines]
        try:
            self.proc.stdin.write("".join(l + "\n" for l in lines).encode())
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            return None
        out = []
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            line = self._read_line(deadline)
            if line is None:
                return None
            out.append(line)
            self.transcript.append(line)
            if line.startswith(until):
                return out

    def finish(self):
        """Ends the driver (its standard input closed) and judges the run."""
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        if self.timed_out:
            self.proc.kill()
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            line = self._read_line(deadline)
            if line is None:
                break
            self.transcript.append(line)
        try:
            status = self.proc.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.timed_out = True
            self.proc.kill()
            status = self.proc.wait()
        self._stderr.close()
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            stderr = f.read()
        return judge(self.transcript, stderr, status, True, self.timed_out), status


def run_script(driver, folder, newsrc, script_lines, timeout=None):
    """Runs a whole script in a fresh folder; (fault or None, transcript lines,
    exit status)."""
    prepare_folder(folder, newsrc)
    script = os.path.join(folder, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write("".join(l + "\n" for l in script_lines))
    limit = timeout or STEP_TIMEOUT * 4
    timed_out = False
    try:
        proc = subprocess.run([driver, script], cwd=folder, env=driver_env(),
                              capture_output=True, timeout=limit)
        out, err, status = proc.stdout, proc.stderr, proc.returncode
    except subprocess.TimeoutExpired as e:
        out, err, status, timed_out = e.stdout or b"", e.stderr or b"", None, True
    lines = out.decode("utf-8", "replace").splitlines()
    stderr = err.decode("utf-8", "replace")
    ended = any(l.strip() == "quit" for l in script_lines)
    return judge(lines, stderr, status, ended, timed_out), lines, status
