# Reads DXF files with ezdxf (a black box) and reports the viewports of every layout, after a
# line "FILE <path>":
#   LAYOUT <name> <active> <viewports>   active: the handle of the layout's last active viewport
#                (group 331, "0" when none); viewports: the handles of the VIEWPORT entities of
#                the layout's block in the order of their numbers (group 69; numbers that are
#                not positive last, in block order), joined by ",", "-" when there is none
#   OLDER                                an R12 or older file: it stores no layouts
#   ERROR <text>                         the file could not be read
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
    except Exception as error:  # the reader's own failure is a result here
        print("ERROR " + str(error).replace("\n", " "))
        return
    if doc.dxfversion <= "AC1009":
        print("OLDER")
        return
    for layout in doc.layouts:
        if layout.name == "Model":
            continue
        ports = [e for e in layout.entity_space if e.dxftype() == "VIEWPORT"]
        numbered = [p for p in ports if p.dxf.get("id", 0) > 0]
        rest = [p for p in ports if p.dxf.get("id", 0) <= 0]
        numbered.sort(key=lambda p: p.dxf.get("id", 0))
        handles = [p.dxf.handle for p in numbered + rest]
        active = layout.dxf_layout.dxf.get("viewport_handle", "0") or "0"
        name = layout.name.replace(" ", "\\s")
        print("LAYOUT %s %s %s" % (name, active.upper(), ",".join(h.upper() for h in handles) or "-"))


for line in sys.stdin:
    if line.strip():
        report(line.strip())
sys.exit(0)
