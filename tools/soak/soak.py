#!/usr/bin/python3
"""Long random sessions through pelix-drive, with the invariants checked after
every action (docs/robustness.md).

  soak.py run --driver D --seed S [--actions N] [--list L]
        one session; exit 0 when it is clean, 1 on a fault, 77 when its list
        needs ../shared/data and that is absent (1 with PELIX_NO_SKIP=1)
  soak.py many --driver D (--count N | --seeds A,B,..) [--jobs J] [--actions N]
        [--lists L,..] [--minimise] [--findings DIR]
        many sessions in parallel; a summary, and each new fault minimised
        into an end-to-end test under DIR
  soak.py minimise --driver D --seed S [--actions N] [--list L] [--name NAME]
        [--e2e DIR]
        runs one session and writes its fault, minimised, as DIR/NAME.script
        (tests/e2e by default) with its fixture and .expected
  soak.py bless --driver D NAME.. [--e2e DIR]
        writes NAME.expected anew from what the driver prints now

Lists: builtin (no newsrc), dank (2,466 lines), alyptik (3,404 lines), big
(109,364 lines), jnewsrc (the same server in another format).
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from soak_actions import Generator, parse_rows, parse_state  # noqa: E402
from soak_driver import Session, prepare_folder  # noqa: E402
from soak_minimise import bless, minimise, write_e2e  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LISTS = {
    "builtin": None,
    "dank": "dankamongmen-dankhome.newsrc",
    "alyptik": "alyptik.newsrc",
    "big": "bbrasky-dotnewsrc.newsrc",
    "jnewsrc": "bbrasky-jnewsrc-as.newsrc",
}
SKIPPED = 77


def data_dir():
    return os.environ.get("PELIX_SHARED_DATA", os.path.join(ROOT, "..", "shared", "data"))


def newsrc_of(name):
    """The path of a list's file; None for the built-in list. Raises
    FileNotFoundError when the shared data is absent."""
    if LISTS[name] is None:
        return None
    path = os.path.join(data_dir(), LISTS[name])
    if not os.path.exists(path):
        raise FileNotFoundError(path)
    return path


def group_names(newsrc):
    if newsrc is None:
        return []
    names = []
    with open(newsrc, "rb") as f:
        for raw in f:
            line = raw.decode("latin-1")
            end = min([i for i in (line.find(":"), line.find("!")) if i > 0] or [0])
            if end > 0:
                names.append(line[:end].strip())
    return names


def run_session(driver, folder, seed, length, list_name):
    """One session; a dictionary with its seed, list, actions and fault."""
    newsrc = newsrc_of(list_name)
    prepare_folder(folder, newsrc)
    gen = Generator(f"{list_name}-{seed}", length, group_names(newsrc))
    session = Session(driver, folder)
    actions = []
    ended = False
    started = time.monotonic()
    out = session.send(["start", "check", "state"], ("state:", "error:"))
    state = parse_state(out[-1]) if out and out[-1].startswith("state:") else None
    stopped = out is None or state is None or any(l.startswith("check: fail") for l in out)
    while not stopped and len(actions) < length:
        rows = None
        if gen.wants_rows(state):
            listing = session.send(["rows", "state"], "state:")
            if listing is None:
                break
            rows = parse_rows(listing)
        action = gen.next_action(state, rows)
        actions.append(action)
        out = session.send([action, "check", "state"],
                           ("state:", "error: the program has ended"))
        if out is None or any(l.startswith("check: fail") for l in out):
            break
        if any(l.startswith("exit:") for l in out):
            ended = True
            break
        state = parse_state(out[-1])
    else:
        if not stopped:
            action = gen.last_action(state)
            actions.append(action)
            out = session.send([action], ("exit:", "error:", "disabled:"))
            ended = out is not None
    fault, status = session.finish()
    with open(os.path.join(folder, "actions.txt"), "w", encoding="utf-8") as f:
        f.write("".join(a + "\n" for a in actions))
    with open(os.path.join(folder, "transcript.txt"), "w", encoding="utf-8") as f:
        f.write("".join(l + "\n" for l in session.transcript))
    return {
        "seed": seed, "list": list_name, "length": length, "actions": len(actions),
        "ended": ended, "status": status, "seconds": round(time.monotonic() - started, 1),
        "fault": None if fault is None else {"kind": fault.kind, "signature": fault.signature},
        "fault_object": fault, "action_list": actions, "newsrc": newsrc, "folder": folder,
    }


def describe(result):
    head = f"seed {result['seed']} on {result['list']}: {result['actions']} actions " \
           f"in {result['seconds']} s"
    if result["fault"] is None:
        return head + ", clean"
    return head + f", FAULT {result['fault']['kind']}: {result['fault']['signature']}"


def no_skip():
    return os.environ.get("PELIX_NO_SKIP") == "1"


def cmd_run(args):
    try:
        result = run_session(args.driver, args.work or os.path.join(
            os.getcwd(), f"soak-{args.list}-{args.seed}"), args.seed, args.actions, args.list)
    except FileNotFoundError as e:
        print(f"soak: {e} is absent; the session on the {args.list} list "
              f"{'cannot run' if no_skip() else 'is skipped'}")
        return 1 if no_skip() else SKIPPED
    print(describe(result))
    if result["fault"] is not None:
        print(f"the session is in {result['folder']} (actions.txt, transcript.txt, stderr.txt); "
              f"minimise it with: {sys.argv[0]} minimise --driver {args.driver} "
              f"--seed {args.seed} --actions {args.actions} --list {args.list}")
        obj = result["fault_object"]
        if obj.detail:
            print(obj.detail[-6000:])
        return 1
    shutil.rmtree(result["folder"], ignore_errors=True)
    return 0


def minimise_result(args, result, directory, name, log=print):
    fault = result["fault_object"]
    found = minimise(args.driver, os.path.join(result["folder"], "minimise"), fault,
                     result["action_list"], result["newsrc"], jobs=args.minimise_jobs,
                     log=log)
    if found is None:
        return None
    actions, lines = found
    comment = [
        f"A random session (seed {result['seed']}, {result['length']} actions on the "
        f"{result['list']} list) cut down to what shows:",
        f"{fault.kind}: {fault.signature}",
    ]
    now = write_e2e(args.driver, result["folder"], directory, name, actions, lines, comment)
    log(f"  written {os.path.join(directory, name)}.script ({len(actions)} actions"
        f"{'' if lines is None else f', {len(lines)} newsrc lines'}); the driver now "
        f"{'still fails: ' + str(now) if now else 'passes it'}; add {name} to the list in "
        f"tests/e2e/CMakeLists.txt to run it with the end-to-end ring")
    return name


def cmd_many(args):
    if args.seeds:
        seeds = [int(s) for s in args.seeds.split(",")]
    else:
        rng = random.Random()
        seeds = [rng.randrange(1, 10 ** 9) for _ in range(args.count)]
    lists = args.lists.split(",")
    jobs = []
    for i, seed in enumerate(seeds):
        list_name = lists[i % len(lists)]
        try:
            newsrc_of(list_name)
        except FileNotFoundError:
            if no_skip():
                print(f"soak: the {list_name} list needs {data_dir()}, which is absent")
                return 1
            continue
        jobs.append((seed, list_name))
    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    results_path = os.path.join(work, "results.jsonl")
    seen = {}
    known = {}
    total_actions = 0
    faults = 0
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {
            pool.submit(run_session, args.driver, os.path.join(work, f"{l}-{s}"), s,
                        args.actions, l): (s, l) for s, l in jobs
        }
        for future in concurrent.futures.as_completed(futures):
            result = future.result()
            total_actions += result["actions"]
            print(describe(result), flush=True)
            with open(results_path, "a", encoding="utf-8") as f:
                record = {k: result[k] for k in ("seed", "list", "length", "actions",
                                                 "ended", "status", "seconds", "fault")}
                f.write(json.dumps(record) + "\n")
            if result["fault"] is None:
                shutil.rmtree(result["folder"], ignore_errors=True)
                continue
            signature = result["fault"]["signature"]
            if any(k in signature for k in args.known):
                known.setdefault(signature, []).append(result)
                continue
            faults += 1
            seen.setdefault(signature, []).append(result)
    print(f"\n{len(jobs)} sessions, {total_actions} actions in "
          f"{round(time.monotonic() - started)} s; {faults} with a fault, "
          f"{len(seen)} different faults; {sum(len(r) for r in known.values())} with a "
          f"known fault")
    for title, faults_of in (("", seen), ("known: ", known)):
        for signature, results in sorted(faults_of.items(), key=lambda kv: -len(kv[1])):
            print(f"  {title}{len(results)} x {signature}  (e.g. seed {results[0]['seed']} "
                  f"on {results[0]['list']})")
    if args.minimise and seen:
        findings = os.path.abspath(args.findings)
        for signature, results in seen.items():
            smallest = min(results, key=lambda r: r["actions"])
            name = f"soak_{smallest['list']}_{smallest['seed']}"
            print(f"minimising {name}: {signature}")
            minimise_result(args, smallest, findings, name)
    return 1 if faults else 0


def cmd_minimise(args):
    folder = os.path.abspath(args.work or f"soak-{args.list}-{args.seed}")
    result = run_session(args.driver, folder, args.seed, args.actions, args.list)
    print(describe(result))
    if result["fault"] is None:
        return 0
    name = args.name or f"soak_{args.list}_{args.seed}"
    return 0 if minimise_result(args, result, os.path.abspath(args.e2e), name) else 1


def cmd_bless(args):
    status = 0
    for name in args.names:
        fault = bless(args.driver, os.path.abspath("soak-bless"), os.path.abspath(args.e2e), name)
        print(f"{name}: {'FAULT ' + str(fault) if fault else 'clean'}")
        status |= 1 if fault else 0
    return status


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)

    def common(p):
        p.add_argument("--driver", required=True, help="the pelix-drive to run")
        p.add_argument("--actions", type=int, default=800, help="actions per session")
        p.add_argument("--work", help="folder for the sessions")
        p.add_argument("--minimise-jobs", type=int, default=4,
                       help="replays run at once while minimising")

    p = sub.add_parser("run")
    common(p)
    p.add_argument("--seed", type=int, required=True)
    p.add_argument("--list", choices=LISTS, default="builtin")
    p.set_defaults(func=cmd_run)

    p = sub.add_parser("many")
    common(p)
    p.add_argument("--count", type=int, default=10, help="fresh random seeds")
    p.add_argument("--seeds", help="these seeds instead, comma-separated")
    p.add_argument("--lists", default="builtin,dank,alyptik",
                   help="lists the sessions take in turn")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    p.add_argument("--minimise", action="store_true",
                   help="minimise one session of each fault into an end-to-end test")
    p.add_argument("--findings", default="soak-findings",
                   help="where minimised tests go (the layout of tests/e2e)")
    p.add_argument("--known", action="append", default=[],
                   help="a fault whose signature holds this text is counted apart and not "
                        "minimised (a fault being mended elsewhere); may be repeated")
    p.set_defaults(func=cmd_many, work=None)

    p = sub.add_parser("minimise")
    common(p)
    p.add_argument("--seed", type=int, required=True)
    p.add_argument("--list", choices=LISTS, default="builtin")
    p.add_argument("--name")
    p.add_argument("--e2e", default=os.path.join(ROOT, "tests", "e2e"))
    p.set_defaults(func=cmd_minimise)

    p = sub.add_parser("bless")
    p.add_argument("--driver", required=True)
    p.add_argument("--e2e", default=os.path.join(ROOT, "tests", "e2e"))
    p.add_argument("names", nargs="+")
    p.set_defaults(func=cmd_bless)

    args = parser.parse_args()
    # Sessions run in folders of their own, so a driver named relative to
    # where the tool was started must be made absolute first.
    args.driver = os.path.abspath(args.driver)
    if getattr(args, "work", None):
        args.work = os.path.abspath(args.work)
    if args.command == "many" and args.work is None:
        args.work = "soak-work"
    return args.func(args)


if __name__ == "__main__":
    sys.exit(main())
