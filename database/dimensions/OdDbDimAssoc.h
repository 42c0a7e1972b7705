// OdDbDimAssoc: the tie of a dimension to the geometry it measures, kept under
// "ACAD_DIMASSOC" in the dimension's extension dictionary: the dimension, up to four point
// references (one per definition point that follows geometry), the rotated-dimension type and
// whether dimension and geometry lie in different spaces. It is a persistent reactor of the
// dimension and of the geometry that its references name.
#pragma once
#include "database/dimensions/OdDbPointRef.h"
#include "database/objects/OdDbObject.h"

class OdDbDimAssoc : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbDimAssoc);

  enum { kMaxPointRefs = 4 };

  // Getters need read access, setters write access (61 / 62 otherwise). An index above 3
  // throws OdError 28 (eInvalidIndex).
  OdDbObjectId dimensionId() const;
  // Sets the dimension; no reactor changes.
  void setDimensionId(const OdDbObjectId& dimensionId);
  OdUInt8 rotatedType() const;
  void setRotatedType(OdUInt8 type);
  bool isTransSpatial() const;
  void setTransSpatial(bool on);
  // Bit i set exactly when slot i holds a reference.
  OdInt32 associativityFlags() const;
  void setAssociativityFlags(OdInt32 bits);
  bool isPointAssociative(int index) const;
  // On with an empty slot puts a new snap reference with its defaults into it; off releases
  // the slot's reference; nothing changes when the slot already is as asked.
  void setPointAssociative(int index, bool on);
  OdDbPointRefPtr pointRef(int index) const;
  // Null clears the slot.
  void setPointRef(int index, OdDbPointRef* ref);
  // eInvalidIndex (no throw, no access check) for an index above 3.
  OdResult removePointRef(int index);

  // The ids of the main and intersect geometry of the four references (not of chained
  // ones), each once, in id order.
  void geometryIds(OdArray<OdDbObjectId>& ids) const;
  // Leaves the persistent reactors of the geometry and of the dimension and takes the
  // "ACAD_DIMASSOC" entry out of the dimension's extension dictionary (released when it is
  // empty then). This object itself stays as it is.
  void detachFromGeometry();
  // Adds this object to (on) or removes it from the dimension's persistent reactors; the
  // dimension's open error is thrown.
  void linkToDimension(bool on);
  // Has the dimension rebuild its block; eNullObjectPointer when the id does not open as a
  // dimension.
  OdResult recomputeDimension(bool force);

  // eInvalidInput on DXF input that names another reference class, holds more references
  // than set flags, or a group other than 1, 70, 71, 90 and 330 before the first reference;
  // what was read before stays. DWG counts past the stream give eObjectImproperlyRead.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

  // The geometry's and the dimension's notifications: OdError 12 when this object is not
  // enabled for notification; otherwise nothing (the dimension does not follow its geometry
  // by itself).
  void copied(const OdDbObject* object, const OdDbObject* newObject) override;
  void erased(const OdDbObject* object, bool erasing) override;
  void openedForModify(const OdDbObject* object) override;
  void modifiedGraphics(const OdDbObject* object) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbDimAssoc(OdDbObjectImpl* impl);
  ~OdDbDimAssoc() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDimAssoc> OdDbDimAssocPtr;
