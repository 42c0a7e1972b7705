// OdGsBaseVectorizeDevice: the device every concrete device derives from. It owns the views,
// hands out view numbers, passes context and size changes to its views, collects invalid
// rectangles and, on `update`, has each visible invalid view that meets its rectangle
// vectorized. Its views send what they draw to the device's output geometry.
#pragma once
#include "geometry/OdGsDeviceRect.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiDrawBudget.h"
#include "graphics/gs/OdGsDevice.h"
#include "runtime/OdArray.h"

class OdGiConveyorGeometry;
class OdGsBaseVectorizeView;
class OdGsViewImpl;
class OdGsBaseModule;

class OdGsBaseVectorizeDevice : public OdGsDevice
{
public:
  KIT_RX_DECLARE(OdGsBaseVectorizeDevice);
  // Device flags: bit 0 the whole device is invalid; the others are options of derived devices.
  enum {
    kInvalid = 0x1,
    kNoCulling = 0x4,  // a cached container shows every child, in order, without its spatial index
    kHighlightByRegion = 0x8,  // a whole drawable's change of highlight redraws its region from its recordings
    // The device highlights sub-entities by their markers itself: recordings hold no marker's
    // highlight, and a change of a sub-entity's highlight redraws the region from them.
    kHighlightByMarker = 0x10,
    kPhotometricLights = 0x20  // the device renders photometric lights: light nodes keep their photometric values
  };

  OdGsBaseVectorizeDevice();
  ~OdGsBaseVectorizeDevice() override;

  OdSmartPtr<OdRxDictionary> properties() override;
  OdGiContext* userGiContext() const override { return m_pUserContext.get(); }
  void setUserGiContext(OdGiContext* context) override;
  void invalidate(const OdGsDeviceRect& rect) override;
  void invalidate() override;
  bool isValid() const override;
  void update(OdGsDeviceRect* updatedRect = nullptr) override;
  using OdGsDevice::onSize;
  void onSize(const OdGsDeviceRect& outputRect) override;
  // Creates the device's kind of view (createViewObject) and attaches it; not added.
  OdGsViewPtr createView(const OdGsViewClientInfo* info = nullptr, bool enableLayerVisibilityPerView = false) override;
  // OdError_NotThatKindOfClass for a view that is not a vectorize view, eInvalidInput for a
  // view of another device.
  void addView(OdGsView* view) override;
  // OdError eInvalidIndex for an index above the number of views.
  void insertView(int index, OdGsView* view) override;
  bool eraseView(int index) override;
  bool eraseView(OdGsView* view) override;
  void eraseAllViews() override;
  int numViews() const override { return int(m_views.size()); }
  OdGsView* viewAt(int index) override;
  bool setBackgroundColor(OdUInt32 color) override;
  OdUInt32 backgroundColor() const override { return m_backgroundColor; }
  void setLogicalPalette(const OdUInt32* colors, int count) override;

  // Base: false; a device that can redraw parts of its surface answers true.
  virtual bool supportPartialUpdate() const { return false; }
  // Whether its views keep what entities draw in the graphics model they are given and play it
  // on a redraw. Base: false; a device whose views send everything through their conveyor (no
  // output of their own while an entity draws) may answer true.
  virtual bool usesGraphicsCache() const { return false; }
  // The two passes of a partial update.
  virtual void updateGeometry();
  virtual void updateScreen();
  // Base: the render type itself.
  virtual int renderTypeWeight(int renderType) const { return renderType; }
  virtual int defaultRenderType() const { return 0; }
  // A query kept for devices to come: no device answers it and nothing asks it; 0 here.
  virtual int reservedQuery(int /*query*/) { return 0; }
  // Where the views' geometry ends: device coordinates. Base: a sink that keeps nothing.
  virtual OdGiConveyorGeometry& destGeometry();

  const OdGsDeviceRect& outputRect() const { return m_deviceRect; }
  const OdArray<OdUInt32>& logicalPalette() const { return m_logicalPalette; }
  const OdArray<OdGsDeviceRect>& invalidRects() const { return m_invalidRects; }
  OdUInt32 deviceFlags() const { return m_flags; }
  OdInt32 invalidState() const { return m_invalidState; }
  // |maximum x - minimum x| and |minimum y - maximum y| of the output rectangle.
  int width() const;
  int height() const;
  // The module that created the device (held), or null.
  OdGsBaseModule* module() const { return m_pModule.get(); }
  void setModule(OdGsBaseModule* module);
  // Whether a view number is handed out and not given back.
  bool isViewIdInUse(OdInt32 id) const;
  // What the views may draw (no limits unless the device sets them), counted over every pass
  // (the measure of the views' extents too) until the device resets it; once it is spent the
  // views draw nothing more.
  OdGiDrawBudget& drawBudget() { return m_drawBudget; }
  const OdGiDrawBudget& drawBudget() const { return m_drawBudget; }

protected:
  // The view of this device's kind: its module's view, or without a module a plain vectorize view.
  virtual OdGsViewPtr createViewObject();
  // Sets or clears an option (kNoCulling, kHighlightByRegion, kHighlightByMarker); bit 0 stays the device's own.
  void setDeviceOption(OdUInt32 option, bool on)
  {
    option &= ~OdUInt32(kInvalid);
    m_flags = on ? (m_flags | option) : (m_flags & ~option);
  }

private:
  friend class OdGsViewImpl;
  friend class OdGsBaseVectorizeView;   // tells which regions an entity drawn anew invalidates
  OdInt32 takeViewId(OdGsViewImpl* view);
  void giveBackViewId(OdGsViewImpl* view, OdInt32 id);
  static OdGsBaseVectorizeView& cast(OdGsView* view);
  void placeView(int index, OdGsView* view);
  // Whether the update draws the view: visible, invalid, meeting the device.
  static bool drawsAtUpdate(const OdGsBaseVectorizeView& view);
  void vectorize(OdGsBaseVectorizeView& view);
  // Before any view draws, each view that will draw takes the changes it learns of at its turn
  // (its models' changed layers, its own frozen layers, models that ask for a whole redraw), so
  // that the regions they invalidate are invalid for the views drawn before it too.
  void takeChangesBeforeDrawing();
  // A screen pass of a partial update: the rectangles invalidated while it runs are kept apart,
  // unmerged (m_drawnAnewRects, m_changedRects), and the rectangles it draws stay as they are.
  void screenPass();
  // After an aborted update or a failed screen pass: what was invalidated while the views drew
  // is invalid on the device (m_viewsDrawing is off).
  void keepInvalidatedWhileDrawing();
  // Every view and the device invalid whole, the rectangles dropped (they are covered).
  void becomeInvalidWhole();
  // After the first screen pass of a partial update: the regions invalidated while the views
  // drew are drawn again in further screen passes over those rectangles alone, for two rounds
  // at most. A region where an entity drawn anew draws now is left out when it lies inside a
  // rectangle drawn already in this update (what lies there was drawn in its present state);
  // any other region (a change made while the views drew) is drawn again. A device made invalid
  // whole meanwhile draws whole again, once, and ends the rounds. What a further round would
  // draw waits for the next update: the answer, or the device left invalid whole. covered gains
  // the rectangles drawn.
  OdArray<OdGsDeviceRect> redrawRegionsInvalidatedWhileDrawing(OdArray<OdGsDeviceRect>& covered);

  OdGiContextPtr m_pUserContext;
  OdSmartPtr<OdGsBaseModule> m_pModule;
  OdArray<OdInt32> m_freeViewIds;
  OdInt32 m_nextViewId = 0;
  OdArray<OdGsViewPtr> m_views;
  OdArray<OdUInt32> m_logicalPalette;
  OdUInt32 m_backgroundColor = 0;
  OdGsDeviceRect m_deviceRect;
  OdUInt32 m_flags = kInvalid;
  OdGiDrawBudget m_drawBudget;
  OdArray<OdGsDeviceRect> m_invalidRects;
  OdArray<OdGsDeviceRect> m_drawnAnewRects;   // where entities drawn anew draw now, in a screen pass
  OdArray<OdGsDeviceRect> m_changedRects;      // other regions invalidated in a screen pass
  bool m_viewsDrawing = false;                 // a screen pass, or the views' loop of an update
  bool m_drawnAnew = false;                    // a view invalidates where an entity drawn anew draws
  bool m_invalidatedWhileDrawing = false;      // invalidate() was called while the views drew
  OdInt32 m_invalidState = -1;
  OdArray<OdGsViewImpl*> m_attachedViews;   // every view with a number of this device, not held
};
typedef OdSmartPtr<OdGsBaseVectorizeDevice> OdGsBaseVectorizeDevicePtr;
