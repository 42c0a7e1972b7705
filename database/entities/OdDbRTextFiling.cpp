// RText filing: DWG, and DXF with the contents cut into parts of 250 characters.
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbRText.h"
#include "database/entities/OdDbRTextImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/entities/OdDbTextUnits.h"
#include "runtime/OdError.h"

namespace
{
// Counted in OdChar units, not in visible characters. It is the least length of a group 3 part and
// the first length too long for the closing group 1.
const OdInt32 kDxfPart = 250;

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRTextImpl> fileDwg(Io& io, Self& d)
{
  // One template serves reading and writing, so the order of the calls below is the record's
  // layout in both directions. Moving a line would make existing drawings unreadable. The old
  // items go first because they belong to the previous values.
  io.onRead(d, [](auto& read) { read.m_lines.clear(); });
  io.point3d(d.m_position);
  io.vector3d(d.m_normal);
  io.real(d.m_rotation);
  io.real(d.m_height);
  io.int16(d.m_flags);
  io.text(d.m_contents);
  // When writing, the resolved style is filed, so a null id in a database goes out as its first
  // text style. The cast is needed because resolving stores that id.
  OdDbObjectId style = io.written([&] { return const_cast<OdDbRTextImpl&>(d).textStyleId(); });
  io.hardPointer(style);
  io.onRead(d, [&](auto& self) { self.setTextStyleId(style); });
}

// The contents: one group 1 below 250 characters; else parts that take whole characters and
// control codes until they hold 250 units or more, as groups 3, and the rest as the final
// group 1 (empty when the last part filled up).
void writeContents(OdDbDxfFiler* filer, const OdDbRTextImpl& d)
{
  const OdChar* p = d.m_contents.c_str();
  if (d.m_contents.getLength() < kDxfPart) {
    filer->writeString(1, d.m_contents);
    return;
  }
  // 600 plain characters give groups 3, 3 and 1 with 250, 250 and 100; exactly 500 give 250, 250
  // and an empty group 1. A surrogate pair starting at unit 249 stays whole and makes a part of
  // 251. The loop ends because a part shorter than 250 means the text has run out.
  for (;;) {
    const OdChar* start = p;
    while (*p && p - start < kDxfPart) p += odDbTextCharUnits(p, true);
    const OdString part(start, int(p - start));
    if (part.getLength() < kDxfPart) {
      filer->writeString(1, part);
      return;
    }
    filer->writeString(3, part);
  }
}

using RTextRows = DxfRows<OdDbRTextImpl>;
const DxfTable<OdDbRTextImpl> kRTextDxf(
    OD_T("RText"),
    {
        RTextRows::field(10, &OdDbRTextImpl::m_position),
        RTextRows::custom(
            210,
            [](OdDbDxfFiler* filer, OdDbRTextImpl& d, OdDbObject* text) {
              // The vector starts as zero, and odDbCheckNormal() decides what is stored, reporting
              // through the filer's audit info.
              OdGeVector3d normal(0.0, 0.0, 0.0);
              filer->readVector3d(normal);
              d.m_normal = odDbCheckNormal(normal, filer->auditInfo(), text->objectId());
            },
            [](OdDbDxfFiler* filer, const OdDbRTextImpl& d, const OdDbObject*) {
              odDbWriteDxfNormal(filer, d.m_normal, false);
            }),
        RTextRows::field(50, &OdDbRTextImpl::m_rotation),
        RTextRows::field(40, &OdDbRTextImpl::m_height),
        RTextRows::custom(
            7,
            [](OdDbDxfFiler* filer, OdDbRTextImpl& d, OdDbObject* text) {
              const OdDbObjectId id = odDbReadTextStyleNameFor(filer, d, text, d.m_textStyleId);
              // A name that gives no style leaves the current id alone instead of clearing it.
              if (!id.isNull()) d.setTextStyleId(id);
            },
            [](OdDbDxfFiler* filer, const OdDbRTextImpl& d, const OdDbObject*) {
              filer->writeString(7, odDbTextStyleName(const_cast<OdDbRTextImpl&>(d).textStyleId()));
            }),
        RTextRows::field(70, &OdDbRTextImpl::m_flags),
        RTextRows::custom(
            3,
            [](OdDbDxfFiler* filer, OdDbRTextImpl& d, OdDbObject*) { d.m_dxfPending += filer->readString(); },
            [](OdDbDxfFiler* filer, const OdDbRTextImpl& d, const OdDbObject*) { writeContents(filer, d); }),
        RTextRows::custom(
            1,
            [](OdDbDxfFiler* filer, OdDbRTextImpl& d, OdDbObject*) {
              // Group 1 closes the contents: the parts gathered from groups 3 go in front of it.
              // Groups 3 alone therefore never change m_contents. This row has no writer because
              // the group 3 row already writes both groups through writeContents().
              d.m_contents = d.m_dxfPending + filer->readString();
            },
            nullptr),
    });
}  // namespace

// DXF reading starts the laid-out lines and the pending contents over, marker or not.
ODDB_DEFINE_FILING_FORMS(OdDbRText, OdDbEntity, kRTextDxf, DEF, DEF, OWN, DEF, NONE, NONE)

OdResult OdDbRText::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  // A failure in the entity's own fields returns before the layout or contents are touched.
  if (result != eOk) return result;
  OdDbRTextImpl* impl = implOf(this);
  impl->m_lines.clear();
  // Leftover parts would otherwise be put in front of the new contents. The second reset, after
  // the rows, frees the parts whether or not the read succeeded, and the result is held until
  // then.
  impl->m_dxfPending = OdString();
  const OdResult rows = kRTextDxf.read(filer, *impl, this);
  impl->m_dxfPending = OdString();
  return rows;
}
