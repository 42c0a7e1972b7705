// OdGsBitmapVectorizeView: the view half of the software rasteriser. Its conveyor (vectorizer,
// linetyper, clipper, eye to device) ends in its own geometry simplifier, whose polylines,
// triangles and raster images are drawn straight into the frame of its bitmap device. It turns
// the traits into the device's colour (with the opacity of the transparency) and line width,
// keeps drawing inside its rectangle on the device and, when the device shows more than one
// view, inside its clip region through the device's mask (with one view the clip region is not
// applied), and offers the viewport properties a
// direct render output.
#pragma once
#include "graphics/devices/bitmap/OdGsBitmapVectorizeDevice.h"
#include "graphics/gs/OdGsPropertiesDirectRenderOutput.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/conveyor/nodes/OdGiHLRemover.h"
#include "runtime/OdArray.h"

class OdCmEntityColor;
class OdGiRasterImage;

class OdGsBitmapVectorizeView : public OdGsBaseVectorizeView, public OdGsPropertiesDirectRenderOutput
{
public:
  OdGsBitmapVectorizeView();
  ~OdGsBitmapVectorizeView() override;

  // Modes above 6, and 2 while the device's software hidden-line flag is off, become 1; the
  // shaded modes 3 to 6 stay.
  void setMode(OdGiRenderMode mode) override;

  void beginViewVectorization() override;
  void endViewVectorization() override;
  // The viewport's properties (its background) read first; outside the 2D mode the background
  // is drawn through this view's direct output before the drawables.
  void displayDrawables(bool regenerate) override;
  // Direct and highlighted drawables (render types 2 and 3) are not hidden: what the remover
  // holds is drawn before them and the remover is switched off for the rest of the pass.
  void setRenderType(int type) override;
  // After the base step: the colour and the line width of what follows.
  void onTraitsModified() override;

  OdUInt32 currentColor() const { return m_color; }
  int currentLineWidth() const { return m_lineWidth; }
  // The device colour of a drawing colour: a colour index through the device's logical palette
  // (OdError eInvalidIndex beyond it), else its red, green and blue; the opacity on top.
  OdUInt32 deviceColor(OdUInt32 cmColor, OdUInt32 opacity) const;

  // Direct render output, in device coordinates.
  void outputPoint(const OdGePoint3d& point, const OdUInt8* color) override;
  void outputLine(const OdGePoint3d& a, const OdGePoint3d& b, const OdUInt8* color) override;
  void outputTriangle(const OdGePoint3d* points, const OdUInt8* color) override;
  void outputShadedTriangle(const OdGePoint3d* points, const OdUInt8* const* colors) override;
  void outputPolygon(OdUInt32 count, const OdGePoint3d* points, const OdUInt8* color) override;
  void outputShadedPolygon(OdUInt32 count, const OdGePoint3d* points, const OdUInt8* const* colors) override;
  void outputImage(const OdGePoint3d* corners, const OdGiRasterImage* image, const OdGePoint2d* uv) override;
  // Every operation but the shaded line (0xFB).
  OdUInt32 supportedOutputs() const override;

  // Render mode 2 with the device's software hidden-line flag: the view's hidden-line remover
  // collects what is drawn and draws its visible parts at the end of the view.
  bool removesHiddenLines() const;
  OdGiHLRemover& hiddenLineRemover() const { return *m_pHLRemover; }

  // The device this view draws into, or null when it is on another kind of device.
  OdGsBitmapVectorizeDevice* bitmapDevice() const;

  class Terminal;

private:
  friend class Terminal;
  // The view's rectangle on the device as the clip rectangle; with several views on the device,
  // the clip region as the mask.
  void limitToView();
  void buildMask();
  void drawPolyline(OdInt32 count, const OdGePoint3d* points);
  void drawTriangle(const OdGePoint3d* p, const OdCmEntityColor* colors);
  void beginImageTexture(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* image, bool transparent);
  void endImageTexture();
  // A raster image's clip outline (device points) as the mask while its frame is drawn: the
  // pixels of the current mask that the outline covers by the nonzero winding rule. False when
  // none is covered; otherwise endImageClip puts the view's own mask back.
  bool beginImageClip(const OdGePoint2d* outline, OdUInt32 count);
  void endImageClip();

  OdUInt32 m_color = 0xFF000000;
  int m_lineWidth = 0;
  Terminal* m_pTerminal;
  OdGiHLRemoverPtr m_pHLRemover;
  OdArray<OdUInt8> m_mask;
  int m_maskWidth = 0;
  int m_maskHeight = 0;
  int m_maskX = 0;
  int m_maskY = 0;
  OdArray<OdUInt8> m_imageMask;
  OdGsBitmapVectorizeDevice::Mask m_savedMask;
};
