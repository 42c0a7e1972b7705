# Reads DXF files with ezdxf (a black box) and reports their tables, after a line "FILE <path>":
#   ERRORS <n>                 the errors of ezdxf's audit (-1 when it could not read the file)
#   TABLE <handle> <rows> <columns> <named>   named: 1 when the block reference names its block
#   CELL <handle> <row> <column> <text>   the text of each text cell (groups 3 and 1 before 2007,
#                              the value's text group 1 from 2007 on), tabs and line ends as \t, \n
# Exit 0 once every file is reported, 77 without ezdxf.
import io
import sys

try:
    import ezdxf
    from ezdxf.lldxf import tagger
except ImportError:
    sys.exit(77)

SENTINEL = b"AutoCAD Binary DXF\r\n\x1a\x00"


def tags_of(path):
    with open(path, "rb") as stream:
        data = stream.read()
    if data.startswith(SENTINEL):
        return [(t.code, t.value) for t in tagger.tag_compiler(tagger.binary_tags_loader(data))]
    text = data.decode("utf-8", errors="replace").replace("\r\n", "\n")
    return [(t.code, t.value) for t in tagger.ascii_tags_loader(io.StringIO(text))]


def escaped(text):
    return str(text).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def report_tables(tags):
    at = 0
    while at < len(tags):
        code, value = tags[at]
        if code != 0 or value != "ACAD_TABLE":
            at += 1
            continue
        end = at + 1
        while end < len(tags) and tags[end][0] != 0:
            end += 1
        record = tags[at + 1:end]
        at = end
        handle = next((v for c, v in record if c == 5), "?")
        marker = next((i for i, (c, v) in enumerate(record) if c == 100 and v == "AcDbTable"), None)
        if marker is None:
            continue
        body = record[marker + 1:]
        rows = next((int(v) for c, v in body if c == 91), 0)
        columns = next((int(v) for c, v in body if c == 92), 0)
        named = any(c == 2 and str(v).strip() for c, v in record[:marker])
        print("TABLE %s %d %d %d" % (handle, rows, columns, 1 if named else 0))
        cell = -1
        text = None
        in_value = False
        texts = {}
        for c, v in body:
            if c == 171:
                cell += 1
                text = ""
                in_value = False
                texts[cell] = None
            elif cell < 0:
                continue
            elif c == 301 and v == "CELL_VALUE":
                in_value = True
            elif c in (1, 3):
                texts[cell] = (texts[cell] or "") + str(v)
        for index in sorted(texts):
            if texts[index] is not None and columns:
                print("CELL %s %d %d %s" % (handle, index // columns, index % columns, escaped(texts[index])))


def main():
    for path in sys.argv[1:]:
        print("FILE " + path)
        try:
            doc = ezdxf.readfile(path)
            auditor = doc.audit()
            print("ERRORS %d" % len(auditor.errors))
        except Exception as error:  # a file ezdxf refuses is reported, not raised
            print("ERRORS -1 %s" % escaped(error))
            continue
        report_tables(tags_of(path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
