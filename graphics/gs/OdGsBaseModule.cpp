// The graphics module base: factories, the module tie of devices and views, and reactors.
#include "graphics/gs/OdGsBaseModule.h"
#include <algorithm>
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsModuleObject.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"

// Wraps what a concrete module's factories return: a device or view is given the module first, and
// a new view is then announced to the reactors. Start-up loads the core module before the
// converter, and shutdown releases them in the opposite order once the reactors have been told.
// Every announcement goes through one loop that tolerates changes to the reactor list.
KIT_RX_DEFINE(OdGsModule, OdRxModule);
KIT_RX_DEFINE(OdGsBaseModule, OdGsModule);

void OdGsModuleReactor::viewCreated(OdGsView*) {}
void OdGsModuleReactor::viewToBeDestroyed(OdGsView*) {}
void OdGsModuleReactor::moduleToBeUnloaded(OdGsModule*) {}

OdGsBaseModule::~OdGsBaseModule() = default;

template <class Call>
void OdGsBaseModule::notify(Call call)
{
  // The copy's smart pointers keep a reactor alive even if it removes itself during its own call.
  // With A and B listed, if A removes B, B is skipped; a reactor added meanwhile first hears the
  // next event.
  const OdArray<OdGsModuleReactorPtr> copy = m_reactors;
  for (const OdGsModuleReactorPtr& reactor : copy)
    if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end()) call(reactor.get());
}

void OdGsBaseModule::initApplication()
{
  if (m_holdsCore) return;
  loadGsCoreModule();
  // Set only once the load has returned, so a load that throws is not matched by an unload.
  m_holdsCore = true;
  m_rasterProcessor = odRuntimeLinker()->acquireModule(OD_T("RasterProcessor"), true);
}

void OdGsBaseModule::uninitApplication()
{
  notify([this](OdGsModuleReactor* r) { r->moduleToBeUnloaded(this); });
  m_rasterProcessor = OdRxModulePtr();
  if (!m_holdsCore) return;
  m_holdsCore = false;
  unloadGsCoreModule();
}

OdGsDevicePtr OdGsBaseModule::adopt(OdGsDevicePtr device)
{
  if (OdGsBaseVectorizeDevice* d = dynamic_cast<OdGsBaseVectorizeDevice*>(device.get())) d->setModule(this);
  return device;
}

OdGsViewPtr OdGsBaseModule::adopt(OdGsViewPtr view)
{
  // Reactors are therefore never handed a null view.
  if (view.isNull()) return view;
  if (OdGsViewImpl* v = dynamic_cast<OdGsViewImpl*>(view.get())) v->setModule(this);
  // A view made through the device's createView is not yet attached to that device here.
  notify([&view](OdGsModuleReactor* r) { r->viewCreated(view.get()); });
  return view;
}

OdGsDevicePtr OdGsBaseModule::createDevice() { return adopt(createDeviceObject()); }
OdGsDevicePtr OdGsBaseModule::createBitmapDevice() { return adopt(createBitmapDeviceObject()); }
OdGsViewPtr OdGsBaseModule::createView() { return adopt(createViewObject()); }
OdGsViewPtr OdGsBaseModule::createBitmapView() { return adopt(createBitmapViewObject()); }

void OdGsBaseModule::addReactor(OdGsModuleReactor* reactor)
{
  if (!reactor || std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end()) return;
  m_reactors.append(OdGsModuleReactorPtr(reactor));
}

void OdGsBaseModule::removeReactor(OdGsModuleReactor* reactor)
{
  for (OdUInt32 i = 0; i < m_reactors.size(); ++i)
    if (m_reactors[i].get() == reactor) {
      // One removal is enough, since addReactor refuses duplicates.
      m_reactors.removeAt(i);
      return;
    }
}

void OdGsBaseModule::notifyViewToBeDestroyed(OdGsView* view)
{
  notify([view](OdGsModuleReactor* r) { r->viewToBeDestroyed(view); });
}
