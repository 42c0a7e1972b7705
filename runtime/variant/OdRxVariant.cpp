// OdRxVariant: the reference-counted variant.
#include "runtime/variant/OdRxVariant.h"

#include "runtime/OdRxClass.h"

// Gives the variant its runtime class and an object-level copy that checks the source before
// handing it to OdVariant's assignment.
KIT_RX_DEFINE_DYNAMIC(OdRxVariant, OdRxObject);

void OdRxVariant::copyFrom(const OdRxObject* other)
{
  if (other == nullptr) throw OdError(eNullObjectPointer);
  OdRxVariantPtr source = OdRxVariant::castFrom(other);
  if (source.get() == nullptr) throw OdError(eWrongObjectType);
  OdVariant::operator=(*source);
}
