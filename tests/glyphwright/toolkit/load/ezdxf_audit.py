# Opens DXF files with ezdxf (an independent reader) and audits them. Arguments come in
# pairs: the file a drawing was read from and the file written from it; a written file is
# checked only when ezdxf reads and audits its source cleanly (DWG sources, which ezdxf does
# not read, always count as clean). A written file fails on any audit error and, after the
# option --structure, on fixes the auditor had to make to owners or sequence ends; every fix
# is listed on stderr. One line per pair:
# "OK", "SKIP" or "FAIL <path>: <reason>" (the fixes go to stderr). Exit 0 when none failed, 1
# otherwise, 77 without ezdxf.
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)

# Fixes that mean the file's structure was wrong, not just an unusual value.
STRUCTURE_FIXES = ("OWNER", "ORPHANED", "SEQEND", "STANDALONE_ATTRIB", "POINTER_TARGET")


def block_polylines(doc):
    """POLYLINE entities of the block definitions of an R12 file."""
    if doc.dxfversion > "AC1009":
        return 0
    return sum(1 for b in doc.blocks if not b.is_any_layout for e in b if e.dxftype() == "POLYLINE")


def audit(path):
    """(problem or None, list of fix texts, list of structure fix texts)"""
    try:
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
    except Exception as exc:
        return "%s: %s" % (type(exc).__name__, exc), [], []
    fixes = ["%s %s" % (f.code.name, f.message) for f in auditor.fixes]
    structure = [f for f in fixes if any(k in f.split(" ")[0] for k in STRUCTURE_FIXES)]
    # ezdxf replaces the sequence end of every POLYLINE in a block of an R12 file and then
    # removes the one read (genuine R12 files get the same fix): those are not counted.
    excused = block_polylines(doc)
    kept = []
    for f in structure:
        if excused and f.startswith("INVALID_OWNER_HANDLE Deleted SEQEND") and f.endswith("#None."):
            excused -= 1
        else:
            kept.append(f)
    if auditor.has_errors:
        return "audit errors: " + "; ".join(str(e.message) for e in auditor.errors[:5]), fixes, kept
    return None, fixes, kept


def main():
    failed = False
    args = sys.argv[1:]
    strict = bool(args) and args[0] == "--structure"
    if strict:
        args = args[1:]
    # A source comes in several pairs (one for each form written from it): it is read and
    # audited once.
    source_problem = {}
    for source, written in zip(args[0::2], args[1::2]):
        if not source.lower().endswith(".dwg") and source not in source_problem:
            source_problem[source] = audit(source)[0]
        if source_problem.get(source):
            print("SKIP %s" % written)
            continue
        reason, fixes, structure = audit(written)
        if strict and not reason and structure:
            reason = "%d owner or sequence fixes: %s" % (len(structure), "; ".join(structure[:5]))
        if reason:
            failed = True
            print("FAIL %s (from %s): %s" % (written, source, reason))
        else:
            print("OK %s" % written)
        for f in fixes[:10]:
            print("FIX %s: %s" % (written, f), file=sys.stderr)
    sys.exit(1 if failed else 0)


main()
