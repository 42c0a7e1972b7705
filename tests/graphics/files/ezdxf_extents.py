# Prints what ezdxf sees of a DXF file's model space: the bounding box of everything in it
# ("bbox minx miny minz maxx maxy maxz", or "bbox none"), that of everything but texts, the
# references, dimensions and other compound entities taken apart ("untexted ...", or "untexted
# none"), and every entity kind met, blocks of inserts included ("kinds K1 K2 ..."). Exit status
# 2 when the file cannot be read.
import sys

import ezdxf
from ezdxf import recover
from ezdxf import bbox
from ezdxf import disassemble

TEXTS = {"TEXT", "MTEXT", "ATTRIB", "ATTDEF"}


def print_box(name, box):
    if box.has_data:
        print("%s %.17g %.17g %.17g %.17g %.17g %.17g" % (name, box.extmin.x, box.extmin.y, box.extmin.z,
                                                          box.extmax.x, box.extmax.y, box.extmax.z))
    else:
        print(name + " none")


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
    # The recover reader takes text files only; the plain reader takes binary ones too.
    with open(path, "rb") as f:
        binary = f.read(18) == b"AutoCAD Binary DXF"
    try:
        doc = ezdxf.readfile(path) if binary else recover.readfile(path)[0]
    except Exception as error:  # a file ezdxf cannot read at all
        print("error", error)
        return 2
    msp = doc.modelspace()
    found = set()
    kinds_of(doc, msp, set(), found)
    print_box("bbox", bbox.extents(msp, fast=False))
    try:
        parts = [e for e in disassemble.recursive_decompose(msp) if e.dxftype() not in TEXTS]
        print_box("untexted", bbox.extents(parts, fast=False))
    except Exception as error:  # a compound entity ezdxf cannot take apart
        print("untexted error", str(error).replace("\n", " ")[:200])
    print("kinds " + " ".join(sorted(found)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
