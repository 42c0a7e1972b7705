# Reads text and binary DXF files with ezdxf (a black box) and reports for each, after a line "FILE <path>":
#   READFAIL <why>        ezdxf could not read it
#   ERRORS <n>            the errors of ezdxf's audit
#   FIXES <n>             what the audit mended (not the reader's own R12 sequence ends), then
#   FIX <text>            each of them, 5 at most
#   COUNT <type> <n>      entities per type in the blocks the file holds (model and paper space
#                         included; blocks that ezdxf makes by itself on loading are left out)
#   RAW <type>            every record type in the file's ENTITIES and BLOCKS sections, as written
#   VALUE <handle>\t<type>\t<field>\t<value>
#                         the values of each entity whose handle the file holds (in every block
#                         layout): "layer"; "style" and "text" of texts; "block" and
#                         "dimstyle" of dimensions; the points each type
#                         has ("start", "end", "center", "position", "corner0" to "corner3",
#                         a dimension's "definition" and "textpoint", the "direction" of rays
#                         and construction lines, a multiline's first vertex as its "start"),
#                         as "x,y,z" in world coordinates (the corners of a solid or trace in
#                         its object system, as the record holds them); of a leader its
#                         "vertices" count and "vertex0" on as the record holds them, of a
#                         tolerance its "position" and "text". Texts with their
#                         caret forms decoded ("^J" a line end); tabs, line ends and
#                         backslashes written as \t, \n, \r and \\.
# Exit 0 once every file is reported, 77 without ezdxf.
import os
import re
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from ezdxf_fixes import file_fixes  # noqa: E402


SENTINEL = b"AutoCAD Binary DXF\r\n\x1a\x00"


def value_size(code, data, at):
    """The bytes of a binary group's value at data[at:] (None for a zero-terminated text)."""
    if 10 <= code <= 59 or 110 <= code <= 149 or 210 <= code <= 239 or 460 <= code <= 469 or 1010 <= code <= 1059:
        return 8
    if 160 <= code <= 169:
        return 8
    if 90 <= code <= 99 or 420 <= code <= 429 or 440 <= code <= 449 or code == 1071:
        return 4
    if 60 <= code <= 79 or 170 <= code <= 179 or 270 <= code <= 289 or 370 <= code <= 389 or 400 <= code <= 409 \
            or 1060 <= code <= 1070:
        return 2
    if 290 <= code <= 299:
        return 1
    if 310 <= code <= 319 or code == 1004:
        return 1 + data[at]
    return None


def binary_groups(data):
    """The (code, value) groups of a binary DXF, values of codes 0 and 2 as text."""
    at = len(SENTINEL)
    wide = data[at] == 0 and data[at + 1] == 0
    groups = []
    while at < len(data):
        if wide:
            code = int.from_bytes(data[at:at + 2], "little", signed=True)
            at += 2
        else:
            code = data[at]
            at += 1
            if code == 255:
                code = int.from_bytes(data[at:at + 2], "little", signed=True)
                at += 2
        size = value_size(code, data, at)
        if size is None:
            end = data.index(b"\x00", at)
            groups.append((str(code), data[at:end].decode("utf-8", errors="replace")))
            at = end + 1
        else:
            groups.append((str(code), ""))
            at += size
    return groups


def groups_of(path):
    with open(path, "rb") as stream:
        data = stream.read()
    if data.startswith(SENTINEL):
        return binary_groups(data)
    lines = [line.strip() for line in data.decode("utf-8", errors="replace").split("\n")]
    return [(lines[at], lines[at + 1]) for at in range(0, len(lines) - 1, 2)]


def raw_records(path):
    """The block names, the entity record types and the entity handles of the file's BLOCKS and
    ENTITIES sections."""
    names, types, handles = set(), set(), set()
    section, record, expect_name = None, None, False
    for code, value in groups_of(path):
        if code == "0":
            record = value
            if value == "ENDSEC":
                section = None
            elif section in ("BLOCKS", "ENTITIES") and value not in ("BLOCK", "ENDBLK", "SEQEND", "VERTEX", "ATTRIB"):
                types.add(value)
            expect_name = value in ("SECTION", "BLOCK")
        elif code == "5" and section in ("BLOCKS", "ENTITIES"):
            handles.add(value.upper())
        elif code == "2" and expect_name:
            if record == "SECTION":
                section = value
            elif section == "BLOCKS":
                names.add(value.upper())
            expect_name = False
    return names, types, handles


def decoded(text):
    """The text with DXF's caret forms of control characters ("^J" a line end, "^ " a caret) as
    the characters."""
    return re.sub(r"\^([ @-_])", lambda m: "^" if m.group(1) == " " else chr(ord(m.group(1)) - 64), text)


def escaped(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def point(p):
    return "%.17g,%.17g,%.17g" % (p[0], p[1], p[2] if len(p) > 2 else 0.0)


# The points of each type: (field, DXF attribute, held in the object system).
POINTS = {
    "LINE": (("start", "start", False), ("end", "end", False)),
    "POINT": (("position", "location", False),),
    "CIRCLE": (("center", "center", True),),
    "ARC": (("center", "center", True),),
    "ELLIPSE": (("center", "center", False),),
    "TEXT": (("position", "insert", True),),
    "ATTRIB": (("position", "insert", True),),
    "ATTDEF": (("position", "insert", True),),
    "MTEXT": (("position", "insert", False),),
    "INSERT": (("position", "insert", True),),
    "SHAPE": (("position", "insert", True),),
    "RAY": (("start", "start", False), ("direction", "unit_vector", False)),
    "XLINE": (("start", "start", False), ("direction", "unit_vector", False)),
    "IMAGE": (("position", "insert", False),),
    "WIPEOUT": (("position", "insert", False),),
    "3DFACE": tuple(("corner%d" % i, "vtx%d" % i, False) for i in range(4)),
    "DIMENSION": (("definition", "defpoint", False), ("textpoint", "text_midpoint", True)),
    "ARC_DIMENSION": (("definition", "defpoint", False), ("textpoint", "text_midpoint", True)),
    "TOLERANCE": (("position", "insert", False),),
}
CORNERS = tuple(("corner%d" % i, "vtx%d" % i) for i in range(4))


def values(entity):
    """The (field, value) pairs of the entity, as the header says."""
    kind = entity.dxftype()
    out = [("layer", entity.dxf.get("layer", "0"))] if entity.dxf.is_supported("layer") else []
    for field, name, ocs in POINTS.get(kind, ()):
        if entity.dxf.hasattr(name):
            p = entity.dxf.get(name)
            out.append((field, point(entity.ocs().to_wcs(p) if ocs else p)))
    if kind == "MLINE" and len(entity.vertices):
        out.append(("start", point(entity.start_location())))
    if kind in ("SOLID", "TRACE"):
        for field, name in CORNERS:
            if entity.dxf.hasattr(name):
                out.append((field, point(entity.dxf.get(name))))
    if kind in ("DIMENSION", "ARC_DIMENSION"):
        out.append(("block", entity.dxf.get("geometry", "")))
        out.append(("dimstyle", entity.dxf.get("dimstyle", "Standard")))
    if kind == "LEADER":
        out.append(("vertices", str(len(entity.vertices))))
        for i, vertex in enumerate(entity.vertices):
            out.append(("vertex%d" % i, point(vertex)))
    if kind == "TOLERANCE":
        out.append(("text", entity.dxf.get("content", "")))
    if kind in ("TEXT", "ATTRIB", "ATTDEF", "MTEXT"):
        out.append(("style", entity.dxf.get("style", "Standard")))
        out.append(("text", entity.text if kind == "MTEXT" else entity.dxf.get("text", "")))
    return out


def report(path):
    try:
        names, types, handles = raw_records(path)
        doc = ezdxf.readfile(path)
        counts = {}
        lines = []
        for block in doc.blocks:
            name = block.name.upper()
            if name not in names and name not in ("*MODEL_SPACE", "*PAPER_SPACE") and not block.is_any_paperspace:
                continue
            for entity in block:
                counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
                handle = (entity.dxf.get("handle") or "").upper()
                if handle in handles:
                    for field, value in values(entity):
                        lines.append("VALUE %s\t%s\t%s\t%s" % (handle, entity.dxftype(), field, escaped(decoded(str(value)))))
        auditor = doc.audit()
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        return
    print("ERRORS %d" % len(auditor.errors))
    for error in auditor.errors[:5]:
        print("ERROR %s" % str(error.message).replace("\n", " "))
    fixes = file_fixes(doc, auditor)
    print("FIXES %d" % len(fixes))
    for fix in fixes[:5]:
        print("FIX %s" % str(fix.message).replace("\n", " "))
    for key in sorted(counts):
        print("COUNT %s %d" % (key, counts[key]))
    for key in sorted(types):
        print("RAW %s" % key)
    for line in lines:
        print(line)


if __name__ == "__main__":
    for path in sys.argv[1:]:
        print("FILE %s" % path)
        report(path)
        sys.stdout.flush()
    sys.exit(0)
