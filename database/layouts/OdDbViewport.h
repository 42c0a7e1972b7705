// OdDbViewport: the paper-space rectangle through which model space is shown, with its
// model-space view, drawing aids, UCS and frozen layers.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbViewport : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbViewport);

  // Getters need read access, setters write access; values are stored as given unless noted.
  OdGePoint3d centerPoint() const;
  void setCenterPoint(const OdGePoint3d& point);
  double width() const;
  void setWidth(double width);
  double height() const;
  void setHeight(double height);

  OdGePoint3d viewTarget() const;
  void setViewTarget(const OdGePoint3d& target);
  OdGeVector3d viewDirection() const;
  void setViewDirection(const OdGeVector3d& direction);
  double viewHeight() const;
  void setViewHeight(double height);
  OdGePoint2d viewCenter() const;
  void setViewCenter(const OdGePoint2d& center);
  double twistAngle() const;
  void setTwistAngle(double angle);
  double lensLength() const;
  void setLensLength(double length);
  double frontClipDistance() const;
  void setFrontClipDistance(double distance);
  double backClipDistance() const;
  void setBackClipDistance(double distance);

  // Status flags.
  bool isPerspectiveOn() const;
  void setPerspectiveOn();
  void setPerspectiveOff();
  bool isFrontClipOn() const;
  void setFrontClipOn();
  void setFrontClipOff();
  bool isBackClipOn() const;
  void setBackClipOn();
  void setBackClipOff();
  bool isUcsFollowModeOn() const;
  void setUcsFollowModeOn();
  void setUcsFollowModeOff();
  bool isFrontClipAtEyeOn() const;
  void setFrontClipAtEyeOn();
  void setFrontClipAtEyeOff();
  bool isUcsIconVisible() const;
  void setUcsIconVisible();
  void setUcsIconInvisible();
  bool isUcsIconAtOrigin() const;
  void setUcsIconAtOrigin();
  void setUcsIconAtCorner();
  bool isFastZoomOn() const;
  void setFastZoomOn();
  void setFastZoomOff();
  bool isSnapOn() const;
  void setSnapOn();
  void setSnapOff();
  bool isGridOn() const;
  void setGridOn();
  void setGridOff();
  bool isSnapIsometric() const;
  void setSnapIsometric();
  void setSnapStandard();
  bool hiddenLinesRemoved() const;
  void removeHiddenLines();
  void showHiddenLines();
  bool isLocked() const;
  void setLocked();
  void setUnlocked();
  bool isNonRectClipOn() const;
  void setNonRectClipOn();
  void setNonRectClipOff();
  bool isOn() const;
  void setOn();
  void setOff();
  bool isGridBoundToLimits() const;
  void setGridBoundToLimits(bool bound);
  bool isGridAdaptive() const;
  void setGridAdaptive(bool adaptive);
  bool isGridSubdivisionRestricted() const;
  void setGridSubdivisionRestricted(bool restricted);
  bool isGridFollow() const;
  void setGridFollow(bool follow);

  OdInt16 circleSides() const;
  void setCircleSides(OdInt16 sides);
  double snapAngle() const;
  void setSnapAngle(double angle);
  OdGePoint2d snapBase() const;
  void setSnapBase(const OdGePoint2d& base);
  OdGeVector2d snapIncrement() const;
  // Ignored unless both components are at least 1e-13.
  void setSnapIncrement(const OdGeVector2d& increment);
  OdInt16 snapIsoPair() const;
  void setSnapIsoPair(OdInt16 pair);
  OdGeVector2d gridIncrement() const;
  void setGridIncrement(const OdGeVector2d& increment);
  OdInt16 gridMajor() const;
  void setGridMajor(OdInt16 major);
  double elevation() const;
  void setElevation(double elevation);
  bool isUcsSavedWithViewport() const;
  void setUcsPerViewport(bool saved);
  OdString plotStyleSheet() const;
  void setPlotStyleSheet(const OdString& name);
  OdDbObjectId nonRectClipEntityId() const;
  void setNonRectClipEntityId(const OdDbObjectId& id);

  // Layers frozen in this viewport: each id at most once.
  void getFrozenLayerList(OdArray<OdDbObjectId>& ids) const;
  void freezeLayersInViewport(const OdArray<OdDbObjectId>& ids);
  void thawLayersInViewport(const OdArray<OdDbObjectId>& ids);
  void thawAllLayersInViewport();
  bool isLayerFrozenInViewport(const OdDbObjectId& id) const;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbViewport(OdDbObjectImpl* impl);
  ~OdDbViewport() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbViewport> OdDbViewportPtr;
