// OdGiSelector: one report per drawable for any geometry that arrives.
#include "graphics/gi/selection/OdGiSelector.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "graphics/gs/OdGsSelectionReactor.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Turns whatever geometry arrives into at most one selection report per drawable descriptor.
// Primitives enter through the simplifier base, end in one of the emit overrides, and each
// override ignores its arguments and calls report(). That method finds the current descriptor
// through the draw context, checks and sets a bit in it, and calls the reactor. The draw context
// and the reactor must both be set before geometry arrives, or it passes unreported.
class OdGiSelectorImpl : public OdGiConveyorNodeImpl<OdGiSelector>, public OdGiGeometrySimplifier
{
public:
  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    // Both bases take the context; report() reads the simplifier's, so leaving out the second call
    // would leave it without the new descriptor source.
    OdGiConveyorNodeWiring::setDrawContext(drawContext);
    OdGiGeometrySimplifier::setDrawContext(drawContext);
  }
  // The raw pointer is kept, not owned: the reactor must outlive its use here or be replaced by
  // null first.
  void setSelectionReactor(OdGsSelectionReactor* reactor) override { m_reactor = reactor; }
  OdGiConveyorGeometry& geometry() override { return *this; }

  // Lightweight polylines and boxed texts come back broken down or as plain texts.
  void emitPolyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override
  {
    report();
  }
  void emitPolygon(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*) override { report(); }
  void emitXline(const OdGePoint3d&, const OdGePoint3d&) override { report(); }
  void emitRay(const OdGePoint3d&, const OdGePoint3d&) override { report(); }
  void emitMesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
                const OdGiVertexData*) override
  {
    report();
  }
  // The counts are not looked at: the call itself selects the drawable, whatever the shell holds.
  void emitShell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
                 const OdGiVertexData*) override
  {
    report();
  }
  void emitCircleThroughPoints(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&,
                               const OdGeVector3d*) override
  {
    report();
  }
  void emitCircle(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d*) override { report(); }
  void emitArcThroughPoints(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdGiArcType,
                            const OdGeVector3d*) override
  {
    report();
  }
  void emitCircularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, OdGiArcType,
                       const OdGeVector3d*) override
  {
    report();
  }
  // A curve is reported as it comes, with no need to break it into segments, since its shape makes
  // no difference here.
  void emitEllipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdGiArcType, const OdGeVector3d*) override { report(); }
  void emitNurbs(const OdGeNurbCurve3d&) override { report(); }
  void emitText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                const OdGiTextStyle*, const OdGeVector3d*) override
  {
    report();
  }
  void emitShape(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, OdInt32, const OdGiTextStyle*,
                 const OdGeVector3d*) override
  {
    report();
  }
  void emitRasterImage(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiRasterImage*,
                       const OdGePoint2d*, OdUInt32, bool, double, double, double) override
  {
    report();
  }
  void emitMetafile(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*, bool,
                    bool) override
  {
    report();
  }

protected:
  // The same object that geometry() returns, so both ways in end in the same overrides.
  OdGiConveyorGeometry* inputGeometry() override { return static_cast<OdGiGeometrySimplifier*>(this); }

private:
  void report()
  {
    OdGiConveyorContext* ctx = OdGiGeometrySimplifier::drawContext();
    OdGiDrawableDesc* desc = ctx ? ctx->currentDrawableDesc() : nullptr;
    // Returning before the bit is set leaves the descriptor unreported, so later geometry can
    // still report it once a reactor is there.
    if (!desc || !m_reactor || (desc->nReserved & OdGiSelectProc::kDescReported)) return;
    // The mark lives in the descriptor, not in this object, so a new descriptor with the bit clear
    // is reported afresh. Example: a word of 8 becomes 9, and the next primitive finds bit 1 set
    // and returns. Marking before the call also stops a second report if the reactor causes more
    // geometry under this descriptor.
    desc->nReserved |= OdGiSelectProc::kDescReported;
    m_reactor->selected(*desc);
  }

  OdGsSelectionReactor* m_reactor = nullptr;
};

OdRxObjectPtr createSelector()
{
  // The temporary pointer from createObject() lives until the end of the full expression, so the
  // object still exists while the returned pointer is built.
  return OdRxObjectPtr(OdRxObjectImpl<OdGiSelectorImpl, OdGiSelector>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiSelector, OdGiConveyorNode, createSelector);
