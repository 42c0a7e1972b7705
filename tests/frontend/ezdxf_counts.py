# Reads text DXF files with ezdxf (a black box) and reports for each, after a line "FILE <path>":
#   READFAIL <why>        ezdxf could not read it
#   ERRORS <n>            the errors of ezdxf's audit
#   COUNT <type> <n>      entities per type in the blocks the file holds (model and paper space
#                         included; blocks that ezdxf makes by itself on loading are left out)
#   RAW <type>            every record type in the file's ENTITIES and BLOCKS sections, as written
# Exit 0 once every file is reported, 77 without ezdxf.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


def raw_records(path):
    """The block names and the entity record types of the file's BLOCKS and ENTITIES sections."""
    with open(path, "r", errors="replace") as stream:
        lines = [line.strip() for line in stream.read().split("\n")]
    names, types = set(), set()
    section, record, expect_name = None, None, False
    for at in range(0, len(lines) - 1, 2):
        code, value = lines[at], lines[at + 1]
        if code == "0":
            record = value
            if value == "ENDSEC":
                section = None
            elif section in ("BLOCKS", "ENTITIES") and value not in ("BLOCK", "ENDBLK", "SEQEND", "VERTEX", "ATTRIB"):
                types.add(value)
            expect_name = value in ("SECTION", "BLOCK")
        elif code == "2" and expect_name:
            if record == "SECTION":
                section = value
            elif section == "BLOCKS":
                names.add(value.upper())
            expect_name = False
    return names, types


def report(path):
    try:
        names, types = raw_records(path)
        doc = ezdxf.readfile(path)
        counts = {}
        for block in doc.blocks:
            name = block.name.upper()
            if name not in names and name not in ("*MODEL_SPACE", "*PAPER_SPACE") and not block.is_any_paperspace:
                continue
            for entity in block:
                counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
        auditor = doc.audit()
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        return
    print("ERRORS %d" % len(auditor.errors))
    for error in auditor.errors[:5]:
        print("ERROR %s" % str(error.message).replace("\n", " "))
    for key in sorted(counts):
        print("COUNT %s %d" % (key, counts[key]))
    for key in sorted(types):
        print("RAW %s" % key)


for path in sys.argv[1:]:
    print("FILE %s" % path)
    report(path)
    sys.stdout.flush()
sys.exit(0)
