// The shape entity: its transform (also through the insert of a drawing at a base point), its
// plane, its drawing through the shape file's text style, and its audit.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/linetype/OdDbShapeFontLookup.h"
#include "database/entities/OdDbShape.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/BoxFontDrawingTest.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

namespace shape_tests
{
void expectPoint(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-9);
  EXPECT_NEAR(expected.y, actual.y, 1e-9);
  EXPECT_NEAR(expected.z, actual.z, 1e-9);
}

class ShapeTest : public BoxFontDrawingTest
{
protected:
  // A shape-file text style of the drawing.
  OdDbObjectId shapeStyle()
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OD_T("SHAPES"));
    style->setFileName(OD_T("shapes.shx"));
    style->setIsShapeFile(true);
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
    return table->add(style.get());
  }
  OdDbShapePtr shape(const OdDbObjectId& style, OdInt16 number)
  {
    OdDbShapePtr made = OdDbShape::createObject();
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    model->appendEntity(made.get());
    made->setShapeStyleId(style);
    made->setShapeNumber(number);
    return made;
  }
};

// Records the texts drawn with their style's size, width, slant and backward flag.
class ShapeRecorder : public RecordingWorldDraw
{
public:
  void text(const OdGePoint3d& position, const OdGeVector3d&, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool raw, const OdGiTextStyle* style) override
  {
    std::string line = "text " + gi_recording::xyz(position) + " dir" + gi_recording::xyz(direction) + " code";
    // A shape number travels as a character code and need not be printable, so the codes are
    // logged as numbers: one character 65 gives "code 65".
    for (OdInt32 i = 0; i < length; ++i) line += " " + std::to_string(int(msg[i]));
    line += raw ? " raw" : " cooked";
    if (style) {
      line += " size " + gi_recording::num(style->textSize()) + " x " + gi_recording::num(style->xScale()) +
              " slant " + gi_recording::num(style->obliquingAngle()) + (style->isBackward() ? " backward" : "");
    }
    log.push_back(line);
  }
};

TEST_F(ShapeTest, TransformsKeepTheShapesPlacementSizeAndSlant)
{
  const double quarter = std::acos(-1.0) / 2;
  // The expected values follow from position (1,2,0), size 2, rotation 0.25, width factor -2 and
  // slant 0.1. In the mirror case the shape first runs against its baseline, towards -(cos 0.25,
  // sin 0.25); with x negated that is (cos 0.25, -sin 0.25), the angle -0.25 with a positive width
  // of 2.
  const struct
  {
    const char* name;
    OdGeMatrix3d xform;
    OdGePoint3d position;
    double size, rotation, width, oblique;
  } cases[] = {
      {"move", OdGeMatrix3d::translation(OdGeVector3d(-1, -2, 3)), {0, 0, 3}, 2, 0.25, -2, 0.1},
      {"uniform scale 3: mirrored width kept, size tripled", OdGeMatrix3d::scaling(3), {3, 6, 0}, 6, 0.25, -2, 0.1},
      {"quarter turn", OdGeMatrix3d::rotation(quarter, OdGeVector3d::kZAxis), {-2, 1, 0}, 2, 0.25 + quarter, -2, 0.1},
      {"mirror in x: the width factor turns, the slant reverses", OdGeMatrix3d::scaling(-1, 1, 1),
       {-1, 2, 0}, 2, -0.25, 2, -0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbShapePtr s = OdDbShape::createObject();
    s->setPosition(OdGePoint3d(1, 2, 0));
    s->setShapeSize(2);
    s->setShapeRotation(0.25);
    s->setWidthFactor(-2);
    s->setObliqueAngle(0.1);
    ASSERT_EQ(eOk, s->transformBy(c.xform));
    expectPoint(c.position, s->position());
    EXPECT_NEAR(c.size, s->shapeSize(), 1e-9);
    // 4 * quarter is a full turn, so remainder brings the difference to between -pi and pi, and
    // angles one turn apart, such as -0.25 and 2 pi - 0.25, count as equal.
    EXPECT_NEAR(std::remainder(c.rotation - s->shapeRotation(), 4 * quarter), 0.0, 1e-9);
    EXPECT_NEAR(c.width, s->widthFactor(), 1e-9);
    EXPECT_NEAR(c.oblique, s->obliqueAngle(), 1e-9);
    EXPECT_TRUE(s->normal().isEqualTo(OdGeVector3d::kZAxis));
  }
}

TEST_F(ShapeTest, ATiltedShapeKeepsItsWorldPositionAndTakesTheNewNormal)
{
  OdDbShapePtr s = OdDbShape::createObject();
  s->setPosition(OdGePoint3d(1, 2, 0));
  s->setThickness(0.5);
  // The axis runs through (0,0,5) and not the origin, so the position really moves, to about (1,
  // 5.29, 3.98).
  const OdGeMatrix3d tilt = OdGeMatrix3d::rotation(1.0, OdGeVector3d::kXAxis, OdGePoint3d(0, 0, 5));
  ASSERT_EQ(eOk, s->transformBy(tilt));
  expectPoint(OdGePoint3d(1, 2, 0).transformBy(tilt), s->position());
  // A vector ignores the matrix's translation, so the normal is turned but not shifted, to about
  // (0, -0.84, 0.54).
  EXPECT_TRUE(s->normal().isEqualTo(OdGeVector3d(0, 0, 1).transformBy(tilt)));
  EXPECT_DOUBLE_EQ(0.5, s->thickness());
  OdGePlane plane;
  int planarity = 0;
  ASSERT_EQ(eOk, s->getPlane(plane, planarity));
  EXPECT_EQ(1, planarity);
  EXPECT_TRUE(s->isPlanar());
  EXPECT_TRUE(plane.isOn(s->position()));
  // A matrix that flattens the shape to a line changes nothing.
  const OdGeVector3d normal = s->normal();
  // With y and z scaled to zero no normal can be worked out from the result; the call returns an
  // error and the normal taken before must still be there.
  EXPECT_EQ(eDegenerateGeometry, s->transformBy(OdGeMatrix3d::scaling(1, 0, 0)));
  EXPECT_TRUE(normal.isEqualTo(s->normal()));
}

// The drawing inserted as a block at its base point: its shapes move with its lines.
TEST_F(ShapeTest, AnInsertAtABasePointMovesTheShapes)
{
  TestDatabase source(true);
  OdDbDatabase* from = source.database();
  {
    // The inner block closes the shape and the model space before insert reads the drawing.
    OdDbShapePtr s = OdDbShape::createObject();
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(from->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    model->appendEntity(s.get());
    s->setPosition(OdGePoint3d(4, 5, 0));
    s->setShapeNumber(7);
  }
  // Insert moves the contents so that the base point lands on the block's origin: (4,5,0) -
  // (1,2,0) = (3,3,0).
  from->setINSBASE(OdGePoint3d(1, 2, 0));
  OdDbObjectId blockId;
  db->insert(blockId, OD_T("PART"), from);
  ASSERT_FALSE(blockId.isNull());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  ASSERT_FALSE(block.isNull());
  int shapes = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbShapePtr s = OdDbShape::castFrom(it->entity().get());
    if (s.isNull()) continue;
    ++shapes;
    expectPoint(OdGePoint3d(3, 3, 0), s->position());
    EXPECT_EQ(7, s->shapeNumber());
  }
  // Without the count the test would pass on a block that holds no shape, as the checks in the
  // loop would not run.
  EXPECT_EQ(1, shapes);
}

TEST_F(ShapeTest, DrawsItsNumberThroughTheShapeFileAtItsPlace)
{
  const OdDbObjectId style = shapeStyle();
  OdDbShapePtr s = shape(style, 65);
  s->setPosition(OdGePoint3d(3, 4, 0));
  s->setShapeSize(2.5);
  // The sign and the amount of the factor part ways in drawing: -1.5 becomes width 1.5 and the
  // backward flag.
  s->setWidthFactor(-1.5);
  s->setObliqueAngle(0.2);
  s->setShapeRotation(std::acos(-1.0) / 2);
  OdStaticRxObject<ShapeRecorder> draw;
  EXPECT_TRUE(s->worldDraw(&draw));
  // Position and rotation go into a pushed frame, whose x axis (0,1,0) is the quarter turn, so the
  // text itself is drawn at the frame's origin along its own x axis. The pop has to match the
  // push.
  EXPECT_EQ((std::vector<std::string>{"push origin(3,4,0) x(0,1,0)",
                                      "text (0,0,0) dir(1,0,0) code 65 raw size 2.5 x 1.5 slant 0.2 backward", "pop"}),
            draw.log);

  // No style, a style that is no shape file, or no number: nothing drawn.
  const struct
  {
    const char* name;
    bool styled, shapeFile;
    OdInt16 number;
  } empty[] = {{"no style", false, true, 65}, {"a text font", true, false, 65}, {"no number", true, true, 0}};
  for (const auto& c : empty) {
    SCOPED_TRACE(c.name);
    OdDbObjectId id = c.styled ? style : OdDbObjectId();
    if (!c.shapeFile) id = db->getTEXTSTYLE();
    OdDbShapePtr other = shape(id, c.number);
    OdStaticRxObject<ShapeRecorder> none;
    EXPECT_TRUE(other->worldDraw(&none));
    EXPECT_TRUE(none.log.empty());
  }
}

TEST_F(ShapeTest, AuditReportsAMissingStyleOrNumberAndErasesTheShapeWhenFixing)
{
  const OdDbObjectId style = shapeStyle();
  const struct
  {
    const char* name;
    bool styled;
    OdInt16 number;
    // A missing style and a missing number are counted apart, so a shape with neither has two
    // errors.
    int errors;
  } cases[] = {{"complete", true, 9, 0}, {"no style", false, 9, 1}, {"no number", true, 0, 1}, {"neither", false, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool fix : {false, true}) {
      // A new shape is made for both runs, because a fixing run may erase the one it was given.
      OdDbShapePtr s = shape(c.styled ? style : OdDbObjectId(), c.number);
      const OdDbObjectId id = s->objectId();
      AuditRun run = auditRun(fix);
      s->audit(run.info());
      EXPECT_EQ(c.errors, run.found());
      // One erasure settles both errors of a shape with neither, yet the fixed count is 2 and
      // matches the found count. Without fixing it stays 0.
      EXPECT_EQ(fix ? c.errors : 0, run.fixed());
      EXPECT_EQ(fix && c.errors > 0, id.isErased());
    }
  }
}
}  // namespace shape_tests

namespace shape_dxf_tests
{
// A shape font that knows one shape: 7 "ARROW".
OdResult numberOfName(const OdString&, const OdString& name, OdUInt16& number)
{
  // An unknown name is answered with 0 and eOk, so callers have to read 0 as not found.
  number = name == OdString(OD_T("ARROW")) ? 7 : 0;
  return eOk;
}
OdResult nameOfNumber(const OdString&, OdUInt16 number, OdString& name)
{
  // For an unknown number the name is left as the caller passed it, and the result is still eOk.
  if (number == 7) name = OD_T("ARROW");
  return eOk;
}

// A host that finds the one shape file "shapes.shx" and keeps its warnings.
class ShapeHost : public OdDbHostAppServices2
{
public:
  void warningText(const OdString& text) override { warnings.push_back(textOf(text)); }
  std::vector<std::string> warnings;

protected:
  bool fileExists(const OdString& name) override { return name == OdString(OD_T("shapes.shx")); }
};

class ShapeDxf : public SymtabDrawingTest
{
protected:
  ShapeDxf() : SymtabDrawingTest(true) {}
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    // The reader is set through a free function and outlasts the fixture object, so TearDown has
    // to take it off again.
    odDbSetShapeFontReader(numberOfName, nameOfNumber);
    // The drawing is made by this fixture's own host and is not the base fixture's db, so its
    // warnings end up in host.warnings.
    drawing = host.createDatabase(true, 0);
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OD_T("SHAPES"));
    style->setFileName(OD_T("shapes.shx"));
    style->setIsShapeFile(true);
    styleId = OdDbSymbolTable::castFrom(drawing->getTextStyleTableId().openObject(OdDbObject::kForWrite).get())
                  ->add(style.get());
  }
  void TearDown() override
  {
    // The drawing goes first, while the reader and the host it was made with are still there.
    drawing.release();
    odDbSetShapeFontReader(nullptr, nullptr);
    SymtabDrawingTest::TearDown();
  }
  OdDbShapePtr shapeInDrawing()
  {
    OdDbShapePtr made = OdDbShape::createObject();
    OdDbBlockTableRecord::castFrom(drawing->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendEntity(made.get());
    return made;
  }
  OdStaticRxObject<ShapeHost> host;
  OdDbDatabasePtr drawing;
  OdDbObjectId styleId;
};

// The common start of a shape's fields: position (1,2,0) and, in group 40, size 1. It ends with a
// line break so that a test can append a name (group 2) or a number (group 70).
const char* const kShapeHead = "100\nAcDbEntity\n100\nAcDbShape\n 10\n1\n 20\n2\n 30\n0\n 40\n1\n";
}  // namespace shape_dxf_tests

using namespace shape_dxf_tests;

TEST_F(ShapeDxf, TheNameGivesNumberAndStyleAndTheNumberGivesTheName)
{
  OdDbShapePtr byName = shapeInDrawing();
  // The text names no style; it is found through the font that answers ARROW with 7.
  ASSERT_EQ(eOk, readDxfFieldsText(byName.get(), std::string(kShapeHead) + "  2\nARROW\n"));
  EXPECT_EQ(7, byName->shapeNumber());
  EXPECT_EQ(styleId, byName->shapeStyleId());
  EXPECT_TRUE(host.warnings.empty());

  // By number the name comes from the first style whose font knows it; the style stays unset.
  OdDbShapePtr byNumber = shapeInDrawing();
  ASSERT_EQ(eOk, readDxfFieldsText(byNumber.get(), std::string(kShapeHead) + " 70\n7\n"));
  EXPECT_EQ(7, byNumber->shapeNumber());
  EXPECT_TRUE(byNumber->shapeStyleId().isNull());
  EXPECT_EQ("ARROW", textOf(byNumber->shapeName()));
  // It goes out by name.
  const std::string out = dxfFieldsFrom(byNumber.get(), "AcDbShape");
  EXPECT_NE(std::string::npos, out.find("  2\nARROW\n")) << out;
  // With a name known the number is left out of the fields altogether, so a reader has to go by
  // the name.
  EXPECT_EQ(std::string::npos, out.find(" 70\n")) << out;
}

TEST_F(ShapeDxf, AnUnknownNameIsKeptWithAWarningAndAShapeWithoutANameGoesOutByNumber)
{
  OdDbShapePtr unknown = shapeInDrawing();
  ASSERT_EQ(eOk, readDxfFieldsText(unknown.get(), std::string(kShapeHead) + "  2\nGEAR\n"));
  // The font answers 0 for GEAR, so the number is 0, but the name stays stored and is written out
  // again unchanged.
  EXPECT_EQ(0, unknown->shapeNumber());
  EXPECT_EQ("GEAR", textOf(unknown->shapeName()));
  ASSERT_EQ(1u, host.warnings.size());
  EXPECT_EQ("Can't resolve Shape name \"GEAR\"", host.warnings[0]);
  EXPECT_NE(std::string::npos, dxfFieldsFrom(unknown.get(), "AcDbShape").find("  2\nGEAR\n"));

  // A number the font does not know, with and without a style: the number goes out and the
  // host is told what is missing.
  OdDbShapePtr nameless = shapeInDrawing();
  nameless->setShapeStyleId(styleId);
  nameless->setShapeNumber(9);
  host.warnings.clear();
  std::string out = dxfFieldsFrom(nameless.get(), "AcDbShape");
  // The name stays empty because the font does not know 9, so group 70 is used; its value is
  // padded to six columns.
  EXPECT_NE(std::string::npos, out.find(" 70\n     9\n")) << out;
  EXPECT_EQ((std::vector<std::string>{"Can't get Shape name without \"shapes.shx\""}), host.warnings);
  // With the style gone the same number still goes out, but the warning names the missing style
  // and no longer the font file.
  nameless->setShapeStyleId(OdDbObjectId());
  host.warnings.clear();
  out = dxfFieldsFrom(nameless.get(), "AcDbShape");
  EXPECT_NE(std::string::npos, out.find(" 70\n     9\n")) << out;
  EXPECT_EQ((std::vector<std::string>{"Shape Style (font file) is not set"}), host.warnings);
}

