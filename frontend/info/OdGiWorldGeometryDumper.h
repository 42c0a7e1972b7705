// OdGiWorldGeometryDumper: the geometry sink of an entity drawn for the information report.
// Every geometry call becomes key lines of the report (its arguments as value texts) and
// nothing is drawn; the transform queries answer the identity.
#pragma once
#include <cstdio>

#include "graphics/gi/OdGiWorldGeometry.h"

// Receives the drawing calls of an entity as an ordinary world geometry and holds what is needed
// to report them: an indent and a borrowed report file. setReport supplies both and has to come
// before any call that writes, since the report pointer starts out null. The vertex, face and edge
// dumps take the same kind of data pointers that mesh and shell receive, each with a count.
// OdGiWorldDrawDumper keeps this object by smart pointer and hands out the same one as raw
// geometry and as world geometry, so both routes reach the same indent and report.
class OdGiWorldGeometryDumper : public OdGiWorldGeometry
{
public:
  // Replaces the indent and the report together, so a geometry shared between draw contexts can be
  // pointed at another report or depth. The file is neither opened nor closed here and must stay
  // open for as long as geometry calls arrive.
  void setReport(int indent, FILE* report)
  {
    m_indent = indent;
    m_report = report;
  }

  OdGeMatrix3d getModelToWorldTransform() const override;
  OdGeMatrix3d getWorldToModelTransform() const override;
  void pushModelTransform(const OdGeMatrix3d& xfm) override;
  void pushModelTransform(const OdGeVector3d& normal) override;
  void popModelTransform() override;
  void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override;
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
  void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                   OdGiArcType arcType) override;
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType) override;
  void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                OdGsMarker baseSubEntMarker) override;
  void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) override;
  void pline(const OdGiPolyline& polylineView, OdUInt32 fromIndex, OdUInt32 numSegs) override;
  void mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
            const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
  // faceListSize counts the entries of the list, not the faces: each face is its vertex count
  // followed by its indices, so a single triangle 3, 0, 1, 2 has size 4.
  void shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool raw, const OdGiTextStyle* textStyle) override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override;
  void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override;
  void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override;
  void nurbs(const OdGeNurbCurve3d& nurbsCurve) override;
  void ellipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType) override;
  void draw(const OdGiDrawable* drawable) override;
  void pushClipBoundary(OdGiClipBoundary* boundary) override;
  void popClipBoundary() override;
  void worldLine(const OdGePoint3d points[2]) override;
  void setExtents(const OdGePoint3d* newExtents) override;
  void startAttributesSegment() override;

  // The data carries arrays without their length, so the caller has to pass the matching count. A
  // mesh of 3 by 4 vertices has 12 vertices, 6 faces and 17 edges, a different count for each of
  // these three methods.
  void dumpVertexData(const OdGiVertexData* data, OdInt32 count) const;
  void dumpFaceData(const OdGiFaceData* data, OdInt32 count) const;
  void dumpEdgeData(const OdGiEdgeData* data, OdInt32 count) const;
  // Four lines, one per row; the first without a label.
  void writeMatrix(const OdString& label, const OdGeMatrix3d& matrix) const;
  void writeLine(const OdString& label, const OdString& value) const;

private:
  int m_indent = 0;
  FILE* m_report = nullptr;  // borrowed
};
