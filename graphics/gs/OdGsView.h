// OdGsView: one camera onto an output device: a rectangle of the device, the drawables it
// shows and the settings the vectorizer reads while it draws them.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGsDeviceRect.h"
#include "graphics/gi/OdGiTypes.h"
#include "runtime/OdRxObject.h"

class OdGeMatrix3d;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector3d;
class OdGiContext;
class OdGiDrawable;
class OdGsDevice;
class OdGsModel;
struct OdGsDeviceRectDouble;

// What a client tells a view about itself; the viewport id read back is the device's view number.
struct OdGsViewClientInfo
{
  OdInt32 viewportId = -1;
  OdInt32 acadWindowId = 0;
  OdDbStub* viewportObjectId = nullptr;
  OdUInt32 clientFlags = 0;
};

class OdGsView : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGsView);
  enum Projection { kParallel = 0, kPerspective = 1 };

  virtual OdGsDevice* device() const = 0;
  virtual OdGiContext* userGiContext() const = 0;
  virtual void setUserGiContext(OdGiContext* context) = 0;
  virtual double lineweightToDcScale() const = 0;
  virtual void setLineweightToDcScale(double scale) = 0;
  virtual void setLineweightEnum(int numLineweights, const OdUInt8* lineweights) = 0;
  // Rounds each coordinate (OdError eAnArithmeticOverflow out of the 32-bit range).
  virtual void setViewport(const OdGsDeviceRectDouble& screenRect);
  virtual void setViewport(const OdGsDeviceRect& screenRect) = 0;
  // In normalised device coordinates (0 to 1 across the device).
  virtual void setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) = 0;
  virtual void getViewport(OdGsDeviceRectDouble& screenRect) const;
  virtual void getViewport(OdGsDeviceRect& screenRect) const = 0;
  virtual void getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const = 0;
  // Contours in device pixels that the view is clipped to; none: the view's rectangle. A count
  // below 0, a contour of fewer than 3 vertices or missing arrays raise OdError eInvalidInput.
  virtual void setViewportClipRegion(int numContours, const int* numVertices, const OdGePoint2d* vertices) = 0;
  virtual void viewportClipRegion(OdArray<int>& counts, OdGePoint2dArray& vertices) const = 0;
  // OdError eInvalidInput for a zero field, a camera at its target or an up vector along the
  // view direction; the camera is then unchanged.
  virtual void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                       double fieldWidth, double fieldHeight, Projection projection = kParallel) = 0;
  virtual OdGePoint3d position() const = 0;
  virtual OdGePoint3d target() const = 0;
  virtual OdGeVector3d upVector() const = 0;
  virtual double lensLength() const = 0;
  virtual void setLensLength(double lensLength) = 0;
  virtual bool isPerspective() const = 0;
  virtual double fieldWidth() const = 0;
  virtual double fieldHeight() const = 0;
  virtual void setEnableFrontClip(bool enable) = 0;
  virtual bool isFrontClipped() const = 0;
  virtual void setFrontClip(double distance) = 0;
  virtual double frontClip() const = 0;
  virtual void setEnableBackClip(bool enable) = 0;
  virtual bool isBackClipped() const = 0;
  virtual void setBackClip(double distance) = 0;
  virtual double backClip() const = 0;
  virtual OdGeMatrix3d viewingMatrix() const = 0;
  virtual OdGeMatrix3d projectionMatrix() const = 0;
  virtual OdGeMatrix3d screenMatrix() const = 0;
  virtual OdGeMatrix3d worldToDeviceMatrix() const = 0;
  virtual OdGeMatrix3d objectToDeviceMatrix() const = 0;
  virtual void setMode(OdGiRenderMode mode) = 0;
  virtual OdGiRenderMode mode() const = 0;
  // OdError eNullObjectPointer for a null drawable.
  virtual bool add(OdGiDrawable* drawable, OdGsModel* model) = 0;
  virtual bool erase(OdGiDrawable* drawable) = 0;
  virtual void eraseAll() = 0;
  virtual void invalidate() = 0;
  virtual void invalidate(const OdGsDeviceRect& rect) = 0;
  virtual bool isValid() const = 0;
  virtual void update() = 0;
  virtual void hide() = 0;
  virtual void show() = 0;
  virtual bool isVisible() const = 0;
  virtual void freezeLayer(OdDbStub* layerId) = 0;
  virtual void thawLayer(OdDbStub* layerId) = 0;
  virtual void clearFrozenLayers() = 0;
  // The graphics models of the view's drawables forget what they cached for this view.
  virtual void invalidateCachedViewportGeometry() = 0;
  virtual void dolly(double x, double y, double z) = 0;
  // Turns the up vector about the view direction.
  virtual void roll(double angle) = 0;
  // Moves the camera about the target: first about the x axis, then about the up vector.
  virtual void orbit(double x, double y) = 0;
  // Turns the camera about its own position: the target moves.
  virtual void pan(double x, double y) = 0;
  // A device point inside the clip region (odd number of contours around it) or, without one,
  // inside the view's rectangle.
  virtual bool isPointInViewport(const OdGePoint2d& devicePoint) const = 0;
  virtual void zoom(double factor) = 0;
  virtual void setLinetypeScaleMultiplier(double multiplier) = 0;
  virtual void setViewportBorderVisibility(bool visible) = 0;
  virtual bool isViewportBorderVisible() const = 0;
  // The border's colour (red in the low byte) and its width in pixels.
  virtual void setViewportBorderProperties(OdUInt32 color, int width) = 0;
  virtual void getViewportBorderProperties(OdUInt32& color, int& width) const = 0;
  // A new view made by the device with this view's client information (not added to the
  // device), with this view's parameters and drawables when asked; null without a device.
  virtual OdSmartPtr<OdGsView> cloneView(bool cloneViewParameters = true, bool cloneGeometry = false) = 0;
  // The target takes this view's camera, viewport, clipping, border, frozen layers, lineweight
  // and linetype settings and visibility.
  virtual void viewParameters(OdGsView* target) const = 0;
  // The linetype scale multiplier taken when the linetyper asks for the second one.
  virtual void setSecondLinetypeScaleMultiplier(double multiplier) = 0;
  // 0, 1 or 2 (any other value counts as 2); read by the devices before they draw the view.
  virtual void setClearMode(int mode) = 0;
  virtual int clearMode() const = 0;
  // The view number the device gave as viewport id, and the other fields as set.
  virtual void clientViewInfo(OdGsViewClientInfo& info) const;
};
typedef OdSmartPtr<OdGsView> OdGsViewPtr;
