// OdDbBreakData: the break points of one object (whose id it keeps), as a list of break point
// references filed inline in its own DWG and DXF data.
#pragma once
#include "database/objects/OdDbBreakPointRef.h"

class OdDbBreakData : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbBreakData);

  OdDbObjectId associatedObjectId() const;
  void setAssociatedObjectId(const OdDbObjectId& id);
  // The list (shared, copied on write).
  void pointRefs(OdDbBreakPointRefPtrArray& out) const;
  // Appends every reference of the group number, in list order.
  void pointRefsFor(OdInt32 groupIndex, OdDbBreakPointRefPtrArray& out) const;
  // A null reference raises eNullObjectPointer.
  void addPointRef(OdDbBreakPointRef* reference);
  void deletePointRefs();
  // Does nothing (an operation of the interface that the break data does not use).
  virtual void updateAssociativity(OdDbObject* object);

  ODDB_DECLARE_FILING;

protected:
  explicit OdDbBreakData(OdDbObjectImpl* impl);
  ~OdDbBreakData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBreakData> OdDbBreakDataPtr;
