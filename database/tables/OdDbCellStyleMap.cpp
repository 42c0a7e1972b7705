// OdDbCellStyleMap: run-time class, the list and its DWG and DXF filing.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/tables/OdDbCellStyleMap.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/tables/OdTableDwgCounts.h"

namespace
{
class OdDbCellStyleMapImpl : public OdDbObjectImpl
{
public:
  OdArray<OdCellFormat> m_cellStyles;
};
const OdChar kCellStyleMapSubclass[] = u"AcDbCellStyleMap";

// A format with its cell style part takes at least its kind, its data flag and the three
// style fields (the name a text).
const unsigned kMinStyleBits = 4 * odTableDwgBits::kNumber + odTableDwgBits::kText;

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbCellStyleMapImpl> fileDwg(Io& io, Self& d)
{
  io.array32(d.m_cellStyles, kMinStyleBits, [](auto& inner, auto& style) {
    odCellFormatDwg(inner, style);
    odCellStyleDwg(inner, style);
  });
}
}  // namespace
ODDB_IMPL_OF(OdDbCellStyleMap, OdDbCellStyleMapImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbCellStyleMap, OdDbCellStyleMapImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbCellStyleMap, OdDbCellStyleMap_pseudoConstructor)

OdDbCellStyleMap::OdDbCellStyleMap(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbCellStyleMap::~OdDbCellStyleMap() = default;

const OdArray<OdCellFormat>& OdDbCellStyleMap::cellStyles() const { return readImpl(this)->m_cellStyles; }
void OdDbCellStyleMap::setCellStyles(const OdArray<OdCellFormat>& styles) { writeImpl(this)->m_cellStyles = styles; }

ODDB_DEFINE_FILING_FORMS(OdDbCellStyleMap, OdDbObject, , DEF, DEF, OWN, OWN, NONE, NONE)

OdResult OdDbCellStyleMap::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  if (!filer->atSubclass(OdString(kCellStyleMapSubclass))) return eOk;
  OdArray<OdCellFormat> styles;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code == 300) {
      if (filer->readString() == OdString(u"CELLSTYLE")) styles.push_back(OdCellFormat());
    } else if (code == 1) {
      const OdString marker = filer->readString();
      const bool format = marker == OdString(u"TABLEFORMAT_BEGIN");
      if (!format && marker != OdString(u"CELLSTYLE_BEGIN")) continue;
      if (styles.isEmpty()) return eInvalidIndex;
      const OdResult read = format ? odCellFormatReadDxf(styles.last(), filer) : odCellStyleReadDxf(styles.last(), filer);
      if (read != eOk) return read;
    }
  }
  // The writer puts the first three entries in the order 1, 2, 0: they go back in place.
  if (styles.size() >= 3) {
    const OdCellFormat first = styles[0], second = styles[1];
    styles[0] = styles[2];
    styles[1] = first;
    styles[2] = second;
  }
  implOf(this)->m_cellStyles = styles;
  return eOk;
}

void OdDbCellStyleMap::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbCellStyleMapImpl* d = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kCellStyleMapSubclass));
  filer->writeInt32(90, OdInt32(d->m_cellStyles.size()));
  const unsigned count = d->m_cellStyles.size();
  for (unsigned k = 0; k < count; ++k) {
    // "_TITLE" and "_HEADER" come before "_DATA"; a shorter list goes in its own order.
    const unsigned i = count < 3 ? k : k == 0 ? 1 : k == 1 ? 2 : k == 2 ? 0 : k;
    const OdCellFormat& style = d->m_cellStyles[i];
    filer->writeString(300, OdString(u"CELLSTYLE"));
    odCellFormatWriteDxf(style, filer);
    odCellStyleWriteDxf(style, filer);
  }
}
