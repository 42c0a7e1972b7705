# Opens DXF files with ezdxf (an independent reader) and audits them. Arguments come in
# pairs: the file a drawing was read from and the file written from it; a written file is
# checked only when ezdxf reads and audits its source cleanly (DWG sources, which ezdxf does
# not read, always count as clean). One line per pair: "OK", "SKIP"
# or "FAIL <path>: <reason>". Exit 0 when none failed, 1 otherwise, 77 without ezdxf.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


def problem(path):
    try:
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
        if auditor.has_errors:
            return "audit errors: " + "; ".join(str(e.message) for e in auditor.errors[:5])
    except Exception as exc:
        return "%s: %s" % (type(exc).__name__, exc)
    return None


def main():
    failed = False
    args = sys.argv[1:]
    for source, written in zip(args[0::2], args[1::2]):
        if not source.lower().endswith(".dwg") and problem(source):
            print("SKIP %s" % written)
            continue
        reason = problem(written)
        if reason:
            failed = True
            print("FAIL %s (from %s): %s" % (written, source, reason))
        else:
            print("OK %s" % written)
    sys.exit(1 if failed else 0)


main()
