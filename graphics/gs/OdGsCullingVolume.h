// Culling volumes: the part of model space a view can show, and whether a bounding shape meets
// it. An orthographic volume is a plan rectangle (view along +Z with +Y up) or an oriented block
// whose depth does not count; a frustum is up to six planes whose normals point inwards. Every
// answer errs on the side of drawing: what is not provably outside meets the volume.
#pragma once
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gs/OdSiSpatialIndex.h"
#include "runtime/OdRxObject.h"

// A shape tested against a volume; shapeKind() tells which of the classes below it is.
class OdGsCullingShape
{
public:
  enum Kind { kBox = 0, kSphere = 1, kBoundBlock = 2 };
  virtual ~OdGsCullingShape() = default;
  virtual int shapeKind() const = 0;
};

// An axis-aligned box in model coordinates.
class OdGsCullingBox : public OdGsCullingShape
{
public:
  OdGsCullingBox(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) : m_min(minPoint), m_max(maxPoint) {}
  int shapeKind() const override { return kBox; }
  OdGePoint3d m_min, m_max;
};

// The radius is taken without its sign.
class OdGsCullingSphere : public OdGsCullingShape
{
public:
  OdGsCullingSphere(const OdGePoint3d& center, double radius) : m_center(center), m_radius(radius) {}
  int shapeKind() const override { return kSphere; }
  OdGePoint3d m_center;
  double m_radius;
};

class OdGsCullingBoundBlock : public OdGsCullingShape
{
public:
  explicit OdGsCullingBoundBlock(const OdGeBoundBlock3d& block) : m_block(block) {}
  int shapeKind() const override { return kBoundBlock; }
  OdGeBoundBlock3d m_block;
};

class OdGsCullingVolume : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGsCullingVolume);
  enum Type { kOrtho = 0, kFrustum = 1 };
  enum Status { kOutside = 0, kCrossing = 1, kInside = 2 };
  virtual int type() const = 0;
  virtual bool intersects(const OdGsCullingShape& shape) const = 0;
  // kOutside, kCrossing (meets the boundary) or kInside.
  virtual int intersectionStatus(const OdGsCullingShape& shape) const = 0;
  virtual void transformBy(const OdGeMatrix3d& xfm) = 0;
};
typedef OdSmartPtr<OdGsCullingVolume> OdGsCullingVolumePtr;

class OdGsOrthoCullingVolume : public OdGsCullingVolume
{
public:
  KIT_RX_DECLARE(OdGsOrthoCullingVolume);
  // The block of the given width and height about the position, across the direction with the
  // up vector; a plan rectangle when the direction is +Z and the up vector +Y.
  virtual void init(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                    double width, double height) = 0;
  // 0: plan rectangle, 1: oriented block.
  virtual int mode() const = 0;
  // Mode 1: the block's edges lie along the axes.
  virtual bool isAxisAligned() const = 0;
};
typedef OdSmartPtr<OdGsOrthoCullingVolume> OdGsOrthoCullingVolumePtr;

class OdGsFrustumCullingVolume : public OdGsCullingVolume
{
public:
  KIT_RX_DECLARE(OdGsFrustumCullingVolume);
  // The near width from the horizontal angle; the near height from the aspect (width / height)
  // when byAspect, else from aspectOrVerticalAngle as the vertical angle. Angles in radians;
  // planeCount (at most 6) planes are tested: bottom, right, top, left, near, far.
  virtual void initWithHorizontalAngle(const OdGePoint3d& position, const OdGeVector3d& direction,
                                       const OdGeVector3d& upVector, double horizontalAngle, bool byAspect,
                                       double aspectOrVerticalAngle, OdUInt32 planeCount, double nearDistance,
                                       double farDistance) = 0;
  virtual void initWithVerticalAngle(const OdGePoint3d& position, const OdGeVector3d& direction,
                                     const OdGeVector3d& upVector, double verticalAngle, double aspect,
                                     OdUInt32 planeCount, double nearDistance, double farDistance) = 0;
  virtual OdUInt32 planeCount() const = 0;
};
typedef OdSmartPtr<OdGsFrustumCullingVolume> OdGsFrustumCullingVolumePtr;

// A frustum as a query shape that holds its own volume (made at the first init): a copy is a
// frustum of its own, built alike and moved by the same transforms.
class OdGsFrustumShape : public OdSiShape
{
public:
  OdGsFrustumShape() = default;
  OdGsFrustumShape(const OdGsFrustumShape& other);
  OdGsFrustumShape& operator=(const OdGsFrustumShape&) = delete;
  // As OdGsFrustumCullingVolume::initWithVerticalAngle; the transforms so far are forgotten.
  void initWithVerticalAngle(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                             double verticalAngle, double aspect, OdUInt32 planeCount, double nearDistance,
                             double farDistance);
  // Boxes widened by the tolerance, as OdGsCullingVolumeShape; before the first init every box
  // meets the shape and none lies inside it.
  bool contains(const OdGeExtents3d& extents, bool planar, const OdGeTolerance& tol) const override;
  bool intersects(const OdGeExtents3d& extents, bool planar, const OdGeTolerance& tol) const override;
  OdSiShape* clone() const override { return new OdGsFrustumShape(*this); }
  void transformBy(const OdGeMatrix3d& xfm) override;

private:
  OdGsFrustumCullingVolumePtr m_pVolume;
  OdGePoint3d m_position;
  OdGeVector3d m_direction, m_upVector;
  double m_verticalAngle = 0.0, m_aspect = 1.0, m_near = 0.0, m_far = 0.0;
  OdUInt32 m_planeCount = 0;
  OdGeMatrix3d m_transform;   // what the volume was moved by since its init
};

// A volume as a query shape of the spatial index: boxes widened by the index's tolerance. The
// shape holds the volume (one reference, which others may share); a copy holds a copy of it, and
// a transform moves a copy of its own, never the shared one.
class OdGsCullingVolumeShape : public OdSiShape
{
public:
  explicit OdGsCullingVolumeShape(const OdGsCullingVolumePtr& volume) : m_pVolume(volume) {}
  bool contains(const OdGeExtents3d& extents, bool planar, const OdGeTolerance& tol) const override;
  bool intersects(const OdGeExtents3d& extents, bool planar, const OdGeTolerance& tol) const override;
  OdSiShape* clone() const override;
  void transformBy(const OdGeMatrix3d& xfm) override;

private:
  OdGsCullingVolumePtr m_pVolume;
  bool m_ownsVolume = false;   // the volume is a copy no one else holds
};
