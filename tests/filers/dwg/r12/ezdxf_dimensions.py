# Reads one DXF file with ezdxf and prints its audit's error count ("ERRORS n"), then one line
# per DIMENSION of model space ("DIMENSION <group 70> <block> <definition point> <text point>")
# and per SHAPE ("SHAPE <name> <position> <size> <rotation>", with " wf <width factor> obl
# <oblique> th <thickness>" after a second argument "shapes"), and per INSERT ("INSERT <block>
# <position> <x scale> <rotation>"), numbers with 6 significant digits; exit 0 when read, 2 when ezdxf could not read it, 77 without ezdxf.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


def num(value):
    return "%.6g" % (0.0 if abs(value) < 1e-12 else value)


def point(value):
    return "(" + " ".join(num(c) for c in value) + ")"


def main():
    try:
        doc = ezdxf.readfile(sys.argv[1])
        auditor = doc.audit()
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        sys.exit(2)
    print("ERRORS %d" % len(auditor.errors))
    for entity in doc.modelspace():
        if entity.dxftype() == "DIMENSION":
            print("DIMENSION %d %s %s %s" % (entity.dxf.dimtype, entity.dxf.geometry, point(entity.dxf.defpoint),
                                             point(entity.dxf.text_midpoint)))
        elif entity.dxftype() == "SHAPE":
            line = "SHAPE %s %s %s %s" % (entity.dxf.get("name", ""), point(entity.dxf.insert),
                                          num(entity.dxf.size), num(entity.dxf.rotation))
            if len(sys.argv) > 2 and sys.argv[2] == "shapes":
                line += " wf %s obl %s th %s" % (num(entity.dxf.xscale), num(entity.dxf.oblique),
                                                 num(entity.dxf.thickness))
            print(line)
        elif entity.dxftype() == "INSERT":
            print("INSERT %s %s %s %s" % (entity.dxf.name, point(entity.dxf.insert), num(entity.dxf.xscale),
                                          num(entity.dxf.rotation)))
    sys.exit(0)


main()
