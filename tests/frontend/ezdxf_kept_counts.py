# Reads DXF files with ezdxf (a black box) and reports for each, after a line "FILE <path>":
#   READFAIL <why>        ezdxf could not read it
#   ERRORS <n>            the errors of ezdxf's audit
#   OBJECT <type> <n>     the records per type of the OBJECTS section
#   ENTITY <type> <n>     the entities per type of every block layout (model and paper
#                         spaces included)
# Exit 0 once every file is reported, 77 without ezdxf.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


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
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        return
    print("ERRORS %d" % len(auditor.errors))
    for key in sorted(objects):
        print("OBJECT %s %d" % (key, objects[key]))
    for key in sorted(entities):
        print("ENTITY %s %d" % (key, entities[key]))


for path in sys.argv[1:]:
    print("FILE %s" % path)
    report(path)
    sys.stdout.flush()
sys.exit(0)
