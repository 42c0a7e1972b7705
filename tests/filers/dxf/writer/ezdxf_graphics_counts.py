# Reads DXF files with ezdxf and prints, after a line "FILE <path>" per file, "ERRORS n" (its
# audit) and "COUNT GRAPHICS <type> <n>": the entities of each type, in every block layout, that
# carry stored graphics (groups 92 or 160 with 310) from which ezdxf makes at least one entity.
# A file ezdxf cannot read gives "READFAIL". Exit 77 without ezdxf, else 0.
import sys

try:
    import ezdxf
    from ezdxf.proxygraphic import ProxyGraphic
except ImportError:
    sys.exit(77)


def report(path):
    try:
        doc = ezdxf.readfile(path)
        counts = {}
        for block in doc.blocks:
            for entity in block:
                data = getattr(entity, "proxy_graphic", None)
                if not data or not list(ProxyGraphic(data, doc).virtual_entities()):
                    continue
                counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
        auditor = doc.audit()
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        return
    print("ERRORS %d" % len(auditor.errors))
    for kind in sorted(counts):
        print("COUNT GRAPHICS %s %d" % (kind, counts[kind]))


for path in sys.argv[1:]:
    print("FILE %s" % path)
    report(path)
    sys.stdout.flush()
sys.exit(0)
