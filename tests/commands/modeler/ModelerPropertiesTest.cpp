// The commands "ModelerProperties" (the settings of the loaded modeler module, or of an outside
// one) and "acisIn" (the bodies of a SAT file into the current space).
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include "commands/modeler/PropertiesCommand.h"
#include "database/modeler/OdDbBody.h"
#include "modeler/geometry/OdModelerGeometryModule.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/edit/OdEdException.h"
#include "tests/commands/modeler/ModelerCommandsTest.h"

namespace
{
// The settings of the loaded modeler module; restored after each test (they are the process's).
class ModelerSettings
{
public:
  ModelerSettings() : m_module(odRuntimeLinker()->acquireModule(OdString(u"ModelerGeometry"), true))
  {
    if (modeler()) modeler()->getRenderSettings(&m_saved);
  }
  ~ModelerSettings()
  {
    if (modeler()) modeler()->setRenderSettings(&m_saved);
  }
  ModelerModule* modeler() const { return dynamic_cast<ModelerModule*>(m_module.get()); }
  ModelerRenderSettings now() const
  {
    ModelerRenderSettings s;
    modeler()->getRenderSettings(&s);
    return s;
  }

private:
  OdRxModulePtr m_module;
  ModelerRenderSettings m_saved;
};

const char kParameter[] = "Enter parameter to change [View/EdgeLength/NormalTolerance/NurbsParam/PointsPerEdge/"
                          "UseFacetRes/FastMode/Finish]:";
}  // namespace

TEST_F(ModelerCommands, ModelerPropertiesChangesTheModulesSettingsAtOnce)
{
  ModelerSettings settings;
  ASSERT_NE(nullptr, settings.modeler());
  ModelerRenderSettings start;
  start.normalTolerance = 30.0;
  settings.modeler()->setRenderSettings(&start);
  settings.modeler()->setRenderSettings(nullptr);  // changes nothing
  EXPECT_EQ(30.0, settings.now().normalTolerance);

  EXPECT_EQ((std::vector<std::string>{"Maximum facet edge length : 0.500000", "Normal tolerance : 30.000000",
                                      "Nurb surface param : 2", "Points per edge : 0", "FACETRES enabled : NO"}),
            host->run("ModelerProperties", {"EdgeLength", "0.5", "View", "Finish"}));
  EXPECT_EQ(0.5, settings.now().maxFacetEdgeLength);
  host->run("ModelerProperties", {"UseFacetRes", "YES", "NurbsParam", "70000", "FastMode", "YES", "PointsPerEdge", "7",
                                  "Finish"});
  ModelerRenderSettings s = settings.now();
  EXPECT_TRUE(s.useFacetRes);
  EXPECT_EQ(15.0, s.normalTolerance);
  EXPECT_EQ(4464, OdUInt16(s.nurbSurfaceParam));
  EXPECT_TRUE(s.fastMode);
  EXPECT_EQ(7, s.pointsPerEdge);
  EXPECT_EQ(10000, s.renderLimit);  // not the command's
  // An empty value skips its turn; a cancel leaves the command with the turns before it kept.
  host->io.prompts.clear();
  EXPECT_THROW(host->run("ModelerProperties", {"NormalTolerance", "", "PointsPerEdge", "9", "NormalTolerance", "<cancel>"}),
               OdEdCancel);
  EXPECT_EQ(15.0, settings.now().normalTolerance);
  EXPECT_EQ(9, settings.now().pointsPerEdge);
  EXPECT_EQ((std::vector<std::string>{kParameter, "Enter normal tolerance <15.000000>", kParameter,
                                      "Enter points per edge <7>", kParameter, "Enter normal tolerance <15.000000>"}),
            host->io.prompts);
  // An empty parameter leaves the command.
  EXPECT_THROW(host->run("ModelerProperties", {""}), OdEdCancel);
}

namespace
{
// An outside modeler module as the command expects one.
class OutsideModeler : public SpaModelerModule
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
  OdResult setRenderSettings(const SpaRenderSettings* settings) override
  {
    stored = *settings;
    ++writes;
    return eOk;
  }
  void getRenderSettings(SpaRenderSettings* settings) const override { *settings = stored; }
  static SpaRenderSettings stored;
  static int writes;
};
SpaRenderSettings OutsideModeler::stored;
int OutsideModeler::writes = 0;
}  // namespace

// Without the modeler module the command edits an outside module's settings, or says nothing.
TEST_F(ModelerCommands, ModelerPropertiesFallsBackToAnOutsideModeler)
{
  if (!odRuntimeLinker()->findModule(OdString(u"ModelerGeometry.tx")).isNull()) {
    ASSERT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"ModelerGeometry")));
  }
  EXPECT_TRUE(host->run("ModelerProperties").empty());
  EXPECT_TRUE(host->io.prompts.empty());

  OdRxModule* outside = OdRxStaticModule<OutsideModeler>::createModule(OdString(u"SpaModeler"));
  ASSERT_EQ(outside, odRuntimeLinker()->registerModule(outside, true));
  OutsideModeler::stored = SpaRenderSettings();
  OutsideModeler::stored.adjustMode = 7;
  const std::vector<std::string> printed =
      host->run("ModelerProperties", {"View", "GridMode", "SPA_GRID_ONE_DIR", "SurfaceTol", "0.25", "MaxGridLines", "",
                                      "UseFacetRes", "YES", "View", "Finish"});
  EXPECT_EQ((std::vector<std::string>{"AdjustMode : SPA_ADJUST_NONE", "GridMode : SPA_GRID_INTERIOR",
                                      "TriangMode : SPA_TRIANG_ALL", "SurfaceTol : -1.000000", "NormalTol : 15.000000",
                                      "MaxEdgeLength : 0.000000", "GridAspectRatio : 0.000000", "MaxGridLines : 512",
                                      "MinUGridLines : 0", "MinVGridLines : 0", "UseFacetRes : FALSE",
                                      "AdjustMode : SPA_ADJUST_NONE", "GridMode : SPA_GRID_ONE_DIR",
                                      "TriangMode : SPA_TRIANG_ALL", "SurfaceTol : 0.250000", "NormalTol : 15.000000",
                                      "MaxEdgeLength : 0.000000", "GridAspectRatio : 0.000000", "MaxGridLines : 512",
                                      "MinUGridLines : 0", "MinVGridLines : 0", "UseFacetRes : TRUE"}),
            printed);
  EXPECT_EQ(4, OutsideModeler::writes);  // GridMode, SurfaceTol, UseFacetRes and Finish
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"SpaModeler")));
  EXPECT_FALSE(odRuntimeLinker()->acquireModule(OdString(u"ModelerGeometry"), true).isNull());
}

// acisIn appends the file's bodies in file order to the current space; a file that does not
// read changes nothing.
TEST_F(ModelerCommands, AcisInAppendsTheBodiesOfTheFileToTheCurrentSpace)
{
  ACIS::File first, second;
  ASSERT_TRUE(first.buildBox(1, 2, 3));
  ASSERT_TRUE(second.buildSphere(2));
  ASSERT_TRUE(first.merge({&second})) << first.lastError();
  std::string sat;
  ASSERT_TRUE(first.write(sat)) << first.lastError();
  const std::string path = ::testing::TempDir() + "acisIn_" + std::to_string(::getpid()) + ".sat";
  std::ofstream(path, std::ios::binary) << sat;
  const std::string missing = path + ".missing";

  EXPECT_EQ(std::vector<std::string>{"Acis in error.\n"}, host->run("acisIn", {missing}));
  EXPECT_EQ(std::vector<std::string>{"Enter file name: "}, host->io.prompts);
  EXPECT_TRUE(host->run("acisIn", {path}).empty());
  EXPECT_EQ((std::vector<std::string>{"AcDb3dSolid", "AcDb3dSolid"}), modelSpace());
  // Each body its own entity: the box's data holds no sphere.
  OdArray<OdDbEntityPtr> bodies;
  ASSERT_EQ(eOk, OdDbBody::readSatFile(OdString(path.c_str()), bodies));
  ASSERT_EQ(2u, bodies.size());
  for (const OdDbEntityPtr& body : bodies) {
    const std::string& data = implOf(OdDb3dSolid::castFrom(body.get()).get())->acisData().data;
    ACIS::File one;
    EXPECT_TRUE(one.read(data.data(), data.size(), nullptr, true)) << one.lastError();
  }
  // With TILEMODE off they go to the paper space.
  db->setTILEMODE(false);
  EXPECT_TRUE(host->run("acisIn", {path}).empty());
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  int onPaper = 0;
  for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step())
    onPaper += it->entity()->supportsClass(OdDb3dSolid::desc()) ? 1 : 0;
  EXPECT_EQ(2, onPaper);
  // A file that is no ACIS data, and a missing file that leaves the array as it was.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a body at all, and long enough";
  EXPECT_EQ(std::vector<std::string>{"Acis in error.\n"}, host->run("acisIn", {path}));
  EXPECT_EQ(eCantOpenFile, OdDbBody::readSatFile(OdString(missing.c_str()), bodies));
  EXPECT_EQ(2u, bodies.size());
  std::remove(path.c_str());
}
