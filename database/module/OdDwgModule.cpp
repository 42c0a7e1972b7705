// OdDwgModule: the start and stop sequences of the database module.
// mc-own-unit: the fuzz build gives its compile a switch of its own (fuzz/CMakeLists.txt).
#include "database/module/OdDwgModule.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/annotation/OdDbScale.h"
#include "database/classes/DbClassList.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbEvalWatchers.h"
#include "database/objects/OdDbEvalWatcherPE.h"
#include "database/filing/OdBagFilerModule.h"
#include "database/layouts/OdDbLayoutPaperPE.h"
#include "database/layouts/OdDbPlotSettingsValidator.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/layouts/OdDbLayoutManager.h"
#include "database/entities/OdDbHyperlink.h"
#include "database/header/OdDbSysVarRegistry.h"
#include "database/module/OdDbDefaultNames.h"
#include "database/module/OdDbModuleInterfaces.h"
#include "database/module/OdDbProxyExtensions.h"
#include "database/proxy/OdDbEntityWithGrDataPE.h"
#include "database/module/OdDbRootModule.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/editor/OdEdSSetTracker.h"
#include "database/objects/OdDbCompoundObjectId.h"
#include "database/objects/OdDbImpBlockRefPathObjectId.h"
#include "database/selection/OdDbParametrizedSFilter.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/selection/OdDbSelectionSetIterator.h"
#include "database/selection/OdDbVisualSelection.h"
#include "database/proxy/OdDbProxyMarkers.h"
#include "graphics/gi/OdGiDistantLightTraits2.h"
#include "graphics/gi/OdGiModuleObject.h"
#include "graphics/gi/OdGiGradientBackgroundTraits.h"
#include "graphics/gi/OdGiGroundPlaneBackgroundTraits.h"
#include "graphics/gi/OdGiImageBackgroundTraits.h"
#include "graphics/gi/OdGiMaterialTraits.h"
#include "graphics/gi/OdGiMentalRayRenderSettingsTraits.h"
#include "graphics/gi/OdGiPointLightTraits2.h"
#include "graphics/gi/OdGiRenderEnvironmentTraits.h"
#include "graphics/gi/OdGiRenderSettingsTraits.h"
#include "graphics/gi/OdGiSkyBackgroundTraits.h"
#include "graphics/gi/OdGiSolidBackgroundTraits.h"
#include "graphics/gi/OdGiSpotLightTraits2.h"
#include "graphics/gi/OdGiWebLightTraits.h"
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/entities/OdDbEntityOverrule.h"
#include "database/objects/OdDbObjectOverrule.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/objects/annotation/OdDbObjectContextDimPE.h"
#include "database/objects/OdDbObjectReactor.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/services/OdDbTransactionReactor.h"
#include "database/fields/OdFdFieldEngine.h"
#include "database/services/OdDbDatabaseCollection.h"
#include "database/fields/OdFdFieldEvaluatorLoader.h"
#include "database/fields/OdFdFieldReactor.h"
#include "database/fields/OdFdFieldResult.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "database/xref/OdDbXrefGraphNode.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/crypt/OdCrypt.h"
#include "runtime/edit/OdEdColorTracker.h"
#include "runtime/edit/OdEdPointDefTracker.h"

// Brings the database module up and down by running two lists, DbClasses.def in initApplication
// and DbModuleUninit.def in uninitApplication. Their rows expand to class registrations, proxy
// markers and calls of the small step methods defined here, so the lists decide the sequence and
// the order of definitions below does not. The same lists are read again into constant tables, and
// a static_assert compares the classes they name. Flags record which modules and host-services
// classes this start took, for the stop or the destructor to give back.
const OdChar* const kOdDbModuleName = OD_T("VU_Ra.dll");

static OdRxModule* s_pDatabaseModule = nullptr;
static OdDbDwgStreamClassHook s_dwgStreamInit = nullptr;
static OdDbDwgStreamClassHook s_dwgStreamUninit = nullptr;
static OdDbDwgStreamClassHook s_dxfFilerInit = nullptr;
static OdDbDwgStreamClassHook s_dxfFilerUninit = nullptr;
// Whether the module's start registered the host-services class, and its base (which the root
// module normally owns), so that its stop takes out only those.
static bool s_hostClassesByModule = false;
static bool s_baseHostClassByModule = false;

void odDbSetDwgStreamClassHooks(OdDbDwgStreamClassHook rxInit, OdDbDwgStreamClassHook rxUninit)
{
  // Both hooks are read when their step runs and are not captured at the start, as the root module
  // does with its own. The pair used by the start therefore has to stay installed until the stop.
  s_dwgStreamInit = rxInit;
  s_dwgStreamUninit = rxUninit;
}

void odDbSetDxfFilerClassHooks(OdDbDwgStreamClassHook rxInit, OdDbDwgStreamClassHook rxUninit)
{
  s_dxfFilerInit = rxInit;
  s_dxfFilerUninit = rxUninit;
}

static void runHook(OdDbDwgStreamClassHook hook)
{
  // A null hook turns the step into a no-op, so the start and stop lists can name the step whether
  // or not hooks are installed.
  if (hook) hook();
}

OdRxModule* odDbCurrentDatabaseModule()
{
  // No reference is added for the caller. The pointer is null until the setCurrentModule step has
  // run, and again after clearCurrentModule.
  return s_pDatabaseModule;
}

OdRxModule* odDbModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<OdDwgModule>::createModule(moduleName);
}

OdDwgModule::OdDwgModule() : m_classMap(this) {}
// Once the release steps have run, both flags are false and nothing is released here. An OdError
// leaving a destructor would end the program, so a failed release is dropped.
OdDwgModule::~OdDwgModule()
{
  // A start that failed after taking the modules leaves their references here.
  if (m_holdsGraphicsModule) {
    m_holdsGraphicsModule = false;
    try {
      odGiUnloadModule();
    } catch (const OdError&) {
    }
  }
  if (!m_holdsRootModule) return;
  m_holdsRootModule = false;
  try {
    oddbReleaseRootModule();
  } catch (const OdError&) {
  }
}

// The start runs the rows of the class list in order; the class-map rows are registered by
// its registerClassMap step.
void OdDwgModule::initApplication()
{
// The variadic part swallows the remaining columns of a row; registration needs just the class
// name.
#define ODDB_CLASS(Class, ...) Class::rxInit();
#define ODDB_REGISTER(Class) Class::rxInit();
// Parent::desc() is read when the row runs, so the parent class must have been registered by an
// earlier row; otherwise the marker would be given a null parent.
#define ODDB_PROXY_MARKER(marker, Parent, name, dwg, maint, proxy, dxf, app) \
  odDbProxyMarkerInit(OdDbProxyMarker::marker, OD_T(name), Parent::desc(), dwg, maint, proxy, OD_T(dxf), OD_T(app));
// A step row becomes a plain call inside this member function, so its name resolves to a method of
// OdDwgModule.
#define ODDB_STEP(step) step();
#include "database/classes/DbClasses.def"
}

// A row that throws ends the stop there and the later rows do not run; the destructor then still
// returns the module references whose flags are set.
void OdDwgModule::uninitApplication()
{
#define ODDB_UNREGISTER(Class) Class::rxUninit();
// A pending row names a class without any code to run, so it expands to nothing here and matters
// just for the comparison below.
#define ODDB_UNREGISTER_PENDING(name)
#define ODDB_UNREGISTER_PROXY_MARKER(marker) odDbProxyMarkerUninit(OdDbProxyMarker::marker);
#define ODDB_STEP(step) step();
#define ODDB_STEP_PENDING(step)
#include "database/module/DbModuleUninit.def"
#undef ODDB_STEP_PENDING
#undef ODDB_STEP
#undef ODDB_UNREGISTER_PROXY_MARKER
#undef ODDB_UNREGISTER_PENDING
#undef ODDB_UNREGISTER
}

// The stop takes down exactly what the start puts up: every class the start registers (or
// names as pending) is unregistered (or named as pending) once, and nothing else.
namespace
{
// One class or marker of either list, reduced to what the comparison needs: its name as spelt in
// the list and whether it is pending. A name that is pending on one side and registered on the
// other counts as a mismatch.
struct OdDbStartStopRow
{
  bool pending;
  const char* name;
};

// Step rows leave no entry, so the check below covers classes and markers but not steps: a new
// start step needs its counterpart added to the stop list by hand.
constexpr OdDbStartStopRow kStartRows[] = {
#define ODDB_CLASS(Class, ...) {false, #Class},
#define ODDB_REGISTER(Class) {false, #Class},
#define ODDB_REGISTER_PENDING(name) {true, name},
#define ODDB_PROXY_MARKER(marker, ...) {false, #marker},
#include "database/classes/DbClasses.def"
};

constexpr OdDbStartStopRow kStopRows[] = {
#define ODDB_UNREGISTER(Class) {false, #Class},
#define ODDB_UNREGISTER_PENDING(name) {true, name},
#define ODDB_UNREGISTER_PROXY_MARKER(marker) {false, #marker},
#define ODDB_STEP(step)
#define ODDB_STEP_PENDING(step)
#include "database/module/DbModuleUninit.def"
#undef ODDB_STEP_PENDING
#undef ODDB_STEP
#undef ODDB_UNREGISTER_PROXY_MARKER
#undef ODDB_UNREGISTER_PENDING
#undef ODDB_UNREGISTER
};

// Walks both names to the first difference or to their common end. For "Ab" and "Abc" it stops
// with the terminator against 'c', so a prefix does not count as equal.
constexpr bool sameRow(const OdDbStartStopRow& a, const OdDbStartStopRow& b)
{
  if (a.pending != b.pending) return false;
  const char* x = a.name;
  const char* y = b.name;
  while (*x && *x == *y) ++x, ++y;
  return *x == *y;
}

// A key per row, so that the check below compares names only where the keys agree: the
// compiler's budget for constant evaluation does not cover comparing every pair of names.
constexpr unsigned long long rowKey(const OdDbStartStopRow& row)
{
  // The two start values keep a pending and a registered row of the same name apart: for a given
  // character the mixing step is reversible, as the multiplier is odd, so different starts end in
  // different keys.
  unsigned long long key = row.pending ? 0x9E3779B97F4A7C15ull : 0xCBF29CE484222325ull;
  // The product wraps around, which is defined for unsigned types and therefore allowed in a
  // constant expression. Two different names could still share a key, which is why timesIn also
  // calls sameRow.
  for (const char* at = row.name; *at; ++at) key = (key ^ static_cast<unsigned char>(*at)) * 0x100000001B3ull;
  return key;
}

// A function cannot return a built-in array, so the keys travel inside a struct. The key at index
// i belongs to the row at index i.
template <size_t N>
struct OdDbStartStopKeys
{
  unsigned long long key[N] = {};
};

template <size_t N>
constexpr OdDbStartStopKeys<N> keysOf(const OdDbStartStopRow (&rows)[N])
{
  OdDbStartStopKeys<N> keys{};
  for (size_t i = 0; i < N; ++i) keys.key[i] = rowKey(rows[i]);
  return keys;
}

constexpr auto kStartKeys = keysOf(kStartRows);
constexpr auto kStopKeys = keysOf(kStopRows);

template <size_t N>
constexpr int timesIn(const OdDbStartStopRow (&rows)[N], const OdDbStartStopKeys<N>& keys,
                      const OdDbStartStopRow& row, unsigned long long key)
{
  int times = 0;
  for (size_t i = 0; i < N; ++i)
    if (keys.key[i] == key && sameRow(rows[i], row)) ++times;
  return times;
}

// Equal length, no duplicate among the start rows and exactly one match in the stop table for each
// of them make both tables the same set. With start A, B, C and stop A, B, B the lengths agree,
// but B is found twice, so the answer is false; with stop A, B, C, D the lengths already differ.
// The order of the rows is not compared.
constexpr bool stopMatchesStart()
{
  // Both tables have the same element type, so equal byte sizes mean equal row counts.
  if (sizeof(kStartRows) != sizeof(kStopRows)) return false;
  for (size_t i = 0; i < sizeof(kStartRows) / sizeof(kStartRows[0]); ++i) {
    const unsigned long long key = kStartKeys.key[i];
    if (timesIn(kStartRows, kStartKeys, kStartRows[i], key) != 1 ||
        timesIn(kStopRows, kStopKeys, kStartRows[i], key) != 1)
      return false;
  }
  return true;
}
static_assert(stopMatchesStart(), "DbModuleUninit.def must stop each class DbClasses.def starts, once");
}  // namespace

void OdDwgModule::assignDefaultNames() { OdDbDefaultNames::fill(); }

void OdDwgModule::acquireRootModule()
{
  if (m_holdsRootModule) return;
  oddbAcquireRootModule();
  // Set after the call: an acquisition that throws leaves the flag false, and no release is owed.
  m_holdsRootModule = true;
}

void OdDwgModule::releaseRootModule()
{
  if (!m_holdsRootModule) return;
  // Cleared first, so that if the release throws, the destructor does not release a second time.
  m_holdsRootModule = false;
  oddbReleaseRootModule();
}
void OdDwgModule::acquireGraphicsModule()
{
  if (m_holdsGraphicsModule) return;
  odGiLoadModule();
  // One load is balanced by one unload, made either by releaseGraphicsModule or by the destructor;
  // the flag tells whether it is still owed.
  m_holdsGraphicsModule = true;
}

void OdDwgModule::releaseGraphicsModule()
{
  if (!m_holdsGraphicsModule) return;
  m_holdsGraphicsModule = false;
  odGiUnloadModule();
}
void OdDwgModule::setCurrentModule() { s_pDatabaseModule = this; }
void OdDwgModule::registerClassMap() { m_classMap.rxInit(); }
void OdDwgModule::unregisterClassMap() { m_classMap.rxUninit(); }

void OdDwgModule::clearCurrentModule()
{
  // A module object that is not the current one must not wipe the pointer to the one that is.
  if (s_pDatabaseModule == this) s_pDatabaseModule = nullptr;
}

// Lookups give empty strings from here on, so a stop step that still needs a standard name has to
// stand earlier in the list.
void OdDwgModule::clearDefaultNames() { OdDbDefaultNames::clear(); }

void OdDwgModule::registerDatabaseClass() { odDbDatabaseClassInit(); }
void OdDwgModule::unregisterDatabaseClass() { odDbDatabaseClassUninit(); }

void OdDwgModule::registerHostAppServicesClass()
{
  // desc() is null while a class is not registered. If the host class exists already,
  // s_hostClassesByModule is not set here, and the stop leaves the class to whoever registered it.
  if (OdDbHostAppServices::desc()) return;
  // The base has to be there before the class derived from it. With the root module running it
  // normally is, and then the stop must not take it out.
  if (!OdDbBaseHostAppServices::desc()) {
    OdDbBaseHostAppServices::rxInit();
    s_baseHostClassByModule = true;
  }
  OdDbHostAppServices::rxInit();
  s_hostClassesByModule = true;
}

void OdDwgModule::unregisterHostAppServicesClass()
{
  if (!s_hostClassesByModule) return;
  s_hostClassesByModule = false;
  // The derived class goes before its base, the reverse of the start. desc() is asked again
  // because rxUninit on a class that is no longer registered raises an error.
  if (OdDbHostAppServices::desc()) OdDbHostAppServices::rxUninit();
  if (s_baseHostClassByModule && OdDbBaseHostAppServices::desc()) OdDbBaseHostAppServices::rxUninit();
  s_baseHostClassByModule = false;
}

void OdDwgModule::registerDwgStreamClasses() { runHook(s_dwgStreamInit); }
void OdDwgModule::unregisterDwgStreamClasses() { runHook(s_dwgStreamUninit); }
void OdDwgModule::registerDxfFilerClasses() { runHook(s_dxfFilerInit); }
void OdDwgModule::unregisterDxfFilerClasses() { runHook(s_dxfFilerUninit); }

// The id mapping's classes, registered once; a stop whose start did not register them leaves
// them alone.
void OdDwgModule::registerIdMappingClasses()
{
  if (!OdDbIdMapping::desc()) odDbIdMappingClassesInit();
}

void OdDwgModule::unregisterIdMappingClasses()
{
  // The test is whether the classes are registered at this moment; unlike the host services, no
  // flag tells who registered them.
  if (OdDbIdMapping::desc()) odDbIdMappingClassesUninit();
}

void OdDwgModule::registerEventClasses() { odRxEventInit(); }
void OdDwgModule::unregisterEventClasses() { odRxEventUninit(); }
void OdDwgModule::attachBaseExtensions() { odDbProtocolExtensionsInit(); }
void OdDwgModule::detachBaseExtensions() { odDbProtocolExtensionsUninit(); }
void OdDwgModule::createLongTransactionManager() { odApCreateLongTransactionManager(); }
void OdDwgModule::removeLongTransactionManager() { odApRemoveLongTransactionManager(); }
void OdDwgModule::createDatabaseCollection() { odDbCreateDatabaseCollection(); }
void OdDwgModule::removeDatabaseCollection() { odDbRemoveDatabaseCollection(); }
void OdDwgModule::createFieldEngine() { odfdCreateFieldEngine(); }
void OdDwgModule::removeFieldEngine() { odfdRemoveFieldEngine(); }
void OdDwgModule::buildSysVarDictionaries() { odDbBuildSysVarDictionary(odDbRegisterHeaderVariables); }
void OdDwgModule::removeSysVarDictionaries() { odDbRemoveSysVarDictionary(); }
void OdDwgModule::attachScaleList() { odDbAttachScaleList(); }
void OdDwgModule::detachScaleList() { odDbDetachScaleList(); }

void OdDwgModule::attachAnnotativeExtensions() { odDbAttachAnnotativeExtensions(); }
void OdDwgModule::detachAnnotativeExtensions() { odDbDetachAnnotativeExtensions(); }
// The numbers belong to the step names and set no order; the class list decides when each one
// runs. The fifteen attach steps share one stop step, detachObjectContexts.
void OdDwgModule::attachObjectContext1() { odDbAttachDefaultObjectContext(); }
void OdDwgModule::attachObjectContext2() { odDbAttachHatchObjectContext(); }
void OdDwgModule::attachObjectContext3() { odDbAttachMTextObjectContext(); }
void OdDwgModule::attachObjectContext4() { odDbAttachTextObjectContext(); }
void OdDwgModule::attachObjectContext8() { odDbAttachBlkRefObjectContext(); }
void OdDwgModule::attachObjectContext5() { odDbAttachLeaderObjectContext(); }
void OdDwgModule::attachObjectContext6() { odDbAttachMLeaderObjectContext(); }
void OdDwgModule::attachObjectContext7() { odDbAttachFcfObjectContext(); }
void OdDwgModule::attachObjectContext9() { odDbAttachAlDimObjectContext(); }
void OdDwgModule::attachObjectContext10() { odDbAttachAngDimObjectContext(); }
void OdDwgModule::attachObjectContext11() { odDbAttachDmDimObjectContext(); }
void OdDwgModule::attachObjectContext12() { odDbAttachOrdDimObjectContext(); }
void OdDwgModule::attachObjectContext13() { odDbAttachRaDimObjectContext(); }
void OdDwgModule::attachObjectContext14() { odDbAttachRaDimLrgObjectContext(); }
void OdDwgModule::attachObjectContext15() { odDbAttachRotDimObjectContext(); }
void OdDwgModule::detachObjectContexts() { odDbDetachObjectContexts(); }

void OdDwgModule::attachProxyExtensions()
{
  // desc() is dereferenced here, so this step has to come after the registration of both proxy
  // classes and of OdDbProxyExt. The extension objects are static and their counting does nothing,
  // so no ownership passes to the classes.
  OdDbProxyObject::desc()->attachExtension(OdDbProxyExt::desc(), odDbProxyObjectExt());
  OdDbProxyEntity::desc()->attachExtension(OdDbProxyExt::desc(), odDbProxyEntityExt());
}

void OdDwgModule::detachProxyExtensions()
{
  // Has to run while the proxy classes and OdDbProxyExt are still registered, because their
  // descriptors are needed to find the attachment.
  OdDbProxyObject::desc()->detachExtension(OdDbProxyExt::desc());
  OdDbProxyEntity::desc()->detachExtension(OdDbProxyExt::desc());
}

void OdDwgModule::attachGraphicsDataExtensions() { odDbAttachGraphicsDataExtensions(); }
void OdDwgModule::detachGraphicsDataExtensions() { odDbDetachGraphicsDataExtensions(); }

void OdDwgModule::attachViewExtensions() { odDbAttachViewExtensions(); }
void OdDwgModule::attachDimensionRecompute() { odDbAttachDimensionRecompute(); }
void OdDwgModule::detachDimensionRecompute() { odDbDetachDimensionRecompute(); }
void OdDwgModule::detachViewExtensions() { odDbDetachViewExtensions(); }
void OdDwgModule::attachWatcherExtensions()
{
  // Three watchers go up in one step, and detachWatcherExtensions names the same three; a further
  // watcher has to be added in both places, since the compile-time check does not look into steps.
  odDbAttachLeaderWatcher();
  odDbAttachDimensionWatcher();
  odDbAttachFcfWatcher();
}
void OdDwgModule::detachWatcherExtensions()
{
  odDbDetachLeaderWatcher();
  odDbDetachDimensionWatcher();
  odDbDetachFcfWatcher();
}
void OdDwgModule::attachHyperlinkExtensions() { odDbAttachHyperlinkExtensions(); }
void OdDwgModule::detachHyperlinkExtensions() { odDbDetachHyperlinkExtensions(); }
