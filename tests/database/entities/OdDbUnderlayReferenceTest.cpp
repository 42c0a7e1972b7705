// Underlay references and definitions: the definition's names and its load without a format
// module, posting to the drawing, the reference's filing (the flags' odd DXF default, the
// in-memory inverted boundary), placement and transforms, drawing without loaded content,
// frames by the kind's variable, layer overrides, older files, and the sample drawing.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbUnderlayReference.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbUnderlayDefinition.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbObjectImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbUnderlayReferenceTestFile {

namespace
{
// Each test gets a drawing of its own in db and works on objects made by the helpers: placed()
// puts a reference in model space, postedDefinition() gives it something to point at, and
// dxfText() reduces an object to text, so that two objects can be compared by what they file
// instead of getter by getter.
class UnderlayTest : public DbModuleTest
{
protected:
  TestDatabase db{true};

  // The reference comes back through the pointer that created it, so a test goes on setting it
  // without opening it first. Repeated calls give separate references in the same model space.
  OdDbPdfReferencePtr placed()
  {
    OdDbPdfReferencePtr reference = OdDbPdfReference::createObject();
    OdDbBlockTableRecordPtr space = db.database()->getModelSpaceId().openObject(OdDbObject::kForWrite);
    space->appendEntity(reference.get());
    return reference;
  }

  // The dictionary name is fixed, so one drawing takes this call once: a second would post a new
  // definition under a taken name, which throws.
  OdDbObjectId postedDefinition()
  {
    OdDbPdfDefinitionPtr definition = OdDbPdfDefinition::createObject();
    definition->setSourceFileName(OD_T("plans/site.pdf"));
    definition->setItemName(OD_T("2"));
    return definition->postToDatabase(db.database(), OD_T("site - 2"));
  }

  static std::string dxfText(const OdDbObject* object, int version = 29)
  {
    TestFiling out = makeAsciiFiling(version);
    object->writeDxfFields(out.filer.get());
    std::string text = out.bytes();
    // Carriage returns go, so that a test can search for group code and value with "\n" alone
    // between them.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }
};

TEST_F(UnderlayTest, ADefinitionWithoutAFormatModuleStaysUnloadedAndPostsUnderItsKind)
{
  OdRxClass* base = static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OD_T("AcDbUnderlayDefinition")).get());
  ASSERT_NE(nullptr, base);
  // The base class is registered under its name but makes no instance; the tests create the DWF
  // and PDF kinds instead.
  EXPECT_TRUE(base->createInstance().isNull());
  OdDbDwfDefinitionPtr dwf = OdDbDwfDefinition::createObject();
  EXPECT_THROW(dwf->activeFileName(), OdError);  // outside a drawing
  db.add(dwf.get());
  // The second attempt must fail with the same code as the first: a failed load may not leave the
  // definition looking loaded or change how the next one ends.
  for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(eProtocolExtensionObjectIsBad, dwf->load(OdString()));
  EXPECT_FALSE(dwf->isLoaded());
  EXPECT_TRUE(dwf->underlayItem().isNull());

  const OdDbObjectId id = postedDefinition();
  ASSERT_FALSE(id.isNull());
  OdDbDictionaryPtr named = db.database()->getNamedObjectsDictionaryId().openObject();
  // The dictionary belongs to the kind: a PDF definition is found under the PDF name, though the
  // base class has the posting method.
  OdDbDictionaryPtr definitions = named->getAt(OD_T("ACAD_PDFDEFINITIONS")).openObject();
  ASSERT_FALSE(definitions.isNull());
  EXPECT_EQ(id, definitions->getAt(OD_T("site - 2")));
  OdDbPdfDefinitionPtr again = OdDbPdfDefinition::createObject();
  // A name already taken and an empty name both throw, and neither replaces the entry checked
  // above.
  EXPECT_THROW(again->postToDatabase(db.database(), OD_T("site - 2")), OdError);
  EXPECT_THROW(again->postToDatabase(db.database(), OdString()), OdError);
  OdDbUnderlayDefinitionPtr posted = id.openObject(OdDbObject::kForWrite);
  // A definition that is already posted answers with the id it has. The new name is not an error
  // here, unlike the taken one above.
  EXPECT_EQ(id, posted->postToDatabase(db.database(), OD_T("elsewhere")));

  // DXF: the names after the marker, other groups skipped; without the marker nothing is read.
  const struct { const char* name; const char* groups; const char* file; const char* item; } kCases[] = {
      {"marked", "100\nAcDbUnderlayDefinition\n  1\na.pdf\n 70\n3\n  2\n4\n", "a.pdf", "4"},
      {"no marker", "  1\na.pdf\n  2\n4\n", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbPdfDefinitionPtr read = OdDbPdfDefinition::createObject();
    db.add(read.get());
    // The appended group 0 ends the object's data for the reader. In the marked case the 3 after
    // group 70 has to be consumed as that group's value; otherwise the pairs would shift and the
    // item name "4" would be missed.
    TestFiling in = asciiReading(std::string(c.groups) + "  0\nENDSEC\n");
    // A missing marker is no failure: the status is eOk in both cases, and the names alone tell
    // them apart.
    EXPECT_EQ(eOk, read->readDxfFields(in.filer.get()));
    EXPECT_EQ(OdString(c.file), read->sourceFileName()) << c.name;
    EXPECT_EQ(OdString(c.item), read->itemName()) << c.name;
  }
  // DWG keeps both names.
  OdDbPdfDefinitionPtr back = OdDbPdfDefinition::createObject();
  db.add(back.get());
  ASSERT_EQ(eOk, readFileBitsInto(posted.get(), back.get(), 27));
  EXPECT_EQ(OdString(OD_T("plans/site.pdf")), back->sourceFileName());
  EXPECT_EQ(OdString(OD_T("2")), back->itemName());
}

TEST_F(UnderlayTest, AReferenceFilesItsFieldsAndTheFlagsDefaultOfDxf)
{
  OdDbPdfReferencePtr reference = placed();
  // The default flags are 11; DXF leaves out only 1.
  const std::string text = dxfText(reference.get());
  // The pattern includes the value's padding to six columns, so a change in how the filer aligns
  // integers would fail here too.
  EXPECT_NE(std::string::npos, text.find("280\n    11\n")) << text;

  reference->setDefinitionId(postedDefinition());
  // Three different factors, so that axes swapped in filing show up in the comparison below.
  reference->setScaleFactors(OdGeScale3d(2, 3, 4));
  reference->setRotation(0.5);
  const OdGePoint2d points[4] = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 3), OdGePoint2d(0, 3)};
  reference->setClipBoundary(points, 4);
  reference->setIsClipInverted(true);
  reference->setContrast(10);
  for (int version : {21, 27, 29}) {
    SCOPED_TRACE(version);
    OdDbPdfReferencePtr back = OdDbPdfReference::createObject();
    db.add(back.get());
    ASSERT_EQ(eOk, readFileBitsInto(reference.get(), back.get(), version));
    const std::string a = dxfText(reference.get()), b = dxfText(back.get());
    // The comparison starts at the subclass marker, so whatever precedes it does not count. Both
    // texts must contain the marker: substr throws when find returns npos.
    EXPECT_EQ(a.substr(a.find("AcDbUnderlayReference")), b.substr(b.find("AcDbUnderlayReference")));
    // Both references are in the same drawing, so the filed id has to resolve to the very same
    // definition object.
    EXPECT_EQ(reference->definitionId(), back->definitionId());
  }
  // A copy keeps the in-memory boundary of the inverted clip.
  OdDbUnderlayReferencePtr copy = OdDbUnderlayReference::castFrom(reference->clone().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(4u, copy->clipBoundary().size());
  EXPECT_TRUE(copy->isClipInverted());
  // The definition knows the reference.
  OdDbObjectPtr definition = reference->definitionId().openObject();
  // The reactor is recorded by object id, which the reference has because placed() put it in the
  // drawing before the definition was set.
  EXPECT_TRUE(definition->hasPersistentReactor(reference->objectId()));
  // A reference to an object of another kind is refused.
  EXPECT_THROW(reference->setDefinitionId(db.database()->getModelSpaceId()), OdError);
}

TEST_F(UnderlayTest, TransformsKeepScalingAndRefuseSkew)
{
  OdDbPdfReferencePtr reference = placed();
  reference->setPosition(OdGePoint3d(1, 2, 0));
  // The scaling is about the origin, so it moves the position as well: x goes from 1 to 2 while y
  // stays 2. Unequal factors are accepted here because they lie along the reference's own axes,
  // which stay perpendicular.
  EXPECT_EQ(eOk, reference->transformBy(OdGeMatrix3d::scaling(2.0, 1.0, 1.0)));
  EXPECT_NEAR(2.0, reference->scaleFactors().sx, 1e-12);
  EXPECT_NEAR(1.0, reference->scaleFactors().sy, 1e-12);
  EXPECT_TRUE(reference->position().isEqualTo(OdGePoint3d(2, 2, 0)));
  // The angle is kept in the range from 0 up to, but not including, 2 pi: turning by -0.5 from 0
  // gives 2 pi - 0.5, about 5.783, not -0.5.
  EXPECT_EQ(eOk, reference->transformBy(OdGeMatrix3d::rotation(-0.5, OdGeVector3d(0, 0, 1))));
  EXPECT_GE(reference->rotation(), 0.0);
  EXPECT_LT(reference->rotation(), 2.0 * M_PI);
  EXPECT_NEAR(2.0 * M_PI - 0.5, reference->rotation(), 1e-9);
  OdDbPdfReferencePtr mirrored = placed();
  EXPECT_EQ(eOk, mirrored->transformBy(OdGeMatrix3d::scaling(-1.0, 1.0, 1.0)));
  // The mirroring is held as a negative x factor.
  EXPECT_LT(mirrored->scaleFactors().sx, 0.0);
  OdGeMatrix3d skew;
  // This maps x to x + 0.5y, so the y axis goes to (0.5, 1) and is no longer perpendicular to the
  // x axis. Scale factors and one rotation cannot express that, hence the error.
  skew[0][1] = 0.5;
  EXPECT_EQ(eCannotTransformByNonOrthoMatrix, mirrored->transformBy(skew));
  // The normal is kept as given: the plane coordinates stay and the world position moves.
  OdDbPdfReferencePtr tilted = placed();
  tilted->setPosition(OdGePoint3d(1, 2, 3));
  // By DXF's arbitrary axis rule this normal turns the plane's x axis to -x, so kept plane
  // coordinates (1, 2) at elevation 3 mean the world point (-1, 2, -3). Code that wants a given
  // world position has to set it after the normal, as the next lines do.
  tilted->setNormal(OdGeVector3d(0, 0, -1));
  EXPECT_FALSE(tilted->position().isEqualTo(OdGePoint3d(1, 2, 3)));
  tilted->setPosition(OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(tilted->position().isEqualTo(OdGePoint3d(1, 2, 3)));
}

TEST_F(UnderlayTest, UnloadedContentShowsTheMissingReferenceTextsOnScreenOnly)
{
  OdDbPdfReferencePtr reference = placed();
  OdStaticRxObject<RecordingWorldDraw> world;
  world.m_context.m_database = db.database();
  // True means that the world draw is complete, so no viewport draw is asked for.
  EXPECT_TRUE(reference->worldDraw(&world));  // no definition: nothing at all
  EXPECT_TRUE(world.log.empty());
  reference->setDefinitionId(postedDefinition());
  const struct { const char* name; OdGiRegenType regen; bool shown; bool complete; size_t texts; } kCases[] = {
      {"display", kOdGiStandardDisplay, true, true, 3},
      {"extents", kOdGiForExtents, true, true, 0},
      {"not shown", kOdGiStandardDisplay, false, false, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    reference->setIsOn(c.shown);
    world.log.clear();
    world.m_regenType = c.regen;
    // A reference that is switched off returns false, which asks for a viewport draw, yet the one
    // below must add nothing either.
    EXPECT_EQ(c.complete, reference->worldDraw(&world));
    // Only log lines that begin with "text" count, so other primitives drawn beside the texts do
    // not disturb the numbers.
    const size_t texts = size_t(std::count_if(world.log.begin(), world.log.end(),
                                              [](const std::string& line) { return line.compare(0, 4, "text") == 0; }));
    EXPECT_EQ(c.texts, texts);
    OdStaticRxObject<RecordingViewportDraw> viewport(world);
    // The viewport recorder is built on the world recorder and its output is looked for in the
    // same log, so the world draw's lines have to go first.
    world.log.clear();
    reference->viewportDraw(&viewport);
    EXPECT_TRUE(world.log.empty());
  }
  // Snaps and layers need loaded content.
  OdGePoint3dArray snaps;
  // This reference has a definition whose file is not loaded, hence eFileNotFound; the one without
  // a definition below gives eNullObjectId. The layer count reports the same state as 0, with no
  // error.
  EXPECT_EQ(eFileNotFound, reference->getOsnapPoints(1, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), snaps));
  OdDbUnderlayLayer layer;
  EXPECT_EQ(eFileNotFound, reference->getUnderlayLayer(0, layer));
  EXPECT_EQ(0u, reference->underlayLayerCount());
  OdDbPdfReferencePtr loose = placed();
  EXPECT_EQ(eNullObjectId, loose->setUnderlayLayer(0, layer));
}

TEST_F(UnderlayTest, TheFrameFollowsTheKindsVariableAndNeedsADrawing)
{
  OdDbDwfReferencePtr dwf = OdDbDwfReference::createObject();
  // The answer comes from a drawing variable, so a reference outside a drawing has none to read
  // and throws.
  EXPECT_THROW(dwf->frameShown(), OdError);
  OdDbBlockTableRecordPtr space = db.database()->getModelSpaceId().openObject(OdDbObject::kForWrite);
  space->appendEntity(dwf.get());
  OdDbPdfReferencePtr pdf = placed();
  // The new drawing's defaults: DWFFRAME 2 (shown, not plotted), PDFFRAME 1 (both).
  EXPECT_TRUE(dwf->frameShown());
  EXPECT_FALSE(dwf->framePlotted());
  EXPECT_TRUE(pdf->frameShown());
  EXPECT_TRUE(pdf->framePlotted());
  // Compared with the host services' current setting, not with a constant: this switch is read
  // from the application, while the frame variables belong to the drawing.
  EXPECT_EQ(db.database()->appServices()->getDWFOSNAP(), dwf->contentSnapOn());
  OdRxClass* base = static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OD_T("AcDbUnderlayReference")).get());
  ASSERT_NE(nullptr, base);
  EXPECT_TRUE(base->createInstance().isNull());
}

TEST_F(UnderlayTest, AnR12SaveErasesTheReference)
{
  OdDbPdfReferencePtr reference = placed();
  const OdDbObjectId id = reference->objectId();
  // Called directly on the implementation, so the test sees the effect of this step without
  // writing a file. The id is taken beforehand and can still be asked once the object is erased.
  OdDbObjectImpl::getImpl(reference.get())->prepareForSave(reference.get(), 0, 16);
  EXPECT_TRUE(id.isErased());
}

// Takes loading, saving and entity counts from the DXF fixture, since the sample replaces the
// empty drawing that UnderlayTest works on.
class UnderlaySample : public DxfLoadTest
{
};

TEST_F(UnderlaySample, ThePdfReferencesOfTheSampleKeepTheirFieldsThroughDwgAndDxf)
{
  const std::string path = mc_data_path("dxf/ascii/r2004/Underlay.dxf");
  const std::string bytes = dxfFileBytes(path);
  // An absent sample skips the test, so a run without the test data does not fail.
  if (bytes.empty()) GTEST_SKIP() << path << " is absent";
  ASSERT_EQ(0, load(bytes)) << warnings();
  EXPECT_EQ(3, entityCounts()["AcDbPdfReference"]);
  // Handle 276: scale 1.1, rotation 5 degrees, flags 30, contrast 67, fade 12, six clip points;
  // the same after a save to DXF of each release and a load (DWG: the front end's sweep).
  for (int version : {0, 21, 27, 29}) {
    // Version 0 checks the sample as loaded. Each later pass saves the drawing the pass before it
    // loaded, so 27 starts from the result of 21 and 29 from that of 27, and a loss in one release
    // shows in the following ones too.
    SCOPED_TRACE(version);
    if (version > 0) {
      int code = 0;
      const std::string written = saved(int(kDbSaveDxf), version, code);
      ASSERT_EQ(0, code);
      ASSERT_EQ(0, load(written)) << warnings();
      EXPECT_EQ(3, entityCounts()["AcDbPdfReference"]);
    }
    // Looked up by the same handle on each pass, so the handle has to survive saving and loading
    // as well.
    OdDbPdfReferencePtr first = drawing->db()->idFromHandle(OdDbHandle(OdUInt64(0x276))).openObject();
    ASSERT_FALSE(first.isNull());
    EXPECT_DOUBLE_EQ(1.1, first->scaleFactors().sx);
    // The rotation is held in radians: 5 degrees is about 0.0872665.
    EXPECT_NEAR(5.0 * M_PI / 180.0, first->rotation(), 1e-12);
    EXPECT_EQ(67, first->contrast());
    EXPECT_EQ(12, first->fade());
    EXPECT_TRUE(first->isClipInverted());
    EXPECT_EQ(6u, first->clipBoundary().size());
    OdDbUnderlayDefinitionPtr definition = first->definitionId().openObject();
    ASSERT_FALSE(definition.isNull());
    // The path stays relative, exactly as filed; it is not resolved against the drawing's folder.
    EXPECT_EQ(OdString(OD_T("../../../dxf.pdf")), definition->sourceFileName());
  }
}
}  // namespace

}  // namespace odDbUnderlayReferenceTestFile
}  // namespace
