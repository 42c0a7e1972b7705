// ExSphere: the sample sphere entity of the module "ExCustObjs": a centre and a radius,
// filed under its own class ("EXSPHERE") and drawn as a shaded mesh with per-vertex colours.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGeSphere.h"

class ExSphere : public OdDbEntity
{
public:
  KIT_RX_DECLARE(ExSphere);

  // The class version filed in front of the geometry; readers refuse a larger one with
  // eMakeMeProxy.
  static const OdInt16 kVersion = 1;

  OdGePoint3d center() const;
  // Rebuilds the sphere from (radius, centre): the axes go back to north (0, 0, 1) and
  // reference (1, 0, 0), the parameter ranges to their full extent.
  void setCenter(const OdGePoint3d& center);
  double radius() const;
  // Any value is kept, zero and negative ones too. Rebuilds the sphere as setCenter does.
  void setRadius(double radius);

  // One shell of 21 x 21 vertices and 400 quadrilaterals, coloured from red to green.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // The three items after the subclass marker are taken in order whatever their group codes
  // (version, centre, radius); eBadDxfSequence without the marker or when the record ends
  // before the three.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit ExSphere(OdDbObjectImpl* impl);
  ~ExSphere() override;
  template <class, class>
  friend class OdObjectWithImpl;

private:
  template <class Io, class Self>
  static OdResult fileDwg(Io& io, Self& sphere);
  void rebuild(double radius, const OdGePoint3d& center);

  OdGeSphere m_sphere;
};
typedef OdSmartPtr<ExSphere> ExSpherePtr;
