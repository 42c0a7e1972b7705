// The "TEXT" field of the text entities and the text it shows.
#include "database/text/OdDbTextFieldText.h"
#include "database/fields/OdDbField.h"

OdString odDbFieldDisplayText(const OdDbField* field)
{
  return field->fieldCode(OdDbField::kEvaluatedText);
}

OdDbFieldPtr odDbTextField(const OdDbObject* text, OdDbObject::OpenMode mode)
{
  if (!text->hasFields()) return OdDbFieldPtr();
  OdDbObjectPtr field = text->getField(OD_T("TEXT"), mode);
  return OdDbField::castFrom(field.get());
}
