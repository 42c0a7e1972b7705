// OdDbOsnapPointRef: a point reference by object snap: the snap kind, the path to the
// geometry (and to a second one for the intersection kinds), a curve parameter, the snapped
// point and an optional chained reference.
#pragma once
#include "database/dimensions/OdDbPointRef.h"
#include "geometry/OdGePoint3d.h"

class OdDbOsnapPointRef : public OdDbPointRef
{
public:
  KIT_RX_DECLARE(OdDbOsnapPointRef);

  // The geometry of a reference: the path of object ids to it (outer objects first, the
  // geometry last), its sub-entity and the handles of objects inside external references.
  struct PointRefEntity
  {
    OdArray<OdDbObjectId> objectIds;
    OdInt32 subentType = 0;
    OdInt32 subentIndex = 0;
    OdArray<OdUInt64> xrefHandles;
  };

  // The two intersection snap kinds, the only ones that carry the intersect entity.
  static bool isIntersectionMode(OdInt32 mode) { return mode == 6 || mode == 11; }

  OdInt32 osnapMode() const { return m_osnapMode; }
  void setOsnapMode(OdInt32 mode) { m_osnapMode = mode; }
  double nearOsnap() const { return m_nearOsnap; }
  void setNearOsnap(double parameter) { m_nearOsnap = parameter; }
  OdGePoint3d osnapPoint() const { return m_osnapPoint; }
  void setOsnapPoint(const OdGePoint3d& point) { m_osnapPoint = point; }
  OdSmartPtr<OdDbOsnapPointRef> lastPointRef() const;
  void setLastPointRef(OdDbOsnapPointRef* chained);

  // The entities as a whole; setting them leaves the stored xref handles as they are.
  const PointRefEntity& mainEntity() const { return m_mainEntity; }
  void setMainEntity(const PointRefEntity& entity);
  const PointRefEntity& intersectEntity() const { return m_intersectEntity; }
  void setIntersectEntity(const PointRefEntity& entity);
  const OdArray<OdUInt64>& xrefHandles(bool main) const;
  void setXrefHandles(bool main, const OdArray<OdUInt64>& handles);
  // The entity to fill while reading (main or intersect).
  PointRefEntity& entityForReading(bool main) { return main ? m_mainEntity : m_intersectEntity; }
  bool flag() const { return m_flag; }

  // Not built for snap references: 3 (eNotImplementedYet) or false.
  OdResult evalPoint(OdGePoint3d& point) override;
  OdResult getEntities(OdArray<OdDbObjectId>& ids, bool main) const override;
  bool isGeomErased() const override;
  bool isXrefObj(OdArray<OdDbObjectId>& ids, OdArray<OdDbObjectId>& xrefIds, bool main) const override;
  OdResult updateXrefSubentPath() override;
  OdResult updateSubentPath(OdDbIdMapping& mapping) override;

  // The DWG record, chained references included (read as snap references, whatever class
  // name the record gives). Reading stops with eObjectImproperlyRead (nothing allocated)
  // when a count is more than the stream holds.
  void writeDwg(OdDbDwgFiler* filer) const override;
  OdResult readDwg(OdDbDwgFiler* filer) override;
  // The DXF groups, chained references included. Reading is done by the association
  // object, which sees the groups of every reference: this one reads nothing.
  void writeDxf(OdDbDxfFiler* filer) const override;
  OdResult readDxf(OdDbDxfFiler* filer) override;
  void setFlag(bool flag) override { m_flag = flag; }

protected:
  OdDbOsnapPointRef();
  ~OdDbOsnapPointRef() override;

private:
  OdInt32 m_osnapMode = 1;
  PointRefEntity m_mainEntity;
  PointRefEntity m_intersectEntity;  // filed only for the intersection kinds
  double m_nearOsnap = 0.0;
  OdGePoint3d m_osnapPoint;          // world coordinates
  OdSmartPtr<OdDbOsnapPointRef> m_lastPointRef;  // the chained reference, owned
  bool m_flag = false;               // not filed
};
typedef OdSmartPtr<OdDbOsnapPointRef> OdDbOsnapPointRefPtr;

// Hexadecimal handle text, digit by digit; any character other than 0-9, A-F and a-f counts
// as the digit 0.
OdUInt64 odDbParseHexHandle(const OdString& text);
// Upper-case hexadecimal digits without leading zeros ("0" for zero).
OdString odDbHexHandleText(OdUInt64 handle);
