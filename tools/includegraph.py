#!/usr/bin/env python3
"""Prints which source folder includes which, from the #include lines, and
exits 1 when an include runs up the layers below or two folders reach each
other (directly or round a circle). The README's folder map explains the layers.

Usage: python3 tools/includegraph.py [CHECKOUT]   (default: this script's checkout)
"""
import os
import re
import sys
from pathlib import Path

# Top to bottom. A folder may include the folders of the layers below it and,
# without closing a circle, those of its own layer.
LAYERS = [
    ("front ends", ["app", "cli"]),
    ("features", ["panel", "edit", "preview", "download", "burn"]),
    ("shared models", ["convert", "joblist", "profiles", "config"]),
    ("helpers", ["window", "util"]),
    ("engine", ["engine"]),
]
# Tests, measurements, generators and data: they may use any layer, and no
# product code includes them.
OUTSIDE = {"tests", "bench", "fuzz", "tools", "resources", "cmake"}
SOURCES = (".h", ".cpp")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def product_folders(root):
    for entry in sorted(os.scandir(root), key=lambda e: e.name):
        if entry.is_dir() and entry.name not in OUTSIDE and not entry.name.startswith((".", "build")):
            yield entry.name


def arrows(root, folders):
    """(from, to) -> the include lines that draw that arrow."""
    found = {}
    for folder in folders:
        for here, _, files in os.walk(root / folder):
            for name in files:
                if not name.endswith(SOURCES):
                    continue
                path = Path(here) / name
                for included in INCLUDE.findall(path.read_text(errors="replace")):
                    for base in (path.parent, root):
                        target = (base / included).resolve()
                        if target.is_file() and root in target.parents:
                            to = target.relative_to(root).parts[0]
                            if to != folder:
                                found.setdefault((folder, to), []).append(f"{path.relative_to(root)}: {included}")
                            break
    return found


def circles(folders, found):
    """Groups of folders that reach each other (Tarjan's strongly connected components)."""
    succ = {f: sorted(b for (a, b) in found if a == f) for f in folders}
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in succ.get(v, []):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while group[-1:] != [v]:
                group.append(stack.pop())
                on_stack.discard(group[-1])
            if len(group) > 1:
                groups.append(sorted(group))

    for f in folders:
        if f not in index:
            visit(f)
    return groups


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[1]).resolve()
    layer = {f: i for i, (_, names) in enumerate(LAYERS) for f in names}
    folders = list(product_folders(root))
    found = arrows(root, folders)
    order = {f: i for i, f in enumerate(f for _, names in LAYERS for f in names)}
    rank = lambda f: (order.get(f, -1), f)

    faults = [f"{f}/ belongs to no layer" for f in folders if f not in layer]
    faults += [f"{f}/ is in a layer but not in the tree" for f in layer if f not in folders]
    for title, names in LAYERS + [("in no layer", [f for f in folders if f not in layer])]:
        if names:
            print(f"{title}:")
        for f in names:
            targets = sorted((b for (a, b) in found if a == f), key=rank)
            print(f"  {f + '/':10} -> {' '.join(t + '/' for t in targets) or '-'}")
    for (a, b), lines in sorted(found.items()):
        if b in OUTSIDE:
            faults.append(f"{a}/ includes {b}/: {lines[0]}")
        elif a in layer and b in layer and layer[b] < layer[a]:
            faults.append(f"upward: {a}/ -> {b}/ ({len(lines)}), e.g. {lines[0]}")
    for group in circles(folders, found):
        faults.append("circle: " + ", ".join(f + "/" for f in group) + " reach each other")
    upward = sum(1 for (a, b) in found if a in layer and b in layer and layer[b] < layer[a])
    print(f"{len(folders)} folders, {len(found)} arrows, {upward} upward")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
