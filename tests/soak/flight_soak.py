#!/usr/bin/env python3
"""The flight soak: the README's first flight of every stock aeroplane, and a
stretch of cruise after it, flown again and again by the real simulator,
several at once, each with its own X server, to find what happens once in
dozens of flights: crashes, heap damage and frames that stop coming.

Not part of `make test` (a soak takes an hour or more); run it by hand or
with `make soak` (see the Makefile), e.g.

    tests/soak/flight_soak.py --program build/run/Quenmark --flights 500 \
        --out build/soak/release --threads 1,4 --pacing both

Each flight:
  * a preference folder of its own, made from one the simulator wrote at its
    first start (language and licence answered), with the aeroplane, local
    noon and a few data-output items set in it;
  * a QUENMARK_SCRIPT that presses Return on the Quick Flight screen, then
    the README's keys for that aeroplane (brake off, throttle, rudder, the
    yoke at the rotation speed, the yoke back at 50 feet), lets it climb and
    cruise for --cruise seconds, then quits;
  * run at a fixed step (QUENMARK_FIXED_STEP=0.05) or paced (the real clock),
    with LP_NUM_THREADS set to each of --threads in turn (a user's setting,
    which asks the software renderer for rasteriser threads: the programs
    draw on their drawing thread whatever it says, since those threads
    damage the heap, and the flights with it set hold them to that);
  * core files kept (ulimit -c; the kernel's core_pattern must write them
    into the working folder, "core" does), and on a failure the stacks of
    every thread from the core (gdb -batch), the standard error, Error.out
    and the exit status kept in the flight's folder;
  * a stall watch: the main thread's write calls (each frame's swap sends
    the picture to the X server) are counted from /proc ten times a second;
    a gap of more than --gap seconds without one is recorded with the main
    thread's CPU time during the gap, the machine's load and, while the gap
    lasts, the main thread's stack (gdb -p). A gap in which the main thread
    used under a quarter of the gap's time is a stall (the thread was asleep
    or blocked); one with more is a busy gap (work, or a machine too loaded).

--checker malloc runs each flight with glibc's checking allocator
(libc_malloc_debug preloaded, glibc.malloc.check=3, MALLOC_PERTURB_):
heap damage then ends the flight at the first free or malloc that sees it.
--checker valgrind runs the flights under valgrind's memcheck (very slow:
a few short flights).

The summary (summary.txt, and the last lines printed) counts flights,
crashes (a signal, an abort, a non-zero exit, a sanitizer report in the
standard error), stalls and busy gaps, by pacing and thread count, with the
machine's mean load and its number of cores.
"""

import argparse
import os
import random
import re
import resource
import shutil
import signal
import struct
import subprocess
import sys
import threading
import time

# ---------------------------------------------------------------- aeroplanes

# The stock aeroplanes a user flies first (the README's list): the file under
# Aircraft/, the throttle presses (F2, one a frame), the rudder presses at the
# start and later (numeric keypad 3 and 1), the seconds from the brake's
# release to the rotation (the README's rotation speed on a calm day at KSBD,
# at full or the README's reduced power), the yoke presses there, and the
# seconds from the rotation to 50 feet.
AEROPLANES = [
    # name, file, F2 presses, right rudder, left rudder, left rudder at (s),
    # rotate at (s), yoke presses, 50 ft after (s)
    ("trainer", "General Aviation/Quenmark Trainer/Trainer.acf", 20, 7, 5, 10.0, 15.0, 1, 6.0),
    ("twin", "General Aviation/Quenmark Twin/Twin.acf", 20, 0, 0, 0.0, 15.0, 1, 6.0),
    ("tow_plane", "General Aviation/Columbia 400-Turbo-HITS/Columbia 400.acf", 20, 8, 5, 12.0, 16.0, 1, 6.0),
    ("business_jet", "Business Jets/Quenmark Business Jet/BusinessJet.acf", 17, 0, 0, 0.0, 32.0, 2, 10.0),
    ("airliner", "Heavy Metal/Quenmark Airliner/Airliner.acf", 17, 0, 0, 0.0, 37.0, 2, 12.0),
    ("tanker", "Heavy Metal/KC-10/KC-10.acf", 17, 0, 0, 0.0, 32.0, 2, 12.0),
    ("drop_carrier", "Heavy Metal/B-52H Stratofortress/B-52H Stratofortress.acf", 17, 0, 0, 0.0, 32.0, 2, 12.0),
]

# The general preference file's layout (the simulator's own writer): a
# 5-byte head, the aircraft's name and path (500 bytes each), the start
# airport (5), then 4-byte items; the data-output items' "to file" flags
# follow the "to network" flags.
PRF_GENERAL = "Quenmark 6 Avimber.prf"
OFF_NAME, OFF_PATH, PATH_LEN = 5, 505, 500
OFF_USE_SYS_CLOCK = 1010
OFF_TIME_ZULU = 1022
OFF_VIS_MAX = 1290
OFF_DAT_TO_FILE = 2094
DAT_ITEMS = (1, 2, 20)  # times, speeds, position: Data.out shows the flight after it
NOON_ZULU = 20.0 * 3600.0  # local noon at KSBD (eight hours behind)

FIXED_STEP = 0.05


def patch_prefs(template, folder, program, aeroplane):
    shutil.copytree(template, folder)
    path = os.path.join(folder, PRF_GENERAL)
    d = bytearray(open(path, "rb").read())
    vis = struct.unpack_from("<f", d, OFF_VIS_MAX)[0]
    if not 5.0 <= vis <= 25.0:
        raise SystemExit("the general preference file's layout is not the one this soak knows "
                         "(visibility limit %r where 5..25 belongs)" % vis)
    name = aeroplane[1].rsplit("/", 1)[1].encode()
    full = (os.path.join(program, "Aircraft") + "/" + aeroplane[1].replace("/", ":")).encode()
    if len(full) >= PATH_LEN:
        raise SystemExit("program folder path too long for the preference file")
    d[OFF_NAME:OFF_NAME + PATH_LEN] = name.ljust(PATH_LEN, b"\0")
    d[OFF_PATH:OFF_PATH + PATH_LEN] = full.ljust(PATH_LEN, b"\0")
    struct.pack_into("<i", d, OFF_USE_SYS_CLOCK, 0)
    struct.pack_into("<f", d, OFF_TIME_ZULU, NOON_ZULU)
    for item in DAT_ITEMS:
        struct.pack_into("<i", d, OFF_DAT_TO_FILE + 4 * item, 1)
    open(path, "wb").write(bytes(d))


def flight_script(a, frame_s, cruise_s, rng):
    """The key lines of one flight. frame_s: seconds a frame (the fixed step,
    or the display's period when paced)."""
    name, _, f2, r_right, r_left, left_at, rotate_at, yoke, climb_s = a
    lines = []
    f = lambda s: int(round(s / frame_s))
    fly = 20  # the Quick Flight screen opens at the start
    lines.append((fly, "key Return"))
    t0 = fly + f(6.0)  # the flight loaded and settled
    lines.append((t0, "key b"))
    # the stall watch starts with this picture: the aircraft on its roll
    lines.append((t0 + 1, "shot flying.bmp"))
    for k in range(f2):
        lines.append((t0 + 2 + k, "key F2"))
    for k in range(r_right):
        lines.append((t0 + 2 + 2 * k, "key NUMPAD3"))
    for k in range(r_left):
        lines.append((t0 + f(left_at) + 2 * k, "key NUMPAD1"))
    # a little spread, so that the flights of one aeroplane differ
    jitter = rng.uniform(-0.5, 0.5)
    rot = t0 + f(rotate_at + jitter)
    for k in range(yoke):
        lines.append((rot + 2 * k, "key NUMPAD2"))
    up = rot + f(climb_s)
    for k in range(yoke):
        lines.append((up + 2 * k, "key NUMPAD8"))
    lines.append((up + 2 * yoke + 2, "key NUMPAD5"))
    # the ailerons and rudder centred now and then in the climb and cruise
    t = up + f(10.0)
    end = up + f(20.0 + cruise_s)
    while t < end:
        lines.append((t, "key NUMPAD5"))
        t += f(rng.uniform(8.0, 20.0))
    lines.append((end, "shot " + "end.bmp"))
    lines.append((end + 2, "quit"))
    lines.sort(key=lambda x: x[0])
    return lines, end + 2


# ---------------------------------------------------------------- X servers

class XServer:
    def __init__(self, log):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-noreset", "-nolisten", "tcp"],
            pass_fds=(w,), stdout=log, stderr=log, preexec_fn=os.setpgrp)
        os.close(w)
        data = b""
        while not data.endswith(b"\n"):
            chunk = os.read(r, 64)
            if not chunk:
                break
            data += chunk
        os.close(r)
        self.display = ":" + data.decode().strip()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()


# ---------------------------------------------------------------- the watch

def proc_io_writes(pid):
    try:
        with open("/proc/%d/task/%d/io" % (pid, pid)) as f:
            for line in f:
                if line.startswith("syscw:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def proc_times(pid):
    """The process's CPU seconds (every thread, user + system) and the
    seconds its threads waited runnable for a CPU (the scheduler's run-queue
    delay, summed over the threads)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            s = f.read()
    except OSError:
        return None
    fields = s[s.rfind(")") + 2:].split()
    cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    wait = 0.0
    try:
        for tid in os.listdir("/proc/%d/task" % pid):
            try:
                with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                    wait += int(f.read().split()[1]) / 1e9
            except (OSError, IndexError, ValueError):
                pass
    except OSError:
        pass
    return cpu, wait


def main_stack(pid, timeout=60):
    try:
        r = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "set pagination off",
                            "-ex", "thread apply all bt 30"],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
        return r.stdout.decode(errors="replace")
    except subprocess.TimeoutExpired:
        return "(gdb did not answer)"


def gap_kind(gap, cpu, wait):
    """A gap in which the process neither ran nor waited for a CPU slept:
    a stall. One spent mostly waiting for a CPU was starved by the machine's
    load; the rest is busy (drawing or loading that took that long)."""
    if cpu + wait < 0.25 * gap:
        return "stall"
    return "starved" if wait >= cpu else "busy"


def watch(proc, flight, gap_limit, stop_evt, flying_mark, landed_mark):
    """Polls the main thread's write count while the aircraft flies (from
    the script's first mark to its last); records gaps over gap_limit."""
    pid = proc.pid
    last_w = None
    last_change = time.monotonic()
    at_change = proc_times(pid)
    in_gap = False
    stack = None
    flying = False
    while not stop_evt.is_set() and proc.poll() is None:
        time.sleep(0.1)
        if not flying:
            flying = os.path.exists(flying_mark)
            if not flying:
                continue
            last_w = None
        if os.path.exists(landed_mark):
            break
        w = proc_io_writes(pid)
        now = time.monotonic()
        if w is None:
            break
        if w != last_w:
            if in_gap and last_w is not None:
                gap = now - last_change
                t = proc_times(pid) or (0.0, 0.0)
                cpu, wait = t[0] - at_change[0], t[1] - at_change[1]
                kind = gap_kind(gap, cpu, wait)
                # the crash's own pause (four seconds on the machine's clock
                # before the flight starts again) is not a flight's gap
                if kind == "stall" and stack and re.search(r"\bcrash \(", stack):
                    kind = "crash pause"
                flight["gaps"].append({"seconds": round(gap, 2), "cpu": round(cpu, 2), "wait": round(wait, 2),
                                       "load": os.getloadavg()[0], "stack": stack,
                                       "at": round(last_change - flight["start"], 1), "kind": kind})
            in_gap = False
            stack = None
            last_w = w
            last_change = now
            at_change = proc_times(pid) or (0.0, 0.0)
            continue
        if not in_gap and now - last_change > gap_limit:
            in_gap = True
            # the stacks only when the process neither runs nor waits to:
            # gdb would stop a busy one for nothing
            t = proc_times(pid) or (0.0, 0.0)
            if gap_kind(now - last_change, t[0] - at_change[0], t[1] - at_change[1]) == "stall":
                stack = main_stack(pid)


# ---------------------------------------------------------------- one flight

SANITIZER_RE = re.compile(r"ERROR: AddressSanitizer|WARNING: ThreadSanitizer|ERROR: LeakSanitizer|"
                          r"runtime error:|SUMMARY: (Address|Thread|UndefinedBehavior)Sanitizer|"
                          r"ERROR SUMMARY: [1-9]|Invalid (read|write)|malloc\(\): |free\(\): |"
                          r"corrupted|double free")


# The software renderer's calls of the sanitizer's intercepted functions are
# left to it (tsan.supp): its locks, so seen in part, filled the sanitizer's
# table of the locks a thread holds (64) in longer flights, and its lock-order
# check then stopped the program on its own internal check at the sound
# library's close; that check is off, the race reports stay.
def tsan_options():
    return ("halt_on_error=0:detect_deadlocks=0:report_signal_unsafe=0:suppressions=" +
            os.path.join(os.path.dirname(os.path.abspath(__file__)), "tsan.supp"))


def fly_one(args, n, a, threads, paced, template, display, rng):
    fdir = os.path.join(args.out, "flights", "%04d-%s-%s-t%s" % (n, a[0], "paced" if paced else "fixed",
                                                                 "u" if threads < 0 else threads))
    shutil.rmtree(fdir, ignore_errors=True)
    os.makedirs(fdir)
    prefs = os.path.join(fdir, "prefs")
    patch_prefs(template, prefs, args.program, a)
    frame_s = FIXED_STEP if not paced else 1.0 / 60.0
    lines, last = flight_script(a, frame_s, args.cruise, rng)
    with open(os.path.join(fdir, "script.txt"), "w") as f:
        for fr, line in lines:
            if line.startswith("shot "):
                line = "shot " + os.path.join(fdir, line[5:])
            f.write("%d %s\n" % (fr, line))
    env = dict(os.environ)
    env.update({"QUENMARK_PREFS": prefs, "ALSOFT_DRIVERS": "null", "QUENMARK_SCRIPT": os.path.join(fdir, "script.txt"),
                "QUENMARK_AUTO_OK": "1", "DISPLAY": display, "LP_NUM_THREADS": str(threads),
                "ASAN_OPTIONS": "abort_on_error=1:disable_coredump=0:detect_leaks=0",
                "TSAN_OPTIONS": tsan_options(),
                "UBSAN_OPTIONS": "print_stacktrace=1"})
    env.pop("SDL_VIDEODRIVER", None)
    if threads < 0:
        env.pop("LP_NUM_THREADS")  # as a user starts it: the program's own choice
    if not paced:
        env["QUENMARK_FIXED_STEP"] = str(FIXED_STEP)
    else:
        env.pop("QUENMARK_FIXED_STEP", None)
    cmd = [os.path.join(args.program, "Avimber")]
    if args.checker == "malloc":
        env["LD_PRELOAD"] = "libc_malloc_debug.so.0"
        env["GLIBC_TUNABLES"] = "glibc.malloc.check=3:glibc.malloc.perturb=165"
        env["MALLOC_CHECK_"] = "3"
    elif args.checker == "valgrind":
        cmd = ["valgrind", "--tool=memcheck", "--error-exitcode=97", "--track-origins=no",
               "--log-file=" + os.path.join(fdir, "valgrind.%p.txt")] + cmd

    def limits():
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
        os.nice(args.nice)
        os.setpgrp()

    flight = {"n": n, "what": a[0], "threads": threads, "paced": paced, "gaps": [], "dir": fdir,
              "start": time.monotonic(), "load": []}
    err = open(os.path.join(fdir, "stderr.txt"), "wb")
    proc = subprocess.Popen(cmd, cwd=fdir, env=env, stdout=subprocess.DEVNULL, stderr=err, preexec_fn=limits)
    stop = threading.Event()
    w = threading.Thread(target=watch, args=(proc, flight, args.gap, stop, os.path.join(fdir, "flying.bmp"),
                                             os.path.join(fdir, "end.bmp")), daemon=True)
    w.start()
    try:
        rc = proc.wait(args.timeout)
    except subprocess.TimeoutExpired:
        flight["gaps"].append({"seconds": args.timeout, "kind": "timeout", "stack": main_stack(proc.pid),
                               "cpu": 0, "load": os.getloadavg()[0], "at": 0})
        os.killpg(proc.pid, signal.SIGKILL)
        rc = proc.wait()
    stop.set()
    w.join()
    err.close()
    flight["rc"] = rc
    flight["seconds"] = round(time.monotonic() - flight["start"], 1)
    text = open(os.path.join(fdir, "stderr.txt"), "rb").read().decode(errors="replace")
    if args.checker == "valgrind":
        for v in sorted(os.listdir(fdir)):
            if v.startswith("valgrind."):
                text += open(os.path.join(fdir, v), errors="replace").read()
    flight["reports"] = sorted(set(m.group(0) for m in SANITIZER_RE.finditer(text)))
    cores = [c for c in os.listdir(fdir) if c == "core" or c.startswith("core.")]
    flight["crashed"] = rc != 0 or bool(flight["reports"])
    if cores:
        bt = subprocess.run(["gdb", "-batch", "-nx", "-ex", "set pagination off", "-ex", "thread apply all bt 30",
                             cmd[-1], os.path.join(fdir, cores[0])],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout.decode(errors="replace")
        open(os.path.join(fdir, "core_stacks.txt"), "w").write(bt)
    with open(os.path.join(fdir, "result.txt"), "w") as f:
        f.write("rc %s\nreports %s\nseconds %s\n" % (rc, flight["reports"], flight["seconds"]))
        for g in flight["gaps"]:
            f.write("gap %.2f s at %s s, cpu %.2f s, waiting for a cpu %.2f s, load %.1f: %s\n%s\n" %
                    (g["seconds"], g["at"], g["cpu"], g.get("wait", 0), g["load"], g["kind"], g["stack"] or ""))
    # a clean flight keeps its script, result and records, not its pictures
    if not flight["crashed"] and not flight["gaps"]:
        for big in ("end.bmp", "flying.bmp"):
            p = os.path.join(fdir, big)
            if os.path.exists(p) and (n >= len(AEROPLANES) * 2 or big == "flying.bmp"):
                os.remove(p)
        shutil.rmtree(prefs, ignore_errors=True)
    return flight


# ---------------------------------------------------------------- the first start

def make_template(args, display):
    """A preference folder as the simulator leaves it after its first start:
    the language and the licence answered, the Quick Flight screen flown
    from and the flight quit."""
    tdir = os.path.join(args.out, "first_start")
    shutil.rmtree(tdir, ignore_errors=True)
    prefs = os.path.join(tdir, "prefs")
    os.makedirs(prefs)
    with open(os.path.join(tdir, "script.txt"), "w") as f:
        f.write("30 key Return\n120 key Return\n200 quit\n")
    env = dict(os.environ)
    env.update({"QUENMARK_PREFS": prefs, "ALSOFT_DRIVERS": "null", "QUENMARK_SCRIPT": os.path.join(tdir, "script.txt"),
                "QUENMARK_AUTO_OK": "1", "QUENMARK_FIXED_STEP": str(FIXED_STEP), "DISPLAY": display,
                "ASAN_OPTIONS": "detect_leaks=0", "TSAN_OPTIONS": tsan_options()})
    env.pop("LP_NUM_THREADS", None)
    r = subprocess.run([os.path.join(args.program, "Avimber")], cwd=tdir, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    if r.returncode != 0 or not os.path.exists(os.path.join(prefs, PRF_GENERAL)):
        raise SystemExit("the first start did not end normally (status %d)" % r.returncode)
    return prefs


# ---------------------------------------------------------------- the soak

def summary_lines(flights, loads, t0):
    lines = []
    groups = {}
    for f in flights:
        key = ("paced" if f["paced"] else "fixed", f["threads"])
        groups.setdefault(key, []).append(f)
    total = {"flights": 0, "crashes": 0, "stalls": 0, "busy": 0, "reports": 0}
    for key in sorted(groups):
        fs = groups[key]
        crashes = sum(1 for f in fs if f["crashed"])
        stalls = sum(1 for f in fs for g in f["gaps"] if g["kind"] in ("stall", "timeout"))
        busy = sum(1 for f in fs for g in f["gaps"] if g["kind"] in ("busy", "starved"))
        pauses = sum(1 for f in fs for g in f["gaps"] if g["kind"] == "crash pause")
        starved = sum(1 for f in fs for g in f["gaps"] if g["kind"] == "starved")
        reports = sum(1 for f in fs if f["reports"])
        lines.append("%-5s LP_NUM_THREADS=%s: %d flights, %d crashes, %d stalls, %d gaps with the process "
                     "running or runnable (%d of them starved by load), %d aircraft crashes' pauses, "
                     "%d with reports" % (key[0], "unset" if key[1] < 0 else key[1], len(fs), crashes, stalls, busy, starved, pauses, reports))
        total["flights"] += len(fs)
        total["crashes"] += crashes
        total["stalls"] += stalls
        total["busy"] += busy
        total["reports"] += reports
    mean_load = sum(loads) / len(loads) if loads else 0.0
    lines.append("all: %(flights)d flights, %(crashes)d crashes, %(stalls)d stalls, %(busy)d busy gaps, "
                 "%(reports)d with sanitizer or checker reports" % total)
    lines.append("machine: %d cores, load mean %.1f max %.1f, %.0f minutes" %
                 (os.cpu_count(), mean_load, max(loads) if loads else 0.0, (time.monotonic() - t0) / 60))
    for f in flights:
        if f["crashed"] or f["gaps"]:
            lines.append("  %s: rc %s %s %s" % (os.path.basename(f["dir"]), f["rc"], f["reports"],
                                                 ["%s %.1fs cpu %.1f" % (g["kind"], g["seconds"], g["cpu"])
                                                  for g in f["gaps"]]))
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", required=True, help="the program folder (build/run/Quenmark)")
    ap.add_argument("--out", required=True, help="the soak's folder (made anew)")
    ap.add_argument("--flights", type=int, default=100)
    ap.add_argument("--jobs", type=int, default=4, help="flights at most at once")
    ap.add_argument("--max-load", type=float, default=12.0, help="no flight starts while the load is above this")
    ap.add_argument("--threads", default="unset,1,4",
                    help="LP_NUM_THREADS values, taken in turn (unset: not in the environment)")
    ap.add_argument("--pacing", choices=("fixed", "paced", "both"), default="both")
    ap.add_argument("--cruise", type=float, default=20.0, help="seconds of cruise after the climb")
    ap.add_argument("--long-cruise", type=float, default=240.0, help="the cruise of every tenth flight")
    ap.add_argument("--aeroplanes", default="", help="names to fly (all when empty)")
    ap.add_argument("--checker", choices=("none", "malloc", "valgrind"), default="none")
    ap.add_argument("--gap", type=float, default=1.0, help="a frame gap longer than this is recorded")
    ap.add_argument("--timeout", type=float, default=3600.0, help="a flight's wall-time limit")
    ap.add_argument("--nice", type=int, default=10)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--template", default="",
                    help="a preference folder of an earlier soak's first start (first_start/prefs), "
                         "in place of a first start of this one (slow under the sanitizers)")
    args = ap.parse_args()
    args.program = os.path.abspath(args.program)
    args.out = os.path.abspath(args.out)
    os.makedirs(args.out, exist_ok=True)
    os.nice(0)

    planes = [a for a in AEROPLANES if not args.aeroplanes or a[0] in args.aeroplanes.split(",")]
    threads = [-1 if t == "unset" else int(t) for t in args.threads.split(",")]
    pacings = {"fixed": [False], "paced": [True], "both": [False, True]}[args.pacing]
    xlog = open(os.path.join(args.out, "xvfb.log"), "ab")
    if args.template:
        template = os.path.abspath(args.template)
    else:
        first_x = XServer(xlog)
        template = make_template(args, first_x.display)
        first_x.stop()

    rng = random.Random(args.seed)
    plan = []
    for n in range(args.flights):
        a = planes[n % len(planes)]
        plan.append((n, a, threads[(n // len(planes)) % len(threads)],
                     pacings[(n // (len(planes) * len(threads))) % len(pacings)], rng.random()))

    lock = threading.Lock()
    flights, loads = [], []
    next_i = [0]
    t0 = time.monotonic()

    def worker():
        x = XServer(xlog)
        try:
            while True:
                while os.getloadavg()[0] > args.max_load:
                    time.sleep(5)
                with lock:
                    if next_i[0] >= len(plan):
                        return
                    n, a, th, paced, r = plan[next_i[0]]
                    next_i[0] += 1
                local = argparse.Namespace(**vars(args))
                if n % 10 == 9:
                    local.cruise = args.long_cruise
                f = fly_one(local, n, a, th, paced, template, x.display, random.Random(r))
                with lock:
                    flights.append(f)
                    mark = "CRASH" if f["crashed"] else ("GAP" if f["gaps"] else "ok")
                    print("%4d/%d %-12s %s t%s %-5s rc %s %.0fs %s" %
                          (len(flights), len(plan), a[0], "paced" if paced else "fixed", "u" if th < 0 else th,
                           mark, f["rc"],
                           f["seconds"], [("%s %.1f" % (g["kind"], g["seconds"])) for g in f["gaps"]]), flush=True)
        finally:
            x.stop()

    def sample_load():
        while any(t.is_alive() for t in workers):
            loads.append(os.getloadavg()[0])
            time.sleep(15)

    workers = [threading.Thread(target=worker) for _ in range(args.jobs)]
    for t in workers:
        t.start()
        time.sleep(2)
    sampler = threading.Thread(target=sample_load, daemon=True)
    sampler.start()
    for t in workers:
        t.join()
    flights.sort(key=lambda f: f["n"])
    lines = summary_lines(flights, loads, t0)
    open(os.path.join(args.out, "summary.txt"), "w").write("\n".join(lines) + "\n")
    print("\n".join(lines))
    bad = sum(1 for f in flights if f["crashed"]) + sum(
        1 for f in flights for g in f["gaps"] if g["kind"] in ("stall", "timeout"))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
