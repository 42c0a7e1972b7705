// MemoryGsView: the device-less view a selection draws through.
#include "graphics/gsdb/MemoryGsView.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/layouts/OdDbViewport.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsModuleObject.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/gi/OdGiDrawable.h"

// Sets up a graphics view with no device so that a selection can draw a viewport's space through
// it. init loads the core module, creates the view by its registered class, binds it to the
// context member, adds the space and then copies camera and frozen layers through the view
// protocol. The destructor undoes this in an order that matters: the view drops its pointer to the
// context and is released while the module is still held.
MemoryGsView::~MemoryGsView()
{
  m_context.setDatabase(nullptr, false);
  if (!m_view.isNull()) m_view->setUserGiContext(nullptr);
  m_view.release();
  releaseModule();
}

void MemoryGsView::releaseModule()
{
  // The pointer doubles as the flag for the hold and is cleared first, so a second call does
  // nothing and one load is matched by one unload.
  if (!m_module) return;
  m_module = nullptr;
  unloadGsCoreModule();
}

void MemoryGsView::init(OdDbDatabase* database, const OdRxObject* viewport)
{
  if (!database) throw OdError(eNoDatabase);
  OdDbViewportPtr entity = OdDbViewport::castFrom(viewport);
  // Viewport number 1 is the overall paper-space one; a viewport record is no viewport entity, so
  // it leads to model space.
  const bool overallPaper = !entity.isNull() && entity->number() == 1;
  // The core module is made by its entry function when no one holds it yet.
  releaseModule();
  loadGsCoreModule();
  m_module = odGsCoreModule();
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  // The class is looked up by name at run time; a missing dictionary, a missing entry or an entry
  // that is no class ends in the same error.
  OdRxClass* viewClass =
      classes.isNull() ? nullptr : dynamic_cast<OdRxClass*>(classes->valueByKey(OdString(OD_T("OdGsViewImpl"))).get());
  if (!viewClass) throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = viewClass->createInstance();
  OdGsBaseVectorizeView* view = dynamic_cast<OdGsBaseVectorizeView*>(made.get());
  if (!view) throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), OdGsViewImpl::desc());
  m_view = static_cast<OdGsView*>(view);
  // The viewport's protocol is checked before the context is bound, so a failure here leaves the
  // context without a database.
  OdAbstractViewPEPtr source = OdAbstractViewPE::castFrom(viewport);
  if (source.isNull()) throw OdError_NotThatKindOfClass(viewport ? viewport->isA() : nullptr, OdAbstractViewPE::desc());
  m_context.setDatabase(database);
  view->setUserGiContext(&m_context);
  OdGsViewClientInfo info;
  OdDbObjectPtr object = OdDbObject::castFrom(viewport);
  m_context.fillClientViewInfo(object.isNull() ? nullptr : object->objectId().stub(), info);
  view->attachToDevice(nullptr, &info, false);
  const OdDbObjectId spaceId = overallPaper ? odDbViewedPaperSpaceId(viewport, database) : database->getModelSpaceId();
  OdGiDrawablePtr space = m_context.drawableById(spaceId.stub());
  // A space that gives no drawable leaves the view empty instead of failing.
  if (!space.isNull()) view->add(space.get(), nullptr);
  // The view takes the viewport's camera, clipping and frozen layers through its protocol.
  OdAbstractViewPEPtr target = OdAbstractViewPE::castFrom(m_view.get());
  // The target is null unless the view protocol has been attached to the graphics view class, as
  // odGsAttachViewExtension does.
  if (target.isNull()) throw OdError_NotThatKindOfClass(m_view->isA(), OdAbstractViewPE::desc());
  target->setView(m_view.get(), viewport);
  OdArray<OdDbObjectId> frozen;
  source->frozenLayers(viewport, frozen);
  target->setFrozenLayers(m_view.get(), frozen);
  view->setViewport(OdGsDeviceRect(0, 0, 1280, 1024));
}

OdDbSelectionViewPtr odGsMakeSelectionView(OdDbDatabase* database, const OdRxObject* viewport)
{
  OdSmartPtr<MemoryGsView> made = OdRxObjectImpl<MemoryGsView>::createObject();
  made->init(database, viewport);
  return OdDbSelectionViewPtr(made.get());
}
