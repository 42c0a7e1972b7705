// The properties base: binding a drawable and opening it again.
#include "graphics/gs/OdGsProperties.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gs/OdGsView.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/gi/OdGiDrawable.h"

// Binds a properties object to one drawable and gets that drawable back later.
// setUnderlyingDrawable keeps either an id or a held reference; underlyingDrawable returns the
// held one or goes through openDrawable with the id and the stored view. odGsCreateProperties
// makes such objects by class name.
KIT_RX_DEFINE(OdGsProperties, OdRxObject);

OdGsProperties::OdGsProperties() = default;
OdGsProperties::~OdGsProperties() = default;

OdGsPropertiesPtr OdGsProperties::propertiesForType(int) const { return OdGsPropertiesPtr(); }

void OdGsProperties::setUnderlyingDrawable(const OdGiDrawable* drawable, OdGsView* view)
{
  m_transient.release();
  m_id = nullptr;
  if (!drawable) {
    m_pDrawable = nullptr;
    m_pView = nullptr;
    m_openFn = nullptr;
    m_persistent = false;
    return;
  }
  // A drawable that calls itself persistent but has a null id is held like a transient one, since
  // there is no id to reopen it by.
  m_persistent = drawable->isPersistent() && drawable->id();
  if (m_persistent) m_id = drawable->id();
  else m_transient = drawable;
  m_pView = view;
  m_pDrawable = drawable;
  m_drawableType = int(drawable->drawableType());
}

OdGiDrawablePtr OdGsProperties::openDrawable(OdDbStub* id, OdGsView* view) const
{
  if (!id) return OdGiDrawablePtr();
  // A set open function has the last word: when it yields nothing, the view's context is not
  // tried.
  if (m_openFn) {
    OdGiDrawablePtr out;
    OdGiDrawablePtr* opened = m_openFn(out, id);
    return opened ? *opened : OdGiDrawablePtr();
  }
  OdGiContext* context = view ? view->userGiContext() : nullptr;
  return context ? context->openDrawable(id) : OdGiDrawablePtr();
}

OdGiDrawablePtr OdGsProperties::underlyingDrawable() const
{
  if (!m_pView && !m_openFn) return OdGiDrawablePtr();
  if (!m_persistent) return m_transient;
  return openDrawable(m_id, m_pView);
}

OdGsPropertiesPtr odGsCreateProperties(const OdChar* className)
{
  OdRxObjectPtr made = odRuntimeCreateFromClassName(OdString(className));
  OdGsPropertiesPtr properties = OdGsProperties::castFrom(made.get());
  if (properties.isNull()) throw OdError(eNotInitializedYet);
  return properties;
}
