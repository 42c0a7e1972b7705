// ExGsGDIVectorizeDevice: the GDI device that draws into a window's device context. It draws
// into an off-screen bitmap of a memory context when double buffering is on (and the context
// does not generate a plot) and copies it to the window after each update, clears what it
// redraws to the background colour, keeps partial updates to the invalid rectangles, and has
// the properties "ClearScreen", "EnableSoftwareHLR" and "UseTextOut" after those of the window
// device base.
#pragma once
#include "graphics/devices/bitmap/ExGsWin32Device.h"
#include "graphics/devices/gdi/ExGsCompositeClientDevice.h"
#include "graphics/devices/gdi/ExGsGDISimpleVectorizeDevice.h"

class ExGsGDIVectorizeDevice : public ExGsCompositeClientDevice<ExGsGDISimpleVectorizeDevice>, public ExGsWin32Device
{
public:
  // A context the holder does not own; the auto-destroying holder deletes its memory context.
  class HDCStore
  {
  public:
    explicit HDCStore(OdGdi::HDC dc) : m_hDC(dc) {}
    virtual ~HDCStore() = default;
    OdGdi::HDC dc() const { return m_hDC; }

  protected:
    OdGdi::HDC m_hDC;
  };
  class HDCAutoDestroyStore : public HDCStore
  {
  public:
    using HDCStore::HDCStore;
    ~HDCAutoDestroyStore() override
    {
      if (m_hDC) OdGdi::DeleteDC(m_hDC);
    }
  };

  ExGsGDIVectorizeDevice();
  ~ExGsGDIVectorizeDevice() override;

  // One count for every face: OdRxObjectImpl supplies it.
  void addRef() override = 0;
  void release() override = 0;
  OdInt32 numRefs() const override = 0;
  OdRxClass* isA() const override;
  OdRxObject* queryProtocol(const OdRxClass* cls) const override;

  OdSmartPtr<OdRxDictionary> properties() override;
  OdRxDictionary* propertyDescriptors() const override;
  void fillPropertyDescriptors(OdRxDictionary* table) const override;

  void update(OdGsDeviceRect* updatedRect = nullptr) override;
  void updateScreen() override;
  void onSize(const OdGsDeviceRect& outputRect) override;
  bool supportPartialUpdate() const override { return true; }
  // Its views record what entities draw and replay it: a redraw costs the device transform and
  // GDI, and recorded TrueType texts can replay through GDI fonts.
  bool usesGraphicsCache() const override { return true; }

  void onWindowHDCChanged() override;
  // The device's own steps after the window's context is known: palette, drawing context.
  void createContext() override;

  bool clearScreen() const { return m_bClearScreen; }
  void setClearScreen(bool on) { m_bClearScreen = on; }
  bool enableSoftwareHLR() const { return m_bEnableSoftwareHLR; }
  void setEnableSoftwareHLR(bool on) { m_bEnableSoftwareHLR = on; }
  bool useTextOut() const { return m_bUseTextOut; }
  void setUseTextOut(bool on) { m_bUseTextOut = on; }
  // The context the geometry draws into (the off-screen one while double buffering), or null.
  OdGdi::HDC drawDC() const { return m_pDrawDC ? m_pDrawDC->dc() : nullptr; }
  OdGdi::HBITMAP offscreenBitmap() const { return m_hOffscreenBitmap; }

protected:
  // Creates the context when none is (a window device takes its window's first).
  void ensureContext();
  void createDrawingContext();
  // The off-screen bitmap for the device's size, or null.
  OdGdi::HBITMAP createOffscreenBitmap() const;
  void setDrawDC(HDCStore* store);
  void prepare();
  void finish();
  // The device's width and height and its top-left corner on the window.
  int deviceWidth() const;
  int deviceHeight() const;
  OdGdi::POINT corner() const;

  HDCStore* m_pDrawDC = nullptr;
  OdGdi::HBITMAP m_hOffscreenBitmap = nullptr;
  bool m_bClearScreen = true;
  bool m_bEnableSoftwareHLR = false;
  bool m_bUseTextOut = false;
  bool m_bContextCreated = false;
};
