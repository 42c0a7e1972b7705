// The implementation of a field: its code, evaluator, children and the last result.
// Internal to database/.
#pragma once
#include <vector>

#include "database/fields/OdValue.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbField;

class OdDbFieldImpl : public OdDbObjectImpl
{
public:
  enum State { kCompiling = 1, kCompiled = 2, kCodeChanged = 4, kEvaluated = 8 };
  enum Status { kStatusNotYet = 1, kStatusSuccess = 2, kStatusNoEvaluator = 4 };

  // Appends the child's id (kept free of duplicates) and makes the child's owner this field.
  void attachChild(OdDbObject* child);
  // Takes the id out of the child ids; false when it was not there.
  bool detachChild(const OdDbObjectId& childId);

  // A save that keeps no fields takes the field out of its dictionary.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;

  OdString m_evaluatorId;           // "_text" marks a text field
  OdString m_fieldCode;
  OdArray<OdDbObjectId> m_childIds;  // owned nested fields, by index of the code's placeholders
  OdArray<OdDbObjectId> m_objectIds; // objects the code refers to
  OdString m_format;
  OdInt32 m_evaluationOption = 0;    // bit mask, 0 to 63
  OdInt32 m_filingOption = 0;        // 0 or 1
  OdInt32 m_state = kCodeChanged;
  OdInt32 m_evaluationStatus = kStatusNotYet;
  OdInt32 m_evaluationErrorCode = 0;
  OdString m_evaluationErrorMessage;
  OdValue m_value;                   // the last result; its format is the field's
  OdString m_valueKey = OdString(u"ACFD_FIELD_VALUE");
  OdString m_valueText;
  // Named extra values, in their order; keys compared exactly.
  struct DataItem
  {
    OdString m_key;
    OdValue m_value;
  };
  std::vector<DataItem> m_data;
  // While DXF is read: the children that the count group (90) announced and that have not
  // come yet (-1 before the count).
  OdInt32 m_dxfChildrenDue = -1;
};
ODDB_IMPL_OF(OdDbField, OdDbFieldImpl);

// Whether a save to the release keeps fields and field lists: R13 and later with round-trip
// data (SAVEROUNDTRIP), 2004 and later always.
bool odDbSaveKeepsFields(OdDbDatabase* database, int version);
// Takes a field or field list out of the dictionary that owns it, for a save that keeps none.
// A nested field is owned by its field and goes with it; one without an owner is not saved.
void odDbTakeFieldOutOfOwner(OdDbObject* object);
// Lists the field in its database's field list (made under "ACAD_FIELDLIST" when missing).
void odDbListField(OdDbDatabase* database, const OdDbObjectId& fieldId);
// The checksum of a text: the sum over its characters of (position + 1) times the low 8 bits
// of the character.
double odDbFieldTextChecksum(const OdString& text);
