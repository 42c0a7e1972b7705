// The "TEXT" field of the text entities and the text it shows. Internal to database/.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdString.h"

class OdDbField;
typedef OdSmartPtr<OdDbField> OdDbFieldPtr;

// The field's value; "----" while it has none.
OdString odDbFieldDisplayText(const OdDbField* field);
// The field stored under "TEXT", or null.
OdDbFieldPtr odDbTextField(const OdDbObject* text, OdDbObject::OpenMode mode);
