// OdDwfView: the view of the DWF device. Before it draws it resets the device's attributes,
// clips to its viewport (and to the output rectangle when the viewport reaches beyond it);
// whenever the traits change it gives the device the colour and lineweight of the effective
// plot style and the layer; TrueType text becomes W2D text with its font, and with the four
// corners of its box where a viewer could not place it from the font alone (turned and
// width-scaled or obliqued text, text not in the view's plane); text whose box lies wholly
// outside the viewport is left out.
#pragma once
#include "export/2d/Od2dExportView.h"
#include "geometry/OdGePoint2d.h"

class OdDwfDevice;

class OdDwfView : public Od2dExportView
{
public:
  OdDwfView();
  ~OdDwfView() override;

  // The device as the DWF device (null for another), cast when the view is attached to it: it is
  // asked for at every drawable and every change of traits.
  OdDwfDevice* dwfDevice() const { return m_dwfDevice; }

  void attachToDevice(OdGsBaseVectorizeDevice* device, const OdGsViewClientInfo* info, bool flag) override;
  void beginViewVectorization() override;
  // On a DWFx page curves are drawn through points no finer than a 600 dpi plotter's dots
  // (the device's logical units are finer than a hundredth of such a dot); a W2D stream keeps
  // the device's own.
  double deviation(const OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const override;
  void endViewVectorization() override;
  void onTraitsModified() override;
  // An object that paints itself (an OLE frame) is painted once at the size the device writes
  // its pictures at (the longer side at most kPictureSide pixels), not at a pixel a logical unit
  // to be sampled down again.
  void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v, const OdRxObject* drawable,
                   bool dcAligned = true, bool allowClipping = false) override;
  static const int kPictureSide = 800;
  // The drawable's hyperlink is in force while it draws.
  void draw(const OdGiDrawable* drawable) override;
  void outputTrueTypeText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                          const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style, bool flag,
                          const Od2dExportTextFont& font, const OdArray<OdUInt16>* codes) override;

  // The box corners (in order: low, low-right, high, high-left) of a text lie wholly outside the
  // rectangle of corners a and b: no edge of the box meets the rectangle, no corner of either
  // lies inside the other.
  static bool boxOutside(const OdGePoint2d corners[4], const OdGePoint2d& a, const OdGePoint2d& b);

private:
  void applyTraits();
  int m_pushed = 0;
  double m_deviationScale = 1.0;
  OdDwfDevice* m_dwfDevice = nullptr;
  // What the device's simplifier tessellates on a DWFx page (the arcs) is in device units: its
  // deviation is the view's, taken from drawing units to device units.
  struct DeviceDeviation : OdGiDeviation
  {
    const OdDwfView* view = nullptr;
    double perDrawingUnit = 1.0;
    double deviation(const OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const override
    {
      return view->deviation(type, pointOnCurve) * perDrawingUnit;
    }
  };
  DeviceDeviation m_deviceDeviation;
  // The traits the plotted colour and weight were last worked out of in this pass, and those.
  struct PlottedTraits
  {
    bool valid = false;
    OdUInt32 color = 0;
    OdDb::LineWeight lineWeight = OdDb::kLnWt000;
    OdDb::PlotStyleNameType plotStyleNameType = OdDb::kPlotStyleNameByLayer;
    OdDbStub* plotStyleNameId = nullptr;
    OdGiRenderMode mode = k2DOptimized;
    const OdUInt32* palette = nullptr;
    OdUInt32 paletteSize = 0;
    OdUInt32 plottedColor = 0;
    double plottedWeight = 0.0;
  };
  PlottedTraits m_plotted;
};
