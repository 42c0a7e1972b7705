#!/usr/bin/env python3
"""Lists what could change when the files of a compile group are compiled as one: names that
only their own file should see (static functions and variables, members of unnamed namespaces,
macros a file defines and does not undefine, names a `using` declaration outside a function
brings in) and that a later file of the same group defines too or names, and the names a `using namespace` outside a function hands on to a later file.
A clash of two definitions stops the compile; the listing is for the quiet cases: an overload
that a neighbour's call would now prefer, a helper a later file would find instead of a
header's. A name a later file uses only as its own local or parameter is harmless; each other
line wants a rename. Reads the groups CMake generated (the *_units/*.cpp files below BUILD_DIR)
and the sources, with universal-ctags.
With --check, the folders of MC_UNITY_LARGE_FOLDERS (CMakeLists.txt) only: the build's groups are
compared with those of a scratch configuration in which these folders group as every other one
does, and each clash that only the larger groups have is printed; the exit status is 1 when there
is any (the CTest entry `unity_large_groups`).
Usage: scripts/unity-clashes.py [BUILD_DIR] [library|test|all]
       scripts/unity-clashes.py --check BUILD_DIR [CMAKE]"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
check = len(sys.argv) > 1 and sys.argv[1] == "--check"
args = sys.argv[2:] if check else sys.argv[1:]
build = args[0] if args else os.path.join(root, "build", "test")
kind = "all" if check else (args[1] if len(args) > 1 else "library")

INCLUDE = re.compile(r'^#include "([^"]+)"$', re.M)
TOKEN = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*)", re.M)
UNDEF = re.compile(r"^[ \t]*#[ \t]*undef[ \t]+([A-Za-z_][A-Za-z0-9_]*)", re.M)
USING_NS = re.compile(r"^using[ \t]+namespace[ \t]+([A-Za-z_:][A-Za-z0-9_:]*)", re.M)
OPENS = re.compile(r"\bnamespace[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*(?:\{|$)", re.M)


def groups(build, folders=None):
    """The groups below BUILD (only those of FOLDERS unless None): (unit, its files)."""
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
            files = INCLUDE.findall(text)
            if folders is not None and not (files and os.path.dirname(files[0]) in folders):
                continue
            if kind in (what, "all"):
                yield path, files


_tags = {}
_local = {}


def read_tags(rels):
    """Reads the tags of each of RELS not read yet, with one ctags run for a hundred files."""
    todo = sorted(set(r for r in rels if r not in _tags))
    for r in todo:
        _tags[r] = []
    for start in range(0, len(todo), 100):
        out = subprocess.run(
            ["ctags", "--output-format=json", "--languages=C++", "--language-force=C++",
             "--kinds-C++=+lzpN-l-z", "--fields=+KZsFn", "--extras=-q", "-f", "-"] + todo[start:start + 100],
            capture_output=True, text=True, check=True, cwd=root).stdout
        for line in out.splitlines():
            tag = json.loads(line)
            if tag.get("_type") == "tag" and tag.get("path") in _tags:
                _tags[tag["path"]].append(tag)


def local_names(rel):
    """Names of REL that only the file should see: name -> kind; those of a namespace of its
    own: name -> the namespaces; and its text."""
    if rel in _local:
        return _local[rel]
    read_tags([rel])
    names = {}
    private = {}
    for tag in _tags[rel]:
        scope = tag.get("scope", "")
        k = tag.get("kind", "")
        if k == "name":
            k = "using-declaration"  # a name that `using scope::name;` brings in
        if k in ("member", "parameter", "local", "enumerator") and "__anon" not in scope:
            continue
        if k in ("function", "prototype") and tag.get("scopeKind") in ("class", "struct", "union"):
            continue
        if k == "macro" or (k in ("prototype", "function") and tag["name"].isupper()):
            continue  # macros are read from the text below; an upper-case "function" is a macro's use (TEST)
        if k == "namespace":
            continue  # a named namespace is shared by design
        if "OdDbSequenceOf<" in tag.get("pattern", ""):
            continue  # a filing sequence only the fields of its own kind reach (OdDbFilingEntryPoints.h)
        if tag.get("scopeKind") in ("class", "struct", "union", "enum") and k != "enumerator":
            continue  # members are reached through their class
        if tag.get("scopeKind") == "function":
            continue  # declared inside a function body: seen there only
        anon = "__anon" in scope.split("::")[-1] if scope else False
        if tag.get("file") or anon:
            if k in ("member",) and not anon:
                continue
            # A name inside a named namespace that no neighbour opens (the file's own) is reached
            # only by naming that namespace: such names are kept apart in `private` below.
            names[tag["name"]] = k
            if any(seg and "__anon" not in seg for seg in scope.split("::")):
                private.setdefault(tag["name"], set()).update(
                    seg for seg in scope.split("::") if seg and "__anon" not in seg)
    with open(os.path.join(root, rel), errors="replace") as f:
        text = f.read()
    undone = set(UNDEF.findall(text))
    for m in DEFINE.findall(text):
        if m not in undone:
            names[m] = "macro"
    _local[rel] = (names, private, text)
    return _local[rel]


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


def clashes(build, folders=None):
    """Each clash of the groups below BUILD: (file, what, later file, how)."""
    found = []
    units = list(groups(build, folders))
    read_tags([rel for _, files in units for rel in files])
    for unit, files in units:
        info = []
        opened = []
        privates = []
        for rel in files:
            names, private, text = local_names(rel)
            info.append((rel, names, tokens(text), USING_NS.findall(text)))
            opened.append(set(OPENS.findall(text)))
            privates.append(private)
        for i, (rel, names, _, using) in enumerate(info):
            for ns in using:
                # A later file that is inside the namespace itself, or says the same, sees the names anyway.
                for other, _, otoks, ousing in info[i + 1:]:
                    if ns in ousing or re.search(r"\bnamespace\s+" + re.escape(ns) + r"\s*\{", local_names(other)[2]):
                        continue
                    common = sorted(members(ns) & otoks)
                    if common:
                        found.append((rel, "using namespace " + ns, other, " ".join(common)))
            others_open = set().union(*(o for j, o in enumerate(opened) if j != i))
            for name, k in sorted(names.items()):
                if name in privates[i] and not privates[i][name] <= others_open:
                    continue  # inside a namespace of this file's own
                for j, (other, onames, otoks, _) in enumerate(info[i + 1:], i + 1):
                    if name in privates[j] and not privates[j][name] <= opened[i]:
                        continue  # the later file's own, in its namespace, is what it finds
                    if name in onames:
                        found.append((rel, f"{k} {name}", other, f"its own {onames[name]}"))
                    elif name in otoks:
                        found.append((rel, f"{k} {name}", other, "uses it"))
    return found


def show(found):
    lines = {}
    for rel, what, other, how in found:
        if what.startswith("using namespace "):
            print(f"{rel}: {what} reaches {other}, which names {how}")
        else:
            lines.setdefault((rel, what), []).append(f"{other} ({how})")
    for (rel, what), hits in lines.items():
        print(f"{rel}: {what} -> " + ", ".join(hits))


def large_folders():
    with open(os.path.join(root, "CMakeLists.txt")) as f:
        m = re.search(r"^set\(MC_UNITY_LARGE_FOLDERS([^)]*)\)", f.read(), re.M)
    return set(m.group(1).split()) if m else set()


if not check:
    show(clashes(build))
    sys.exit(0)

if not shutil.which("ctags"):
    print("unity-clashes: ctags is missing (universal-ctags; scripts/install-deps.sh installs it)")
    sys.exit(1)
folders = large_folders()
cache = {}
with open(os.path.join(build, "CMakeCache.txt")) as f:
    for line in f:
        m = re.match(r"(MC_[A-Z_]+):[A-Z]+=(.*)", line.strip())
        if m:
            cache[m.group(1)] = m.group(2)
cmake = args[1] if len(args) > 1 else "cmake"
scratch = tempfile.mkdtemp(prefix="unity-clashes-")
try:
    # The same configuration, except that the large folders group by the normal sizes.
    options = [f"-D{k}={cache[k]}" for k in ("MC_TESTS", "MC_UNITY", "MC_UNITY_SIZE", "MC_LIBRARY_UNITY",
                                              "MC_LIBRARY_UNITY_SIZE") if k in cache]
    subprocess.run([cmake, "-S", root, "-B", scratch, "-G", "Ninja", "-DMC_UNITY_LARGE_SIZE=0"] + options,
                   check=True, stdout=subprocess.DEVNULL)
    before = set(clashes(scratch, folders))
finally:
    shutil.rmtree(scratch)
added = [c for c in clashes(build, folders) if c not in before]
show(added)
if added:
    print(f"unity-clashes: {len(added)} clashes that only the larger groups of MC_UNITY_LARGE_FOLDERS have: "
          "give the names above names of their own (or a namespace of their file)")
    sys.exit(1)
print(f"unity-clashes: the larger groups of {len(folders)} folders add no clash")
