// OdDbField: a value computed from a field code, attached to the object that shows it under a
// property name, or nested in a parent field that owns it through its child-field ids.
#pragma once
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"

class OdDbDatabase;
class OdDbDwgFiler;
class OdDbDxfFiler;
class OdValue;
typedef OdArray<OdDbObjectId> OdDbObjectIdArray;

class OdDbField : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbField);

  // Getters need read access, setters write access.
  OdString evaluatorId() const;
  void setEvaluatorId(const OdString& evaluatorId);
  OdString format() const;
  void setFormat(const OdString& format);
  // A mask above 63 is refused with eNotApplicable and nothing changes.
  OdInt32 evaluationOption() const;
  OdResult setEvaluationOption(OdInt32 option);
  // An option above 1 is refused with eNotApplicable.
  OdInt32 filingOption() const;
  OdResult setFilingOption(OdInt32 option);
  // State: 4 code changed, 1 compiling, 2 compiled, 8 evaluated.
  OdInt32 state() const;
  // The last evaluator result: 1 when new, 2 success, 4 no evaluator found.
  OdInt32 evaluationStatus() const;
  OdString valueText() const;

  // Options of fieldCode and setFieldCode.
  enum FieldCodeFlag
  {
    kFieldCode = 0x1,           // object ids written inline
    kEvaluatedText = 0x2,       // the evaluated text instead of the code
    kEvaluatedChildren = 0x4,   // the children as their evaluated texts
    kObjectReference = 0x8,     // this field as its own inline id
    kAddMarkers = 0x10,         // the result between "%<" and ">%"
    kStripOptions = 0x40,       // without the evaluator prefix and the format option
    kPreserveFields = 0x80,     // setting keeps the child list
    kTextField = 0x100,         // setting makes a text field ("_text")
    kFieldIds = 0x800,          // children as inline field ids
    kForExpression = 0x1000,    // the value's text for expressions
  };
  // The code with each child placeholder "%<\_FldIdx n>%" replaced by child n's own code (its
  // evaluated text with kEvaluatedChildren) and object placeholders by the ids; with
  // kEvaluatedText the value text, formatted from the value when empty ("----" when still
  // empty; the stored text as it is while no evaluator was found). A text field always gives
  // its code with the children replaced.
  OdString fieldCode(OdInt32 options = 0) const;
  // Stores the code; kTextField makes the field a text field, the child list is emptied unless
  // kPreserveFields, and the given fields (resident ones) become its children. A code that
  // opens with "\" names the evaluator up to its first blank and may give a format after "\f ".
  OdResult setFieldCode(const OdString& code, OdInt32 options = 0, const OdDbObjectIdArray* childIds = nullptr);

  // Evaluates through the evaluator the field engine finds: adds 1 to foundCount; a text
  // field counts as evaluated at once; a field whose evaluation option shares no bit with
  // the option is left alone; without an evaluator the status becomes 4 and the value and
  // text stay. On success the value, state 8 and the value text are the evaluator's and 1
  // is added to evaluatedCount; an evaluator's failure code is returned.
  OdResult evaluate(OdInt32 option, OdDbDatabase* database = nullptr, int* foundCount = nullptr,
                    int* evaluatedCount = nullptr);

  // The nested fields this field owns. getChild gives null past the end or for a null entry.
  OdUInt32 childCount() const;
  OdSmartPtr<OdDbField> getChild(OdUInt32 index, OpenMode mode) const;
  // "_text" (exact letter case) and at least one child.
  bool isTextField() const;

  // Gives a field without an id one in the database (no owner, a new handle); a field that
  // has an id already is refused with eAlreadyInDatabase.
  OdResult postInDatabase(OdDbDatabase* database);
  // Posts the field into the object's database and attaches it to the object under the
  // property name; eNotApplicable when the object is in no database.
  OdResult setInObject(OdDbObject* object, const OdString& propertyName);

  // The data type of the value (OdValue::DataType); getValue copies the value, or answers
  // eNotApplicable when it holds none.
  int valueDataType() const;
  OdResult getValue(OdValue& value) const;
  // Named extra values: a copy of the key's value (an empty value when the key is absent);
  // setData replaces the value of a present key, else appends the pair. dataAt raises
  // eInvalidIndex past the end.
  OdValue getData(const OdString& key) const;
  OdResult setData(const OdString& key, const OdValue& value);
  OdUInt32 dataCount() const;
  void dataAt(OdUInt32 index, OdString& key, OdValue& value) const;

  // The field's hyperlink (through the class's hyperlink extension): setting replaces every
  // hyperlink by the one given (none for an empty name); the queries compile a field that is
  // not compiled yet first. getHyperlink answers eKeyNotFound without one.
  void setHyperlink(const OdString& name, const OdString& description, const OdString& subLocation);
  void removeHyperlink();
  bool hasHyperlink() const;
  OdResult getHyperlink(OdString& name, OdString& description, OdString& subLocation, OdString& displayText) const;

  // The code read again in the code page of the text style's font where that differs from
  // the drawing's.
  void convertCodeForStyle(const OdDbObjectId& textStyleId);

  // A modified text field takes its evaluated text as its value and text (state 8) with the
  // text's checksum, enters the drawing's field list and marks the object that shows it as
  // modified. Nothing while the drawing loads or a save converts it, while undo replays the
  // field, or once it is erased.
  void subClose() override;

  // The common object fields, then the field's own.
  ODDB_DECLARE_FILING;

private:
  // Through the evaluator the field engine finds for the field: without one the status
  // becomes 4; else the state 2 on success (with the object the evaluator names as the
  // first object) and the evaluator's status in every case.
  void compile();
  // The value's format for its text: the field's (from the code when empty), with the
  // drawing's precision added to a real or a point when it names none.
  OdString precisionFormat() const;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbField(OdDbObjectImpl* impl);
  ~OdDbField() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbField> OdDbFieldPtr;
