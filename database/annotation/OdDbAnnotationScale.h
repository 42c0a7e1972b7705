// Annotation scales: the light run-time contexts (not database objects) that stand for one
// scale of a drawing's scale list, and the lookups of a context in that list.
#pragma once
#include "database/core/database/OdDbObjectContext.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdResult.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdDbObject;

// The whole state of an annotation scale; the same record forms the annotation part of a
// scale object.
struct OdDbAnnotationScaleImpl
{
  OdString name;
  double paperUnits = 1.0;
  double drawingUnits = 1.0;
  bool isUnitScale = false;
  bool scaleFlag = true;
  OdDbObjectId scaleId;  // the scale object this context stands for
};

// A context that reads its name, units and ratio from the scale object scaleId refers to, and
// uses its own stored values while it refers to none.
class OdDbAnnotationScale : public OdDbObjectContext
{
public:
  KIT_RX_DECLARE(OdDbAnnotationScale);

  // The stored name while scaleId is null, refers to no object or to an erased one; else the
  // scale's name (a failed open raises its code, an object that is not a scale raises
  // OdError_NotThatKindOfClass).
  OdString getName() const override;
  // Stores the name in the context only; answers eOk.
  OdResult setName(const OdString& name) override;
  // scaleId as an integer.
  OdIntPtr uniqueIdentifier() const override;
  // "ACDB_ANNOTATIONSCALES".
  OdString collectionName() const override;

  // The stored units while scaleId is not valid, else the scale's.
  virtual OdResult getPaperUnits(double& units) const;
  // A value not above 0 answers eInvalidInput and changes nothing.
  virtual OdResult setPaperUnits(double units);
  virtual OdResult getDrawingUnits(double& units) const;
  virtual OdResult setDrawingUnits(double units);
  // Paper over drawing units. Detached: 308 (arithmetic overflow) when the drawing units are
  // about 0, out untouched. From a scale: its ratio, 0 for drawing units about 0.
  virtual OdResult getScale(double& scale) const;
  virtual bool scaleFlag() const;
  virtual bool matchScaleId(const OdDbObjectId& id) const;

  // Another annotation scale: its whole record. A scale object: its annotation part (its
  // scaleId is null). Anything else leaves this context unchanged.
  void copyFrom(const OdRxObject* other) override;

  // The record itself, for the collections and the scale list's default entries.
  const OdDbAnnotationScaleImpl& record() const { return m_record; }
  void setRecord(const OdDbAnnotationScaleImpl& record) { m_record = record; }
  OdDbObjectId scaleId() const { return m_record.scaleId; }
  void setScaleId(const OdDbObjectId& id) { m_record.scaleId = id; }

protected:
  OdDbAnnotationScale() = default;

private:
  // The annotation part of the scale scaleId refers to (opened for read).
  OdDbAnnotationScaleImpl scaleRecord() const;
  OdDbAnnotationScaleImpl m_record;
};
typedef OdSmartPtr<OdDbAnnotationScale> OdDbAnnotationScalePtr;

// The same context, for the view collection.
class OdDbAnnotationScaleView : public OdDbAnnotationScale
{
public:
  KIT_RX_DECLARE(OdDbAnnotationScaleView);
  // "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION".
  OdString collectionName() const override;

protected:
  OdDbAnnotationScaleView() = default;
};
typedef OdSmartPtr<OdDbAnnotationScaleView> OdDbAnnotationScaleViewPtr;

// Both context classes (in this order) and their base; registering twice raises eExtendedError,
// unregistering what is not registered raises eNotInitializedYet.
void odDbAnnotationScaleRxInit();
void odDbAnnotationScaleRxUninit();

// The scale-object class reads its annotation part through this hook: true and the record
// filled (scaleId left alone) when the object is a scale, false for any other object. Null
// (the default while no scale class is installed) counts every object as no scale.
typedef bool (*OdDbScaleReader)(const OdDbObject* object, OdDbAnnotationScaleImpl& out);
void odDbSetScaleReader(OdDbScaleReader reader);
OdDbScaleReader odDbScaleReader();

// Lookups in a scale list (a dictionary of scale objects), as the annotation-scale collection
// of a drawing makes them. contextClass is the class of the context made (null: an
// OdDbAnnotationScale); it must be registered.
// The first entry that is a scale named name exactly, as a new context for its id; entries
// of other classes are skipped; null when none matches.
OdDbAnnotationScalePtr odDbAnnotationScaleByName(const OdDbObjectId& scaleList, const OdString& name,
                                                 OdRxClass* contextClass = nullptr);
// The first entry that is a scale, as a new context for its id; null when there is none.
OdDbAnnotationScalePtr odDbFirstAnnotationScale(const OdDbObjectId& scaleList, OdRxClass* contextClass = nullptr);
