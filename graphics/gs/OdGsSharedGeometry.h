// OdGsSharedGeometry: what an entity of a block definition drew, in the block's own coordinates,
// as it entered the model side of the conveyor: each primitive with the traits in force for it.
// The first reference to the block records it; the others play it under their own transform, so
// the block's entities are drawn once for all the references that draw them alike. Only simple
// curves are kept (polylines, polygons, circles, arcs, elliptical arcs, infinite lines); an entity
// that draws anything else, or whose drawing depends on where it is drawn, is not shared.
#pragma once
#include <memory>
#include <vector>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"

// The traits are alike in every field (none with a mapper).
bool odGsSameTraits(const OdGiSubEntityTraitsValues& a, const OdGiSubEntityTraitsValues& b);

class OdGsSharedGeometry
{
public:
  enum Kind { kPolyline, kPolygon, kXline, kRay, kCircle, kCircle3, kArc, kArc3, kEllipArc };
  struct Primitive
  {
    Kind kind;
    size_t traits;                       // index into the traits
    std::vector<OdGePoint3d> points;     // the vertices, or the points through which
    OdGeVector3d normal, startVector, extrusion;
    bool hasNormal = false, hasExtrusion = false, hasEnds = false;
    double radius = 0.0, sweep = 0.0;
    OdGiArcType arcType = kOdGiArcSimple;
    OdGsMarker marker = -1;
    OdGeEllipArc3d ellipse;
  };
  std::vector<OdGiSubEntityTraitsValues> m_traits;
  std::vector<Primitive> m_primitives;
  // The layers whose traits the recording was drawn under (a primitive on a layer that is off
  // leaves none of its own): what plays it depends on them too.
  std::vector<OdDbStub*> m_layers;
  // A box holding every primitive (with its extrusion), in the coordinates it was recorded in;
  // not valid when some primitive has none (an infinite line) or none was measured yet.
  OdGeExtents3d m_extents;
  // Sets the box from the primitives.
  void measure();

  // Each primitive is given to the geometry after setTraits has set its traits.
  template <class SetTraits>
  void play(OdGiConveyorGeometry& geometry, SetTraits setTraits) const
  {
    size_t current = size_t(-1);
    for (const Primitive& p : m_primitives) {
      if (p.traits != current) setTraits(m_traits[p.traits]);
      current = p.traits;
      playOne(p, geometry);
    }
  }

private:
  static void playOne(const Primitive& p, OdGiConveyorGeometry& geometry);
};

// Sits before the model side of the conveyor while an entity draws: passes every call on and
// keeps a copy of what it can share. Whatever it cannot keep ends the recording (abandon).
class OdGsSharedRecorder : public OdGiConveyorGeometry
{
public:
  // The traits are read from the context at each primitive.
  OdGsSharedRecorder(OdGiConveyorGeometry& next, const OdGiConveyorContext& context);
  bool abandoned() const { return !m_recording; }
  // A call is being passed on (what the stages after it do is not the entity's own doing).
  bool forwarding() const { return m_forwarding; }
  void abandon() { m_recording = false; m_pGeometry.reset(); }
  // The recording (null when abandoned).
  std::unique_ptr<OdGsSharedGeometry> take() { return std::move(m_pGeometry); }

  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex, OdUInt32 endIndex) override;
  void emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                    const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker) override;
  void emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override;
  void emitXline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override;
  void emitRay(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override;
  void emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
  void emitCircleThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                               const OdGePoint3d& thirdPoint, const OdGeVector3d* extrusion) override;
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override;
  void emitArcThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                            const OdGePoint3d& thirdPoint, OdGiArcType arcType, const OdGeVector3d* extrusion) override;
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override;
  void emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override;
  void emitNurbs(const OdGeNurbCurve3d& nurbsCurve) override;
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                const OdGeVector3d* extrusion) override;
  void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents) override;
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion) override;
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                       bool transparency, double brightness, double contrast, double fade) override;
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override;
  // The entity sees no bounds test: it draws the whole of itself, which the recording needs.
  OdInt32 boundsTestLevel() const override { return 0; }
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes, const OdGiFaceData* faceData) override;

private:
  // A new primitive of the kind with the context's traits; null when abandoned.
  OdGsSharedGeometry::Primitive* add(OdGsSharedGeometry::Kind kind, const OdGeVector3d* extrusion);

  OdGiConveyorGeometry& m_next;
  const OdGiConveyorContext& m_context;
  bool m_recording = true;
  bool m_forwarding = false;
  std::unique_ptr<OdGsSharedGeometry> m_pGeometry;
};
