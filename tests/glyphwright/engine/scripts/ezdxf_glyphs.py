# Checks a glyph drawing with ezdxf as an independent reader: loads it, audits it and prints
#   AUDIT <error count>
#   BLOCKS <number of blocks other than the layout blocks and the standard arrowheads>
#   EXT <name> <min x> <min y> <max x> <max y>   (for every block named after the path)
#   EMPTY <name>                                 (such a block that draws nothing)
# Exit code 0 when the file loaded, 1 when it did not, 77 when ezdxf is missing.
import sys

try:
    import ezdxf
    from ezdxf import bbox
except ImportError:
    sys.exit(77)


# Arrowhead blocks that the toolkit adds to drawings of the later releases.
ARROWS = {"_CLOSEDFILLED", "_CLOSEDBLANK", "_CLOSED", "_DOT", "_ARCHTICK", "_OBLIQUE", "_OPEN", "_ORIGIN",
          "_ORIGIN2", "_OPEN90", "_OPEN30", "_DOTSMALL", "_DOTBLANK", "_SMALL", "_BOXBLANK", "_BOXFILLED",
          "_DATUMBLANK", "_DATUMFILLED", "_INTEGRAL", "_NONE"}


def main():
    path = sys.argv[1]
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # any failure to read is a failed check
        print("LOAD", e)
        return 1
    auditor = doc.audit()
    print("AUDIT", len(auditor.errors))
    for e in auditor.errors[:5]:
        print("ERROR", e.message)
    names = [b.name for b in doc.blocks if not b.name.startswith("*") and b.name.upper() not in ARROWS]
    print("BLOCKS", len(names))
    for name in sys.argv[2:]:
        block = doc.blocks.get(name)
        if block is None:
            print("MISSING", name)
            continue
        ext = bbox.extents(block, fast=False)
        if not ext.has_data:
            print("EMPTY", name)
            continue
        print("EXT", name, "%.6f %.6f %.6f %.6f" % (ext.extmin.x, ext.extmin.y, ext.extmax.x, ext.extmax.y))
    return 0


sys.exit(main())
