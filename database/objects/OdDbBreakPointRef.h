// OdDbBreakPointRef: one break point of a break data object: two points, a kind, a group
// number and the path to the sub-entity that causes the break. References live only inside
// their break data, which files them inline; they have no handle and no owner.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbFullSubentPathWithHandles;
class OdGePoint3d;

class OdDbBreakPointRef : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbBreakPointRef);

  // Getters need the object open for read (61), setters for write (62); nothing is checked.
  OdInt32 refKind() const;
  void setRefKind(OdInt32 kind);
  OdInt32 groupIndex() const;
  void setGroupIndex(OdInt32 index);
  OdGePoint3d point1() const;
  void setPoint1(const OdGePoint3d& point);
  OdGePoint3d point2() const;
  void setPoint2(const OdGePoint3d& point);
  const OdDbFullSubentPathWithHandles& subentPath() const;
  void setSubentPath(const OdDbFullSubentPathWithHandles& path);

  // Kind (16 bits), 0, group, the two points and the path; the same in every release.
  ODDB_DECLARE_FILING;
  // The groups of the "AcDbBreakPointRef" subclass, as the break data reads them inline too:
  // nothing is read (and the answer is eOk) when the next group is not that marker or the
  // object's data ends right after it.
  OdResult readDxfSubclass(OdDbDxfFiler* filer);

protected:
  explicit OdDbBreakPointRef(OdDbObjectImpl* impl);
  ~OdDbBreakPointRef() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBreakPointRef> OdDbBreakPointRefPtr;
typedef OdArray<OdDbBreakPointRefPtr> OdDbBreakPointRefPtrArray;
