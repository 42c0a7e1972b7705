// The view protocol of objects that carry a view of a drawing: one stateless extension object
// per viewed class, asked for through the class query, whose operations take the viewed
// object first. The interface itself builds the eye matrices and zooms a view to its extents.
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdRxObject.h"

class OdGeBoundBlock3d;

class OdAbstractViewPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdAbstractViewPE);

  // An object of a class the extension does not serve raises OdError_NotThatKindOfClass.
  // The point at the centre of the view: the stored target moved by the view offset.
  virtual OdGePoint3d target(const OdRxObject* vp) const = 0;
  // From the target towards the eye.
  virtual OdGeVector3d direction(const OdRxObject* vp) const = 0;
  virtual OdGeVector3d upVector(const OdRxObject* vp) const = 0;
  virtual double fieldWidth(const OdRxObject* vp) const = 0;
  virtual double fieldHeight(const OdRxObject* vp) const = 0;
  virtual bool isPerspective(const OdRxObject* vp) const = 0;
  // The view centre relative to the stored target, in the axes of the view plane.
  virtual OdGeVector2d viewOffset(const OdRxObject* vp) const = 0;
  virtual void setView(OdRxObject* vp, const OdGePoint3d& target, const OdGeVector3d& direction,
                       const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool perspective,
                       const OdGeVector2d& viewOffset) const = 0;
  virtual double lensLength(const OdRxObject* vp) const = 0;
  // The extents of what the view shows, in eye coordinates; false when there are none.
  virtual bool viewExtents(const OdRxObject* vp, OdGeBoundBlock3d& extents) const = 0;
  // Sets the view on the extents (null: the view's own extents), the field of a parallel view
  // scaled by the factor; false, with nothing changed, when there are no extents.
  virtual bool zoomExtents(OdRxObject* vp, const OdGeBoundBlock3d* extents, double factor) const;
  // Eye coordinates: x to the right, y up, z towards the eye, the target at the origin.
  virtual OdGeMatrix3d worldToEye(const OdRxObject* vp) const;
  virtual OdGeMatrix3d eyeToWorld(const OdRxObject* vp) const;
};
typedef OdSmartPtr<OdAbstractViewPE> OdAbstractViewPEPtr;

// The protocol of viewport-like database objects.
class OdDbAbstractViewportData : public OdAbstractViewPE
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewportData);
};
typedef OdSmartPtr<OdDbAbstractViewportData> OdDbAbstractViewportDataPtr;

// The protocol over the view and viewport records' common base.
class OdDbAbstractViewportDataForAbstractViewTabRec : public OdDbAbstractViewportData
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewportDataForAbstractViewTabRec);
  OdGePoint3d target(const OdRxObject* vp) const override;
  // A direction of exactly zero length is reported as (0,0,1).
  OdGeVector3d direction(const OdRxObject* vp) const override;
  // The arbitrary-axis y direction of the direction, turned by the record's twist.
  OdGeVector3d upVector(const OdRxObject* vp) const override;
  double fieldWidth(const OdRxObject* vp) const override;
  double fieldHeight(const OdRxObject* vp) const override;
  bool isPerspective(const OdRxObject* vp) const override;
  OdGeVector2d viewOffset(const OdRxObject* vp) const override;
  // Direction, target and centre, field size, perspective and the twist of the up vector.
  void setView(OdRxObject* vp, const OdGePoint3d& target, const OdGeVector3d& direction,
               const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool perspective,
               const OdGeVector2d& viewOffset) const override;
  double lensLength(const OdRxObject* vp) const override;
};

// Named views: they show nothing by themselves, so they have no extents.
class OdDbAbstractViewportDataForDbViewTabRec : public OdDbAbstractViewportDataForAbstractViewTabRec
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewportDataForDbViewTabRec);
  bool viewExtents(const OdRxObject* vp, OdGeBoundBlock3d& extents) const override;
};

// Tiled viewports: the extents of model space in the viewport's eye coordinates, or the
// drawing limits when model space has none (false when the limits are a point). OdError eNoDatabase
// for a record outside a drawing.
class OdDbAbstractViewportDataForDbVpTabRec : public OdDbAbstractViewportDataForAbstractViewTabRec
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewportDataForDbVpTabRec);
  bool viewExtents(const OdRxObject* vp, OdGeBoundBlock3d& extents) const override;
};

// The module's start attaches the one extension object of each record class, its stop takes
// them away.
void odDbAttachViewExtensions();
void odDbDetachViewExtensions();
