# Reads DXF files with ezdxf and prints, after a line "FILE <path>" per file, "ERRORS n" (its
# audit) and "COUNT OBJECTS <type> <n>" for each record type of the OBJECTS section. A file
# ezdxf cannot read gives "READFAIL". Exit 77 without ezdxf, else 0.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


def report(path):
    try:
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        return
    print("ERRORS %d" % len(auditor.errors))
    counts = {}
    for entity in doc.objects:
        counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
    for kind in sorted(counts):
        print("COUNT OBJECTS %s %d" % (kind, counts[kind]))


def main():
    for path in sys.argv[1:]:
        print("FILE %s" % path)
        report(path)
        sys.stdout.flush()
    sys.exit(0)


main()
