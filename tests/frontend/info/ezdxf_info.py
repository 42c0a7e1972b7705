# Reads DXF files with ezdxf (a black box) and reports, for each, after a line "FILE <path>":
#   READFAIL <why>                  ezdxf could not read it
#   LAYER <name>                    every layer table record
#   ENT <block>\t<handle>\t<type>\t<layer>   every entity of every block
#   FIELD <handle>\t<field>\t<value>         of circles and arcs "radius", of texts "text"
#   HDR <name>\t<value>             the header variables LTSCALE, TEXTSIZE, PDMODE, ATTMODE, LUNITS,
#                                   FILLETRAD, DIMSCALE, DIMASZ, AUNITS as numbers
# Only what the file holds itself is reported: layers of its LAYER table, header variables of
# its HEADER section, entities whose handles it holds.
# Names and texts are written in UTF-8 with tabs and line ends as \t and \n.
# Exit 0 once every file is reported, 77 without ezdxf.
import os
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)

# The raw group reader of the counting script: what the file itself holds, beside what ezdxf
# makes of it (ezdxf adds layers, header defaults and handles of its own when a file lacks them).
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from ezdxf_counts import groups_of  # noqa: E402

HEADER = ("LTSCALE", "TEXTSIZE", "PDMODE", "ATTMODE", "LUNITS", "FILLETRAD", "DIMSCALE", "DIMASZ", "AUNITS")


def text(value):
    return str(value).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def raw_contents(path):
    """The layer names, header variable names and handles (upper case) the file holds."""
    layers, variables, handles = set(), set(), set()
    table, record = None, None
    for code, value in groups_of(path):
        if code == "0":
            record = value
        elif code == "9":
            variables.add(value.lstrip("$"))
        elif code == "2" and record == "TABLE":
            table = value
        elif code == "2" and record == "LAYER" and table == "LAYER":
            layers.add(value)
        elif code == "5":
            handles.add(value.upper())
    return layers, variables, handles


def report(path, out):
    out.write("FILE %s\n" % path)
    try:
        doc = ezdxf.readfile(path)
        layers, variables, handles = raw_contents(path)
    except Exception as error:  # ezdxf's refusal of a file is its answer
        out.write("READFAIL %s\n" % text(error))
        return
    for layer in doc.layers:
        if layer.dxf.name in layers:
            out.write("LAYER %s\n" % text(layer.dxf.name))
    for name in HEADER:
        if name not in variables:
            continue
        try:
            out.write("HDR %s\t%r\n" % (name, float(doc.header["$" + name])))
        except (KeyError, TypeError, ValueError):
            pass
    for block in doc.blocks:
        for entity in block:
            handle = entity.dxf.get("handle", "")
            if not handle or handle.upper() not in handles or not entity.dxf.hasattr("layer"):
                continue
            kind = entity.dxftype()
            out.write("ENT %s\t%s\t%s\t%s\n" % (text(block.name), handle, kind, text(entity.dxf.layer)))
            if kind in ("CIRCLE", "ARC"):
                out.write("FIELD %s\tradius\t%r\n" % (handle, float(entity.dxf.radius)))
            elif kind == "TEXT":
                out.write("FIELD %s\ttext\t%s\n" % (handle, text(entity.dxf.get("text", ""))))


for name in sys.argv[1:]:
    report(name, sys.stdout)
sys.stdout.flush()
sys.exit(0)
