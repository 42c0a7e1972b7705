# Draws a DXF file's model space with ezdxf's drawing add-on and matplotlib (black boxes) into a
# picture of a given pixel size, on white, showing a given window of the drawing's plan:
#   ezdxf_picture.py INPUT OUTPUT WIDTH HEIGHT XMIN YMIN XMAX YMAX
# OUTPUT is a binary PPM file (P6, 8 bits) of WIDTH by HEIGHT pixels at 100 dots per inch, the
# window's corners (drawing units) at the picture's corners. Lines, fills and texts are drawn
# without antialiasing, so that each pixel has a colour the drawing names (as the PDF page is
# rendered by pdftoppm). Exit 0 with the picture written, 3 (and "UNREAD <why>") when ezdxf does
# not read the file, 77 without ezdxf or matplotlib.
import logging
import sys

try:
    import ezdxf
    from ezdxf import recover
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.config import Configuration
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    from ezdxf.addons.drawing.properties import LayoutProperties
    import matplotlib
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    from matplotlib.figure import Figure
except ImportError:
    sys.exit(77)

DPI = 100


def main(argv):
    source, target = argv[1], argv[2]
    width, height = int(argv[3]), int(argv[4])
    xmin, ymin, xmax, ymax = (float(v) for v in argv[5:9])
    # The font manager names every font family a drawing's styles ask for that the machine lacks.
    logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)
    logging.getLogger("ezdxf").setLevel(logging.ERROR)
    try:
        doc = ezdxf.readfile(source)  # text or binary DXF
    except Exception:
        try:
            doc, _ = recover.readfile(source)  # a damaged file, mended as ezdxf can
        except Exception as exc:  # what ezdxf does not read is reported, not drawn
            print("UNREAD", type(exc).__name__, str(exc).replace("\n", " ")[:300])
            return 3
    plain = {"lines.antialiased": False, "patch.antialiased": False, "text.antialiased": False}
    with matplotlib.rc_context(plain):
        figure = Figure(figsize=(width / DPI, height / DPI), dpi=DPI, facecolor="white")
        canvas = FigureCanvasAgg(figure)
        axes = figure.add_axes([0, 0, 1, 1])
        axes.set_axis_off()
        # The window is set below, so the data limits that each patch would widen go unused: leaving
        # them be spares a walk of every curve of every text's outline (most of a text-heavy
        # drawing's time). The picture is the same.
        axes._update_patch_limits = lambda patch: None
        msp = doc.modelspace()
        properties = LayoutProperties.from_layout(msp)
        properties.set_colors("#ffffff")  # white paper: colour 7 is drawn black
        # Points as the drawing's header sets them, construction lines and rays across the window.
        reach = 10 * max(xmax - xmin, ymax - ymin)
        config = Configuration.defaults().with_changes(pdsize=None, pdmode=None, infinite_line_length=reach)
        Frontend(RenderContext(doc), MatplotlibBackend(axes), config=config).draw_layout(
            msp, finalize=False, layout_properties=properties)
        axes.set_facecolor("white")
        axes.set_xlim(xmin, xmax)
        axes.set_ylim(ymin, ymax)
        axes.set_aspect("auto")
        canvas.draw()
        rgba = bytes(canvas.buffer_rgba())
        if canvas.get_width_height() != (width, height):
            print("picture of", canvas.get_width_height(), "not", (width, height))
            return 1
    rgb = bytearray(width * height * 3)
    rgb[0::3] = rgba[0::4]
    rgb[1::3] = rgba[1::4]
    rgb[2::3] = rgba[2::4]
    with open(target, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height))
        out.write(rgb)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
