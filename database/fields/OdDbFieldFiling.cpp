// OdDbField filing: DWG, and DXF with a long code cut into parts of 250 characters.
#include "database/fields/OdDbField.h"

#include "database/entities/OdDbTextUnits.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/fields/OdValueDwgIo.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "runtime/OdError.h"

namespace
{
const int kDxfPart = 250;
// The smallest number of bits a reference or a key with its value takes in a stream.
const unsigned kMinItemBits = 2;
// The last release whose records carry the format beside the value.
const int kLastReleaseWithFormat = 25;

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbFieldImpl> fileDwg(Io& io, Self& d)
{
  io.onRead(d, [](auto& self) { self.m_data.clear(); });
  io.text(d.m_evaluatorId);
  io.text(d.m_fieldCode);
  io.array32(d.m_childIds, kMinItemBits, [](auto& inner, auto& id) { inner.hardOwnership(id); });
  // A null child read through a copy filer is dropped; every other filer keeps it.
  io.onRead(d, [&](auto& self) {
    if (io.kind() != OdDbFiler::kCopyFiler) return;
    for (OdUInt32 i = self.m_childIds.size(); i-- > 0;)
      if (self.m_childIds[i].isNull()) self.m_childIds.removeAt(i);
  });
  io.array32(d.m_objectIds, kMinItemBits, [](auto& inner, auto& id) { inner.softPointer(id); });
  if (io.version() <= kLastReleaseWithFormat) io.text(d.m_format);
  io.int32(d.m_evaluationOption);
  io.int32(d.m_filingOption);
  io.int32(d.m_state);
  io.int32(d.m_evaluationStatus);
  io.int32(d.m_evaluationErrorCode);
  io.text(d.m_evaluationErrorMessage);
  fileValueDwg(io, d.m_value);
  io.text(d.m_valueText);
  OdInt32 length = io.written([&] { return OdInt32(d.m_valueText.getLength()); });
  io.int32(length);  // not trusted when read: the text is what it is
  io.array32(d.m_data, kMinItemBits, [](auto& inner, auto& item) {
    inner.text(item.m_key);
    fileValueDwg(inner, item.m_value);
  });
  io.onRead(d, [](auto& self) { self.m_valueKey = OdString(u"ACFD_FIELD_VALUE"); });
}

// The code: one group 2 below 250 characters; else parts that take whole characters and
// control codes until they hold 250 units or more, as groups 3, and the shorter rest as the
// final group 2 (none when the last part filled up).
void writeCode(OdDbDxfFiler* filer, const OdDbFieldImpl& d, const OdDbObject*)
{
  if (d.m_fieldCode.getLength() < kDxfPart) {
    filer->writeString(2, d.m_fieldCode);
    return;
  }
  const OdChar* p = d.m_fieldCode.c_str();
  while (*p) {
    const OdChar* start = p;
    while (*p && p - start < kDxfPart) p += odDbTextCharUnits(p, true);
    const OdString part(start, int(p - start));
    filer->writeString(part.getLength() < kDxfPart ? 2 : 3, part);
  }
}
void readCodePart(OdDbDxfFiler* filer, OdDbFieldImpl& d, OdDbObject*)
{
  d.m_fieldCode += filer->readString();
}

void writeFormat(OdDbDxfFiler* filer, const OdDbFieldImpl& d, const OdDbObject*)
{
  if (filer->fileVersion() > kLastReleaseWithFormat) return;
  if (!d.m_format.isEmpty() || filer->includesDefaults()) filer->writeString(4, d.m_format);
}

void writeChildren(OdDbDxfFiler* filer, const OdDbFieldImpl& d, const OdDbObject*)
{
  filer->writeInt32(90, OdInt32(d.m_childIds.size()));
  for (const OdDbObjectId& id : d.m_childIds) filer->writeObjectId(360, id);
}
void readChildCount(OdDbDxfFiler* filer, OdDbFieldImpl& d, OdDbObject*)
{
  const OdInt32 count = filer->readInt32();
  d.m_dxfChildrenDue = count < 0 ? 0 : count;
}
// A child beyond the announced number, or before any count, is dropped.
void readChild(OdDbDxfFiler* filer, OdDbFieldImpl& d, OdDbObject*)
{
  const OdDbObjectId id = filer->readObjectId();
  if (d.m_dxfChildrenDue <= 0) return;
  d.m_childIds.append(id);
  --d.m_dxfChildrenDue;
}

void writeObjects(OdDbDxfFiler* filer, const OdDbFieldImpl& d, const OdDbObject*)
{
  filer->writeInt32(97, OdInt32(d.m_objectIds.size()));
  for (const OdDbObjectId& id : d.m_objectIds) filer->writeObjectId(331, id);
}
void readObject(OdDbDxfFiler* filer, OdDbFieldImpl& d, OdDbObject*)
{
  d.m_objectIds.append(filer->readObjectId());
}
void readIgnored(OdDbDxfFiler* filer, OdDbFieldImpl&, OdDbObject*) { filer->readInt32(); }

void writeData(OdDbDxfFiler* filer, const OdDbFieldImpl& d, const OdDbObject*)
{
  filer->writeInt32(93, OdInt32(d.m_data.size()));
  for (const OdDbFieldImpl::DataItem& item : d.m_data) {
    filer->writeString(6, item.m_key);
    item.m_value.dxfOutFields(filer);
  }
}
// A key read twice keeps its first value.
void readDataItem(OdDbDxfFiler* filer, OdDbFieldImpl& d, OdDbObject*)
{
  OdDbFieldImpl::DataItem item;
  item.m_key = filer->readString();
  item.m_value.dxfInFields(filer);
  for (const OdDbFieldImpl::DataItem& present : d.m_data)
    if (present.m_key == item.m_key) return;
  d.m_data.push_back(item);
}

void writeValue(OdDbDxfFiler* filer, const OdDbFieldImpl& d, const OdDbObject*)
{
  filer->writeString(7, d.m_valueKey);
  d.m_value.dxfOutFields(filer);
}
void readValue(OdDbDxfFiler* filer, OdDbFieldImpl& d, OdDbObject*)
{
  d.m_valueKey = filer->readString();
  d.m_value.dxfInFields(filer);
}

void writeTextLength(OdDbDxfFiler* filer, const OdDbFieldImpl& d, const OdDbObject*)
{
  filer->writeInt32(98, d.m_valueText.getLength());
}

void skipGroup(OdDbDxfFiler* filer, OdDbFieldImpl&, OdDbObject*, int)
{
  filer->pushBack();
  filer->nextResBuf();
}

// Reading starts from no code, children, objects or data; the count of children due holds
// only while the groups are read.
void startField(OdDbDxfFiler*, OdDbFieldImpl& d, OdDbObject*)
{
  d.m_childIds.clear();
  d.m_objectIds.clear();
  d.m_data.clear();
  d.m_fieldCode.empty();
  d.m_dxfChildrenDue = -1;
}
void endField(OdDbDxfFiler*, OdDbFieldImpl& d, OdDbObject*) { d.m_dxfChildrenDue = -1; }

using FieldRows = DxfRows<OdDbFieldImpl>;
const DxfTable<OdDbFieldImpl> kFieldDxf(
    OD_T("AcDbField"),
    {
        FieldRows::field(1, &OdDbFieldImpl::m_evaluatorId),
        FieldRows::custom(2, &readCodePart, &writeCode),
        FieldRows::custom(3, &readCodePart, nullptr),
        FieldRows::custom(
            4, [](OdDbDxfFiler* filer, OdDbFieldImpl& d, OdDbObject*) { d.m_format = filer->readString(); },
            &writeFormat),
        FieldRows::custom(90, &readChildCount, &writeChildren),
        FieldRows::custom(360, &readChild, nullptr),
        FieldRows::custom(97, &readIgnored, &writeObjects),
        FieldRows::custom(331, &readObject, nullptr),
        FieldRows::field(91, &OdDbFieldImpl::m_evaluationOption),
        FieldRows::field(92, &OdDbFieldImpl::m_filingOption),
        FieldRows::field(94, &OdDbFieldImpl::m_state),
        FieldRows::field(95, &OdDbFieldImpl::m_evaluationStatus),
        FieldRows::field(96, &OdDbFieldImpl::m_evaluationErrorCode),
        FieldRows::field(300, &OdDbFieldImpl::m_evaluationErrorMessage),
        FieldRows::custom(93, &readIgnored, &writeData),
        FieldRows::custom(6, &readDataItem, nullptr),
        FieldRows::custom(7, &readValue, &writeValue),
        FieldRows::field(301, &OdDbFieldImpl::m_valueText),
        FieldRows::custom(98, &readIgnored, &writeTextLength),
    },
    &skipGroup, {&startField, &endField});
}  // namespace

ODDB_DEFINE_FILING(OdDbField, OdDbObject, kFieldDxf)
