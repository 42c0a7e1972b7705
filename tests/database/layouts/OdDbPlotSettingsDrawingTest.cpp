// Plot settings inside a drawing: the plot configuration and style files as drawing dependencies
// (read from files, kept while the page setup lives, dropped on erase), the shaded plot carried
// through the round-trip xrecord of older releases, and whether a page setup plots wireframe.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettingsImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdGiEdgeStyleImpl.h"
#include "database/objects/OdGiFaceStyleImpl.h"
#include "database/objects/render/OdDbRenderSettings.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/layouts/SampleDrawingTest.h"

class PlotSettingsDrawingTest : public SampleDrawingTest
{
protected:
  void SetUp() override
  {
    SampleDrawingTest::SetUp();
    if (HasFatalFailure()) return;
    drawings.emplace_back(new RealDb(true));
    db = drawings.back()->db();
  }
  OdDbPlotSettingsPtr addSetup(const char16_t* name)
  {
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(name);
    settings->addToPlotSettingsDict(db);
    return settings;
  }
  OdDbPlotSettingsPtr setupIn(OdDbDatabase* database, const char16_t* name)
  {
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::castFrom(database->getPlotSettingsDictionaryId(false).openObject().get());
    if (dictionary.isNull()) return OdDbPlotSettingsPtr();
    return OdDbPlotSettings::castFrom(dictionary->getAt(name).openObject(OdDbObject::kForWrite).get());
  }
  static bool has(OdDbDatabase* database, const char16_t* feature, const char16_t* file)
  {
    OdFileDependencyInfoPtr entry;
    return odDbFileDependencyManager(database)->getEntry(feature, file, entry, true) == eOk;
  }
  // The drawing saved and read back; null when either fails.
  OdDbDatabase* reread(int type, int version)
  {
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    odDbWriteStream(db, out.get(), type, version, false, 16);
    std::string bytes(size_t(out->length()), '\0');
    out->seek(0, kOdSeekFromStart);
    if (!bytes.empty()) out->getBytes(&bytes[0], OdUInt32(bytes.size()));
    OdResult code = eOk;
    OdDbDatabase* back = read(bytes, code);
    EXPECT_EQ(eOk, code);
    return back;
  }
  static std::vector<std::string> markers(const OdDbObject* object)
  {
    std::vector<std::string> found;
    if (object->extensionDictionary().isNull()) return found;
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object->extensionDictionary().openObject().get());
    OdDbXrecordPtr xrecord =
        OdDbXrecord::castFrom(dictionary->getAt(OD_T("ACAD_XREC_ROUNDTRIP")).openObject().get());
    for (OdResBufPtr r = xrecord.isNull() ? OdResBufPtr() : xrecord->rbChain(); !r.isNull(); r = r->next())
      if (r->restype() == 102) found.push_back(OdAnsiString(r->getString(), 0).c_str());
    return found;
  }
  OdDbObjectId addStyle(int type)
  {
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setType(type);
    return drawings.back()->add(style.get());
  }
  OdDbDatabase* db = nullptr;
};

TEST_F(PlotSettingsDrawingTest, ConfigurationFilesByName)
{
  struct Case
  {
    const char16_t* name;
    bool registered;
  };
  const Case cases[] = {{u"Plotter.PC3", true},   {u"DWF6 ePlot.pc3", true},       {u".pc3", true},
                        {u"pc3", false},          {u"Default Windows System Printer", false},
                        {u"none_device", false},  {u"plot.pc3.bak", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(OdAnsiString(c.name, 0).c_str());
    OdDbPlotSettingsPtr settings = addSetup(c.name);
    implOf(settings.get())->m_plotCfgName = c.name;
    implOf(settings.get())->updatePlotCfgDependency(db);
    EXPECT_EQ(c.registered, has(db, u"Acad:PlotConfig", c.name));
  }
}

TEST_F(PlotSettingsDrawingTest, FilesReadWithTheDrawingAreItsDependencies)
{
  {
    OdDbPlotSettingsPtr settings = addSetup(u"Sheet");
    implOf(settings.get())->m_plotCfgName = u"Office Plotter.pc3";
    implOf(settings.get())->m_currentStyleSheet = u"mono.ctb";
  }
  // Set directly, the names are no dependencies yet.
  EXPECT_FALSE(has(db, u"Acad:PlotConfig", u"Office Plotter.pc3"));
  const struct
  {
    int type, version;
  } saves[] = {{kDbSaveDwg, 23}, {kDbSaveDwg, 27}, {kDbSaveDxf, 23}, {kDbSaveDxf, 29}};
  for (const auto& save : saves) {
    SCOPED_TRACE(std::to_string(save.type) + " " + std::to_string(save.version));
    OdDbDatabase* back = reread(save.type, save.version);
    ASSERT_NE(nullptr, back);
    EXPECT_TRUE(has(back, u"Acad:PlotConfig", u"Office Plotter.pc3"));
    EXPECT_TRUE(has(back, u"Acad:PlotStyle", u"mono.ctb"));
    // Erasing the page setup takes its configuration file out.
    OdDbPlotSettingsPtr settings = setupIn(back, u"Sheet");
    ASSERT_FALSE(settings.isNull());
    ASSERT_EQ(eOk, settings->erase(true));
    EXPECT_FALSE(has(back, u"Acad:PlotConfig", u"Office Plotter.pc3"));
  }
}

TEST_F(PlotSettingsDrawingTest, ClosingRegistersAConfigurationFileNamedOutsideTheDrawing)
{
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  settings->setPlotSettingsName(OD_T("Loose"));
  implOf(settings.get())->m_plotCfgName = u"Loose.pc3";
  implOf(settings.get())->updatePlotCfgDependency(nullptr);
  settings->addToPlotSettingsDict(db);
  EXPECT_FALSE(has(db, u"Acad:PlotConfig", u"Loose.pc3"));
  settings.release();
  EXPECT_TRUE(has(db, u"Acad:PlotConfig", u"Loose.pc3"));
}

TEST_F(PlotSettingsDrawingTest, ShadedPlotRunsBySaveRelease)
{
  const OdDbObjectId style = addStyle(4);
  const std::vector<std::string> values = {"SHADEPLOT", "SHADEPLOTRESLEVEL", "SHADEPLOTCUSTOMDPI"};
  std::vector<std::string> all = {"SHADEPLOTID"};
  all.insert(all.end(), values.begin(), values.end());
  struct Case
  {
    int version;
    bool id;        // a visual style (mode 4): values that differ from the defaults too
    bool values;    // without the id: mode 2 at 600 dpi
    bool roundTrip;
    std::vector<std::string> markers;
  };
  const Case cases[] = {
      {23, true, false, true, all},      {23, false, true, true, values}, {23, false, false, true, {}},
      {25, true, false, true, {"SHADEPLOTID"}}, {17, true, false, true, all}, {16, true, false, true, values},
      {27, true, false, true, {}},       {23, true, false, false, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " case " + std::to_string(n));
    const std::u16string name = u"Setup " + std::u16string(1, char16_t(u'A' + n++));
    OdDbPlotSettingsPtr settings = addSetup(name.c_str());
    if (c.id) {
      ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kVisualStyle, style));
    }
    if (c.values) {
      ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kHidden));
      settings->setShadePlotResLevel(OdDbPlotSettings::kCustom);
      settings->setShadePlotCustomDPI(600);
    }
    drawings.back()->host()->setSAVEROUNDTRIP(c.roundTrip);
    implOf(settings.get())->prepareForSave(settings.get(), 0, c.version);
    drawings.back()->host()->setSAVEROUNDTRIP(true);
    EXPECT_EQ(c.markers, markers(settings.get()));
  }
}

// The page setup prepared as a save for R2000 prepares it; the file read back restores the
// shaded plot and drops the xrecord with the extension dictionary it leaves empty.
TEST_F(PlotSettingsDrawingTest, R2000FileReadBackRestoresTheShadedPlot)
{
  {
    OdDbPlotSettingsPtr settings = addSetup(u"Shaded");
    ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kHidden));
    settings->setShadePlotResLevel(OdDbPlotSettings::kCustom);
    settings->setShadePlotCustomDPI(450);
    implOf(settings.get())->prepareForSave(settings.get(), 0, 23);
    ASSERT_EQ(3u, markers(settings.get()).size());
  }
  OdDbDatabase* back = reread(kDbSaveDwg, 23);
  ASSERT_NE(nullptr, back);
  OdDbPlotSettingsPtr settings = setupIn(back, u"Shaded");
  ASSERT_FALSE(settings.isNull());
  EXPECT_EQ(OdDbPlotSettings::kHidden, settings->shadePlot());
  EXPECT_EQ(OdDbPlotSettings::kCustom, settings->shadePlotResLevel());
  EXPECT_EQ(450, settings->shadePlotCustomDPI());
  EXPECT_TRUE(settings->extensionDictionary().isNull());
}

TEST_F(PlotSettingsDrawingTest, LoadTakesTheRunsAndLeavesOthers)
{
  OdDbPlotSettingsPtr settings = addSetup(u"Loaded");
  OdDbXrecordPtr xrecord = settings->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"));
  OdResBufPtr chain = OdResBuf::newRb(102);
  chain->setString(OD_T("SHADEPLOT"));
  OdResBufPtr at = chain;
  const auto append = [&at](int code) {
    OdResBufPtr item = OdResBuf::newRb(code);
    at->setNext(item.get());
    at = item;
    return item;
  };
  append(70)->setInt16(3);
  append(102)->setString(OD_T("SHADEPLOTRESLEVEL"));
  append(70)->setInt16(4);
  append(102)->setString(OD_T("OTHER"));
  append(70)->setInt16(9);
  xrecord->setFromRbChain(chain.get());
  xrecord.release();
  implOf(settings.get())->completeLoad(settings.get(), 0, 23);
  EXPECT_EQ(OdDbPlotSettings::kRendered, settings->shadePlot());
  EXPECT_EQ(OdDbPlotSettings::kMaximum, settings->shadePlotResLevel());
  EXPECT_EQ(300, settings->shadePlotCustomDPI());
  EXPECT_EQ((std::vector<std::string>{"OTHER"}), markers(settings.get()));
}

TEST_F(PlotSettingsDrawingTest, WireframeOrRasterByTheShadedPlotObject)
{
  OdDbPlotSettingsPtr settings = addSetup(u"Look");
  EXPECT_TRUE(settings->plotWireframe());
  EXPECT_FALSE(settings->plotAsRaster());

  OdStaticRxObject<OdGiFaceStyleImpl> face;
  OdStaticRxObject<OdGiEdgeStyleImpl> edge;
  struct Case
  {
    int type, lighting, edges;
    bool wireframe;
  };
  const Case cases[] = {{4, 2, 0, true}, {5, 2, 0, true}, {10, 0, 1, true}, {10, 1, 1, false}, {10, 0, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.lighting) + " " + std::to_string(c.edges));
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setType(c.type);
    face.setLightingModel(c.lighting);
    edge.setEdgeModel(c.edges);
    style->setFaceStyle(face);
    style->setEdgeStyle(edge);
    const OdDbObjectId id = drawings.back()->add(style.get());
    style.release();
    ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kVisualStyle, id));
    EXPECT_EQ(c.wireframe, settings->plotWireframe());
    EXPECT_EQ(!c.wireframe, settings->plotAsRaster());
  }
  OdDbRenderSettingsPtr render = OdDbRenderSettings::createObject();
  ASSERT_FALSE(render.isNull());
  ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kRenderPreset, drawings.back()->add(render.get())));
  render.release();
  EXPECT_FALSE(settings->plotWireframe());
  EXPECT_TRUE(settings->plotAsRaster());

  OdDbObjectPtr other = OdDbXrecord::createObject();
  ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kRenderPreset, drawings.back()->add(other.get())));
  other.release();
  EXPECT_THROW(settings->plotWireframe(), OdError);
}
