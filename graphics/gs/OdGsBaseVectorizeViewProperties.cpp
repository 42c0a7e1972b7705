// The view's viewport and visual-style properties.
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gs/OdGsVisualStyleProperties.h"
#include "runtime/OdError.h"
#include "runtime/gi/OdGiDrawable.h"

// Keeps the view's viewport settings in one properties object, made at the first update, and
// reaches the visual style through that object's kVisualStyle member. Until the object exists,
// setVisualStyle does nothing, the style id reads as null, and displayViewportProperties and
// visualStyle answer false. applyVisualStyle gives the entity traits the id the view holds,
// whatever style it is passed.
bool OdGsBaseVectorizeView::updateViewportProperties(int flags)
{
  if (m_pViewportProperties.isNull())
    m_pViewportProperties = odGsCreateProperties(OD_T("OdGsViewportProperties"));
  OdGiDrawablePtr viewport = odGiOpenDrawable(userGiContext(), m_clientInfo.viewportObjectId);
  // A viewport that does not open leaves the properties as they last were; the answer is still
  // true.
  if (!viewport.isNull()) m_pViewportProperties->update(viewport.get(), this, flags);
  return true;
}

bool OdGsBaseVectorizeView::displayViewportProperties(OdGsPropertiesDirectRenderOutput* directOutput, int flags)
{
  if (m_pViewportProperties.isNull()) return false;
  m_pViewportProperties->display(this, directOutput, flags);
  return true;
}

void OdGsBaseVectorizeView::setVisualStyle(OdDbStub* visualStyleId)
{
  if (m_pViewportProperties.isNull()) return;
  OdGsPropertiesPtr style = m_pViewportProperties->propertiesForType(OdGsProperties::kVisualStyle);
  OdGiContext* context = userGiContext();
  if (style.isNull() || !context) return;
  OdGiDrawablePtr drawable = odGiOpenDrawable(context, visualStyleId);
  style->update(drawable.get(), this, OdGsProperties::kVisualStyle);
}

OdDbStub* OdGsBaseVectorizeView::visualStyleId() const
{
  if (m_pViewportProperties.isNull()) return nullptr;
  OdGsPropertiesPtr style = m_pViewportProperties->propertiesForType(OdGsProperties::kVisualStyle);
  return style.isNull() ? nullptr : style->underlyingId();
}

bool OdGsBaseVectorizeView::visualStyle(OdGiVisualStyle& out) const
{
  if (m_pViewportProperties.isNull()) return false;
  OdGsPropertiesPtr member = m_pViewportProperties->propertiesForType(OdGsProperties::kVisualStyle);
  if (member.isNull()) return false;
  // The member was found by its type and must also be of the class that carries a style: another
  // class throws, while a missing member or an unset style just answers false and leaves out
  // untouched.
  OdGsVisualStylePropertiesPtr style = OdGsVisualStyleProperties::castFrom(member.get());
  if (style.isNull()) throw OdError(eNotThatKindOfClass);
  if (!style->visualStyle()) return false;
  out.set(*style->visualStyle());
  return true;
}

void OdGsBaseVectorizeView::applyVisualStyle(const OdGiVisualStyle*)
{
  subEntityTraits().setVisualStyle(visualStyleId());
}

bool OdGsBaseVectorizeView::isIndirectEntity(const OdGiDrawable* drawable, int kind) const
{
  // A context that offers no accessor makes the answer false for every drawable.
  OdGiIndirectEntityAccessorPtr accessor = OdGiIndirectEntityAccessor::castFrom(userGiContext());
  return !accessor.isNull() && accessor->isKind(drawable, kind);
}
