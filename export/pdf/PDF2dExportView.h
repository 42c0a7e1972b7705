// PDF2dExportView: the view of the PDF device. Each view starts with a fresh graphics state,
// round caps and joins, the background and its clip regions; TrueType text is written with the
// style's embedded font.
#pragma once
#include "export/2d/Od2dExportView.h"

class PDF2dExportDevice;

class PDF2dExportView : public Od2dExportView
{
public:
  PDF2dExportView();
  ~PDF2dExportView() override;

  PDF2dExportDevice* pdfDevice() const;

  void outputTrueTypeText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                          const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style, bool flag,
                          const Od2dExportTextFont& font, const OdArray<OdUInt16>* codes) override;

  void beginViewVectorization() override;
  void endViewVectorization() override;
  void onTraitsModified() override;

private:
  // Whether the viewport rectangle lies within the device's output rectangle.
  bool viewportWithinOutput() const;
  OdGsDeviceRect placedDeviceRect() const;
  // Colour, line weight and layer of what follows from the effective traits.
  void applyTraits();
};
