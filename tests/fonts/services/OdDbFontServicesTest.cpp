/*
 * Checks how fonts are found for text styles: which names the host is asked for, what the font
 * table keeps, and which built-in font steps in when nothing is found. A test puts names and paths
 * into the fake host and calls loadStyleFonts with a style and the fake drawing. The service gets
 * the database extension from the drawing and the host from the extension, then the test reads the
 * style's fonts, the table and the recorded questions. The fixture builds table, class and service
 * anew for each test, while the last test leaves that to the module start and stop.
 */
#include "fonts/services/OdDbFontServices.h"

#include "fonts/core/OdFontClasses.h"

#include <gtest/gtest.h>
#include "graphics/gs/OdGsDevice.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/text/OdDbTextIterator.h"
#include "graphics/gi/OdGiContext.h"
#include "fonts/mapper/OdFontMapper.h"
#include "fonts/shx/OdShxBigFont.h"
#include "fonts/table/OdFontTable.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/support/test_data.h"

namespace {
// A host whose file search knows a fixed list of names and records every question.
class FakeHost : public OdDbHostAppServices
{
public:
  // Maps the name looked up to the path returned. The key is the name after findFile may have
  // added ".shx", so the spelling of a key decides which kind of search can hit it.
  std::map<std::u16string, OdString> files;
  std::vector<std::u16string> asked;
  OdString findFile(OdString& out, const OdString& name, OdDbDatabase*, int hint) override
  {
    // Recorded before the lookup and without the added ending, so misses count too. Tests compare
    // the size of this list to tell whether a load searched at all.
    asked.push_back(name.c_str());
    std::u16string key = name.c_str();
    // A bare "bigjis" asked for as a compiled shape file is looked up as "bigjis.shx"; under
    // another hint it stays "bigjis". That is why the tests register main fonts without the ending
    // and big fonts of a style with it.
    if (hint == kCompiledShapeFile && key.find(u'.') == std::u16string::npos) key += u".shx";  // as hosts do
    auto it = files.find(key);
    // A miss is reported as an empty path, both in out and in the return value.
    out = it == files.end() ? OdString() : it->second;
    return out;
  }
  OdString substituteFont(OdString& out, const OdString&, int) override
  {
    out.empty();  // no fallback fonts
    return out;
  }
};

// The database extension cut down to the one answer the font service needs here, the host. The
// other overrides exist because the interface demands them, and return empty or false results.
class FakePE : public OdDbBaseDatabasePE
{
public:
  // A plain pointer that keeps nothing alive; the fixture's smart pointer owns the host and must
  // outlast its use here.
  OdDbBaseHostAppServices* host = nullptr;
  OdDbBaseHostAppServices* appServices(OdRxObject*) const override { return host; }
  OdString getFilename(OdRxObject*) const override { return OdString(); }
  void startTransaction(OdRxObject*) const override {}
  void endTransaction(OdRxObject*) const override {}
  OdSmartPtr<OdGiContext> newGraphicsContext(OdRxObject*) const override { return OdSmartPtr<OdGiContext>(); }
  OdSmartPtr<OdDbTextIterator> createTextIterator(OdRxObject*, const OdChar*, OdInt32, bool,
                                                  const OdGiTextStyle&) const override
  {
    return OdSmartPtr<OdDbTextIterator>();
  }
  void reserved1(OdRxObject*) const override {}
  void reserved2(OdRxObject*) const override {}
  OdSmartPtr<OdGsDevice> makeLayoutViewHelper(OdGsDevice*, OdGiContext*) const override { return OdSmartPtr<OdGsDevice>(); }
  void applyPlotSetup(OdGsDeviceRect&, OdGsDevice*, OdRxObject*) const override {}
  void fitViewToDevice(const OdGsDeviceRect&, OdGsDevice*, OdRxObject*, bool) const override {}
  void readPlotStyleTable(OdGiContext*, OdRxObject*) const override {}
  OdRxIteratorPtr layersIterator(OdRxObject*) const override { return OdRxIteratorPtr(); }
  OdRxObjectPtr currentLayout(OdRxObject*) const override { return OdRxObjectPtr(); }
  void setCurrentLayout(OdRxObject*, const OdString&) const override {}
  OdRxIteratorPtr layoutsIterator(OdRxObject*) const override { return OdRxIteratorPtr(); }
  OdRxObjectPtr findLayoutNamed(OdRxObject*, const OdString&) const override { return OdRxObjectPtr(); }
  bool getLinetypeById(const OdDbObjectId&, OdGiLinetype&) const override { return false; }
  bool getTextStyleById(const OdDbObjectId&, OdGiTextStyle&) const override { return false; }
};

// A drawing that answers the database extension with its host.
class FakeDatabase : public OdRxObject
{
public:
  // Part of the drawing itself, so it lives exactly as long as the drawing and is not freed
  // through its reference count.
  OdStaticRxObject<FakePE> pe;
  // Set to false to play a drawing that has no database extension.
  bool answers = true;
  OdRxObject* queryProtocol(const OdRxClass* cls) const override
  {
    if (answers && cls == OdDbBaseDatabasePE::desc()) {
      // The pointer is handed out with a reference added for the caller to give back. The casts
      // are needed because the query is const while addRef and the returned pointer are not.
      const_cast<FakePE&>(static_cast<const FakePE&>(pe)).addRef();
      return const_cast<OdStaticRxObject<FakePE>*>(&pe);
    }
    return OdRxObject::queryProtocol(cls);
  }
  // The drawing is a plain member of the fixture, so counting references must not delete it.
  void addRef() override {}
  void release() override {}
};

class FontServicesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureFontClasses();
    // Registered by the first test that needs it and left registered by TearDown, hence the check.
    if (!OdDbBaseDatabasePE::desc()) OdDbBaseDatabasePE::rxInit();
    // The table is created before the service and released after it; TearDown runs the same steps
    // backwards.
    OdFontTable::createFontTable();
    OdDbFontServices::rxInit();
    services = OdDbFontServices::createObject();
    host = OdRxObjectImpl<FakeHost>::createObject();
    db.pe.host = host.get();
  }
  void TearDown() override
  {
    // Released by hand because the fixture's members are destroyed only after TearDown returns,
    // when the service's class and the table are already gone.
    services.release();
    OdDbFontServices::rxUninit();
    OdFontTable::releaseFontTable();
    for (const std::string& f : temporaries) std::remove(f.c_str());
  }
  // Writes the bytes to a real file, since the service loads fonts from the path the host returns.
  // The path is remembered for removal in TearDown. Tests use distinct file names, so one test's
  // font cannot turn up in another.
  OdString writeTemporary(const std::string& name, const Bytes& bytes)
  {
    std::string path = ::testing::TempDir() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    temporaries.push_back(path);
    return OdString(path.c_str(), 30);
  }
  OdGiTextStyle shxStyle(const OdChar* file)
  {
    OdGiTextStyle style;
    style.setFileName(file);
    return style;
  }
  OdFontTable& table() { return *OdFontTable::instance(); }

  OdDbFontServicesPtr services;
  OdSmartPtr<FakeHost> host;
  FakeDatabase db;
  std::vector<std::string> temporaries;
};

// The second load must give the same font object, not an equal copy, and still fill in the
// resolved path.
TEST_F(FontServicesTest, FoundFontIsLoadedOnceAndShared)
{
  OdString path = writeTemporary("txt.shx", buildShapesFile({{0, "txt", {10, 2, 0}}, {65, "A", {0x14}}}));
  host->files[u"txt"] = path;
  OdGiTextStyle first = shxStyle(OD_T("txt"));
  services->loadStyleFonts(first, &db);
  ASSERT_NE(first.getFont(), nullptr);
  // Rules out the built-in fallback, which would also be a non-null font.
  EXPECT_NE(first.getFont(), table().defaultFont().get());
  EXPECT_TRUE(first.getFont()->containsChar(65));
  EXPECT_EQ(first.resolvedFontPath(), path);
  size_t questions = host->asked.size();

  OdGiTextStyle second = shxStyle(OD_T("txt"));
  services->loadStyleFonts(second, &db);
  EXPECT_EQ(second.getFont(), first.getFont());
  EXPECT_EQ(second.resolvedFontPath(), path);
  EXPECT_EQ(host->asked.size(), questions);  // from the table, without a search
  // The font keeps the name the style asked for, not the path it was found under.
  EXPECT_EQ(static_cast<OdShxFont*>(first.getFont())->requestName(), OdString(OD_T("txt")));
}

// The fallback depends on the name: an unknown one gets the default font, "GDT" the symbol font.
TEST_F(FontServicesTest, MissingFontsGetTheBuiltInFontsOnceAndForAll)
{
  OdGiTextStyle plain = shxStyle(OD_T("nowhere"));
  services->loadStyleFonts(plain, &db);
  EXPECT_EQ(plain.getFont(), table().defaultFont().get());
  OdGiTextStyle gdt = shxStyle(OD_T("GDT"));
  services->loadStyleFonts(gdt, &db);
  EXPECT_EQ(gdt.getFont(), table().symbolFont().get());
  size_t questions = host->asked.size();
  OdGiTextStyle again = shxStyle(OD_T("nowhere"));
  services->loadStyleFonts(again, &db);
  EXPECT_EQ(again.getFont(), table().defaultFont().get());
  EXPECT_EQ(host->asked.size(), questions);  // the fallback is cached too
}

TEST_F(FontServicesTest, ShpNamesAreLookedForAsShx)
{
  OdGiTextStyle style = shxStyle(OD_T("romans.shp"));
  services->loadStyleFonts(style, &db);
  // Stops the test here when nothing was asked, as front() on an empty vector is undefined.
  ASSERT_FALSE(host->asked.empty());
  EXPECT_EQ(host->asked.front(), u"romans.shx");
}

// Loading counts as finished although no real shape font was found, so the two state flags differ.
TEST_F(FontServicesTest, ShapeFileThatCannotBeFoundGetsTheEmptyShapeFont)
{
  OdGiTextStyle style = shxStyle(OD_T("shapes"));
  style.setShapeFile(true);
  services->loadStyleFonts(style, &db);
  EXPECT_EQ(style.getFont(), table().emptyShapeFont().get());
  EXPECT_TRUE(style.fontsLoaded());
  EXPECT_FALSE(style.isShapeFontLoaded());
}

// A style may name a big font file as its main font. The font then goes into the big font slot,
// and the main slot is filled with the default font.
TEST_F(FontServicesTest, BigFontFileAsMainFont)
{
  // One lead byte range, 0x81 to 0x9F, then the information bytes, then one character, 0x8140,
  // whose high byte 0x81 lies in that range.
  Bytes big = buildBigFontFile({{0x81, 0x9F}}, {20, 0, 2, 24, 0}, {{0x8140, "a", {0x14}}});
  host->files[u"bigjis"] = writeTemporary("bigjis.shx", big);
  OdGiTextStyle style = shxStyle(OD_T("bigjis"));
  services->loadStyleFonts(style, &db);
  ASSERT_NE(style.getBigFont(), nullptr);
  EXPECT_TRUE(style.getBigFont()->getFlags() & OdFont::kBigFont);
  EXPECT_EQ(style.getFont(), table().defaultFont().get());
}

TEST_F(FontServicesTest, BigFontOfAStyleGetsTheMainFontAsCompanion)
{
  host->files[u"txt"] = writeTemporary("txt2.shx", buildShapesFile({{0, "txt", {10, 2, 0}}, {65, "A", {0x14}}}));
  Bytes big = buildBigFontFile({{0x81, 0x9F}}, {20, 0, 2, 24, 0}, {{0x8140, "a", {0x14}}});
  host->files[u"bigjis.shx"] = writeTemporary("bigjis2.shx", big);
  OdGiTextStyle style = shxStyle(OD_T("txt"));
  style.setBigFontFileName(OD_T("bigjis"));
  services->loadStyleFonts(style, &db);
  ASSERT_NE(style.getBigFont(), nullptr);
  // The style hands out the base type; the cast is valid because the file just written is a shape
  // big font.
  OdShxFont* bigFont = static_cast<OdShxFont*>(style.getBigFont());
  EXPECT_EQ(bigFont->companionFont(), style.getFont());
  // Unlike a main font, the big font is requested with its ending: "bigjis" in the style became
  // "bigjis.shx".
  EXPECT_EQ(bigFont->requestName(), OdString(OD_T("bigjis.shx")));
  EXPECT_EQ(style.resolvedBigFontPath(), host->files[u"bigjis.shx"]);
}

// The lookup stamp stays while loading takes everything from the table and tells the fonts
// nothing new; a search of the host (a big font that is nowhere), a change of the table or a
// big font given another companion raises it: fonts kept at one stamp are what a load gives.
TEST_F(FontServicesTest, TheLookupStampMovesWhereALoadCouldGiveOtherFonts)
{
  host->files[u"txt"] = writeTemporary("txt3.shx", buildShapesFile({{0, "txt", {10, 2, 0}}, {65, "A", {0x14}}}));
  host->files[u"romans"] = writeTemporary("romans3.shx", buildShapesFile({{0, "romans", {10, 2, 0}}, {66, "B", {0x14}}}));
  Bytes big = buildBigFontFile({{0x81, 0x9F}}, {20, 0, 2, 24, 0}, {{0x8140, "a", {0x14}}});
  host->files[u"bigjis.shx"] = writeTemporary("bigjis3.shx", big);
  // Each call uses a fresh style, so whatever is reused comes from the table and not from the
  // style.
  const auto load = [&](const OdChar* file, const OdChar* bigFile) {
    OdGiTextStyle style = shxStyle(file);
    if (bigFile) style.setBigFontFileName(bigFile);
    services->loadStyleFonts(style, &db);
    return style;
  };
  const OdUInt64 start = services->lookupStamp();
  EXPECT_NE(0u, start);
  load(OD_T("txt"), OD_T("bigjis"));
  const OdUInt64 loaded = services->lookupStamp();
  EXPECT_NE(start, loaded) << "the first load searched the host";
  const OdGiTextStyle again = load(OD_T("txt"), OD_T("bigjis"));
  EXPECT_EQ(loaded, services->lookupStamp()) << "all from the table";
  // Another main font with the same big font: the big font's companion moves.
  const OdGiTextStyle other = load(OD_T("romans"), OD_T("bigjis"));
  const OdUInt64 romans = services->lookupStamp();
  EXPECT_NE(loaded, romans);
  // The companion is stored in the shared big font, so it belongs to whichever style was loaded
  // last, here the one with romans.
  EXPECT_EQ(other.getFont(), static_cast<OdShxFont*>(other.getBigFont())->companionFont());
  load(OD_T("txt"), OD_T("bigjis"));
  EXPECT_NE(romans, services->lookupStamp()) << "and back";
  // The style kept from the earlier load sees its own main font as companion again, because it
  // shares the big font with the load just made.
  EXPECT_EQ(again.getFont(), static_cast<OdShxFont*>(again.getBigFont())->companionFont());
  // A big font found nowhere is searched for at every load.
  load(OD_T("txt"), OD_T("nowhere"));
  const OdUInt64 missing = services->lookupStamp();
  load(OD_T("txt"), OD_T("nowhere"));
  EXPECT_NE(missing, services->lookupStamp());
  // A change of the table.
  const OdUInt64 before = services->lookupStamp();
  table().clear();
  EXPECT_NE(before, services->lookupStamp());
}

TEST_F(FontServicesTest, DatabaseWithoutHostServicesIsRefused)
{
  // The query now falls through to the base class, which has no such extension to give.
  db.answers = false;
  OdGiTextStyle style = shxStyle(OD_T("txt"));
  EXPECT_THROW(services->loadStyleFonts(style, &db), OdError_NotThatKindOfClass);
  EXPECT_THROW(services->fontFilePath(style, &db), OdError_NotThatKindOfClass);
  // The table's lock was released on the way out.
  EXPECT_FALSE(services->defaultFont().isNull());
}

// Neither description can be found, yet each keeps its own entry: bold is part of what tells
// entries apart. The table is new in each test, so the count of 2 is these two alone.
TEST_F(FontServicesTest, DescriptionsThatDifferInBoldAreTwoEntries)
{
  OdGiTextStyle a, b;
  a.setTrueTypeFont(OD_T("Nowhere Sans"), false, false, 0, 34);
  b.setTrueTypeFont(OD_T("Nowhere Sans"), true, false, 0, 34);
  services->loadStyleFonts(a, &db);
  services->loadStyleFonts(b, &db);
  EXPECT_EQ(table().numEntries(), 2u);
}

// Runs without the fixture, because the module start itself must create the table, register the
// classes and publish the service.
TEST(OdFontsModule, StartRegistersTheServiceThatTextStylesUse)
{
  ensureFontClasses();
  odFontsUninitClasses();  // the module start registers them itself
  odFontsModuleStart();
  OdRxObjectPtr service = odRuntimeRegistry()->valueByKey(odFontServicesKey());
  ASSERT_FALSE(service.isNull());
  EXPECT_NE(OdDbFontServices::desc(), nullptr);
  EXPECT_FALSE(odRuntimeRegistry()->valueByKey(OD_T("TT_FONT_ENGINE")).isNull());
  {
    // The inner block ends the style's life before the module stops and the table with its default
    // font is released.
    OdGiTextStyle style;  // takes its default font from the service
    EXPECT_EQ(style.getFont(), OdFontTable::instance()->defaultFont().get());
    style.setFileName(OD_T("txt"));
    style.loadFonts(nullptr);  // no drawing: nothing is searched
    EXPECT_EQ(style.getFont(), OdFontTable::instance()->defaultFont().get());
    EXPECT_TRUE(style.fontsLoaded());
  }
  // Dropped before the stop, so that no reference outlives the class of the service.
  service.release();
  // A named variable, because the stream below is given a pointer into its characters.
  std::string map = "arial;simplex\n";
  OdFlatMemStreamPtr mapStream = OdFlatMemStream::createNew(&map[0], OdUInt32(map.size()));
  odLoadFontMapper(mapStream.get());
  ASSERT_TRUE(odIsFontMapperLoaded());
  odFontsModuleStop();
  EXPECT_FALSE(odIsFontMapperLoaded());  // the stop releases the process-wide mapper
  EXPECT_TRUE(odRuntimeRegistry()->valueByKey(odFontServicesKey()).isNull());
  EXPECT_EQ(OdFontTable::instance(), nullptr);
  EXPECT_EQ(OdDbFontServices::desc(), nullptr);
  EXPECT_TRUE(odRuntimeRegistry()->valueByKey(OD_T("TT_FONT_ENGINE")).isNull());
  // The stop left the font classes unregistered; they are put back for tests that run later in the
  // same process.
  odFontsInitClasses();
}

}  // namespace
