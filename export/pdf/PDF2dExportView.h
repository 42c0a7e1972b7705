// PDF2dExportView: the view of the PDF device. Each view starts with a fresh graphics state,
// round caps and joins, the background and its clip regions; TrueType text is written with the
// style's embedded font; the filled shells of hatches are rendered by an off-screen bitmap
// device and placed as images that paint only what the shell drew.
#pragma once
#include "export/2d/Od2dExportView.h"

class OdDbStub;
class PDF2dExportDevice;

class PDF2dExportView : public Od2dExportView
{
public:
  PDF2dExportView();
  ~PDF2dExportView() override;

  // The device as a PDF device (null when the view has none or another kind), found when the
  // view is attached.
  PDF2dExportDevice* pdfDevice() const { return baseDevice() ? m_pdfDevice : nullptr; }
  void attachToDevice(OdGsBaseVectorizeDevice* device, const OdGsViewClientInfo* info, bool flag) override;

  void outputTrueTypeText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                          const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style, bool flag,
                          const Od2dExportTextFont& font, const OdArray<OdUInt16>* codes) override;

  void beginViewVectorization() override;
  void endViewVectorization() override;
  void onTraitsModified() override;
  // Measuring the view's extents (a vectorization outside the view's own pass) leaves hatch
  // shells as they are.
  void startVectorization() override;
  void finishVectorization() override;
  void draw(const OdGiDrawable* drawable) override;
  void shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;

  // The device's units are points: pictures of self-painting objects at 300 pixels an inch.
  double ownerDrawPixelsPerUnit() const override { return 300.0 / 72.0; }

  bool extentsMode() const { return m_extentsMode; }
  bool drawingHatch() const { return m_drawingHatch; }

private:
  // Whether the viewport rectangle lies within the device's output rectangle.
  bool viewportWithinOutput() const;
  // Whether the box (object coordinates) reaches the part of the viewport within the output.
  bool reachesView(const OdGePoint3d& low, const OdGePoint3d& high) const;
  OdGsDeviceRect placedDeviceRect() const;
  // Colour, line weight and layer of what follows from the effective traits.
  void applyTraits();
  // Renders a hatch shell into a bitmap and places the image; false when no bitmap device can
  // be had (the shell is then drawn as usual).
  bool drawShellAsImage(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                        const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                        const OdGiVertexData* vertexData);

  // The draw of one drawable, inside its layer's marking when its parts lie on other layers
  // (a dimension, a block reference on a frozen layer).
  void drawOne(const OdGiDrawable* drawable);
  // The draw of one drawable, a hatch through its images.
  void drawOneOf(const OdGiDrawable* drawable);
  // Whether a box of what an entity drew (eye coordinates) reaches beyond what a page can be
  // fitted to (1e15 drawing units from the origin); such an entity is left out of the page.
  bool beyondReach(const OdGeExtents3d& eye) const;

  PDF2dExportDevice* m_pdfDevice = nullptr;
  bool m_extentsMode = false;    // the view is computing its extents
  bool m_drawingEntity = false;  // one of the layout's entities is being drawn
  bool m_drawingHatch = false;   // a hatch entity is being drawn
  bool m_inViewPass = false;     // between the begin and the end of the view's vectorization
};
