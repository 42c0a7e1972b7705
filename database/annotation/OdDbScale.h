// OdDbScale: a named ratio of paper units to drawing units, an entry of the drawing's scale
// list ("ACAD_SCALELIST"), and the lookups and defaults of that list.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbDictionary;

class OdDbScale : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbScale);

  // No value is refused: any name, any units (also 0 or negative).
  OdString scaleName() const;
  void setScaleName(const OdString& name);
  double paperUnits() const;
  void setPaperUnits(double units);
  double drawingUnits() const;
  void setDrawingUnits(double units);
  bool isUnitScale() const;
  void setIsUnitScale(bool unit);
  bool scaleFlag() const;
  void setScaleFlag(bool flag);
  // Paper over drawing units; 0 when the drawing units are within 1e-10 of 0.
  double scale() const;

  // The common object fields, a flag word (read: 1 sets the scale flag, anything else clears
  // it; written as 0), the name, both units and the unit-scale flag, the same in every release.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // "AcDbScale": 70 (0, ignored on reading), 300 name, 140 paper and 141 drawing units, 290
  // unit scale. Reading never changes the scale flag; a missing group keeps the field.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

  // A clone goes into the scale list under a new anonymous key, renamed "name(n)" when the
  // name is taken by a scale of other units; a clash with a scale of equal units maps the
  // clone onto that scale instead. An owner that is not a dictionary raises eInvalidOwnerObject.
  void appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping) override;

protected:
  explicit OdDbScale(OdDbObjectImpl* impl);
  ~OdDbScale() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbScale> OdDbScalePtr;

// Fills an empty scale list with the 33 default scales ("1:1" ... "1'-0\" = 1'-0\"", keys
// "A0" ... "D2"), making "1:1" the unit scale and the drawing's current annotation scale. The
// list is "ACAD_SCALELIST" of the named objects dictionary, made when missing. A list that
// holds an entry is left alone.
void odDbCreateDefaultScaleList(OdDbDatabase* database);

// With outName: sets it to baseName, or to "baseName(n)" for the first n from 1 that no
// scale of the list is named, and answers whether the name had to change. Without: answers
// whether a scale of the list is named baseName exactly. The list is made when missing. An
// entry that is not a scale raises OdError_NotThatKindOfClass.
bool odDbGetUniqueScaleName(const OdString& baseName, OdString* outName, OdDbDatabase* database);

// The same search over the given list for placing scale: outName as above, and outId the
// first clashing entry whose units equal scale's (each within 1e-10), else null. Answers
// whether any clash occurred.
bool odDbFindScaleNameInList(const OdString& baseName, const OdDbDictionary* list, const OdDbScale* scale,
                             OdString& outName, OdDbObjectId& outId);

// Installs (and removes) the scale class's hooks of the annotation contexts and of the
// database's scale list.
void odDbAttachScaleList();
void odDbDetachScaleList();
