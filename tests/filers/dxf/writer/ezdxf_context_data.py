# Reads DXF files with ezdxf (a black box) and reports their annotation context data, after a
# line "FILE <path>":
#   ERRORS <n>            the errors of ezdxf's audit (-1 when it could not read the file)
#   CLASS <dxf name> <n>  the number of objects of each context-data record type
# Exit 0 once every file is reported, 77 without ezdxf.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


def report(path):
    print("FILE " + path)
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:  # a file ezdxf cannot read is reported, not raised
        print("ERRORS -1 " + str(error).replace("\n", " "))
        return
    auditor = doc.audit()
    print("ERRORS %d" % len(auditor.errors))
    counts = {}
    for entity in doc.objects:
        kind = entity.dxftype()
        if kind.endswith("CONTEXTDATA_CLASS"):
            counts[kind] = counts.get(kind, 0) + 1
    for kind in sorted(counts):
        print("CLASS %s %d" % (kind, counts[kind]))


for name in sys.argv[1:]:
    report(name)
sys.exit(0)
