# The hatches of each DXF file named, one line each: "HATCH handle summary", the summary in the
# form HatchSamplesTest.cpp builds from the kit's own objects. A file ezdxf cannot read gives
# "FAILED path reason". Run by /usr/bin/python3 with Debian's python3-ezdxf.
import sys

import ezdxf


def pattern_name(name):
    for suffix in (",_O", ",_I"):
        if name.upper().endswith(suffix):
            return name[: -len(suffix)]
    return name


def loops(hatch):
    parts = []
    for path in hatch.paths:
        if path.type == ezdxf.entities.boundary_paths.BoundaryPathType.POLYLINE:
            parts.append("%d:p%d" % (path.path_type_flags, len(path.vertices)))
        else:
            parts.append("%d:e%d" % (path.path_type_flags, len(path.edges)))
    return ",".join(parts)


for name in sys.argv[1:]:
    try:
        doc = ezdxf.readfile(name)
    except Exception as error:  # the test names the file and the reason
        print("FAILED", name, error)
        continue
    print("FILE", name, "AUDIT", len(doc.audit().errors))
    for entity in doc.entitydb.values():
        if entity.dxftype() != "HATCH":
            continue
        lines = len(entity.pattern.lines) if entity.pattern else 0
        solid = 1 if entity.dxf.solid_fill else 0
        print("HATCH %s %s|%d|%d|%s|%d" % (entity.dxf.handle.upper(), pattern_name(entity.dxf.pattern_name), solid,
                                           0 if solid else lines, loops(entity), len(entity.seeds)))
