# Reads DXF files with ezdxf (a black box), saves each again with ezdxf in its own release, and
# counts what ezdxf holds. Arguments: "resave" OUTFOLDER FILE..., or "count" FILE...
# For each FILE, after a line "FILE <path>":
#   READFAIL <why>        ezdxf could not read it (or, for resave, could not write it)
#   SAVED <path>          resave: where ezdxf wrote it again (OUTFOLDER/<n>.dxf, text DXF)
#   ENTITY <type> <n>     entities per type in every block layout (model and paper spaces too),
#                         for resave of the file ezdxf wrote, read again
#   OBJECT <type> <n>     objects per type of the OBJECTS section
# A proxy entity or object counts under the DXF name of the class it stands for.
# Exit 0 once every file is reported, 77 without ezdxf.
import os
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)


PROXIES = ("ACAD_PROXY_ENTITY", "ACAD_PROXY_OBJECT")
# The proxy's subclass, named as R13 names it too.
PROXY_SUBCLASSES = ("AcDbProxyEntity", "AcDbProxyObject", "AcDbZombieEntity", "AcDbZombieObject")


def kind(entity, class_names):
    """The record's type; a proxy counts as the class it stands for (its group 91 names the
    class record, numbered from 500 in the order of the CLASSES section): a reader that has the
    class reads it as that class, which is no loss."""
    if entity.dxftype() not in PROXIES:
        return entity.dxftype()
    # An object keeps its groups as read; ezdxf keeps an entity's proxy subclass apart.
    xtags = getattr(entity, "xtags", None)
    groups = list(xtags.subclasses) if xtags is not None else []
    if getattr(entity, "acdb_proxy_entity", None) is not None:
        groups.append(entity.acdb_proxy_entity)
    for subclass in groups:
        if subclass and subclass[0].value in PROXY_SUBCLASSES:
            for tag in subclass:
                if tag.code == 91 and 0 <= tag.value - 500 < len(class_names):
                    return class_names[tag.value - 500]
    return entity.dxftype()


def counts(doc):
    entities, objects = {}, {}
    class_names = [record.dxf.name for record in doc.classes]
    for block in doc.blocks:
        for entity in block:
            key = kind(entity, class_names)
            entities[key] = entities.get(key, 0) + 1
    for entity in doc.objects:
        key = kind(entity, class_names)
        objects[key] = objects.get(key, 0) + 1
    return entities, objects


def report(path, out_folder, number):
    print("FILE %s" % path)
    try:
        doc = ezdxf.readfile(path)
        if out_folder is not None:
            saved = os.path.join(out_folder, "%d.dxf" % number)
            doc.saveas(saved)
            print("SAVED %s" % saved)
            # What ezdxf wrote, read again (it leaves out on writing what the release cannot hold).
            doc = ezdxf.readfile(saved)
        entities, objects = counts(doc)
    except Exception as exc:
        print("READFAIL %s: %s" % (type(exc).__name__, str(exc).replace("\n", " ")))
        return
    for key in sorted(entities):
        print("ENTITY %s %d" % (key, entities[key]))
    for key in sorted(objects):
        print("OBJECT %s %d" % (key, objects[key]))


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "resave":
        for number, path in enumerate(sys.argv[3:]):
            report(path, sys.argv[2], number)
    elif len(sys.argv) > 1 and sys.argv[1] == "count":
        for path in sys.argv[2:]:
            report(path, None, 0)
    else:
        sys.exit(2)
    sys.stdout.flush()


main()
