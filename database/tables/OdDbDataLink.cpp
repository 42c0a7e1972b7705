// OdDbDataLink: run-time class, texts, status, custom values, its name through the owner
// dictionary, the DWG and DXF filing and the save step for old releases.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/tables/OdDbDataLink.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/fields/OdValueDwgIo.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/tables/OdTableContentDxf.h"
#include "database/tables/OdTableDwgCounts.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
class OdDbDataLinkImpl : public OdDbObjectImpl
{
public:
  OdString m_adapterId;
  OdString m_description;
  OdString m_toolTip;
  OdString m_connectionString;
  OdInt32 m_options = 0;  // OdDbDataLink::kCustomDataFiled
  OdInt32 m_updateOption = 0;
  OdInt32 m_statusCode = 0;
  OdInt32 m_extraValue = 0;  // kept as read
  OdString m_statusMessage;
  OdDbDateTime m_statusTime;
  OdDataMap m_dataMap;
  OdArray<OdDbObjectId> m_objectIds;  // soft pointers
  OdDbObjectId m_ownedObjectId;       // hard ownership

  // R12, and R13 and R14 unless a DWG keeps round-trip data: the link erases itself.
  void prepareForSave(OdDbObject* object, int saveType, int version) override
  {
    OdDbObjectImpl::prepareForSave(object, saveType, version);
    if (version > kDbRelease14) return;
    if (version >= kDbRelease13Early && saveType == 0 && OdDbAccess::saveRoundTrip(database())) return;
    if (!object->isErased()) object->erase();
  }
};
const OdChar kDataLinkSubclass[] = u"AcDbDataLink";

// The status time as the eight values of the files.
void timeParts(const OdDbDateTime& time, OdInt16 parts[8])
{
  short month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, msec = 0;
  time.getDate(month, day, year);
  time.getTime(hour, minute, second, msec);
  const short values[8] = {year, month, day, hour, minute, second, msec, 0};
  for (int i = 0; i < 8; ++i) parts[i] = values[i];
}

// The time of the eight values read; false when the date or time is out of range.
bool timeOf(const OdInt16 parts[8], OdDbDateTime& time)
{
  try {
    OdDbDateTime made;
    made.setDate(parts[1], parts[2], parts[0]);
    made.setTime(parts[3], parts[4], parts[5], parts[6]);
    time = made;
    return true;
  } catch (const OdError&) {
    return false;
  }
}

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbDataLinkImpl> fileDwg(Io& io, Self& d)
{
  io.text(d.m_adapterId);
  io.text(d.m_description);
  io.text(d.m_toolTip);
  io.text(d.m_connectionString);
  io.int32(d.m_options);
  io.int32(d.m_updateOption);
  io.int32(d.m_statusCode);
  OdInt16 parts[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  io.onWrite([&] { timeParts(d.m_statusTime, parts); });
  for (OdInt16& part : parts) io.int16(part);
  io.onRead(d, [&](auto& read) {
    if (!timeOf(parts, read.m_statusTime)) io.fail(eOutOfRange, __LINE__);
  });
  if (io.status() != eOk) return;
  io.int32(d.m_extraValue);
  io.text(d.m_statusMessage);
  odGrowingArray32(io, d.m_objectIds, odTableDwgBits::kReference, [](auto& inner, auto& id) { inner.softPointer(id); });
  if (io.status() != eOk) return;
  io.hardOwnership(d.m_ownedObjectId);
  if ((d.m_options & OdDbDataLink::kCustomDataFiled) == 0) return;
  OdUInt32 n = d.m_dataMap.size();
  // An entry takes its key and a value's type and flags at least.
  if (!io.count32(n, odTableDwgBits::kText + 2 * odTableDwgBits::kNumber)) return;
  io.onRead(d, [](auto& read) { read.m_dataMap.clear(); });
  for (OdUInt32 i = 0; i < n && io.status() == eOk; ++i) {
    io.onRead(d, [](auto& read) { read.m_dataMap.push_back(OdDataMapItem()); });
    auto& item = d.m_dataMap[i];
    io.text(item.m_key);
    fileValueDwg(io, item.m_value);
  }
}
}  // namespace
ODDB_IMPL_OF(OdDbDataLink, OdDbDataLinkImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbDataLink, OdDbDataLinkImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbDataLink, OdDbDataLink_pseudoConstructor)

OdDbDataLink::OdDbDataLink(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbDataLink::~OdDbDataLink() = default;

OdString OdDbDataLink::description() const { return readImpl(this)->m_description; }
void OdDbDataLink::setDescription(const OdString& text) { writeImpl(this)->m_description = text; }
OdString OdDbDataLink::toolTip() const { return readImpl(this)->m_toolTip; }
void OdDbDataLink::setToolTip(const OdString& text) { writeImpl(this)->m_toolTip = text; }
OdString OdDbDataLink::adapterId() const { return readImpl(this)->m_adapterId; }
void OdDbDataLink::setAdapterId(const OdString& text) { writeImpl(this)->m_adapterId = text; }
OdString OdDbDataLink::connectionString() const { return readImpl(this)->m_connectionString; }
void OdDbDataLink::setConnectionString(const OdString& text) { writeImpl(this)->m_connectionString = text; }
OdInt32 OdDbDataLink::options() const { return readImpl(this)->m_options; }
void OdDbDataLink::setOptions(OdInt32 options) { writeImpl(this)->m_options = options; }
OdInt32 OdDbDataLink::updateOption() const { return readImpl(this)->m_updateOption; }
void OdDbDataLink::setUpdateOption(OdInt32 option) { writeImpl(this)->m_updateOption = option; }

void OdDbDataLink::getStatus(OdInt32& code, OdDbDateTime& time, OdString& message) const
{
  const OdDbDataLinkImpl* d = readImpl(this);
  code = d->m_statusCode;
  time = d->m_statusTime;
  message = d->m_statusMessage;
}

void OdDbDataLink::setStatusMessage(const OdString& message) { writeImpl(this)->m_statusMessage = message; }

namespace
{
OdDbDictionaryPtr ownerDictionary(const OdDbObject* link, OdDbObject::OpenMode mode)
{
  OdDbObjectPtr owner = link->ownerId().openObject(mode);
  if (owner.isNull()) throw OdError(eNullObjectId);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(owner.get());
  if (dictionary.isNull()) throw OdError_NotThatKindOfClass(owner->isA(), OdDbDictionary::desc());
  return dictionary;
}
}  // namespace

OdString OdDbDataLink::name() const
{
  assertReadEnabled();
  return ownerDictionary(this, kForRead)->nameAt(objectId());
}

void OdDbDataLink::setName(const OdString& name)
{
  assertWriteEnabled();
  OdDbDictionaryPtr dictionary = ownerDictionary(this, kForWrite);
  dictionary->setName(dictionary->nameAt(objectId()), name);
}

int OdDbDataLink::getObjectIds(OdArray<OdDbObjectId>& ids) const
{
  const OdDbDataLinkImpl* d = readImpl(this);
  for (const OdDbObjectId& id : d->m_objectIds) ids.push_back(id);
  return int(d->m_objectIds.size());
}

void OdDbDataLink::appendObjectId(const OdDbObjectId& id) { writeImpl(this)->m_objectIds.push_back(id); }

OdValue OdDbDataLink::customDataValue(const OdString& key) const
{
  for (const OdDataMapItem& item : readImpl(this)->m_dataMap)
    if (item.m_key == key) return item.m_value;
  return OdValue();
}

void OdDbDataLink::setCustomDataValue(const OdString& key, const OdValue* value)
{
  OdDataMap& map = writeImpl(this)->m_dataMap;
  for (OdUInt32 i = 0; i < map.size(); ++i) {
    if (map[i].m_key != key) continue;
    if (value) map[i].m_value = *value;
    else map.removeAt(i);
    return;
  }
  if (!value) return;
  OdDataMapItem item;
  item.m_key = key;
  item.m_value = *value;
  map.push_back(item);
}

ODDB_DEFINE_FILING_FORMS(OdDbDataLink, OdDbObject, , DEF, DEF, OWN, OWN, NONE, NONE)

OdResult OdDbDataLink::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  if (!filer->atSubclass(OdString(kDataLinkSubclass))) return eOk;
  OdDbDataLinkImpl* d = implOf(this);
  // Values the record leaves out stand for the zero date (1 January 1990, midnight).
  OdInt16 parts[8] = {1990, 1, 1, 0, 0, 0, 0, 0};
  OdArray<OdDbObjectId> ids;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code >= 170 && code <= 177) {
      parts[code - 170] = filer->readInt16();
      continue;
    }
    switch (code) {
      case 1: d->m_adapterId = filer->readString(); break;
      case 300: d->m_description = filer->readString(); break;
      case 301: d->m_toolTip = filer->readString(); break;
      case 302: d->m_connectionString = filer->readString(); break;
      case 304: d->m_statusMessage = filer->readString(); break;
      case 90: d->m_options = filer->readInt32(); break;
      case 91: d->m_updateOption = filer->readInt32(); break;
      case 92: d->m_statusCode = filer->readInt32(); break;
      case 93: d->m_extraValue = filer->readInt32(); break;
      case 305:
        if (filer->readString() == OdString(u"CUSTOMDATA")) {
          if (!odDataMapReadDxf(d->m_dataMap, filer)) return eInvalidIndex;
          d->m_options |= kCustomDataFiled;
        }
        break;
      case 330: ids.push_back(filer->readObjectId()); break;
      case 360: d->m_ownedObjectId = filer->readObjectId(); break;
      default: break;
    }
  }
  d->m_objectIds = ids;
  if (!timeOf(parts, d->m_statusTime)) return eOutOfRange;
  return eOk;
}

void OdDbDataLink::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbDataLinkImpl* d = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kDataLinkSubclass));
  filer->writeString(1, d->m_adapterId);
  filer->writeString(300, d->m_description);
  filer->writeString(301, d->m_toolTip);
  filer->writeString(302, d->m_connectionString);
  filer->writeInt32(90, d->m_options & ~kCustomDataFiled);
  filer->writeInt32(91, d->m_updateOption);
  filer->writeInt32(92, d->m_statusCode);
  OdInt16 parts[8];
  timeParts(d->m_statusTime, parts);
  for (int i = 0; i < 8; ++i) filer->writeInt16(170 + i, parts[i]);
  filer->writeInt32(93, d->m_extraValue);
  filer->writeString(304, d->m_statusMessage);
  filer->writeInt32(94, OdInt32(d->m_objectIds.size()));
  for (const OdDbObjectId& id : d->m_objectIds)
    if (!id.isNull()) filer->writeObjectId(330, id);
  if (!d->m_ownedObjectId.isNull()) filer->writeObjectId(360, d->m_ownedObjectId);
  if ((d->m_options & kCustomDataFiled) != 0) {
    filer->writeString(305, OdString(u"CUSTOMDATA"));
    odDataMapWriteDxf(d->m_dataMap, filer);
  }
}
