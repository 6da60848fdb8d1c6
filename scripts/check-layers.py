#!/usr/bin/env python3
"""Checks that every #include "..." of the C++ sources stays within the allowed layer edges.

The folders and the folders each may include are in scripts/layers.txt. Prints one line per
offending include (file:line: from-folder -> to-folder) and exits 1 when there is any.

  scripts/check-layers.py                 check the tree this script belongs to
  scripts/check-layers.py --root DIR      check another tree (the rules stay the same)
  scripts/check-layers.py --table         print the edges as a Markdown table
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".inl", ".cpp", ".cc", ".cxx")
SKIPPED_DIRS = ("build", "out")  # build trees: build/, build-*/, out/
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Headers generated into the build tree, by the folder of their include path.
GENERATED = {"orvel": "config"}
ANY = "*"


def read_rules(path):
    """Folder -> set of folders it may include; keeps the file's order of folders."""
    rules = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, sep, targets = line.partition(":")
            folder = folder.strip()
            if not sep or not folder:
                sys.exit(f"{path}:{number}: expected '<folder>: <folders>'")
            if folder in rules:
                sys.exit(f"{path}:{number}: {folder} is listed twice")
            rules[folder] = set(targets.split())
    known = set(rules) | set(GENERATED.values()) | {ANY}
    for folder, targets in rules.items():
        for t in sorted(targets - known):
            sys.exit(f"{path}: {folder} may include {t}, which is not a folder of the file")
    return rules


def folder_of(path, folders):
    """The longest listed folder holding `path` (a root-relative path), else None."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def source_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(
            d
            for d in dirnames
            if not d.startswith(".") and not any(d == s or d.startswith(s + "-") for s in SKIPPED_DIRS)
        )
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def included_folder(root, source, include, folders):
    """The folder an include of `source` reaches: next to the file if it exists there, else
    from the root (where includes are written from)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), include)).replace(os.sep, "/")
    if not beside.startswith("../") and os.path.isfile(os.path.join(root, beside)):
        return folder_of(beside, folders)
    top = include.split("/", 1)[0]
    if top in GENERATED and "/" in include:
        return GENERATED[top]
    return folder_of(os.path.normpath(include).replace(os.sep, "/"), folders)


def check(root, rules):
    folders = list(rules)
    problems = []
    files = includes = 0
    for source in source_files(root):
        files += 1
        home = folder_of(source, folders)
        if home is None:
            problems.append(f"{source}: in no folder of scripts/layers.txt (add a line for it)")
            continue
        allowed = rules[home]
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                includes += 1
                target = included_folder(root, source, m.group(1), folders)
                if target is None:
                    problems.append(f'{source}:{number}: {home} -> ? ("{m.group(1)}" is in no known folder)')
                elif target != home and ANY not in allowed and target not in allowed:
                    problems.append(f'{source}:{number}: {home} -> {target} ("{m.group(1)}")')
    return files, includes, problems


def print_table(rules):
    print("| folder | may include |")
    print("|---|---|")
    for folder, targets in rules.items():
        shown = "anything" if ANY in targets else ", ".join(f"`{t}`" for t in sorted(targets)) or "nothing"
        print(f"| `{folder}` | {shown} |")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="tree to check")
    parser.add_argument("--rules", default=os.path.join(here, "layers.txt"), help="allowed edges")
    parser.add_argument("--table", action="store_true", help="print the edges as Markdown")
    args = parser.parse_args()

    rules = read_rules(args.rules)
    if args.table:
        print_table(rules)
        return 0
    files, includes, problems = check(args.root, rules)
    for p in problems:
        print(p)
    if problems:
        print(f"layers: {len(problems)} problem(s); the allowed edges are in {os.path.relpath(args.rules, os.path.dirname(here))}")
        return 1
    print(f"layers: {includes} includes in {files} files, all along allowed edges")
    return 0


if __name__ == "__main__":
    sys.exit(main())
