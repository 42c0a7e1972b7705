// OdDbPoint: the point entity: a world position with a normal, a thickness and the angle of
// the x axis of its symbol. The database's PDMODE and PDSIZE choose the symbol and its size.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbPoint : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbPoint);

  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  // Raises 5 for a vector of length at most 1e-10; stores it normalised otherwise.
  void setNormal(const OdGeVector3d& normal);
  // Radians, stored as given.
  double xAxisAngle() const;
  void setXAxisAngle(double angle);

  // Always planar: the plane through the position with the normal, planarity 2.
  bool isPlanar() const override;
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  // A display draws the dot of mode 0 here and leaves the symbols of other modes to the
  // viewport drawing; a proxy recording draws the symbol, extents the dot.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // The symbol of PDMODE at the size of PDSIZE (a negative size is a percentage of the
  // viewport's height).
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  // Every matrix: position, normal, thickness and the angle of the transformed x direction.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPoint(OdDbObjectImpl* impl);
  ~OdDbPoint() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPoint> OdDbPointPtr;
