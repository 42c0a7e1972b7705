// OdDbDiametricDimension: the diameter dimension.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbDiametricDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbDiametricDimension);
  ODDB_DIMENSION_KIND_FILING_DECLARE;

  // The two ends of the measured diameter (the far one is the definition point) and the
  // leader length.
  OdGePoint3d chordPoint() const;
  void setChordPoint(const OdGePoint3d& value);
  OdGePoint3d farChordPoint() const;
  void setFarChordPoint(const OdGePoint3d& value);
  double leaderLength() const;
  void setLeaderLength(double value);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbDiametricDimension(OdDbObjectImpl* impl);
  ~OdDbDiametricDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDiametricDimension> OdDbDiametricDimensionPtr;
