// The view protocol of objects that carry a view of a drawing: one stateless extension object
// per viewed class, asked for through the class query, whose operations take the viewed
// object first. The interface itself builds the eye matrices and zooms a view to its extents.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

class OdDbDatabase;
class OdGeBoundBlock3d;
class OdGsView;

class OdAbstractViewPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdAbstractViewPE);

  // An object of a class the extension does not serve raises OdError_NotThatKindOfClass.
  // The viewport rectangle in normalised device coordinates.
  virtual OdGePoint2d lowerLeftCorner(const OdRxObject* vp) const = 0;
  virtual OdGePoint2d upperRightCorner(const OdRxObject* vp) const = 0;
  virtual void setViewport(OdRxObject* vp, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const = 0;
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
  // Copies the whole view of the source (any object that has this protocol: else
  // OdError_NotThatKindOfClass): render setup, camera, lens, rectangle, clipping, elevation.
  virtual void setView(OdRxObject* vp, const OdRxObject* source) const;
  virtual void setView(OdRxObject* vp, const OdGePoint3d& target, const OdGeVector3d& direction,
                       const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool perspective,
                       const OdGeVector2d& viewOffset) const = 0;
  virtual void setLensLength(OdRxObject* vp, double lensLength) const = 0;
  virtual double lensLength(const OdRxObject* vp) const = 0;
  virtual bool isFrontClipped(const OdRxObject* vp) const = 0;
  virtual void setFrontClipOn(OdRxObject* vp, bool on) const = 0;
  virtual bool isBackClipped(const OdRxObject* vp) const = 0;
  virtual void setBackClipOn(OdRxObject* vp, bool on) const = 0;
  virtual bool isFrontClipAtEye(const OdRxObject* vp) const = 0;
  virtual void setFrontClipAtEye(OdRxObject* vp, bool atEye) const = 0;
  virtual double frontClipDistance(const OdRxObject* vp) const = 0;
  virtual void setFrontClipDistance(OdRxObject* vp, double distance) const = 0;
  virtual double backClipDistance(const OdRxObject* vp) const = 0;
  virtual void setBackClipDistance(OdRxObject* vp, double distance) const = 0;
  // Render modes 0 (2D optimised) to 6 (Gouraud shaded with wireframe).
  virtual void setRenderMode(OdRxObject* vp, int renderMode) const = 0;
  virtual int renderMode(const OdRxObject* vp) const = 0;
  virtual void setVisualStyle(OdRxObject* vp, const OdDbObjectId& visualStyleId) const = 0;
  virtual OdDbObjectId visualStyle(const OdRxObject* vp) const = 0;
  // The layers frozen in the view; by default nothing is read and nothing is set.
  virtual void frozenLayers(const OdRxObject* vp, OdArray<OdDbObjectId>& layerIds) const;
  virtual void setFrozenLayers(OdRxObject* vp, const OdArray<OdDbObjectId>& layerIds) const;
  // The view carries a UCS of its own that can be copied.
  virtual bool hasUcs(const OdRxObject* vp) const = 0;
  // The orthographic view type (1 top to 6 right) the UCS matches, 0 for none.
  virtual int orthoUcs(const OdRxObject* vp, OdDbDatabase* database) const = 0;
  // Copies the UCS and elevation of the source when it has a UCS of its own: as its
  // orthographic type, else its named UCS, else its axes.
  virtual void setUcs(OdRxObject* vp, const OdRxObject* source) const;
  virtual void setUcs(OdRxObject* vp, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                      const OdGeVector3d& yAxis) const = 0;
  virtual bool setUcs(OdRxObject* vp, const OdDbObjectId& ucsId) const = 0;
  virtual bool setUcs(OdRxObject* vp, int orthoType, OdDbDatabase* database) const = 0;
  virtual OdDbObjectId ucsName(const OdRxObject* vp) const = 0;
  virtual void getUcs(const OdRxObject* vp, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const = 0;
  virtual double elevation(const OdRxObject* vp) const = 0;
  virtual void setElevation(OdRxObject* vp, double elevation) const = 0;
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

// The protocol of viewport-like database objects: their drawing aids and the graphics view
// that shows them.
class OdDbAbstractViewportData : public OdAbstractViewPE
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewportData);
  // Copies the source's viewport settings (UCS per viewport and follow, UCS icon, circle
  // sides, snap, grid); the graphics view is not copied.
  virtual void setProps(OdRxObject* vp, const OdRxObject* source) const;
  // False: the object reports the drawing's current UCS instead of its own.
  virtual bool isUcsSavedWithViewport(const OdRxObject* vp) const = 0;
  virtual void setUcsSavedWithViewport(OdRxObject* vp, bool saved) const = 0;
  virtual bool isUcsFollowModeOn(const OdRxObject* vp) const = 0;
  virtual void setUcsFollowModeOn(OdRxObject* vp, bool on) const = 0;
  virtual OdUInt16 circleSides(const OdRxObject* vp) const = 0;
  virtual void setCircleSides(OdRxObject* vp, OdUInt16 sides) const = 0;
  virtual bool isGridOn(const OdRxObject* vp) const = 0;
  virtual void setGridOn(OdRxObject* vp, bool on) const = 0;
  virtual OdGeVector2d gridIncrement(const OdRxObject* vp) const = 0;
  virtual void setGridIncrement(OdRxObject* vp, const OdGeVector2d& increment) const = 0;
  virtual bool isUcsIconVisible(const OdRxObject* vp) const = 0;
  virtual void setUcsIconVisible(OdRxObject* vp, bool visible) const = 0;
  virtual bool isUcsIconAtOrigin(const OdRxObject* vp) const = 0;
  virtual void setUcsIconAtOrigin(OdRxObject* vp, bool atOrigin) const = 0;
  virtual bool isSnapOn(const OdRxObject* vp) const = 0;
  virtual void setSnapOn(OdRxObject* vp, bool on) const = 0;
  virtual bool isSnapIsometric(const OdRxObject* vp) const = 0;
  virtual void setSnapIsometric(OdRxObject* vp, bool isometric) const = 0;
  virtual double snapAngle(const OdRxObject* vp) const = 0;
  virtual void setSnapAngle(OdRxObject* vp, double angle) const = 0;
  virtual OdGePoint2d snapBase(const OdRxObject* vp) const = 0;
  virtual void setSnapBase(OdRxObject* vp, const OdGePoint2d& base) const = 0;
  virtual OdGeVector2d snapIncrement(const OdRxObject* vp) const = 0;
  virtual void setSnapIncrement(OdRxObject* vp, const OdGeVector2d& increment) const = 0;
  // 0 left, 1 top, 2 right.
  virtual OdUInt16 snapIsoPair(const OdRxObject* vp) const = 0;
  virtual void setSnapIsoPair(OdRxObject* vp, OdUInt16 pair) const = 0;
  // The graphics view showing the object (not owned, not filed).
  virtual OdGsView* gsView(const OdRxObject* vp) const = 0;
  virtual void setGsView(OdRxObject* vp, OdGsView* view) const = 0;
};
typedef OdSmartPtr<OdDbAbstractViewportData> OdDbAbstractViewportDataPtr;

// The lens and clipping operations of OdAbstractViewPE, declared as overrides.
#define ODDB_VIEW_CLIPPING_OVERRIDES \
  void setLensLength(OdRxObject* vp, double lensLength) const override; \
  double lensLength(const OdRxObject* vp) const override; \
  bool isFrontClipped(const OdRxObject* vp) const override; \
  void setFrontClipOn(OdRxObject* vp, bool on) const override; \
  bool isBackClipped(const OdRxObject* vp) const override; \
  void setBackClipOn(OdRxObject* vp, bool on) const override; \
  bool isFrontClipAtEye(const OdRxObject* vp) const override; \
  void setFrontClipAtEye(OdRxObject* vp, bool atEye) const override; \
  double frontClipDistance(const OdRxObject* vp) const override; \
  void setFrontClipDistance(OdRxObject* vp, double distance) const override; \
  double backClipDistance(const OdRxObject* vp) const override; \
  void setBackClipDistance(OdRxObject* vp, double distance) const override;

// The drawing-aid operations of OdDbAbstractViewportData, declared as overrides.
#define ODDB_VIEWPORT_AIDS_OVERRIDES \
  bool isUcsFollowModeOn(const OdRxObject* vp) const override; \
  void setUcsFollowModeOn(OdRxObject* vp, bool on) const override; \
  OdUInt16 circleSides(const OdRxObject* vp) const override; \
  void setCircleSides(OdRxObject* vp, OdUInt16 sides) const override; \
  bool isGridOn(const OdRxObject* vp) const override; \
  void setGridOn(OdRxObject* vp, bool on) const override; \
  OdGeVector2d gridIncrement(const OdRxObject* vp) const override; \
  void setGridIncrement(OdRxObject* vp, const OdGeVector2d& increment) const override; \
  bool isUcsIconVisible(const OdRxObject* vp) const override; \
  void setUcsIconVisible(OdRxObject* vp, bool visible) const override; \
  bool isUcsIconAtOrigin(const OdRxObject* vp) const override; \
  void setUcsIconAtOrigin(OdRxObject* vp, bool atOrigin) const override; \
  bool isSnapOn(const OdRxObject* vp) const override; \
  void setSnapOn(OdRxObject* vp, bool on) const override; \
  bool isSnapIsometric(const OdRxObject* vp) const override; \
  void setSnapIsometric(OdRxObject* vp, bool isometric) const override; \
  double snapAngle(const OdRxObject* vp) const override; \
  void setSnapAngle(OdRxObject* vp, double angle) const override; \
  OdGePoint2d snapBase(const OdRxObject* vp) const override; \
  void setSnapBase(OdRxObject* vp, const OdGePoint2d& base) const override; \
  OdGeVector2d snapIncrement(const OdRxObject* vp) const override; \
  void setSnapIncrement(OdRxObject* vp, const OdGeVector2d& increment) const override; \
  OdUInt16 snapIsoPair(const OdRxObject* vp) const override; \
  void setSnapIsoPair(OdRxObject* vp, OdUInt16 pair) const override; \
  OdGsView* gsView(const OdRxObject* vp) const override; \
  void setGsView(OdRxObject* vp, OdGsView* view) const override;

// The protocol over the view and viewport records' common base.
class OdDbAbstractViewportDataForAbstractViewTabRec : public OdDbAbstractViewportData
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewportDataForAbstractViewTabRec);
  using OdAbstractViewPE::setView;
  using OdAbstractViewPE::setUcs;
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
  ODDB_VIEW_CLIPPING_OVERRIDES
  // A mode above 6 is stored as 0.
  void setRenderMode(OdRxObject* vp, int renderMode) const override;
  int renderMode(const OdRxObject* vp) const override;
  void setVisualStyle(OdRxObject* vp, const OdDbObjectId& visualStyleId) const override;
  OdDbObjectId visualStyle(const OdRxObject* vp) const override;
  bool hasUcs(const OdRxObject* vp) const override;
  int orthoUcs(const OdRxObject* vp, OdDbDatabase* database) const override;
  // OdError eInvalidAxis for axes that are not perpendicular.
  void setUcs(OdRxObject* vp, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
              const OdGeVector3d& yAxis) const override;
  bool setUcs(OdRxObject* vp, const OdDbObjectId& ucsId) const override;
  bool setUcs(OdRxObject* vp, int orthoType, OdDbDatabase* database) const override;
  OdDbObjectId ucsName(const OdRxObject* vp) const override;
  void getUcs(const OdRxObject* vp, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const override;
  double elevation(const OdRxObject* vp) const override;
  void setElevation(OdRxObject* vp, double elevation) const override;
};

// Named views: a fixed rectangle, the UCS when the view keeps one, constant drawing aids; they
// show nothing by themselves, so they have no extents.
class OdDbAbstractViewportDataForDbViewTabRec : public OdDbAbstractViewportDataForAbstractViewTabRec
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewportDataForDbViewTabRec);
  OdGePoint2d lowerLeftCorner(const OdRxObject* vp) const override;
  OdGePoint2d upperRightCorner(const OdRxObject* vp) const override;
  void setViewport(OdRxObject* vp, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const override;
  bool hasUcs(const OdRxObject* vp) const override;
  bool viewExtents(const OdRxObject* vp, OdGeBoundBlock3d& extents) const override;
  bool isUcsSavedWithViewport(const OdRxObject* vp) const override;
  // False takes the UCS away from the view; true changes nothing.
  void setUcsSavedWithViewport(OdRxObject* vp, bool saved) const override;
  ODDB_VIEWPORT_AIDS_OVERRIDES
};

// Tiled viewports: the rectangle (OdError eInvalidInput for a corner outside 0 to 1) and the
// drawing aids as stored; without a UCS of their own they report the drawing's model-space
// UCS. Their extents are those of model space in the viewport's eye coordinates (as the
// graphics system draws it when it is there), or the drawing limits when model space shows
// nothing (false when the limits are a point). OdError eNoDatabase for a record outside a drawing.
class OdDbAbstractViewportDataForDbVpTabRec : public OdDbAbstractViewportDataForAbstractViewTabRec
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewportDataForDbVpTabRec);
  OdGePoint2d lowerLeftCorner(const OdRxObject* vp) const override;
  OdGePoint2d upperRightCorner(const OdRxObject* vp) const override;
  void setViewport(OdRxObject* vp, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const override;
  OdDbObjectId ucsName(const OdRxObject* vp) const override;
  void getUcs(const OdRxObject* vp, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const override;
  double elevation(const OdRxObject* vp) const override;
  bool viewExtents(const OdRxObject* vp, OdGeBoundBlock3d& extents) const override;
  bool isUcsSavedWithViewport(const OdRxObject* vp) const override;
  void setUcsSavedWithViewport(OdRxObject* vp, bool saved) const override;
  ODDB_VIEWPORT_AIDS_OVERRIDES
};

// How the graphics system measures what a viewport object shows: the space drawn through a
// graphics view that takes the object's view, the box in that view's eye coordinates. 1 with
// the extents set, 0 when nothing is drawn, -1 when the view cannot be measured so.
typedef int (*OdDbViewExtentsMeasure)(const OdRxObject* viewport, OdDbDatabase* db, bool paperSpace,
                                      OdGeBoundBlock3d& extents);
void odDbSetViewExtentsMeasure(OdDbViewExtentsMeasure measure);

// The block a viewport object shows as paper space: a viewport entity's own block when that is
// a layout's (a paper layout that need not be the current one), else the current paper space.
OdDbObjectId odDbViewedPaperSpaceId(const OdRxObject* viewport, OdDbDatabase* db);

// The extents of model space (or paper space) as the viewport object shows them, in the eye
// coordinates of the matrix (the viewport's): drawn through the graphics system when it is
// there, else as the space's entities measure themselves; the drawing limits of that space when
// it has none. False when the limits are a point and pointLimitsFail is set.
bool odDbSpaceExtentsInEye(const OdRxObject* viewport, OdDbDatabase* db, bool paperSpace, const OdGeMatrix3d& toEye,
                           bool pointLimitsFail, OdGeBoundBlock3d& extents);

// The module's start attaches the one extension object of the viewport entity and of each
// record class; its stop takes them away, and the graphics view's one when it is attached.
void odDbAttachViewExtensions();
void odDbDetachViewExtensions();
// The graphics system attaches the graphics view's extension when it first draws a database and
// leaves here how to take it away again: the module's stop calls the function once.
void odDbSetGsViewExtensionStop(void (*stop)());
