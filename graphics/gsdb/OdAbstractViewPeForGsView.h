// The view protocol over a graphics view: a camera given by eye position, target and up
// vector, with no view offset, no UCS and no drawing aids of its own.
#pragma once
#include "database/layouts/OdAbstractViewPE.h"

class OdAbstractViewPeForGsView : public OdAbstractViewPE
{
public:
  KIT_RX_DECLARE(OdAbstractViewPeForGsView);
  using OdAbstractViewPE::setUcs;
  // The view's rectangle in normalised device coordinates.
  OdGePoint2d lowerLeftCorner(const OdRxObject* vp) const override;
  OdGePoint2d upperRightCorner(const OdRxObject* vp) const override;
  void setViewport(OdRxObject* vp, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const override;
  OdGePoint3d target(const OdRxObject* vp) const override;
  // Eye position minus target.
  OdGeVector3d direction(const OdRxObject* vp) const override;
  OdGeVector3d upVector(const OdRxObject* vp) const override;
  double fieldWidth(const OdRxObject* vp) const override;
  double fieldHeight(const OdRxObject* vp) const override;
  bool isPerspective(const OdRxObject* vp) const override;
  // Always (0, 0).
  OdGeVector2d viewOffset(const OdRxObject* vp) const override;
  // The protocol's copy; then a source clipped in front at its eye clips the view at the length
  // of its direction.
  void setView(OdRxObject* vp, const OdRxObject* source) const override;
  // The eye at target + direction; a direction that is tiny beside a far target is stretched to
  // the target's distance. The offset is ignored. The view's own errors pass through
  // (OdError eInvalidInput for a zero field or a zero direction).
  void setView(OdRxObject* vp, const OdGePoint3d& target, const OdGeVector3d& direction,
               const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool perspective,
               const OdGeVector2d& viewOffset) const override;
  void setLensLength(OdRxObject* vp, double lensLength) const override;
  double lensLength(const OdRxObject* vp) const override;
  bool isFrontClipped(const OdRxObject* vp) const override;
  void setFrontClipOn(OdRxObject* vp, bool on) const override;
  bool isBackClipped(const OdRxObject* vp) const override;
  void setBackClipOn(OdRxObject* vp, bool on) const override;
  // A graphics view does not clip at its eye: false, and setting it changes nothing.
  bool isFrontClipAtEye(const OdRxObject* vp) const override;
  void setFrontClipAtEye(OdRxObject* vp, bool atEye) const override;
  double frontClipDistance(const OdRxObject* vp) const override;
  void setFrontClipDistance(OdRxObject* vp, double distance) const override;
  double backClipDistance(const OdRxObject* vp) const override;
  void setBackClipDistance(OdRxObject* vp, double distance) const override;
  // Modes 0 to 6; any other value is ignored.
  void setRenderMode(OdRxObject* vp, int renderMode) const override;
  // 0 for a mode outside 1 to 6 (the bounding-box mode among them).
  int renderMode(const OdRxObject* vp) const override;
  void setVisualStyle(OdRxObject* vp, const OdDbObjectId& visualStyleId) const override;
  OdDbObjectId visualStyle(const OdRxObject* vp) const override;
  // Thaws every layer, then freezes the given ones in order.
  void setFrozenLayers(OdRxObject* vp, const OdArray<OdDbObjectId>& layerIds) const override;
  // No UCS: world axes, elevation 0; setting one changes nothing (false).
  bool hasUcs(const OdRxObject* vp) const override;
  int orthoUcs(const OdRxObject* vp, OdDbDatabase* database) const override;
  void setUcs(OdRxObject* vp, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
              const OdGeVector3d& yAxis) const override;
  bool setUcs(OdRxObject* vp, const OdDbObjectId& ucsId) const override;
  bool setUcs(OdRxObject* vp, int orthoType, OdDbDatabase* database) const override;
  OdDbObjectId ucsName(const OdRxObject* vp) const override;
  void getUcs(const OdRxObject* vp, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const override;
  double elevation(const OdRxObject* vp) const override;
  void setElevation(OdRxObject* vp, double elevation) const override;
  // The drawables' box of a view of the graphics system's own class; false for other views.
  // OdError eNotInitializedYet when that class is not registered.
  bool viewExtents(const OdRxObject* vp, OdGeBoundBlock3d& extents) const override;
  // The view's own viewing matrix.
  OdGeMatrix3d worldToEye(const OdRxObject* vp) const override;
};

// Registers the class and attaches its one extension object to graphics views, once the view
// protocol and the graphics view classes are registered (nothing before); again after the
// graphics interface was started anew. The database module's stop takes both away.
void odGsAttachViewExtension();
void odGsDetachViewExtension();
