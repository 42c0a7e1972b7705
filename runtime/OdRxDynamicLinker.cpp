// The module linker, the kit start and stop, and the kit-side defaults of the system
// services.
#include "runtime/OdRxDynamicLinker.h"
#include "platform/time/OdSystemTime.h"
#include "runtime/OdArray.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdApcAtom.h"
#include "runtime/OdApcQueue.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxThreadPoolService.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/edit/OdEdCommand.h"
#include "runtime/edit/OdEdCommandContext.h"
#include "runtime/edit/OdEdCommandStack.h"
#include "runtime/edit/OdEdCommandStackReactor.h"
#include "runtime/edit/OdEdUserIO.h"
#include "runtime/font/OdFont.h"
#include "runtime/font/OdFontServices.h"
#include "runtime/gi/OdGiDisplayStyle.h"
#include "runtime/gi/OdGiDrawable.h"
#include "runtime/gi/OdGiEdgeStyle.h"
#include "runtime/gi/OdGiFaceStyle.h"
#include "runtime/gi/OdGiGenericTexture.h"
#include "runtime/gi/OdGiImageFileTexture.h"
#include "runtime/gi/OdGiMarbleTexture.h"
#include "runtime/gi/OdGiWoodTexture.h"
#include "runtime/gi/OdGiVariant.h"
#include "runtime/gi/OdGiVisualStyle.h"
#include "runtime/gi/OdGiVisualStyleTraits.h"
#include "runtime/edit/OdEdLispEngine.h"
#include "runtime/edit/OdEdLispEngineReactor.h"
#include "runtime/edit/OdEdLispModule.h"
#include "runtime/raster/OdGiMetafile.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/raster/OdGiRasterImageParam.h"
#include "runtime/raster/OdRasterConvertPE.h"
#include "runtime/raster/OdRasterProcessingServices.h"
#include "runtime/raster/OdRxRasterServices.h"
#include "runtime/raster/OdRxRasterServicesPE.h"
#include "runtime/units/OdUnitsFormatter.h"
#include "runtime/overrule/OdGiDrawableOverrule.h"
#include "runtime/overrule/OdRxOverrule.h"
#include "runtime/reactors/OdRxProtocolReactor.h"
#include "runtime/reactors/OdRxProtocolReactorIterator.h"
#include "runtime/reactors/OdRxProtocolReactorList.h"
#include "runtime/reactors/OdRxProtocolReactorListIterator.h"
#include "runtime/reactors/OdRxProtocolReactorManager.h"
#include "runtime/reactors/OdRxProtocolReactorManagerFactory.h"
#include "runtime/OdError.h"
#include "runtime/OdError_FileNotFound.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDLinkerReactor.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxKitState.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStaticModuleTable.h"
#include "platform/sync/OdMutex.h"
#include <map>
#include <random>

KIT_RX_DEFINE(OdRxModule, OdRxObject)
KIT_RX_DEFINE(OdRxDLinkerReactor, OdRxObject)
KIT_RX_DEFINE(OdRxDynamicLinker, OdRxObject)

void OdRxDLinkerReactor::moduleWillLoad(const OdString&) {}
void OdRxDLinkerReactor::moduleLoaded(OdRxModule*) {}
void OdRxDLinkerReactor::moduleLoadAborted(const OdString&) {}
void OdRxDLinkerReactor::moduleWillUnload(OdRxModule*) {}
void OdRxDLinkerReactor::moduleUnloaded(const OdString&) {}
void OdRxDLinkerReactor::moduleUnloadAborted(OdRxModule*) {}

// ---- system services defaults ----

OdString OdRxSystemServices::formatMessage(OdResult code, ...)
{
  va_list args;
  va_start(args, code);
  OdString text = messageText(code, &args);
  va_end(args);
  return text;
}

OdString OdRxSystemServices::newGuidText()
{
  static const char kHex[] = "0123456789ABCDEF";
  // With a fixed clock the GUIDs follow from it, one after another, so that a save repeats.
  OdInt64 fixed = 0;
  static OdUInt64 sequence = 0;
  const bool reproducible = platform::fixedClockSeconds(fixed);
  OdUInt64 state = OdUInt64(fixed) * 6364136223846793005ull + ++sequence;
  std::random_device source;
  OdUInt8 bytes[16];
  for (int i = 0; i < 16; i += 4) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    OdUInt32 r = reproducible ? OdUInt32(state >> 33) : source();
    for (int k = 0; k < 4; ++k) bytes[i + k] = OdUInt8(r >> (8 * k));
  }
  bytes[6] = OdUInt8((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = OdUInt8((bytes[8] & 0x3F) | 0x80);
  OdString text(OD_T("{"));
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += OdChar('-');
    text += OdChar(kHex[bytes[i] >> 4]);
    text += OdChar(kHex[bytes[i] & 15]);
  }
  text += OdChar('}');
  return text;
}

OdRxModule* OdRxSystemServices::loadStaticModule(const OdString& moduleFileName, bool silent)
{
  OdRxModule* module = odFindStaticModule(moduleFileName);
  if (!module && !silent) throw OdError_FileNotFound(moduleFileName);
  return module;
}

void OdRxSystemServices::unloadModuleLibrary(OdRxModule* module)
{
  if (module) module->deleteModuleObject();
}

OdString OdRxSystemServices::moduleNameOfApplication(const OdString& applicationName)
{
  OdString name = applicationName;
  name.trimLeft().trimRight();
  return name + OD_T(".tx");
}

void OdRxSystemServices::reportWarning(const OdString&) {}

// ---- module names ----

OdString odModuleFileName(const OdString& name, OdString* fullPath, bool* hasPath)
{
  int cut = name.reverseFind(OdChar('\\'));
  int slash = name.reverseFind(OdChar('/'));
  if (slash > cut) cut = slash;
  OdString folder = cut >= 0 ? name.left(cut + 1) : OdString();
  OdString base = cut >= 0 ? name.mid(cut + 1) : name;
  if (hasPath) *hasPath = cut >= 0;
  OdString extension = base.find(OdChar('.')) < 0 ? OdString(OD_T(".tx")) : OdString();
  if (fullPath) *fullPath = folder + base + extension;
  return base + extension;
}

namespace
{
struct KeyLess
{
  bool operator()(const OdString& a, const OdString& b) const { return a.compare(b) < 0; }
};

class OdRxDynamicLinkerImpl : public OdRxDynamicLinker
{
public:
  OdRxDynamicLinkerImpl(OdRxSystemServices* services) : m_services(services)
  {
    m_rootDictionary = odCreateLockedDictionary();
  }

  void addLinkerReactor(OdRxDLinkerReactor* reactor) override
  {
    OdMutexAutoLock lock(m_mutex);
    OdRxDLinkerReactorPtr r(reactor);
    if (!r.isNull() && !m_reactors.contains(r)) m_reactors.append(r);
  }

  void removeLinkerReactor(OdRxDLinkerReactor* reactor) override
  {
    OdMutexAutoLock lock(m_mutex);
    m_reactors.remove(OdRxDLinkerReactorPtr(reactor));
  }

  OdSmartPtr<OdRxModule> acquireModule(const OdString& moduleName, bool silent) override
  {
    OdString fullPath;
    bool hasPath = false;
    OdString key = odModuleFileName(moduleName, &fullPath, &hasPath);
    OdMutexAutoLock lock(m_mutex);
    auto it = m_modules.find(key);
    if (it != m_modules.end()) return OdSmartPtr<OdRxModule>(it->second);
    OdRxModule* module = nullptr;
    if (hasPath) module = m_services->loadStaticModule(moduleName, true);
    if (!module) module = m_services->loadStaticModule(fullPath, silent);
    if (!module) {
      if (silent) return OdSmartPtr<OdRxModule>();
      throw OdError_FileNotFound(moduleName);
    }
    OdRxModule* result = registerModule(module, silent);
    it = m_modules.find(key);
    if (it == m_modules.end()) m_modules[key] = nullptr;
    return OdSmartPtr<OdRxModule>(result);
  }

  bool unloadModuleByName(const OdString& moduleName) override
  {
    OdString key = odModuleFileName(moduleName);
    OdMutexAutoLock lock(m_mutex);
    auto it = m_modules.find(key);
    if (it == m_modules.end()) return false;
    OdRxModule* module = it->second;
    if (!module) {
      m_modules.erase(it);
      return true;
    }
    if (module->numRefs() != 0) return false;
    notify([module](OdRxDLinkerReactor* r) { r->moduleWillUnload(module); });
    OdString name = module->moduleName();
    try {
      module->uninitApplication();
      notify([&name](OdRxDLinkerReactor* r) { r->moduleUnloaded(name); });
    } catch (const OdError& e) {
      notify([module](OdRxDLinkerReactor* r) { r->moduleUnloadAborted(module); });
      m_services->reportWarning(m_services->formatMessage(eErrorUnloadingModuleOdError, name.c_str(),
                                                          e.description().c_str()));
    } catch (...) {
      notify([module](OdRxDLinkerReactor* r) { r->moduleUnloadAborted(module); });
      throw;
    }
    m_modules.erase(key);
    if (module->moduleHandle()) m_services->unloadModuleLibrary(module);
    else module->deleteModuleObject();
    return true;
  }

  bool unloadUnusedModules() override
  {
    OdMutexAutoLock lock(m_mutex);
    bool progress = true;
    while (progress) {
      progress = false;
      for (auto it = m_modules.begin(); it != m_modules.end(); ++it) {
        OdString key = it->first;
        if (unloadModuleByName(key)) {
          progress = true;
          break;
        }
      }
    }
    return m_modules.empty();
  }

  OdSmartPtr<OdRxModule> acquireApplication(const OdString& applicationName, bool silent) override
  {
    return acquireModule(m_services->moduleNameOfApplication(applicationName), silent);
  }

  OdSmartPtr<OdRxSystemServices> getSystemServices() override { return m_services; }
  OdSmartPtr<OdRxDictionary> getRootDictionary() override { return m_rootDictionary; }

  OdRxModule* registerModule(OdRxModule* module, bool silent) override
  {
    if (!module) return nullptr;
    OdString name = module->moduleName();
    OdString key = odModuleFileName(name);
    OdMutexAutoLock lock(m_mutex);
    auto it = m_modules.find(key);
    if (it != m_modules.end() && it->second) {
      if (it->second == module) return module;
      // Another object of a module already loaded: keep the loaded one.
      m_services->unloadModuleLibrary(module);
      return it->second;
    }
    OdRxModule* previous = odCurrentModule();
    odSetCurrentModule(module);
    try {
      notify([&name](OdRxDLinkerReactor* r) { r->moduleWillLoad(name); });
      module->initApplication();
      notify([module](OdRxDLinkerReactor* r) { r->moduleLoaded(module); });
      m_modules[key] = module;
    } catch (const OdError&) {
      odSetCurrentModule(nullptr);
      notify([&name](OdRxDLinkerReactor* r) { r->moduleLoadAborted(name); });
      m_services->unloadModuleLibrary(module);
      odSetCurrentModule(previous);
      if (silent) return nullptr;
      throw;
    } catch (...) {
      odSetCurrentModule(previous);
      throw;
    }
    odSetCurrentModule(previous);
    return module;
  }

  OdUInt32 moduleCount() const override
  {
    OdMutexAutoLock lock(m_mutex);
    return OdUInt32(m_modules.size());
  }

  OdSmartPtr<OdRxModule> findModule(const OdString& key) const override
  {
    OdMutexAutoLock lock(m_mutex);
    auto it = m_modules.find(key);
    return it != m_modules.end() ? OdSmartPtr<OdRxModule>(it->second) : OdSmartPtr<OdRxModule>();
  }

  OdSmartPtr<OdRxModule> moduleAt(OdUInt32 index, OdString& key) const override
  {
    OdMutexAutoLock lock(m_mutex);
    key.empty();
    if (index >= m_modules.size()) return OdSmartPtr<OdRxModule>();
    auto it = m_modules.begin();
    std::advance(it, index);
    key = it->first;
    return OdSmartPtr<OdRxModule>(it->second);
  }

  // "Locked modules:\n" and every map key followed by "\n"; empty for no modules.
  OdString lockedModulesText() const
  {
    OdMutexAutoLock lock(m_mutex);
    if (m_modules.empty()) return OdString();
    OdString text(OD_T("Locked modules:\n"));
    for (const auto& entry : m_modules) text += entry.first + OD_T("\n");
    return text;
  }

private:
  // Calls a notification on a copy of the reactor list, skipping reactors that an
  // earlier notification removed.
  template <class F>
  void notify(F call)
  {
    OdArray<OdRxDLinkerReactorPtr> copy = m_reactors;
    for (OdUInt32 i = 0; i < copy.length(); ++i)
      if (m_reactors.contains(copy[i])) call(copy[i].get());
  }

  OdArray<OdRxDLinkerReactorPtr> m_reactors;
  OdRxDictionaryPtr m_rootDictionary;
  OdRxSystemServicesPtr m_services;
  std::map<OdString, OdRxModule*, KeyLess> m_modules;  // no references held; null = resolved to nothing
  mutable OdMutex m_mutex;
};

OdRxDynamicLinkerImpl* s_linker = nullptr;  // one reference while the kit runs

OdString& fontServicesKey()
{
  static OdString s_key;
  return s_key;
}

OdString messageFromServices(OdResult code)
{
  return s_linker ? OdRxSystemServicesPtr(s_linker->getSystemServices())->messageText(code, nullptr)
                  : OdString(odResultMessage(code));
}

// The classes the start registers once the class dictionary exists, in its order; a
// class joins these lists when it exists. The stop removes them in its own order.
void registerKitClasses(OdRxDictionary* root, OdRxDictionary* services)
{
  OdEdCommandContext::rxInit();
  OdEdCommand::rxInit();
  OdEdCommandStackReactor::rxInit();
  odEdGroupHolderRxInit();
  OdEdCommandStack::rxInit();
  OdEdUserIO::rxInit();
  OdRxObjectPtr stack = OdEdCommandStack::desc()->createInstance();
  if (OdEdCommandStack::castFrom(stack).isNull()) throw OdError(eNotInitializedYet);
  root->insertOrReplace(OD_T("ODRX_REGISTERED_COMMANDS"), stack);

  OdGiMetafile::rxInit();
  OdGiRasterImage::rxInit();
  OdGiRasterImageParam::rxInit();
  OdRasterConvertPE::rxInit();
  OdRasterProcessingServices::rxInit();
  OdRxRasterServices::rxInit();
  OdApcAtom::rxInit();
  OdApcQueue::rxInit();
  OdRxThreadPoolService::rxInit();
  OdRxRasterServicesPE::rxInit();
  OdGiDrawable::rxInit();
  OdGiDrawableTraits::rxInit();
  OdGiVisualStyleTraits::rxInit();
  OdStreamBuf::rxInit();
  OdMemoryStream::rxInit();
  OdFont::rxInit();
  OdGiVariant::rxInit();
  OdGiFaceStyle::rxInit();
  OdGiEdgeStyle::rxInit();
  OdGiDisplayStyle::rxInit();
  OdGiVisualStyle::rxInit();
  OdGiMaterialTexture::rxInit();
  OdGiImageTexture::rxInit();
  OdGiImageFileTexture::rxInit();
  OdGiProceduralTexture::rxInit();
  OdGiWoodTexture::rxInit();
  OdGiMarbleTexture::rxInit();
  OdGiGenericTexture::rxInit();
  OdEdLispEngineReactor::rxInit();
  OdEdLispEngine::rxInit();
  OdEdLispModule::rxInit();
  // Registered with the kit's own classes because the database's formatter derives from it.
  OdUnitsFormatter::rxInit();
  OdRxProtocolReactor::rxInit();
  OdRxProtocolReactorIterator::rxInit();
  OdRxProtocolReactorList::rxInit();
  OdRxProtocolReactorListIterator::rxInit();
  OdRxProtocolReactorManager::rxInit();
  OdRxProtocolReactorManagerFactory::rxInit();
  services->insertOrReplace(OD_T("ProtocolReactorManager"), OdRxProtocolReactorManagerFactory::createFactory());
  OdRxOverrule::rxInit();
  OdGiDrawableOverrule::rxInit();
  OdFontServices::rxInit();
}

void unregisterKitClasses(OdRxDictionary* root, OdRxDictionary* services)
{
  OdFontServices::rxUninit();
  OdGiDrawableOverrule::rxUninit();
  OdRxOverrule::rxUninit();
  services->eraseByKey(OD_T("ProtocolReactorManager"));
  OdRxProtocolReactor::rxUninit();
  OdRxProtocolReactorIterator::rxUninit();
  OdRxProtocolReactorList::rxUninit();
  OdRxProtocolReactorListIterator::rxUninit();
  OdRxProtocolReactorManager::rxUninit();
  OdRxProtocolReactorManagerFactory::rxUninit();
  root->eraseByKey(OD_T("ODRX_REGISTERED_COMMANDS"));
  OdEdCommandContext::rxUninit();
  OdEdCommand::rxUninit();
  OdEdCommandStackReactor::rxUninit();
  odEdGroupHolderRxUninit();
  OdEdCommandStack::rxUninit();
  OdEdUserIO::rxUninit();
  OdUnitsFormatter::rxUninit();
  OdEdLispModule::rxUninit();
  OdEdLispEngine::rxUninit();
  OdEdLispEngineReactor::rxUninit();
  OdGiRasterImageParam::rxUninit();
  OdGiRasterImage::rxUninit();
  OdGiMetafile::rxUninit();
  OdRasterConvertPE::rxUninit();
  OdRasterProcessingServices::rxUninit();
  OdRxThreadPoolService::rxUninit();
  OdApcQueue::rxUninit();
  OdApcAtom::rxUninit();
  OdRxRasterServices::rxUninit();
  OdRxRasterServicesPE::rxUninit();
  OdGiVisualStyleTraits::rxUninit();
  OdGiDrawableTraits::rxUninit();
  OdGiDrawable::rxUninit();
  OdStreamBuf::rxUninit();
  OdMemoryStream::rxUninit();
  OdFont::rxUninit();
  OdGiVariant::rxUninit();
  OdGiFaceStyle::rxUninit();
  OdGiEdgeStyle::rxUninit();
  OdGiDisplayStyle::rxUninit();
  OdGiGenericTexture::rxUninit();
  OdGiMarbleTexture::rxUninit();
  OdGiWoodTexture::rxUninit();
  OdGiProceduralTexture::rxUninit();
  OdGiImageFileTexture::rxUninit();
  OdGiImageTexture::rxUninit();
  OdGiMaterialTexture::rxUninit();
  OdGiVisualStyle::rxUninit();
}

void registerRootClasses()
{
  OdRxClass::rxInit();
  OdRxIterator::rxInit();
  OdRxDictionaryIterator::rxInit();
  OdRxDictionary::rxInit();
  OdRxModule::rxInit();
  OdRxDLinkerReactor::rxInit();
  OdRxDynamicLinker::rxInit();
}

void unregisterRootClasses()
{
  OdRxModule::rxUninit();
  OdRxDLinkerReactor::rxUninit();
  OdRxDynamicLinker::rxUninit();
  OdRxDictionary::rxUninit();
  OdRxDictionaryIterator::rxUninit();
  OdRxIterator::rxUninit();
  OdRxClass::rxUninit();
}

OdRxDynamicLinkerImpl* linkerOrThrow()
{
  if (!s_linker) throw OdError(eNotInitializedYet);
  return s_linker;
}
}  // namespace

bool odRuntimeStart(OdRxSystemServices* services)
{
  if (s_linker) {
    s_linker->addRef();
    return false;
  }
  if (!services) throw OdError(eInvalidInput);
  OdCodePageMapper::rebuild();
  odSetKitClassDictionary(nullptr);
  fontServicesKey() = OD_T("OdDbFontServices");
  registerRootClasses();
  OdSmartPtr<OdRxDynamicLinkerImpl> linker = OdRxObjectImpl<OdRxDynamicLinkerImpl>::createObject(services);
  if (linker.isNull()) throw OdError(eOutOfMemory);
  OdRxDictionaryPtr root = linker->getRootDictionary();
  OdRxDictionaryPtr classes = odCreateLockedDictionary();
  root->insertOrReplace(OD_T("ClassDictionary"), classes);
  root->insertOrReplace(OD_T("ServiceDictionary"), odCreateLockedDictionary());
  odSetKitClassDictionary(classes.get());
  s_linker = linker.detach();
  odSetErrorMessageSource(messageFromServices);
  registerKitClasses(root, OdRxDictionaryPtr(root->valueByKey(OD_T("ServiceDictionary"))));
  return true;
}

void odRuntimeStop()
{
  OdRxDynamicLinkerImpl* linker = linkerOrThrow();
  if (linker->numRefs() != 1) {
    linker->release();
    return;
  }
  // The overrule lists go first: they may hold objects of the modules about to be unloaded.
  odClearAllOverrules();
  if (!linker->unloadUnusedModules())
    throw OdError(OdString(OD_T("Can't unload locked modules\n")) + linker->lockedModulesText());
  OdRxDictionaryPtr root = linker->getRootDictionary();
  unregisterKitClasses(root, OdRxDictionaryPtr(root->valueByKey(OD_T("ServiceDictionary"))));
  odSetKitClassDictionary(nullptr);
  root->eraseByKey(OD_T("ServiceDictionary"));
  root->eraseByKey(OD_T("ClassDictionary"));
  root.release();
  odSetErrorMessageSource(nullptr);
  s_linker = nullptr;
  linker->release();
  unregisterRootClasses();
  fontServicesKey().empty();
  OdCodePageMapper::clear();
}

bool odRuntimeIsRunning()
{
  return s_linker != nullptr;
}

OdRxDynamicLinker* odRuntimeLinker()
{
  return linkerOrThrow();
}

OdRxDictionary* odRuntimeRegistry()
{
  return linkerOrThrow()->getRootDictionary().get();
}

OdRxSystemServices* odRuntimeSystemServices()
{
  return linkerOrThrow()->getSystemServices().get();
}

OdRxDictionaryPtr odRuntimeClassDictionary()
{
  return OdRxDictionary::castFrom(odRuntimeRegistry()->valueByKey(OD_T("ClassDictionary")));
}

OdRxDictionaryPtr odRuntimeServiceDictionary()
{
  return OdRxDictionary::castFrom(odRuntimeRegistry()->valueByKey(OD_T("ServiceDictionary")));
}

OdRxObjectPtr odRuntimeCreateFromClassName(const OdString& className)
{
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  if (classes.isNull()) return OdRxObjectPtr();
  OdRxClassPtr cls = OdRxClass::castFrom(classes->valueByKey(className));
  return cls.isNull() ? OdRxObjectPtr() : cls->createInstance();
}

OdRxModule* odRuntimeLoadOrCreateModule(const OdString& moduleName, OdStaticModuleEntryFunc entryPoint)
{
  OdRxDynamicLinker* linker = odRuntimeLinker();
  if (OdRxModule* found = linker->acquireModule(moduleName, true).get()) return found;
  if (!entryPoint) return nullptr;
  if (const OdStaticModuleEntry* e = odRuntimeStaticModules()) {
    for (; e->name; ++e)
      if (e->entryPoint == entryPoint) return linker->acquireModule(OdString(e->name), false).get();
  }
  return linker->registerModule(entryPoint(moduleName), false);
}

void odRuntimeHoldModule(OdRxModule* (*live)(), const OdString& moduleName, OdStaticModuleEntryFunc entryPoint)
{
  if (!live()) odRuntimeLoadOrCreateModule(moduleName, entryPoint);
  OdRxModule* module = live();
  if (!module) throw OdError(eNotInitializedYet);
  module->addRef();
}

bool odRuntimeReleaseModule(OdRxModule* module)
{
  if (!module) throw OdError(eNotInitializedYet);
  module->release();
  if (module->numRefs() != 0) return false;
  const OdString name = module->moduleName();
  OdRxDynamicLinker* linker = odRuntimeLinker();
  linker->unloadModuleByName(name);
  return linker->findModule(odModuleFileName(name)).isNull();
}

const OdString& odFontServicesKey()
{
  return fontServicesKey();
}
