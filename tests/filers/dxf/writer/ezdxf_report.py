# Reads DXF files (text or binary) with ezdxf and audits each. For one file: prints "ERRORS n"
# and "FIXES n" (what the audit mended), then one line "COUNT <space> <type> <n>" per entity
# type of model space (MODEL), paper space (PAPER) and the other blocks (BLOCK), and the first
# audit errors and fixes as "ERROR <text>" (10 at most) and "FIX <text>" (50 at most); exit 0
# when the file was read, 2 when ezdxf could not read it, 77 without ezdxf. For several files
# the report of each follows a line "FILE <path>" (a file ezdxf cannot read gives "READFAIL")
# and the exit is 0.
import os
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
from ezdxf_fixes import file_fixes  # noqa: E402


def report(path):
    try:
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        return False
    print("ERRORS %d" % len(auditor.errors))
    fixes = file_fixes(doc, auditor)
    print("FIXES %d" % len(fixes))
    for error in auditor.errors[:10]:
        print("ERROR %s" % str(error.message).replace("\n", " "))
    for fix in fixes[:50]:
        print("FIX %s" % str(fix.message).replace("\n", " "))
    counts = {}
    for block in doc.blocks:
        if block.name.lower() == "*model_space":
            space = "MODEL"
        elif block.is_any_paperspace:
            space = "PAPER"
        else:
            space = "BLOCK"
        for entity in block:
            key = "%s %s" % (space, entity.dxftype())
            counts[key] = counts.get(key, 0) + 1
    for key in sorted(counts):
        print("COUNT %s %d" % (key, counts[key]))
    return True


def main():
    if len(sys.argv) == 2:
        sys.exit(0 if report(sys.argv[1]) else 2)
    for path in sys.argv[1:]:
        print("FILE %s" % path)
        report(path)
        sys.stdout.flush()
    sys.exit(0)


main()
