# Reads DXF files with ezdxf (a black box) and reports for each, after a line "FILE <path>":
#   READFAIL <why>        ezdxf could not read it
#   ERRORS <n>            the errors of ezdxf's audit
#   FIXES <n>             what the audit mended (not the reader's own R12 sequence ends)
#   FIX <text>            each of them, 20 at most
#   OBJECT <type> <n>     the records per type of the OBJECTS section
#   ENTITY <type> <n>     the entities per type of every block layout (model and paper
#                         spaces included)
#   XRECORD <owner> <n>   the xrecords per owner class: the class of the object whose extension
#                         dictionary holds them, DICTIONARY for those of other dictionaries
#   ENTRIES <owner> <n>   the dictionary entries per owner class, the same way
#   GRAPHICS ENTITIES <n> the entities that carry stored (proxy) graphics
# Exit 0 once every file is reported, 77 without ezdxf.
import os
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from ezdxf_fixes import file_fixes  # noqa: E402


def owned_counts(doc):
    """Xrecords and dictionary entries per owner class."""
    db = doc.entitydb
    xrecords, entries = {}, {}
    for dictionary in doc.objects.query("DICTIONARY"):
        owner = db.get(dictionary.dxf.get("owner", "0"))
        kind = owner.dxftype() if owner is not None else "NONE"
        for _, value in dictionary.items():
            entry = value if hasattr(value, "dxftype") else db.get(value)
            entries[kind] = entries.get(kind, 0) + 1
            if entry is not None and entry.dxftype() == "XRECORD":
                xrecords[kind] = xrecords.get(kind, 0) + 1
    return xrecords, entries


def report(path):
    try:
        doc = ezdxf.readfile(path)
        objects = {}
        for entity in doc.objects:
            objects[entity.dxftype()] = objects.get(entity.dxftype(), 0) + 1
        entities = {}
        graphics = 0
        for block in doc.blocks:
            for entity in block:
                entities[entity.dxftype()] = entities.get(entity.dxftype(), 0) + 1
                if getattr(entity, "proxy_graphic", None):
                    graphics += 1
        xrecords, entries = owned_counts(doc)
        auditor = doc.audit()
        fixes = file_fixes(doc, auditor)
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        return
    print("ERRORS %d" % len(auditor.errors))
    print("FIXES %d" % len(fixes))
    for fix in fixes[:20]:
        print("FIX %s" % str(fix.message).replace("\n", " "))
    for key in sorted(objects):
        print("OBJECT %s %d" % (key, objects[key]))
    for key in sorted(entities):
        print("ENTITY %s %d" % (key, entities[key]))
    for key in sorted(xrecords):
        print("XRECORD %s %d" % (key, xrecords[key]))
    for key in sorted(entries):
        print("ENTRIES %s %d" % (key, entries[key]))
    if graphics:
        print("GRAPHICS ENTITIES %d" % graphics)


for path in sys.argv[1:]:
    print("FILE %s" % path)
    report(path)
    sys.stdout.flush()
sys.exit(0)
