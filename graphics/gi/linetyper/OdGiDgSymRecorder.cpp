// OdGiDgSymRecorder: recording a symbol and its trait changes.
#include "graphics/gi/linetyper/OdGiDgSymRecorder.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/gi/linetyper/OdGiDgSymDrawable.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"

// Records a symbol by vectorizing its drawable once. The vectorizer's output goes to a splitter,
// which feeds both the symbol's container and an extents accumulator, while the overridden trait
// setters write into the same container, so trait changes and geometry share one sequence. The
// work starts in record, which needs attach to have run before drawing.
OdGiDgSymRecorder::OdGiDgSymRecorder()
{
  if (!OdGiExtAccum::desc() || !OdGiConveyorEmbranchment::desc()) throw OdError(eNotInitializedYet);
  m_pExtents = OdGiExtAccum::createObject();
  m_pSplitter = OdGiConveyorEmbranchment::createObject();
  setDrawContextFlags(0x10, true);
  setVectorizerFlags(kDrawLayerOff | kDrawLayerFrozen, true);
}

// Undoes the links of attach, the last made first, and clears the nodes' draw context, which is
// this object. Without a target nothing was linked.
OdGiDgSymRecorder::~OdGiDgSymRecorder()
{
  if (!m_pTarget) return;
  m_pExtents->input().removeSource(m_pSplitter->secondOutput());
  m_pSplitter->input().removeSource(output());
  m_pExtents->setDrawContext(nullptr);
  m_pSplitter->setDrawContext(nullptr);
}

// The target is kept as a plain pointer and has to outlive the recorder. From here on the setters
// write records too.
void OdGiDgSymRecorder::attach(OdGiDgSymContainer& target)
{
  m_pTarget = &target;
  m_pExtents->setDrawContext(this);
  m_pSplitter->setDrawContext(this);
  m_pSplitter->input().addSource(output());
  m_pSplitter->output().setDestination(target);
  m_pExtents->input().addSource(m_pSplitter->secondOutput());
}

// The recorder lives only for this call, and its destructor unlinks it from the symbol. A false
// return can leave a partial recording in the symbol, whose extents are then not set. A drawable
// that yields no valid extents, such as one that draws nothing, also gives false.
bool OdGiDgSymRecorder::record(OdGiDgSymDrawable& symbol, const OdGiDrawable& drawable, OdGiContext& context)
{
  OdStaticRxObject<OdGiDgSymRecorder> recorder;
  recorder.setContext(&context);
  recorder.attach(symbol.recording());
  try {
    recorder.startVectorization();
    recorder.draw(&drawable);
    recorder.finishVectorization();
  } catch (const OdError&) {
    return false;   // a symbol that cannot be drawn is never placed
  }
  OdGeExtents3d extents;
  if (!recorder.m_pExtents->getExtents(extents) || !extents.isValidExtents()) return false;
  symbol.setExtents(extents);
  return true;
}

// Each setter records the change, then keeps it as the vectorizer does.
void OdGiDgSymRecorder::setColor(OdUInt16 color)
{
  if (m_pTarget) m_pTarget->writeColorIndex(color);
  OdGiBaseVectorizer::setColor(color);
}

void OdGiDgSymRecorder::setTrueColor(const OdCmEntityColor& color)
{
  if (m_pTarget) m_pTarget->writeTrueColor(color.color());
  OdGiBaseVectorizer::setTrueColor(color);
}

void OdGiDgSymRecorder::setFillType(OdGiFillType fillType)
{
  if (m_pTarget) m_pTarget->writeTrait(OdGiDgSymContainer::kFillType, OdUInt32(fillType));
  OdGiBaseVectorizer::setFillType(fillType);
}

void OdGiDgSymRecorder::setLineWeight(OdDb::LineWeight lineWeight)
{
  // The cast through OdInt32 keeps the sign bits of negative weights, which replay turns back the
  // same way.
  if (m_pTarget) m_pTarget->writeTrait(OdGiDgSymContainer::kLineWeight, OdUInt32(OdInt32(lineWeight)));
  OdGiBaseVectorizer::setLineWeight(lineWeight);
}

void OdGiDgSymRecorder::setDrawFlags(OdUInt32 drawFlags)
{
  // The flags are stored whole; what to mask out is decided at each replay, where keepColors is
  // known.
  if (m_pTarget) m_pTarget->writeTrait(OdGiDgSymContainer::kDrawFlags, drawFlags);
  OdGiBaseVectorizer::setDrawFlags(drawFlags);
}

void OdGiDgSymRecorder::setSecondaryTrueColor(const OdCmEntityColor& color)
{
  if (m_pTarget) m_pTarget->writeTrait(OdGiDgSymContainer::kSecondaryColor, color.color());
  OdGiBaseVectorizer::setSecondaryTrueColor(color);
}
