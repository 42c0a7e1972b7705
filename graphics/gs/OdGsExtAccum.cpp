// OdGsExtAccum: extents through the graphics interface's accumulator, and the largest lineweight.
#include "graphics/gs/OdGsExtAccum.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Measures geometry by handing each primitive, arguments unchanged, to an inner OdGiExtAccum that
// holds the box, and notes beside it the largest lineweight seen. The primitives that count for
// lineweight first pass through track(), which reads the draw context's effective traits and
// raises m_maxIndex; the others are only measured. Lineweights are remembered as a position in
// this ascending table plus one, so comparing two indices compares the lineweights, and 0 is left
// free for none. Nothing is tracked until both setLineweightTracking(true) and setDrawContext have
// been called, and setExtents starts both results anew.
const int kLineweights[23] = {5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
OdRxObjectPtr createExtAccum()
{
  // The cast picks one base of a class that has several. The temporary from createObject lasts to
  // the end of the full expression, so the object still exists while the returned pointer is
  // built.
  return OdRxObjectPtr(static_cast<OdGiExtAccum*>(OdRxObjectImpl<OdGsExtAccum>::createObject().get()));
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGsExtAccum, OdGiExtAccum, createExtAccum);

OdGsExtAccum::OdGsExtAccum()
{
  // The class must be registered before createObject is called on it in the next step.
  if (!OdGiExtAccum::desc()) throw OdError(eNotInitializedYet);
  m_pInner = OdGiExtAccum::createObject();
  // A registered class may still yield no object. Throwing here keeps m_pInner non-null for every
  // finished object, which is why no other method tests it.
  if (m_pInner.isNull()) throw OdError(eNotInitializedYet);
}

OdGsExtAccum::~OdGsExtAccum() = default;

// Exact match only: 25 stands at position 6 and answers 7, while 24, 0 or a negative value answers
// 0.
int OdGsExtAccum::lineweightIndex(int lineweight)
{
  for (int i = 0; i < 23; ++i)
    if (kLineweights[i] == lineweight) return i + 1;
  return 0;
}

// The inverse of lineweightIndex: 7 reads position 6 and gives 25, 23 gives 211. Indices outside 1
// to 23 give 0 and never reach the table.
int OdGsExtAccum::lineweightOfIndex(int index) { return index >= 1 && index <= 23 ? kLineweights[index - 1] : 0; }

int OdGsExtAccum::maxLineweight() const { return lineweightOfIndex(m_maxIndex); }

void OdGsExtAccum::setDrawContext(OdGiConveyorContext* drawContext)
{
  m_pInner->setDrawContext(drawContext);
  // Kept as a plain pointer, not owned: it must stay valid as long as track() may use it. Null
  // stops the tracking but not the measuring.
  m_pDrawContext = drawContext;
}

void OdGsExtAccum::setDeviation(const OdGiDeviation* deviation) { m_pInner->setDeviation(deviation); }
void OdGsExtAccum::setDeviation(const OdGeDoubleArray& deviations) { m_pInner->setDeviation(deviations); }
bool OdGsExtAccum::getExtents(OdGeExtents3d& extents) const { return m_pInner->getExtents(extents); }

void OdGsExtAccum::setExtents(const OdGeExtents3d& extents)
{
  m_pInner->setExtents(extents);
  // To carry the largest lineweight over, read maxLineweightIndex() before this call and give it
  // to keepLineweightIndex() after it: 7 drops to 0 here and comes back as 7.
  m_maxIndex = 0;
}

// Unlike setExtents, this leaves the largest lineweight as it is.
void OdGsExtAccum::addExtents(const OdGeExtents3d& extents) { m_pInner->addExtents(extents); }

void OdGsExtAccum::track()
{
  if (!m_tracking || !m_pDrawContext) return;
  // The traits are read as each primitive arrives, so a lineweight that was set but never drawn
  // with does not count. One that is not in the table gives index 0 and cannot raise the maximum.
  const int index = lineweightIndex(int(m_pDrawContext->effectiveTraits().m_lineWeight));
  if (index > m_maxIndex) m_maxIndex = index;
}

void OdGsExtAccum::emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex,
                             OdUInt32 endIndex)
{
  // Counts whatever range fromIndex and endIndex select.
  track();
  m_pInner->geometry().emitPline(polyline, xfm, fromIndex, endIndex);
}

void OdGsExtAccum::emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                                const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker)
{
  track();
  m_pInner->geometry().emitPolyline(numPoints, vertexList, normal, extrusion, baseSubEntMarker);
}

void OdGsExtAccum::emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                               const OdGeVector3d* extrusion)
{
  track();
  m_pInner->geometry().emitPolygon(numPoints, vertexList, normal, extrusion);
}

void OdGsExtAccum::emitXline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint)
{
  // No track() here or in emitRay: these lines reach the inner accumulator but leave the largest
  // lineweight alone.
  m_pInner->geometry().emitXline(firstPoint, secondPoint);
}

void OdGsExtAccum::emitRay(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint)
{
  m_pInner->geometry().emitRay(basePoint, throughPoint);
}

void OdGsExtAccum::emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList,
                            const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                            const OdGiVertexData* vertexData)
{
  // The whole mesh counts with the one lineweight of the effective traits; edgeData is passed on
  // without being looked at. The same holds for emitShell.
  track();
  m_pInner->geometry().emitMesh(numRows, numColumns, vertexList, edgeData, faceData, vertexData);
}

void OdGsExtAccum::emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                             const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                             const OdGiVertexData* vertexData)
{
  track();
  m_pInner->geometry().emitShell(numVertices, vertexList, faceListSize, faceList, edgeData, faceData, vertexData);
}

void OdGsExtAccum::emitCircleThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                           const OdGePoint3d& thirdPoint, const OdGeVector3d* extrusion)
{
  track();
  m_pInner->geometry().emitCircleThroughPoints(firstPoint, secondPoint, thirdPoint, extrusion);
}

void OdGsExtAccum::emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                              const OdGeVector3d* extrusion)
{
  track();
  m_pInner->geometry().emitCircle(center, radius, normal, extrusion);
}

void OdGsExtAccum::emitArcThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                        const OdGePoint3d& thirdPoint, OdGiArcType arcType,
                                        const OdGeVector3d* extrusion)
{
  track();
  m_pInner->geometry().emitArcThroughPoints(firstPoint, secondPoint, thirdPoint, arcType, extrusion);
}

void OdGsExtAccum::emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                   const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                                   const OdGeVector3d* extrusion)
{
  track();
  m_pInner->geometry().emitCircularArc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
}

void OdGsExtAccum::emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides,
                                OdGiArcType arcType, const OdGeVector3d* extrusion)
{
  track();
  m_pInner->geometry().emitEllipArc(ellipArc, endPointOverrides, arcType, extrusion);
}

void OdGsExtAccum::emitNurbs(const OdGeNurbCurve3d& nurbsCurve)
{
  track();
  m_pInner->geometry().emitNurbs(nurbsCurve);
}

void OdGsExtAccum::emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                            const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                            const OdGeVector3d* extrusion)
{
  // Text counts with the lineweight in force, as curves do.
  track();
  m_pInner->geometry().emitText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
}

void OdGsExtAccum::emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction,
                                       const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                       const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion,
                                       const OdGeExtents3d* extents)
{
  track();
  m_pInner->geometry().emitTextWithExtents(position, direction, upVector, msg, length, raw, textStyle, extrusion,
                                           extents);
}

void OdGsExtAccum::emitShape(const OdGePoint3d& position, const OdGeVector3d& direction,
                             const OdGeVector3d& upVector, OdInt32 shapeNumber, const OdGiTextStyle* textStyle,
                             const OdGeVector3d* extrusion)
{
  track();
  m_pInner->geometry().emitShape(position, direction, upVector, shapeNumber, textStyle, extrusion);
}

void OdGsExtAccum::emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                   const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                                   bool transparency, double brightness, double contrast, double fade)
{
  // Images are measured only and do not touch the largest lineweight.
  m_pInner->geometry().emitRasterImage(origin, u, v, image, uvBoundary, numBoundPts, transparency, brightness,
                                       contrast, fade);
}

void OdGsExtAccum::emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                const OdGiMetafile* metafile, bool dcAligned, bool allowClipping)
{
  // Measured only: lineweights used inside the metafile are not looked up here.
  m_pInner->geometry().emitMetafile(origin, u, v, metafile, dcAligned, allowClipping);
}
