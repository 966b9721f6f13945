#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when the folders of src/ include each other in a cycle, or core includes ui.

A folder is a subsystem folder such as ui/tasks or core/store; an include names the layer
("core/store/uDataBase.h"), so its folder is its first two path parts.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^\s*#include\s+"((?:core|ui)/[^/"]+)/[^"]+"', re.M)


def folder_of(path):
    parts = path.relative_to(ROOT).parts
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def include_graph():
    graph = {}
    for path in ROOT.rglob("*"):
        if path.suffix not in (".cpp", ".h"):
            continue
        source = folder_of(path)
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if target != source:
                graph.setdefault(source, {}).setdefault(target, path.relative_to(ROOT.parent))
    return graph


def find_cycle(graph):
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(graph.get(node, {})):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                cycle = visit(target)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def main():
    graph = include_graph()
    failures = []
    for source, targets in sorted(graph.items()):
        for target, where in sorted(targets.items()):
            if source.startswith("core") and target.startswith("ui"):
                failures.append(f"{where}: core includes {target}")
    cycle = find_cycle(graph)
    if cycle:
        steps = [f"{a} -> {b} ({graph[a][b]})" for a, b in zip(cycle, cycle[1:])]
        failures.append("folders include each other in a cycle:\n  " + "\n  ".join(steps))
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        return 1
    print(f"folders: {len(graph)} folders, no cycle, core includes no ui")
    return 0


if __name__ == "__main__":
    sys.exit(main())
