// OdDbTableStyle: the round trip through older releases (the xrecord of the standard cell
// styles' data types and formats, the cell style map of all cell styles).
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbRoundTripRuns.h"
#include "database/table/OdDbRecomposeData.h"
#include "database/tables/OdDbCellStyleMap.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/tables/OdDbTableStyleImpl.h"

namespace
{
const OdChar kPre2007Run[] = u"ACAD_ROUNDTRIP_PRE2007_TABLESTYLE";
const OdChar kMapKey[] = u"ACAD_ROUNDTRIP_2008_TABLESTYLE_CELLSTYLEMAP";
const OdChar kRoundTripKey[] = u"ACAD_XREC_ROUNDTRIP";

// The index of the standard cell style of a cell style id, -1 for the others.
int standardIndex(OdInt32 cellStyleId)
{
  switch (cellStyleId) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 0;
    default: return -1;
  }
}

// The margins of the older layouts on a cell format: vertical ones 0 and 2, horizontal ones
// 1 and 3, the spacing 4 and 5.
void marginsFromOlderFields(const OdDbTableStyleImpl& d, OdCellFormat& f, double spacing)
{
  double* m = f.m_margins;
  m[0] = m[2] = d.m_vertCellMargin;
  m[1] = m[3] = d.m_horzCellMargin;
  m[4] = m[5] = spacing;
}
}  // namespace

void OdDbTableStyleImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbObjectImpl::prepareForSave(object, saveType, version);
  saveRoundTrip(object, saveType, version);
}

void OdDbTableStyleImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbObjectImpl::completeLoad(object, loadType, version);
  loadRoundTrip(object, loadType, version);
}

void OdDbTableStyleImpl::mergeCellStyles(const OdArray<OdCellFormat>& styles)
{
  if (m_cellStyles.size() > 3) m_cellStyles.resize(3);
  for (const OdCellFormat& style : styles) {
    const int index = standardIndex(style.m_cellStyleId);
    if (index >= 0 && unsigned(index) < m_cellStyles.size()) m_cellStyles[unsigned(index)] = style;
    else m_cellStyles.push_back(style);
  }
}

void OdDbTableStyleImpl::saveRoundTrip(OdDbObject* object, int saveType, int version)
{
  const bool dxf = saveType != 0;
  const bool roundTrip = database() && OdDbAccess::saveRoundTrip(database());
  // Releases without table styles: the save takes the whole style dictionary away.
  if (version <= kDbRelease12 || (version <= kDbRelease14 && dxf) || (version <= kDbRelease2000 && !roundTrip)) return;
  // An R2000 DXF carries the older fields, the round-trip record and the cell style map as an
  // R2000 DWG does: without them it would lose the margins and every cell style.
  if (!object->isWriteEnabled()) object->upgradeOpen();
  m_horzCellMargin = m_tableCellStyle.m_margins[1];
  m_vertCellMargin = m_tableCellStyle.m_margins[0];
  // The standard cell styles' data types, unit types and formats go to the round-trip record
  // on every save the older layouts cannot hold them in.
  if (version <= kDbRelease2004 && m_cellStyles.size() >= 3) {
    OdDbRoundTripChain runs;
    runs.text(102, kPre2007Run);
    const int codes[3][3] = {{90, 91, 1}, {92, 93, 2}, {94, 95, 3}};
    for (int i = 0; i < 3; ++i) {
      const OdCellFormat& style = m_cellStyles[unsigned(i)];
      runs.add(codes[i][0])->setInt32(style.m_dataType);
      runs.add(codes[i][1])->setInt32(style.m_unitType);
      runs.text(codes[i][2], style.m_valueFormat);
    }
    odDbAppendRoundTrip(object, runs);
  }
  if (version < kDbRelease2010 || dxf) {
    if (object->extensionDictionary().isNull()) object->createExtensionDictionary();
    OdDbDictionaryPtr extension = OdDbDictionary::castFrom(object->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    if (extension.isNull()) return;
    OdDbCellStyleMapPtr map = OdDbCellStyleMap::createObject();
    map->setCellStyles(m_cellStyles);
    extension->setAt(OdString(kMapKey), map.get());
    odMarkForRecompose(database(), object->objectId());
  } else if (m_extensionReleasedByLoad && object->extensionDictionary().isNull()) {
    object->createExtensionDictionary();
  }
}

void OdDbTableStyleImpl::upgradeMargins(int loadType, int version)
{
  OdCellFormat& table = m_tableCellStyle;
  if (loadType == 0 && version >= kDbRelease2010) {
    if (table.m_marginsSet == 0 && !m_cellStyles.isEmpty()) {
      const OdCellFormat& data = m_cellStyles[0];
      table.m_margins[0] = table.m_margins[2] = data.m_margins[0];
      table.m_margins[1] = table.m_margins[3] = data.m_margins[1];
    }
    m_vertCellMargin = table.m_margins[0];
    m_horzCellMargin = table.m_margins[1];
    return;
  }
  const bool metric = database() && database()->getMEASUREMENT() != 0;
  const double spacing = metric ? 0.18 : 0.06;
  marginsFromOlderFields(*this, table, spacing);
  for (unsigned i = 0; i < 3 && i < m_cellStyles.size(); ++i) {
    OdCellFormat& f = m_cellStyles[i];
    marginsFromOlderFields(*this, f, spacing);
    f.m_marginsSet = 1;
    if (!f.m_isBackgroundFilled) f.m_backgroundColor = OdCmColor::constructWithMethod(0xC8);
  }
  if (m_cellStyles.size() > 1) m_cellStyles[1].m_tableFlags = 0x8000;
}

void OdDbTableStyleImpl::loadRoundTrip(OdDbObject* object, int loadType, int version)
{
  OdDbDictionaryPtr extension;
  if (!object->extensionDictionary().isNull())
    extension = OdDbDictionary::castFrom(object->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  if (!object->isWriteEnabled()) object->upgradeOpen();
  if (extension.isNull()) {
    upgradeMargins(loadType, version);
    return;
  }
  // An extension dictionary the file held empty stays (the original program's 2010 files give
  // every table style one); one that held only round-trip records goes with them.
  const bool readEmpty = extension->numEntries() == 0;
  const bool recompose = odIsMarkedForRecompose(database(), object->objectId());
  bool merged = false;
  auto mergeMap = [&](const OdDbObjectId& id) {
    OdDbCellStyleMapPtr map = OdDbCellStyleMap::castFrom(id.openObject().get());
    if (map.isNull()) return;
    mergeCellStyles(map->cellStyles());
    merged = true;
  };
  OdDbObjectPtr found = extension->getAt(OdString(kRoundTripKey)).openObject(OdDbObject::kForWrite);
  if (OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(found.get())) {
    OdResBufPtr item = xrecord->rbChain();
    while (!item.isNull() && item->restype() != 102) item = item->next();
    bool taken = false;
    if (odDbIsRoundTripMarker(item, kPre2007Run) && m_cellStyles.size() >= 3) {
      for (item = item->next(); !item.isNull() && item->restype() != 102; item = item->next()) {
        const int code = item->restype();
        if (code >= 1 && code <= 3) {
          m_cellStyles[unsigned(code - 1)].m_valueFormat = item->getString();
        } else if (code >= 90 && code <= 95) {
          OdCellFormat& style = m_cellStyles[unsigned((code - 90) / 2)];
          (code % 2 == 0 ? style.m_dataType : style.m_unitType) = item->getInt32();
        }
      }
      taken = true;
    } else if (odDbIsRoundTripMarker(item, kMapKey) && recompose) {
      for (item = item->next(); !item.isNull() && item->restype() != 102; item = item->next())
        if (item->restype() == 360) mergeMap(item->getObjectId(database()));
      taken = true;
    }
    if (taken) {
      xrecord->erase();
      extension->remove(OdString(kRoundTripKey));
    }
  }
  const OdDbObjectId mapId = extension->getAt(OdString(kMapKey));
  if (!mapId.isNull() && recompose) {
    mergeMap(mapId);
    OdDbObjectPtr map = mapId.openObject(OdDbObject::kForWrite);
    extension->remove(OdString(kMapKey));
    if (!map.isNull()) map->erase();
  }
  if (!merged) upgradeMargins(loadType, version);
  else if (loadType != 0 || version <= kDbRelease2007) marginsFromOlderFields(*this, m_tableCellStyle, 0.06);
  if (!readEmpty && extension->numEntries() == 0) {
    extension.release();
    object->releaseExtensionDictionary();
    m_extensionReleasedByLoad = true;
  }
}
