# Reads text DXF files with ezdxf (a black box) and reports for each, after a line "FILE <path>",
# its audit errors ("ERRORS <n>") and one line per multileader of the model space:
# "COUNT <handle> <lines>:<digest> 1", the digest taken over its leader lines' vertices (six
# decimals) and its text. A file ezdxf cannot read gives "READFAIL <why>". Exit 0 once every
# file is reported, 77 without ezdxf.
import hashlib
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


def report(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        return
    print("ERRORS %d" % len(doc.audit().errors))
    for entity in doc.modelspace().query("MULTILEADER"):
        context = entity.context
        lines = [line for leader in context.leaders for line in leader.lines]
        text = context.mtext.default_content if context.mtext else ""
        parts = [";".join("%.6f,%.6f,%.6f" % tuple(v) for v in line.vertices) for line in lines]
        digest = hashlib.sha1(("|".join(parts) + "#" + text).encode("utf-8")).hexdigest()[:12]
        print("COUNT %s %d:%s 1" % (entity.dxf.handle.upper(), len(lines), digest))


for path in sys.argv[1:]:
    print("FILE %s" % path)
    report(path)
    sys.stdout.flush()
sys.exit(0)
