// OdGsViewProps: a viewport's properties taken from its view and compared.
#include "graphics/gs/OdGsViewProps.h"
#include <cmath>
#include "graphics/gs/OdGsBaseVectorizeView.h"

// Copies a view's camera, clipping, layer and scale state into a plain record, then compares two
// such records in two ways. The difference method builds a mask of what changed, with a small
// tolerance for camera and corner values, while isCompatibleWith tests the properties a mask names
// and answers yes or no. Both compare the frozen layers through sameLayers. Until both records
// have a nonzero regeneration type, difference reports every property.
void OdGsViewProps::set(const OdGsBaseVectorizeView& view)
{
  OdGsViewClientInfo info;
  view.clientViewInfo(info);
  // The client default of -1 becomes 0xFFFFFFFF, which stays distinct from the 0 of an unfilled
  // record.
  m_viewportId = OdUInt32(info.viewportId);
  m_regenType = OdUInt32(view.regenType());
  m_renderMode = OdUInt32(view.mode());
  m_worldToEye = view.getWorldToEyeTransform();
  m_cameraLocation = view.position();
  m_cameraTarget = view.target();
  m_cameraUpVector = view.upVector();
  // Runs from target to camera and is not normalised: a camera moving from (0,0,10) to (0,0,5)
  // over a target at the origin changes this vector too, although the line of sight is the same.
  m_viewDirection = view.position() - view.target();
  view.getViewportDcCorners(m_lowerLeft, m_upperRight);
  // The deviation at the origin: in perspective, the eye's origin in the world.
  const OdGePoint3d at = view.isPerspective() ? view.getEyeToWorldTransform() * OdGePoint3d::kOrigin
                                              : OdGePoint3d::kOrigin;
  // Without a context the view is not asked; 0.0 is stored, so two such records agree on
  // deviation.
  m_deviation = view.context() ? view.deviation(OdGiDeviationType(0), at) : 0.0;
  // The distance of a disabled clip is ignored, so editing it makes no difference, while switching
  // the clip on or off shows up as a changed number.
  m_frontClip = view.isFrontClipped() ? view.frontClip() : kNoClip;
  m_backClip = view.isBackClipped() ? view.backClip() : kNoClip;
  m_frozenLayers = view.frozenLayers();
  m_linetypeScaleMultiplier = view.linetypeScaleMultiplier();
}

namespace
{
// The tolerance is absolute: near 1e7 neighbouring doubles lie about 1.9e-9 apart, so there only
// equal values pass. A NaN is near nothing, itself included.
bool near(double a, double b) { return std::fabs(a - b) <= 1e-10; }
bool near(const OdGePoint3d& a, const OdGePoint3d& b) { return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z); }
bool near(const OdGeVector3d& a, const OdGeVector3d& b) { return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z); }
bool near(const OdGePoint2d& a, const OdGePoint2d& b) { return near(a.x, b.x) && near(a.y, b.y); }

// Compares the id pointers position by position, so the same layers frozen in another order count
// as different.
bool sameLayers(const OdArray<OdDbStub*>& a, const OdArray<OdDbStub*>& b)
{
  if (a.size() != b.size()) return false;
  for (OdUInt32 i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace

OdUInt32 OdGsViewProps::difference(const OdGsViewProps& o) const
{
  if (!isFilled() || !o.isFilled()) return kAllProperties;
  // One bit per property: a changed render mode and a changed back clip give 0x4 | 0x10000 =
  // 0x10004.
  OdUInt32 bits = 0;
  if (m_viewportId != o.m_viewportId) bits |= kViewportId;
  if (m_regenType != o.m_regenType) bits |= kRegenerationType;
  if (m_renderMode != o.m_renderMode) bits |= kRenderMode;
  if (!m_worldToEye.isEqualTo(o.m_worldToEye)) bits |= kWorldToEye;
  if (!near(m_cameraLocation, o.m_cameraLocation)) bits |= kCameraLocation;
  if (!near(m_cameraTarget, o.m_cameraTarget)) bits |= kCameraTarget;
  if (!near(m_cameraUpVector, o.m_cameraUpVector)) bits |= kCameraUpVector;
  if (!near(m_viewDirection, o.m_viewDirection)) bits |= kViewDirection;
  if (!near(m_lowerLeft, o.m_lowerLeft) || !near(m_upperRight, o.m_upperRight)) bits |= kViewportCorners;
  if (m_deviation != o.m_deviation) bits |= kDeviation;
  if (m_frontClip != o.m_frontClip || m_backClip != o.m_backClip) bits |= kClipping;
  if (!sameLayers(m_frozenLayers, o.m_frozenLayers)) bits |= kFrozenLayers;
  if (m_linetypeScaleMultiplier != o.m_linetypeScaleMultiplier) bits |= kLinetypeScale;
  return bits;
}

// The fill state and kDrawablesChanged play no part in this answer; a caller that cares about them
// tests them itself.
bool OdGsViewProps::isCompatibleWith(const OdGsViewProps& o, OdUInt32 flags) const
{
  // Refuses before any comparison, so even equal layer lists do not help here.
  if (flags & kFrozenLayers) return false;
  if ((flags & kViewportId) && m_viewportId != o.m_viewportId) return false;
  if ((flags & kRegenerationType) && m_regenType != o.m_regenType) return false;
  if ((flags & kRenderMode) && m_renderMode != o.m_renderMode) return false;
  if ((flags & kWorldToEye) && !m_worldToEye.isEqualTo(o.m_worldToEye)) return false;
  if ((flags & kDeviation) && m_deviation != o.m_deviation) return false;
  if ((flags & kCameraLocation) && !m_cameraLocation.isEqualTo(o.m_cameraLocation)) return false;
  if ((flags & kCameraTarget) && !m_cameraTarget.isEqualTo(o.m_cameraTarget)) return false;
  if ((flags & kCameraUpVector) && !m_cameraUpVector.isEqualTo(o.m_cameraUpVector)) return false;
  if ((flags & kViewDirection) && !m_viewDirection.isEqualTo(o.m_viewDirection)) return false;
  if ((flags & kViewportCorners) &&
      (!m_lowerLeft.isEqualTo(o.m_lowerLeft) || !m_upperRight.isEqualTo(o.m_upperRight)))
    return false;
  if ((flags & kClipping) && (m_frontClip != o.m_frontClip || m_backClip != o.m_backClip)) return false;
  if ((flags & kLinetypeScale) && m_linetypeScaleMultiplier != o.m_linetypeScaleMultiplier) return false;
  // Runs whatever flags holds: with flags 0 this comparison alone decides.
  return sameLayers(m_frozenLayers, o.m_frozenLayers);
}
