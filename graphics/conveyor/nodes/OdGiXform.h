// OdGiXform: the conveyor stage that applies one transformation to every primitive. An identity
// matrix takes it out of the chain; conformal matrices keep circles and arcs, others turn them
// into elliptical arcs.
#pragma once
#include <cmath>
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGiXform : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiXform);
  virtual void setTransform(const OdGeMatrix3d& xfm) = 0;
  virtual OdGeMatrix3d transform() const = 0;
};
typedef OdSmartPtr<OdGiXform> OdGiXformPtr;

// The image of a point as the stage sends it on, for a measure of what the stage would pass
// without the stage itself: unchanged under the identity (the stage leaves the chain), moved by
// a pure translation (the translation stage stands in), the affine sum for a finite point of a
// matrix without perspective, and the full product otherwise.
class OdGiXformPointMap
{
public:
  void setTransform(const OdGeMatrix3d& xfm);
  OdGePoint3d operator()(const OdGePoint3d& p) const
  {
    switch (m_kind) {
      case kIdentity: return p;
      case kTranslation: return p + m_translation;
      default: return affineImage(m_xfm, m_kind == kAffine, p);
    }
  }
  // The stage's own image of a point of a matrix (affine: its last row is 0, 0, 0, 1).
  static OdGePoint3d affineImage(const OdGeMatrix3d& xfm, bool affine, const OdGePoint3d& p);
  // The linear part is exactly the identity and there is no perspective.
  static bool isPureTranslation(const OdGeMatrix3d& xfm);

private:
  enum Kind { kIdentity, kTranslation, kAffine, kProjective };
  Kind m_kind = kIdentity;
  OdGeMatrix3d m_xfm;
  OdGeVector3d m_translation;
};

inline OdGePoint3d OdGiXformPointMap::affineImage(const OdGeMatrix3d& xfm, bool affine, const OdGePoint3d& p)
{
  const double px = p.x, py = p.y, pz = p.z;
  if (!affine || !(std::isfinite(px) && std::isfinite(py) && std::isfinite(pz))) return xfm * p;
  const double(&m)[4][4] = xfm.entry;
  return OdGePoint3d(m[0][0] * px + m[0][1] * py + m[0][2] * pz + m[0][3], m[1][0] * px + m[1][1] * py + m[1][2] * pz + m[1][3],
                     m[2][0] * px + m[2][1] * py + m[2][2] * pz + m[2][3]);
}
