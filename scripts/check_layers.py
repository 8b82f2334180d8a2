#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the folder floors of the source tree; run by CTest (test "layers").

  check_layers.py SOURCE_DIR CORE_SOURCES_FILE UI_SOURCES_FILE QTWIDGETS_INCLUDE_DIR...

Fails (status 1, one line per fault) when
  - a folder includes a folder on a higher floor, or the folders include each other in a cycle;
  - a file built into quillo_core includes app/, a header of ours built only into quillo_ui, or
    a Qt Widgets / Print Support header.
The floors, bottom up (a folder may include its own floor's files and any floor below):
"""
import os
import re
import sys

FLOORS = [
    ["base", "Source"],
    ["jpegturn"],
    ["platform", "imaging", "controls"],
    ["album"],
    ["lists", "webalbum", "capture", "sharing"],
    ["app", "cli"],
]
FLOOR = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}
__doc__ += "\n".join("  %d  %s" % (i, ", ".join(f)) for i, f in enumerate(FLOORS))

OURS = re.compile(r'^\s*#\s*include\s*"([A-Za-z_]+)/([^"]+)"', re.M)
SYSTEM = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.M)


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f.read().replace(";", "\n").splitlines() if line.strip()]


def relative(source_dir, path):
    path = os.path.normpath(path if os.path.isabs(path) else os.path.join(source_dir, path))
    return os.path.relpath(path, source_dir)


def widget_headers(include_dirs):
    names = set()
    for d in include_dirs:
        if os.path.basename(os.path.normpath(d)) in ("QtWidgets", "QtPrintSupport") and \
                os.path.isdir(d):
            for name in os.listdir(d):
                names.add(name)  # QWidget, qwidget.h, ...
                names.add(os.path.basename(d) + "/" + name)  # QtWidgets/QWidget
            names.add(os.path.basename(d))  # <QtWidgets>
    return names


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir = os.path.abspath(argv[0])
    core = {relative(source_dir, p) for p in read_list(argv[1])}
    ui = {relative(source_dir, p) for p in read_list(argv[2])}
    ui_only = ui - core
    widgets = widget_headers(argv[3:])
    faults = []
    edges = {}

    for folder in sorted(FLOOR):
        root = os.path.join(source_dir, folder)
        for dirpath, _, files in os.walk(root):
            for name in sorted(files):
                if not name.endswith((".h", ".c", ".cpp")):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, name), source_dir)
                with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for target, rest in OURS.findall(text):
                    if target == folder or target not in FLOOR:
                        continue
                    edges.setdefault(folder, {}).setdefault(target, rel)
                    if FLOOR[target] > FLOOR[folder]:
                        faults.append('%s: includes "%s/%s", a floor above %s/'
                                      % (rel, target, rest, folder))
                if rel not in core:
                    continue
                for target, rest in OURS.findall(text):
                    included = target + "/" + rest
                    if target == "app":
                        faults.append('%s (quillo_core): includes "%s"' % (rel, included))
                    elif included in ui_only:
                        faults.append('%s (quillo_core): includes "%s", built into quillo_ui'
                                      % (rel, included))
                for header in SYSTEM.findall(text):
                    if header in widgets:
                        faults.append("%s (quillo_core): includes the widget header <%s>"
                                      % (rel, header))

    # Folders that reach each other, whatever their floors.
    def reaches(start, goal, seen):
        for nxt in edges.get(start, {}):
            if nxt == goal:
                return True
            if nxt not in seen:
                seen.add(nxt)
                if reaches(nxt, goal, seen):
                    return True
        return False

    for folder in sorted(edges):
        for target, where in sorted(edges[folder].items()):
            if reaches(target, folder, {target}):
                faults.append("%s: %s/ -> %s/ is part of a cycle" % (where, folder, target))

    for fault in faults:
        print(fault)
    if faults:
        print("check_layers: %d fault(s)" % len(faults), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
