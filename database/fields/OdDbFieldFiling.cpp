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
using Impl = OdDbFieldImpl;
const int kDxfPart = 250;
// The smallest number of bits a reference or a key with its value takes in a stream.
const unsigned kMinItemBits = 2;
// The last release whose records carry the format beside the value.
const int kLastReleaseWithFormat = 25;

template <class Io, class Self>
void fileDwg(Io& io, Self& d)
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
void writeCode(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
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
void readCodePart(OdDbDxfFiler* filer, Impl& d, OdDbObject*) { d.m_fieldCode += filer->readString(); }

void writeFormat(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  if (filer->fileVersion() > kLastReleaseWithFormat) return;
  if (!d.m_format.isEmpty() || filer->includesDefaults()) filer->writeString(4, d.m_format);
}

void writeChildren(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  filer->writeInt32(90, OdInt32(d.m_childIds.size()));
  for (const OdDbObjectId& id : d.m_childIds) filer->writeObjectId(360, id);
}
void readChildCount(OdDbDxfFiler* filer, Impl& d, OdDbObject*)
{
  const OdInt32 count = filer->readInt32();
  d.m_dxfChildrenDue = count < 0 ? 0 : count;
}
// A child beyond the announced number, or before any count, is dropped.
void readChild(OdDbDxfFiler* filer, Impl& d, OdDbObject*)
{
  const OdDbObjectId id = filer->readObjectId();
  if (d.m_dxfChildrenDue <= 0) return;
  d.m_childIds.append(id);
  --d.m_dxfChildrenDue;
}

void writeObjects(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  filer->writeInt32(97, OdInt32(d.m_objectIds.size()));
  for (const OdDbObjectId& id : d.m_objectIds) filer->writeObjectId(331, id);
}
void readObject(OdDbDxfFiler* filer, Impl& d, OdDbObject*) { d.m_objectIds.append(filer->readObjectId()); }
void readIgnored(OdDbDxfFiler* filer, Impl&, OdDbObject*) { filer->readInt32(); }

void writeData(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  filer->writeInt32(93, OdInt32(d.m_data.size()));
  for (const Impl::DataItem& item : d.m_data) {
    filer->writeString(6, item.m_key);
    item.m_value.dxfOutFields(filer);
  }
}
// A key read twice keeps its first value.
void readDataItem(OdDbDxfFiler* filer, Impl& d, OdDbObject*)
{
  Impl::DataItem item;
  item.m_key = filer->readString();
  item.m_value.dxfInFields(filer);
  for (const Impl::DataItem& present : d.m_data)
    if (present.m_key == item.m_key) return;
  d.m_data.push_back(item);
}

void writeValue(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  filer->writeString(7, d.m_valueKey);
  d.m_value.dxfOutFields(filer);
}
void readValue(OdDbDxfFiler* filer, Impl& d, OdDbObject*)
{
  d.m_valueKey = filer->readString();
  d.m_value.dxfInFields(filer);
}

void writeTextLength(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  filer->writeInt32(98, d.m_valueText.getLength());
}

void skipGroup(OdDbDxfFiler* filer, Impl&, OdDbObject*, int)
{
  filer->pushBack();
  filer->nextResBuf();
}

// Reading starts from no code, children, objects or data; the count of children due holds
// only while the groups are read.
void startField(OdDbDxfFiler*, Impl& d, OdDbObject*)
{
  d.m_childIds.clear();
  d.m_objectIds.clear();
  d.m_data.clear();
  d.m_fieldCode.empty();
  d.m_dxfChildrenDue = -1;
}
void endField(OdDbDxfFiler*, Impl& d, OdDbObject*) { d.m_dxfChildrenDue = -1; }

using R = DxfRows<Impl>;
const DxfTable<Impl> kFieldDxf(OD_T("AcDbField"), {
    R::field(1, &Impl::m_evaluatorId),
    R::custom(2, &readCodePart, &writeCode),
    R::custom(3, &readCodePart, nullptr),
    R::custom(4, [](OdDbDxfFiler* filer, Impl& d, OdDbObject*) { d.m_format = filer->readString(); }, &writeFormat),
    R::custom(90, &readChildCount, &writeChildren),
    R::custom(360, &readChild, nullptr),
    R::custom(97, &readIgnored, &writeObjects),
    R::custom(331, &readObject, nullptr),
    R::field(91, &Impl::m_evaluationOption),
    R::field(92, &Impl::m_filingOption),
    R::field(94, &Impl::m_state),
    R::field(95, &Impl::m_evaluationStatus),
    R::field(96, &Impl::m_evaluationErrorCode),
    R::field(300, &Impl::m_evaluationErrorMessage),
    R::custom(93, &readIgnored, &writeData),
    R::custom(6, &readDataItem, nullptr),
    R::custom(7, &readValue, &writeValue),
    R::field(301, &Impl::m_valueText),
    R::custom(98, &readIgnored, &writeTextLength),
}, &skipGroup, {&startField, &endField});
}  // namespace

ODDB_DEFINE_FILING(OdDbField, OdDbObject, kFieldDxf)
