// Boxed values of the property descriptors.
#include "graphics/devices/bitmap/OdRxPropDesc.h"
#include "runtime/variant/OdRxVariant.h"

namespace
{
// The reference points into the caller's object, so it is good only while that object lives.
const OdRxVariant& unboxed(const OdRxObject* value)
{
  const OdRxVariant* v = dynamic_cast<const OdRxVariant*>(value);
  // A null value also lands here, because the cast of null gives null; hence the test before isA.
  if (!v) throw OdError_NotThatKindOfClass(value ? value->isA() : nullptr, OdRxVariant::desc());
  return *v;
}
}  // namespace

OdRxObjectPtr odBoxBool(bool value)
{
  OdRxVariantPtr v = OdRxObjectImpl<OdRxVariant>::createObject();
  v->setBool(value);
  return OdRxObjectPtr(v.get());
}

OdRxObjectPtr odBoxInt32(OdInt32 value)
{
  OdRxVariantPtr v = OdRxObjectImpl<OdRxVariant>::createObject();
  v->setInt32(value);
  return OdRxObjectPtr(v.get());
}

OdRxObjectPtr odBoxInt64(OdInt64 value)
{
  OdRxVariantPtr v = OdRxObjectImpl<OdRxVariant>::createObject();
  v->setInt64(value);
  return OdRxObjectPtr(v.get());
}

bool odUnboxBool(const OdRxObject* value) { return unboxed(value).getBool(); }
OdInt32 odUnboxInt32(const OdRxObject* value) { return unboxed(value).getInt32(); }
// Nothing is widened: a value boxed by odBoxInt32 is of another type here and raises the variant's
// error, so box and unbox with the same width.
OdInt64 odUnboxInt64(const OdRxObject* value) { return unboxed(value).getInt64(); }
