// OdRxVariant: a variant whose lifetime follows a reference count.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/variant/OdVariant.h"

class OdRxVariant : public OdRxObject, public OdVariant
{
public:
  KIT_RX_DECLARE(OdRxVariant);
  OdRxVariant() = default;
  OdRxVariant& operator=(const OdVariant& value)
  {
    OdVariant::operator=(value);
    return *this;
  }
  // Copies the value of another OdRxVariant; other objects are refused with code 39.
  void copyFrom(const OdRxObject* other) override;
};
typedef OdSmartPtr<OdRxVariant> OdRxVariantPtr;
