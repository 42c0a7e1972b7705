# Reads DXF files with ezdxf (a black box) and reports, for each, after a line "FILE <path>":
#   READFAIL <why>                  ezdxf could not read it
#   LAYER <name>                    every layer table record
#   ENT <block>\t<handle>\t<type>\t<layer>   every entity of every block
#   FIELD <handle>\t<key>\t<kind>\t<value>  a value of the entity under the key the report gives it
#   LAYERFIELD <name>\t<key>\t<kind>\t<value>  the same of a layer table record
#       kinds: R real, A angle in degrees, P point "x y z" (world coordinates), B "true" or
#       "false", S text, C text in any letter case, N the count of the report's lines of that key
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


def point(value):
    return "%r %r %r" % (float(value[0]), float(value[1]), float(value[2]))


def flag(value):
    return "true" if value else "false"


def world(entity, value):
    """A point of the entity's own coordinate system in world coordinates."""
    return point(entity.ocs().to_wcs(value))


H_MODES = ("kTextLeft", "kTextCenter", "kTextRight", "kTextAlign", "kTextMid", "kTextFit")
V_MODES = ("kTextBase", "kTextBottom", "kTextVertMid", "kTextTop")


def entity_fields(entity):
    """(report key, kind, value) of every value of the entity that the report writes."""
    kind, dxf = entity.dxftype(), entity.dxf
    out = [("Color Index", "S", str(dxf.color)), ("LTscale", "R", repr(float(dxf.ltscale))),
           ("Linetype", "C", dxf.linetype), ("Visibility", "S", "kInvisible" if dxf.invisible else "kVisible")]
    if kind in ("CIRCLE", "ARC", "LINE", "POINT", "TEXT", "INSERT", "LWPOLYLINE"):
        out.append(("Normal", "P", point(dxf.extrusion)))
    if kind in ("CIRCLE", "ARC", "LINE", "POINT", "TEXT", "LWPOLYLINE"):
        out.append(("Thickness", "R", repr(float(dxf.thickness))))
    if kind in ("CIRCLE", "ARC"):
        out += [("Center", "P", world(entity, dxf.center)), ("Radius", "R", repr(float(dxf.radius)))]
    if kind == "CIRCLE":
        out.append(("Diameter", "R", repr(2 * float(dxf.radius))))
    if kind == "ARC":
        out += [("Start Angle", "A", repr(float(dxf.start_angle))), ("End Angle", "A", repr(float(dxf.end_angle))),
                ("Start Point", "P", point(entity.start_point)), ("End Point", "P", point(entity.end_point))]
    if kind == "POINT":
        out += [("Position", "P", point(dxf.location)), ("ECS Rotation", "A", repr(float(dxf.angle)))]
    if kind == "TEXT":
        halign, valign = dxf.halign, dxf.valign
        out += [("Text String", "S", dxf.get("text", "")), ("Oblique", "A", repr(float(dxf.oblique))),
                ("Text Style", "C", dxf.style), ("Mirrored in X", "B", flag(dxf.text_generation_flag & 2)),
                ("Mirrored in Y", "B", flag(dxf.text_generation_flag & 4)),
                # The middle alignment counts as the default one, whatever the vertical mode.
                ("Default Alignment", "B", flag((halign == 0 and valign == 0) or halign == 4))]
        # An aligned text takes its height, angle and width from its two points, a fitted one
        # its angle and width: the reader works them out, the file's values are not used.
        if valign != 0 or halign not in (3, 5):
            out += [("Rotation", "A", repr(float(dxf.rotation))), ("Width Factor", "R", repr(float(dxf.width)))]
        if valign != 0 or halign != 3:
            out.append(("Height", "R", repr(float(dxf.height))))
        if 0 <= halign < len(H_MODES):
            out.append(("Horizontal Mode", "S", H_MODES[halign]))
        if 0 <= valign < len(V_MODES):
            out.append(("Vertical Mode", "S", V_MODES[valign]))
        # The first point places the text when it is left aligned on the base line, aligned or
        # fitted; in the other alignments the second one does.
        if (halign == 0 and valign == 0) or (halign in (3, 5) and valign == 0):
            out.append(("Text Position", "P", world(entity, dxf.insert)))
        if (halign or valign) and dxf.hasattr("align_point"):
            out.append(("Alignment Point", "P", world(entity, dxf.align_point)))
    if kind == "INSERT":
        out += [("Name", "C", dxf.name), ("Position", "P", world(entity, dxf.insert)),
                ("Rotation", "A", repr(float(dxf.rotation))),
                ("Scale Factors", "P", point((dxf.xscale, dxf.yscale, dxf.zscale))),
                ("<AcDbAttribute>", "N", str(len(entity.attribs)))]
    if kind == "SOLID":
        out += [("Point %d" % i, "P", world(entity, dxf.get("vtx%d" % i))) for i in range(4)]
    if kind == "3DFACE":
        edges = dxf.get("invisible", 0)
        out += [("Vertex %d " % i, "P", point(dxf.get("vtx%d" % i))) for i in range(4)]
        out += [("Edge %d visible" % i, "B", flag(not edges & (1 << i))) for i in range(4)]
    if kind == "SPLINE":
        controls, knots = list(entity.control_points), list(entity.knots)
        out += [("Degree", "S", str(dxf.degree)), ("Rational", "B", flag(dxf.flags & 4)),
                ("Periodic", "B", flag(dxf.flags & 2)), ("Number of control points", "S", str(len(controls))),
                ("Number of Knots", "S", str(len(knots)))]
        out += [("Control Point %d" % i, "P", point(p)) for i, p in enumerate(controls)]
        out += [("Knot %d" % i, "R", repr(float(k))) for i, k in enumerate(knots)]
    if kind == "MTEXT":
        attachments = (None, "kTopLeft", "kTopCenter", "kTopRight", "kMiddleLeft", "kMiddleCenter", "kMiddleRight",
                       "kBottomLeft", "kBottomCenter", "kBottomRight")
        out += [("Location", "P", point(dxf.insert)),
                ("Height", "R", repr(float(dxf.char_height))), ("Rotation", "A", repr(float(entity.get_rotation()))),
                ("Text Style", "C", dxf.style), ("Normal", "P", point(dxf.extrusion))]
        if 1 <= dxf.attachment_point <= 9:
            out.append(("Attachment", "S", attachments[dxf.attachment_point]))
        if dxf.hasattr("width"):
            out.append(("Width", "R", repr(float(dxf.width))))
        out.append(("Background Fill On", "B", flag(dxf.get("bg_fill", 0) & 1)))
        flows = {1: "kLtoR", 3: "kTtoB", 5: "kByStyle"}
        if dxf.hasattr("flow_direction") and dxf.flow_direction in flows:
            out.append(("Flow Direction", "S", flows[dxf.flow_direction]))
    if kind == "LWPOLYLINE":
        points = list(entity.get_points("xyseb"))
        elevation = float(dxf.elevation)
        widths = any(p[2] or p[3] for p in points)
        bulges = any(p[4] for p in points)
        out += [("Elevation", "R", repr(elevation)), ("Point", "N", str(len(points))),
                ("Has Bulges", "B", flag(bulges)), ("Has Width", "B", flag(widths))]
        # A width per vertex where any vertex has one, else the constant width; a bulge per
        # vertex where any has one.
        if widths:
            out += [("Start Width", "N", str(len(points))), ("End Width", "N", str(len(points)))]
        else:
            out.append(("Constant Width", "R", repr(float(dxf.const_width))))
        if bulges:
            out.append(("Bulge", "N", str(len(points))))
    return out


def layer_fields(layer):
    return [("On", "B", flag(layer.is_on())), ("Frozen", "B", flag(layer.is_frozen())),
            ("Locked", "B", flag(layer.is_locked())), ("Plottable", "B", flag(layer.dxf.plot)),
            ("Linetype", "C", layer.dxf.linetype)]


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
            for key, kind, value in layer_fields(layer):
                out.write("LAYERFIELD %s\t%s\t%s\t%s\n" % (text(layer.dxf.name), key, kind, text(value)))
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
            if kind in ("CIRCLE", "ARC", "LINE", "POINT", "TEXT", "INSERT", "LWPOLYLINE", "SOLID", "3DFACE", "SPLINE",
                        "MTEXT"):
                for key, field_kind, value in entity_fields(entity):
                    out.write("FIELD %s\t%s\t%s\t%s\n" % (handle, key, field_kind, text(value)))


for name in sys.argv[1:]:
    report(name, sys.stdout)
sys.stdout.flush()
sys.exit(0)
