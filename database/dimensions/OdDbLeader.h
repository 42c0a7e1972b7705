// OdDbLeader: the classic leader, a straight or splined path from an arrowhead to an
// annotation, drawn with dimension-style settings.
#pragma once
#include "database/entities/OdDbCurve.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbLeader : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbLeader);

  enum AnnoType { kMText = 0, kFcf = 1, kBlockRef = 2, kNoAnno = 3 };

  // Getters need read access, setters write access.
  OdGeVector3d normal() const;
  int numVertices() const;
  // The vertex is projected onto the leader's plane first; returns true.
  bool appendVertex(const OdGePoint3d& point);
  // Raises 5 for an index outside the vertices.
  OdGePoint3d vertexAt(int index) const;
  OdGePoint3d firstVertex() const;  // raises eInvalidInput without vertices
  OdGePoint3d lastVertex() const;   // raises eInvalidInput without vertices
  bool isSplined() const;
  void setToSplineLeader();
  void setToStraightLeader();
  bool hasArrowHead() const;
  void enableArrowHead();
  void disableArrowHead();
  bool hasHookLine() const;
  AnnoType annoType() const;
  OdDbObjectId annotationObjId() const;
  double annoHeight() const;
  double annoWidth() const;
  OdDbObjectId dimensionStyle() const;
  void setDimensionStyle(const OdDbObjectId& styleId);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbLeader(OdDbObjectImpl* impl);
  ~OdDbLeader() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLeader> OdDbLeaderPtr;
