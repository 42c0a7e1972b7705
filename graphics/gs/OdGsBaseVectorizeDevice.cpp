// The vectorize device: views, view numbers, invalid rectangles and the update of its views.
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/vectorizer/OdGiWorldDrawImpl.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsFlagOn.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxDictionary.h"

KIT_RX_DEFINE(OdGsDevice, OdRxObject);
KIT_RX_DEFINE(OdGsBaseVectorizeDevice, OdGsDevice);

void OdGsDevice::onSize(const OdGsDeviceRectDouble& r)
{
  onSize(OdGsDeviceRect(odRoundToInt(r.xMin), odRoundToInt(r.yMin), odRoundToInt(r.xMax), odRoundToInt(r.yMax)));
}

void OdGsView::setViewport(const OdGsDeviceRectDouble& r)
{
  setViewport(OdGsDeviceRect(odRoundToInt(r.xMin), odRoundToInt(r.yMin), odRoundToInt(r.xMax), odRoundToInt(r.yMax)));
}

void OdGsView::getViewport(OdGsDeviceRectDouble& r) const
{
  OdGsDeviceRect i;
  getViewport(i);
  r = OdGsDeviceRectDouble(i.m_min.x, i.m_min.y, i.m_max.x, i.m_max.y);
}

void OdGsView::clientViewInfo(OdGsViewClientInfo& info) const { info = OdGsViewClientInfo(); }

namespace
{
OdGsDeviceRect normalised(const OdGsDeviceRect& r)
{
  return OdGsDeviceRect(std::min(r.m_min.x, r.m_max.x), std::min(r.m_min.y, r.m_max.y),
                        std::max(r.m_min.x, r.m_max.x), std::max(r.m_min.y, r.m_max.y));
}

// Ranges at most 9 pixels apart (or overlapping) on one axis.
bool close(OdInt32 aMin, OdInt32 aMax, OdInt32 bMin, OdInt32 bMax)
{
  return OdInt64(aMin) - bMax <= 9 && OdInt64(bMin) - aMax <= 9;
}
}  // namespace

OdGsBaseVectorizeDevice::OdGsBaseVectorizeDevice() : m_pUserContext(&odGiDummyContext()) {}

// Views still alive (held elsewhere) forget the device instead of reaching it later.
OdGsBaseVectorizeDevice::~OdGsBaseVectorizeDevice()
{
  eraseAllViews();
  for (OdGsViewImpl* view : m_attachedViews) view->m_pDevice = nullptr;
}

OdSmartPtr<OdRxDictionary> OdGsBaseVectorizeDevice::properties() { return OdSmartPtr<OdRxDictionary>(); }

OdGiConveyorGeometry& OdGsBaseVectorizeDevice::destGeometry() { return OdGiEmptyGeometry::kVoid(); }

OdGsBaseVectorizeView& OdGsBaseVectorizeDevice::cast(OdGsView* view)
{
  OdGsBaseVectorizeView* v = dynamic_cast<OdGsBaseVectorizeView*>(view);
  if (!v) throw OdError_NotThatKindOfClass(view ? view->isA() : nullptr, OdGsViewImpl::desc());
  return *v;
}

void OdGsBaseVectorizeDevice::setUserGiContext(OdGiContext* context)
{
  for (OdGsViewPtr& view : m_views) view->setUserGiContext(context);
  m_pUserContext = context ? context : &odGiDummyContext();
}

void OdGsBaseVectorizeDevice::invalidate()
{
  // A change while the views draw may reach what a view drew before it: also a device invalid
  // whole draws again.
  if (m_viewsDrawing) m_invalidatedWhileDrawing = true;
  if (m_flags & kInvalid) return;
  becomeInvalidWhole();
}

void OdGsBaseVectorizeDevice::becomeInvalidWhole()
{
  for (OdGsViewPtr& view : m_views) cast(view.get()).markInvalid();
  m_invalidRects.clear();
  m_flags |= kInvalid;
  m_invalidState = -1;
}

void OdGsBaseVectorizeDevice::invalidate(const OdGsDeviceRect& rect)
{
  if ((m_flags & kInvalid) && !m_viewsDrawing) return;
  if (!supportPartialUpdate()) {
    invalidate();
    return;
  }
  const OdGsDeviceRect device = normalised(m_deviceRect);
  const OdGsDeviceRect given = normalised(rect);
  OdGsDeviceRect r(std::max(given.m_min.x, device.m_min.x), std::max(given.m_min.y, device.m_min.y),
                   std::min(given.m_max.x, device.m_max.x), std::min(given.m_max.y, device.m_max.y));
  if (r.m_max.x < r.m_min.x || r.m_max.y < r.m_min.y) return;
  if (r == device) {
    invalidate();
    return;
  }
  if (m_viewsDrawing) {
    (m_drawnAnew ? m_drawnAnewRects : m_changedRects).append(r);
    return;
  }
  if (m_invalidRects.empty()) {
    m_invalidRects.append(r);
    return;
  }
  for (;;) {
    int first = -1, found = 0;
    bool removed = false;
    for (OdUInt32 i = 0; i < m_invalidRects.size();) {
      const OdGsDeviceRect q = m_invalidRects[i];
      if (!close(r.m_min.x, r.m_max.x, q.m_min.x, q.m_max.x) && !close(r.m_min.y, r.m_max.y, q.m_min.y, q.m_max.y)) {
        ++i;
        continue;
      }
      r.extendBy(q);
      ++found;
      if (first < 0) {
        first = int(i);
        ++i;
      } else {
        m_invalidRects.removeAt(i);
        removed = true;
      }
      m_invalidRects[OdUInt32(first)] = r;
    }
    if (found == 0) {
      m_invalidRects.append(r);
      return;
    }
    if (!removed) return;
  }
}

bool OdGsBaseVectorizeDevice::isValid() const
{
  for (const OdGsViewPtr& view : m_views)
    if (view->isVisible() && !view->isValid()) return false;
  return true;
}

bool OdGsBaseVectorizeDevice::drawsAtUpdate(const OdGsBaseVectorizeView& view)
{
  return view.isVisible() && view.meetsDevice() && !view.isValid();
}

// The vectorization ends also when the drawing throws.
void OdGsBaseVectorizeDevice::vectorize(OdGsBaseVectorizeView& view)
{
  if (!drawsAtUpdate(view)) return;
  view.beginViewVectorization();
  try {
    view.update();
  } catch (...) {
    view.endViewVectorization();
    throw;
  }
  view.endViewVectorization();
}

void OdGsBaseVectorizeDevice::takeChangesBeforeDrawing()
{
  // The models compare their changed layers before any view draws, so that the regions drawn
  // under them are invalid from the start: this saves the extra screen pass that would draw
  // again a region invalidated while a later view draws.
  for (OdUInt32 i = 0; i < m_views.size(); ++i) cast(m_views[i].get()).passLayerChanges();
  // A view's frozen layers may make a model it shares with a view passed before invalid for
  // that view too: again until no view newly draws.
  std::vector<bool> taken(m_views.size(), false);
  for (bool again = true; again;) {
    again = false;
    for (OdUInt32 i = 0; i < m_views.size(); ++i) {
      OdGsBaseVectorizeView& view = cast(m_views[i].get());
      if (taken[i] || !drawsAtUpdate(view)) continue;
      taken[i] = true;
      again = true;
      view.takeChanges();
    }
  }
}

void OdGsBaseVectorizeDevice::keepInvalidatedWhileDrawing()
{
  const OdArray<OdGsDeviceRect> changed = m_changedRects, drawnAnew = m_drawnAnewRects;
  m_changedRects.clear();
  m_drawnAnewRects.clear();
  if (m_invalidatedWhileDrawing) {
    m_invalidatedWhileDrawing = false;
    invalidate();
    return;
  }
  for (const OdGsDeviceRect& r : changed) invalidate(r);
  for (const OdGsDeviceRect& r : drawnAnew) invalidate(r);
}

void OdGsBaseVectorizeDevice::update(OdGsDeviceRect* updatedRect)
{
  takeChangesBeforeDrawing();
  m_invalidatedWhileDrawing = false;
  // What the update covered: the invalid rectangles of every screen pass.
  OdArray<OdGsDeviceRect> covered, waiting;
  if (supportPartialUpdate()) {
    updateGeometry();
    // Read after the geometry pass: a device it made invalid draws whole once, in this pass.
    if (m_flags & kInvalid)
      covered.append(normalised(m_deviceRect));
    else
      covered = m_invalidRects;
    screenPass();
    waiting = redrawRegionsInvalidatedWhileDrawing(covered);
  } else {
    const OdGsFlagOn drawing(m_viewsDrawing);
    for (OdUInt32 i = 0; i < m_views.size(); ++i) {
      if (m_pUserContext->regenerationAborted()) break;
      vectorize(cast(m_views[i].get()));
    }
    covered = m_invalidRects;
  }
  if (m_pUserContext->regenerationAborted()) {
    keepInvalidatedWhileDrawing();
    return;
  }
  if (updatedRect) {
    if (covered.empty() || (m_flags & kInvalid)) {
      *updatedRect = normalised(m_deviceRect);
    } else {
      OdGsDeviceRect all = covered[0];
      for (const OdGsDeviceRect& r : covered) all.extendBy(r);
      *updatedRect = all;
    }
  }
  m_drawnAnewRects.clear();
  m_changedRects.clear();
  if (m_invalidatedWhileDrawing) {
    // Made invalid whole while the views drew, and not drawn again since: every view draws at
    // the next update.
    m_invalidatedWhileDrawing = false;
    becomeInvalidWhole();
    return;
  }
  m_invalidRects = waiting;
  m_flags &= ~OdUInt32(kInvalid);
  m_invalidState = 0;
}

void OdGsBaseVectorizeDevice::screenPass()
{
  m_drawnAnewRects.clear();
  m_changedRects.clear();
  m_invalidatedWhileDrawing = false;
  try {
    const OdGsFlagOn drawing(m_viewsDrawing);
    updateScreen();
  } catch (...) {
    keepInvalidatedWhileDrawing();
    throw;
  }
}

OdArray<OdGsDeviceRect> OdGsBaseVectorizeDevice::redrawRegionsInvalidatedWhileDrawing(OdArray<OdGsDeviceRect>& covered)
{
  bool drawnWholeAgain = false;
  for (int round = 0; !m_pUserContext->regenerationAborted(); ++round) {
    if (m_invalidatedWhileDrawing) {
      // Invalid whole meanwhile: every view draws again whole, also those drawn before (a view
      // made invalid while it drew took itself as drawn when it ended), once. Invalid whole
      // again then, or after the last round, the device stays invalid whole for the next update
      // (m_invalidatedWhileDrawing stays set).
      if (round == 2 || drawnWholeAgain) return OdArray<OdGsDeviceRect>();
      drawnWholeAgain = true;
      becomeInvalidWhole();
      covered.clear();
      covered.append(normalised(m_deviceRect));
      screenPass();
      continue;
    }
    // Drawn whole or in its rectangles: the device is valid but for what was invalidated since.
    m_flags &= ~OdUInt32(kInvalid);
    // A region where an entity drawn anew draws now, inside a rectangle drawn in this update in
    // any round, was drawn already; a change made meanwhile is drawn again wherever it lies.
    OdArray<OdGsDeviceRect> added = m_changedRects;
    for (const OdGsDeviceRect& r : m_drawnAnewRects)
      if (std::none_of(covered.begin(), covered.end(), [&r](const OdGsDeviceRect& c) {
            return c.m_min.x <= r.m_min.x && c.m_min.y <= r.m_min.y && r.m_max.x <= c.m_max.x && r.m_max.y <= c.m_max.y;
          }))
        added.append(r);
    m_drawnAnewRects.clear();
    m_changedRects.clear();
    // Two rounds at most, none after the whole one: what the last one invalidated (an entity
    // drawn anew at every draw) waits for the next update.
    if (added.empty() || round == 2 || drawnWholeAgain) return added;
    covered.append(added);
    m_invalidRects = added;
    screenPass();
  }
  return OdArray<OdGsDeviceRect>();
}

void OdGsBaseVectorizeDevice::updateGeometry()
{
  // Without a geometry cache the geometry pass has nothing to regenerate apart from drawing.
}

void OdGsBaseVectorizeDevice::updateScreen()
{
  for (OdUInt32 i = 0; i < m_views.size() && !m_pUserContext->regenerationAborted(); ++i)
    vectorize(cast(m_views[i].get()));
}

void OdGsBaseVectorizeDevice::onSize(const OdGsDeviceRect& outputRect)
{
  m_deviceRect = outputRect;
  for (OdGsViewPtr& view : m_views) view->setViewport(outputRect);
  invalidate();
}

void OdGsBaseVectorizeDevice::setModule(OdGsBaseModule* module) { m_pModule = module; }

OdGsViewPtr OdGsBaseVectorizeDevice::createViewObject()
{
  if (!m_pModule.isNull()) return m_pModule->createView();
  auto view = OdRxObjectImpl<OdGsBaseVectorizeView>::createObject();
  return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
}

OdGsViewPtr OdGsBaseVectorizeDevice::createView(const OdGsViewClientInfo* info, bool flag)
{
  OdGsViewPtr view = createViewObject();
  cast(view.get()).attachToDevice(this, info, flag);
  return view;
}

void OdGsBaseVectorizeDevice::placeView(int index, OdGsView* view)
{
  OdGsBaseVectorizeView& v = cast(view);
  if (v.baseDevice() != this) throw OdError(eInvalidInput);
  for (const OdGsViewPtr& held : m_views)
    if (held.get() == view) return;
  if (index < 0 || OdUInt32(index) > m_views.size()) throw OdError(eInvalidIndex);
  m_views.insertAt(OdUInt32(index), OdGsViewPtr(view));
  // A view never sized takes the device rectangle, also on a device that is wholly invalid
  // (a new one): otherwise it would keep its one-pixel first rectangle.
  if (v.neverSized()) v.setViewport(m_deviceRect);
  if (m_flags & kInvalid)
    v.invalidate();
  else
    invalidate(v.deviceRect());
  v.setUserGiContext(m_pUserContext.get());
}

void OdGsBaseVectorizeDevice::addView(OdGsView* view) { placeView(int(m_views.size()), view); }

void OdGsBaseVectorizeDevice::insertView(int index, OdGsView* view) { placeView(index, view); }

bool OdGsBaseVectorizeDevice::eraseView(int index)
{
  if (index < 0) throw OdError(eInvalidIndex);
  if (OdUInt32(index) >= m_views.size()) return false;
  OdGsViewPtr view = m_views[OdUInt32(index)];
  invalidate(cast(view.get()).deviceRect());
  m_views.removeAt(OdUInt32(index));
  return true;
}

bool OdGsBaseVectorizeDevice::eraseView(OdGsView* view)
{
  for (OdUInt32 i = 0; i < m_views.size(); ++i)
    if (m_views[i].get() == view) {
      OdGsViewPtr held = m_views[i];
      m_views.removeAt(i);
      invalidate(cast(held.get()).deviceRect());
      return true;
    }
  throw OdError(eInvalidIndex);
}

void OdGsBaseVectorizeDevice::eraseAllViews()
{
  m_invalidRects.clear();
  m_flags |= kInvalid;
  m_invalidState = -1;
  while (!m_views.empty()) eraseView(int(m_views.size()) - 1);
}

OdGsView* OdGsBaseVectorizeDevice::viewAt(int index)
{
  if (index < 0) throw OdError(eInvalidIndex);
  return OdUInt32(index) < m_views.size() ? m_views[OdUInt32(index)].get() : nullptr;
}

bool OdGsBaseVectorizeDevice::setBackgroundColor(OdUInt32 color)
{
  if (color != m_backgroundColor) {
    m_backgroundColor = color;
    invalidate();
  }
  return true;
}

void OdGsBaseVectorizeDevice::setLogicalPalette(const OdUInt32* colors, int count)
{
  if (count < 0 || (count > 0 && !colors)) throw OdError(eInvalidInput);
  if (OdUInt32(count) == m_logicalPalette.size() &&
      (count == 0 || std::memcmp(colors, m_logicalPalette.getPtr(), sizeof(OdUInt32) * OdUInt32(count)) == 0))
    return;
  m_logicalPalette.resize(OdUInt32(count));
  for (int i = 0; i < count; ++i) m_logicalPalette[OdUInt32(i)] = colors[i];
  invalidate();
}

int OdGsBaseVectorizeDevice::width() const { return odRoundToInt(std::abs(double(m_deviceRect.m_max.x) - m_deviceRect.m_min.x)); }

int OdGsBaseVectorizeDevice::height() const { return odRoundToInt(std::abs(double(m_deviceRect.m_min.y) - m_deviceRect.m_max.y)); }

OdInt32 OdGsBaseVectorizeDevice::takeViewId(OdGsViewImpl* view)
{
  m_attachedViews.append(view);
  if (!m_freeViewIds.empty()) {
    const OdInt32 id = m_freeViewIds.last();
    m_freeViewIds.removeLast();
    return id;
  }
  return m_nextViewId++;
}

void OdGsBaseVectorizeDevice::giveBackViewId(OdGsViewImpl* view, OdInt32 id)
{
  for (OdUInt32 i = 0; i < m_attachedViews.size(); ++i)
    if (m_attachedViews[i] == view) {
      m_attachedViews.removeAt(i);
      break;
    }
  if (id + 1 == m_nextViewId)
    --m_nextViewId;
  else
    m_freeViewIds.append(id);
}

bool OdGsBaseVectorizeDevice::isViewIdInUse(OdInt32 id) const
{
  if (id < 0 || id >= m_nextViewId) return false;
  return std::find(m_freeViewIds.begin(), m_freeViewIds.end(), id) == m_freeViewIds.end();
}
