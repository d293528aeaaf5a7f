#!/usr/bin/env python3
"""include_loops.py FOLDER...: the loops among the files of each folder.

X includes Y when X.h or X.cpp has `#include "FOLDER/Y.h"` (or "Y.h")
and Y.h is in the same folder; a header and its source count as one file.
Prints each loop (a strongly connected set of files, with one cycle
through it) and exits 1 when there is one, 0 otherwise.
"""
import re
import sys
from pathlib import Path


def includes(folder: Path) -> dict[str, set[str]]:
    # "config/window_keys.h" in host/, "text_table.h" in panelhost/.
    pattern = re.compile(r'^#include "(?:' + re.escape(folder.name) + r'/)?(\w+)\.h"', re.M)
    graph: dict[str, set[str]] = {}
    for file in sorted(folder.glob("*.h")) + sorted(folder.glob("*.cpp")):
        edges = graph.setdefault(file.stem, set())
        for target in pattern.findall(file.read_text(encoding="utf-8", errors="replace")):
            if target != file.stem and (folder / f"{target}.h").exists():
                edges.add(target)
    return graph


def loops(graph: dict[str, set[str]]) -> list[list[str]]:
    """Tarjan's strongly connected components of more than one file."""
    index: dict[str, int] = {}
    low: dict[str, int] = {}
    stack: list[str] = []
    on_stack: set[str] = set()
    found: list[list[str]] = []

    def visit(node: str) -> None:
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(graph.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def cycle_through(graph: dict[str, set[str]], members: list[str]) -> list[str]:
    """One cycle from the first member back to itself, inside the set."""
    start = members[0]
    inside = set(members)
    paths = {start: [start]}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for target in sorted(graph[node] & inside):
            if target == start:
                return paths[node] + [start]
            if target not in paths:
                paths[target] = paths[node] + [target]
                queue.append(target)
    return members


def main(folders: list[str]) -> int:
    status = 0
    for name in folders:
        folder = Path(name)
        graph = includes(folder)
        for members in loops(graph):
            print(f"{folder}: {' -> '.join(cycle_through(graph, members))}"
                  f"  (files in the loop: {', '.join(members)})")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
