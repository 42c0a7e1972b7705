// ExGDIVectorizeView: the view of the GDI devices. Its conveyor ends, past the hidden-line
// remover (on in render mode 2 with the device's EnableSoftwareHLR), in the device's GDI output
// stage; it keeps drawing inside its clip region (or its rectangle) on the device, turns the
// traits of each entity into the stage's colour, pen and brush, and lets objects that paint
// themselves draw into the device's context. Render modes above 2 draw as wireframe.
//
// The graphics cache's recordings of entities and block references hold what left the view's
// linetyper, in world coordinates (the entities of a reference's block that the block's contents
// keep are played from there, in the block's coordinates, at the model side): played, they enter
// at the view's connector, are taken into eye coordinates by the output transform (the base
// transform, world to eye, times the top of the stack that block contents push) and join the
// view's conveyor where the linetyper's output goes (the front and back clipper, the perspective stages, the device transform and the
// remover), so that their linetypes are not applied again.
#pragma once
#include <vector>
#include "graphics/conveyor/OdGiConveyorConnector.h"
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
  // While a cached entity is recorded, the view's state that the traits do not carry is written
  // into the recording where it changes: after a change of highlight, a record that applies the
  // traits again on play (the pen and fill of a highlight are the view's, not the traits'); and
  // the device stage's TrueType-text state, so that a replay draws what follows a text, and the
  // text itself, as they were drawn.
  void onTraitsModified() override;
  void recordingStarted() override;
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
  // atOutput: the text was recorded at the output (its frame is the model frame of its entity
  // drawn under the output stack's top).
  void beginRecordedText(bool gdi, bool boxed, const OdGeVector3d& height, bool atOutput);
  void endRecordedTextBox();
  void endRecordedText(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGeVector3d& advance, const OdString& text, bool raw, const OdGiTextStyle& style,
                       bool atOutput);

  // An object that paints itself draws into the device's context at once, in the current frame
  // (nothing while DrawSelection is on, or while the view measures, selects or measures what a
  // recording draws).
  void drawOwnerDrawn(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdRxObject* drawable, bool dcAligned, bool atOutput = false);
  // The transform from the frame a record of the view was made in to the device: the model
  // frame of now, under the output stack's top for a record made at the output.
  OdGeMatrix3d recordToDevice(bool atOutput) const;

  // The view selects, and measures turned shared references, by playing the cache's recordings
  // through its conveyor, unless a selection's reactor follows the paths of what it hits: the
  // drawables are then drawn anew, so that the paths and markers are those of their own draw.
  bool replaysMetafiles() const override { return m_bCacheable; }
  // While the base selects, the recordings are played only for a reactor that answers a probe
  // path as not supported (or for no reactor at all).
  void select(const OdGePoint2d* points, int count, OdGsSelectionReactor* reactor,
              int mode = OdGiSelectProc::kCrossing) override;

  // The output transform stack. A push with flags bit 2 (0x4, selection) changes nothing; any
  // other pushes the top times the matrix (the matrix alone on an empty stack or an identity
  // top); a pop with bit 2 changes nothing, any other pops (nothing on an empty stack). The base
  // transform is set with setOutputTransform (world to eye while the view vectorizes, else the
  // identity). The effective transform is the base times the top, identities skipped.
  void pushOutputTransform(const OdGeMatrix3d& xfm, int flags) override;
  void popOutputTransform(int flags) override;
  void setOutputTransform(const OdGeMatrix3d& xfm) override;
  OdGeMatrix3d outputTransform() const override { return m_baseTransform.matrix; }
  OdGeMatrix3d effectiveOutputTransform() const;
  // The top of the stack alone (the identity on an empty stack).
  OdGeMatrix3d outputStackTop() const;
  int outputStackDepth() const { return int(m_transformStack.size()); }

  // While a cached entity is recorded at the output, what leaves the linetyper goes, in world
  // coordinates, into runs: records of the recording that each hold the geometry drawn between
  // two steps of the view's own (and between changes of the recording's metafile).
  OdGiConveyorGeometry* beginOutputRecording() override;
  void endOutputRecording() override;
  // A run played: into the connector, joining the conveyor where the linetyper's output goes
  // now (the clipper, or what measures there); into nothing when the given geometry is the
  // empty one (a layer that hides it), its traits still applied.
  void playOutputRun(const OdGiGeometryMetafile& run, OdGiConveyorGeometry& given);
  // The next primitive recorded at the output goes into a run that follows every record so far.
  void openOutputRun();
  // Where a recording being played lands on the device (a small shell array's kept box is
  // measured so): while a run plays, the world-to-device matrix times the output stack's top;
  // a recording of the model side, the object-to-device matrix of the model transform in force.
  bool recordingToDevice(OdGeMatrix3d& xfm) const override;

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
  // A record of the device stage's TrueType-text state when it differs from the one last
  // written into the recording.
  void recordTtfText();

  // Replayed runs: the connector feeds m_pXform (the effective output transform), whose output
  // goes where the linetyper's goes while a run plays.
  OdGiConveyorConnector m_connector;
  OdGiXformPtr m_pXform;
  // Recording at the output: the recorder's entry feeds the eye-to-world transform, which feeds
  // the metafiler of the runs; the run open now and the recording's metafile it lies in.
  class OutputRecorder;
  OutputRecorder* m_pRecorder = nullptr;
  OdGiConveyorConnector m_recordEntry;
  OdGiXformPtr m_pToWorld;
  OdGiMetafilerPtr m_pOutputMetafiler;
  OdGiGeometryMetafile::Record* m_pOpenRun = nullptr;
  const OdGiGeometryMetafile* m_pOpenRunOwner = nullptr;
  bool m_bRecordingAtOutput = false;
  bool m_bPlayingRun = false;
  struct Transform
  {
    OdGeMatrix3d matrix;
    bool identity = true;
  };
  Transform m_baseTransform;
  std::vector<Transform> m_transformStack;   // top last
  void applyOutputTransform();

  OdGiHLRemoverPtr m_pHLRemover;
  bool m_bCacheable = true;   // replaysMetafiles
  bool m_bRecHighlight = false;  // the highlight last written into the recording
  bool m_bRecTtf = false;        // the TrueType-text state last written into the recording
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
