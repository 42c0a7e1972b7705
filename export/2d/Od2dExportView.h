// Od2dExportView: the view of a 2D export device. It draws through the view's conveyor into
// the device's simplifier, keeps the device's traits copy current, never cuts drawing short,
// skips viewports less than a pixel wide or high, and hands TrueType text to its own hook.
#pragma once
#include "export/2d/Od2dExportDevice.h"
#include "graphics/conveyor/nodes/OdGiHLRemover.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"

class Od2dExportView : public OdGsBaseVectorizeView
{
public:
  Od2dExportView();
  ~Od2dExportView() override;

  // The device as an export device (null when the view has none or another kind); found
  // when the view is attached, as it is asked for at every change of traits.
  Od2dExportDevice* exportDevice() const { return baseDevice() ? m_exportDevice : nullptr; }
  void attachToDevice(OdGsBaseVectorizeDevice* device, const OdGsViewClientInfo* info, bool flag) override;
  // The device rectangle the view's picture fills: the view's screen rectangle narrowed by its
  // lower-left and upper-right fractions, when the view tells them.
  static OdGsDeviceRectDouble placedRect(const OdGsView& view);

  // False when xAxis is parallel to world X and yAxis to world Y, else true.
  virtual bool hasRotatedAxes(OdGeVector3d xAxis, OdGeVector3d yAxis) const;
  // Base: nothing. codes is null when the text is given as a 7-bit string only.
  virtual void outputTrueTypeText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                  const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                  const OdGiTextStyle* style, bool flag, const Od2dExportTextFont& font,
                                  const OdArray<OdUInt16>* codes);

  // An object that paints itself (an OLE frame's document) is placed as an image of what it
  // paints, at ownerDrawPixelsPerUnit pixels a device unit (a device of coarse units asks more).
  void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                   const OdRxObject* drawable, bool dcAligned = true, bool allowClipping = false) override;
  virtual double ownerDrawPixelsPerUnit() const { return 1.0; }

  void update() override;
  void beginViewVectorization() override;
  void endViewVectorization() override;
  void onTraitsModified() override;
  bool regenAbort() const override { return false; }

  // True while a hidden-line view of a device that supports removal is drawn: its lines reach
  // the device only where no face covers them.
  bool removesHiddenLines() const;

private:
  Od2dExportDevice* m_exportDevice = nullptr;
  // Between the eye-to-device transform and the device; bypassed while disabled.
  OdGiHLRemoverPtr m_pHLRemover;
};
