// The visual-style properties of a view.
#include "graphics/gs/OdGsVisualStyleProperties.h"
#include "graphics/gi/OdGiVisualStyleTraitsImpl.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
OdRxObjectPtr createVisualStyleProperties()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGsVisualStyleProperties>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGsVisualStyleProperties, OdGsProperties, createVisualStyleProperties);

OdGsVisualStyleProperties::OdGsVisualStyleProperties() = default;
OdGsVisualStyleProperties::~OdGsVisualStyleProperties() = default;

// The result shares this object rather than copying it, so a style read later shows through it as
// well.
OdGsPropertiesPtr OdGsVisualStyleProperties::propertiesForType(int type) const
{
  return type == kVisualStyle ? OdGsPropertiesPtr(this) : OdGsPropertiesPtr();
}

// Fresh traits are made for each call, so nothing from an earlier read can remain in the result. A
// null drawable gives whatever untouched traits describe.
OdGiVisualStylePtr OdGsVisualStyleProperties::readStyle(const OdGiDrawable* drawable)
{
  OdRxClass* cls = OdGiVisualStyleTraitsImpl::desc();
  OdRxObjectPtr made = cls ? cls->createInstance() : OdRxObjectPtr();
  OdGiVisualStyleTraitsImplPtr traits = OdGiVisualStyleTraitsImpl::castFrom(made.get());
  if (traits.isNull()) throw OdError(eNotInitializedYet);
  if (drawable) drawable->setAttributes(traits.get());
  return OdGiVisualStylePtr(traits->odgiVisualStyle());
}

bool OdGsVisualStyleProperties::hasChanged() const
{
  if (!m_cached || !hasUnderlyingDrawable()) return true;
  OdGiDrawablePtr drawable = underlyingDrawable();
  if (drawable.isNull()) return true;
  OdGiVisualStylePtr now = readStyle(drawable.get());
  // With a null on either side there is nothing to compare by value: two nulls count as unchanged,
  // one null as changed.
  if (now.isNull() || m_pStyle.isNull()) return now.get() != m_pStyle.get();
  return !now->isEqualStyle(*m_pStyle);
}

void OdGsVisualStyleProperties::setVisualStyle(const OdGiVisualStyle* style)
{
  m_pStyle = OdGiVisualStylePtr(style);
  m_cached = style != nullptr;
}

// A style given through setVisualStyle while no drawable is bound survives this call, because the
// change test needs a bound drawable and m_cached then ends the update.
void OdGsVisualStyleProperties::update(const OdGiDrawable* drawable, OdGsView* view, int flags)
{
  if (!(flags & kVisualStyle)) return;
  if (hasUnderlyingDrawable() && (isOtherDrawable(drawable) || hasChanged())) setVisualStyle(nullptr);
  if (m_cached) return;
  setUnderlyingDrawable(drawable, view);
  if (!drawable) return;
  // If the read throws, m_cached is still false and the next update tries again. A null result is
  // cached too, so display then passes null to the view.
  m_pStyle = readStyle(drawable);
  m_cached = true;
}

void OdGsVisualStyleProperties::display(OdGsBaseVectorizeView* view, OdGsPropertiesDirectRenderOutput*, int flags)
{
  if ((flags & kVisualStyle) && m_cached && view) view->applyVisualStyle(m_pStyle.get());
}
