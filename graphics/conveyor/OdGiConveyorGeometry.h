// OdGiConveyorGeometry: the geometry sink every conveyor stage receives primitives through.
// Not reference counted: stages hold plain pointers to each other and the chain's owner keeps
// them alive. Optional arguments are pointers that may be null; arrays are borrowed for the call.
#pragma once
#include "graphics/gi/OdGiTypes.h"

class OdGeBoundBlock3d;
class OdGeEllipArc3d;
class OdGeExtents3d;
class OdGeMatrix3d;
class OdGeNurbCurve3d;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector3d;
class OdGiEdgeData;
class OdGiFaceData;
class OdGiMetafile;
class OdGiPolyline;
class OdGiRasterImage;
class OdGiTextStyle;
class OdGiVertexData;

class OdGiConveyorGeometry
{
public:
  virtual ~OdGiConveyorGeometry() = default;

  // endIndex 0 means through the last segment.
  virtual void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm = nullptr, OdUInt32 fromIndex = 0,
                         OdUInt32 endIndex = 0) = 0;
  // baseSubEntMarker: marker of the first segment, -1 none.
  virtual void emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal = nullptr,
                            const OdGeVector3d* extrusion = nullptr, OdGsMarker baseSubEntMarker = -1) = 0;
  virtual void emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal = nullptr,
                           const OdGeVector3d* extrusion = nullptr) = 0;
  virtual void emitXline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) = 0;
  virtual void emitRay(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) = 0;
  virtual void emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList,
                        const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
                        const OdGiVertexData* vertexData = nullptr) = 0;
  virtual void emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                         const OdInt32* faceList, const OdGiEdgeData* edgeData = nullptr,
                         const OdGiFaceData* faceData = nullptr, const OdGiVertexData* vertexData = nullptr) = 0;
  virtual void emitCircleThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                       const OdGePoint3d& thirdPoint, const OdGeVector3d* extrusion = nullptr) = 0;
  virtual void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                          const OdGeVector3d* extrusion = nullptr) = 0;
  virtual void emitArcThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                    const OdGePoint3d& thirdPoint, OdGiArcType arcType = kOdGiArcSimple,
                                    const OdGeVector3d* extrusion = nullptr) = 0;
  // Counter-clockwise about the normal from startVector through sweepAngle (radians).
  virtual void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                               const OdGeVector3d& startVector, double sweepAngle,
                               OdGiArcType arcType = kOdGiArcSimple, const OdGeVector3d* extrusion = nullptr) = 0;
  // endPointOverrides: null, or two points that replace the arc's ends.
  virtual void emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides = nullptr,
                            OdGiArcType arcType = kOdGiArcSimple, const OdGeVector3d* extrusion = nullptr) = 0;
  virtual void emitNurbs(const OdGeNurbCurve3d& nurbsCurve) = 0;
  // direction: the baseline vector, upVector: the character height vector (both scaled).
  virtual void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                        const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                        const OdGeVector3d* extrusion = nullptr) = 0;
  // Base: emitText with the first eight arguments.
  virtual void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction,
                                   const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                   const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion,
                                   const OdGeExtents3d* extents);
  virtual void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                         OdInt32 shapeNumber, const OdGiTextStyle* textStyle,
                         const OdGeVector3d* extrusion = nullptr) = 0;
  virtual void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                               const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                               bool transparency = false, double brightness = 50.0, double contrast = 50.0,
                               double fade = 0.0) = 0;
  virtual void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                            const OdGiMetafile* metafile, bool dcAligned = true, bool allowClipping = false) = 0;
  // 0: no stage below tests bounds; bit 0x2: the stage wants the bounding block with each item.
  virtual OdInt32 boundsTestLevel() const;
  // True when the stage has no use for the item; base false.
  virtual bool testBounds(OdInt32 itemId, const OdGePoint3d& referencePoint, const OdGeBoundBlock3d* bounds);
  // A Windows path outline; base: emitShell with the face data, the type bytes dropped.
  virtual void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                   const OdInt32* faceList, const OdUInt8* pointTypes,
                                   const OdGiFaceData* faceData = nullptr);
};
