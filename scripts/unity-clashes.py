#!/usr/bin/env python3
"""Lists what could change when the files of a compile group are compiled as one: names that
only their own file should see (static functions and variables, members of unnamed namespaces,
macros a file defines and does not undefine) and that a later file of the same group defines
too or names, and the names a `using namespace` outside a function hands on to a later file.
A clash of two definitions stops the compile; the listing is for the quiet cases: an overload
that a neighbour's call would now prefer, a helper a later file would find instead of a
header's. A name a later file uses only as its own local or parameter is harmless; each other
line wants a rename. Reads the groups CMake generated (the *_units/*.cpp files below BUILD_DIR)
and the sources, with universal-ctags.
Usage: scripts/unity-clashes.py [BUILD_DIR] [library|test|all]"""
import json
import os
import re
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "test")
kind = sys.argv[2] if len(sys.argv) > 2 else "library"

INCLUDE = re.compile(r'^#include "([^"]+)"$', re.M)
TOKEN = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*)", re.M)
UNDEF = re.compile(r"^[ \t]*#[ \t]*undef[ \t]+([A-Za-z_][A-Za-z0-9_]*)", re.M)
USING_NS = re.compile(r"^using[ \t]+namespace[ \t]+([A-Za-z_:][A-Za-z0-9_:]*)", re.M)


def groups():
    for top, _, names in os.walk(build):
        if not top.endswith("_units"):
            continue
        if "CMakeFiles" in top:
            continue
        for name in sorted(n for n in names if n.endswith(".cpp")):
            path = os.path.join(top, name)
            with open(path) as f:
                text = f.read()
            what = "test" if "these test files" in text else "library"
            if kind in (what, "all"):
                yield path, INCLUDE.findall(text)


def local_names(rel):
    """Names of REL that only the file should see: name -> kind."""
    out = subprocess.run(
        ["ctags", "--output-format=json", "--languages=C++", "--language-force=C++",
         "--kinds-C++=+lzp-l-z", "--fields=+KZsFn", "--extras=-q", "-f", "-",
         os.path.join(root, rel)], capture_output=True, text=True, check=True).stdout
    names = {}
    for line in out.splitlines():
        tag = json.loads(line)
        if tag.get("_type") != "tag":
            continue
        scope = tag.get("scope", "")
        k = tag.get("kind", "")
        if k in ("member", "parameter", "local", "enumerator") and "__anon" not in scope:
            continue
        if k in ("function", "prototype") and tag.get("scopeKind") in ("class", "struct", "union"):
            continue
        if k == "macro" or (k == "prototype" and tag["name"].isupper()):
            continue  # macros are read from the text below; an upper-case "prototype" is a macro's use
        if k == "namespace":
            continue  # a named namespace is shared by design
        if "OdDbSequenceOf<" in tag.get("pattern", ""):
            continue  # a filing sequence only the fields of its own kind reach (OdDbFilingEntryPoints.h)
        if tag.get("scopeKind") in ("class", "struct", "union", "enum") and k != "enumerator":
            continue  # members are reached through their class
        anon = "__anon" in scope.split("::")[-1] if scope else False
        if tag.get("file") or anon:
            if k in ("member",) and not anon:
                continue
            names[tag["name"]] = k
    with open(os.path.join(root, rel), errors="replace") as f:
        text = f.read()
    undone = set(UNDEF.findall(text))
    for m in DEFINE.findall(text):
        if m not in undone:
            names[m] = "macro"
    return names, text


def tokens(text):
    """Names a file uses as values, types or unqualified calls (not as members)."""
    text = COMMENT_OR_TEXT.sub(" ", text)
    names = set(TOKEN.findall(re.sub(r"(?:\.|->|::)\s*[A-Za-z_][A-Za-z0-9_]*", " ", text)))
    return names


_members = {}


def members(ns):
    """Names declared directly in namespace NS anywhere in the sources."""
    if ns not in _members:
        hits = subprocess.run(["grep", "-rlw", "--include=*.h", "--include=*.cpp", "namespace " + ns,
                               root, "--exclude-dir=build", "--exclude-dir=tests"],
                              capture_output=True, text=True).stdout.split()
        names = set()
        if hits:
            out = subprocess.run(["ctags", "--output-format=json", "--languages=C++", "--language-force=C++",
                                  "--fields=+KZs", "--extras=-q", "-f", "-"] + hits,
                                 capture_output=True, text=True, check=True).stdout
            for line in out.splitlines():
                tag = json.loads(line)
                if tag.get("_type") == "tag" and tag.get("scope", "").split("::")[-1] == ns.split("::")[-1]:
                    names.add(tag["name"])
        _members[ns] = names
    return _members[ns]


for unit, files in groups():
    info = []
    for rel in files:
        names, text = local_names(rel)
        info.append((rel, names, tokens(text), USING_NS.findall(text)))
    for i, (rel, names, _, using) in enumerate(info):
        for ns in using:
            # A later file that is inside the namespace itself, or says the same, sees the names anyway.
            for other, _, otoks, ousing in info[i + 1:]:
                with open(os.path.join(root, other), errors="replace") as f:
                    if ns in ousing or re.search(r"\bnamespace\s+" + re.escape(ns) + r"\s*\{", f.read()):
                        continue
                common = sorted(members(ns) & otoks)
                if common:
                    print(f"{rel}: using namespace {ns} reaches {other}, which names " + " ".join(common))
        for name, k in sorted(names.items()):
            hits = []
            for other, onames, otoks, _ in info[i + 1:]:
                if name in onames:
                    hits.append(f"{other} (its own {onames[name]})")
                elif name in otoks:
                    hits.append(f"{other} (uses it)")
            if hits:
                print(f"{rel}: {k} {name} -> " + ", ".join(hits))
