// The modeler command module and its command "region" run through the command stack with the
// scripted host, and the selection filters of the modeler commands.
#include <algorithm>
#include "commands/modeler/ModelerSelectionFilter.h"
#include "database/entities/OdDbCircle.h"
#include "database/text/OdDbText.h"
#include "runtime/OdError.h"
#include "runtime/edit/OdEdCommandStack.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbPolyline.h"
#include "database/modeler/OdDbRegion.h"
#include "frontend/text_utf8.h"
#include "runtime/OdMemoryStream.h"
#include "tests/commands/modeler/ModelerCommandsTest.h"
#include "tests/support/test_data.h"

// The fixture's SetUp has already loaded the module, so the commands must be on the stack before
// this test does anything. The check runs both ways: each expected name is looked up, then the
// group is counted, so neither a missing command nor an extra one gets through.
TEST_F(ModelerCommands, TheModuleRegistersItsTenCommandsInItsGroup)
{
  for (const char16_t* name : {u"Union", u"Subtract", u"Intersect", u"IntersectSurf", u"Extrude", u"Imprint",
                               u"solidedit", u"region", u"ModelerProperties", u"acisIn"}) {
    SCOPED_TRACE(scriptedText(OdString(name)));
    OdEdCommandPtr command = odedCommandStack()->lookupCommand(OdString(name), OdEdCommandStack::kGlobalNames);
    ASSERT_FALSE(command.isNull());
    EXPECT_EQ(OdString(u"MODELER GEOMETRY"), command->groupName());
    EXPECT_EQ(OdString(name), command->globalName());  // the letter case as registered
    EXPECT_EQ(OdString(name), command->localName());
    // The global and the local lookup must lead to the very same command object, not to two
    // commands that share a name.
    EXPECT_EQ(command.get(), odedCommandStack()->lookupCommand(OdString(name), OdEdCommandStack::kLocalNames).get());
  }
  // The loop above would not notice an eleventh command in the group; walking the whole group
  // does.
  int count = 0;
  for (OdRxIteratorPtr it = odedCommandStack()->newGroupCommandIterator(OdString(u"MODELER GEOMETRY")); !it->atEnd(); it->advance())
    ++count;
  EXPECT_EQ(10, count);
  // The command object lives in the module: a second start finds it registered (27).
  try {
    // The call bypasses the linker, which would only hand back the module already loaded. TearDown
    // still expects the module to unload, so the refused start must not spoil that.
    module->initApplication();
    ADD_FAILURE() << "a second start succeeded";
  } catch (const OdError& e) {
    EXPECT_EQ(eDuplicateKey, e.code());
  }
}

TEST_F(ModelerCommands, RegionWithNothingSelectedSaysSo)
{
  // No selection was queued, so the command gets no objects. It must report this as a printed line
  // and return normally, not throw.
  EXPECT_EQ(std::vector<std::string>{"None found."}, host->run("region"));
  EXPECT_EQ(std::vector<std::string>{""}, host->io.prompts);
}

// The region service decides: its failure is shown with its code's text and changes nothing;
// regions it makes go to the curves' owner and every selected object is erased.
TEST_F(ModelerCommands, RegionHandsTheCurvesToTheServiceAndReportsItsAnswer)
{
  // Each line ends where the next one starts and the fourth returns to the origin, giving one
  // closed 4 x 3 loop. The local name hides the fixture's method of the same name.
  const std::vector<OdDbObjectId> rectangle = {
      line(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)), line(OdGePoint3d(4, 0, 0), OdGePoint3d(4, 3, 0)),
      line(OdGePoint3d(4, 3, 0), OdGePoint3d(0, 3, 0)), line(OdGePoint3d(0, 3, 0), OdGePoint3d(0, 0, 0))};
  // What the service answers for these curves, asked directly.
  OdArray<OdDbEntity*> curves;
  // The array passed to the service holds raw pointers, so these smart pointers keep the lines
  // open until the service has answered.
  std::vector<OdDbEntityPtr> open;
  for (const OdDbObjectId& id : rectangle) {
    open.push_back(OdDbEntity::castFrom(id.openObject().get()));
    curves.append(open.back().get());
  }
  OdRxObjectPtrArray made;
  // The regions made here are never added to the drawing, so the model space still holds just the
  // four lines when the command runs.
  const OdResult code = OdDbRegion::createFromCurves(curves, made);
  // The lines must be closed before the command runs, because it has to open them itself to erase
  // them. The raw pointers are dropped right after, as nothing keeps their objects open any more.
  open.clear();
  curves.clear();

  queue(rectangle);
  const std::vector<std::string> printed = host->run("region");
  ASSERT_EQ(1u, printed.size());
  // Either answer of the service passes, as long as the command reports the same one. On failure
  // the four lines must survive; on success one region stands in their place.
  if (code != eOk) {
    EXPECT_EQ("Error : " + std::string(OdError(code).description().ansiChars()), printed[0]);
    EXPECT_EQ((std::vector<std::string>{"AcDbLine", "AcDbLine", "AcDbLine", "AcDbLine"}), modelSpace());
  } else {
    EXPECT_EQ("1 Region created.", printed[0]);
    EXPECT_EQ(std::vector<std::string>{"AcDbRegion"}, modelSpace());
  }
}

namespace
{
// The areas of the model space's regions, in order.
std::vector<double> regionAreas(OdDbDatabase* database)
{
  std::vector<double> areas;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbRegionPtr region = OdDbRegion::castFrom(it->entity().get());
    double area = 0.0;
    // Entities of other classes and regions without a computable area are left out, so callers
    // must compare the sizes before they compare the areas one by one.
    if (!region.isNull() && region->regionArea(area) == eOk) areas.push_back(area);
  }
  return areas;
}
}  // namespace

// "region" on the circles and closed polylines of a sample drawing: one region each, with the
// curve's area, kept by a 2000 DWG.
TEST_F(ModelerCommands, RegionOnTheClosedCurvesOfASampleDrawing)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dxf/ascii/r2000/entities-2d.dxf");
  std::string error;
  try {
    db = kit()->host().readFile(from_utf8(path.c_str()));
  } catch (const OdError& e) {
    error = to_utf8(e.description());
  }
  MC_REQUIRE_LOADED(path, !db.isNull(), error);
  // The host from SetUp was built on the drawing that the sample has just replaced, so a new one
  // is needed for the command to work on the sample.
  host.reset(new OdStaticRxObject<ScriptedCommandContext>(db.get()));
  std::vector<OdDbObjectId> closed;
  std::vector<double> expected;
  {
    // The inner block closes the model space and its iterator before the command has to write to
    // that same space.
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      OdDbCirclePtr circle = OdDbCircle::castFrom(entity.get());
      OdDbPolylinePtr polyline = OdDbPolyline::castFrom(entity.get());
      double area = 0.0;
      // A circle of radius 2 gives about 12.566. Anything that is neither a circle nor a closed
      // polyline with an area is skipped before both appends, so the two vectors stay in step.
      if (!circle.isNull()) area = 3.14159265358979323846 * circle->radius() * circle->radius();
      else if (polyline.isNull() || !polyline->isClosed() || polyline->getArea(area) != eOk) continue;
      closed.push_back(it->objectId());
      expected.push_back(area);
    }
  }
  ASSERT_FALSE(closed.empty()) << "the sample holds no closed curve";
  queue(closed);
  const std::vector<std::string> printed = host->run("region");
  ASSERT_EQ(1u, printed.size());
  EXPECT_EQ(std::to_string(closed.size()) + (closed.size() == 1 ? " Region created." : " Regions created."), printed[0]);
  std::vector<double> areas = regionAreas(db.get());
  ASSERT_EQ(expected.size(), areas.size());
  // Both lists are sorted so that the comparison does not depend on the order in which the regions
  // were appended.
  std::sort(expected.begin(), expected.end());
  std::sort(areas.begin(), areas.end());
  // The tolerance grows with the area: 1e-6 near zero, about 1e-4 for an area of 100.
  for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(expected[i], areas[i], 1e-6 * (1 + expected[i])) << i;

  OdMemoryStreamPtr stream = OdMemoryStream::createNew(65536);
  db->writeStream(stream.get(), kDbSaveDwg, 23, false, 16);
  // Writing leaves the stream at its end, so it must go back to the start before it is read.
  stream->rewind();
  OdDbDatabasePtr back = kit()->host().createDatabase(false);
  back->readStream(stream.get());
  std::vector<double> kept = regionAreas(back.get());
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(areas.size(), kept.size());
  // Region areas are compared with region areas here, before and after the round trip, so the
  // tolerance can be much tighter than the one against the curves.
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_NEAR(areas[i], kept[i], 1e-9 * (1 + areas[i])) << i;
}

namespace
{
bool accepts(ModelerSelectionFilter::Kind kind, const OdDbObjectId& id)
{
  // Adding and removing must get the same answer, so every case in the table below checks both
  // directions.
  OdStaticRxObject<ModelerSelectionFilter> filter(kind);
  const bool append = filter.acceptsAppendId(id, nullptr);
  EXPECT_EQ(append, filter.acceptsRemoveId(id, nullptr));
  return append;
}
}  // namespace

TEST_F(ModelerCommands, TheFiltersAcceptWhatTheirCommandsTake)
{
  const OdDbObjectId aLine = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1);
  const OdDbObjectId aCircle = add(circle.get());
  OdDbTextPtr text = OdDbText::createObject();
  const OdDbObjectId aText = add(text.get());
  // This region and the solid below get no geometry, so the expected answers rest on the class of
  // the entity alone.
  OdDbRegionPtr region = OdDbRegion::createObject();
  const OdDbObjectId aRegion = add(region.get());
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  const OdDbObjectId aSolid = add(solid.get());
  using F = ModelerSelectionFilter;
  // The extrude column also serves the path filter, and the imprint column both imprint filters.
  // The null id shows the split: the Boolean and imprint filters refuse it, the extrude and region
  // filters let it pass.
  const struct
  {
    const char* name;
    OdDbObjectId id;
    bool boolean, extrude, imprint, region;
  } kCases[] = {
      {"line", aLine, false, true, false, true},       {"circle", aCircle, false, true, false, true},
      {"text", aText, false, true, false, true},       {"region", aRegion, true, true, false, true},
      {"3D solid", aSolid, true, true, true, true},    {"null id", OdDbObjectId(), false, true, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.boolean, accepts(F::kBoolean, c.id));
    EXPECT_EQ(c.extrude, accepts(F::kExtrude, c.id));
    EXPECT_EQ(c.extrude, accepts(F::kExtrudePath, c.id));
    EXPECT_EQ(c.imprint, accepts(F::kImprintEntity, c.id));
    EXPECT_EQ(c.imprint, accepts(F::kImprintObject, c.id));
    EXPECT_EQ(c.region, accepts(F::kRegion, c.id));
  }
  // An object that is no entity is refused with the class error; the region filter opens nothing.
  for (const F::Kind kind : {F::kBoolean, F::kExtrude, F::kImprintEntity}) {
    // The filter is asked directly, since a layer record makes it throw before there is any answer
    // to compare.
    OdStaticRxObject<ModelerSelectionFilter> filter(kind);
    EXPECT_THROW(filter.acceptsAppendId(db->getLayerZeroId(), nullptr), OdError);
  }
  EXPECT_TRUE(accepts(F::kRegion, db->getLayerZeroId()));
  OdStaticRxObject<ModelerSelectionFilter> filter(F::kBoolean);
  EXPECT_EQ(0, filter.addDrawables(nullptr));
}
