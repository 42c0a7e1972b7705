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
