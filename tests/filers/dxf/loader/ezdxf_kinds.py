# Reads text DXF files with ezdxf (a black box) and reports for each, after a line "FILE <path>",
# the entities of each kind per space: "COUNT <MODEL|PAPER|BLOCK|ANON> <kind> <n>", where ANON
# is an anonymous block. A proxy entity counts as the kind of the class it stands for: the
# record name its CLASSES entry gives (group 1), found through its class number (group 91).
# A record that carries its common part alone (no subclass marker after the entity's, for a
# kind other than SEQEND) counts as "<kind>/COMMON": it holds nothing of its own kind. A file
# ezdxf cannot read gives "READFAIL <why>". Exit 0 once every file is reported, 77
# without ezdxf.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


def record_kinds(path):
    """The handle of each proxy entity -> the record name of the class it stands for, and the
    handles of the records that carry their common part alone."""
    with open(path, "rb") as stream:
        lines = [line.strip() for line in stream.read().decode("utf-8", errors="replace").split("\n")]
    groups = [(lines[at], lines[at + 1]) for at in range(0, len(lines) - 1, 2)]
    classes, kinds, common = [], {}, set()
    at = 0
    while at < len(groups):
        code, value = groups[at]
        if code != "0":
            at += 1
            continue
        end = at + 1
        while end < len(groups) and groups[end][0] != "0":
            end += 1
        record = dict(groups[at + 1:end])
        markers = [v for c, v in groups[at + 1:end] if c == "100"]
        if value == "CLASS":
            classes.append(record.get("1", "?"))
        elif value == "ACAD_PROXY_ENTITY" and "5" in record and "91" in record:
            number = int(record["91"]) - 500
            kinds[record["5"].upper()] = classes[number] if 0 <= number < len(classes) else "?"
        elif markers == ["AcDbEntity"] and value != "SEQEND" and "5" in record:
            common.add(record["5"].upper())
        at = end
    return kinds, common


def report(path):
    try:
        kinds, common = record_kinds(path)
        doc = ezdxf.readfile(path)
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        return
    counts = {}
    for block in doc.blocks:
        name = block.name.upper()
        if name == "*MODEL_SPACE":
            space = "MODEL"
        elif block.is_any_paperspace:
            space = "PAPER"
        else:
            space = "ANON" if name.startswith("*") else "BLOCK"
        for entity in block:
            kind = entity.dxftype()
            handle = entity.dxf.handle.upper()
            if kind == "ACAD_PROXY_ENTITY":
                kind = kinds.get(handle, kind)
            elif handle in common:
                kind += "/COMMON"
            key = "%s %s" % (space, kind)
            counts[key] = counts.get(key, 0) + 1
    for key in sorted(counts):
        print("COUNT %s %d" % (key, counts[key]))


for path in sys.argv[1:]:
    print("FILE %s" % path)
    report(path)
    sys.stdout.flush()
sys.exit(0)
