// The implementation of the lightweight polyline. Internal to database/.
#pragma once
#include "database/entities/OdDbPlanarThickness.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdArray.h"

class OdGeCircArc2d;
class OdGeCircArc3d;
class OdGeLineSeg3d;
class OdDbPolyline;

// The width pair of one lightweight-polyline segment.
struct OdDbPolylineWidths
{
  double m_start = 0.0;
  double m_end = 0.0;
};

class OdDbPolylineImpl : public PlanarThickness<OdDbEntityImpl>
{
public:
  // Some stored pair, bulge or identifier is not zero.
  bool hasWidths() const;
  bool hasBulges() const;
  bool hasIdentifiers() const;
  // The side arrays' entries with their defaults beyond their ends; the widths as the
  // polyline answers them (the constant width when it is set).
  double bulgeAt(unsigned int index) const;
  OdInt32 identifierAt(unsigned int index) const;
  OdDbPolylineWidths widthsAt(unsigned int index) const;
  // Setters that grow the side arrays (widths with constant-width pairs) to reach the index.
  void setWidthsAt(unsigned int index, double startWidth, double endWidth);
  void setBulgeAt(unsigned int index, double bulge);
  void setIdentifierAt(unsigned int index, OdInt32 identifier);
  // No vertex gives two at (0, 0); one gives a copy of it.
  void completeToTwoVertices();

  // World forms of object-system points and vectors.
  OdGePoint3d worldPoint(const OdGePoint2d& point) const;
  OdGeVector3d worldVector(const OdGeVector3d& vector) const;
  // The segment kind of OdDbPolyline::SegType.
  int segType(unsigned int index) const;
  // The vertex a segment ends at; OdError eInvalidIndex for the last index of an open polyline.
  unsigned int segmentEnd(unsigned int index) const;
  // The segment's geometry; the arcs raise 5 without a bulge.
  void arc2d(unsigned int index, OdGeCircArc2d& arc) const;
  void arc3d(unsigned int index, OdGeCircArc3d& arc) const;
  void line3d(unsigned int index, OdGeLineSeg3d& line) const;
  unsigned int segmentCount() const;
  // A line's or arc's length in the object system; 0 for other kinds.
  double segmentLength(unsigned int index) const;
  // Writes the vertex count; 147 below two vertices, else the end parameter.
  OdResult endParam(double& param) const;

  // A polyline of R13 and older files is written as a 2D polyline; the vertex identifiers
  // go to a round-trip record for R14 to 2007 and come back from it.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  OdArray<OdGePoint2d> m_vertices;         // object coordinates of the normal
  OdArray<double> m_bulges;                // may be shorter than the vertices (missing: 0)
  OdArray<OdInt32> m_vertexIdentifiers;    // may be shorter (missing: 0)
  OdArray<OdDbPolylineWidths> m_widths;    // may be shorter (missing: 0, 0)
  double m_elevation = 0.0;
  double m_constantWidth = 0.0;            // overrides the widths unless within 1e-10 of 0
  bool m_closed = false;
  bool m_linetypeGeneration = false;
  // The DXF reader's widths of the vertex being read, kept only when both come (the reader's
  // own, one per thread: they live while one record is read, not in every polyline).
  struct DxfPendingWidths
  {
    bool start = false, end = false;
    double startWidth = 0.0, endWidth = 0.0;
  };
};
ODDB_IMPL_OF(OdDbPolyline, OdDbPolylineImpl);

class OdDbDwgFiler;
// The polyline's own DWG fields alone (no object or entity part), as stored graphics carry
// them: read into a polyline open for write, or written.
OdResult odDbReadPolylineOwnDwgFields(OdDbPolyline* polyline, OdDbDwgFiler* filer);
void odDbWritePolylineOwnDwgFields(const OdDbPolyline* polyline, OdDbDwgFiler* filer);
