// OdDbSpatialFilter: the clip of a block reference. It lives under "SPATIAL" in the
// "ACAD_FILTER" dictionary of the reference's extension dictionary and holds a 2D boundary in
// its own clip coordinate system, optional front and back planes, the two transforms that tie
// clip space to the reference as it was when the clip was made, and an enabled flag. A drawn
// reference asks it for a clip boundary record (fillClipBoundary) and pushes that record.
#pragma once
#include "database/entities/clip/OdDbFilter.h"
#include "geometry/OdGeArrays.h"

struct OdGiClipBoundary;
class OdGeExtents3d;
class OdGeMatrix3d;
class OdGePoint3d;
class OdGeVector3d;

class OdDbSpatialFilter : public OdDbFilter
{
public:
  KIT_RX_DECLARE(OdDbSpatialFilter);

  // The spatial index.
  OdRxClass* indexClass() const override;

  // A distance of 1e300 stands for a missing plane.
  static constexpr double kNoPlane = 1e300;

  // The clip-space transform becomes translation(0, 0, -elevation) x worldToPlane(normal),
  // then as defineClipByTransform.
  void defineClip(const OdGePoint2dArray& points, const OdGeVector3d& normal, double elevation,
                  double frontDistance, double backDistance, bool enabled);
  // Stores the transform, takes origin and normal from its inverse (translation and z axis),
  // the points, both distances (each plane on exactly when its distance is not 1e300) and the
  // enabled flag. The inverse block transform stays.
  void defineClipByTransform(const OdGePoint2dArray& points, const OdGeMatrix3d& clipSpaceTransform,
                             double frontDistance, double backDistance, bool enabled);
  // The stored values; elevation is minus the z of the clip-space translation.
  void queryClip(OdGePoint2dArray& points, OdGeVector3d& normal, double& elevation, double& frontDistance,
                 double& backDistance, bool& enabled) const;
  // Takes normal, point, boundary, both transforms, distances and plane flags from a record;
  // clears the inverted flag.
  void setFromClipBoundary(const OdGiClipBoundary& boundary, bool enabled);
  // The record a drawn reference pushes. The transforms are the identity where the stored ones
  // are singular; the frame is drawn by the drawing's XCLIPFRAME: 1 always, 2 only when not
  // plotting.
  void fillClipBoundary(OdGiClipBoundary& boundary, bool& enabled, bool plot) const;

  OdGeVector3d normal() const;
  OdGePoint3d origin() const;
  const OdGePoint2dArray& boundaryPoints() const;
  bool frontClipEnabled() const;
  double frontClipDistance() const;
  bool backClipEnabled() const;
  double backClipDistance() const;
  bool isClipEnabled() const;
  bool isInverted() const;
  // The clip keeps what lies outside the boundary: it is drawn and saved through its keyhole
  // boundary.
  void setInverted(bool inverted);
  const OdGeMatrix3d& inverseBlockTransform() const;
  // The inverse of the clip-space transform (a singular one counts as the identity); the
  // matrix given is returned unchanged when there is no inverse.
  OdGeMatrix3d& clipSpaceToWorld(OdGeMatrix3d& matrix) const;
  void transforms(OdGeMatrix3d& inverseBlockTransform, OdGeMatrix3d& clipSpaceTransform) const;
  void setTransforms(const OdGeMatrix3d& inverseBlockTransform, const OdGeMatrix3d& clipSpaceTransform);
  bool hasPerspectiveEye() const;
  // Only asks for read access, as the eye is a view value, not part of the clip.
  void setPerspectiveEye(const OdGePoint3d& eye);

  // Takes its boundary from a lightweight or 2D polyline (see odDbPolylineToClipBoundary),
  // mapped from the current world into clip space; the planes, normal, elevation and enabled
  // flag stay. The helper's code when it refuses the curve (nothing changed then).
  OdResult setBoundaryFromCurve(const OdDbObjectId& curveId);

  // The clip volume (the boundary swept between the back and front planes, 1e10 either way
  // where a plane is off) in the current world coordinates of the clipped reference.
  // OdError 254 with fewer than 2 boundary points, as for the next two.
  void clipVolumeExtents(OdGeExtents3d& extents) const;
  // Whether the extents meet the clip volume (a pyramid from the eye point through the
  // boundary's box for a perspective clip), compared in clip space.
  bool clipVolumeIntersects(const OdGeExtents3d& extents) const;
  // The camera of a perspective clip: the target at the middle of the boundary's box, the
  // position at the eye point (else one unit back along the block's z axis), up along the
  // block's y axis, and the box's size along the block's axes.
  void perspectiveCamera(OdGePoint3d& position, OdGePoint3d& target, OdGeVector3d& up, double& width,
                         double& height) const;

  // The object part, then the filter's fields; copy, undo and clone filers also carry the
  // inverted flag and its boundary.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbSpatialFilter(OdDbObjectImpl* impl);
  ~OdDbSpatialFilter() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSpatialFilter> OdDbSpatialFilterPtr;

// The clip boundary of a polyline: the vertices of a lightweight polyline (more than two), or of
// a 2D polyline (of a spline-fitted one only the fitted points), mapped by the matrix, repeated
// points and a closing repeat left out; cut to the rectangle (minimum, maximum) unless it is
// empty. eInvalidInput when the id opens no object, eNotThatKindOfClass for another kind of
// object, eDegenerateGeometry for fewer than three points or a boundary crossing itself.
OdResult odDbPolylineToClipBoundary(const OdDbObjectId& polylineId, const OdGeMatrix3d& matrix,
                                    const OdGePoint2dArray& rectangle, OdGePoint2dArray& points);

