// OdDb2dPolyline: the 2D polyline with its owned vertices (OdDb2dVertex), closed by a
// sequence end. The vertices' x and y are in the object system of the normal; every vertex of
// the path lies at the polyline's elevation.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDb2dVertex;
class OdDbObjectIterator;
class OdDbSequenceEnd;

enum OdDb2dPolyType
{
  k2dSimplePoly = 0,
  k2dFitCurvePoly = 1,
  k2dQuadSplinePoly = 2,
  k2dCubicSplinePoly = 3,
};

class OdDb2dPolyline : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDb2dPolyline);

  // From the flags (0x02 curve fit, else 0x04 spline fit) and the curve type (5 quadratic).
  OdDb2dPolyType polyType() const;
  // Changes only the flags and the curve type; an unknown value changes nothing.
  void setPolyType(OdDb2dPolyType type);
  bool isClosed() const override;
  void makeClosed();
  void makeOpen();
  bool isLinetypeGenerationOn() const;
  void setLinetypeGenerationOn();
  void setLinetypeGenerationOff();
  OdGeVector3d normal() const;
  // Raises 5 for a vector of length at most 1e-10; stores it normalised otherwise.
  void setNormal(const OdGeVector3d& normal);
  double elevation() const;
  void setElevation(double elevation);
  double thickness() const;
  void setThickness(double thickness);
  double defaultStartWidth() const;
  void setDefaultStartWidth(double width);
  double defaultEndWidth() const;
  void setDefaultEndWidth(double width);

  // Adds the vertex at the end of the list as it is; its id (null while the polyline is not
  // resident). OdError 25 for an entity that is not a 2D vertex.
  OdDbObjectId appendVertex(OdDb2dVertex* vertex);
  // Inserts after the vertex given (at the start for none); unset widths take the defaults and
  // the vertex the polyline's properties. OdError 5 for no vertex, 63 for an "after" that is
  // not a 2D vertex.
  OdDbObjectId insertVertexAt(const OdDbObjectId& afterId, OdDb2dVertex* vertex);
  OdDbObjectId insertVertexAt(const OdDb2dVertex* after, OdDb2dVertex* vertex);
  // OdError 63 for an id of another class.
  OdSmartPtr<OdDb2dVertex> openVertex(const OdDbObjectId& vertexId, OdDbObject::OpenMode mode,
                                      bool openErased = false) const;
  OdSmartPtr<OdDbSequenceEnd> openSequenceEnd(OdDbObject::OpenMode mode) const;
  // The vertices from the first, skipping erased ones.
  OdSmartPtr<OdDbObjectIterator> vertexIterator() const;
  // The world point of the vertex at the polyline's elevation.
  OdGePoint3d vertexPosition(const OdDb2dVertex& vertex) const;

  bool isPlanar() const override;
  // The plane of the normal through (0, 0, elevation) of the object system; planarity 1.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  // Fewer than two vertices: reported, and vertices added when fixing.
  void audit(OdDbAuditInfo* info) override;
  // A modified polyline closed outside a file read gets its missing sequence end.
  void subClose() override;

  // ---- filing -------------------------------------------------------------------------------
  // The polyline's record, then (file filers) the vertices' and the sequence end's.
  OdResult readDxf(OdDbDxfFiler* filer) override;
  void writeDxf(OdDbDxfFiler* filer) const override;
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb2dPolyline(OdDbObjectImpl* impl);
  ~OdDb2dPolyline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
