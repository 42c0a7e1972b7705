// OdDwgModule: the database module "VU_Ra.dll". Its start registers the database classes, the
// class map among them, fills the standard names and attaches the protocol extensions; its
// stop takes all of it down again. The module object owns the DWG class map.
#pragma once
#include "database/classes/OdDbDwgClassMap.h"
#include "runtime/OdRxModule.h"

class OdDwgModule : public OdRxModule
{
public:
  // Builds the 83 blank class-map entries and publishes the map.
  OdDwgModule();
  // Clears the published map, then destroys the entries.
  ~OdDwgModule() override;

  // Runs the start sequence; stops at the first failing step (OdError eExtendedError for a class that
  // is registered already), leaving the earlier steps done.
  void initApplication() override;
  // Runs the stop sequence; stops at the first failing step (OdError eNotInitializedYet for a class that is
  // not registered).
  void uninitApplication() override;

  OdDbDwgClassMap& classMap() { return m_classMap; }

private:
  void assignDefaultNames();
  void setCurrentModule();
  // One reference to the root module for each start of this module object that took one (a
  // second start without a stop takes none).
  void acquireRootModule();
  void releaseRootModule();
  // One reference to the graphics-interface module, taken and given back in the same way.
  void acquireGraphicsModule();
  void releaseGraphicsModule();
  void registerClassMap();
  void unregisterClassMap();
  void clearCurrentModule();
  void clearDefaultNames();
  // The classes of the database core; the DWG stream classes through the hook of the DWG filers.
  void registerDatabaseClass();
  void unregisterDatabaseClass();
  void registerHostAppServicesClass();
  void unregisterHostAppServicesClass();
  void registerDwgStreamClasses();
  void unregisterDwgStreamClasses();
  // The DXF filer classes through the hook of the DXF filers.
  void registerDxfFilerClasses();
  void unregisterDxfFilerClasses();
  void registerIdMappingClasses();
  void unregisterIdMappingClasses();
  void registerEventClasses();
  void unregisterEventClasses();
  void attachBaseExtensions();
  // The long-transaction manager in the system registry.
  void createLongTransactionManager();
  void removeLongTransactionManager();
  void detachBaseExtensions();
  // The database collection in the system registry under "OdDbDatabaseCollection".
  void createDatabaseCollection();
  void removeDatabaseCollection();
  // The field engine in the system registry under "FieldEngine".
  void createFieldEngine();
  void removeFieldEngine();
  // "ODDB_SYSVARDICT" and "ODDB_SETVARDICT" in the system registry.
  void buildSysVarDictionaries();
  void removeSysVarDictionaries();
  // The scale class's hooks: annotation contexts read scales, and a new scale list is filled.
  void attachScaleList();
  void detachScaleList();
  // The annotative extensions on the annotative entities and on the style and block records.
  void attachAnnotativeExtensions();
  void detachAnnotativeExtensions();
  // The object context extensions: the default one on every object, then those of multiline
  // text, the text family and block references.
  void attachObjectContext1();
  void attachObjectContext2();
  void attachObjectContext3();
  void attachObjectContext4();
  void attachObjectContext8();
  void attachObjectContext5();
  void attachObjectContext6();
  void attachObjectContext7();
  void attachObjectContext9();
  void attachObjectContext10();
  void attachObjectContext11();
  void attachObjectContext12();
  void attachObjectContext13();
  void attachObjectContext14();
  void attachObjectContext15();
  void detachObjectContexts();
  // The proxy-object extension (the proxy-entity one joins it when proxy entities exist).
  void attachProxyExtensions();
  void detachProxyExtensions();
  void attachGraphicsDataExtensions();
  void detachGraphicsDataExtensions();
  // The view protocol of the view and viewport records (the viewport entity's and the graphics
  // view's join it when they exist).
  void attachViewExtensions();
  void detachViewExtensions();
  // The recompute loader on OdDbDimension.
  void attachDimensionRecompute();
  void detachDimensionRecompute();
  // The hyperlink protocol of entities, fields and block records.
  void attachWatcherExtensions();
  void detachWatcherExtensions();
  void attachHyperlinkExtensions();
  void detachHyperlinkExtensions();

  OdDbDwgClassMap m_classMap;
  bool m_holdsRootModule = false;
  bool m_holdsGraphicsModule = false;
};

// The name under which the database core asks the module linker for the module.
extern const OdChar* const kOdDbModuleName;

// The module's entry function for the module linker: a new module object of that name
// (count 0), or null when no memory is left.
OdRxModule* odDbModuleEntry(const OdString& moduleName);

// The DWG stream classes sit above the database: the DWG filers hand their registration and
// its removal to the module's start and stop (null: nothing is registered there).
typedef void (*OdDbDwgStreamClassHook)();
void odDbSetDwgStreamClassHooks(OdDbDwgStreamClassHook rxInit, OdDbDwgStreamClassHook rxUninit);
// The same for the DXF filer classes (filers/dxf).
void odDbSetDxfFilerClassHooks(OdDbDwgStreamClassHook rxInit, OdDbDwgStreamClassHook rxUninit);

// The database module while it is initialised (set by its start, cleared by its stop), or null.
OdRxModule* odDbCurrentDatabaseModule();
