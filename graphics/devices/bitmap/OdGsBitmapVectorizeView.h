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
class OdGiEdgeStyle;
class OdGiRasterImage;

// Render modes 3 to 6.
inline bool odGsIsShadedMode(OdGiRenderMode mode)
{
  return int(mode) >= int(kFlatShaded) && int(mode) <= int(kGouraudShadedWithWireframe);
}

class OdGsBitmapVectorizeView : public OdGsBaseVectorizeView, public OdGsPropertiesDirectRenderOutput
{
public:
  OdGsBitmapVectorizeView();
  ~OdGsBitmapVectorizeView() override;

  // Modes above 6, and 2 while the device's software hidden-line flag is off, become 1; the
  // shaded modes 3 to 6 stay: their faces hide one another by depth and take the light of the
  // view's visual style (shadedFaceColor).
  void setMode(OdGiRenderMode mode) override;

  void beginViewVectorization() override;
  void endViewVectorization() override;
  // The viewport's properties (its background, and in a shaded mode its visual style) read
  // first; outside the 2D mode the background is drawn through this view's direct output before
  // the drawables.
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

  // How a shaded mode's faces take their colour, from the face style of the view's visual style
  // (a view without one is lit in the objects' colours).
  struct FaceShading
  {
    // Lit by the default light, a distant one from over the viewer's left shoulder: a face
    // turned to it is lighter, one turned aside darker. Unlit (a constant lighting model, or no
    // lighting), every face has its colour as it is.
    bool lit = true;
    // Lit from cool (turned away) to warm (turned to the light) tones rather than dark to light.
    bool coolToWarm = false;
    // 0 and 1 the object's colour, 2 the background's, 3 to 5 the style's face colour, 6 the
    // object's colour half desaturated.
    OdInt32 colorMode = 1;
    OdUInt32 styleColor = 0xFFFFFF;  // device colour of the style's face colour
    // Lit at each corner of a smooth surface's triangles (a shell or mesh that gives vertex
    // normals), the colour running between them; else one colour a triangle. From the style's
    // lighting quality (per vertex), without a style from the Gouraud modes.
    bool perVertex = false;
  };
  const FaceShading& faceShading() const { return m_faceShading; }
  // How a shaded mode draws the edges of faces, from the edge style of the view's visual style
  // (a view without one draws them in modes 5 and 6, in the objects' colours).
  struct FaceEdges
  {
    // Edges over the faces: the style's edge model names isolines or facet edges (both draw
    // the edges the shells and meshes show).
    bool drawn = false;
    // A body's isolines over its faces (drawn with kOdGiDrawIsolinesOverFaces): the style's
    // edge model names isolines.
    bool isolines = false;
    // The style's own edge colour (its colour modifier set, the colour neither by layer, by
    // block nor none) instead of the object's.
    bool colored = false;
    OdUInt32 color = 0;
    int width = 0;  // pixels, the style's edge width where its width modifier is set; else 0
  };
  const FaceEdges& faceEdges() const { return m_faceEdges; }
  // The colour (red in bits 0-7, opacity on top) in which a face through the three device
  // points is filled in a shaded mode, for a face of the device colour given. Lit faces of
  // colour 7 are lit as white whatever the background. Faces with the same normal get the same
  // colour.
  OdUInt32 shadedFaceColor(const OdGePoint3d* points, OdUInt32 color, bool white) const;
  // The same for a surface whose normal in device space is the one given (of any length; the
  // side turned away is lit as the side turned to the viewer).
  OdUInt32 shadedColor(const OdGeVector3d& deviceNormal, OdUInt32 color, bool white) const;

  class Terminal;

private:
  friend class Terminal;
  // The view's rectangle on the device as the clip rectangle; with several views on the device,
  // the clip region as the mask.
  void limitToView();
  // The face and edge styles of the view's visual style, read as the view displays.
  void readFaceShading();
  void readFaceEdges(const OdGiEdgeStyle& style, FaceEdges& edges) const;
  // A device point's depth for the depth buffer: smaller is nearer.
  double depthOf(const OdGePoint3d& p) const { return m_nearerIsSmallerZ ? p.z : -p.z; }
  void buildMask();
  void drawPolyline(OdInt32 count, const OdGePoint3d* points);
  // A wide edge of faces through the depth buffer (depths: its ends').
  void drawWideDepthLine(int x0, int y0, int x1, int y1, int width, OdUInt32 color, const double* depths);
  // normals: the corners' device normals of a smooth surface in a per-vertex lit face, or null.
  void drawTriangle(const OdGePoint3d* p, const OdCmEntityColor* colors, const OdGeVector3d* normals);
  void beginImageTexture(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* image, bool transparent);
  void endImageTexture();
  // A raster image's clip outline (device points) as the mask while its frame is drawn: the
  // pixels of the current mask that the outline covers by the nonzero winding rule. False when
  // none is covered; otherwise endImageClip puts the view's own mask back.
  bool beginImageClip(const OdGePoint2d* outline, OdUInt32 count);
  void endImageClip();

  OdUInt32 m_color = 0xFF000000;
  bool m_colorIsWhite = false;  // the traits' colour is index 7
  bool m_isolineWires = false;  // the traits mark a body's isolines over its faces
  FaceShading m_faceShading;
  FaceEdges m_faceEdges;
  bool m_inEdges = false;  // the polylines coming are the edges of a shell or mesh
  bool m_depthFaces = false;  // a shaded mode's faces go through the device's depth buffer
  OdGsBitmapVectorizeDevice* m_vectorizing = nullptr;  // the device while the view vectorizes
  bool m_nearerIsSmallerZ = false;
  bool m_litFaces = false;  // the triangles coming are faces of a shell or mesh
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
