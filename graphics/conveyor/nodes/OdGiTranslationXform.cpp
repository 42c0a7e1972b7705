// OdGiTranslationXform: every point moved by one vector; everything else passes unchanged.
#include "graphics/conveyor/nodes/OdGiTranslationXform.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Adds one vector to the points of each primitive and passes the call on to the destination
// geometry; directions, normals, radii and angles go through as given, since a shift leaves them
// alone. It works in two modes. Without an owner it uses its own wiring, and its own vector
// decides whether it stands in the chain. Attached to an owner, it copies the owner's translation,
// sends wiring calls to the owner's input and output, and takes over the owner's destination
// whenever its input geometry is asked for. Points and curves are moved in work members that the
// next primitive overwrites.
class OdGiTranslationXformImpl : public OdGiConveyorNodeImpl<OdGiTranslationXform>, public OdGiConveyorGeometry
{
public:
  // OdGiXformOptimizer.
  void setTransform(const OdGeMatrix3d& xfm) override
  {
    // Cleared so that later wiring calls reach this stage's own links and no longer go to the
    // former owner.
    m_pOwner = nullptr;
    // Only the translation column counts: a matrix that scales by 2 and shifts by (5, 0, 0) leaves
    // a shift of (5, 0, 0).
    setVector(xfm.translation());
  }
  OdGeMatrix3d transform() const override { return OdGeMatrix3d::translation(m_translation); }
  void attachToXform(OdGiXform* owner) override
  {
    m_pOwner = owner;
    if (owner) {
      // The vector is copied, not followed: the owner must store its new matrix before it
      // attaches, and attach again after each change, as its setTransform does.
      m_translation = owner->transform().translation();
      m_active = true;   // an owner attaches only for a translation that is not zero
    } else {
      // The old vector stays readable after detaching; the cleared flag alone takes the stage out
      // of the chain.
      m_active = false;
    }
  }
  // Called by the owner while this stage stands in for it. An owner must be attached, because its
  // output is read without a check.
  OdGiConveyorGeometry& ownerInputGeometry() override
  {
    takeOwnersDestination();
    return *this;
  }

  // OdGiTranslationXform.
  void setTranslationVector(const OdGeVector3d& translation) override
  {
    m_pOwner = nullptr;
    setVector(translation);
  }
  const OdGeVector3d& translation() const override { return m_translation; }
  const OdGeVector3d& translationVector() const override { return m_translation; }

  // Wiring: an attached stand-in has none of its own.
  void addSource(OdGiConveyorOutput& source) override
  {
    if (m_pOwner) m_pOwner->input().addSource(source);
    else OdGiConveyorNodeWiring::addSource(source);
  }
  void removeSource(OdGiConveyorOutput& source) override
  {
    if (m_pOwner) m_pOwner->input().removeSource(source);
    else OdGiConveyorNodeWiring::removeSource(source);
  }
  void setDestination(OdGiConveyorGeometry& destination) override
  {
    if (m_pOwner) m_pOwner->output().setDestination(destination);
    else OdGiConveyorNodeWiring::setDestination(destination);
  }
  OdGiConveyorGeometry& destination() override
  {
    return m_pOwner ? m_pOwner->output().destination() : OdGiConveyorNodeWiring::destination();
  }

  // OdGiConveyorGeometry.
  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex, OdUInt32 endIndex) override
  {
    // The polyline's own matrix applies first, then the shift. With a scale of 2 and a shift of
    // (10, 0, 0), the point (1, 0, 0) goes to (12, 0, 0); the other order would give (22, 0, 0).
    const OdGeMatrix3d m = xfm ? transform() * *xfm : transform();
    destGeometry().emitPline(polyline, &m, fromIndex, endIndex);
  }
  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    destGeometry().emitPolyline(n, moved(n, points), normal, extrusion, marker);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    destGeometry().emitPolygon(n, moved(n, points), normal, extrusion);
  }
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    destGeometry().emitXline(a + m_translation, b + m_translation);
  }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    destGeometry().emitRay(a + m_translation, b + m_translation);
  }
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    // Both counts are tested before multiplying, as two negative ones would give a positive
    // product: -2 by -3 would have six points read. A grid of 3 by 4 moves 12 vertices.
    const OdInt32 n = rows > 0 && columns > 0 ? rows * columns : 0;
    destGeometry().emitMesh(rows, columns, moved(n, vertices), edgeData, faceData, vertexData);
  }
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    // The face list refers to vertices by index and the moved points keep their order, so it stays
    // valid. A shift never mirrors, so no loop has to be reversed.
    destGeometry().emitShell(numVertices, moved(numVertices, vertices), faceListSize, faceList, edgeData, faceData,
                             vertexData);
  }
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes, const OdGiFaceData* faceData) override
  {
    destGeometry().emitTrueTypeOutline(numVertices, moved(numVertices, vertices), faceListSize, faceList, pointTypes,
                                       faceData);
  }
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d* extrusion) override
  {
    destGeometry().emitCircleThroughPoints(a + m_translation, b + m_translation, c + m_translation, extrusion);
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    destGeometry().emitCircle(center + m_translation, radius, normal, extrusion);
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType arcType,
                            const OdGeVector3d* extrusion) override
  {
    destGeometry().emitArcThroughPoints(a + m_translation, b + m_translation, c + m_translation, arcType, extrusion);
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override
  {
    destGeometry().emitCircularArc(center + m_translation, radius, normal, startVector, sweepAngle, arcType,
                                   extrusion);
  }
  void emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override
  {
    // The caller's arc is const, so a copy is moved.
    m_ellipse = ellipArc;
    m_ellipse.translateBy(m_translation);
    OdGePoint3d ends[2];
    if (endPointOverrides) {
      ends[0] = endPointOverrides[0] + m_translation;
      ends[1] = endPointOverrides[1] + m_translation;
    }
    // Null must go on as null: the local array would otherwise override the ends with points that
    // were never set.
    destGeometry().emitEllipArc(m_ellipse, endPointOverrides ? ends : nullptr, arcType, extrusion);
  }
  void emitNurbs(const OdGeNurbCurve3d& nurbsCurve) override
  {
    m_nurbs = nurbsCurve;
    m_nurbs.translateBy(m_translation);
    destGeometry().emitNurbs(m_nurbs);
  }
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                const OdGeVector3d* extrusion) override
  {
    destGeometry().emitText(position + m_translation, direction, upVector, msg, length, raw, style, extrusion);
  }
  void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents) override
  {
    destGeometry().emitTextWithExtents(position + m_translation, direction, upVector, msg, length, raw, style,
                                       extrusion, extents);
  }
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    destGeometry().emitShape(position + m_translation, direction, upVector, shapeNumber, style, extrusion);
  }
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 count, bool transparency,
                       double brightness, double contrast, double fade) override
  {
    destGeometry().emitRasterImage(origin + m_translation, u, v, image, boundary, count, transparency, brightness,
                                   contrast, fade);
  }
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    destGeometry().emitMetafile(origin + m_translation, u, v, metafile, dcAligned, allowClipping);
  }
  OdInt32 boundsTestLevel() const override { return destGeometry().boundsTestLevel(); }
  bool testBounds(OdInt32 itemId, const OdGePoint3d& referencePoint, const OdGeBoundBlock3d* bounds) override
  {
    if (!bounds) return destGeometry().testBounds(itemId, referencePoint + m_translation, nullptr);
    // The block is copied because the caller's is const; it moves by the same vector as the
    // reference point, so the two keep their relative place.
    OdGeBoundBlock3d block(*bounds);
    block.translateBy(m_translation);
    return destGeometry().testBounds(itemId, referencePoint + m_translation, &block);
  }

protected:
  // Null while inactive, which keeps this stage out of the chain. With an owner, the destination
  // is refreshed first, so that primitives go where the owner's output leads at that moment.
  OdGiConveyorGeometry* inputGeometry() override
  {
    if (m_pOwner) takeOwnersDestination();
    return m_active ? static_cast<OdGiConveyorGeometry*>(this) : nullptr;
  }

private:
  void setVector(const OdGeVector3d& translation)
  {
    m_translation = translation;
    // A vector such as (0, 0, 1e-11) leaves the stage inactive, though transform() still reports
    // it. Attaching to an owner skips this test.
    m_active = translation.length() > 1e-10;   // longer than the default tolerance
  }
  void takeOwnersDestination() { setDestinationGeometry(m_pOwner->output().destination()); }
  // Writes the shifted points into the shared buffer and returns its start. The result holds only
  // until the next call, so one primitive can't use two moved arrays at once. With no points, the
  // caller's pointer comes back as it is, null included.
  const OdGePoint3d* moved(OdInt32 n, const OdGePoint3d* points)
  {
    if (n <= 0 || !points) return points;
    // Grows but never shrinks: after 100 points, a call with 3 overwrites the first three and
    // leaves the rest stale, so the receiver must go by the count passed along.
    if (m_points.size() < OdUInt32(n)) m_points.resize(OdUInt32(n));
    OdGePoint3d* out = m_points.begin();
    for (OdInt32 i = 0; i < n; ++i) out[i] = points[i] + m_translation;
    return out;
  }

  // Whether the stage stands in the chain; it starts out of it, until a vector is set or an owner
  // attaches.
  bool m_active = false;
  OdGeVector3d m_translation;
  OdGiXform* m_pOwner = nullptr;   // not counted: the owner holds the stand-in
  OdGePoint3dArray m_points;
  OdGeEllipArc3d m_ellipse;
  OdGeNurbCurve3d m_nurbs;
};

OdRxObjectPtr createTranslationXform()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiTranslationXformImpl, OdGiTranslationXform>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE(OdGiXformOptimizer, OdGiConveyorNode);
KIT_RX_DEFINE_CONS(OdGiTranslationXform, OdGiXformOptimizer, createTranslationXform);
