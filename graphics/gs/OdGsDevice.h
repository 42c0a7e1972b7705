// OdGsDevice: an output surface with an ordered list of views, a rectangle in pixels, a
// background colour, a logical palette and the drawing context its views use. It keeps track
// of what needs redrawing; `update` brings every view that needs it up to date.
#pragma once
#include "geometry/OdGsDeviceRect.h"
#include "graphics/gs/OdGsView.h"
#include "runtime/OdRxObject.h"

class OdGiContext;
class OdRxDictionary;

// A device rectangle in doubles: minimum x, minimum y, maximum x, maximum y.
struct OdGsDeviceRectDouble
{
  double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
  OdGsDeviceRectDouble() = default;
  OdGsDeviceRectDouble(double x0, double y0, double x1, double y1) : xMin(x0), yMin(y0), xMax(x1), yMax(y1) {}
};

class OdGsDevice : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGsDevice);
  virtual OdSmartPtr<OdRxDictionary> properties() = 0;
  virtual OdGiContext* userGiContext() const = 0;
  // Null installs the static default context.
  virtual void setUserGiContext(OdGiContext* context) = 0;
  virtual void invalidate(const OdGsDeviceRect& rect) = 0;
  virtual void invalidate() = 0;
  virtual bool isValid() const = 0;
  // Vectorizes what needs it; the updated area goes to updatedRect when given.
  virtual void update(OdGsDeviceRect* updatedRect = nullptr) = 0;
  // Rounds each coordinate (OdError eAnArithmeticOverflow out of the 32-bit range).
  virtual void onSize(const OdGsDeviceRectDouble& outputRect);
  virtual void onSize(const OdGsDeviceRect& outputRect) = 0;
  virtual OdGsViewPtr createView(const OdGsViewClientInfo* info = nullptr, bool enableLayerVisibilityPerView = false) = 0;
  virtual void addView(OdGsView* view) = 0;
  virtual void insertView(int index, OdGsView* view) = 0;
  virtual bool eraseView(int index) = 0;
  virtual bool eraseView(OdGsView* view) = 0;
  virtual void eraseAllViews() = 0;
  virtual int numViews() const = 0;
  virtual OdGsView* viewAt(int index) = 0;
  virtual bool setBackgroundColor(OdUInt32 color) = 0;
  virtual OdUInt32 backgroundColor() const = 0;
  virtual void setLogicalPalette(const OdUInt32* colors, int count) = 0;
};
typedef OdSmartPtr<OdGsDevice> OdGsDevicePtr;
