# Reads DXF files with ezdxf and prints, after a line "FILE <path>" per file, "ERRORS n" (its
# audit) and one line per MATERIAL and VISUALSTYLE object of the OBJECTS section:
# "OBJECT <type> <name>" and a tab, then its fields sorted by name as "name=value" separated
# by tabs (handles and owners left out; a material's six map transforms and a 2010 visual
# style's raw groups included). A file ezdxf cannot read gives "READFAIL". Exit 77 without
# ezdxf, else 0.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)

SKIPPED = {"handle", "owner"}
MATRICES = ["diffuse_mapper_matrix", "specular_mapper_matrix", "reflexion_mapper_matrix",
            "opacity_mapper_matrix", "bump_mapper_matrix", "refraction_mapper_matrix"]


def value_text(value):
    if isinstance(value, float):
        return "%.9g" % value
    return str(value).replace("\t", " ").replace("\n", " ")


def fields(entity):
    out = {}
    for name, value in entity.dxf.all_existing_dxf_attribs().items():
        if name not in SKIPPED:
            out[name] = value_text(value)
    if entity.dxftype() == "MATERIAL":
        for name in MATRICES:
            matrix = getattr(entity, name, None)
            if matrix is not None:
                out[name] = " ".join("%.9g" % v for v in matrix)
    else:
        tags = getattr(entity, "acad_xdata", None)
        if tags:
            out["groups"] = " ".join("%d:%s" % (tag.code, value_text(tag.value)) for tag in tags)
    return out


def report(path):
    try:
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        return
    print("ERRORS %d" % len(auditor.errors))
    for entity in doc.objects:
        kind = entity.dxftype()
        if kind not in ("MATERIAL", "VISUALSTYLE"):
            continue
        key = entity.dxf.get("name") if kind == "MATERIAL" else entity.dxf.get("description")
        items = fields(entity)
        print("OBJECT %s %s\t%s" % (kind, value_text(key), "\t".join(
            "%s=%s" % (name, items[name]) for name in sorted(items))))


def main():
    for path in sys.argv[1:]:
        print("FILE %s" % path)
        report(path)
        sys.stdout.flush()
    sys.exit(0)


main()
