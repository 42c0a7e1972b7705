#!/usr/bin/env python3
"""Finds the words of the design documents in the tree's comments and in commit messages.

The code and its history speak for themselves: a comment or a commit message never points at the
section of a design document (the section word with its number, a document's file name, a section
number in parentheses, or the usual word for the documents themselves). This scans
the comments of every tracked source file (C and C++ comments; '#' lines of scripts, CMake files
and package lists; the whole text of Markdown files) and the messages of the commits in a range.

  check-words.py                  the tree and the commits from the first checked commit to HEAD
  check-words.py --tree           the tree only
  check-words.py --commits A..B   the messages of the commits in A..B only
  check-words.py --self-test      the patterns against lines they must and must not find

Exit status 1 with one line per finding when something is found, 0 when nothing is.
"""
import os
import re
import subprocess
import sys

# Commits older than this one carry such words in their messages and cannot be rewritten: the
# history is checked from here on.
FIRST_CHECKED = "458854c4b43cdba2c9461d4adf1b9820094b98ac"

# Section numbers have a major of one or two digits and a minor without a leading zero; a value
# in parentheses ("(0.09)", "(1.5 without one)", "(16.16 fixed values") is not one.
_NUMBER = r"[0-9]{1,2}\.[1-9][0-9]{0,2}"
# The words the patterns look for, split so that this file holds none of them whole.
_SECTION_WORD = "Pa" "rt"
_DOCUMENT_NAME = "pie" "ce-24"
_DOCUMENT_WORD = "sp" "ec"
_SECTION_NUMBER = "(26" ".116)"
PATTERNS = [
    ("section word", re.compile(r"\b" + _SECTION_WORD + r"s? " + _NUMBER + r"\b")),
    ("document name", re.compile(r"\b" + _DOCUMENT_NAME[:-2] + r"[0-9]{2}\b")),
    ("section number",
     re.compile(r"\(" + _NUMBER.replace("{0,2}", "{1,2}") + r"((, | and |, and )" + _NUMBER + r")*( [a-z]+)?\)")),
    ("document word",
     re.compile(r"\b([Tt]he|[Aa]|[Tt]his|[Pp]er|[Ss]ee|[Oo]ur) " + _DOCUMENT_WORD + r"\b(?![_(])|\b" + _DOCUMENT_WORD +
                r" says\b|\b[Ss]" + _DOCUMENT_WORD[1:] + r"ification\b|\b[Aa]s " + _DOCUMENT_WORD + r"ified\b")),
]

MUST_FIND = [
    "- DWG: the grid layout of releases up to 2007 %s with the override filer" % _SECTION_NUMBER,
    "content layout (26" ".106, 26" ".111, 26" ".112 embedded) through an internal content model",
    "// as %s 39.120 asks" % _SECTION_WORD,
    "see %s for the layout" % _DOCUMENT_NAME,
    "# the %s says so" % _DOCUMENT_WORD,
    "follows the %sification" % _DOCUMENT_WORD,
    "(3" ".110)",
]
MUST_NOT_FIND = [
    "// DIMTAD 0: a landing of two gaps (0.09) in front of the text",
    "// else the style's (1.5 without one).",
    "// Every point lies in the black box (16.16 fixed values, whole units around the outline).",
    "GW_ROLE_SPEC, // octant spec, sign and magnitude",
    "a clockwise spec of magnitude 0",
    "the sections of the specs (those of length 0)",
    "pieces of themselves",
    "Part of the drawing",
    "Value of a byte in its role (a SPEC byte 0x80 gives 0)",
    "Database hasn't specified layout name.",
]

C_LIKE = (".c", ".cc", ".cpp", ".h", ".hpp", ".inc", ".def")
HASH_LIKE = (".sh", ".py", ".cmake", ".txt", ".gitignore", "CMakeLists.txt", ".ci/run", "run")
MARKDOWN = (".md",)


def find(text):
    """The names of the patterns the text holds."""
    return [name for name, pattern in PATTERNS if pattern.search(text)]


_C_TOKEN = re.compile(r'//[^\n]*|/\*.*?(\*/|\Z)|R"([^(\s]*)\(.*?\)\2"|"(\\.|[^"\\\n])*"|\'(\\.|[^\'\\\n])*\'',
                      re.DOTALL)


def c_comments(source):
    """(line number, text) of every comment of C or C++ source; strings and characters are passed over."""
    out = []
    line, at = 1, 0
    for token in _C_TOKEN.finditer(source):
        line += source.count("\n", at, token.start())
        at = token.start()
        text = token.group(0)
        if text.startswith("//"):
            out.append((line, text[2:]))
        elif text.startswith("/*"):
            for k, part in enumerate(text[2:].split("\n")):
                out.append((line + k, part))
    return out


def hash_comments(source):
    out = []
    for number, text in enumerate(source.split("\n"), 1):
        at = text.find("#")
        if at >= 0:
            out.append((number, text[at + 1:]))
    return out


def check_tree(root):
    files = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True, capture_output=True).stdout
    findings = []
    for path in files.decode().split("\0"):
        if not path:
            continue
        if path.endswith(C_LIKE):
            split = c_comments
        elif path.endswith(MARKDOWN):
            split = lambda text: list(enumerate(text.split("\n"), 1))
        elif path.endswith(HASH_LIKE):
            split = hash_comments
        else:
            continue
        try:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                source = f.read()
        except OSError:
            continue
        for number, text in split(source):
            for name in find(text):
                findings.append("%s:%d: %s: %s" % (path, number, name, text.strip()))
    return findings


def check_commits(root, revisions):
    log = subprocess.run(["git", "-C", root, "log", "--format=%H%x00%B%x01", revisions],
                         check=True, capture_output=True).stdout.decode("utf-8", "replace")
    findings = []
    for entry in log.split("\x01"):
        entry = entry.strip("\n")
        if not entry:
            continue
        commit, _, message = entry.partition("\0")
        for text in message.split("\n"):
            for name in find(text):
                findings.append("commit %s: %s: %s" % (commit[:10], name, text.strip()))
    return findings


def self_test():
    wrong = ["not found: " + text for text in MUST_FIND if not find(text)]
    wrong += ["found (%s): %s" % (", ".join(find(text)), text) for text in MUST_NOT_FIND if find(text)]
    return wrong


def main(argv):
    root = subprocess.run(["git", "-C", os.path.dirname(os.path.abspath(__file__)), "rev-parse", "--show-toplevel"],
                          check=True, capture_output=True).stdout.decode().strip()
    findings = []
    if argv[:1] == ["--self-test"]:
        findings = self_test()
    elif argv[:1] == ["--tree"]:
        findings = check_tree(root)
    elif argv[:1] == ["--commits"] and len(argv) == 2:
        findings = check_commits(root, argv[1])
    elif not argv:
        findings = self_test() + check_tree(root) + check_commits(root, FIRST_CHECKED + "..HEAD")
    else:
        sys.stderr.write(__doc__)
        return 2
    for finding in findings:
        print(finding)
    if findings:
        print("%d finding(s): a comment or commit message names a section of a design document" % len(findings))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
