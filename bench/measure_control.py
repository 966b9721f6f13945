#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times `velorin toggle` against the running program: from the command's start to the repaint
of the window that shows the change, read from the program's CLOCK_MONOTONIC stamps (see
src/ui/app/TimingTrace.h). Also times `velorin status` and `velorin report` as whole commands.

    dbus-run-session -- xvfb-run -a -s '-screen 0 1280x900x24' \
        python3 bench/measure_control.py --build build [--entries 50000] [--runs 30]

The store is seeded into a temporary app folder (5 years of entries ending today, 50 tasks); a
store of bench/measure-timing.sh in BUILD/bench/timing-stores is reused when there is one.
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

BUS_NAME = "example.velorin.Velorin"


def now_ns():
    return time.monotonic_ns()


class Stamps:
    def __init__(self, stream):
        self.events = []
        self.lock = threading.Lock()
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for raw in stream:
            parts = raw.decode(errors="replace").split()
            if len(parts) == 3 and parts[0] == "velorin-trace":
                with self.lock:
                    self.events.append((parts[1], int(parts[2])))

    def first_after(self, kind, after_ns, timeout_s=2.0):
        end = time.monotonic() + timeout_s
        while time.monotonic() < end:
            with self.lock:
                for event, ns in self.events:
                    if event == kind and ns > after_ns:
                        return ns
            time.sleep(0.002)
        return None


def name_has_owner():
    result = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
         "org.freedesktop.DBus.NameHasOwner", f"string:{BUS_NAME}"], capture_output=True, text=True)
    return "boolean true" in result.stdout


def app_folder(build, entries, root):
    app = os.path.join(root, "app")
    shutil.copytree(os.path.join(build, "app"), app, ignore=shutil.ignore_patterns("DATA", "SETUP", "TEMP"))
    os.makedirs(os.path.join(app, "SETUP"))
    with open(os.path.join(app, "SETUP", "setup.ini"), "w") as f:
        f.write("[Setup]\r\nAutoStart=0\r\nStopWatch=0\r\n")
    kept = os.path.join(build, "bench", "timing-stores", str(entries), "DATA")
    if os.path.isdir(kept):
        shutil.copytree(kept, os.path.join(app, "DATA"))
    else:
        subprocess.run([os.path.join(build, "bench", "velorin_seed_store"), str(entries), "5", app], check=True,
                       stdout=subprocess.DEVNULL)
    return app


def median_ms(values):
    return statistics.median(values) / 1e6


def time_command(command, env, runs):
    walls = []
    for _ in range(runs):
        start = now_ns()
        subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        walls.append(now_ns() - start)
    return median_ms(walls), min(walls) / 1e6


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--entries", type=int, default=50000)
    parser.add_argument("--runs", type=int, default=30)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    root = tempfile.mkdtemp(prefix="velorin-control-bench-")
    app = app_folder(build, args.entries, root)
    run = os.path.join(root, "run")
    os.makedirs(run, mode=0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=run, VELORIN_LOCK_DIR=run, HOME=root,
               XDG_CONFIG_HOME=os.path.join(root, "config"), VELORIN_TIMING_TRACE="1")
    env.pop("QT_QPA_PLATFORM", None)
    command = os.path.join(app, "VelorinMain")
    program = subprocess.Popen([command], env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
    stamps = Stamps(program.stderr)
    try:
        for _ in range(600):
            if name_has_owner():
                break
            time.sleep(0.05)
        else:
            sys.exit("the program did not take its bus name")
        time.sleep(2)  # past the first paints and the store's check after the start
        latencies = []
        for _ in range(args.runs):
            start = now_ns()
            subprocess.run([command, "toggle"], env=env, check=True, stdout=subprocess.DEVNULL)
            request = stamps.first_after("request", start)
            painted = request and stamps.first_after("painted", request)
            if painted:
                latencies.append(painted - start)
            time.sleep(0.3)
        print(f"entries {args.entries}: toggle to repaint median {median_ms(latencies):.1f} ms, "
              f"min {min(latencies) / 1e6:.1f} ms, max {max(latencies) / 1e6:.1f} ms ({len(latencies)} runs)")
        for what in (["status"], ["report", "--from", time.strftime("%Y-%m-%d", time.localtime(time.time() - 365 * 86400))]):
            median, least = time_command([command, *what], env, args.runs)
            print(f"entries {args.entries}: velorin {' '.join(what)}: median {median:.1f} ms, min {least:.1f} ms")
    finally:
        program.terminate()
        program.wait(timeout=30)
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
