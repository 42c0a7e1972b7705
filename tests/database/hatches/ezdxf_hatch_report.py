# Reads DXF files with ezdxf (a black box) and reports their MPolygons and the hatches of model
# space, after a line "FILE <path>":
#   ERRORS <n>                       the errors of ezdxf's audit (-1 when it could not read the file)
#   MPOLYGON <handle> <pattern> <solid> <vertex counts of the loops, comma separated>
#   HATCH <pattern> <loops>          a HATCH of model space, in its order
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
    for entity in doc.modelspace():
        if entity.dxftype() == "HATCH":
            print("HATCH %s %d" % (entity.dxf.pattern_name, len(entity.paths)))
    for layout in doc.layouts_and_blocks():
        for entity in layout:
            if entity.dxftype() != "MPOLYGON":
                continue
            counts = ",".join(str(len(p.vertices)) for p in entity.paths)
            print("MPOLYGON %s %s %d %s" % (entity.dxf.handle, entity.dxf.pattern_name, entity.dxf.solid_fill, counts))


for name in sys.argv[1:]:
    report(name)
sys.exit(0)
