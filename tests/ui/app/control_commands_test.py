#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real programs as a user's shell and desktop would: the `velorin` command (the
launcher) against the window program on a private session bus and an X server.

    dbus-run-session -- xvfb-run -a python3 control_commands_test.py APPDIR SEEDER

APPDIR is the built app folder (Velorin, VelorinMain, LANGUAGE/); SEEDER the store seeder
(velorin_seed_store). Each step checks the exit code, what was printed and the rows stored.
"""

import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

APPDIR, SEEDER = sys.argv[1], sys.argv[2]
BUS_NAME = "example.velorin.Velorin"


class ControlCommandsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="velorin-control-")
        cls.app = os.path.join(cls.root, "app")
        os.makedirs(cls.app)
        for name in ("Velorin", "VelorinMain"):
            shutil.copy2(os.path.join(APPDIR, name), cls.app)
        shutil.copytree(os.path.join(APPDIR, "LANGUAGE"), os.path.join(cls.app, "LANGUAGE"))
        os.makedirs(os.path.join(cls.app, "SETUP"))
        with open(os.path.join(cls.app, "SETUP", "setup.ini"), "w") as f:
            f.write("[Setup]\r\nAutoStart=0\r\nStopWatch=0\r\n")
        run = os.path.join(cls.root, "run")
        os.makedirs(run, mode=0o700)
        cls.env = dict(os.environ)
        cls.env.update(
            HOME=cls.root,
            XDG_CONFIG_HOME=os.path.join(cls.root, "config"),
            XDG_DATA_HOME=os.path.join(cls.root, "data"),
            XDG_CACHE_HOME=os.path.join(cls.root, "cache"),
            XDG_RUNTIME_DIR=run,
            VELORIN_LOCK_DIR=run,
            LANG="C.UTF-8",
            LC_ALL="C.UTF-8",
        )
        cls.env.pop("QT_QPA_PLATFORM", None)  # the window program runs on the X server
        cls.db = os.path.join(cls.app, "DATA", "Velorin.db")

    @classmethod
    def tearDownClass(cls):
        cls.end_window()
        shutil.rmtree(cls.root, ignore_errors=True)

    @classmethod
    def end_window(cls):
        subprocess.run(["pkill", "-TERM", "-f", os.path.join(cls.app, "Velorin")], check=False)
        for _ in range(100):
            if subprocess.run(["pgrep", "-f", os.path.join(cls.app, "Velorin")],
                              stdout=subprocess.DEVNULL).returncode != 0:
                return
            time.sleep(0.1)

    def velorin(self, *args, env=None):
        return subprocess.run([os.path.join(self.app, "VelorinMain"), *args], env=env or self.env,
                              capture_output=True, text=True, timeout=60)

    def entries(self):
        with sqlite3.connect(f"file:{self.db}?mode=ro", uri=True) as db:
            return db.execute(
                'SELECT T.TaskName, L.StartTime, L.EndTime FROM "TaskLog.DAT" L '
                'JOIN "TaskList.DAT" T ON T.Code = L.TaskCode ORDER BY L.Code').fetchall()

    def status(self):
        result = self.velorin("status", "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def windows(self):
        result = subprocess.run(["pgrep", "-f", os.path.join(self.app, "Velorin") + " "],
                                capture_output=True, text=True)
        return result.stdout.split()

    def test_1_without_a_store(self):
        result = self.velorin("status")
        self.assertEqual(result.returncode, 1)
        self.assertIn("Velorin.db", result.stderr)
        self.assertFalse(os.path.exists(self.db), "status wrote a store")

    def test_2_start_starts_the_window(self):
        seeded = subprocess.run([SEEDER, "20", "1", self.app], env=self.env, capture_output=True)
        self.assertEqual(seeded.returncode, 0, seeded.stderr)
        before = len(self.entries())
        result = self.velorin("start", "task 1")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(len(self.windows()), 1)
        state = self.status()
        self.assertTrue(state["timing"])
        self.assertEqual(state["task"], "Task 1")
        rows = self.entries()
        self.assertEqual(len(rows), before + 1)
        self.assertEqual(rows[-1][0], "Task 1")
        self.assertEqual(rows[-1][1], rows[-1][2], "a running entry ends where it starts")

    def test_3_switch_stop_and_toggle(self):
        result = self.velorin("start", "Task 2")
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = self.entries()
        self.assertEqual([r[0] for r in rows[-2:]], ["Task 1", "Task 2"])
        self.assertGreater(rows[-2][2], rows[-2][1], "the switch ended the first entry")

        self.assertEqual(self.velorin("stop").returncode, 0)
        self.assertFalse(self.status()["timing"])
        self.assertGreater(self.entries()[-1][2], self.entries()[-1][1])

        result = self.velorin("toggle")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.status()["task"], "Task 2", "toggle starts the last task timed")
        self.assertEqual(self.velorin("toggle").returncode, 0)
        self.assertFalse(self.status()["timing"])

    def test_4_errors_write_nothing(self):
        before = self.entries()
        cases = [
            (["start", "No such task"], 1),
            (["start"], 2),
            (["start", "Task\n1"], 2),
            (["frobnicate"], 2),
            (["report", "--from", "2026-13-40"], 2),
            (["report", "--from", "2026-12-10", "--to", "2026-12-01"], 2),
        ]
        for args, code in cases:
            with self.subTest(args=args):
                result = self.velorin(*args)
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertTrue(result.stderr.strip())
        self.assertEqual(self.entries(), before)

    def test_5_a_second_start_shows_the_running_window(self):
        result = self.velorin()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(len(self.windows()), 1)
        shown = ""
        for _ in range(50):
            shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Velorin"],
                                   capture_output=True, text=True).stdout
            if shown:
                break
            time.sleep(0.1)
        self.assertTrue(shown, "the running window was not shown")

    def test_6_no_window_and_no_bus(self):
        self.end_window()
        result = self.velorin("stop")
        self.assertEqual(result.returncode, 0, result.stderr)
        no_bus = dict(self.env, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self.root, "none"))
        before = self.entries()
        result = self.velorin("start", "Task 1", env=no_bus)
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stderr.strip())
        self.assertEqual(self.entries(), before)
        self.assertEqual(self.windows(), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
