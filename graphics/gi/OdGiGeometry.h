// OdGiGeometry: the geometry interface of a draw context: model transforms, primitives, nested
// drawables and clip boundaries. Points are in the current model space unless said otherwise;
// angles are in radians; arrays are borrowed for the call.
#pragma once
#include "graphics/gi/OdGiTypes.h"
#include "runtime/OdRxObject.h"

class OdGeEllipArc3d;
class OdGeMatrix3d;
class OdGeNurbCurve3d;
class OdGePoint3d;
class OdGeVector3d;
class OdGiDrawable;
class OdGiEdgeData;
class OdGiFaceData;
class OdGiPathNode;
class OdGiPolyline;
class OdGiTextStyle;
class OdGiVertexData;
class OdString;
struct OdGiClipBoundary;

class OdGiGeometry : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiGeometry);

  virtual OdGeMatrix3d getModelToWorldTransform() const = 0;
  virtual OdGeMatrix3d getWorldToModelTransform() const = 0;
  // Every push is balanced by a pop before the drawable returns.
  virtual void pushModelTransform(const OdGeMatrix3d& xfm) = 0;
  // The plane-to-world matrix of the normal.
  virtual void pushModelTransform(const OdGeVector3d& normal) = 0;
  virtual void popModelTransform() = 0;

  virtual void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) = 0;
  virtual void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) = 0;
  virtual void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                           OdGiArcType arcType = kOdGiArcSimple) = 0;
  // The arc runs counter-clockwise about the normal from startVector through sweepAngle.
  virtual void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                           const OdGeVector3d& startVector, double sweepAngle,
                           OdGiArcType arcType = kOdGiArcSimple) = 0;
  // normal may be null; baseSubEntMarker is the marker of the first segment (-1 none).
  virtual void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal = nullptr,
                        OdGsMarker baseSubEntMarker = -1) = 0;
  virtual void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) = 0;
  // numSegs 0 draws every segment from fromIndex on.
  virtual void pline(const OdGiPolyline& polylineView, OdUInt32 fromIndex = 0, OdUInt32 numSegs = 0) = 0;
  virtual void mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList,
                    const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
                    const OdGiVertexData* vertexData = nullptr) = 0;
  // faceList: a count n then n vertex indices per entry; negative counts are holes.
  virtual void shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                     const OdInt32* faceList, const OdGiEdgeData* edgeData = nullptr,
                     const OdGiFaceData* faceData = nullptr, const OdGiVertexData* vertexData = nullptr) = 0;
  // length -1: up to the terminating zero; raw: control sequences are not interpreted.
  virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                    const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle) = 0;
  // A text in the context's default style.
  virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                    double height, double width, double oblique, const OdString& msg) = 0;
  virtual void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) = 0;
  virtual void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) = 0;
  virtual void nurbs(const OdGeNurbCurve3d& nurbsCurve) = 0;
  // endPointOverrides may be null, else two points that replace the arc's ends.
  virtual void ellipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides = nullptr,
                        OdGiArcType arcType = kOdGiArcSimple) = 0;
  // A nested drawable (borrowed).
  virtual void draw(const OdGiDrawable* drawable) = 0;
  virtual void pushClipBoundary(OdGiClipBoundary* boundary) = 0;
  virtual void popClipBoundary() = 0;
  // A line between two world points.
  virtual void worldLine(const OdGePoint3d points[2]) = 0;
  // The path of the drawable being drawn, or null.
  virtual const OdGiPathNode* currentGiPath() const;
};
typedef OdSmartPtr<OdGiGeometry> OdGiGeometryPtr;
