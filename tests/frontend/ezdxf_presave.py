# Reads DXF files with ezdxf (a black box) for the pre-save pass's checks and reports, after
# a line "FILE <path>":
#   READFAIL <why>            ezdxf could not read it
#   ERRORS <n>                the errors of ezdxf's audit
#   COUNT <type> <n>          entities per type over every block (model and paper space included)
#   GROUP <n> <baselines>     texts numbered 1..n under "TAG_MTEXT" one after another in a block,
#                             and how many distinct baselines they lie on
#   TRUECOLOR <handle> <r,g,b>  a layer or entity with a true colour
#   ACI <handle> <index>      the colour index of each layer and entity
#   TAG <handle> <text>       the text of a "TAG_RGB" tag
# Exit 0 once every file is reported, 77 without ezdxf.
import math
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


def tag_mtext(entity):
    try:
        tags = entity.get_xdata("TAG_MTEXT")
    except Exception:
        return None
    values = [t.value for t in tags if t.code == 1071]
    return (values[0], values[1]) if len(values) >= 2 else None


def baseline(text):
    # The distance of the insertion point from the origin across the baseline's direction.
    angle = math.radians(text.dxf.get("rotation", 0.0))
    p = text.dxf.insert
    return round(-math.sin(angle) * p[0] + math.cos(angle) * p[1], 6)


def groups(doc):
    for block in doc.blocks:
        run = []
        for entity in block:
            numbered = tag_mtext(entity) if entity.dxftype() == "TEXT" else None
            if numbered and numbered[1] == len(run) + 1:
                run.append(entity)
                if len(run) == numbered[0]:
                    yield len(run), len({baseline(t) for t in run})
                    run = []
            else:
                run = []


def colours(doc):
    for entity in list(doc.layers) + [e for b in doc.blocks for e in b]:
        handle = entity.dxf.handle
        if entity.dxf.hasattr("true_color"):
            rgb = tuple(ezdxf.colors.int2rgb(entity.dxf.true_color))
            print("TRUECOLOR %s %d,%d,%d" % ((handle,) + rgb))
        print("ACI %s %d" % (handle, entity.dxf.get("color", 256)))
        if entity.has_xdata("TAG_RGB"):
            for tag in entity.get_xdata("TAG_RGB"):
                if tag.code == 1000:
                    print("TAG %s %s" % (handle, tag.value))


for path in sys.argv[1:]:
    print("FILE " + path)
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:
        print("READFAIL " + str(e).replace("\n", " "))
        continue
    auditor = doc.audit()
    print("ERRORS %d" % len(auditor.errors))
    counts = {}
    for block in doc.blocks:
        for entity in block:
            counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
    for kind in sorted(counts):
        print("COUNT %s %d" % (kind, counts[kind]))
    for size, lines in groups(doc):
        print("GROUP %d %d" % (size, lines))
    colours(doc)
sys.exit(0)
