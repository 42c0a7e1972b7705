# Reads a DXF file with ezdxf (a black box) and prints "ERRORS <n>" (its audit's errors) and
# "MODEL <type> <n>" for each entity type of model space. Exit 77 without ezdxf.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)

doc = ezdxf.readfile(sys.argv[1])
print("ERRORS", len(doc.audit().errors))
counts = {}
for e in doc.modelspace():
    counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
for kind, n in sorted(counts.items()):
    print("MODEL", kind, n)
