// OdGsModule and OdGsBaseModule: the run-time module through which devices and views of one
// kind are created. A concrete module supplies the four factories; the base stores itself in
// what it creates and tells its reactors when views are created and destroyed and when it goes.
#pragma once
#include "graphics/gs/OdGsDevice.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxModule.h"

class OdGsModule;

// What a host may want to hear from a graphics module.
class OdGsModuleReactor : public OdRxObject
{
public:
  virtual void viewCreated(OdGsView* view);
  virtual void viewToBeDestroyed(OdGsView* view);
  virtual void moduleToBeUnloaded(OdGsModule* module);
};
typedef OdSmartPtr<OdGsModuleReactor> OdGsModuleReactorPtr;

class OdGsModule : public OdRxModule
{
public:
  KIT_RX_DECLARE(OdGsModule);
  virtual OdGsDevicePtr createDevice() = 0;
  // Null from a module without bitmap devices.
  virtual OdGsDevicePtr createBitmapDevice() = 0;
  // Once per reactor; a reference is held.
  virtual void addReactor(OdGsModuleReactor* reactor) = 0;
  // Nothing when the reactor is not there.
  virtual void removeReactor(OdGsModuleReactor* reactor) = 0;
};
typedef OdSmartPtr<OdGsModule> OdGsModulePtr;

class OdGsBaseModule : public OdGsModule
{
public:
  KIT_RX_DECLARE(OdGsBaseModule);
  ~OdGsBaseModule() override;

  // Loads the graphics core module and the picture converter module "RasterProcessor" (when
  // the module table has it) and holds them while the module is loaded.
  void initApplication() override;
  // Tells every reactor the module goes, then lets the converter and the core module go.
  void uninitApplication() override;
  OdGsDevicePtr createDevice() override;
  OdGsDevicePtr createBitmapDevice() override;
  void addReactor(OdGsModuleReactor* reactor) override;
  void removeReactor(OdGsModuleReactor* reactor) override;
  // The module's kind of view, holding the module; the reactors hear of it. Devices call it.
  OdGsViewPtr createView();
  OdGsViewPtr createBitmapView();
  // Called by a view that is being destroyed.
  void notifyViewToBeDestroyed(OdGsView* view);

protected:
  virtual OdGsDevicePtr createDeviceObject() = 0;
  virtual OdGsViewPtr createViewObject() = 0;
  virtual OdGsDevicePtr createBitmapDeviceObject() = 0;
  virtual OdGsViewPtr createBitmapViewObject() = 0;

private:
  // Each reactor of a copy of the list that the live list still holds when its turn comes.
  template <class Call>
  void notify(Call call);
  OdGsDevicePtr adopt(OdGsDevicePtr device);
  OdGsViewPtr adopt(OdGsViewPtr view);
  OdArray<OdGsModuleReactorPtr> m_reactors;
  bool m_holdsCore = false;   // this module loaded the core module
  OdRxModulePtr m_rasterProcessor;  // null when the module table has none
};
typedef OdSmartPtr<OdGsBaseModule> OdGsBaseModulePtr;
