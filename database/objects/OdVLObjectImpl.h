// The implementation of the VL application object: the text and the values. Internal to
// database/.
#pragma once
#include "database/fields/OdValue.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdArray.h"

class OdVLObjectImpl : public OdDbObjectImpl
{
public:
  OdAnsiString m_text;
  // Reals (kDouble) and object references (kObjectId).
  OdArray<OdValue> m_values;
};
ODDB_IMPL_OF(OdVLObject, OdVLObjectImpl);
