#!/usr/bin/env python3
"""Finds the words of the written documents the system was made from, in the tree's texts and file
names and in commit messages.

The code and its history speak for themselves: a comment or a commit message never points at a
section of those documents (the section word in either case with its number, a range of section
numbers, a document's file name or its word with a number, a section number in parentheses or
brackets or after a word that points at it, or the usual words for the documents themselves). This scans the name of every tracked file, the comments
and string literals of C and C++ sources, every line of scripts, CMake files, package lists and
Markdown files, and the messages of the commits in a range.

  check-words.py                  the tree and the commits from the first checked commit to HEAD
  check-words.py --tree           the tree only
  check-words.py --commits A..B   the messages of the commits in A..B only
  check-words.py --self-test      the patterns against a table of texts they must and must not find

Exit status 1 with one line per finding when something is found, 0 when nothing is.
"""
import os
import re
import subprocess
import sys

# Commits older than this one carry such words in their messages and cannot be rewritten: the
# history is checked from here on.
FIRST_CHECKED = "458854c4b43cdba2c9461d4adf1b9820094b98ac"
# Later commits whose messages hold words the patterns came to find after them (the commit that
# brought this check in named what it looks for).
PASSED_OVER = {"ef54faf6535f6e766e7256fe56308c482419d9fe"}

# Section numbers have a major of one or two digits and a minor without a leading zero; a value
# in parentheses ("(0.09)", "(1.5 without one)", "(16.16 fixed values") is not one.
_NUMBER = r"[0-9]{1,2}\.[1-9][0-9]{0,2}"
# A range of sections (two numbers joined by "to" or a dash, the second perhaps without its
# major): minors of three digits, as the
# documents number their sections; a range of plain values ("0.5 to 2.5") is not one.
_RANGED = r"[1-9][0-9]?\.[1-9][0-9]{2}"
_RANGE_JOIN = r" ?(-|\u2013|\u2014) ?| (to|through|and) "
# The words the patterns look for, split so that this file holds none of them whole.
_SECTION_WORD = "Pa" "rt"
_SECTION_WORD_2 = "Sec" "tion"
_SECTION_SHORT = "Se" "c"
_CHAPTER_WORD = "cha" "pter"
_DOCUMENT_NAME = "pie" "ce-24"
_DOCUMENT_WORD = "sp" "ec"
_SECTION_NUMBER = "(26" ".116)"
_OVERVIEW = "over" "view.md"
_PIECE = _DOCUMENT_NAME[:-3]
_DESIGN = "des" "ign doc"
PATTERNS = [
    # The section word in either case, singular or plural, or the section sign, before a number.
    ("section word",
     re.compile(r"((?i:\b(" + _SECTION_WORD + "|" + _SECTION_WORD_2 + "|" + _CHAPTER_WORD + r")s?\.? ?|\u00a7 ?)|\b" +
                _SECTION_SHORT + r"s?\.? ?)" + _NUMBER + r"\b")),
    # The section word, capitalised, before a whole number of one or two digits: a document of
    # the sections ("high part 1" and "PART 10" in a DXF text are no finding).
    ("document number", re.compile(r"\b" + _SECTION_WORD + r"s? [0-9]{1,2}\b(?![.,][0-9])")),
    ("section range", re.compile(r"\b" + _RANGED + "(" + _RANGE_JOIN + r")(" + _RANGED + r"|[1-9][0-9]{2})\b")),
    # A document's file name or its word with a number, in either case (a whole word, so that a
# variable named with the word and a digit is no finding).
    ("document name",
     re.compile(r"(?i:\b" + _PIECE + r"(s?[-_ ]?[0-9]{2}\b|s? [0-9]{1,2}\b)|\b" + _OVERVIEW[:-3] + r"\.md\b)")),
    ("section number",
     re.compile(r"\(" + _NUMBER.replace("{0,2}", "{1,2}") + r"((, |; | and |, and |" + _RANGE_JOIN + r")" + _NUMBER +
                r")*( [a-z]+)?\)")),
    # A section number of three-digit minor standing alone: in brackets, or after a word that
    # points at it ("per", "see", "in" ...); a plain value ("under 0.498", "in 1.5") is not one.
    ("bare section number",
     re.compile(r"\b([Pp]er|[Ss]ee|[Ii]n|[Aa]s|[Uu]nder|[Ff]rom|[Bb]y) " + _RANGED + r"\b(?!\.[0-9])|\[" + _RANGED +
                r"\]")),
    ("document word",
     re.compile(r"\b([Tt]he|[Aa]|[Tt]his|[Pp]er|[Ss]ee|[Oo]ur) " + _DOCUMENT_WORD + r"s?\b(?![_(])|\b" + _DOCUMENT_WORD +
                r" says\b|\b[Ss]" + _DOCUMENT_WORD[1:] + r"ification\b|\b[Aa]s " + _DOCUMENT_WORD + r"ified\b|(?i:\b" +
                _DESIGN + r"(ument)?s?\b)")),
]
# A file name is read with its separators as spaces ("tests/part_35_104Test.cpp" reads as
# "part 35 104Test"), and a section number may be written with "_" or "-" for its dot.
FILE_PATTERNS = [
    ("section word in a file name",
     re.compile(r"(?i:(" + _SECTION_WORD + "|" + _SECTION_WORD_2 + r")s? ?[0-9]{1,2}[ .][1-9][0-9]{0,2}(?![0-9]))")),
    ("document name in a file name", re.compile(r"(?i:" + _PIECE + r"s? ?[0-9]{2}(?![0-9])|\b" + _OVERVIEW[:-3] + r"\.md)")),
    ("document word in a file name", re.compile(r"(?i:(^| )" + _DOCUMENT_WORD + r"(s|ification)?( |\.|$))")),
]

# (where, text): the texts every pattern must find, each where it stands: "text" in a comment
# or the whole of a document, "string" inside a C or C++ string literal, "script" on a line of a
# script, "file" as a file name.
MUST_FIND = [
    ("text", "- DWG: the grid layout of releases up to 2007 %s with the override filer" % _SECTION_NUMBER),
    ("text", "content layout (26" ".106, 26" ".111, 26" ".112 embedded) through an internal content model"),
    ("text", "// as %s 39.120 asks" % _SECTION_WORD),
    ("text", "see %s for the layout" % _DOCUMENT_NAME),
    ("text", "# the %s says so" % _DOCUMENT_WORD),
    ("text", "follows the %sification" % _DOCUMENT_WORD),
    ("text", "// filed per 26" ".116"),
    ("text", "// the header record [26" ".116]"),
    ("text", "read as in 35" ".104"),
    ("text", "# as the %ss say" % _DOCUMENT_WORD),
    ("text", "laid out as the %sument gives it" % _DESIGN),
    ("text", "from the %ss" % _DESIGN),
    ("text", "(3" ".110)"),
    ("text", "// the header record, %s 35.104" % _SECTION_WORD.lower()),
    ("text", "read as %s 26.116 lays out" % _SECTION_WORD_2.lower()),
    ("text", "as %s 24 shows" % _PIECE),
    ("text", "%ss 3.110" % _SECTION_WORD.upper()),
    ("text", "\u00a7 3" ".110"),
    ("text", "the layouts of 31" ".113 to 31" ".116"),
    ("text", "// read as the header asks %s" % (_SECTION_NUMBER[:-1] + "; 26" ".117)")),
    ("text", "// %s. 4" ".101 gives the order" % _SECTION_SHORT),
    ("text", "// laid out as %s 26" ".116 says" % _CHAPTER_WORD),
    ("text", "# what %s 26 asks of the writer" % _SECTION_WORD),
    ("text", "filed as in 35" ".104\u201335" ".110"),
    ("text", "filed as in 35" ".104-110"),
    ("text", "(35" ".104-35" ".110)"),
    ("text", "from %ss 35.104 through 35" ".110" % _SECTION_WORD),
    ("text", "written from %s.md" % _DOCUMENT_NAME.replace("24", "22")),
    ("text", "see %s" % _OVERVIEW),
    ("text", "laid out in %s_22" % _PIECE),
    ("string", 'SCOPED_TRACE("%s 35.104");' % _SECTION_WORD.lower()),
    ("string", 'const char* why = "as the %s says";' % _DOCUMENT_WORD),
    ("string", 'puts(R"(see %s)");' % _DOCUMENT_NAME),
    ("script", 'echo "checked against %s 35.104"' % _SECTION_WORD),
    ("script", 'add_test(NAME %s COMMAND x)' % _DOCUMENT_NAME),
    ("file", "tests/modeler/%s24Test.cpp" % _PIECE),
    ("file", "tests/modeler/%s_35_104Test.cpp" % _SECTION_WORD.lower()),
    ("file", "docs/%s-22.md" % _PIECE),
    ("file", "tests/%s/layoutTest.cpp" % _DOCUMENT_WORD),
    ("file", "scripts/%s-check.py" % _DOCUMENT_WORD),
]
MUST_NOT_FIND = [
    ("text", "// DIMTAD 0: a landing of two gaps (0.09) in front of the text"),
    ("text", "// else the style's (1.5 without one)."),
    ("text", "// Every point lies in the black box (16.16 fixed values, whole units around the outline)."),
    ("text", "GW_ROLE_SPEC, // octant spec, sign and magnitude"),
    ("text", "a clockwise spec of magnitude 0"),
    ("text", "the sections the descriptions list (those of length 0)"),
    ("text", "// under 0.498 is an exact one under 0.499"),
    ("text", "// a scale in 1.5 steps, 2.125 at most"),
    ("text", "design of the page"),
    ("text", "pieces of themselves"),
    ("text", "Part of the drawing"),
    ("text", "// took 2 sec on 4 cores"),
    ("text", "// the second part 2 of the key, chapter headings 1 to 3"),
    ("text", "// Part 2D of the view"),
    ("text", "Value of a byte in its role (a SPEC byte 0x80 gives 0)"),
    ("text", "Database hasn't specified layout name."),
    ("text", "// A key line (section 0): the common form of every dump line."),
    ("text", "{0x8000, 33, 0x8000, 1},  // high part 1, low part 0x8000"),
    ("text", "void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const;"),
    ("text", "// a scale from 0.5 to 2.5 of the text height"),
    ("text", "// the map ends with the empty section 00 02 01 D0"),
    ("string", 'EXPECT_EQ(get("Section7", "missing"), "DEF");'),
    ("string", 'EXPECT_EQ("2=PART 10=0.0 20=0.0", dxf);'),
    ("string", 'const char* version = "R2.10 to R2.50";'),
    ("file", "graphics/conveyor/nodes/OdGiTextPieces.cpp"),
    ("file", "tests/database/symtab/linetypeSpecialRecordsTest.cpp"),
    ("file", "tests/platform/ini/profile_test.cpp"),
    ("file", "frontend/samples/part2.dwg"),
]

C_LIKE = (".c", ".cc", ".cpp", ".h", ".hpp", ".inc", ".def")
HASH_LIKE = (".sh", ".py", ".cmake", ".txt", ".gitignore", "CMakeLists.txt", ".ci/run", "run")
MARKDOWN = (".md",)


def find(text):
    """The names of the patterns the text holds."""
    return [name for name, pattern in PATTERNS if pattern.search(text)]


def find_in_file_name(path):
    """The names of the patterns a file's path holds, read as text and with its separators as spaces."""
    spaced = re.sub(r"[/_\-]+", " ", path)
    return find(path) + [name for name, pattern in FILE_PATTERNS if pattern.search(spaced)]


_C_TOKEN = re.compile(r'//[^\n]*|/\*.*?(\*/|\Z)|R"([^(\s]*)\(.*?\)\2"|"(\\.|[^"\\\n])*"|\'(\\.|[^\'\\\n])*\'',
                      re.DOTALL)


def c_texts(source):
    """(line number, text) of every comment and string literal of C or C++ source (characters are passed over)."""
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
        elif text.startswith('"') or text.startswith('R"'):
            for k, part in enumerate(text.split("\n")):
                out.append((line + k, part))
    return out


def whole_lines(source):
    """(line number, text) of every line: a script's comments, strings and commands alike."""
    return list(enumerate(source.split("\n"), 1))


# The tests' table of texts for the self-test, by where each stands.
_SPLIT_BY_WHERE = {"text": whole_lines, "script": whole_lines, "string": c_texts}


def check_tree(root):
    files = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True, capture_output=True).stdout
    findings = []
    for path in files.decode().split("\0"):
        if not path:
            continue
        for name in find_in_file_name(path):
            findings.append("%s: %s" % (path, name))
        if path.endswith(C_LIKE):
            split = c_texts
        elif path.endswith(MARKDOWN) or path.endswith(HASH_LIKE):
            split = whole_lines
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
        if commit in PASSED_OVER:
            continue
        for text in message.split("\n"):
            for name in find(text):
                findings.append("commit %s: %s: %s" % (commit[:10], name, text.strip()))
    return findings


def found_where(where, text):
    """The names of the patterns found in a text of the table, read as the tree's scan reads it there."""
    if where == "file":
        return find_in_file_name(text)
    return [name for _, part in _SPLIT_BY_WHERE[where](text) for name in find(part)]


def self_test():
    wrong = ["not found (%s): %s" % (where, text) for where, text in MUST_FIND if not found_where(where, text)]
    wrong += ["found (%s: %s): %s" % (where, ", ".join(found_where(where, text)), text)
              for where, text in MUST_NOT_FIND if found_where(where, text)]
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
        print("%d finding(s): a text, file name or commit message names a section of the documents the system was made from" % len(findings))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
