// Layout helpers: a device that wraps another device (the one that draws) and binds it to one
// layout of a drawing. The model helper shows model space through the tiled viewports named
// "*Active"; the paper helper shows a paper layout through one overall view of the sheet and
// one view per viewport entity, placed and scaled where the viewport lies on the sheet and
// clipped to it. Callers draw through the helper as through a plain device. Unless the context
// turns links off, a change of the drawing makes the device invalid, so that the next update
// draws it; callers release their helpers before their databases.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gs/OdGsDevice.h"

class OdDbViewport;
class OdGiContextForDbDatabase;
class OdGsModel;

class OdGsLayoutHelper : public OdGsDevice
{
public:
  virtual OdDbObjectId layoutId() const = 0;
  // The active view, or null when the helper has none.
  virtual OdGsViewPtr activeView() const = 0;
  // OdError eInvalidInput for a view that is not on the device.
  virtual bool setActiveViewport(OdGsView* view) = 0;
  // False, with nothing changed, when no view shows the viewport object.
  virtual bool setActiveViewport(const OdDbObjectId& viewportId) = 0;
  // The topmost visible view that contains the device point.
  virtual bool setActiveViewport(const OdGePoint2d& devicePoint) = 0;
  // The graphics cache shared by the views.
  virtual OdGsModel* gsModel() = 0;
  virtual OdGsDevicePtr underlyingDevice() const = 0;
};
typedef OdSmartPtr<OdGsLayoutHelper> OdGsLayoutHelperPtr;

class OdGsModelLayoutHelper : public OdGsLayoutHelper
{
};
typedef OdSmartPtr<OdGsModelLayoutHelper> OdGsModelLayoutHelperPtr;

class OdGsPaperLayoutHelper : public OdGsLayoutHelper
{
public:
  // The view of the sheet (the layout's overall viewport).
  virtual OdGsViewPtr overallView() const = 0;
  // OdError eInvalidInput for a view that is not on the device.
  virtual bool setOverallView(OdGsView* view) = 0;
  // The view takes the viewport's camera, frozen layers and place on the sheet.
  virtual void setupViewFromViewport(OdGsView* view, const OdDbViewport* viewport) = 0;
  OdGsViewPtr addViewport(const OdDbViewport* viewport) { return insertViewport(-1, viewport); }
  // Creates the view of a viewport entity at index (-1 appends); it draws model space.
  virtual OdGsViewPtr insertViewport(int index, const OdDbViewport* viewport) = 0;
};
typedef OdSmartPtr<OdGsPaperLayoutHelper> OdGsPaperLayoutHelperPtr;

// Binds the device to the database's current layout (model space when TILEMODE is on). The
// context must hold a database (OdError eNoDatabase); a paper space whose block record does
// not open gives back the device itself.
OdGsDevicePtr odGsSetupActiveLayoutViews(OdGsDevice* device, OdGiContextForDbDatabase* context);
// Binds the device to the layout. OdError eNullObjectId for a null layout id, the open error
// for one that does not open, OdError_NotThatKindOfClass for an object that is not a layout,
// eInvalidOwnerObject for a layout whose block record does not open.
OdGsDevicePtr odGsSetupLayoutViews(const OdDbObjectId& layoutId, OdGsDevice* device,
                                   OdGiContextForDbDatabase* context);
// Offers the helpers to the database's protocol extension (its layout view helper and plot
// set-up); done when a drawing context first takes a database.
void odGsOfferLayoutHelpers();

class OdDbDatabase;
class OdGsCache;
// The graphics node a drawing holds while a layout helper's cache follows it: the drawing's own
// address, a mark that is never used as a cache.
inline OdGsCache* odGsFollowedDrawingMark(OdDbDatabase* database) { return reinterpret_cast<OdGsCache*>(database); }
