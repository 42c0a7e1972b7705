// ExCustEntity: the sample circle entity of the module "ExCustObjs": a circle with a count,
// filed under its own class ("EXCUSTENTITY") and drawn as a ring of that many solid-filled
// circles. Inside a block inserted with attributes tagged "RADIUS" and "COUNT", those
// attributes give the radius and the count for that insertion.
#pragma once
#include "database/entities/OdDbCircle.h"

class ExCustEntity : public OdDbCircle
{
public:
  KIT_RX_DECLARE(ExCustEntity);

  // The class version filed in front of the count; readers refuse a larger one with
  // eMakeMeProxy.
  static const OdInt16 kVersion = 1;

  // 4 in a new entity (whose radius is 1); any value is kept, zero and negative ones too.
  OdInt16 count() const;
  void setCount(OdInt16 count);

  // count > 1: count circles about the centre, one step of 2 pi / count apart, each through
  // the centre's distance of the stored radius, drawn with the (possibly overridden) radius;
  // else one circle at the centre. Then a temporary solid hatch of the same circles. An
  // attribute of the inserting block reference that is no attribute raises
  // OdError_NotThatKindOfClass.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // After the subclass marker, group 70 (version) and 71 (count) in any order, others passed
  // over; eBadDxfSequence without the marker.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit ExCustEntity(OdDbObjectImpl* impl);
  ~ExCustEntity() override;
  template <class, class>
  friend class OdObjectWithImpl;

private:
  OdInt16 m_count = 4;
};
typedef OdSmartPtr<ExCustEntity> ExCustEntityPtr;
