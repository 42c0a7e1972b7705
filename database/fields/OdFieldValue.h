// OdFieldValue: the value a field keeps (its evaluated result among them); an OdValue under a
// run-time class of its own, with no data or behaviour added.
#pragma once
#include "database/fields/OdValue.h"

class OdFieldValue : public OdValue
{
public:
  KIT_RX_DECLARE(OdFieldValue);
  // Each as the OdValue constructor of the same argument (text, integer, real, date, 2D and
  // 3D point, object id).
  using OdValue::OdValue;
  OdFieldValue();
  OdFieldValue(const OdValue& other);
  OdFieldValue(const OdFieldValue& other);
  ~OdFieldValue() override;
};
typedef OdSmartPtr<OdFieldValue> OdFieldValuePtr;
