// The "TEXT" field of the text entities and the text it shows. Internal to database/.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdString.h"

class OdDbField;
typedef OdSmartPtr<OdDbField> OdDbFieldPtr;

// The field's evaluated text: a text field's code with its children's texts, another field's
// value text ("----" while it has none, the stored text while no evaluator was found).
OdString odDbFieldDisplayText(const OdDbField* field);
// The field stored under "TEXT", or null.
OdDbFieldPtr odDbTextField(const OdDbObject* text, OdDbObject::OpenMode mode);
