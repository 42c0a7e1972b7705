// The implementation of the attribute, the base of the attribute definition.
// Internal to database/.
#pragma once
#include "database/text/OdDbTextImpl.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdDbDictionary;
class OdDbMText;
class OdDbObjectContextData;
class OdDbTextObjectContextData;

// Bits of the attribute flags.
enum OdDbAttributeFlags : OdUInt8
{
  kOdDbAttributeInvisible = 0x01,
  kOdDbAttributeConstant = 0x02,
  kOdDbAttributeVerifiable = 0x04,
  kOdDbAttributePreset = 0x08,
  kOdDbAttributeFileBits = 0x0F,  // DXF 70 and the DWG flags byte
  kOdDbAttributeLocked = 0x10,    // position locked in the block; filed apart
};

class OdDbAttributeImpl : public OdDbTextImpl
{
public:
  OdDbAttributeImpl();
  ~OdDbAttributeImpl() override;

  // The text's move, then the multiline parts follow one text height along the attribute's up
  // direction: the context data's multiline-text data (the context data must be attribute
  // data, else OdError_NotThatKindOfClass) and, without a context or with the default one, the
  // embedded multiline text.
  void setPosition(const OdGePoint3d& point, OdDbObjectContextData* context = nullptr) override;
  // The text's transform, then the multiline form's and the multiline data of every
  // annotation scale (each must be attribute data, else OdError_NotThatKindOfClass): location,
  // direction, and the widths and heights by what the matrix makes of the text's X and Y axes.
  OdResult transformBy(const OdGeMatrix3d& m, bool mirrorText, bool flipVertically) override;
  // The text's values of the scale's record; a multiline form then takes the record's
  // multiline data (against the default record's).
  void loadFromContextData(const OdDbTextObjectContextData* record, const OdDbTextObjectContextData* defaultRecord);
  // The text's string, and the multiline form's contents with it.
  void setTextString(OdDbObject* object, const OdString& text) override;
  // Before a save in any version: the lock as "AcDbAttr" extended data for 2004 and older,
  // and a multiline form split into one single-line entity per text line (this one the
  // first, the others appended to the same owner and named by the "ACAD_MLATT" record).
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // After a load: the lock from "AcDbAttr" data, and the lines named by "ACAD_MLATT" joined
  // into the text again (the lines are erased) with a multiline form built from it.
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  // The multiline form (made when missing) from the attribute's properties, text, position
  // (the context's when given), rotation, height, style and "TEXT" field; the context, which
  // must be attribute data (else OdError_NotThatKindOfClass), then gives its multiline data.
  void buildMTextForm(OdDbObject* object, const OdDbObjectContextData* context);
  // True: a form when there is none; false: the form's contents as plain text, without form.
  void convertToMTextForm(OdDbObject* object, bool toMultiline, const OdDbObjectContextData* context);
  // After a change of the graphics: the form's layout is dropped and its contents become the
  // code of its "TEXT" field, when it has one.
  void refreshFormOnClose();
  // The join of the lines of a split multiline text alone, for a pass after the load.
  void joinLinesAfterLoad(OdDbObject* object);
  // The vertical mode goes with the attribute's own subclass: one "AcDbText" marker only.
  bool writesTextTail() const override { return false; }

  OdInt16 m_fieldLength = 0;       // kept and filed, not drawn
  OdString m_tag;
  OdSmartPtr<OdDbMText> m_pMText;  // the embedded text of a multiline attribute; null otherwise
  OdUInt8 m_versionNumber = 0;     // the format version, filed in DWG above version 27
  OdUInt8 m_attributeFlags = 0;    // OdDbAttributeFlags
  bool m_drawingSuppressed = false;  // set while the owning reference draws it; not filed

private:
  void splitForSave(OdDbObject* object);
  // The "MATT_ATTR_FIELDS" field cut at the line breaks of its code: each line gets its part
  // as a "TEXT" field with the children its part refers to. OdError_InvalidIndex for more
  // parts than lines.
  void splitFieldForLines(OdDbObject* object, const OdArray<OdDbObjectId>& lineIds);
  // The field of the joined text comes back from "MATT_ATTR_FIELDS" as "TEXT", with the
  // evaluation option of the first line's field, and the form shows it too.
  void joinFieldAfterLoad(OdDbObject* object, OdDbDictionary* extension);
  // The form gets its own annotation scales: the multiline data of the entity's scales.
  void giveFormTheScales(OdDbObject* object);
  void joinAfterLoad(OdDbObject* object);
};
ODDB_IMPL_OF(OdDbAttribute, OdDbAttributeImpl);

// After a DWG load, whose loader completes each object before the lines and records of
// another are read: the lines of every split multiline attribute and definition of the
// drawing's blocks are joined again.
void odDbJoinMultilineAttributesAfterLoad(OdDbDatabase* database);
// Whether a handle-map entry may be such an attribute or definition (one with an extension
// dictionary, where the lines are kept) or is not loaded yet; the object is not opened.
bool odDbMayBeSplitMultilineAttribute(OdDbStub* stub);

// A multiline form's contents in single-line form: paragraph and stack breaks as "\P",
// underline and overline switches as "%%U" and "%%O", other formatting dropped.
OdString odDbMTextFormToText(const OdString& contents);
// A multiline form's contents as plain text: breaks, switches and group braces dropped,
// escaped backslashes and braces kept as plain characters.
OdString odDbMTextFormToPlainText(const OdString& contents);
