"""Minimising a failing session and writing it as an end-to-end test.

Delta debugging (ddmin) over the session's actions keeps only those the fault
needs; then the subscription file is cut the same way, line by line, or left
out when the built-in list shows the fault too. The result is a script of the
end-to-end ring (tests/e2e/<name>.script, with fixtures/<name>.newsrc) whose
every action is followed by `check`, and its transcript as `.expected`.
"""

import concurrent.futures
import os
import threading

from soak_driver import run_script


def script_of(actions):
    """The replay of a session: start, each action with a check, then quit."""
    lines = ["start", "check"]
    for action in actions:
        lines += [action, "check"]
    lines.append("quit")
    return lines


class Tester:
    """Runs candidates and says whether they show the same fault."""

    def __init__(self, driver, folder, signature, jobs, budget):
        self.driver = driver
        self.folder = folder
        self.signature = signature
        self.jobs = max(1, jobs)
        self.budget = budget
        self.runs = 0
        self._lock = threading.Lock()
        self._counter = 0

    def fails(self, actions, newsrc_lines, newsrc_path):
        with self._lock:
            self._counter += 1
            n = self._counter
            self.runs += 1
        folder = os.path.join(self.folder, f"try-{n % (self.jobs * 4)}")
        newsrc = None
        if newsrc_lines is not None:
            os.makedirs(self.folder, exist_ok=True)
            newsrc = os.path.join(self.folder, f"newsrc-{n % (self.jobs * 4)}")
            with open(newsrc, "wb") as f:
                f.write(b"".join(newsrc_lines))
        elif newsrc_path is not None:
            newsrc = newsrc_path
        fault, _, _ = run_script(self.driver, folder, newsrc, script_of(actions))
        return fault is not None and fault.signature == self.signature

    def exhausted(self):
        return self.runs >= self.budget


def ddmin(items, test, jobs, out_of_budget):
    """The classic delta debugging loop: a smallest list of items (1-minimal
    where the budget allows) for which test still holds. Subsets and
    complements of one round are tried in parallel, the first that holds (in
    order) is taken."""
    n = 2
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        while len(items) >= 2 and not out_of_budget():
            size = len(items) / n
            chunks = [items[round(i * size):round((i + 1) * size)] for i in range(n)]
            chunks = [c for c in chunks if c]
            complements = [
                [x for j, c in enumerate(chunks) if j != i for x in c] for i in range(len(chunks))
            ]
            candidates = ([(c, 2) for c in chunks] if n > 2 else []) + \
                         [(c, max(n - 1, 2)) for c in complements]
            found = None
            for start in range(0, len(candidates), max(1, jobs)):
                batch = candidates[start:start + max(1, jobs)]
                results = list(pool.map(lambda c: test(c[0]), batch))
                for (candidate, next_n), ok in zip(batch, results):
                    if ok:
                        found = (candidate, next_n)
                        break
                if found or out_of_budget():
                    break
            if found:
                items, n = found[0], found[1]
                continue
            if n >= len(items):
                break
            n = min(len(items), n * 2)
    return items


def minimise(driver, folder, fault, actions, newsrc, jobs=4, budget=1500, log=print):
    """(actions, newsrc lines or None for the built-in list) of a smallest
    session that shows the same fault; None when the fault does not come back
    on replay."""
    tester = Tester(driver, folder, fault.signature, jobs, budget)
    actions = [a for a in actions if a != "quit"]
    if not tester.fails(actions, None, newsrc):
        log(f"  the fault does not come back on replay: {fault.signature}")
        return None
    actions = ddmin(actions, lambda a: tester.fails(a, None, newsrc), jobs, tester.exhausted)
    log(f"  {len(actions)} actions after {tester.runs} runs")
    lines = None
    if newsrc is not None:
        if tester.fails(actions, None, None):
            lines = None  # the built-in list shows it too
        elif tester.fails(actions, [], None):
            lines = []  # an empty file: the built-in list is not read then
        else:
            with open(newsrc, "rb") as f:
                all_lines = f.readlines()
            lines = ddmin(all_lines, lambda l: tester.fails(actions, l, None), jobs,
                          tester.exhausted)
            actions = ddmin(actions, lambda a: tester.fails(a, lines, None), jobs,
                            tester.exhausted)
            log(f"  {len(lines)} newsrc lines, {len(actions)} actions after {tester.runs} runs")
    return actions, lines


def write_e2e(driver, folder, directory, name, actions, newsrc_lines, comment):
    """Writes <name>.script, fixtures/<name>.newsrc and <name>.expected, the
    transcript as the end-to-end ring makes it. Returns that transcript's
    fault, None when the program now passes it."""
    script = script_of(actions)
    os.makedirs(os.path.join(directory, "fixtures"), exist_ok=True)
    with open(os.path.join(directory, name + ".script"), "w", encoding="utf-8") as f:
        for line in comment:
            f.write("# " + line + "\n")
        f.write("".join(l + "\n" for l in script))
    fixture = os.path.join(directory, "fixtures", name + ".newsrc")
    if newsrc_lines is not None:
        with open(fixture, "wb") as f:
            f.write(b"".join(newsrc_lines))
    elif os.path.exists(fixture):
        os.remove(fixture)
    return bless(driver, folder, directory, name)


def bless(driver, folder, directory, name):
    """Writes <name>.expected from what the driver prints for <name>.script;
    returns the fault the run shows, or None."""
    with open(os.path.join(directory, name + ".script"), encoding="utf-8") as f:
        script = f.read().splitlines()
    fixture = os.path.join(directory, "fixtures", name + ".newsrc")
    fault, lines, status = run_script(driver, os.path.join(folder, "bless-" + name),
                                      fixture if os.path.exists(fixture) else None, script)
    text = "".join(l + "\n" for l in lines) + f"# exit status {status}\n"
    with open(os.path.join(directory, name + ".expected"), "w", encoding="utf-8") as f:
        f.write(text)
    return fault
