# The fixes of ezdxf's audit that say something of the file read: all of them but the one the
# reader makes to itself on every polyline of an R12 block (it adds a second sequence end
# without an owner while loading and deletes it on audit; genuine R12 files get the same fix).


def file_fixes(doc, auditor):
    """The audit's fixes, the reader's own R12 sequence ends left out."""
    def own(fix):
        text = str(fix.message)
        return doc.dxfversion <= "AC1009" and text.startswith("Deleted SEQEND(") \
            and text.endswith("invalid owner handle #None.")
    return [fix for fix in auditor.fixes if not own(fix)]
