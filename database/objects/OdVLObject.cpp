// OdVLObject: run-time class, construction and the DWG and DXF filing.
#include "database/objects/OdVLObject.h"

#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdBinaryData.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdVLObjectImpl.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdVLObject, OdVLObjectImpl)
ODDB_DEFINE_LISTED_CLASS(OdVLObject, OdVLObject_pseudoConstructor)

OdVLObject::OdVLObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdVLObject::~OdVLObject() = default;

namespace
{

const OdInt32 kMarker = -64512;  // 0xFFFF0400
const OdInt8 kReference = 1;
const OdInt8 kReal = 2;
const OdChar kVLObjectSubclass[] = OD_T("vlo_VL");
// Room reserved ahead for a DXF value count at most: a larger claim grows as values come.
const OdUInt32 kDxfReserveLimit = 4096;

// A value that is neither a real nor a reference files as the real 0.0.
double realOf(const OdValue& value)
{
  double real = 0.0;
  if (value.dataType() == OdValue::kDouble) value.get(real);
  return real;
}

bool isReference(const OdValue& value) { return value.dataType() == OdValue::kObjectId; }

// Each value takes its kind byte and at least two bits more.
const unsigned kLeastValueBits = 10;

template <class Io, class Self>
OdDbSequenceOf<Self, OdVLObjectImpl> fileDwg(Io& io, Self& d)
{
  if constexpr (Io::kReading) {
    d.m_values.clear();
    d.m_text = OdAnsiString();
    OdInt32 marker = 0, length = 0, count = 0;
    io.int32(marker);
    io.int32(length);
    if (length == 0 || io.status() != eOk) return;
    io.int32(count);
    if (length < 0 || count < 0) {
      io.fail(eObjectImproperlyRead, __LINE__);
      return;
    }
    if (!io.acceptItems(OdUInt32(count), kLeastValueBits) || !io.acceptItems(OdUInt32(length), 8)) return;
    d.m_values.reserve(OdUInt32(count));
    for (OdInt32 i = 0; i < count && io.status() == eOk; ++i) {
      OdInt8 kind = 0;
      io.int8(kind);
      if (kind == kReference) {
        OdDbObjectId id;
        io.hardPointer(id);
        d.m_values.append(OdValue(id));
      } else if (kind == kReal) {
        double real = 0.0;
        io.real(real);
        d.m_values.append(OdValue(real));
      } else {
        // A kind this class does not know: the record is kept as a proxy.
        io.fail(eMakeMeProxy, __LINE__);
        return;
      }
    }
    OdBinaryData bytes;
    io.bytes(bytes, OdUInt32(length));
    if (io.status() == eOk) d.m_text = OdAnsiString(reinterpret_cast<const char*>(bytes.asArrayPtr()), int(bytes.size()));
  } else {
    const OdInt32 length = d.m_text.getLength();
    io.int32(kMarker);
    io.int32(length);
    if (length == 0) return;
    io.int32(OdInt32(d.m_values.size()));
    for (const OdValue& value : d.m_values) {
      if (isReference(value)) {
        OdDbObjectId id;
        value.get(id);
        io.int8(kReference);
        io.hardPointer(id);
      } else {
        io.int8(kReal);
        io.real(realOf(value));
      }
    }
    OdBinaryData bytes;
    bytes.resize(OdUInt32(length));
    for (OdInt32 i = 0; i < length; ++i) bytes[OdUInt32(i)] = OdUInt8(d.m_text.c_str()[i]);
    io.bytes(bytes, OdUInt32(length));
  }
}
}  // namespace

// The DXF groups stop after the text's byte count when the text is empty, and the values come
// as a run of 40 and 340 in their order: the DXF entry points are written by hand.
ODDB_DEFINE_FILING_FORMS(OdVLObject, OdDbObject, , DEF, DEF, OWN, OWN, NONE, NONE)

void OdVLObject::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdVLObjectImpl* d = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kVLObjectSubclass));
  filer->writeInt32(90, kMarker);
  const OdInt32 length = d->m_text.getLength();
  filer->writeInt32(91, length);
  if (length == 0) return;
  filer->writeInt32(92, OdInt32(d->m_values.size()));
  for (const OdValue& value : d->m_values) {
    if (isReference(value)) {
      OdDbObjectId id;
      value.get(id);
      filer->writeObjectId(340, id);
    } else {
      filer->writeDouble(40, realOf(value));
    }
  }
  filer->writeString(300, OdString(d->m_text));
}

OdResult OdVLObject::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  if (!filer->atSubclass(OdString(kVLObjectSubclass))) return eBadDxfSequence;
  OdVLObjectImpl* d = implOf(this);
  d->m_text = OdAnsiString();
  d->m_values.clear();
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 40: d->m_values.append(OdValue(filer->readDouble())); break;
      case 340: d->m_values.append(OdValue(filer->readObjectId())); break;
      case 300: d->m_text = OdAnsiString(filer->readString(), 0); break;
      case 92: {
        // The count reserves room ahead, as far as a sound drawing needs; the values that
        // follow are what the object holds.
        const OdInt32 count = filer->readInt32();
        if (count > 0 && OdUInt32(count) > d->m_values.physicalLength())
          d->m_values.reserve(OdUInt32(count) < kDxfReserveLimit ? OdUInt32(count) : kDxfReserveLimit);
        break;
      }
      default: break;  // a group read and not kept
    }
  }
  return eOk;
}
