// The commands "Extrude", "Imprint" and "solidedit" run through the command stack with the
// scripted host, and the modelling operations of the 3D solid that they call. The modeler
// makes none of these bodies, so every operation that passes its checks gives the modeler's
// refusal, and the drawing keeps its entities.
#include "commands/modeler/SolidCommands.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "runtime/OdError.h"
#include "tests/commands/modeler/ModelerCommandsTest.h"

namespace
{
// Drives three commands with scripted input and compares the lines they print, the prompts they
// show and what model space holds afterwards. A test queues one list of ids for a selection,
// passes the typed answers to run and gets the printed lines back; text() builds the line expected
// for an error code. The last test calls the operations of the solid and the surface directly and
// checks the codes they return.
std::string text(OdResult code) { return "Error : " + std::string(OdError(code).description().ansiChars()); }
}  // namespace

TEST_F(ModelerCommands, ExtrudeChecksItsSelectionAndHandsTheRegionToTheSolid)
{
  const OdDbObjectId aRegion = region(4, 3);
  ASSERT_FALSE(aRegion.isNull());
  const OdDbObjectId aLine = line(OdGePoint3d(0, 0, 5), OdGePoint3d(0, 0, 9));
  // The printed line tells how far a case came: eGeneralModelingFailure means that the height and
  // taper were accepted and the modeler was reached, while eOutOfRange comes from the check of the
  // values. The taper 1.5707963 is about 2.7e-8 short of a right angle and is still refused. A
  // line is accepted for a direction but not for a height or a path.
  const struct
  {
    const char* name;
    // One inner list answers one selection prompt, in the order queued; an empty inner list is a
    // pick that finds nothing.
    std::vector<std::vector<OdDbObjectId>> selections;
    std::vector<std::string> answers;
    std::vector<std::string> printed;
  } kCases[] = {
      {"nothing selected", {}, {}, {"Nothing selected."}},
      {"two selected", {{aRegion, aLine}}, {}, {"Single entity selection supported only."}},
      {"height of a line", {{aLine}}, {"5"}, {"Only Regions supported."}},
      {"height", {{aRegion}}, {"T", "0.2", "T", "0.3", "5"}, {text(eGeneralModelingFailure)}},
      {"height 0", {{aRegion}}, {"0"}, {text(eOutOfRange)}},
      {"taper of a right angle", {{aRegion}}, {"T", "1.5707963", "5"}, {text(eOutOfRange)}},
      {"direction of a line", {{aLine}}, {"D", "0,0,0", "0,0,2"}, {text(eNotImplementedYet)}},
      {"path of a line", {{aLine}, {aLine}}, {"P"}, {"Only Regions supported."}},
      {"path that is no curve", {{aRegion}, {aRegion}}, {"P"}, {text(eInvalidInput)}},
      {"path with its taper", {{aRegion}, {aLine}}, {"P", "T", "0.1"}, {text(eNotImplementedYet)}},
      {"empty path", {{aRegion}, {}}, {"P"}, {}},
      {"cancelled", {{aRegion}}, {"<cancel>"}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    for (const std::vector<OdDbObjectId>& ids : c.selections) queue(ids);
    EXPECT_EQ(c.printed, host->run("Extrude", c.answers));
    // A case may end before it has used its picks, and a leftover list would be served to the next
    // case.
    host->io.selections.clear();
    EXPECT_EQ((std::vector<std::string>{"AcDbRegion", "AcDbLine"}), modelSpace());
  }
  // The keyword of the path prompt is offered once: the second path prompt takes a pick.
  host->io.prompts.clear();
  queue({aRegion});
  queue({aLine});
  host->run("Extrude", {"P", "T", "0.1"});
  // The keyword T at the path prompt leads to the angle prompt, and the path prompt that follows
  // has lost its bracket. The prompts were cleared before this run, so the list holds this run
  // alone.
  EXPECT_EQ((std::vector<std::string>{"Select objects to extrude:", "Specify height of extrusion or [Direction/Path/Taper angle]:",
                                      "Select extrusion path or [Taper angle]:", "Specify angle of taper for extrusion :",
                                      "Select extrusion path:"}),
            host->io.prompts);
  EXPECT_EQ((std::vector<std::string>{"AcDbRegion", "AcDbLine"}), modelSpace());
}

TEST_F(ModelerCommands, ImprintTakesTheFirstSolidOrSurfaceAndKeepsTheSourceOnFailure)
{
  const OdDbObjectId aSolid = box(1, 1, 1);
  const OdDbObjectId aLine = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const std::string before = acisOf(aSolid);
  // An empty text here would let the comparison at the end pass without proving that the body is
  // unchanged.
  ASSERT_FALSE(before.empty());
  // A line as the target ends the command at once.
  queue({aLine});
  EXPECT_TRUE(host->run("Imprint").empty());
  // One prompt means that the command never came to ask for a source.
  EXPECT_EQ(1u, host->io.prompts.size());
  queue({aSolid});
  // The target is accepted this time, but no list is queued for the source selection, which
  // therefore comes back empty.
  EXPECT_EQ(std::vector<std::string>{"Nothing selected."}, host->run("Imprint"));
  // The modeler makes no imprint: the source stays whatever the answer.
  for (const char* answer : {"Y", "N", ""}) {
    // The target is picked together with a line and the source together with the solid, so both
    // selections hold more than one id.
    queue({aSolid, aLine});
    queue({aLine, aSolid});
    EXPECT_EQ(std::vector<std::string>{text(eNotImplementedYet)}, host->run("Imprint", {answer}));
  }
  EXPECT_EQ((std::vector<std::string>{"AcDb3dSolid", "AcDbLine"}), modelSpace());
  EXPECT_EQ(before, acisOf(aSolid));
  // A source that is no entity is the class error.
  queue({aSolid});
  queue({db->getLayerZeroId()});
  // A layer record is not an entity, so the error leaves run as an exception and is not printed as
  // a line.
  EXPECT_THROW(host->run("Imprint", {"N"}), OdError);
}

TEST_F(ModelerCommands, SolidEditAsksTheOptionThenTheSolid)
{
  const OdDbObjectId aSolid = box(1, 2, 3);
  const OdDbObjectId aRegion = region(1, 1);
  const std::string before = acisOf(aSolid);
  const struct
  {
    const char* option;
    // The id is queued first, with a region behind it. The solid's cases print no "3dSolid
    // required.", which shows that the first id of the pick decides.
    OdDbObjectId id;
    std::vector<std::string> printed;
  } kCases[] = {
      {"Finish", aRegion, {"Select object :", "3dSolid required."}},
      {"Separate", aSolid, {"Select object :", "The selected solid does not have multiple lumps."}},
      {"OffsetBody", aSolid, {"Select object :"}},
      {"CleanBody", aSolid, {"Select object :"}},
      {"Finish", aSolid, {"Select object :"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.option);
    queue({c.id, aRegion});
    EXPECT_EQ(c.printed, host->run("solidedit", {c.option}));
  }
  // With no pick queued the option is still accepted and the prompt still printed before the
  // command gives up.
  EXPECT_EQ((std::vector<std::string>{"Select object :", "Nothing selected."}), host->run("solidedit", {"S"}));
  EXPECT_EQ((std::vector<std::string>{"AcDb3dSolid", "AcDbRegion"}), modelSpace());
  EXPECT_EQ(before, acisOf(aSolid));
}

// The checks of the solid's operations come before the modeler is asked.
TEST_F(ModelerCommands, TheSolidOperationsCheckTheirInputFirst)
{
  // A region without a body is refused with the same code as a null pointer.
  OdDbRegionPtr empty = OdDbRegion::createObject();
  const OdDbObjectId aRegion = region(2, 2);
  // This pointer keeps the region open; withBody is a bare pointer into it and is valid only as
  // long as regionObject lives.
  OdDbObjectPtr regionObject = aRegion.openObject();
  const OdDbEntity* withBody = OdDbEntity::castFrom(regionObject.get()).get();
  OdDbLinePtr path = OdDbLine::createObject();
  // The same solid goes through all the calls below, so the check of its data at the end covers
  // them together.
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(eInvalidInput, solid->extrudeRegion(nullptr, 5, 0));
  EXPECT_EQ(eInvalidInput, solid->extrudeRegion(empty.get(), 5, 0));
  EXPECT_EQ(eOutOfRange, solid->extrudeRegion(withBody, 1e-6, 0));
  // The taper is exactly a right angle less 1e-6 and is refused, here with a minus sign. The next
  // call passes with 1.5707953, about 2.7e-8 further from the right angle, and with a height of
  // 2e-6 where 1e-6 was too small.
  EXPECT_EQ(eOutOfRange, solid->extrudeRegion(withBody, -5, -1.5707953267948966));
  EXPECT_EQ(eGeneralModelingFailure, solid->extrudeRegion(withBody, 2e-6, 1.5707953));
  EXPECT_EQ(eInvalidInput, solid->extrudeRegionAlongPath(withBody, nullptr, 0));
  EXPECT_EQ(eInvalidInput, solid->extrudeRegionAlongPath(empty.get(), path.get(), 0));
  // The path is a new line that was never added to a drawing; that is enough to pass the check of
  // the input.
  EXPECT_EQ(eNotImplementedYet, solid->extrudeRegionAlongPath(withBody, path.get(), 0));
  EXPECT_EQ(eNotImplementedYet, solid->extrudeAlongDirection(path.get(), OdGeVector3d(0, 0, 1), SweepOptionsRecord()));
  EXPECT_EQ(eInvalidInput, solid->imprintEntity(nullptr));
  EXPECT_EQ(eNotImplementedYet, solid->imprintEntity(path.get()));
  OdArray<OdDb3dSolidPtr> pieces;
  EXPECT_EQ(eOk, solid->separateBody(pieces));  // no body: nothing to separate
  EXPECT_TRUE(pieces.isEmpty());
  EXPECT_EQ(eNotImplementedYet, solid->offsetBody(1.0));
  EXPECT_EQ(eNotImplementedYet, solid->cleanBody());
  OdDbSurfacePtr surface = OdDbSurface::createObject();
  EXPECT_EQ(eInvalidInput, surface->imprintEntity(nullptr));
  EXPECT_EQ(eNotImplementedYet, surface->imprintEntity(path.get()));
  // A refused operation leaves the solid without data.
  EXPECT_FALSE(implOf(solid.get())->acisData().present);
}
