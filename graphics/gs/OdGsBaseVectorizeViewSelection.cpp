// OdGsBaseVectorizeView: the regions with which a selection queries the containers' indexes.
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsFlagOn.h"
#include <algorithm>
#include <cmath>
#include "graphics/gi/OdGiLocalDrawableDesc.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdSiSelectVisitor.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{

// A depth interval in eye coordinates, open on a side without its bound.
struct Depth
{
  bool hasLower = false, hasUpper = false;
  double lower = 0.0, upper = 0.0;
};
}  // namespace

const OdSiShape* OdGsBaseVectorizeView::selectionShape(const OdGeExtents3d& extents, int count,
                                                       const OdGePoint2d* points)
{
  if (!extents.isValidExtents()) return &odSiOverallSpace();
  const double kDepthTol = 1e-12;
  const bool perspective = isPerspective();
  const double focal = focalLength();
  // The depth the view shows.
  // A perspective view always clips before the eye (perspectiveFrontClip).
  Depth shown;
  if (isFrontClipped() || perspective) {
    shown.hasUpper = true;
    shown.upper = perspective ? perspectiveFrontClip() : m_frontClip;
  }
  if (isBackClipped()) {
    shown.hasLower = true;
    shown.lower = m_backClip;
  }
  if (shown.hasLower && shown.hasUpper && !(shown.lower < shown.upper - kDepthTol)) return &odSiNoSpace();
  // The depth of the extents within it.
  OdGeExtents3d eyeBox = extents;
  eyeBox.transformBy(viewingMatrix());
  const double l = shown.hasLower ? std::max(eyeBox.minPoint().z, shown.lower) : eyeBox.minPoint().z;
  const double u = shown.hasUpper ? std::min(eyeBox.maxPoint().z, shown.upper) : eyeBox.maxPoint().z;
  if (l > u + kDepthTol) return &odSiNoSpace();
  // The polygon's rectangle in eye coordinates.
  OdGeExtents2d rect;
  for (int i = 0; points && i < count; ++i) rect.addPoint(points[i]);
  const bool withPoints = count > 0 && points && rect.isValidExtents();
  if (!perspective) {
    OdGeExtents3d eyeRegion;
    if (withPoints) {
      double x = 0.0, y = 0.0;
      pixelDensity(x, y);
      const double pixel = 1.0 / std::max(x, y);
      eyeRegion.set(OdGePoint3d(rect.minPoint().x - pixel, rect.minPoint().y - pixel, l),
                    OdGePoint3d(rect.maxPoint().x + pixel, rect.maxPoint().y + pixel, u));
    } else {
      const double w = fieldWidth() / 2.0, h = fieldHeight() / 2.0;
      eyeRegion.set(OdGePoint3d(-w, -h, l), OdGePoint3d(w, h, u));
    }
    // The block in world coordinates; it becomes an axis-aligned box when the eye's axes lie
    // along the world's.
    const OdGeMatrix3d eyeToWorld = getEyeToWorldTransform();
    m_viewBox.OdGeBoundBlock3d::set(eyeRegion.minPoint(), eyeRegion.maxPoint());
    m_viewBox.transformBy(eyeToWorld);
    const OdGeTolerance tol = withPoints ? odGeDefaultTolerance : OdGeTolerance{1e-8, 1e-8};
    if (m_viewBox.contains(extents, false, tol)) {
      m_viewBox.OdGeBoundBlock3d::set(extents.minPoint(), extents.maxPoint());
      return &m_viewBox;
    }
    if (!m_viewBox.intersects(extents, false, odGeDefaultTolerance)) return &odSiNoSpace();
    if (withPoints) return &m_viewBox;
    // Tightened to the extents: in the block's own (eye) coordinates, the part of it that the
    // extents' corners span.
    const OdGePoint3d lo(std::max(eyeBox.minPoint().x, eyeRegion.minPoint().x), std::max(eyeBox.minPoint().y, eyeRegion.minPoint().y),
                         std::max(eyeBox.minPoint().z, eyeRegion.minPoint().z));
    const OdGePoint3d hi(std::min(eyeBox.maxPoint().x, eyeRegion.maxPoint().x), std::min(eyeBox.maxPoint().y, eyeRegion.maxPoint().y),
                         std::min(eyeBox.maxPoint().z, eyeRegion.maxPoint().z));
    if (lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z) {
      m_viewBox.OdGeBoundBlock3d::set(lo, hi);
      m_viewBox.transformBy(eyeToWorld);
    }
    return &m_viewBox;
  }
  // Perspective: the frustum from the eye through the polygon's rectangle, or through the field.
  const OdGeVector3d dir = m_direction.normal(), up = m_upVector.normal();
  const OdGePoint3d eyePoint = m_target + dir * focal;
  const OdGeVector3d right = (-dir).crossProduct(up).normal();
  OdGeVector3d axis = -dir;
  double angle = 0.0, aspect = 0.0, offset = 0.0;
  if (withPoints) {
    // A pixel more each way, as the device rounds.
    double x = 0.0, y = 0.0;
    pixelDensity(x, y);
    const double pixel = 1.0 / std::max(x, y);
    const double w = rect.maxPoint().x - rect.minPoint().x + 2.0 * pixel;
    const double h = rect.maxPoint().y - rect.minPoint().y + 2.0 * pixel;
    const OdGePoint2d c((rect.minPoint().x + rect.maxPoint().x) / 2.0, (rect.minPoint().y + rect.maxPoint().y) / 2.0);
    const OdGePoint3d centre = m_target + right * c.x + up * c.y;
    axis = centre - eyePoint;
    const double distance = axis.length();
    angle = 2.0 * std::atan(h / distance / 2.0);
    aspect = w / h;
    const OdGePoint3d corner = centre + right * (c.x < 0.0 ? -w / 2.0 : w / 2.0) + up * (c.y < 0.0 ? -h / 2.0 : h / 2.0);
    offset = corner.distanceTo(eyePoint) - focal;
  } else {
    angle = 2.0 * std::atan(fieldHeight() / focal / 2.0);
    aspect = fieldWidth() / fieldHeight();
  }
  // The depth a little wider: the extents touch both planes.
  const double pad = 1e-8 * std::max(1.0, std::fabs(focal - l + offset));
  const double nearDistance = focal - u - offset - pad, farDistance = focal - l + offset + pad;
  // A region reaching the eye has no frustum: nothing is passed over.
  if (!(nearDistance > 1e-10 * focal) || !(farDistance > nearDistance) || !std::isfinite(angle) ||
      !(aspect > 0.0) || !std::isfinite(aspect))
    return &odSiOverallSpace();
  // Its up vector square to the axis.
  const OdGeVector3d along = axis.normal();
  const OdGeVector3d square = (up - along * up.dotProduct(along)).normal();
  m_viewVolume.initWithVerticalAngle(eyePoint, along, square, angle, aspect, 6, nearDistance, farDistance);
  if (m_viewVolume.contains(extents, false, OdGeTolerance{0.0, 0.0})) return &odSiOverallSpace();
  if (!m_viewVolume.intersects(extents, false, OdGeTolerance{1e-8, 1e-8})) return &odSiNoSpace();
  return &m_viewVolume;
}

bool OdGsBaseVectorizeView::cullForSelection(OdGsBaseModel& model, const OdGiDrawable& drawable)
{
  OdGsContainerNode* container = drawable.id() ? model.containerNode(drawable.id()) : nullptr;
  OdSiSpatialIndex* index = container ? container->spatialIndex(this, false) : nullptr;
  if (!index || m_selectionPoints.empty() || !m_pSelectVisitor) return false;
  {
    OdGiLocalDrawableDesc desc(m_pCurrentDrawableDesc, &drawable);
    m_pSelectVisitor->query(*index, int(m_selectionPoints.size()), m_selectionPoints.getPtr());
  }
  // Everything found: nothing is passed over.
  if (m_pSelectVisitor->shape() == &odSiOverallSpace()) return false;
  m_cullStamp = m_pSelectVisitor->stamp();
  return true;
}

void OdGsBaseVectorizeView::finishDrawableSelection()
{
  if (m_pSelectProc) m_pSelectProc->drawableEnded(0);
}

void OdGsBaseVectorizeView::drawForSelection(const OdGsEntityNode& node, const OdGiDrawable& drawable)
{
  // The child the walk tests: its test goes on as the walk draws it.
  if (&node == m_pWalkedNode) {
    m_walkedNodeDraws = true;
    return;
  }
  // Anything else is drawn anew, past the cache, and its test ends with it.
  drawAnewForSelection(drawable);
}

bool OdGsBaseVectorizeView::drawAnewForSelection(const OdGiDrawable& drawable)
{
  const OdUInt32 before = m_pSelectProc ? m_pSelectProc->reportCount() : 0;
  drawNested(&drawable);
  return m_pSelectProc && m_pSelectProc->reportCount() != before;
}

bool OdGsBaseVectorizeView::playRecordingOf(OdGsEntityNode& node)
{
  const OdGsEntityNode::DataElement* recording = node.recordingFor(this, m_cacheEpoch);
  if (!recording) return false;
  // Copied, and the node held: a change made while it plays may let them go.
  OdGsEntityNode::DataElement playing;
  playing.assignChain(*recording);
  const OdGsBaseModel::NodeDraw drawn(*m_pCacheModel, &node);
  const OdGsPlayModeScope selecting(*this, 1);
  const OdGsFlagOn skip(m_skipAttributes);
  playRecording(playing, node, m_pClipper->output().destination());
  setAllTraitsChanged();
  return true;
}
