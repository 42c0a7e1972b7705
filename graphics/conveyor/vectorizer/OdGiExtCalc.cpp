// OdGiExtCalc: the extents vectorizer.
#include "graphics/conveyor/vectorizer/OdGiExtCalc.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"
#include "runtime/gi/OdGiDrawable.h"

OdGiExtCalc::OdGiExtCalc()
{
  if (!OdGiExtAccum::desc()) throw OdError(eNotInitializedYet);
  m_pExtAccum = OdGiExtAccum::createObject();
  m_pExtAccum->input().addSource(output());
  m_pExtAccum->setDrawContext(this);
}

OdGiExtCalc::~OdGiExtCalc()
{
  // Both links lead back into this vectorizer, so they are undone while its base and output still
  // exist.
  m_pExtAccum->setDrawContext(nullptr);
  m_pExtAccum->input().removeSource(output());
}

OdGiContext* OdGiExtCalc::setContext(OdGiContext* context)
{
  OdGiContext* now = OdGiBaseVectorizer::setContext(context);
  m_pExtAccum->setDrawContext(this);
  return now;
}

void OdGiExtCalc::draw(const OdGiDrawable* drawable)
{
  if (!drawable) return;
  // regenAbort() reports this flag, so a value left set would stop the drawable at once. Clearing
  // it again at the end lets a parent go on after a nested drawable has stated its extents.
  m_bSetExtentsCalled = false;
  drawable->dispatchSetAttributes(static_cast<OdGiSubEntityTraits*>(this));
  drawable->dispatchWorldDraw(static_cast<OdGiWorldDraw*>(this));
  m_bSetExtentsCalled = false;
}

void OdGiExtCalc::setExtents(const OdGePoint3d* newExtents)
{
  // The polyline goes first, because once the flag is set drawing counts as aborted and the gate
  // would drop the box itself.
  polyline(2, newExtents, nullptr, -1);
  m_bSetExtentsCalled = true;
}

bool OdGiExtCalc::getExtents(OdGeExtents3d& extents) const { return m_pExtAccum->getExtents(extents); }

void OdGiExtCalc::resetExtents() { m_pExtAccum->setExtents(OdGeExtents3d()); }
