// OdGiConveyorEmbranchment: every primitive to both destinations, main first.
#include "graphics/conveyor/nodes/OdGiConveyorEmbranchment.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeTolerance.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gi/OdGiContext.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Draw-context flags that ask for a breakdown before the split.
const OdUInt32 kBreakNurbs = 32;
// A separate bit from the NURBS one, so a context can ask for either breakdown alone; flags of 48
// ask for both.
const OdUInt32 kBreakText = 16;

// The node base holds the sources and the main destination, while the simplifier base is the
// geometry the sources write into once both outputs are connected. The overrides send primitives
// on whole; the simplifier's own versions run just where a breakdown is asked for, and their
// pieces have to come back through these overrides to reach both destinations.
class OdGiConveyorEmbranchmentImpl : public OdGiConveyorNodeImpl<OdGiConveyorEmbranchment>,
                                     public OdGiGeometrySimplifier
{
  // The second output: a change of its destination rewires the sources.
  class SecondOutput : public OdGiConveyorOutput
  {
  public:
    explicit SecondOutput(OdGiConveyorEmbranchmentImpl& owner) : m_owner(owner) {}
    void setDestination(OdGiConveyorGeometry& destGeometry) override
    {
      // Stored before the relinking, because inputGeometry() decides by this pointer where the
      // sources write.
      m_pDest = &destGeometry;
      m_owner.updateLinks();
    }
    OdGiConveyorGeometry& destination() override { return *m_pDest; }
    // Const counterpart of destination(), needed by boundsTestLevel(), which sees m_second as
    // const.
    OdGiConveyorGeometry& geometry() const { return *m_pDest; }

  private:
    OdGiConveyorEmbranchmentImpl& m_owner;
    // The void geometry stands for "not connected". It lets calls go through without a null test,
    // and inputGeometry() recognises it by its address.
    OdGiConveyorGeometry* m_pDest = &OdGiEmptyGeometry::kVoid();
  };

public:
  // The owner is still under construction here, which is fine because the output just keeps the
  // reference and uses it no earlier than setDestination().
  OdGiConveyorEmbranchmentImpl() : m_second(*this) {}

  OdGiConveyorOutput& secondOutput() override { return m_second; }
  bool isDrawContextFlagSet(OdUInt32 mask) const override
  {
    const OdGiConveyorContext* ctx = OdGiGeometrySimplifier::drawContext();
    return ctx && (ctx->drawContextFlags() & mask) != 0;
  }
  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    // Kept in the simplifier base, where isDrawContextFlagSet() and emitText() read it back. With
    // a null context no flag counts as set and no text is measured.
    OdGiGeometrySimplifier::setDrawContext(drawContext);
  }
  void setDeviation(const OdGiDeviation* deviation) override { OdGiGeometrySimplifier::setDeviation(deviation); }
  void setDeviation(const OdGeDoubleArray& deviations) override { OdGiGeometrySimplifier::setDeviation(deviations); }

  // Forwarding: main destination, then the second.
#define KIT_GI_BOTH(call)      \
  do {                         \
    main().call;               \
    second().call;             \
  } while (0)
  // The macro pastes the call twice, so its arguments are evaluated once per destination: pass
  // plain parameters, not expressions with side effects.
  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex, OdUInt32 endIndex) override
  {
    KIT_GI_BOTH(emitPline(polyline, xfm, fromIndex, endIndex));
  }
  void emitPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    KIT_GI_BOTH(emitPolyline(n, points, normal, extrusion, marker));
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    KIT_GI_BOTH(emitPolygon(n, points, normal, extrusion));
  }
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override { KIT_GI_BOTH(emitXline(a, b)); }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override { KIT_GI_BOTH(emitRay(a, b)); }
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    KIT_GI_BOTH(emitMesh(rows, columns, vertices, edgeData, faceData, vertexData));
  }
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    KIT_GI_BOTH(emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData));
  }
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdUInt8* pointTypes, const OdGiFaceData* faceData) override
  {
    KIT_GI_BOTH(emitTrueTypeOutline(numVertices, vertices, faceListSize, faceList, pointTypes, faceData));
  }
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d* extrusion) override
  {
    KIT_GI_BOTH(emitCircleThroughPoints(a, b, c, extrusion));
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    KIT_GI_BOTH(emitCircle(center, radius, normal, extrusion));
  }
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType arcType,
                            const OdGeVector3d* extrusion) override
  {
    KIT_GI_BOTH(emitArcThroughPoints(a, b, c, arcType, extrusion));
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override
  {
    KIT_GI_BOTH(emitCircularArc(center, radius, normal, startVector, sweepAngle, arcType, extrusion));
  }
  void emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override
  {
    KIT_GI_BOTH(emitEllipArc(ellipArc, endPointOverrides, arcType, extrusion));
  }
  void emitNurbs(const OdGeNurbCurve3d& nurbsCurve) override
  {
    // The qualified call runs the simplifier's breakdown; an unqualified one would re-enter this
    // override. The macro is a single do-while statement, which lets it stand as an unbraced else
    // branch and still call both destinations.
    if (isDrawContextFlagSet(kBreakNurbs)) OdGiGeometrySimplifier::emitNurbs(nurbsCurve);
    else KIT_GI_BOTH(emitNurbs(nurbsCurve));
  }
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                const OdGeVector3d* extrusion) override
  {
    // Tested before measuring, since a text that is broken down here needs no box.
    if (isDrawContextFlagSet(kBreakText)) {
      OdGiGeometrySimplifier::emitText(position, direction, upVector, msg, length, raw, style, extrusion);
      return;
    }
    // The box is measured once for both destinations.
    OdGePoint3d minPoint, maxPoint;
    // Without a context or a style nothing is measured and both points stay as
    // default-constructed. The comparison below relies on those being equal and then takes the
    // path without a box.
    const OdGiConveyorContext* ctx = OdGiGeometrySimplifier::drawContext();
    if (ctx && style)
      ctx->giContext().textExtents(*style, msg, length, raw ? 0x4u : 0u, minPoint, maxPoint, nullptr);
    // Equal corners mean there is no usable box, so the destinations get the plain call and can
    // measure the text themselves.
    if (minPoint.isEqualTo(maxPoint, odGeDefaultTolerance)) {
      KIT_GI_BOTH(emitText(position, direction, upVector, msg, length, raw, style, extrusion));
      return;
    }
    // The box lives on this stack frame until both destinations have returned; one that needs it
    // later must copy it.
    const OdGeExtents3d box(minPoint, maxPoint);
    emitTextWithExtents(position, direction, upVector, msg, length, raw, style, extrusion, &box);
  }
  void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents) override
  {
    KIT_GI_BOTH(emitTextWithExtents(position, direction, upVector, msg, length, raw, style, extrusion, extents));
  }
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override
  {
    KIT_GI_BOTH(emitShape(position, direction, upVector, shapeNumber, style, extrusion));
  }
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 count, bool transparency,
                       double brightness, double contrast, double fade) override
  {
    KIT_GI_BOTH(emitRasterImage(origin, u, v, image, boundary, count, transparency, brightness, contrast, fade));
  }
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    KIT_GI_BOTH(emitMetafile(origin, u, v, metafile, dcAligned, allowClipping));
  }
#undef KIT_GI_BOTH
  // A bounds test is wanted when either branch wants it; an item is of no use only to neither.
  OdInt32 boundsTestLevel() const override
  {
    // The OR is 0 only if both levels are 0; levels 1 and 2 give 3.
    return destGeometry().boundsTestLevel() | m_second.geometry().boundsTestLevel();
  }
  bool testBounds(OdInt32 itemId, const OdGePoint3d& referencePoint, const OdGeBoundBlock3d* bounds) override
  {
    // A true answer rejects the item. The main destination is asked in a statement of its own and
    // the second stands first in the &&, so both are called whatever the other answers. If main
    // says false and second says true, the result is false and the item is kept.
    const bool mainRejects = main().testBounds(itemId, referencePoint, bounds);
    return second().testBounds(itemId, referencePoint, bounds) && mainRejects;
  }

protected:
  OdGiConveyorGeometry* inputGeometry() override
  {
    OdGiConveyorGeometry* empty = &OdGiEmptyGeometry::kVoid();
    // This test comes first, so with neither output connected the result is null as well, and the
    // sources fall back to the main destination, which is then the void geometry itself.
    if (&m_second.geometry() == empty) return nullptr;   // the main destination directly
    if (&destGeometry() == empty) return &m_second.geometry();
    // Both outputs are connected: the sources write into this object, whose emit methods do the
    // split.
    return static_cast<OdGiGeometrySimplifier*>(this);
  }

private:
  // Both accessors look the destination up at each call, so a newly set one takes effect with the
  // next primitive.
  OdGiConveyorGeometry& main() { return destGeometry(); }
  OdGiConveyorGeometry& second() { return m_second.geometry(); }

  SecondOutput m_second;
};

OdRxObjectPtr createEmbranchment()
{
  // The temporary smart pointer lives to the end of the statement, so the object is still held
  // while the returned pointer is built from the raw one.
  return OdRxObjectPtr(OdRxObjectImpl<OdGiConveyorEmbranchmentImpl, OdGiConveyorEmbranchment>::createObject().get());
}
}  // namespace

// Ties the class to its parent class and to the factory above, which is how code elsewhere obtains
// the implementation hidden in the unnamed namespace.
KIT_RX_DEFINE_CONS(OdGiConveyorEmbranchment, OdGiConveyorNode, createEmbranchment);
