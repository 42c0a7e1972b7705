// How the sample entities draw: the sphere's one shell with its colours, the custom entity's
// ring of circles and hatch, and the attributes of an inserting block reference that give
// that insertion its radius and count.
#include <cmath>
#include <string>
#include <vector>
#include "commands/excustobjs/ExCustEntity.h"
#include "commands/excustobjs/ExSphere.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/OdGiVertexData.h"
#include "runtime/color/OdCmEntityColor.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
namespace sampleDrawingTestFile
{
// Keeps what a shell sends beside the log; answers a drawing path when one is given.
class ShellRecorder : public RecordingWorldDraw
{
public:
  int vertices = 0;
  std::vector<OdInt32> faces;
  std::vector<OdUInt32> colours;
  std::vector<OdUInt8> firstVisibility;
  // Null stands for drawing outside an insertion. The recorder does not own the node, so whoever
  // sets it must keep it alive until worldDraw returns.
  const OdGiPathNode* path = nullptr;

  void shell(OdInt32 n, const OdGePoint3d* points, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edges, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    // The base class writes the "shell" line to the log, and the test counts shells by that line.
    RecordingWorldDraw::shell(n, points, faceListSize, faceList, edges, faceData, vertexData);
    vertices = n;
    // Copied, because the assertions read the list after worldDraw has returned and the caller's
    // array may be gone by then.
    faces.assign(faceList, faceList + faceListSize);
    // Colours are appended while the faces are replaced, so a second shell of 441 vertices would
    // leave 882 colours here.
    if (vertexData && vertexData->trueColors())
      for (int i = 0; i < n; ++i) colours.push_back(vertexData->trueColors()[i].color());
    // Reads exactly four entries, so a shell that passes visibility needs at least four edges.
    if (edges && edges->visibility()) firstVisibility.assign(edges->visibility(), edges->visibility() + 4);
  }
  const OdGiPathNode* currentGiPath() const override { return path; }
};

// One level of a drawing path: a database object.
class PathNode : public OdGiPathNode
{
public:
  explicit PathNode(OdDbStub* id) : m_id(id) {}
  // No parent, so a walk up the path ends at this one object, the block reference.
  const OdGiPathNode* parent() const override { return nullptr; }
  OdDbStub* persistentDrawableId() const override { return m_id; }
  const OdGiDrawable* transientDrawable() const override { return nullptr; }
  OdGsMarker selectionMarker() const override { return 0; }

private:
  OdDbStub* m_id;
};

// The circles of a log ("circle (x,y,z) rR n(...)").
std::vector<std::string> circles(const std::vector<std::string>& log)
{
  std::vector<std::string> out;
  // The prefix "circle " is 7 characters long, and the same 7 is taken off the end position to
  // give a length: "circle (1,0,0) r1 n(0,0,1)" becomes "(1,0,0) r1". Without a " n(" the rest of
  // the line is kept.
  for (const std::string& line : log)
    if (line.compare(0, 7, "circle ") == 0) out.push_back(line.substr(7, line.find(" n(") - 7));
  return out;
}

using SampleDrawingTest = ExCustObjsTest;

TEST_F(SampleDrawingTest, TheSphereIsOneShellColouredFromRedToGreen)
{
  ExSpherePtr sphere = ExSphere::createObject();
  sphere->setCenter(OdGePoint3d(1, 2, 3));
  sphere->setRadius(2);
  OdStaticRxObject<ShellRecorder> draw;
  EXPECT_TRUE(sphere->worldDraw(&draw));
  EXPECT_EQ(1, countLinesStarting(draw.log, "shell"));
  // A grid of 21 by 21 points gives 441 vertices.
  EXPECT_EQ(441, draw.vertices);
  // Its 20 by 20 cells are quads of five entries each, a corner count and four indices: 400 * 5 =
  // 2000. The assertion also guards the read of the first five entries below.
  ASSERT_EQ(2000u, draw.faces.size());
  // A row holds 21 vertices, so the first quad joins vertices 0 and 1 with 22 and 21, their
  // neighbours in the next row.
  EXPECT_EQ((std::vector<OdInt32>{4, 0, 1, 22, 21}), std::vector<OdInt32>(draw.faces.begin(), draw.faces.begin() + 5));
  ASSERT_EQ(441u, draw.colours.size());
  EXPECT_EQ(OdCmColorValue::rgbValue(255, 0, 0), draw.colours[0]);
  // Index 440 is the last vertex: red has run out there, while green reaches 254 and not 255.
  EXPECT_EQ(0, OdCmColorValue::red(draw.colours[440]));
  EXPECT_EQ(254, OdCmColorValue::green(draw.colours[440]));
  EXPECT_EQ((std::vector<OdUInt8>{2, 2, 2, 2}), draw.firstVisibility);
}

TEST_F(SampleDrawingTest, TheCustomEntityDrawsARingOfFilledCircles)
{
  struct Case
  {
    const char* name;
    OdInt16 count;
    // Centres lie on a circle of radius 1 about the origin, at equal angles starting from the x
    // axis. Any count below 2 in this table gives a single circle at the origin instead of a ring.
    std::vector<std::string> circles;
  } cases[] = {
      {"a new entity", 4, {"(1,0,0) r1", "(0,1,0) r1", "(-1,0,0) r1", "(0,-1,0) r1"}},
      {"count 1", 1, {"(0,0,0) r1"}},
      {"count 0", 0, {"(0,0,0) r1"}},
      {"count -3", -3, {"(0,0,0) r1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExCustEntityPtr entity = ExCustEntity::createObject();
    entity->setCount(c.count);
    OdStaticRxObject<RecordingWorldDraw> draw;
    EXPECT_TRUE(entity->worldDraw(&draw));
    EXPECT_EQ(c.circles, circles(draw.log));
    // The solid hatch follows the circles.
    EXPECT_GT(draw.log.size(), c.circles.size());
  }
}

TEST_F(SampleDrawingTest, AnInsertionsAttributesGiveRadiusAndCount)
{
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"RING"));
  // The block joins the table before anything refers to it, since each insertion below needs this
  // id.
  const OdDbObjectId blockId = blocks->add(block.get());
  ExCustEntityPtr entity = ExCustEntity::createObject();
  entity->setDatabaseDefaults(db.get());
  // The entity lives in the block only. All insertions share this one object, so any difference
  // between their drawings has to come from the path.
  block->appendEntity(entity.get());
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  struct Tagged
  {
    const char16_t* tag;
    const char16_t* text;
  };
  auto insert = [&](std::initializer_list<Tagged> attributes) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(db.get());
    reference->setBlockTableRecord(blockId);
    const OdDbObjectId id = model->appendEntity(reference.get());
    for (const Tagged& t : attributes) {
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setDatabaseDefaults(db.get());
      attribute->setTag(OdString(t.tag));
      attribute->setTextString(OdString(t.text));
      reference->appendAttribute(attribute.get());
    }
    // The id outlives the smart pointer, which lets go of the reference when the lambda returns.
    return id;
  };
  const OdDbObjectId withAttributes = insert({{u"COUNT", u"6"}, {u"RADIUS", u"2.5"}});
  const OdDbObjectId lowerCase = insert({{u"count", u"6"}, {u"RADIUS", u"  3 "}});
  const OdDbObjectId without = insert({});
  const OdDbObjectId notANumber = insert({{u"COUNT", u"six"}});
  // The objects opened for write are let go before drawing, when the entity has to read the
  // reference and its attributes through their ids.
  model.release();
  blocks.release();
  block.release();

  auto drawnVia = [&](const OdDbObjectId& reference) {
    PathNode node(reference.stub());
    OdStaticRxObject<ShellRecorder> draw;
    // Drawing through the block reference is simulated: the entity learns which insertion it is in
    // from this path alone.
    draw.path = &node;
    entity->worldDraw(&draw);
    return circles(draw.log);
  };
  const std::vector<std::string> six = drawnVia(withAttributes);
  ASSERT_EQ(6u, six.size());
  // The search finds the blank before the radius, and adding 1 drops it: "(1,0,0) r2.5" gives
  // "r2.5".
  for (const std::string& circle : six) EXPECT_EQ("r2.5", circle.substr(circle.find(" r") + 1));
  EXPECT_EQ("(1,0,0) r2.5", six[0]);
  // With six circles the second stands at 60 degrees: cosine 0.5, sine 0.866025. The RADIUS
  // attribute sizes the circles but leaves the ring of centres at radius 1.
  EXPECT_EQ("(0.5,0.866025,0) r2.5", six[1]);
  // The lower-case tag is no count; the radius text reads with its blanks.
  EXPECT_EQ((std::vector<std::string>{"(1,0,0) r3", "(0,1,0) r3", "(-1,0,0) r3", "(0,-1,0) r3"}), drawnVia(lowerCase));
  EXPECT_EQ((std::vector<std::string>{"(1,0,0) r1", "(0,1,0) r1", "(-1,0,0) r1", "(0,-1,0) r1"}), drawnVia(without));
  // Text that is no number acts like a count of 0 and gives one circle, whereas a missing COUNT
  // falls back to the entity's own 4.
  EXPECT_EQ((std::vector<std::string>{"(0,0,0) r1"}), drawnVia(notANumber));
  // The drawing changed nothing.
  EXPECT_EQ(4, entity->count());
}
}  // namespace sampleDrawingTestFile
}  // namespace
