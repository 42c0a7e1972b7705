// OdFieldValue: run-time class and construction.
#include "database/fields/OdFieldValue.h"
#include "database/classes/OdDbClassMacros.h"
#include "runtime/OdRxObjectImpl.h"

// Creates reference-counted OdFieldValue objects and defines their run-time class; copying is left
// to OdValue, as no data is added here.
OdSmartPtr<OdFieldValue> OdFieldValue::createObject() { return OdRxObjectImpl<OdFieldValue>::createObject(); }
static OdRxObjectPtr OdFieldValue_pseudoConstructor()
{
  // The reference given up by detach is taken over by the attaching pointer, so the count stays
  // balanced.
  return OdRxObjectPtr(OdFieldValue::createObject().detach(), kOdRxObjAttach);
}
ODDB_DEFINE_LISTED_CLASS(OdFieldValue, OdFieldValue_pseudoConstructor)

OdFieldValue::OdFieldValue() = default;
OdFieldValue::OdFieldValue(const OdValue& other) : OdValue(other) {}
OdFieldValue::OdFieldValue(const OdFieldValue& other) : OdValue(other) {}
OdFieldValue::~OdFieldValue() = default;
