// Plot style tables of the database context: loaded through a "PlotStyleServices" module (one of
// the test's own, since the kit ships none) and answered by colour index and by plot style name.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseOperations.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettingsImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/gi/OdPsPlotStyle.h"
#include "graphics/gi/OdPsPlotStyleServices.h"
#include "graphics/gi/OdPsPlotStyleTable.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/test_data.h"

namespace
{
// A style that gives every object one screening.
class TestStyle : public OdPsPlotStyle
{
public:
  OdString name;
  OdUInt16 screening = 100;
  void getData(OdPsPlotStyleData& data) const override
  {
    data = OdPsPlotStyleData();
    data.screening = screening;
  }
};

// The test's table: one style per line of the stream, "NAME SCREENING".
class TestTable : public OdPsPlotStyleTable
{
public:
  std::vector<OdSmartPtr<TestStyle>> styles;
  OdUInt32 plotStyleSize() const override { return OdUInt32(styles.size()); }
  OdPsPlotStylePtr plotStyleAt(OdUInt32 index) const override
  {
    return index < styles.size() ? OdPsPlotStylePtr(styles[index].get()) : OdPsPlotStylePtr();
  }
  OdPsPlotStylePtr findPlotStyle(const OdString& name) const override
  {
    for (const auto& s : styles)
      if (s->name.compareNoCase(name) == 0) return OdPsPlotStylePtr(s.get());
    return OdPsPlotStylePtr();
  }
  OdUInt32 lineweightSize() const override { return 0; }
  bool getLineweightAt(OdUInt32, double&) const override { return false; }
};

class TestServices : public OdPsPlotStyleServices
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
  OdPsPlotStyleTablePtr loadPlotStyleTable(OdStreamBuf* stream) override
  {
    if (!stream) throw OdError(eNullObjectPointer);
    std::string text(size_t(stream->length()), '\0');
    stream->rewind();
    if (!text.empty()) stream->getBytes(&text[0], OdUInt32(text.size()));
    auto table = OdRxObjectImpl<TestTable>::createObject();
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      const size_t space = line.find(' ');
      if (space == std::string::npos) throw OdError(eInvalidInput);
      auto style = OdRxObjectImpl<TestStyle>::createObject();
      style->name = from_utf8(line.substr(0, space));
      style->screening = OdUInt16(std::stoi(line.substr(space + 1)));
      table->styles.push_back(style);
      at = end + 1;
    }
    return OdPsPlotStyleTablePtr(table.get());
  }
};

class NoServices : public OdRxModule
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
};

OdMemoryStreamPtr streamOf(const std::string& text)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  stream->putBytes(text.data(), OdUInt32(text.size()));
  stream->rewind();
  return stream;
}

class ContextPlotStyles : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdStaticRxObject<OdGiContextForDbDatabase> m_context;

  void SetUp() override
  {
    const std::string sample = "dwg/r2000/sample_AC1015.dwg";
    MC_REQUIRE_SAMPLE(sample);
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().readFile(from_utf8(mc_data_path(sample)));
    ASSERT_FALSE(m_db.isNull());
    m_context.setDatabase(m_db.get());
  }
  void TearDown() override
  {
    m_context.setDatabase(nullptr);
    odRuntimeLinker()->unloadModuleByName(OD_T("PlotStyleServices"));
  }
  static void registerServices()
  {
    ASSERT_TRUE(odRuntimeLinker()->registerModule(
        OdRxStaticModule<TestServices>::createModule(OD_T("PlotStyleServices"))));
  }
  OdUInt16 screeningOfColor(OdInt32 index)
  {
    OdPsPlotStyleData data;
    data.screening = 7;   // overwritten in every case
    m_context.colorPlotStyleData(index, data);
    return data.screening;
  }
};

TEST_F(ContextPlotStyles, WithoutTheModuleNoTableIsLoadedAndEveryAnswerIsTheDefault)
{
  m_context.loadPlotStyleTable(streamOf("A 10\n").get());
  EXPECT_EQ(nullptr, m_context.plotStyleTable());
  EXPECT_EQ(0, m_context.plotStyleKind()) << "whatever PSTYLEMODE says";
  EXPECT_EQ(100, screeningOfColor(1));
}

TEST_F(ContextPlotStyles, ColourDependentStylesAreFoundAtTheColourIndexLessOne)
{
  registerServices();
  odDbSetPSTYLEMODERaw(m_db.get(), true);
  m_context.loadPlotStyleTable(streamOf("Color_1 10\nColor_2 20\nColor_3 30").get());
  ASSERT_NE(nullptr, m_context.plotStyleTable());
  EXPECT_EQ(1, m_context.plotStyleKind());
  struct Case
  {
    OdInt32 index;
    OdUInt16 screening;
  } cases[] = {{1, 10}, {2, 20}, {3, 30}, {4, 100}, {0, 100}, {-5, 100}, {256, 100}};
  for (const Case& c : cases) EXPECT_EQ(c.screening, screeningOfColor(c.index)) << c.index;
  // A second table takes the place of the first.
  m_context.loadPlotStyleTable(streamOf("Only 55").get());
  EXPECT_EQ(55, screeningOfColor(1));
  EXPECT_EQ(100, screeningOfColor(2));
}

TEST_F(ContextPlotStyles, NamedStylesAreFoundByTheNameOfTheirPlotStyleNameEntry)
{
  registerServices();
  odDbSetPSTYLEMODERaw(m_db.get(), false);
  OdDbDictionaryPtr names =
      OdDbDictionary::castFrom(OdDbAccess::plotStyleNameDictionaryId(m_db.get()).openObject().get());
  if (names.isNull()) GTEST_SKIP() << "the sample has no plot style names";
  const OdDbObjectId normal = names->getAt(OD_T("Normal"));
  ASSERT_FALSE(normal.isNull());
  m_context.loadPlotStyleTable(streamOf("Thin 40\nnormal 60").get());
  EXPECT_EQ(2, m_context.plotStyleKind());
  OdPsPlotStyleData data;
  m_context.namedPlotStyleData(normal.stub(), data);
  EXPECT_EQ(60, data.screening) << "names compare without case";
  data.screening = 7;
  m_context.namedPlotStyleData(m_db->getLayerZeroId().stub(), data);
  EXPECT_EQ(100, data.screening) << "an id that is no plot style name gives the default record";
  data.screening = 7;
  m_context.namedPlotStyleData(nullptr, data);
  EXPECT_EQ(100, data.screening);
}

TEST_F(ContextPlotStyles, AModuleThatReadsNoTablesAndAStreamItRefusesGiveTheirErrors)
{
  registerServices();
  EXPECT_THROW(m_context.loadPlotStyleTable(streamOf("no-screening").get()), OdError);
  EXPECT_EQ(nullptr, m_context.plotStyleTable()) << "nothing held after a failed load";
  ASSERT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("PlotStyleServices")));
  ASSERT_TRUE(odRuntimeLinker()->registerModule(OdRxStaticModule<NoServices>::createModule(OD_T("PlotStyleServices"))));
  try {
    m_context.loadPlotStyleTable(streamOf("A 10").get());
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
}

// The database extension hands the context the table that the current layout names, only while
// the context generates a plot and the layout plots with plot styles.
TEST_F(ContextPlotStyles, TheDatabaseExtensionLoadsTheCurrentLayoutsTableWhenPlottingWithStyles)
{
  registerServices();
  const std::string file = ::testing::TempDir() + "mc_context_plot_styles.ctb";
  {
    std::ofstream out(file, std::ios::binary);
    out << "Color_1 10";
    ASSERT_TRUE(out.good());
  }
  OdRxObjectPtr extension(m_db->queryProtocol(OdDbBaseDatabasePE::desc()), kOdRxObjAttach);
  ASSERT_FALSE(extension.isNull());
  const OdDbBaseDatabasePE* pe = static_cast<const OdDbBaseDatabasePE*>(extension.get());
  auto setLayout = [&](bool withStyles, const std::string& name) {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(odDbCurrentLayoutId(m_db.get()).openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layout.isNull());
    layout->setPlotPlotStyles(withStyles);
    implOf(static_cast<OdDbPlotSettings*>(layout.get()))->m_currentStyleSheet = from_utf8(name);
  };
  struct Case
  {
    const char* what;
    bool plotting;
    bool withStyles;
    std::string name;
  } cases[] = {{"not plotting", false, true, file},
               {"the layout plots without styles", true, false, file},
               {"no table named", true, true, ""},
               {"a table the host does not find", true, true, file + ".missing"}};
  for (const Case& c : cases) {
    setLayout(c.withStyles, c.name);
    m_context.setPlotGeneration(c.plotting);
    EXPECT_NO_THROW(pe->readPlotStyleTable(&m_context, m_db.get())) << c.what;
    EXPECT_EQ(nullptr, m_context.plotStyleTable()) << c.what;
  }
  setLayout(true, file);
  m_context.setPlotGeneration(true);
  pe->readPlotStyleTable(&m_context, m_db.get());
  ASSERT_NE(nullptr, m_context.plotStyleTable());
  EXPECT_EQ(10, screeningOfColor(1));
  EXPECT_THROW(pe->readPlotStyleTable(&m_context, &m_context), OdError_NotThatKindOfClass);
  std::remove(file.c_str());
}

// The database's extension makes a drawing context of this layer, bound to the drawing and
// registered as its reactor.
TEST_F(ContextPlotStyles, TheDatabaseExtensionMakesAContextBoundToItsDrawing)
{
  OdDbBaseDatabasePEPtr pe = OdDbBaseDatabasePE::castFrom(m_db.get());
  ASSERT_FALSE(pe.isNull());
  OdSmartPtr<OdGiContext> context = pe->newGraphicsContext(m_db.get());
  ASSERT_FALSE(context.isNull());
  EXPECT_EQ(static_cast<OdRxObject*>(m_db.get()), context->database());
  OdGiContextForDbDatabase* own = dynamic_cast<OdGiContextForDbDatabase*>(context.get());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(m_db.get(), own->getDatabase());
}

}  // namespace
