// The GDI view: its conveyor's end, its clip on the device and the traits as GDI attributes.
#include "graphics/devices/gdi/ExGDIVectorizeView.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/OdGiForwardingGeometry.h"
#include "graphics/conveyor/nodes/OdGiModelToViewProc.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/devices/gdi/ExGsGDIVectorizeDevice.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdPsPlotStyleData.h"
#include "graphics/gi/OdPsPlotStyleValues.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "graphics/gs/OdGsProperties.h"
#include "graphics/gs/OdGsSelectionReactor.h"
#include "runtime/OdError.h"

// The frame of a recorded TrueType text: the begin record before the text's own records, the
// text record after them; in a 2D view the begin record is followed by the text's box, filled,
// and the box's end record. Played by a GDI view, the begin record marks the device stage's text
// state and chooses: a text under 5 pixels high (not plotted) shows its box and drops its own
// records; otherwise the box is dropped and, when the text is to be drawn with a GDI font, so
// are the text's records, and the text record draws it, with the traits that the records
// between applied. Played by anything else they do nothing.
namespace
{
// The frame's records carry the same number, one a frame.
OdUInt64 newTextFrame()
{
  static std::atomic<OdUInt64> frames{0};
  return ++frames;
}

// The device stage's TrueType-text state of what follows (played by a view of a GDI device).
class RecTTF : public OdGiGeometryMetafile::Record
{
public:
  explicit RecTTF(bool value) : m_value(value) {}
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override
  {
    if (ExGDIVectorizeView* view = dynamic_cast<ExGDIVectorizeView*>(&context))
      if (ExGsGDIVectorizeDevice* device = view->gdiDevice()) device->gdiGeometry().setTtfText(m_value);
  }
  bool m_value;
};

// After a change of highlight: the traits in force are applied again, with the highlight's pen
// and fill or without them.
class RecTM : public OdGiGeometryMetafile::Record
{
public:
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override { context.onTraitsModified(); }
};

class RecTTFTextDc : public OdGiGeometryMetafile::Record
{
public:
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override
  {
    if (ExGDIVectorizeView* view = dynamic_cast<ExGDIVectorizeView*>(&context))
      view->endRecordedText(m_position, m_u, m_v, m_advance, m_text, m_raw, m_style, m_bAtOutput);
  }
  OdUInt64 m_frame = 0;
  bool m_bAtOutput = false;
  OdGePoint3d m_position;
  OdGeVector3d m_u, m_v, m_advance;
  OdString m_text;
  OdGiTextStyle m_style;
  bool m_raw = false;
};

class RecTTFTextBoxEnd : public OdGiGeometryMetafile::Record
{
public:
  explicit RecTTFTextBoxEnd(OdUInt64 frame) : m_frame(frame) {}
  void play(OdGiConveyorGeometry&, OdGiConveyorContext& context) const override
  {
    if (ExGDIVectorizeView* view = dynamic_cast<ExGDIVectorizeView*>(&context)) view->endRecordedTextBox();
  }
  OdUInt64 m_frame;
};

// The first record of the frame's kind after the record, within a few records of the same list.
template <class R>
const R* frameRecord(const OdGiGeometryMetafile::Record* from, OdUInt64 frame, int within)
{
  for (const OdGiGeometryMetafile::Record* r = from ? from->m_pNext : nullptr; r && within > 0;
       r = r->m_pNext, --within) {
    const R* found = dynamic_cast<const R*>(r);
    if (found && found->m_frame == frame) return found;
  }
  return nullptr;
}

class RecTTFTextBegin : public OdGiGeometryMetafile::Record
{
public:
  RecTTFTextBegin(bool gdi, OdUInt64 frame, bool atOutput) : m_bGdi(gdi), m_frame(frame), m_bAtOutput(atOutput) {}
  void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override
  {
    ExGDIVectorizeView* view = dynamic_cast<ExGDIVectorizeView*>(&context);
    if (!view) return;
    // The frame's records must follow within the same list, a few records on (traits, the box
    // and the text), or everything recorded plays. A layer that hides the text plays it into
    // nothing.
    const bool shown = &geometry != &OdGiEmptyGeometry::kVoid();
    const OdGiGeometryMetafile::Record* boxEnd = this;
    if (m_bBoxed) boxEnd = frameRecord<RecTTFTextBoxEnd>(this, m_frame, 8);
    const bool whole = boxEnd && frameRecord<RecTTFTextDc>(boxEnd, m_frame, 16);
    view->beginRecordedText(m_bGdi && whole && shown, m_bBoxed && whole && shown, m_height, m_bAtOutput);
  }
  bool m_bGdi;
  OdUInt64 m_frame;
  bool m_bAtOutput;
  bool m_bBoxed = false;
  OdGeVector3d m_height;  // the box's height (its width for vertical text), recorded frame
};
}  // namespace

namespace
{
// An object that paints itself, recorded: played by a GDI view, it paints into the device's
// context (on a layer that hides it, or by anything else, nothing).
class RecOwnerDrawDc : public OdGiGeometryMetafile::Record
{
public:
  RecOwnerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v, const OdRxObject* drawable,
                 bool dcAligned, bool allowClipping, bool atOutput)
      : m_origin(origin), m_u(u), m_v(v), m_pDrawable(drawable), m_bDcAligned(dcAligned), m_bAllowClipping(allowClipping),
        m_bAtOutput(atOutput)
  {
  }
  void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override
  {
    ExGDIVectorizeView* view = dynamic_cast<ExGDIVectorizeView*>(&context);
    if (view && &geometry != &OdGiEmptyGeometry::kVoid())
      view->drawOwnerDrawn(m_origin, m_u, m_v, m_pDrawable.get(), m_bDcAligned, m_bAtOutput);
  }
  OdGePoint3d m_origin;
  OdGeVector3d m_u, m_v;
  OdRxObjectPtr m_pDrawable;
  bool m_bDcAligned;
  bool m_bAllowClipping;
  bool m_bAtOutput;
};

// What left the view's linetyper between two records of the view's own, in world coordinates.
// Played by a GDI view, it goes through the view's output transform into its conveyor; by
// anything else, into the geometry given.
class RecOutputRun : public OdGiGeometryMetafile::Record
{
public:
  RecOutputRun() : m_pRun(OdGiGeometryMetafile::createObject()) {}
  void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const override
  {
    if (ExGDIVectorizeView* view = dynamic_cast<ExGDIVectorizeView*>(&context))
      view->playOutputRun(*m_pRun, geometry);
    else
      m_pRun->play(geometry, context);
  }
  OdGiGeometryMetafilePtr m_pRun;
};
}  // namespace

// What leaves the linetyper while an entity is recorded at the output: each primitive goes into
// the run open now (one is opened after any other record), through the eye-to-world transform.
class ExGDIVectorizeView::OutputRecorder : public OdGiForwardingGeometry
{
public:
  explicit OutputRecorder(ExGDIVectorizeView& view) : m_view(view) {}

private:
  OdGiConveyorGeometry& next() override
  {
    m_view.openOutputRun();
    return m_view.m_recordEntry.destination();
  }
  ExGDIVectorizeView& m_view;
};

// What the base vectorizer's text() sends to the model side: the one text call.
class GdiTextTap : public OdGiEmptyGeometry
{
public:
  GdiTextTap(ExGDIVectorizeView& view, OdGiConveyorGeometry& next) : m_view(view), m_next(next) {}
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* style,
                const OdGeVector3d* extrusion) override
  {
    m_view.recordText(m_next, position, direction, upVector, msg, length, raw, style, extrusion);
  }

private:
  ExGDIVectorizeView& m_view;
  OdGiConveyorGeometry& m_next;
};

ExGDIVectorizeView::ExGDIVectorizeView()
{
  OdGeDoubleArray deviations;
  deviations.resize(5, 0.5);  // pixels
  m_pHLRemover = OdGiHLRemover::createObject();
  m_pXform = OdGiXform::createObject();
  m_pToWorld = OdGiXform::createObject();
  m_pOutputMetafiler = OdGiMetafiler::createObject();
  if (m_pHLRemover.isNull() || m_pXform.isNull() || m_pToWorld.isNull() || m_pOutputMetafiler.isNull())
    throw OdError(eNotInitializedYet);
  m_pHLRemover->setDeviation(deviations);
  m_pHLRemover->output().setDestination(OdGiEmptyGeometry::kVoid());
  m_pHLRemover->input().addSource(m_pToDevice->output());
  // Replayed runs: connector -> output transform -> (where the linetyper's output goes, while a
  // run plays).
  m_pXform->input().addSource(m_connector);
  m_pXform->output().setDestination(OdGiEmptyGeometry::kVoid());
  // Recording at the output: recorder -> eye to world -> metafiler of the runs.
  m_pToWorld->input().addSource(m_recordEntry);
  m_pOutputMetafiler->input().addSource(m_pToWorld->output());
  const OdGiDeviation* self = this;
  m_pOutputMetafiler->setDeviation(self);
  // The runs hold world coordinates: their shell arrays keep their box as it is, and a replay
  // draws an array under 4 device units across as one quadrilateral over it.
  m_pOutputMetafiler->setExtentsMode(2);
  m_pRecorder = new OutputRecorder(*this);
}

ExGDIVectorizeView::~ExGDIVectorizeView()
{
  delete m_pRecorder;
  m_pOutputMetafiler->setMetafile(nullptr);
  m_pOutputMetafiler->input().removeSource(m_pToWorld->output());
  m_pToWorld->input().removeSource(m_recordEntry);
  m_pXform->input().removeSource(m_connector);
  odGiHLRemoverDetach(*m_pHLRemover, m_pToDevice->output());
  m_pToDevice->output().setDestination(OdGiEmptyGeometry::kVoid());
}

void ExGDIVectorizeView::applyOutputTransform() { m_pXform->setTransform(effectiveOutputTransform()); }

OdGeMatrix3d ExGDIVectorizeView::outputStackTop() const
{
  return m_transformStack.empty() ? OdGeMatrix3d::kIdentity : m_transformStack.back().matrix;
}

OdGeMatrix3d ExGDIVectorizeView::effectiveOutputTransform() const
{
  if (m_transformStack.empty() || m_transformStack.back().identity) return m_baseTransform.matrix;
  if (m_baseTransform.identity) return m_transformStack.back().matrix;
  return m_baseTransform.matrix * m_transformStack.back().matrix;
}

void ExGDIVectorizeView::pushOutputTransform(const OdGeMatrix3d& xfm, int flags)
{
  if (flags & 0x4) return;
  Transform t;
  t.matrix = m_transformStack.empty() || m_transformStack.back().identity ? xfm : m_transformStack.back().matrix * xfm;
  t.identity = t.matrix == OdGeMatrix3d::kIdentity;
  m_transformStack.push_back(t);
  applyOutputTransform();
}

void ExGDIVectorizeView::popOutputTransform(int flags)
{
  if ((flags & 0x4) || m_transformStack.empty()) return;
  m_transformStack.pop_back();
  applyOutputTransform();
}

void ExGDIVectorizeView::setOutputTransform(const OdGeMatrix3d& xfm)
{
  m_baseTransform.matrix = xfm;
  m_baseTransform.identity = xfm == OdGeMatrix3d::kIdentity;
  applyOutputTransform();
}

OdGiConveyorGeometry* ExGDIVectorizeView::beginOutputRecording()
{
  m_pOpenRun = nullptr;
  m_pOpenRunOwner = nullptr;
  // What leaves the linetyper is in eye coordinates.
  m_pToWorld->setTransform(getEyeToWorldTransform());
  m_pOutputMetafiler->setDrawContext(this);
  m_bRecordingAtOutput = true;
  return m_pRecorder;
}

void ExGDIVectorizeView::endOutputRecording()
{
  m_bRecordingAtOutput = false;
  m_pOpenRun = nullptr;
  m_pOpenRunOwner = nullptr;
  struct Unbind
  {
    OdGiMetafiler& metafiler;
    ~Unbind() { metafiler.setDrawContext(nullptr); }
  } unbind{*m_pOutputMetafiler};
  m_pOutputMetafiler->setMetafile(nullptr);
}

void ExGDIVectorizeView::openOutputRun()
{
  OdGiMetafiler& recording = *OdGsBaseVectorizeView::m_pMetafiler;
  const OdGiGeometryMetafile* owner = recording.metafile();
  // The open run serves while it is the last record of the recording's metafile of now.
  if (!m_bRecordingAtOutput || !owner || (m_pOpenRun && m_pOpenRunOwner == owner && !m_pOpenRun->m_pNext)) return;
  RecOutputRun* const run = new RecOutputRun;
  const OdGiGeometryMetafilePtr held = run->m_pRun;
  recording.flush();
  // The recording owns the run from here (and destroys it when it cannot take it).
  recording.appendRecord(run);
  m_pOpenRun = run;
  m_pOpenRunOwner = owner;
  m_pOutputMetafiler->setMetafile(held.get());
  m_pOutputMetafiler->saveEffectiveTraits();
}

void ExGDIVectorizeView::playOutputRun(const OdGiGeometryMetafile& run, OdGiConveyorGeometry& given)
{
  if (&given == &OdGiEmptyGeometry::kVoid()) {
    run.play(given, *this);
    return;
  }
  // Into the conveyor where the linetyper's output goes now, given back to nothing afterwards.
  struct Join
  {
    OdGiXform& xform;
    bool& playing;
    const bool was;
    ~Join()
    {
      xform.output().setDestination(OdGiEmptyGeometry::kVoid());
      playing = was;
    }
  } join{*m_pXform, m_bPlayingRun, m_bPlayingRun};
  m_pXform->output().setDestination(m_pLinetyper->output().destination());
  m_bPlayingRun = true;
  run.play(m_connector.destination(), *this);
}

bool ExGDIVectorizeView::recordingToDevice(OdGeMatrix3d& xfm) const
{
  // A run holds world coordinates under the output stack's top; anything else this view plays
  // was recorded at the model side, in the coordinates of the model transform it plays under.
  xfm = m_bPlayingRun ? worldToDeviceMatrix() * outputStackTop() : objectToDeviceMatrix();
  return true;
}

OdGeMatrix3d ExGDIVectorizeView::recordToDevice(bool atOutput) const
{
  if (!atOutput) return objectToDeviceMatrix();
  return worldToDeviceMatrix() * outputStackTop() * modelToViewProc().modelToWorldTransform();
}

namespace
{
// The path of no drawable, asked of a selection's reactor to learn whether it follows paths.
class ProbePath : public OdGiPathNode
{
public:
  const OdGiPathNode* parent() const override { return nullptr; }
  OdDbStub* persistentDrawableId() const override { return nullptr; }
  const OdGiDrawable* transientDrawable() const override { return nullptr; }
  OdGsMarker selectionMarker() const override { return 0; }
};

// A clip state of the stage that keeps drawing inside the rectangle, in either corner order.
void pushClipTo(ExGiGDIGeometry& geometry, const OdGsDeviceRect& r)
{
  OdGdi::POINT min, max;
  min.x = std::min(r.m_min.x, r.m_max.x), max.x = std::max(r.m_min.x, r.m_max.x);
  min.y = std::max(r.m_min.y, r.m_max.y), max.y = std::min(r.m_min.y, r.m_max.y);
  geometry.pushClipRect(min, max);
}

// The reactor follows paths: it answers the probe other than "not supported", or throws.
bool followsPaths(OdGsSelectionReactor& reactor, const OdGiViewport& viewport)
{
  try {
    const ProbePath probe;
    return reactor.selected(probe, viewport) != OdGsSelectionReactor::kNotSupported;
  } catch (...) {
    return true;
  }
}
}  // namespace

void ExGDIVectorizeView::select(const OdGePoint2d* points, int count, OdGsSelectionReactor* reactor, int mode)
{
  struct Cacheable
  {
    bool& flag;
    ~Cacheable() { flag = true; }
  } cacheable{m_bCacheable};
  m_bCacheable = !reactor || !followsPaths(*reactor, *this);
  OdGsBaseVectorizeView::select(points, count, reactor, mode);
}

ExGsGDIVectorizeDevice* ExGDIVectorizeView::gdiDevice() const
{
  return dynamic_cast<ExGsGDIVectorizeDevice*>(baseDevice());
}

bool ExGDIVectorizeView::removesHiddenLines() const
{
  const ExGsGDIVectorizeDevice* device = gdiDevice();
  return mode() == kHiddenLine && device && device->enableSoftwareHLR();
}

void ExGDIVectorizeView::setMode(OdGiRenderMode mode)
{
  const ExGsGDIVectorizeDevice* device = gdiDevice();
  if (int(mode) > int(kHiddenLine) || (mode == kHiddenLine && !(device && device->enableSoftwareHLR())))
    mode = kWireframe;
  OdGsBaseVectorizeView::setMode(mode);
}

void ExGDIVectorizeView::beginViewVectorization()
{
  OdGsBaseVectorizeView::beginViewVectorization();
  // Replayed runs are in world coordinates; the view's conveyor takes eye coordinates.
  setOutputTransform(getWorldToEyeTransform());
  ExGsGDIVectorizeDevice* device = gdiDevice();
  if (!device) return;
  ExGiGDIGeometry& geometry = device->gdiGeometry();
  geometry.setDrawContext(this);
  m_pSilencedDestination = nullptr;
  m_textBox = kNoBox;
  m_bTextByFont = false;
  // No text is being drawn (a recording whose play stopped early may have left the state set).
  geometry.setTtfText(false);
  // The model side's recordings (the contents that block references share, and the attributes
  // drawn again into a reference's kept recording) keep their shell arrays' boxes as the runs
  // do, in their own coordinates: a replay measures them where the model transform it plays
  // under places them.
  OdGiMetafilerPtr& modelSide = OdGsBaseVectorizeView::m_pMetafiler;
  if (modelSide.isNull()) {
    modelSide = OdGiMetafiler::createObject();
    const OdGiDeviation* self = this;
    modelSide->setDeviation(self);
  }
  modelSide->setExtentsMode(2);
  // A plot goes through the device's plot generator, at the device's resolution.
  const OdGiContext* ctx = context();
  m_bPlotting = ctx && ctx->plotGeneration();
  if (m_bPlotting) {
    OdGiPlotGenerator& plot = device->plotGenerator();
    plot.setDrawContext(this);
    plot.setResolution(double(std::max(1, device->dpi())));
    plot.input().addSource(m_pHLRemover->output());
  } else {
    m_pHLRemover->output().setDestination(device->destGeometry());
  }
  // The eye looks down its -z axis: nearer is larger eye z, and smaller device z when the
  // transform to the device turns z over (as it does for a device whose y runs down).
  const OdGeMatrix3d eyeToDevice = screenMatrix() * projectionMatrix();
  m_pHLRemover->setZInverted(eyeToDevice[2][2] < 0.0);
  odGiHLRemoverStart(*m_pHLRemover, this, removesHiddenLines());
  // The clip region on the device, else the view's rectangle.
  if (!m_clipCounts.empty()) {
    std::vector<OdGdi::POINT> points;
    for (const OdGePoint2d& p : m_clipPoints) {
      OdGdi::POINT q;
      q.x = odRoundToIntClamped(p.x);
      q.y = odRoundToIntClamped(p.y);
      points.push_back(q);
    }
    std::vector<int> counts(m_clipCounts.begin(), m_clipCounts.end());
    geometry.pushClipPolygons(points.data(), counts.data(), int(counts.size()));
  } else {
    OdGsDeviceRect r;
    getViewport(r);
    pushClipTo(geometry, r);
  }
  m_bClipPushed = geometry.dc() != nullptr;
}

void ExGDIVectorizeView::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                              const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle)
{
  ExGsGDIVectorizeDevice* device = gdiDevice();
  if (!device || !textStyle || textStyle->isShxFont() || textStyle->isShape()) {
    OdGsBaseVectorizeView::text(position, normal, direction, msg, length, raw, textStyle);
    return;
  }
  ExGiGDIGeometry& geometry = device->gdiGeometry();
  // Recording, the text call the base sends to the model side (the recording there, or the
  // conveyor that a recording at the output takes from the linetyper) is framed on its way.
  OdGiConveyorGeometry* const tap = m_pModelTap;
  OdGiConveyorGeometry& next = modelGeometry();
  struct Restore
  {
    ExGiGDIGeometry& geometry;
    bool ttf;
    OdGiConveyorGeometry*& slot;
    OdGiConveyorGeometry* tap;
    ~Restore()
    {
      geometry.setTtfText(ttf);
      slot = tap;
    }
  };
  {
    Restore restore{geometry, geometry.ttfText(), m_pModelTap, tap};
    geometry.setTtfText(true);
    recordTtfText();
    if (!recordsModelSide() || (!tap && !m_bRecordingAtOutput)) {
      OdGsBaseVectorizeView::text(position, normal, direction, msg, length, raw, textStyle);
    } else {
      GdiTextTap frame(*this, next);
      m_pModelTap = &frame;
      OdGsBaseVectorizeView::text(position, normal, direction, msg, length, raw, textStyle);
    }
  }
  // What follows the text is recorded with the state it is drawn with.
  recordTtfText();
}

void ExGDIVectorizeView::recordTtfText()
{
  ExGsGDIVectorizeDevice* device = gdiDevice();
  if (!device || !recordsModelSide()) return;
  const bool ttf = device->gdiGeometry().ttfText();
  if (ttf == m_bRecTtf) return;
  m_bRecTtf = ttf;
  recordStep(new RecTTF(ttf));
}

void ExGDIVectorizeView::recordingStarted()
{
  ExGsGDIVectorizeDevice* device = gdiDevice();
  m_bRecHighlight = isHighlighted();
  m_bRecTtf = device && device->gdiGeometry().ttfText();
}

void ExGDIVectorizeView::recordText(OdGiConveyorGeometry& next, const OdGePoint3d& position,
                                    const OdGeVector3d& direction, const OdGeVector3d& upVector, const OdChar* msg,
                                    OdInt32 length, bool raw, const OdGiTextStyle* style,
                                    const OdGeVector3d* extrusion)
{
  const ExGsGDIVectorizeDevice* device = gdiDevice();
  const OdGiContext* ctx = context();
  if (!msg || !style || !device) {
    next.emitText(position, direction, upVector, msg, length, raw, style, extrusion);
    return;
  }
  const OdString text = length < 0 ? OdString(msg) : OdString(msg, length);
  // A GDI font draws the text as it stands: no thickness, no codes the base resolves, one line
  // along the baseline, flat in a 2D view.
  bool gdi = device->useTextOut() && mode() == k2DOptimized && !isPerspective() && !extrusion &&
             !style->isVertical() && ctx && !ctx->quickTextMode() && text.find(OD_T("\\U+")) < 0 &&
             text.find(OD_T("\\M+")) < 0 && (raw || text.find(OD_T("%%")) < 0);
  // In a 2D view, without thickness or quick text, the text's box, filled, is recorded before
  // it: a replay under 5 pixels high shows the box instead of the text.
  const bool boxed = mode() == k2DOptimized && !extrusion && ctx && !ctx->quickTextMode();
  const OdUInt64 frame = newTextFrame();
  std::unique_ptr<RecTTFTextDc> end(new RecTTFTextDc);
  end->m_frame = frame;
  end->m_bAtOutput = m_bRecordingAtOutput;
  end->m_position = position;
  end->m_u = direction;
  end->m_v = upVector;
  end->m_text = text;
  end->m_raw = raw;
  end->m_style = *style;
  OdGePoint3d minPoint, maxPoint, endPosition;
  if (gdi || boxed) {
    ctx->textExtents(*style, text.c_str(), text.getLength(), raw ? 0x4 : 0, minPoint, maxPoint, &endPosition);
    end->m_advance = direction * endPosition.x + upVector * endPosition.y;
  }
  std::unique_ptr<RecTTFTextBegin> begin(new RecTTFTextBegin(gdi, frame, m_bRecordingAtOutput));
  begin->m_bBoxed = boxed && minPoint.x <= maxPoint.x && minPoint.y <= maxPoint.y;
  if (begin->m_bBoxed)
    begin->m_height =
        style->isVertical() ? direction * (maxPoint.x - minPoint.x) : upVector * (maxPoint.y - minPoint.y);
  const bool box = begin->m_bBoxed;
  recordStep(begin.release());
  if (box) {
    const OdGePoint3d corners[4] = {
        position + direction * minPoint.x + upVector * minPoint.y, position + direction * maxPoint.x + upVector * minPoint.y,
        position + direction * maxPoint.x + upVector * maxPoint.y, position + direction * minPoint.x + upVector * maxPoint.y};
    const OdGiFillType fill = subEntityTraits().fillType();
    subEntityTraits().setFillType(kOdGiFillAlways);
    onTraitsModified();
    next.emitPolygon(4, corners, nullptr, nullptr);
    subEntityTraits().setFillType(fill);
    onTraitsModified();
    recordStep(new RecTTFTextBoxEnd(frame));
  }
  next.emitText(position, direction, upVector, msg, length, raw, style, extrusion);
  recordStep(end.release());
}

void ExGDIVectorizeView::silenceOutput(bool on)
{
  if (on == (m_pSilencedDestination != nullptr)) return;
  if (on) {
    m_pSilencedDestination = &m_pHLRemover->output().destination();
    m_pHLRemover->output().setDestination(OdGiEmptyGeometry::kVoid());
  } else {
    m_pHLRemover->output().setDestination(*m_pSilencedDestination);
    m_pSilencedDestination = nullptr;
  }
}

void ExGDIVectorizeView::beginRecordedText(bool gdi, bool boxed, const OdGeVector3d& height, bool atOutput)
{
  ExGsGDIVectorizeDevice* device = gdiDevice();
  if (!device) return;
  ExGiGDIGeometry& geometry = device->gdiGeometry();
  const OdGiContext* ctx = context();
  m_bTextByFont = gdi && !m_pSilencedDestination && device->useTextOut() && geometry.dc() && !measuring() &&
                  !measuringModelSide() && !selecting() && !isHighlighted() && mode() == k2DOptimized && ctx &&
                  !ctx->plotGeneration();
  m_textBox = kNoBox;
  if (boxed && !m_pSilencedDestination) {
    const OdGeVector3d h = recordToDevice(atOutput) * height;
    const bool small = std::hypot(h.x, h.y) < 5.0 && !(ctx && ctx->plotGeneration());
    m_textBox = small ? kBoxShown : kBoxDropped;
    if (small) m_bTextByFont = false;
    silenceOutput(!small);
    return;
  }
  if (m_bTextByFont) silenceOutput(true);
}

void ExGDIVectorizeView::endRecordedTextBox()
{
  // Past the box: the text's records play unless the box stands for the text or a GDI font
  // draws it.
  if (m_textBox == kNoBox) return;
  silenceOutput(m_textBox == kBoxShown || m_bTextByFont);
}

void ExGDIVectorizeView::endRecordedText(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                         const OdGeVector3d& advance, const OdString& text, bool raw,
                                         const OdGiTextStyle& style, bool atOutput)
{
  ExGsGDIVectorizeDevice* device = gdiDevice();
  if (!device) return;
  ExGiGDIGeometry& geometry = device->gdiGeometry();
  const bool byFont = m_bTextByFont && m_pSilencedDestination;
  if (m_textBox != kNoBox || m_bTextByFont) silenceOutput(false);
  m_textBox = kNoBox;
  m_bTextByFont = false;
  if (byFont) {
    const OdGeMatrix3d toDevice = recordToDevice(atOutput);
    geometry.drawTrueTypeText(toDevice * position, toDevice * u, toDevice * v, toDevice * advance, text.c_str(),
                              text.getLength(), raw, style);
  }
}

void ExGDIVectorizeView::displayDrawables(bool regenerate)
{
  if (gdiDevice() && m_clientInfo.viewportObjectId) {
    const int flags = OdGsProperties::kViewport | OdGsProperties::kBackground;
    updateViewportProperties(flags);
    const OdGiRenderMode saved = m_renderMode;
    if (saved != k2DOptimized) {
      // Flat, and not hidden by what the model draws after it.
      const bool removing = m_pHLRemover->enabled();
      struct Restore
      {
        ExGDIVectorizeView& view;
        OdGiRenderMode mode;
        bool removing;
        OdGiFillType fill;
        ~Restore()
        {
          view.subEntityTraits().setFillType(fill);
          view.m_renderMode = mode;
          view.m_pHLRemover->enable(removing);
          view.setAllTraitsChanged();
        }
      } restore{*this, saved, removing, subEntityTraits().fillType()};
      m_renderMode = k2DOptimized;
      m_pHLRemover->enable(false);
      // The background's polygons are filled.
      subEntityTraits().setFillType(kOdGiFillAlways);
      displayViewportProperties(nullptr, flags);
    }
  }
  OdGsBaseVectorizeView::displayDrawables(regenerate);
}

void ExGDIVectorizeView::drawViewportBorder()
{
  if (m_pHLRemover->enabled()) odGiHLRemoverFinish(*m_pHLRemover);
  // The border runs along the view's edges, which the view's own clip leaves out on the right and
  // below: it is drawn inside the device's output rectangle instead (popped at the end).
  ExGsGDIVectorizeDevice* device = gdiDevice();
  if (device && m_bClipPushed && isViewportBorderVisible()) {
    ExGiGDIGeometry& geometry = device->gdiGeometry();
    geometry.popClip();
    pushClipTo(geometry, device->outputRect());
  }
  OdGsBaseVectorizeView::drawViewportBorder();
}

void ExGDIVectorizeView::setRenderType(int type)
{
  OdGsBaseVectorizeView::setRenderType(type);
  if ((type == 2 || type == 3) && m_pHLRemover->enabled()) odGiHLRemoverFinish(*m_pHLRemover);
}

void ExGDIVectorizeView::endViewVectorization()
{
  odGiHLRemoverFinish(*m_pHLRemover);
  if (ExGsGDIVectorizeDevice* device = gdiDevice()) {
    if (m_bClipPushed) device->gdiGeometry().popClip();
    device->gdiGeometry().setDrawContext(nullptr);
  }
  m_bClipPushed = false;
  if (m_bPlotting)
    if (ExGsGDIVectorizeDevice* device = gdiDevice()) {
      device->plotGenerator().input().removeSource(m_pHLRemover->output());
      device->plotGenerator().setDrawContext(nullptr);
    }
  m_bPlotting = false;
  m_pHLRemover->output().setDestination(OdGiEmptyGeometry::kVoid());
  setOutputTransform(OdGeMatrix3d::kIdentity);
  OdGsBaseVectorizeView::endViewVectorization();
}

const OdGiContext* ExGDIVectorizeView::plotStyleContext() const
{
  const ExGsGDIVectorizeDevice* device = gdiDevice();
  const OdGiContext* ctx = context();
  if (!device || !ctx || device->drawDragging() || mode() != k2DOptimized) return nullptr;
  return ctx->plotStyleKind() != 0 ? ctx : nullptr;
}

void ExGDIVectorizeView::onTraitsModified()
{
  OdGsBaseVectorizeView::onTraitsModified();
  // The run being recorded at the output takes the traits before its next primitive.
  if (m_bRecordingAtOutput && m_pOpenRun) m_pOutputMetafiler->saveEffectiveTraits();
  ExGsGDIVectorizeDevice* device = gdiDevice();
  if (!device) return;
  ExGiGDIGeometry& geometry = device->gdiGeometry();
  if (recordsModelSide()) {
    // The base wrote the highlight's change, and the traits go in before the next primitive.
    if (isHighlighted() != m_bRecHighlight) {
      m_bRecHighlight = isHighlighted();
      recordStep(new RecTM);
    }
    recordTtfText();
  }
  const OdGiSubEntityTraitsValues& t = effectiveTraits();
  // What is drawn faded (outside a long transaction's work set) goes towards the background by
  // the drawing context's fading percentage (XFADECTL for a drawing), kept within 0 to 100.
  const bool faded = (vectorizerFlags() & kDrawFaded) != 0;
  const OdGiContext* fadeContext = context();
  const int fadingPercent = faded && fadeContext ? std::max(0, std::min(100, int(fadeContext->xrefFadeControl()))) : 50;
  geometry.setFade(faded, faded ? OdUInt32(255 - int(fadingPercent * 2.55)) : 0, device->backgroundColor());
  const bool selection = device->drawSelection();
  if (selection) {
    geometry.setBkMode(OdGdi::OPAQUE);
    geometry.setLineWidth(0);
    geometry.setEntityColor(t.m_color.color());
  } else if (const OdGiContext* ctx = plotStyleContext()) {
    // The plot style's colour and width; a plot takes them at one pixel, solid.
    const OdPsPlotStyleData& style = effectivePlotStyle();
    geometry.setEntityColor(style.color);
    geometry.setLineType(0);
    if (ctx->plotGeneration()) {
      // The plot generator draws the plot style's lineweight and line ends.
      geometry.setLineWidth(1);
      geometry.setFillStyle(64);
      if (m_bPlotting) {
        OdPsPlotStyleValues values;
        values.color = style.color;
        values.screening = style.screening;
        values.lineweight = style.lineweight;
        if (style.endStyle <= OdPsPlotStyleValues::kEndDiamond) values.lineEndStyle = OdUInt16(style.endStyle);
        device->plotGenerator().setPlotStyle(values);
      }
    } else {
      const int hundredths = style.lineweight < 0 ? int(t.m_lineWeight) : int(std::lround(style.lineweight * 100.0));
      geometry.setLineWidth(lineweightToPixels(hundredths));
      geometry.setLineEndStyle(int(style.endStyle));
      geometry.setFillStyle(t.m_fillType == kOdGiFillAlways ? 64 : 73);
    }
    geometry.setBkMode(OdGdi::TRANSPARENT);
    geometry.selectPenAndBrush(false);
    return;
  } else {
    OdUInt32 color = t.m_color.color();
    if (device->drawDragging()) {
      // Dragged geometry is drawn in its colour against palette entry 0.
      const OdArray<OdUInt32>& palette = device->logicalPalette();
      const OdUInt8 method = OdUInt8(color >> 24);
      if (palette.empty()) throw OdError(eInvalidIndex);
      OdUInt32 rgb;
      if (method == 0xC3 || method == 0xC7) {
        if ((color & 0xFFFF) >= palette.size()) throw OdError(eInvalidIndex);
        rgb = palette[color & 0xFFFF];
      } else {
        rgb = ((color >> 16) & 0xFF) | (color & 0xFF00) | ((color & 0xFF) << 16);
      }
      geometry.setColor((rgb ^ palette[0]) & 0xFFFFFF);
    } else {
      geometry.setEntityColor(color);
    }
    geometry.setLineWidth(lineweightToPixels(int(t.m_lineWeight)));
  }
  const bool filled = t.m_fillType == kOdGiFillAlways &&
                      (mode() != kWireframe || (t.m_drawFlags & 0x10) != 0 || (t.m_drawFlags & 0x8000) != 0);
  if (!isHighlighted() && !selection) {
    geometry.setLineType(0);
    geometry.setFillStyle(filled ? 64 : 73);
    geometry.selectPenAndBrush(false);
    return;
  }
  geometry.setLineType(32);
  geometry.setFillStyle(filled ? 74 : 73);
  geometry.selectPenAndBrush(true);
}

void ExGDIVectorizeView::ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                     const OdRxObject* drawable, bool dcAligned, bool allowClipping)
{
  ExGsGDIVectorizeDevice* device = gdiDevice();
  if (!device || device->drawSelection()) return;
  if (recordsModelSide()) {
    // Recorded in the frame it was drawn in; every play draws it.
    recordStep(new RecOwnerDrawDc(origin, u, v, drawable, dcAligned, allowClipping, m_bRecordingAtOutput));
    return;
  }
  drawOwnerDrawn(origin, u, v, drawable, dcAligned);
}

void ExGDIVectorizeView::drawOwnerDrawn(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                        const OdRxObject* drawable, bool dcAligned, bool atOutput)
{
  ExGsGDIVectorizeDevice* device = gdiDevice();
  if (!device || device->drawSelection() || measuring() || measuringModelSide() || selecting()) return;
  onTraitsModified();
  const OdGeMatrix3d toDevice = recordToDevice(atOutput);
  device->gdiGeometry().drawOwnerDraw(static_cast<const OdGiViewportDraw_&>(*this), toDevice * origin, toDevice * u,
                                      toDevice * v, drawable, dcAligned);
}
