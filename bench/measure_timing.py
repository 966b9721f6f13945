#!/usr/bin/env python3
"""Times the real program under an X server: exec to quiet, resident memory, click to repaint of a
start, a switch and a stop, and the CPU the program and the X server spend while a task is timed,
next to the CPU of a bare window of the same size that sets one label's text each second.

Run through bench/measure-timing.sh, which seeds the store and starts the X server. The program is
started with VELORIN_TIMING_TRACE set, so that it writes CLOCK_MONOTONIC stamps of each mouse press
and release and of each repaint handed to the display (see src/ui/app/TimingTrace.h).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CLOCK_TICK = os.sysconf("SC_CLK_TCK")
QUIET_MS = 500  # no CPU used for this long counts as quiet
START_COL, STOP_COL = 1, 2


def now_ns():
    return time.monotonic_ns()


def stat_cpu_s(pid):
    """utime + stime of the process, in seconds (clock-tick resolution)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICK


def sched_cpu_ns(pid):
    """CPU time of all the process's threads in nanoseconds, from the scheduler's own count."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


def context_switches(pid):
    """Voluntary and forced switches of the main (GUI) thread: roughly its wakeups. Qt's other
    threads come and go, so their counts cannot be compared over time."""
    total = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if "ctxt_switches:" in line:
                total += int(line.split()[1])
    return total


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


class Trace:
    """Collects the program's stamps from its stderr."""

    def __init__(self, stream):
        self.events = []  # (kind, ns)
        self.cells = {}  # (col, row) -> (x, y)
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self.thread.start()

    def _read(self, stream):
        for raw in stream:
            parts = raw.decode(errors="replace").split()
            if len(parts) < 3 or parts[0] != "velorin-trace":
                continue
            with self.lock:
                if parts[1] == "cell" and len(parts) == 6:
                    self.cells[(int(parts[2]), int(parts[3]))] = (int(parts[4]), int(parts[5]))
                elif len(parts) == 3:
                    self.events.append((parts[1], int(parts[2])))

    def first(self, kind, after_ns):
        with self.lock:
            for k, ns in self.events:
                if k == kind and ns > after_ns:
                    return ns
        return None

    def wait_first(self, kind, after_ns, timeout_s=5.0):
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            ns = self.first(kind, after_ns)
            if ns is not None:
                return ns
            time.sleep(0.002)
        return None


def prepare_app_folder(app_dir, store, work):
    folder = os.path.join(work, "app")
    os.makedirs(folder)
    for name in ("Velorin", "VelorinMain"):
        shutil.copy2(os.path.join(app_dir, name), folder)
    shutil.copytree(os.path.join(app_dir, "LANGUAGE"), os.path.join(folder, "LANGUAGE"))
    # The whole DATA folder, with today's backup: the day's first start, which takes it, is not timed.
    shutil.copytree(os.path.dirname(store), os.path.join(folder, "DATA"))
    # A copy not yet on disk makes the first commits wait for it.
    subprocess.run(["sync"], check=True)
    return folder


def program_env(work, display, extra):
    env = dict(os.environ)
    env.update(
        DISPLAY=display,
        QT_QPA_PLATFORM="xcb",
        VELORIN_TIMING_TRACE="1",
        VELORIN_LOCK_DIR=work,
        HOME=work,
        XDG_CONFIG_HOME=os.path.join(work, "config"),
        XDG_DATA_HOME=os.path.join(work, "data"),
        XDG_CACHE_HOME=os.path.join(work, "cache"),
        XDG_RUNTIME_DIR=work,
        LANG="C.UTF-8",
        LC_ALL="C.UTF-8",
    )
    env.pop("QT_SCALE_FACTOR", None)
    env.update(item.split("=", 1) for item in extra)
    return env


def wait_quiet(pid, trace, exec_ns, timeout_s=30.0):
    """Exec to the last CPU use before QUIET_MS of none, once the window has been painted (without a
    trace: once the program has used some CPU)."""
    painted = (lambda: trace.first("painted", 0)) if trace else (lambda: sched_cpu_ns(pid) > 0)
    last_cpu = sched_cpu_ns(pid)
    last_change = now_ns()
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        time.sleep(0.002)
        cpu = sched_cpu_ns(pid)
        t = now_ns()
        if cpu != last_cpu:
            last_cpu, last_change = cpu, t
        elif painted() and t - last_change > QUIET_MS * 1_000_000:
            return (last_change - exec_ns) / 1e9
    raise RuntimeError("the program did not become quiet")


def xdotool(display, *args):
    subprocess.run(["xdotool", *args], check=True, env=dict(os.environ, DISPLAY=display))


def click_to_repaint(display, trace, cell):
    """Milliseconds from the press to the first repaint after the release."""
    x, y = cell
    xdotool(display, "mousemove", str(x), str(y))
    time.sleep(0.3)  # the hover's own repaint is over
    before = now_ns()
    xdotool(display, "click", "1")
    press = trace.wait_first("press", before)
    release = trace.wait_first("release", before)
    painted = trace.wait_first("painted", release or before)
    if press is None or painted is None:
        raise RuntimeError("no press or no repaint seen")
    return (painted - press) / 1e6


def cpu_while_timing(pid, xserver_pid, seconds):
    def sample():
        return (stat_cpu_s(pid), sched_cpu_ns(pid), context_switches(pid), stat_cpu_s(xserver_pid), now_ns())

    a = sample()
    time.sleep(seconds)
    b = sample()
    minutes = (b[4] - a[4]) / 60e9
    return {
        "cpu_stat": (b[0] - a[0]) / minutes,
        "cpu_sched": (b[1] - a[1]) / 1e9 / minutes,
        "switches_per_s": (b[2] - a[2]) / (minutes * 60),
        "xserver": (b[3] - a[3]) / minutes,
    }


def main_window_size(display, pid):
    """The largest shown window of the process, as WIDTHxHEIGHT."""
    env = dict(os.environ, DISPLAY=display)
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           env=env, capture_output=True, text=True).stdout.split()
    sizes = []
    for window in found:
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                               env=env, capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
        sizes.append((int(values["WIDTH"]), int(values["HEIGHT"])))
    if not sizes:
        raise RuntimeError("the program's window was not found")
    width, height = max(sizes, key=lambda size: size[0] * size[1])
    return f"{width}x{height}"


def bare_window_cpu(args, size):
    """The reference: the bare window at the program's size, measured as the program is."""
    work = tempfile.mkdtemp(prefix="velorin-bare-")
    process = None
    try:
        env = program_env(work, args.display, [])
        env.pop("VELORIN_TIMING_TRACE")
        process = subprocess.Popen([args.bare_window, size], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_quiet(process.pid, None, now_ns())
        time.sleep(2.0)  # as the program is measured two seconds after the start
        cpu = cpu_while_timing(process.pid, args.xserver_pid, args.cpu_seconds)
        return {"bare_" + key: value for key, value in cpu.items() if key != "switches_per_s"}
    finally:
        if process is not None:
            process.kill()
            process.wait()
        shutil.rmtree(work, ignore_errors=True)


def one_run(args, with_cpu):
    work = tempfile.mkdtemp(prefix="velorin-timing-")
    process = None
    try:
        folder = prepare_app_folder(args.app_dir, args.store, work)
        exec_ns = now_ns()
        process = subprocess.Popen(
            [os.path.join(folder, "VelorinMain")],
            env=program_env(work, args.display, args.env),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
        )
        trace = Trace(process.stderr)
        result = {"quiet": wait_quiet(process.pid, trace, exec_ns), "rss": rss_mib(process.pid)}
        cells = trace.cells
        result["start"] = click_to_repaint(args.display, trace, cells[(START_COL, 1)])
        time.sleep(1.5)
        result["switch"] = click_to_repaint(args.display, trace, cells[(START_COL, 2)])
        time.sleep(1.5)
        result["stop"] = click_to_repaint(args.display, trace, cells[(STOP_COL, 2)])
        if with_cpu:
            click_to_repaint(args.display, trace, cells[(START_COL, 1)])
            time.sleep(2.0)  # past the start's own work
            result.update(cpu_while_timing(process.pid, args.xserver_pid, args.cpu_seconds))
            size = main_window_size(args.display, process.pid)
    finally:
        if process is not None:
            process.kill()
            process.wait()
        shutil.rmtree(work, ignore_errors=True)
    if with_cpu:
        result["window"] = size
        result.update(bare_window_cpu(args, size))
    return result


def median(runs, key):
    values = [r[key] for r in runs if key in r]
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--app-dir", required=True)
    parser.add_argument("--store", required=True)
    parser.add_argument("--display", required=True)
    parser.add_argument("--xserver-pid", type=int, required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cpu-runs", type=int, default=3)
    parser.add_argument("--cpu-seconds", type=float, default=60)
    parser.add_argument("--bare-window", required=True, help="the velorin_bare_window program")
    parser.add_argument("--label", default="")
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                        help="an environment variable for the program, to compare variants")
    args = parser.parse_args()

    runs = []
    for i in range(args.runs):
        runs.append(one_run(args, with_cpu=i < args.cpu_runs))
        shown = (f"{k} {v:.4g}" if isinstance(v, float) else f"{k} {v}" for k, v in runs[-1].items())
        print(f"  run {i + 1}: " + "  ".join(shown), flush=True)

    cpu_runs = min(args.cpu_runs, args.runs)
    print(f"{args.label}: medians of {args.runs} runs (CPU: {cpu_runs} runs of {args.cpu_seconds:g} s)")
    print(f"  exec to quiet        {median(runs, 'quiet'):.3f} s")
    print(f"  RSS at quiet         {median(runs, 'rss'):.1f} MiB")
    for key in ("start", "switch", "stop"):
        print(f"  {key + ' click to repaint':<20} {median(runs, key):.1f} ms")
    if cpu_runs:
        print(f"  CPU while timing     {median(runs, 'cpu_stat'):.3f} CPU-s/min (utime+stime)"
              f"  {median(runs, 'cpu_sched'):.4f} CPU-s/min (schedstat)")
        print(f"  X server CPU         {median(runs, 'xserver'):.3f} CPU-s/min")
        print(f"  main thread switches {median(runs, 'switches_per_s'):.2f} per s")
        bare = median(runs, 'bare_cpu_sched')
        print(f"  bare window CPU      {median(runs, 'bare_cpu_stat'):.3f} CPU-s/min (utime+stime)"
              f"  {bare:.4f} CPU-s/min (schedstat)")
        print(f"  bare window X server {median(runs, 'bare_xserver'):.3f} CPU-s/min")
        ratio = median(runs, 'cpu_sched') / bare if bare else float("nan")
        print(f"  ratio to bare window {ratio:.2f} (Velorin / bare window, schedstat; goal at most 1.1)")


if __name__ == "__main__":
    sys.exit(main())
