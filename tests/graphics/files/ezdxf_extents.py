# Prints what ezdxf sees of a DXF file's model space: the bounding box of everything in it
# ("bbox minx miny minz maxx maxy maxz", or "bbox none") and every entity kind met, blocks of
# inserts included ("kinds K1 K2 ..."). Exit status 2 when the file cannot be read.
import sys

import ezdxf
from ezdxf import recover
from ezdxf import bbox


def kinds_of(doc, layout, seen, out):
    for e in layout:
        kind = e.dxftype()
        out.add(kind)
        if kind == "INSERT":
            name = e.dxf.name
            if name not in seen and name in doc.blocks:
                seen.add(name)
                kinds_of(doc, doc.blocks[name], seen, out)
            for a in e.attribs:
                out.add("ATTRIB")


def main(path):
    try:
        doc, _ = recover.readfile(path)
    except Exception as error:  # a file ezdxf cannot read at all
        print("error", error)
        return 2
    msp = doc.modelspace()
    found = set()
    kinds_of(doc, msp, set(), found)
    box = bbox.extents(msp, fast=False)
    if box.has_data:
        print("bbox %.17g %.17g %.17g %.17g %.17g %.17g" % (box.extmin.x, box.extmin.y, box.extmin.z,
                                                            box.extmax.x, box.extmax.y, box.extmax.z))
    else:
        print("bbox none")
    print("kinds " + " ".join(sorted(found)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
