# Reads one DXF file (text or binary) with ezdxf and audits it. Prints "ERRORS n", then one
# line "COUNT <space> <type> <n>" per entity type of model space (MODEL), paper space (PAPER)
# and the other blocks (BLOCK), and the first audit errors as "ERROR <text>". Exit 0 when the
# file was read, 2 when ezdxf could not read it, 77 without ezdxf.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


def main():
    try:
        doc = ezdxf.readfile(sys.argv[1])
        auditor = doc.audit()
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, exc))
        sys.exit(2)
    print("ERRORS %d" % len(auditor.errors))
    for error in auditor.errors[:10]:
        print("ERROR %s" % error.message)
    counts = {}
    for block in doc.blocks:
        if block.name.lower() == "*model_space":
            space = "MODEL"
        elif block.is_any_paperspace:
            space = "PAPER"
        else:
            space = "BLOCK"
        for entity in block:
            key = "%s %s" % (space, entity.dxftype())
            counts[key] = counts.get(key, 0) + 1
    for key in sorted(counts):
        print("COUNT %s %d" % (key, counts[key]))
    sys.exit(0)


main()
