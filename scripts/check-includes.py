#!/usr/bin/env python3
"""Checks that every library and program includes only files of the targets it links.

Usage: scripts/check-includes.py LIBRARY_LINKS [SOURCE_ROOT]

LIBRARY_LINKS is the file CMake writes at configure time (build/.../library-links.txt,
mc_write_library_links in cmake/Areas.cmake): each target with its folders and the targets it
links. A file belongs to the target whose folder holds it most closely (a folder a target
excludes belongs to no target through it). Each quoted include of a target's files is looked up
beside the including file, then below the source root, as the compiler does; one found there
must belong to the target itself or to a target it links, directly or through others; folders
of one library that are kept apart (APART) do not include each other. Includes the source tree
does not hold (system and package headers) are not checked.

Prints one line per crossing include and exits 1 when there is any, 0 when there is none.
"""
import os
import re
import sys

# Crossings kept for now: (including file, included file, why). A row that stops happening fails
# the check too, so that it leaves this table with the crossing it excused.
KNOWN = [
    ('platform/gdi/GdiMetafile.cpp', 'platform/ttgdi/TtGdi.h',
     'the metafile reader keeps a record\'s font request in the TrueType layer\'s LogFont (a plain '
     'structure of its header); the layer links the platform library, not the other way'),
    ('frontend/conversion.cpp', 'frontend/command/sheetmill_help.h',
     'the exit statuses and result codes the library returns and the command maps: constants of '
     'the command\'s header, nothing the library links'),
    ('frontend/command/sheetmill_help.cpp', 'frontend/switches.def',
     'the help lines of the switches\' table, whose rows the library\'s parser expands too: text the '
     'help takes from the rows, nothing the command links'),
]

# Folders of one library that share only through a third: (including folder, included folder, why).
APART = [
    ('export/dwf', 'export/pdf', 'the exporters share what they both need through the 2D export base (export/2d)'),
    ('export/pdf', 'export/dwf', 'the exporters share what they both need through the 2D export base (export/2d)'),
]

SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cpp', '.cc', '.def', '.inc', '.inl')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def read_targets(path):
    """{target: {'paths': [...], 'exclude': [...], 'links': [...]}} in file order."""
    targets = {}
    current = None
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            kind, _, value = line.partition(' ')
            if kind == 'target':
                current = targets.setdefault(value, {'paths': [], 'exclude': [], 'links': []})
            elif current is None:
                raise ValueError(f'{path}: "{line}" before any target')
            elif kind == 'path':
                current['paths'].append(value)
            elif kind == 'exclude':
                current['exclude'].append(value)
            elif kind == 'link':
                current['links'].append(value)
            else:
                raise ValueError(f'{path}: unknown line "{line}"')
    return targets


def link_name(item):
    """The target a link item names: $<LINK_ONLY:x> and similar wrappers are taken off."""
    m = re.fullmatch(r'\$<(?:LINK_ONLY|BUILD_INTERFACE):(.*)>', item)
    return m.group(1) if m else item


def closures(targets):
    """Every target with the targets it reaches through its links (itself included)."""
    direct = {t: [link_name(l) for l in d['links'] if link_name(l) in targets] for t, d in targets.items()}
    result = {}
    for t in targets:
        seen = {t}
        stack = [t]
        while stack:
            for n in direct[stack.pop()]:
                if n not in seen:
                    seen.add(n)
                    stack.append(n)
        result[t] = seen
    return result


class Owners:
    """The target each file of the source tree belongs to (None: to no target)."""

    def __init__(self, targets):
        self.rules = []  # (path, target or None), most specific first
        for t, d in targets.items():
            self.rules += [(p.rstrip('/'), t) for p in d['paths']]
            self.rules += [(p.rstrip('/'), None) for p in d['exclude']]
        # The closest folder first; a folder one target excludes and another names is the other's.
        self.rules.sort(key=lambda r: (len(r[0]), r[1] is not None), reverse=True)

    def owner(self, rel):
        for path, target in self.rules:
            if rel == path or rel.startswith(path + '/'):
                return target
        return None


def target_files(root, data):
    """The source files below a target's paths (the owner test drops the excluded ones)."""
    for p in data['paths']:
        full = os.path.join(root, p)
        if os.path.isfile(full):
            yield p
            continue
        for folder, _, names in os.walk(full):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def within(rel, folder):
    return rel == folder or rel.startswith(folder + '/')


def resolve(root, rel, name):
    """The source-tree path an include names, or None when the tree does not hold it."""
    for base in (os.path.dirname(rel), ''):
        candidate = os.path.normpath(os.path.join(base, name))
        if not candidate.startswith('..') and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = os.path.abspath(argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), '..'))
    targets = read_targets(argv[1])
    if not targets:
        print(f'{argv[1]} names no target', file=sys.stderr)
        return 2
    reach = closures(targets)
    owners = Owners(targets)
    faults = []
    checked = 0
    known = {(k[0], k[1]) for k in KNOWN}
    seen = set()
    for t, data in targets.items():
        for rel in target_files(root, data):
            if owners.owner(rel) != t:
                continue
            checked += 1
            with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
                text = f.read()
            for m in INCLUDE.finditer(text):
                found = resolve(root, rel, m.group(1))
                if found is None:
                    continue
                apart = [a for a in APART if within(rel, a[0]) and within(found, a[1])]
                if apart:
                    line = text.count('\n', 0, m.start()) + 1
                    faults.append(f'{rel}:{line}: includes "{m.group(1)}": {apart[0][2]}')
                    continue
                owner = owners.owner(found)
                if owner in reach[t]:
                    continue
                if (rel, found) in known:
                    seen.add((rel, found))
                    continue
                line = text.count('\n', 0, m.start()) + 1
                what = f'library {owner}, which {t} does not link' if owner else 'a file of no library'
                faults.append(f'{rel}:{line}: {t} includes "{m.group(1)}", {what}')
    for k in KNOWN:
        if (k[0], k[1]) not in seen:
            faults.append(f'{k[0]}: no longer includes "{k[1]}": take its row out of KNOWN')
    for fault in faults:
        print(fault)
    print(f'{checked} files of {len(targets)} targets checked, {len(faults)} faults, {len(seen)} known crossings')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
