// ExGDIVectorizeView: the view of the GDI devices. Its conveyor ends, past the hidden-line
// remover (on in render mode 2 with the device's EnableSoftwareHLR), in the device's GDI output
// stage; it keeps drawing inside its clip region (or its rectangle) on the device, turns the
// traits of each entity into the stage's colour, pen and brush, and lets objects that paint
// themselves draw into the device's context. Render modes above 2 draw as wireframe.
#pragma once
#include "graphics/conveyor/nodes/OdGiHLRemover.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"

class ExGsGDIVectorizeDevice;
class ExGiGDIGeometry;

class ExGDIVectorizeView : public OdGsBaseVectorizeView
{
public:
  ExGDIVectorizeView();
  ~ExGDIVectorizeView() override;

  // Modes above 2 become 1; 2 becomes 1 unless the device's EnableSoftwareHLR is on.
  void setMode(OdGiRenderMode mode) override;
  void beginViewVectorization() override;
  // A view of a viewport object takes the viewport's properties (viewport and background) and,
  // when it does not draw in 2D-optimized mode, shows the background first, drawn flat past
  // the hidden-line remover; then the base display.
  void displayDrawables(bool regenerate) override;
  void endViewVectorization() override;
  // What the hidden-line remover holds is drawn first (and the remover switched off), so that
  // the border is drawn over the model and never hidden; then the base border, clipped to the
  // device's output rectangle rather than to the view (whose clip leaves its right and lower
  // edges out).
  void drawViewportBorder() override;
  // Direct and highlighted drawables (render types 2 and 3) are not hidden: what the remover
  // holds is drawn before them and the remover is switched off for the rest of the pass.
  void setRenderType(int type) override;
  // After the base step: colour, fading, line width, line type and fill of what follows; with
  // a plot style in force (a 2D view, not dragging), the plot style's colour, width and end style.
  void onTraitsModified() override;
  // Draws at once into the device's context (nothing while DrawSelection is on); while a
  // metafile is recorded, a record that draws it so at every play.
  void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                   const OdRxObject* drawable, bool dcAligned = true, bool allowClipping = false) override;

  // A TrueType text marks the device stage's text state while it is drawn. Recorded into a
  // metafile in render mode 0 without thickness or quick text, its filled box is recorded before
  // it, which a replay shows instead of the text under 5 pixels high. With the device's
  // UseTextOut on (and no "%%" codes in a text that is not raw, no "\U+" or "\M+"), its
  // recording is framed so that a replay draws it with a GDI font instead of its glyph geometry,
  // unless the view is highlighted, selecting or measuring.
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool raw, const OdGiTextStyle* textStyle) override;

  // The replay of a recorded text. Begin: the device stage's text state is marked. A boxed
  // text whose box (its height vector, in the frame it was recorded in) is under 5 pixels on the
  // device, not plotted, shows the box and drops the text's own records; a larger one drops the
  // box. When a GDI font may draw the text (the view draws to the device, not highlighted), what
  // the view's conveyor sends is dropped until the end, which draws the text with a GDI font.
  // The text's position and vectors are in the frame it was recorded in.
  void beginRecordedText(bool gdi, bool boxed, const OdGeVector3d& height);
  void endRecordedTextBox();
  void endRecordedText(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGeVector3d& advance, const OdString& text, bool raw, const OdGiTextStyle& style);

  // An object that paints itself draws into the device's context at once, in the current frame
  // (nothing while DrawSelection is on, or while the view measures, selects or measures what a
  // recording draws).
  void drawOwnerDrawn(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdRxObject* drawable, bool dcAligned);

  // The view selects, and measures turned shared references, by playing the cache's recordings
  // through its conveyor, unless a selection's reactor follows the paths of what it hits: the
  // drawables are then drawn anew, so that the paths and markers are those of their own draw.
  bool replaysMetafiles() const override { return m_bCacheable; }
  // While the base selects, the recordings are played only for a reactor that answers a probe
  // path as not supported (or for no reactor at all).
  void select(const OdGePoint2d* points, int count, OdGsSelectionReactor* reactor,
              int mode = OdGiSelectProc::kCrossing) override;

  // The device this view draws into, or null when it is on another kind of device.
  ExGsGDIVectorizeDevice* gdiDevice() const;
  bool removesHiddenLines() const;

private:
  // The drawing context when plot styles apply to this view's traits, else null.
  const OdGiContext* plotStyleContext() const;

  // The text that the base vectorizer sends to the model side while text() runs: recorded with
  // its frame records around it.
  void recordText(OdGiConveyorGeometry& next, const OdGePoint3d& position, const OdGeVector3d& direction,
                  const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                  const OdGiTextStyle* style, const OdGeVector3d* extrusion);
  friend class GdiTextTap;

  OdGiHLRemoverPtr m_pHLRemover;
  bool m_bCacheable = true;   // replaysMetafiles
  bool m_bClipPushed = false;
  // What the view's conveyor sends is dropped (a recorded text's box or its own records): the
  // destination it goes to otherwise, else null.
  void silenceOutput(bool on);
  OdGiConveyorGeometry* m_pSilencedDestination = nullptr;
  enum TextBox { kNoBox, kBoxShown, kBoxDropped };
  TextBox m_textBox = kNoBox;   // the recorded text being played shows its box or drops it
  bool m_bTextByFont = false;   // the recorded text being played is drawn with a GDI font
  bool m_bPlotting = false;      // the remover feeds the device's plot generator
};
