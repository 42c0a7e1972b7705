// OdError_NotThatKindOfClass: the error of a failed checked cast (code 63).
#pragma once
#include "runtime/OdError.h"

class OdRxClass;

class OdError_NotThatKindOfClass : public OdError
{
public:
  // The object's class first, the requested class second; null classes give
  // empty names.
  OdError_NotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* requestedClass);
  OdString objectClassName() const;
  OdString requestedClassName() const;
};
