#!/usr/bin/env python3
"""Reads the project's includes and fails on an arrow the layers do not allow, or on files that
depend on one another in a loop.

The layers and their arrows are the ones docs/DEVELOPING.md draws in its block fenced as
```layers: "ui -> export, render, surface, platform" says ui may include those, and whatever
they may include in turn. A file and its header count as one unit (Foo.h with Foo.cpp); a unit
that includes another's header depends on it, and no two units may depend on each other, by
however many steps. tests/ and bench/ may include anything and are not checked.
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_graph():
    text = open(os.path.join(ROOT, "docs", "DEVELOPING.md"), encoding="utf-8").read()
    block = re.search(r"```layers\n(.*?)```", text, re.DOTALL)
    if not block:
        sys.exit("docs/DEVELOPING.md draws no ```layers block")
    graph = {}
    for line in block.group(1).splitlines():
        if "->" not in line:
            continue
        source, targets = line.split("->")
        graph[source.strip()] = [t.strip() for t in targets.split(",") if t.strip()]
        for t in graph[source.strip()]:
            graph.setdefault(t, [])
    return graph


def reachable(graph, start):
    seen, todo = set(), [start]
    while todo:
        for target in graph.get(todo.pop(), []):
            if target not in seen:
                seen.add(target)
                todo.append(target)
    return seen


def sources(graph):
    found = []
    for layer in graph:
        for folder, _, files in os.walk(os.path.join(ROOT, layer)):
            found += [os.path.join(folder, f) for f in files if f.endswith((".h", ".cpp", ".in"))]
    return found


def strongly_connected(nodes, edges):
    """Tarjan's components, iteratively."""
    index, low, on_stack, stack, components, counter = {}, {}, set(), [], [], [0]
    for root in nodes:
        if root in index:
            continue
        work = [(root, iter(edges.get(root, ())))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(edges.get(child, ()))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(component)
    return components


def main():
    graph = layer_graph()
    allowed = {layer: reachable(graph, layer) | {layer} for layer in graph}
    files = sources(graph)
    by_name = {}
    for path in files:
        by_name.setdefault(os.path.basename(path), []).append(path)

    def layer_of(path):
        return os.path.relpath(path, ROOT).split(os.sep)[0]

    def unit_of(path):
        name = os.path.relpath(path, ROOT)
        return os.path.splitext(name[:-3] if name.endswith(".in") else name)[0]

    problems, edges = [], {}
    for path in files:
        text = open(path, encoding="utf-8", errors="replace").read()
        for name in INCLUDE.findall(text):
            targets = by_name.get(os.path.basename(name))
            if not targets:
                continue  # a generated header (Version.h) or one of a library's
            target = targets[0]
            if layer_of(target) not in allowed[layer_of(path)]:
                problems.append(f"{os.path.relpath(path, ROOT)} includes {name}: "
                                f"{layer_of(path)} -> {layer_of(target)} is no arrow of the layers")
            if unit_of(target) != unit_of(path):
                edges.setdefault(unit_of(path), set()).add(unit_of(target))
    units = sorted({unit_of(p) for p in files})
    for component in strongly_connected(units, edges):
        if len(component) > 1:
            problems.append("these files depend on one another in a loop: " + ", ".join(sorted(component)))
    for line in problems:
        print(line)
    print(f"{len(files)} files, {sum(len(e) for e in edges.values())} dependencies between units, "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
