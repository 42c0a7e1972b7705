// The GDI window device: contexts, double buffering, updates and properties.
#include "graphics/devices/gdi/ExGsGDIVectorizeDevice.h"
#include <algorithm>
#include <cmath>
#include "runtime/OdError.h"

// Draws the views through GDI into a window's context, directly or by way of an off-screen bitmap
// that is then copied to the window. A screen update makes the context if there is none, has
// prepare attach it, clip and clear, runs the base update, and ends in finish, which undoes the
// clip, detaches and copies. These steps share the context holder m_pDrawDC and the bitmap
// m_hOffscreenBitmap, both owned here. The bitmap has to be out of its memory context before it is
// deleted. While partial updates are supported, update leaves the steps out; updateScreen takes
// them itself.
ExGsGDIVectorizeDevice::ExGsGDIVectorizeDevice()
{
  // Views order their drawables by render type, a change of highlight redraws by region, block
  // references get cache nodes of their own.
  setDeviceOption(0x2 | 0x8 | 0x40, true);
}

ExGsGDIVectorizeDevice::~ExGsGDIVectorizeDevice()
{
  // Detaching comes before the holder is deleted, so that the drawing code does not keep a context
  // that is gone; the bitmap goes last, when no context holds it.
  detachDc();
  setDrawDC(nullptr);
  if (m_hOffscreenBitmap) OdGdi::DeleteObject(m_hOffscreenBitmap);
  m_hOffscreenBitmap = nullptr;
}

OdRxClass* ExGsGDIVectorizeDevice::isA() const { return OdGsBaseVectorizeDevice::isA(); }

OdRxObject* ExGsGDIVectorizeDevice::queryProtocol(const OdRxClass* cls) const
{
  // The dictionary face is asked first; the device's own classes are tried when it has no answer.
  if (OdRxObject* face = dictionaryFace(cls)) return face;
  return OdGsBaseVectorizeDevice::queryProtocol(cls);
}

OdSmartPtr<OdRxDictionary> ExGsGDIVectorizeDevice::properties()
{
  // The device is its own property dictionary, so both share one reference count.
  return OdSmartPtr<OdRxDictionary>(static_cast<OdRxDictionary*>(this));
}

OdRxDictionary* ExGsGDIVectorizeDevice::propertyDescriptors() const
{
  // One table serves all devices of the class: the descriptors get the device as an argument and
  // hold no state of it.
  static OdRxDictionaryPtr s_table;
  return tableOf(s_table);
}

void ExGsGDIVectorizeDevice::fillPropertyDescriptors(OdRxDictionary* table) const
{
  ExGsWin32Device::fillPropertyDescriptors(table);
  typedef ExGsGDIVectorizeDevice D;
  odAddPropDesc<D>(
      table, u"ClearScreen", [](const D& d) { return odBoxBool(d.clearScreen()); },
      [](D& d, const OdRxObject* v) { d.setClearScreen(odUnboxBool(v)); });
  odAddPropDesc<D>(
      table, u"EnableSoftwareHLR", [](const D& d) { return odBoxBool(d.enableSoftwareHLR()); },
      [](D& d, const OdRxObject* v) { d.setEnableSoftwareHLR(odUnboxBool(v)); });
  odAddPropDesc<D>(
      table, u"UseTextOut", [](const D& d) { return odBoxBool(d.useTextOut()); },
      [](D& d, const OdRxObject* v) { d.setUseTextOut(odUnboxBool(v)); });
}

int ExGsGDIVectorizeDevice::deviceWidth() const
{
  const OdGsDeviceRect& r = outputRect();
  // The rectangle may run either way: y from 600 to 0 gives a height of 600, as 0 to 600 does.
  return std::abs(r.m_max.x - r.m_min.x);
}

int ExGsGDIVectorizeDevice::deviceHeight() const
{
  const OdGsDeviceRect& r = outputRect();
  return std::abs(r.m_max.y - r.m_min.y);
}

OdGdi::POINT ExGsGDIVectorizeDevice::corner() const
{
  const OdGsDeviceRect& r = outputRect();
  OdGdi::POINT p;
  // Each axis is taken by itself: (0, 600) to (800, 0) gives the corner (0, 0), which is neither
  // of the stored points.
  p.x = std::min(r.m_min.x, r.m_max.x);
  p.y = std::min(r.m_min.y, r.m_max.y);
  return p;
}

// Takes ownership of the holder. Deleting the former one also deletes a memory context, but leaves
// a window's context alone.
void ExGsGDIVectorizeDevice::setDrawDC(HDCStore* store)
{
  // Without this test, setting the current holder again would delete it and keep a dangling
  // pointer.
  if (store == m_pDrawDC) return;
  delete m_pDrawDC;
  m_pDrawDC = store;
}

void ExGsGDIVectorizeDevice::onWindowHDCChanged()
{
  // Clearing the flag makes the next ensureContext build palette and drawing context anew for the
  // new window context.
  m_bContextCreated = false;
  detachDc();
  if (m_hOffscreenBitmap) {
    // The memory context goes first, so that the bitmap is no longer selected.
    setDrawDC(nullptr);
    OdGdi::DeleteObject(m_hOffscreenBitmap);
    m_hOffscreenBitmap = nullptr;
  }
  setDrawDC(nullptr);
}

void ExGsGDIVectorizeDevice::ensureContext()
{
  if (m_bContextCreated) return;
  createContext();
  // createContext is virtual, and an override may leave the flag unset; the device's own steps are
  // then run by the qualified call.
  if (!m_bContextCreated) ExGsGDIVectorizeDevice::createContext();
}

void ExGsGDIVectorizeDevice::createContext()
{
  // The flag is still false after this throw, so a later update tries again.
  if (!m_hDC) throw OdError(eNotInitializedYet);
  m_bPaletteNeeded = m_colorDepth < 16;
  createPalette(logicalPalette());
  createDrawingContext();
  // Set last: a throw in the steps above leaves the context counted as not created.
  m_bContextCreated = true;
}

OdGdi::HBITMAP ExGsGDIVectorizeDevice::createOffscreenBitmap() const
{
  if (m_colorDepth < 9) {
    // A bitmap of the size of the one the window's context holds.
    OdGdi::BITMAP selected;
    if (!OdGdi::GetObject(OdGdi::GetCurrentObject(m_hDC, OdGdi::OBJ_BITMAP), int(sizeof(selected)), &selected))
      return nullptr;
    // The planes and bits a pixel are those of the window's context; the device's size plays no
    // part at these depths.
    return OdGdi::CreateBitmap(selected.bmWidth, selected.bmHeight, OdGdi::UINT(OdGdi::GetDeviceCaps(m_hDC, OdGdi::PLANES)),
                               OdGdi::UINT(OdGdi::GetDeviceCaps(m_hDC, OdGdi::BITSPIXEL)), nullptr);
  }
  // The window's context is passed because a new memory context holds a monochrome bitmap, and one
  // compatible with it would be monochrome too.
  return OdGdi::CreateCompatibleBitmap(m_hDC, deviceWidth(), deviceHeight());
}

void ExGsGDIVectorizeDevice::createDrawingContext()
{
  detachDc();
  if (m_hOffscreenBitmap) {
    setDrawDC(nullptr);
    OdGdi::DeleteObject(m_hOffscreenBitmap);
    m_hOffscreenBitmap = nullptr;
  }
  OdGiContext* context = userGiContext();
  // A plot is drawn straight into the given context even when double buffering is on.
  if (doubleBufferEnabled() && !(context && context->plotGeneration())) {
    OdGdi::HDC memory = OdGdi::CreateCompatibleDC(m_hDC);
    if (memory) {
      setDrawDC(new HDCAutoDestroyStore(memory));
      m_hOffscreenBitmap = createOffscreenBitmap();
      if (m_hOffscreenBitmap) {
        OdGdi::SelectObject(memory, m_hOffscreenBitmap);
        const OdGdi::POINT c = corner();
        // Moves the corner to the bitmap's first pixel: with the corner at (100, 50), the point
        // (120, 60) lands on pixel (20, 10).
        OdGdi::SetWindowOrgEx(memory, c.x, c.y, nullptr);
      } else {
        setDrawDC(nullptr);
      }
    }
  }
  // Also reached when the memory context or its bitmap could not be made; drawing then goes
  // directly to the window.
  if (!m_pDrawDC) setDrawDC(new HDCStore(m_hDC));
}

void ExGsGDIVectorizeDevice::onSize(const OdGsDeviceRect& outputRect)
{
  ExGsGDISimpleVectorizeDevice::onSize(outputRect);
  if (!m_hOffscreenBitmap || !m_pDrawDC) return;
  detachDc();
  OdGdi::HBITMAP bitmap = createOffscreenBitmap();
  if (bitmap) {
    // Selecting the new bitmap releases the old one, which can then be deleted while the context
    // is kept.
    OdGdi::SelectObject(m_pDrawDC->dc(), bitmap);
    OdGdi::DeleteObject(m_hOffscreenBitmap);
    m_hOffscreenBitmap = bitmap;
    const OdGdi::POINT c = corner();
    OdGdi::SetWindowOrgEx(m_pDrawDC->dc(), c.x, c.y, nullptr);
  } else {
    // Without a new bitmap the device falls back to direct drawing; replacing the holder deletes
    // the memory context and so frees the old bitmap.
    setDrawDC(new HDCStore(m_hDC));
    OdGdi::DeleteObject(m_hOffscreenBitmap);
    m_hOffscreenBitmap = nullptr;
  }
}

void ExGsGDIVectorizeDevice::prepare()
{
  // The background colour is made current for the pen and brush that clear the area below.
  setColor(backgroundColor());
  attachDc(drawDC());
  setSelectionAndDragging(drawSelection(), drawDragging());
  // Clipping comes before clearing, so that only the invalid rectangles are wiped.
  if (!invalidRects().empty()) pushClipRects(int(invalidRects().size()), invalidRects().getPtr());
  if (m_bClearScreen && !isValid() && dc()) {
    selectPenAndBrush();
    const OdGsDeviceRect& r = outputRect();
    OdGdi::Rectangle(dc(), std::min(r.m_min.x, r.m_max.x), std::min(r.m_min.y, r.m_max.y),
                     std::max(r.m_min.x, r.m_max.x), std::max(r.m_min.y, r.m_max.y));
  }
}

void ExGsGDIVectorizeDevice::finish()
{
  // Pairs with the push in prepare, which is made under the same condition.
  if (!invalidRects().empty()) popClip();
  detachDc();
  OdGiContext* context = userGiContext();
  // After an aborted regeneration nothing is copied, and the window keeps its former picture.
  if (m_hOffscreenBitmap && m_pDrawDC && !(context && context->regenerationAborted())) {
    OdGdi::SetWindowOrgEx(m_pDrawDC->dc(), 0, 0, nullptr);
    const OdGdi::POINT c = corner();
    OdGdi::BitBlt(m_hDC, c.x, c.y, deviceWidth(), deviceHeight(), m_pDrawDC->dc(), 0, 0, OdGdi::SRCCOPY);
  }
}

void ExGsGDIVectorizeDevice::update(OdGsDeviceRect* updatedRect)
{
  // Set again at each update, so that a change of blocksCache takes effect.
  setDeviceOption(0x40, blocksCache());
  const bool partial = supportPartialUpdate();
  if (!partial) {
    ensureContext();
    // Direct drawing keeps no picture to build on, so everything is redrawn.
    if (!doubleBufferEnabled()) invalidate();
    prepare();
  }
  try {
    ExGsCompositeClientDevice<ExGsGDISimpleVectorizeDevice>::update(updatedRect);
  } catch (...) {
    // finish runs on failure too, so that neither the clip nor the attached context outlives the
    // update.
    if (!partial) finish();
    throw;
  }
  if (!partial) finish();
}

void ExGsGDIVectorizeDevice::updateScreen()
{
  ensureContext();
  // Unlike in update, a device driven by its host is not invalidated as a whole here.
  if (!doubleBufferEnabled() && !drivenByHost()) invalidate();
  prepare();
  try {
    ExGsCompositeClientDevice<ExGsGDISimpleVectorizeDevice>::updateScreen();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}
