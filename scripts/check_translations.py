#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the program's catalogues; run by CTest (test "translations").

  check_translations.py LUPDATE SOURCE_DIR SOURCES_LIST TS_FILE...

Fails (status 1, one line per fault) when a catalogue
  - has a message without a translation, or one not marked finished;
  - translates a text with other %1..%99 placeholders than the English text has, or drops or
    adds the access key (&) of a menu or button text;
  - misses a translatable text of the sources (SOURCES_LIST names the source files, one a
    line), or keeps one the sources no longer have: `update_translations` was not run.
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(\d{1,2})")
# An access key: '&' before a letter or digit, not the "&&" of a plain ampersand.
ACCESS_KEY = re.compile(r"(?<!&)&(?=[^&\s;])(?![a-z]+;)")


def messages(path):
    """{(context, source, comment): translation element} of a .ts file."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            key = (name, message.findtext("source") or "", message.findtext("comment") or "")
            found[key] = message.find("translation")
    return found


def check_catalogue(path, faults):
    for (context, source, _), translation in messages(path).items():
        where = "%s: %s: %r" % (os.path.basename(path), context, source)
        text = translation.text if translation is not None else None
        if not text:
            faults.append(where + ": no translation")
            continue
        kind = translation.get("type")
        if kind:
            faults.append("%s: marked %s" % (where, kind))
        if sorted(set(PLACEHOLDER.findall(source))) != sorted(set(PLACEHOLDER.findall(text))):
            faults.append("%s: placeholders differ in %r" % (where, text))
        if len(ACCESS_KEY.findall(source)) != len(ACCESS_KEY.findall(text)):
            faults.append("%s: access key differs in %r" % (where, text))


def check_sources(lupdate, source_dir, sources_list, path, faults):
    with tempfile.TemporaryDirectory() as folder:
        fresh = os.path.join(folder, os.path.basename(path))
        # The include folder lets lupdate see the classes' declarations: a tr() context is the
        # class name with its namespace, as the program asks for it.
        run = subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none",
                              "-I", source_dir, "@" + sources_list, "-ts", fresh],
                             capture_output=True, text=True)
        if run.returncode != 0:
            faults.append("lupdate failed: " + run.stderr.strip())
            return
        wanted = set(messages(fresh))
    have = set(messages(path))
    name = os.path.basename(path)
    for context, source, _ in sorted(wanted - have):
        faults.append("%s: %s: %r is not in the catalogue" % (name, context, source))
    for context, source, _ in sorted(have - wanted):
        faults.append("%s: %s: %r is no longer in the sources" % (name, context, source))


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    lupdate, source_dir, sources_list = sys.argv[1], sys.argv[2], sys.argv[3]
    faults = []
    for path in sys.argv[4:]:
        check_catalogue(path, faults)
        check_sources(lupdate, source_dir, sources_list, path, faults)
    for fault in faults:
        print(fault)
    print("%d catalogue fault(s)" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
