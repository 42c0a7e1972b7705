// OdDbGeoData: places a drawing on the earth. It pairs a design point with a reference point
// (longitude, latitude, elevation), keeps units, scales, the up and north directions, a
// coordinate-system definition, GeoRSS and observation texts, and a mesh of source and
// destination points with triangular faces. It stores and files these values (object
// version 2 from R2010 on, version 1 before); it computes no transformation.
#pragma once
#include "database/objects/OdDbObject.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"

class OdDbGeoData : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbGeoData);

  OdDbObjectId blockTableRecordId() const;
  void setBlockTableRecordId(const OdDbObjectId& id);
  OdInt16 coordinateType() const;
  void setCoordinateType(OdInt16 type);
  OdGePoint3d designPoint() const;
  void setDesignPoint(const OdGePoint3d& point);
  // x is the longitude, y the latitude, z the elevation.
  OdGePoint3d referencePoint() const;
  void setReferencePoint(const OdGePoint3d& point);
  double horizontalUnitScale() const;
  void setHorizontalUnitScale(double scale);
  OdInt32 horizontalUnits() const;
  void setHorizontalUnits(OdInt32 units);
  double verticalUnitScale() const;
  void setVerticalUnitScale(double scale);
  OdInt32 verticalUnits() const;
  void setVerticalUnits(OdInt32 units);
  OdGeVector3d upDirection() const;
  void setUpDirection(const OdGeVector3d& direction);
  OdGeVector2d northDirectionVector() const;
  void setNorthDirectionVector(const OdGeVector2d& direction);
  // The north direction's unsigned angle to the Y axis, in [0, pi].
  double northDirection() const;
  OdInt32 scaleEstimationMethod() const;
  void setScaleEstimationMethod(OdInt32 method);
  double scaleFactor() const;
  void setScaleFactor(double factor);
  bool doSeaLevelCorrection() const;
  void setDoSeaLevelCorrection(bool on);
  double seaLevelElevation() const;
  void setSeaLevelElevation(double elevation);
  double coordinateProjectionRadius() const;
  void setCoordinateProjectionRadius(double radius);
  OdString coordinateSystem() const;
  void setCoordinateSystem(const OdString& definition);
  OdString geoRSSTag() const;
  void setGeoRSSTag(const OdString& tag);
  OdString observationFromTag() const;
  void setObservationFromTag(const OdString& tag);
  OdString observationToTag() const;
  void setObservationToTag(const OdString& tag);
  OdString observationCoverageTag() const;
  void setObservationCoverageTag(const OdString& tag);

  // The mesh: pairs of a source and a destination point, and faces of three point indexes.
  // The index operations raise OdError_InvalidIndex past the end (an insert at the end appends).
  int numMeshPoints() const;
  void getMeshPoints(OdArray<OdGePoint2d>& source, OdArray<OdGePoint2d>& destination) const;
  void setMeshPoints(const OdArray<OdGePoint2d>& source, const OdArray<OdGePoint2d>& destination);
  void getMeshPointMap(int index, OdGePoint2d& source, OdGePoint2d& destination) const;
  void addMeshPointMap(int index, const OdGePoint2d& source, const OdGePoint2d& destination);
  void resetMeshPointMaps();
  int numMeshFaces() const;
  void getMeshFace(int index, OdInt32& p0, OdInt32& p1, OdInt32& p2) const;
  void addMeshFace(int index, OdInt32 p0, OdInt32 p1, OdInt32 p2);

  // Reading answers eMakeMeProxy for an object version other than 1 and 2; writing raises
  // OdError_InvalidIndex when there are fewer destination than source points.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbGeoData(OdDbObjectImpl* impl);
  ~OdDbGeoData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbGeoData> OdDbGeoDataPtr;
