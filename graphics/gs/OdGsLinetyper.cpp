// OdGsLinetyper: the standard linetyper and, for design-file linetypes, a second one.
#include "graphics/gs/OdGsLinetyper.h"
#include <algorithm>
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Routes each linetype set-up through the standard linetyper first and, by the flags it returns,
// lets that one or a second linetyper dash what the sources send. Setters write to the standard
// linetyper and, once it exists, to the second. As switchTo makes the second late, the context,
// deviations and sources are also kept here for it. With both present, updateLinks points the
// sources at the active one again after calls that may rewire them.
OdRxObjectPtr createGsLinetyper()
{
  return OdRxObjectPtr(static_cast<OdGiDgLinetyper*>(OdRxObjectImpl<OdGsLinetyper>::createObject().get()));
}

}  // namespace

KIT_RX_DEFINE_CONS(OdGsLinetyper, OdGiDgLinetyper, createGsLinetyper);

OdGsLinetyper::OdGsLinetyper()
{
  // createObject needs the registered class, so the descriptor is checked first. Past this
  // constructor m_pStandard is not null, which is why the other methods call it without a test.
  if (!OdGiLinetyper::desc()) throw OdError(eNotInitializedYet);
  m_pStandard = OdGiLinetyper::createObject();
  if (m_pStandard.isNull()) throw OdError(eNotInitializedYet);
  m_pActive = m_pStandard.get();
}

OdGsLinetyper::~OdGsLinetyper() = default;

void OdGsLinetyper::setDrawContext(OdGiConveyorContext* drawContext)
{
  m_pContext = drawContext;
  OdGiConveyorNodeWiring::setDrawContext(drawContext);
  m_pStandard->setDrawContext(drawContext);
  if (m_pSecond.get()) m_pSecond->setDrawContext(drawContext);
}

void OdGsLinetyper::setDeviation(const OdGiDeviation* deviation)
{
  m_pDeviation = deviation;
  m_pStandard->setDeviation(deviation);
  if (m_pSecond.get()) m_pSecond->setDeviation(deviation);
}

void OdGsLinetyper::setDeviation(const OdGeDoubleArray& deviations)
{
  m_deviations = deviations;
  m_pStandard->setDeviation(deviations);
  if (m_pSecond.get()) m_pSecond->setDeviation(deviations);
}

OdUInt32 OdGsLinetyper::setupLinetype(OdDbStub* linetypeId, double scale, double minPatternLength)
{
  // The standard linetyper is asked even for a linetype it will not draw, as its flags tell the
  // kind. For the set-ups standard, design-file, design-file, standard the mode goes 0, 1, 1, 0,
  // and the second linetyper is made at the second call only.
  const OdUInt32 flags = m_pStandard->setupLinetype(linetypeId, scale, minPatternLength);
  if (flags & kDesignFileKind) {
    try {
      switchTo(1);
    } catch (...) {
      // The stage stays as it was: the standard linetyper takes its last linetype back.
      m_pStandard->setupLinetype(m_standardLinetype, m_standardScale, m_standardMinPatternLength);
      throw;
    }
    return m_pSecond->setupLinetype(linetypeId, scale, minPatternLength);
  }
  // Recorded only for linetypes that stay with the standard linetyper, so the catch above restores
  // the last of these, or null, 1.0 and 0.0 when there was none.
  m_standardLinetype = linetypeId;
  m_standardScale = scale;
  m_standardMinPatternLength = minPatternLength;
  // The standard linetyper has wired the sources itself.
  switchTo(0);
  return flags;
}

void OdGsLinetyper::switchTo(int mode)
{
  if (mode == m_mode) return;
  // The second linetyper is kept after a switch back to mode 0, so later switches skip this block.
  // Enabled state, switches and cache are read from the standard one, which receives these
  // settings whichever is active.
  if (mode == 1 && m_pSecond.isNull()) {
    if (!OdGiDgLinetyper::desc()) throw OdError(eNotInitializedYet);
    m_pSecond = OdGiDgLinetyper::createObject();
    if (m_pSecond.isNull()) throw OdError(eNotInitializedYet);
    m_pSecond->setDrawContext(m_pContext);
    if (!m_deviations.isEmpty()) m_pSecond->setDeviation(m_deviations);
    if (m_pDeviation) m_pSecond->setDeviation(m_pDeviation);
    if (m_pStandard->isEnabled()) m_pSecond->enable();
    else m_pSecond->disable();
    m_pSecond->setFirstSwitch(m_pStandard->firstSwitch());
    m_pSecond->setSecondSwitch(m_pStandard->secondSwitch());
    if (m_pStandard->isCacheEnabled()) m_pSecond->enableCache();
    else m_pSecond->disableCache();
    m_pSecond->output().setDestination(destination());
    for (OdGiConveyorOutput* source : m_sources) m_pSecond->input().addSource(*source);
  }
  // Active pointer and mode change only once the second linetyper is ready: a throw above leaves
  // the stage in its old mode.
  m_pActive = mode == 1 ? m_pSecond.get() : m_pStandard.get();
  m_mode = mode;
  updateLinks();
}

void OdGsLinetyper::enable()
{
  m_pStandard->enable();
  // Without a second linetyper the standard one's own wiring of the sources stands; with two, the
  // later call could leave them on the inactive one.
  if (m_pSecond.isNull()) return;
  m_pSecond->enable();
  updateLinks();
}

void OdGsLinetyper::disable()
{
  m_pStandard->disable();
  if (m_pSecond.isNull()) return;
  m_pSecond->disable();
  updateLinks();
}

void OdGsLinetyper::addSource(OdGiConveyorOutput& sourceNode)
{
  m_pStandard->input().addSource(sourceNode);
  if (m_pSecond.get()) m_pSecond->input().addSource(sourceNode);
  m_sources.push_back(&sourceNode);
  if (m_pSecond.get()) updateLinks();
}

void OdGsLinetyper::removeSource(OdGiConveyorOutput& sourceNode)
{
  m_pStandard->input().removeSource(sourceNode);
  if (m_pSecond.get()) m_pSecond->input().removeSource(sourceNode);
  auto it = std::find(m_sources.begin(), m_sources.end(), &sourceNode);
  if (it != m_sources.end()) m_sources.erase(it);
}

void OdGsLinetyper::updateLinks()
{
  OdGiConveyorGeometry* active = optionalGeometry();
  for (OdGiConveyorOutput* source : m_sources) source->setDestination(active ? *active : destination());
}

void OdGsLinetyper::setFirstSwitch(bool on)
{
  m_pStandard->setFirstSwitch(on);
  if (m_pSecond.get()) m_pSecond->setFirstSwitch(on);
}

void OdGsLinetyper::setSecondSwitch(bool on)
{
  m_pStandard->setSecondSwitch(on);
  if (m_pSecond.get()) m_pSecond->setSecondSwitch(on);
}

OdGiDgLinetypeTraits* OdGsLinetyper::dgLinetypeTraits()
{
  // The test is for existence, not mode: the traits can still be had after a switch back to mode
  // 0.
  if (m_pSecond.isNull()) throw OdError(eNullObjectPointer);
  return m_pSecond->dgLinetypeTraits();
}

void OdGsLinetyper::enableCache()
{
  m_pStandard->enableCache();
  if (m_pSecond.get()) m_pSecond->enableCache();
}

void OdGsLinetyper::disableCache()
{
  m_pStandard->disableCache();
  if (m_pSecond.get()) m_pSecond->disableCache();
}

void OdGsLinetyper::clearCache()
{
  m_pStandard->clearCache();
  if (m_pSecond.get()) m_pSecond->clearCache();
}

void OdGsLinetyper::setDestination(OdGiConveyorGeometry& destGeometry)
{
  m_pStandard->output().setDestination(destGeometry);
  if (m_pSecond.get()) m_pSecond->output().setDestination(destGeometry);
  // The new destination is stored before updateLinks, which points the sources straight at it when
  // the active linetyper gives no geometry.
  setDestinationGeometry(destGeometry);
  if (m_pSecond.get()) updateLinks();
}
