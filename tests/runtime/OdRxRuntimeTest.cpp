// Tests of the kit start and stop, the module linker and the static module table.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "runtime/OdError_FileNotFound.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDLinkerReactor.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStaticModuleTable.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiFaceStyle.h"
#include "runtime/gi/OdGiVisualStyleTraits.h"
#include "runtime/raster/OdGiMetafile.h"
#include "runtime/raster/OdRasterConvertPE.h"
#include "runtime/raster/OdRasterProcessingServices.h"
#include "runtime/units/OdUnitsFormatter.h"
#include "tests/runtime/raster/TestBitmap.h"
#include "tests/support/TestSystemServices.h"

namespace
{
// The services object handed to the kit in these tests. It builds messages from the real table and
// records calls and warnings so that tests can check what went through it.
class TestServices : public TestSystemServices
{
public:
  TestServices() : TestSystemServices(3) {}
  OdString messageText(OdResult code, va_list* args) override
  {
    ++m_messages;
    const OdChar* text = odResultMessage(code);
    if (!text) return OdString().format(kOdUnknownMessageFormat, int(code));
    // Without arguments the text is returned as stored, placeholders included, because there is
    // nothing to fill them with.
    if (!args) return OdString(text);
    va_list copy;
    // Formatting consumes a va_list, so a copy is used and the caller's list stays usable. Each
    // va_copy needs the va_end below.
    va_copy(copy, *args);
    OdString out;
    out.formatV(text, copy);
    va_end(copy);
    return out;
  }
  void reportWarning(const OdString& text) override { m_warnings.push_back(text); }

  int m_messages = 0;
  std::vector<OdString> m_warnings;
};

// One log shared by the modules and the linker reactor, so a test can compare the order of their
// events in a single sequence. SetUp clears it.
std::vector<std::string> g_events;

class Gadget : public OdRxObject
{
public:
  KIT_RX_DECLARE(Gadget);
};
// Defined with the dynamic macro below, which is what lets odRuntimeCreateFromClassName make one
// by name.
class Widget : public Gadget
{
public:
  KIT_RX_DECLARE(Widget);
};
}  // namespace

KIT_RX_DEFINE(Gadget, OdRxObject)
KIT_RX_DEFINE_DYNAMIC(Widget, Gadget)

namespace
{
// A module that registers Widget; it can be told to fail in its initialisation.
class WidgetModule : public OdRxModule
{
public:
  // The switches are static because the linker creates the module inside acquireModule, so a test
  // has no instance to configure beforehand. SetUp resets them.
  static bool s_failInit;
  static bool s_failUninit;
  static int s_deleted;
  ~WidgetModule() override { ++s_deleted; }
  void initApplication() override
  {
    g_events.push_back("init");
    // Thrown before Widget is registered, so a failed initialisation leaves no class behind that
    // would need removing.
    if (s_failInit) throw OdError(eInvalidInput);
    Widget::rxInit();
  }
  void uninitApplication() override
  {
    g_events.push_back("uninit");
    Widget::rxUninit();
    // Thrown after Widget is removed. The unload is expected to go on despite the error, and a
    // class left registered would make the next load fail.
    if (s_failUninit) throw OdError(eNotApplicable);
  }
};
bool WidgetModule::s_failInit = false;
bool WidgetModule::s_failUninit = false;
int WidgetModule::s_deleted = 0;

class PlainModule : public OdRxModule
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
};

// A stand-in for the raster processor: loading it attaches the conversion to the image class.
class PassThroughConvert : public OdRasterConvertPE
{
public:
  OdGiRasterImagePtr convertImage(const OdGiRasterImage* source, bool, double, double, double, OdUInt32, bool, bool,
                                  bool, const OdGiRasterImage*, bool) override
  {
    // Returns the source object itself, so a test can recognise the conversion by comparing
    // addresses.
    return OdGiRasterImagePtr(const_cast<OdGiRasterImage*>(source));
  }
  void setAdjustmentMode(int) override {}
  int adjustmentMode() const override { return 0; }
};

class RasterProcessorModule : public OdRxModule
{
public:
  void initApplication() override
  {
    g_events.push_back("raster init");
    // The image class is given a pointer to a member of this module. The member is a static
    // object, so reference counting does not delete it, but it lives no longer than the module.
    OdGiRasterImage::desc()->attachExtension(OdRasterConvertPE::desc(), &m_convert);
  }
  // Must run before the module is deleted; otherwise the image class would keep a pointer into
  // freed memory.
  void uninitApplication() override { OdGiRasterImage::desc()->detachExtension(OdRasterConvertPE::desc()); }
  OdStaticRxObject<PassThroughConvert> m_convert;
};


class StyleTraits : public OdGiVisualStyleTraits
{
public:
  void setVisualStyle(OdDbStub* id) override { m_id = id; }
  OdDbStub* visualStyle() const override { return m_id; }
  OdDbStub* m_id = nullptr;
};

// Switches the table entry between a present and a missing module. SetUp does not reset it, so a
// test that sets it has to clear it again.
bool g_withRasterProcessor = false;

OdRxModule* rasterEntry(const OdString& name)
{
  // Returning null from an entry function makes the loader treat the module as not available,
  // although its name is in the table.
  if (!g_withRasterProcessor) return nullptr;
  return OdRxStaticModule<RasterProcessorModule>::createModule(name);
}

OdRxModule* widgetEntry(const OdString& name)
{
  return OdRxStaticModule<WidgetModule>::createModule(name);
}
OdRxModule* plainEntry(const OdString& name)
{
  return OdRxStaticModule<PlainModule>::createModule(name);
}

// Names are matched with case, and "OdBagFiler" also answers to "OdBagFiler.tx". The function
// column matters too: odRuntimeLoadOrCreateModule finds a row by its function. The null pair ends
// the table.
const OdStaticModuleEntry kTable[] = {
    {OD_T("OdBagFiler"), widgetEntry},
    {OD_T("WinGDI.txv"), plainEntry},
    {OD_T("RasterProcessor"), rasterEntry},
    {nullptr, nullptr},
};

class Reactor : public OdRxDLinkerReactor
{
public:
  void moduleWillLoad(const OdString& name) override { g_events.push_back("willLoad " + narrow(name)); }
  void moduleLoaded(OdRxModule* m) override { g_events.push_back("loaded " + narrow(m->moduleName())); }
  void moduleLoadAborted(const OdString& name) override { g_events.push_back("aborted " + narrow(name)); }
  void moduleUnloaded(const OdString& name) override { g_events.push_back("unloaded " + narrow(name)); }
  void moduleUnloadAborted(OdRxModule*) override { g_events.push_back("unloadAborted"); }
  static std::string narrow(const OdString& s) { return s.ansiChars(); }
};

class RuntimeTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    g_events.clear();
    WidgetModule::s_failInit = WidgetModule::s_failUninit = false;
    WidgetModule::s_deleted = 0;
    // The table is in place before the kit starts and is withdrawn after it stops, so module
    // lookups during a test see these entries.
    odRuntimeSetStaticModules(kTable);
    // odRuntimeStart returns true for the outermost start alone, so this also fails if an earlier
    // test left the kit running.
    ASSERT_TRUE(odRuntimeStart(&m_services));
    // Comes after the start, which provides the class dictionary, and before any module is loaded,
    // because Widget's registration needs its parent Gadget.
    Gadget::rxInit();
  }
  void TearDown() override
  {
    // Gadget is removed while the class dictionary still exists; the stop that follows takes the
    // dictionary down.
    Gadget::rxUninit();
    odRuntimeStop();
    odRuntimeSetStaticModules(nullptr);
    EXPECT_FALSE(odRuntimeIsRunning());
  }
  // A static object, so releases by the kit cannot delete a member of the fixture.
  OdStaticRxObject<TestServices> m_services;
};

TEST(Runtime, AccessorsBeforeTheStartGiveNotInitialized)
{
  ASSERT_FALSE(odRuntimeIsRunning());
  // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
  // its own type and the braced list has no common element type.
  for (auto call : {+[] { odRuntimeLinker(); }, +[] { odRuntimeRegistry(); }, +[] { odRuntimeSystemServices(); },
                    +[] { odRuntimeStop(); }}) {
    try {
      call();
      FAIL();
    } catch (const OdError& e) {
      EXPECT_EQ(eNotInitializedYet, e.code());
    }
  }
}

TEST(Runtime, NestedStartsNeedMatchingStops)
{
  OdStaticRxObject<TestServices> services;
  EXPECT_TRUE(odRuntimeStart(&services));
  // A nested start returns false but is still counted: two starts need two stops, and the first
  // stop below leaves the kit running.
  EXPECT_FALSE(odRuntimeStart(&services));
  odRuntimeStop();
  EXPECT_TRUE(odRuntimeIsRunning());
  odRuntimeStop();
  EXPECT_FALSE(odRuntimeIsRunning());
  EXPECT_TRUE(odRuntimeStart(&services));  // the kit starts again after a teardown
  odRuntimeStop();
}

TEST_F(RuntimeTest, RootDictionaryAndClassRegistration)
{
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  ASSERT_FALSE(classes.isNull());
  EXPECT_FALSE(odRuntimeServiceDictionary().isNull());
  EXPECT_TRUE(odRuntimeRegistry()->containsKey(OD_T("classdictionary")));
  EXPECT_FALSE(classes->containsKey(OD_T("OdRxDictionary")));  // root classes are never entered
  EXPECT_TRUE(classes->containsKey(OD_T("Gadget")));
  EXPECT_TRUE(classes->containsKey(OD_T("OdStreamBuf")));
  EXPECT_TRUE(classes->containsKey(OD_T("OdEdCommandStack")));
  EXPECT_TRUE(odRuntimeRegistry()->containsKey(OD_T("ODRX_REGISTERED_COMMANDS")));
  EXPECT_TRUE(odRuntimeServiceDictionary()->containsKey(OD_T("ProtocolReactorManager")));
  EXPECT_EQ(OdString(OD_T("OdDbFontServices")), odFontServicesKey());
  EXPECT_TRUE(odRuntimeCreateFromClassName(OD_T("NoSuchClass")).isNull());
  EXPECT_EQ(&m_services, odRuntimeSystemServices());
  // Two names that differ only in case share one entry, holding the later descriptor.
  OdRxClass* first = odCreateClassDescriptor(OD_T("CaseTwin"), Gadget::desc(), nullptr, 0, 0, 0, OdString(), OdString());
  OdRxClass* second = odCreateClassDescriptor(OD_T("CASETWIN"), Gadget::desc(), nullptr, 0, 0, 0, OdString(), OdString());
  // The later registration replaced the entry although the spelling differs, since class names are
  // compared without case.
  EXPECT_EQ(second, classes->valueByKey(OD_T("casetwin")).get());
  odDeleteClassDescriptor(second);
  odDeleteClassDescriptor(first);
  EXPECT_FALSE(classes->containsKey(OD_T("CaseTwin")));
  // The removal of the descriptor a later one took the entry from leaves the entry to that one.
  OdRxClass* older = odCreateClassDescriptor(OD_T("LateTwin"), Gadget::desc(), nullptr, 0, 0, 0, OdString(), OdString());
  OdRxClass* newer = odCreateClassDescriptor(OD_T("LATETWIN"), Gadget::desc(), nullptr, 0, 0, 0, OdString(), OdString());
  // Removal has to check which descriptor the entry holds. Erasing by name alone would take newer
  // out of the dictionary along with older.
  odDeleteClassDescriptor(older);
  EXPECT_EQ(newer, classes->valueByKey(OD_T("latetwin")).get());
  odDeleteClassDescriptor(newer);
  EXPECT_FALSE(classes->containsKey(OD_T("LateTwin")));
  // Dictionaries made through the class system are case-sensitive.
  OdRxDictionaryPtr made = OdRxDictionary::desc()->createInstance();
  EXPECT_TRUE(made->comparesCase());
}

// The class map finds, orders and removes classes by name whatever their names share: long
// common beginnings (decided past the sort keys), case, letters outside ASCII.
TEST_F(RuntimeTest, ClassMapFindsOrdersAndRemovesByName)
{
  // The names are chosen to be hard to tell apart: shared prefixes, one name being the start of
  // another, punctuation, and accented letters in both cases.
  const char16_t* const names[] = {
      u"AcDbTestLine",          u"AcDbTestLayout", u"AcDbTestLayerTable",    u"AcDbTestLayerTableRecord",
      u"AcDbTest3dSolid",       u"AcDbTestLine2",  u"ACDBTESTLINE_",         u"AcDb-TestLinf",
      u"Test\u00E9l\u00E9ment", u"TestElement",    u"TEST\u00C9L\u00C9MENTS"};
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  // The kit registers classes of its own at the start, so the counts are compared with this value
  // and not with zero.
  const OdUInt32 before = classes->entryCount();
  std::vector<OdRxClass*> made;
  const size_t n = sizeof names / sizeof names[0];
  // With 11 names a step of 5 visits 0, 5, 10, 4, 9, 3, 8, 2, 7, 1, 6, each once. A number of
  // names divisible by 5 would repeat some and skip others.
  for (size_t i = 0; i < n; ++i)  // a shuffled order
    made.push_back(odCreateClassDescriptor(OdString(names[(i * 5) % n]), Gadget::desc(), nullptr, 0, 0, 0,
                                           OdString(), OdString()));
  EXPECT_EQ(before + n, classes->entryCount());
  for (OdRxClass* cls : made) {
    OdString upper = cls->getClassName(), lower = cls->getClassName();
    upper.makeUpper();
    lower.makeLower();
    EXPECT_EQ(cls, classes->valueByKey(upper).get());
    EXPECT_EQ(cls, classes->valueByKey(lower).get());
  }
  // The beginning of a registered name must not match it.
  EXPECT_TRUE(classes->valueByKey(OD_T("AcDbTestLin")).isNull());
  OdString previous;
  OdUInt32 seen = 0;
  for (OdRxDictionaryIteratorPtr it = classes->createIterator(kOdRxDictIterSorted); !it->atEnd();
       it->advance(), ++seen) {
    if (seen > 0) {
      // Strictly less, so the walk proves both the order and that no key appears twice.
      EXPECT_LT(previous.compareNoCase(it->currentKey()), 0) << seen;
    }
    previous = it->currentKey();
  }
  EXPECT_EQ(before + n, seen);
  for (OdRxClass* cls : made) odDeleteClassDescriptor(cls);
  EXPECT_EQ(before, classes->entryCount());
  for (const char16_t* name : names) EXPECT_FALSE(classes->containsKey(OdString(name)));
  EXPECT_TRUE(classes->containsKey(OD_T("OdStreamBuf")));
  EXPECT_TRUE(classes->containsKey(OD_T("Gadget")));
}

// A class removed before its child leaves the child's chain readable until the child goes.
TEST_F(RuntimeTest, AChildKeepsItsRemovedParentUntilItGoes)
{
  OdRxClass* parent = odCreateClassDescriptor(OD_T("GoneParent"), Gadget::desc(), nullptr, 0, 0, 0, OdString(), OdString());
  OdRxClass* child = odCreateClassDescriptor(OD_T("KeptChild"), parent, nullptr, 0, 0, 0, OdString(), OdString());
  // The child's reference keeps the parent descriptor in memory after its entry has left the
  // dictionary.
  odDeleteClassDescriptor(parent);
  EXPECT_FALSE(odRuntimeClassDictionary()->containsKey(OD_T("GoneParent")));
  // Asserted, not just expected, because the next line goes through this pointer.
  ASSERT_EQ(parent, child->getParentClass());
  EXPECT_EQ(OdString(OD_T("GoneParent")), child->getParentClass()->getClassName());
  EXPECT_TRUE(child->isDerivedFrom(Gadget::desc()));
  // Drops the child's hold on its parent as well, so the removed parent can now go.
  odDeleteClassDescriptor(child);
}

// The edges of registration by name: a name registered twice, a class without a parent, a
// class removed while something still holds its descriptor.
TEST_F(RuntimeTest, RegistrationEdgesByName)
{
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  const OdUInt32 before = classes->entryCount();
  // The later descriptor of a name takes the entry; removing the earlier one leaves it there.
  OdRxClass* first = odCreateClassDescriptor(OD_T("Twice"), Gadget::desc(), nullptr, 0, 0, 0, OdString(), OdString());
  OdRxClass* second = odCreateClassDescriptor(OD_T("Twice"), Gadget::desc(), nullptr, 0, 0, 0, OdString(), OdString());
  EXPECT_EQ(before + 1, classes->entryCount());
  EXPECT_EQ(second, classes->valueByKey(OD_T("Twice")).get());
  // first lost the entry when second was registered, so deleting it must leave the dictionary
  // unchanged.
  odDeleteClassDescriptor(first);
  EXPECT_EQ(second, classes->valueByKey(OD_T("Twice")).get());
  odDeleteClassDescriptor(second);
  EXPECT_FALSE(classes->containsKey(OD_T("Twice")));

  // A class without a parent: registered, derived from nothing but itself, removed cleanly.
  OdRxClass* orphan = odCreateClassDescriptor(OD_T("Orphan"), nullptr, nullptr, 0, 0, 0, OdString(), OdString());
  EXPECT_EQ(nullptr, orphan->getParentClass());
  EXPECT_TRUE(orphan->isDerivedFrom(orphan));
  // Ancestry is judged by the chain of parents; with none, not even the root class counts as a
  // base.
  EXPECT_FALSE(orphan->isDerivedFrom(OdRxObject::desc()));
  EXPECT_EQ(orphan, classes->valueByKey(OD_T("Orphan")).get());
  EXPECT_EQ(0, odDeleteClassDescriptor(orphan));
  EXPECT_FALSE(classes->containsKey(OD_T("Orphan")));

  // Removed while held: out of the dictionary at once, readable through the holder until it lets go.
  OdRxClass* held = odCreateClassDescriptor(OD_T("Held"), Gadget::desc(), nullptr, 0, 0, 0, OdString(), OdString());
  OdRxClassPtr holder(held);
  // The return value is the number of references left. Here creation gives 1, holder makes it 2,
  // and the deletion brings it back to 1; the orphan above, which nobody held, gave 0.
  EXPECT_EQ(1, odDeleteClassDescriptor(held));
  EXPECT_FALSE(classes->containsKey(OD_T("Held")));
  EXPECT_EQ(OdString(OD_T("Held")), holder->getClassName());
  EXPECT_TRUE(holder->isDerivedFrom(Gadget::desc()));
  EXPECT_EQ(1, holder->numRefs());
  // Releases the last reference, so neither held nor the descriptor's name may be used after this
  // line.
  holder.release();
  EXPECT_EQ(before, classes->entryCount());
}

TEST_F(RuntimeTest, MessagesGoThroughTheServices)
{
  // The count is taken as a difference because the kit's start may already have asked for
  // messages.
  int before = m_services.m_messages;
  EXPECT_EQ(OdString(OD_T("Invalid input")), OdError(eInvalidInput).description());
  EXPECT_EQ(before + 1, m_services.m_messages);
  // 827 lies just past the table, so the lookup gives null and the text is built from the
  // unknown-message format.
  EXPECT_EQ(OdString(OD_T("Unknown message (code: 827)")), m_services.formatMessage(OdResult(827)));
  EXPECT_EQ(OdString(OD_T("Object of class A can't be cast to B.")),
            m_services.formatMessage(eObjectOfClassCantBeCastTo, OD_T("A"), OD_T("B")));
}

TEST_F(RuntimeTest, ModuleNamesResolveExactlyOrWithTx)
{
  OdRxDynamicLinker* linker = odRuntimeLinker();
  OdStaticRxObject<Reactor> reactor;
  linker->addLinkerReactor(&reactor);
  // Added twice on purpose. The log below shows each event once, so a repeated registration is
  // ignored and a single removal at the end is enough.
  linker->addLinkerReactor(&reactor);
  {
    // The name has no extension, so ".tx" is added for the key. The enclosing block drops this
    // reference before the module is unloaded further down.
    OdRxModulePtr m = linker->acquireModule(OD_T("OdBagFiler"));
    ASSERT_FALSE(m.isNull());
    EXPECT_EQ(OdString(OD_T("OdBagFiler.tx")), m->moduleName());
    EXPECT_EQ(m.get(), linker->findModule(OD_T("OdBagFiler.tx")).get());
    // findModule takes the key as it stands and adds no extension, unlike acquireModule and
    // unloadModuleByName.
    EXPECT_TRUE(linker->findModule(OD_T("OdBagFiler")).isNull());
    // A class registered while a module initialises is tied to that module.
    EXPECT_EQ(m.get(), Widget::desc()->getModule());
    EXPECT_TRUE(odRuntimeClassDictionary()->containsKey(OD_T("Widget")));
    EXPECT_FALSE(odRuntimeCreateFromClassName(OD_T("widget")).isNull());
    EXPECT_EQ(m.get(), linker->acquireModule(OD_T("OdBagFiler.tx")).get());
  }
  // The second acquireModule call adds no events, since it returns the module already loaded.
  EXPECT_EQ((std::vector<std::string>{"willLoad OdBagFiler.tx", "init", "loaded OdBagFiler.tx"}), g_events);
  // Module names keep their case, while class names do not: "widget" was found above, but
  // "odbagfiler" is not.
  EXPECT_THROW(linker->acquireModule(OD_T("odbagfiler")), OdError_FileNotFound);
  OdUInt32 count = linker->moduleCount();
  // With true as the second argument a missing module gives null instead of OdError_FileNotFound,
  // and the linker keeps no entry for the name.
  EXPECT_TRUE(linker->acquireModule(OD_T("Unknown"), true).isNull());
  EXPECT_EQ(count, linker->moduleCount());
  EXPECT_FALSE(linker->acquireModule(OD_T("WinGDI.txv")).isNull());
  // The folder part is left out of the key, so this path leads to the table entry for WinGDI.txv.
  EXPECT_FALSE(linker->acquireModule(OD_T("some/folder/WinGDI.txv")).isNull());
  OdString key;
  EXPECT_TRUE(linker->moduleAt(linker->moduleCount(), key).isNull());
  EXPECT_TRUE(key.isEmpty());
  EXPECT_FALSE(linker->moduleAt(0, key).isNull());
  EXPECT_EQ(OdString(OD_T("OdBagFiler.tx")), key);
  g_events.clear();
  EXPECT_TRUE(linker->unloadModuleByName(OD_T("OdBagFiler")));
  EXPECT_EQ((std::vector<std::string>{"uninit", "unloaded OdBagFiler.tx"}), g_events);
  EXPECT_EQ(1, WidgetModule::s_deleted);
  // The module's uninitialisation unregistered Widget, so its descriptor pointer is null again and
  // must not be used after the unload.
  EXPECT_EQ(nullptr, Widget::desc());
  linker->removeLinkerReactor(&reactor);
}

TEST_F(RuntimeTest, StopRefusesWhileAModuleIsReferenced)
{
  OdRxModulePtr held = odRuntimeLinker()->acquireModule(OD_T("OdBagFiler"));
  try {
    odRuntimeStop();
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eExtendedError, e.code());
    EXPECT_EQ(OdString(OD_T("Can't unload locked modules\nLocked modules:\nOdBagFiler.tx\n")), e.description());
  }
  // A refused stop must change nothing: the kit still runs and the module's classes stay
  // registered.
  EXPECT_TRUE(odRuntimeIsRunning());
  EXPECT_NE(nullptr, Widget::desc());  // every class still registered
  // Without this release the stop in TearDown would be refused for the same reason.
  held.release();
}

TEST_F(RuntimeTest, FailedInitialisationDeletesTheModule)
{
  WidgetModule::s_failInit = true;
  OdRxDynamicLinker* linker = odRuntimeLinker();
  // In quiet mode the exception from initApplication is swallowed and null is returned, yet the
  // module object is still deleted.
  EXPECT_TRUE(linker->acquireModule(OD_T("OdBagFiler"), true).isNull());
  EXPECT_EQ(1, WidgetModule::s_deleted);
  // The current module is set during initialisation and has to be reset on the failing path too,
  // or later classes would be tied to a deleted module.
  EXPECT_EQ(nullptr, odCurrentModule());
  // The failed name keeps a null entry: the next request returns null at once.
  EXPECT_TRUE(linker->acquireModule(OD_T("OdBagFiler"), false).isNull());
  // Unloading removes the null entry, which is what allows the next request to try the load again.
  EXPECT_TRUE(linker->unloadModuleByName(OD_T("OdBagFiler")));
  try {
    // Without quiet mode the module's own error, eInvalidInput, reaches the caller unchanged. This
    // failure leaves no null entry, as the module count of 0 below shows.
    linker->acquireModule(OD_T("OdBagFiler"), false);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_EQ(2, WidgetModule::s_deleted);
  EXPECT_EQ(0u, linker->moduleCount());
}

TEST_F(RuntimeTest, FailedUninitialisationWarnsAndUnloads)
{
  OdRxDynamicLinker* linker = odRuntimeLinker();
  linker->acquireModule(OD_T("OdBagFiler"));
  WidgetModule::s_failUninit = true;
  // An error in uninitApplication does not stop the unload: the call reports success, the error
  // becomes a warning, and the module is deleted.
  EXPECT_TRUE(linker->unloadModuleByName(OD_T("OdBagFiler.tx")));
  ASSERT_EQ(1u, m_services.m_warnings.size());
  EXPECT_EQ(OdString(OD_T("Error unloading module \"OdBagFiler.tx\"\nOdError: Not applicable")),
            m_services.m_warnings[0]);
  EXPECT_EQ(1, WidgetModule::s_deleted);
}

TEST_F(RuntimeTest, LoadOrCreateUsesTheTableEntryOfTheFunction)
{
  // widgetEntry already belongs to the OdBagFiler row, so the module is loaded under that name and
  // "Other.dll" is not used.
  OdRxModule* m = odRuntimeLoadOrCreateModule(OD_T("Other.dll"), widgetEntry);
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(OdString(OD_T("OdBagFiler.tx")), m->moduleName());
  // The result is a raw pointer without a reference, so a caller that wants to hold the module has
  // to take one.
  EXPECT_EQ(0, m->numRefs());
  // This function is in no table row, so the module is created directly and entered under the name
  // given.
  OdRxModule* direct = odRuntimeLoadOrCreateModule(OD_T("Direct.dll"), +[](const OdString& name) -> OdRxModule* {
    return OdRxStaticModule<PlainModule>::createModule(name);
  });
  ASSERT_NE(nullptr, direct);
  OdRxModulePtr found = odRuntimeLinker()->findModule(OD_T("Direct.dll"));
  EXPECT_EQ(direct, found.get());
}

TEST_F(RuntimeTest, KitStartRegistersTheTraitsAndRasterInterfaces)
{
  ASSERT_NE(nullptr, OdGiDrawableTraits::desc());
  EXPECT_EQ(OdRxObject::desc(), OdGiDrawableTraits::desc()->getParentClass());
  EXPECT_EQ(OdGiDrawableTraits::desc(), OdGiVisualStyleTraits::desc()->getParentClass());
  EXPECT_EQ(OdRxModule::desc(), OdRasterProcessingServices::desc()->getParentClass());
  EXPECT_NE(nullptr, OdGiMetafile::desc());
  EXPECT_NE(nullptr, OdUnitsFormatter::desc());
  EXPECT_FALSE(odRuntimeClassDictionary()->valueByKey(OD_T("GroupHolder")).isNull());
  EXPECT_FALSE(odRuntimeClassDictionary()->valueByKey(OD_T("OdEdLispModule")).isNull());
  EXPECT_THROW(OdGiVisualStyleTraits::rxInit(), OdError);  // already registered: 312

  // StyleTraits has no class macros, so it answers as OdGiVisualStyleTraits and, through the
  // parent chain, as OdGiDrawableTraits.
  OdStaticRxObject<StyleTraits> traits;
  EXPECT_EQ(&traits, OdGiDrawableTraits::castFrom(&traits).get());
  EXPECT_EQ(&traits, OdGiVisualStyleTraits::castFrom(&traits).get());
  EXPECT_TRUE(OdGiFaceStyle::castFrom(&traits).isNull());
}

TEST(Runtime, KitStopRemovesTheTraitsInterfaces)
{
  OdStaticRxObject<TestServices> services;
  ASSERT_TRUE(odRuntimeStart(&services));
  odRuntimeStop();
  EXPECT_EQ(nullptr, OdGiDrawableTraits::desc());
  EXPECT_EQ(nullptr, OdGiVisualStyleTraits::desc());
  // Works because the stop cleared the descriptors; registering a class that is still registered
  // throws.
  ASSERT_TRUE(odRuntimeStart(&services));  // a second start registers them again
  EXPECT_NE(nullptr, OdGiVisualStyleTraits::desc());
  odRuntimeStop();
}

TEST_F(RuntimeTest, RasterConversionLoadsTheRasterProcessor)
{
  OdStaticRxObject<TestBitmap> image;
  g_withRasterProcessor = false;  // module missing: the query fails with code 63
  try {
    odConvertRasterImage(&image, false);
    // ADD_FAILURE lets the test go on, whereas FAIL would return at once and skip the rest.
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
  g_withRasterProcessor = true;
  // The earlier miss must not be remembered: this call loads the module, whose initialisation
  // attaches the converter, and then the query succeeds.
  OdGiRasterImagePtr converted = odConvertRasterImage(&image, false);
  EXPECT_EQ(&image, converted.get());
  EXPECT_EQ(1, std::count(g_events.begin(), g_events.end(), std::string("raster init")));
  converted = odConvertRasterImage(&image, false);  // already loaded: not loaded again
  EXPECT_EQ(1, std::count(g_events.begin(), g_events.end(), std::string("raster init")));
  converted.release();
  g_withRasterProcessor = false;
}

TEST(Runtime, ModuleFileNames)
{
  struct Case
  {
    const OdChar* name;
    const OdChar* key;
    // The key is the part after the last slash or backslash, while the full name keeps the
    // folders. ".tx" is added to both when no extension is given: "c:\dir/sub\Mod" gives "Mod.tx"
    // and "c:\dir/sub\Mod.tx".
    const OdChar* full;
    bool hasPath;
  } cases[] = {
      {OD_T("OdBagFiler"), OD_T("OdBagFiler.tx"), OD_T("OdBagFiler.tx"), false},
      {OD_T("WinGDI.txv"), OD_T("WinGDI.txv"), OD_T("WinGDI.txv"), false},
      {OD_T("c:\\dir/sub\\Mod"), OD_T("Mod.tx"), OD_T("c:\\dir/sub\\Mod.tx"), true},
      {OD_T("a\\b/Mod.dll"), OD_T("Mod.dll"), OD_T("a\\b/Mod.dll"), true},
  };
  for (const Case& c : cases) {
    OdString full;
    bool hasPath = false;
    EXPECT_EQ(OdString(c.key), odModuleFileName(c.name, &full, &hasPath));
    EXPECT_EQ(OdString(c.full), full);
    EXPECT_EQ(c.hasPath, hasPath);
  }
}

TEST(Runtime, ServiceDefaults)
{
  OdStaticRxObject<TestServices> services;
  // The blanks around the name are trimmed before the extension is added.
  EXPECT_EQ(OdString(OD_T("app.tx")), services.moduleNameOfApplication(OD_T("  app ")));
  OdString guid = services.newGuidText();
  // 32 hexadecimal digits, 4 hyphens and 2 braces make 38. The first hyphen follows the brace and
  // eight digits, hence index 9.
  EXPECT_EQ(38, guid.getLength());
  EXPECT_EQ(OdChar('{'), guid.getAt(0));
  EXPECT_EQ(OdChar('-'), guid.getAt(9));
  EXPECT_NE(guid, services.newGuidText());
  // Without a table set by a test, no module name can be resolved, so the two calls below differ
  // just in how they report it: null or an exception.
  odRuntimeSetStaticModules(nullptr);
  EXPECT_EQ(nullptr, services.loadStaticModule(OD_T("OdBagFiler"), true));
  EXPECT_THROW(services.loadStaticModule(OD_T("OdBagFiler"), false), OdError_FileNotFound);
  EXPECT_EQ(nullptr, g_odStaticModuleTable[0].name);  // no module exists yet
}
}  // namespace
