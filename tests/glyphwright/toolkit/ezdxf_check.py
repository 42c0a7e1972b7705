# Opens DXF files with ezdxf (used as an independent reader), audits them and
# prints one line per file: "OK <path>" or "FAIL <path>: <reason>".
# Exit code 0 when every file passed, 1 otherwise, 77 when ezdxf is missing.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)

WANTED = {"LWPOLYLINE", "POLYLINE", "ARC", "LINE", "CIRCLE"}


def check(path, block_name):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        return "audit errors: " + "; ".join(str(e.message) for e in auditor.errors)
    if block_name:
        block = doc.blocks.get(block_name)
        if block is None:
            return "block %s missing" % block_name
        kinds = {e.dxftype() for e in block}
        missing = WANTED - kinds
        # Releases without lightweight polylines carry them as a second POLYLINE.
        if sum(1 for e in block if e.dxftype() == "POLYLINE") >= 2:
            missing.discard("LWPOLYLINE")
        if missing:
            return "block lacks " + ", ".join(sorted(missing))
        inserts = [e for e in doc.modelspace() if e.dxftype() == "INSERT"]
        if not any(i.dxf.name == block_name for i in inserts):
            return "no INSERT of the block in model space"
    return None


def main():
    block = sys.argv[1]
    failed = False
    for path in sys.argv[2:]:
        try:
            reason = check(path, block)
        except Exception as exc:  # any reader failure counts
            reason = "%s: %s" % (type(exc).__name__, exc)
        if reason:
            failed = True
            print("FAIL %s: %s" % (path, reason))
        else:
            print("OK %s" % path)
    sys.exit(1 if failed else 0)


main()
