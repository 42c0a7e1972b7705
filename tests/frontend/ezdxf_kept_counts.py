# Reads DXF files with ezdxf (a black box) and reports for each, after a line "FILE <path>":
#   READFAIL <why>        ezdxf could not read it
#   ERRORS <n>            the errors of ezdxf's audit
#   FIXES <n>             what the audit mended (not the reader's own R12 sequence ends)
#   FIX <text>            each of them, 20 at most
#   OBJECT <type> <n>     the records per type of the OBJECTS section
#   ENTITY <type> <n>     the entities per type of every block layout (model and paper
#                         spaces included)
# Exit 0 once every file is reported, 77 without ezdxf.
import os
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from ezdxf_fixes import file_fixes  # noqa: E402


def report(path):
    try:
        doc = ezdxf.readfile(path)
        objects = {}
        for entity in doc.objects:
            objects[entity.dxftype()] = objects.get(entity.dxftype(), 0) + 1
        entities = {}
        for block in doc.blocks:
            for entity in block:
                entities[entity.dxftype()] = entities.get(entity.dxftype(), 0) + 1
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


for path in sys.argv[1:]:
    print("FILE %s" % path)
    report(path)
    sys.stdout.flush()
sys.exit(0)
