// Culling volumes: orthographic blocks and frusta against boxes, spheres and oriented blocks.
#include "graphics/gs/OdGsCullingVolume.h"
#include <algorithm>
#include <cmath>
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// A plane with a unit normal pointing into the volume: n . p + d >= 0 inside.
struct Plane
{
  OdGeVector3d n;
  double d = 0.0;
  Plane() = default;
  Plane(const OdGePoint3d& point, const OdGeVector3d& normal) : n(normal), d(-normal.dotProduct(point.asVector())) {}
  double distance(const OdGePoint3d& p) const { return n.dotProduct(p.asVector()) + d; }
};

OdGeVector3d unitOf(const OdGeVector3d& v)
{
  const double l = v.length();
  return l > 0.0 ? v * (1.0 / l) : OdGeVector3d();
}

// 0 outside the plane, 1 across it, 2 wholly inside (the far and near corners).
int boxAgainst(const Plane& pl, const OdGePoint3d& lo, const OdGePoint3d& hi)
{
  const OdGePoint3d far(pl.n.x > 0 ? hi.x : lo.x, pl.n.y > 0 ? hi.y : lo.y, pl.n.z > 0 ? hi.z : lo.z);
  if (pl.distance(far) < 0.0) return 0;
  const OdGePoint3d near(pl.n.x > 0 ? lo.x : hi.x, pl.n.y > 0 ? lo.y : hi.y, pl.n.z > 0 ? lo.z : hi.z);
  return pl.distance(near) >= 0.0 ? 2 : 1;
}

struct Block
{
  OdGePoint3d base;
  OdGeVector3d e1, e2, e3;
  OdGePoint3d center() const { return base + (e1 + e2 + e3) * 0.5; }
};

Block blockOf(const OdGeBoundBlock3d& b)
{
  Block k;
  b.get(k.base, k.e1, k.e2, k.e3);
  return k;
}

int blockAgainst(const Plane& pl, const Block& b)
{
  const double r = 0.5 * (std::fabs(pl.n.dotProduct(b.e1)) + std::fabs(pl.n.dotProduct(b.e2)) +
                          std::fabs(pl.n.dotProduct(b.e3)));
  const double s = pl.distance(b.center());
  return s >= r ? 2 : s >= -r ? 1 : 0;
}

// Combines per-plane answers: outside when one says outside, inside when all say inside.
int combine(const int* answers, int count)
{
  int status = 2;
  for (int i = 0; i < count; ++i) status = std::min(status, answers[i]);
  return status;
}

// A sphere against a rectangle [-h1, h1] x [-h2, h2] about the origin, at offsets p1, p2.
int sphereAgainstRect(double p1, double p2, double lo1, double hi1, double lo2, double hi2, double r, bool square = true)
{
  const double d1 = p1 < lo1 ? lo1 - p1 : p1 > hi1 ? p1 - hi1 : 0.0;
  const double d2 = p2 < lo2 ? lo2 - p2 : p2 > hi2 ? p2 - hi2 : 0.0;
  // Distances across faces that are not square to each other do not add up as across a
  // rectangle's corner: there a centre is out only when it is beyond one face by the radius.
  if (square ? d1 * d1 + d2 * d2 > r * r : std::max(d1, d2) > r) return 0;
  const double edge1 = std::min(std::fabs(p1 - lo1), std::fabs(hi1 - p1));
  const double edge2 = std::min(std::fabs(p2 - lo2), std::fabs(hi2 - p2));
  return (d1 > 0.0 || d2 > 0.0 || edge1 < r || edge2 < r) ? 1 : 2;
}

bool isTranslation(const OdGeMatrix3d& m)
{
  const double t = 1e-10;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::fabs(m[i][j] - (i == j ? 1.0 : 0.0)) > t) return false;
  return std::fabs(m[3][0]) <= t && std::fabs(m[3][1]) <= t && std::fabs(m[3][2]) <= t &&
         std::fabs(m[3][3] - 1.0) <= t;
}

bool alongAxis(const OdGeVector3d& v, int axis)
{
  const double l = v.length();
  if (!(l > 0.0)) return false;
  const double c[3] = {v.x / l, v.y / l, v.z / l};
  for (int i = 0; i < 3; ++i)
    if (i != axis && std::fabs(c[i]) > 1e-10) return false;
  return true;
}

// A shape's answer: a status, and whether it meets the volume.
struct Answer
{
  int status;
  bool meets;
};

class OrthoImpl : public OdGsOrthoCullingVolume
{
public:
  int type() const override { return kOrtho; }
  int mode() const override { return m_mode; }
  bool isAxisAligned() const override { return m_mode == 1 && m_axisAligned; }

  void init(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
            double width, double height) override
  {
    OdGeTolerance tol;
    if (direction.isEqualTo(OdGeVector3d::kZAxis, tol) && upVector.isEqualTo(OdGeVector3d::kYAxis, tol)) {
      m_mode = 0;
      m_rect[0] = position.x - width / 2.0;
      m_rect[1] = position.y - height / 2.0;
      m_rect[2] = position.x + width / 2.0;
      m_rect[3] = position.y + height / 2.0;
      m_elevation = position.z;
      return;
    }
    m_mode = 1;
    const OdGeVector3d d = unitOf(direction), u = unitOf(upVector), r = unitOf(d.crossProduct(u));
    m_block.base = position - r * (width / 2.0) - u * (height / 2.0) - d * 0.5;
    m_block.e1 = r * width;
    m_block.e2 = u * height;
    m_block.e3 = d;
    m_axisAligned = alongAxis(m_block.e1, 0) && alongAxis(m_block.e2, 1) && alongAxis(m_block.e3, 2);
  }

  bool intersects(const OdGsCullingShape& shape) const override { return answer(shape).meets; }
  int intersectionStatus(const OdGsCullingShape& shape) const override { return answer(shape).status; }

  void transformBy(const OdGeMatrix3d& m) override
  {
    if (m_mode == 0) {
      if (m_rect[0] > m_rect[2] || m_rect[1] > m_rect[3]) return;   // empty: stays empty
      if (isTranslation(m)) {
        const OdGeVector3d t = m.translation();
        m_rect[0] += t.x;
        m_rect[2] += t.x;
        m_rect[1] += t.y;
        m_rect[3] += t.y;
        m_elevation += t.z;
        return;
      }
      m_mode = 1;
      m_block.base = OdGePoint3d(m_rect[0], m_rect[1], m_elevation - 0.5);
      m_block.e1 = OdGeVector3d(m_rect[2] - m_rect[0], 0, 0);
      m_block.e2 = OdGeVector3d(0, m_rect[3] - m_rect[1], 0);
      m_block.e3 = OdGeVector3d(0, 0, 1);
    }
    m_block.base = m * m_block.base;
    m_block.e1 = m * m_block.e1;
    m_block.e2 = m * m_block.e2;
    m_block.e3 = m * m_block.e3;
    m_axisAligned = alongAxis(m_block.e1, 0) && alongAxis(m_block.e2, 1) && alongAxis(m_block.e3, 2);
  }

  void copyFrom(const OdRxObject* other) override
  {
    const OrthoImpl* src = dynamic_cast<const OrthoImpl*>(other);
    if (!src) throw OdError(eNotApplicable);
    m_mode = src->m_mode;
    if (m_mode == 1) {
      m_block = src->m_block;
      m_axisAligned = src->m_axisAligned;
    } else {
      std::copy(src->m_rect, src->m_rect + 4, m_rect);
      m_elevation = src->m_elevation;
    }
  }

private:
  // The four side planes: of the rectangle (mode 0) or of the block (mode 1).
  void sidePlanes(Plane planes[4]) const
  {
    if (m_mode == 0) {
      planes[0] = Plane(OdGePoint3d(m_rect[0], m_rect[1], 0), OdGeVector3d::kXAxis);
      planes[1] = Plane(OdGePoint3d(m_rect[0], m_rect[1], 0), OdGeVector3d::kYAxis);
      planes[2] = Plane(OdGePoint3d(m_rect[2], m_rect[1], 0), -OdGeVector3d::kXAxis);
      planes[3] = Plane(OdGePoint3d(m_rect[0], m_rect[3], 0), -OdGeVector3d::kYAxis);
      return;
    }
    OdGeVector3d n1, n2;
    faceNormals(n1, n2);
    planes[0] = Plane(m_block.base, n1);
    planes[1] = Plane(m_block.base, n2);
    planes[2] = Plane(m_block.base + m_block.e1, -n1);
    planes[3] = Plane(m_block.base + m_block.e2, -n2);
  }

  // The inward normals of the block's faces across e1 and e2; false when a transform skewed the
  // block (no longer right-angled): then each is taken from the two edges that span its face
  // and is not along its edge.
  bool faceNormals(OdGeVector3d& n1, OdGeVector3d& n2) const
  {
    n1 = unitOf(m_block.e1);
    n2 = unitOf(m_block.e2);
    const OdGeVector3d n3 = unitOf(m_block.e3);
    const double skew = 1e-10;
    if (std::fabs(n1.dotProduct(n2)) <= skew && std::fabs(n1.dotProduct(n3)) <= skew &&
        std::fabs(n2.dotProduct(n3)) <= skew)
      return true;
    const OdGeVector3d f1 = unitOf(m_block.e2.crossProduct(m_block.e3));
    const OdGeVector3d f2 = unitOf(m_block.e3.crossProduct(m_block.e1));
    if (f1.length() == 0.0 || f2.length() == 0.0) return true;
    n1 = f1.dotProduct(m_block.e1) < 0.0 ? -f1 : f1;
    n2 = f2.dotProduct(m_block.e2) < 0.0 ? -f2 : f2;
    return false;
  }

  Answer answer(const OdGsCullingShape& shape) const
  {
    switch (shape.shapeKind()) {
    case OdGsCullingShape::kBox: {
      const OdGsCullingBox& box = static_cast<const OdGsCullingBox&>(shape);
      if (m_mode == 0) {
        const double* r = m_rect;
        if (box.m_max.x < r[0] || box.m_min.x > r[2] || box.m_max.y < r[1] || box.m_min.y > r[3]) return {0, false};
        const bool inside = box.m_min.x >= r[0] && box.m_max.x <= r[2] && box.m_min.y >= r[1] && box.m_max.y <= r[3];
        return {inside ? 2 : 1, true};
      }
      Plane planes[4];
      sidePlanes(planes);
      int answers[4];
      for (int i = 0; i < 4; ++i) answers[i] = boxAgainst(planes[i], box.m_min, box.m_max);
      const int status = combine(answers, 4);
      return {status, status != 0};
    }
    case OdGsCullingShape::kSphere: {
      const OdGsCullingSphere& sphere = static_cast<const OdGsCullingSphere&>(shape);
      const double radius = std::fabs(sphere.m_radius);
      int status;
      if (m_mode == 0) {
        status = sphereAgainstRect(sphere.m_center.x, sphere.m_center.y, m_rect[0], m_rect[2], m_rect[1], m_rect[3],
                                   radius);
      } else {
        // The centre measured across the block's faces, from its middle.
        OdGeVector3d n1, n2;
        const bool square = faceNormals(n1, n2);
        const OdGeVector3d off = sphere.m_center - m_block.center();
        const double h1 = square ? m_block.e1.length() / 2.0 : m_block.e1.dotProduct(n1) / 2.0;
        const double h2 = square ? m_block.e2.length() / 2.0 : m_block.e2.dotProduct(n2) / 2.0;
        status = sphereAgainstRect(off.dotProduct(n1), off.dotProduct(n2), -h1, h1, -h2, h2, radius, square);
      }
      return {status, status != 0};
    }
    case OdGsCullingShape::kBoundBlock: {
      const Block block = blockOf(static_cast<const OdGsCullingBoundBlock&>(shape).m_block);
      Plane planes[4];
      sidePlanes(planes);
      int answers[4];
      for (int i = 0; i < 4; ++i) answers[i] = blockAgainst(planes[i], block);
      const int status = combine(answers, 4);
      return {status, status != 0};
    }
    default:
      return {0, false};
    }
  }

  int m_mode = 0;
  double m_rect[4] = {1e20, 1e20, -1e20, -1e20};
  double m_elevation = 0.0;
  Block m_block;
  bool m_axisAligned = false;
};

class FrustumImpl : public OdGsFrustumCullingVolume
{
public:
  int type() const override { return kFrustum; }
  OdUInt32 planeCount() const override { return m_planeCount; }

  void initWithVerticalAngle(const OdGePoint3d& position, const OdGeVector3d& direction,
                             const OdGeVector3d& upVector, double verticalAngle, double aspect, OdUInt32 planeCount,
                             double nearDistance, double farDistance) override
  {
    const double h = 2.0 * nearDistance * std::tan(verticalAngle / 2.0);
    setUp(position, direction, upVector, h * aspect, h, planeCount, nearDistance, farDistance);
  }

  void initWithHorizontalAngle(const OdGePoint3d& position, const OdGeVector3d& direction,
                               const OdGeVector3d& upVector, double horizontalAngle, bool byAspect,
                               double aspectOrVerticalAngle, OdUInt32 planeCount, double nearDistance,
                               double farDistance) override
  {
    const double w = 2.0 * nearDistance * std::tan(horizontalAngle / 2.0);
    const double h = byAspect ? (aspectOrVerticalAngle != 0.0 ? w / aspectOrVerticalAngle : 0.0)
                              : 2.0 * nearDistance * std::tan(aspectOrVerticalAngle / 2.0);
    setUp(position, direction, upVector, w, h, planeCount, nearDistance, farDistance);
  }

  bool intersects(const OdGsCullingShape& shape) const override { return status(shape) != 0; }
  int intersectionStatus(const OdGsCullingShape& shape) const override { return status(shape); }

  void transformBy(const OdGeMatrix3d& m) override
  {
    for (OdUInt32 i = 0; i < m_planeCount; ++i) {
      if (!m_valid[i]) continue;
      Plane& pl = m_planes[i];
      // A point on the plane and two directions in it, carried over; the inner side kept.
      const OdGePoint3d p0 = OdGePoint3d::kOrigin - pl.n * pl.d;
      OdGeVector3d a = pl.n.crossProduct(OdGeVector3d::kXAxis);
      if (a.length() < 0.5) a = pl.n.crossProduct(OdGeVector3d::kYAxis);
      const OdGeVector3d b = pl.n.crossProduct(a);
      const OdGePoint3d q0 = m * p0, inner = m * (p0 + pl.n);
      OdGeVector3d n = unitOf((m * a).crossProduct(m * b));
      if (n.length() == 0.0) {
        m_valid[i] = 0;
        continue;
      }
      if (n.dotProduct(inner - q0) < 0.0) n = -n;
      pl = Plane(q0, n);
    }
  }

  void copyFrom(const OdRxObject* other) override
  {
    const FrustumImpl* src = dynamic_cast<const FrustumImpl*>(other);
    if (!src) throw OdError(eNotApplicable);
    m_planeCount = src->m_planeCount;
    for (OdUInt32 i = 0; i < m_planeCount; ++i) {
      m_planes[i] = src->m_planes[i];
      m_valid[i] = src->m_valid[i];
    }
  }

private:
  void setUp(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector, double width,
             double height, OdUInt32 planeCount, double nearDistance, double farDistance)
  {
    m_planeCount = std::min<OdUInt32>(planeCount, 6);
    const OdGeVector3d u = unitOf(upVector), d = unitOf(direction), r = unitOf(d.crossProduct(u));
    const OdGePoint3d N = position + d * nearDistance, F = position + d * farDistance;
    const double w = width / 2.0, h = height / 2.0;
    const OdGePoint3d BL = N - r * w - u * h, BR = N + r * w - u * h, TR = N + r * w + u * h, TL = N - r * w + u * h;
    through(0, BR, position, BL);
    through(1, TR, position, BR);
    through(2, TL, position, TR);
    through(3, BL, position, TL);
    m_planes[4] = Plane(N, d);
    m_valid[4] = 1;
    m_planes[5] = Plane(F, -d);
    m_valid[5] = 1;
  }

  // The plane through B with normal (apex - B) x (A - B); not valid when a side is degenerate.
  void through(int i, const OdGePoint3d& A, const OdGePoint3d& apex, const OdGePoint3d& B)
  {
    OdGeVector3d p = apex - B, q = A - B;
    const double lp = p.length(), lq = q.length();
    m_valid[i] = 0;
    if (!(lp > 1e-100) || !(lq > 1e-100)) return;
    p *= 1.0 / lp;
    q *= 1.0 / lq;
    const OdGeVector3d n = p.crossProduct(q);
    const double ln = n.length();
    if (!(ln > 1e-10)) return;
    m_planes[i] = Plane(B, n * (1.0 / ln));
    m_valid[i] = 1;
  }

  int status(const OdGsCullingShape& shape) const
  {
    int answers[6];
    int count = 0;
    const int kind = shape.shapeKind();
    if (kind != OdGsCullingShape::kBox && kind != OdGsCullingShape::kSphere && kind != OdGsCullingShape::kBoundBlock)
      return 0;
    for (OdUInt32 i = 0; i < m_planeCount; ++i) {
      if (!m_valid[i]) continue;
      const Plane& pl = m_planes[i];
      if (kind == OdGsCullingShape::kBox) {
        const OdGsCullingBox& box = static_cast<const OdGsCullingBox&>(shape);
        answers[count++] = boxAgainst(pl, box.m_min, box.m_max);
      } else if (kind == OdGsCullingShape::kSphere) {
        const OdGsCullingSphere& sphere = static_cast<const OdGsCullingSphere&>(shape);
        const double s = pl.distance(sphere.m_center), r = std::fabs(sphere.m_radius);
        answers[count++] = s < -r ? 0 : s >= r ? 2 : 1;
      } else {
        answers[count++] = blockAgainst(pl, blockOf(static_cast<const OdGsCullingBoundBlock&>(shape).m_block));
      }
    }
    return combine(answers, count);
  }

  OdUInt32 m_planeCount = 0;
  Plane m_planes[6];
  OdUInt8 m_valid[6] = {0, 0, 0, 0, 0, 0};
};

OdRxObjectPtr createOrtho() { return OdRxObjectPtr(OdRxObjectImpl<OrthoImpl>::createObject().get()); }
OdRxObjectPtr createFrustum() { return OdRxObjectPtr(OdRxObjectImpl<FrustumImpl>::createObject().get()); }
}  // namespace

KIT_RX_DEFINE(OdGsCullingVolume, OdRxObject);

namespace
{
OdGsCullingBox widened(const OdGeExtents3d& e, const OdGeTolerance& tol)
{
  const double t = tol.equalPoint();
  return OdGsCullingBox(e.minPoint() - OdGeVector3d(t, t, t), e.maxPoint() + OdGeVector3d(t, t, t));
}

OdGsCullingVolumePtr copyOfVolume(const OdGsCullingVolume& volume)
{
  OdGsCullingVolumePtr copy;
  if (volume.type() == OdGsCullingVolume::kOrtho)
    copy = OdGsOrthoCullingVolume::createObject();
  else
    copy = OdGsFrustumCullingVolume::createObject();
  copy->copyFrom(&volume);
  return copy;
}
}  // namespace

bool OdGsCullingVolumeShape::contains(const OdGeExtents3d& extents, bool, const OdGeTolerance& tol) const
{
  return m_pVolume->intersectionStatus(widened(extents, tol)) == OdGsCullingVolume::kInside;
}

bool OdGsCullingVolumeShape::intersects(const OdGeExtents3d& extents, bool, const OdGeTolerance& tol) const
{
  return m_pVolume->intersects(widened(extents, tol));
}

OdSiShape* OdGsCullingVolumeShape::clone() const
{
  auto* copy = new OdGsCullingVolumeShape(copyOfVolume(*m_pVolume));
  copy->m_ownsVolume = true;
  return copy;
}

void OdGsCullingVolumeShape::transformBy(const OdGeMatrix3d& xfm)
{
  if (!m_ownsVolume) {
    m_pVolume = copyOfVolume(*m_pVolume);
    m_ownsVolume = true;
  }
  m_pVolume->transformBy(xfm);
}

OdGsFrustumShape::OdGsFrustumShape(const OdGsFrustumShape& other) : OdSiShape()
{
  if (other.m_pVolume.isNull()) return;
  initWithVerticalAngle(other.m_position, other.m_direction, other.m_upVector, other.m_verticalAngle, other.m_aspect,
                        other.m_planeCount, other.m_near, other.m_far);
  transformBy(other.m_transform);
}

void OdGsFrustumShape::initWithVerticalAngle(const OdGePoint3d& position, const OdGeVector3d& direction,
                                             const OdGeVector3d& upVector, double verticalAngle, double aspect,
                                             OdUInt32 planeCount, double nearDistance, double farDistance)
{
  if (m_pVolume.isNull()) m_pVolume = OdGsFrustumCullingVolume::createObject();
  m_position = position;
  m_direction = direction;
  m_upVector = upVector;
  m_verticalAngle = verticalAngle;
  m_aspect = aspect;
  m_planeCount = planeCount;
  m_near = nearDistance;
  m_far = farDistance;
  m_transform = OdGeMatrix3d::kIdentity;
  m_pVolume->initWithVerticalAngle(position, direction, upVector, verticalAngle, aspect, planeCount, nearDistance,
                                   farDistance);
}

bool OdGsFrustumShape::contains(const OdGeExtents3d& extents, bool, const OdGeTolerance& tol) const
{
  return !m_pVolume.isNull() && m_pVolume->intersectionStatus(widened(extents, tol)) == OdGsCullingVolume::kInside;
}

bool OdGsFrustumShape::intersects(const OdGeExtents3d& extents, bool, const OdGeTolerance& tol) const
{
  return m_pVolume.isNull() || m_pVolume->intersects(widened(extents, tol));
}

void OdGsFrustumShape::transformBy(const OdGeMatrix3d& xfm)
{
  if (m_pVolume.isNull()) return;
  m_pVolume->transformBy(xfm);
  m_transform.preMultBy(xfm);
}

KIT_RX_DEFINE_CONS(OdGsOrthoCullingVolume, OdGsCullingVolume, createOrtho);
KIT_RX_DEFINE_CONS(OdGsFrustumCullingVolume, OdGsCullingVolume, createFrustum);
