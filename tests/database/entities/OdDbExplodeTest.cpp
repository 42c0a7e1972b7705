// Explode through drawing: the entity's explode entry points and the replacement of an entity
// by its parts, or by an anonymous block of them, for an older file.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbExplodeTestFile {

namespace
{
// An entity of the base class that draws a number of lines and explodes as the base does.
class Drawn : public OdDbEntity
{
public:
  explicit Drawn(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  int m_lines = 0;
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    for (int i = 0; i < m_lines; ++i) {
      const OdGePoint3d points[2] = {OdGePoint3d(i, 0, 0), OdGePoint3d(i, 1, 0)};
      draw->geometry().polyline(2, points);
    }
    return true;
  }
};
typedef OdObjectWithImpl<Drawn, OdDbEntityImpl> DrawnObject;

// An entity drawing a mesh of 3 by 3 vertices and a shell (which the collector passes over).
class Meshes : public OdDbEntity
{
public:
  explicit Meshes(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    OdGePoint3d grid[9];
    for (int i = 0; i < 9; ++i) grid[i] = OdGePoint3d(i % 3, i / 3, 0);
    draw->geometry().mesh(3, 3, grid, nullptr, nullptr, nullptr);
    const OdInt32 faces[] = {4, 0, 1, 4, 3, 5, 0, 1, 2, 5, 8, -3, 0, 1, 2, 3, 0, 1, 99, 2, 6, 7, 9, 0};
    draw->geometry().shell(9, grid, OdInt32(sizeof faces / sizeof faces[0]), faces, nullptr, nullptr, nullptr);
    return true;
  }
};
typedef OdObjectWithImpl<Meshes, OdDbEntityImpl> MeshesObject;

class ExplodeTest : public SymtabDrawingTest
{
protected:
  ExplodeTest() : SymtabDrawingTest(true) {}
  OdSmartPtr<Drawn> drawn(int lines)
  {
    OdSmartPtr<Drawn> made(static_cast<Drawn*>(new DrawnObject()), kOdRxObjAttach);
    made->m_lines = lines;
    add(made.get(), db->getModelSpaceId());
    made->setColorIndex(3);
    return made;
  }
  int entityCount(const OdDbObjectId& blockId)
  {
    OdDbBlockTableRecordPtr block = blockId.openObject();
    int n = 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) ++n;
    return n;
  }
};
}  // namespace

TEST_F(ExplodeTest, EntryPointsAppendWhatExplodeMakes)
{
  OdSmartPtr<Drawn> base = drawn(2);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
  const int before = entityCount(db->getModelSpaceId());
  OdDbObjectIdArray ids;
  // The base entity's explode is not applicable: nothing is appended.
  EXPECT_EQ(eNotApplicable, base->explodeToBlock(space.get(), &ids));
  EXPECT_TRUE(ids.isEmpty());
  EXPECT_EQ(before, entityCount(db->getModelSpaceId()));
  // Its drawing explodes: one line a primitive, with the entity's colour.
  EXPECT_EQ(eOk, base->explodeGeometryToBlock(space.get(), &ids));
  ASSERT_EQ(2u, ids.size());
  EXPECT_EQ(before + 2, entityCount(db->getModelSpaceId()));
  OdDbLinePtr line = OdDbLine::castFrom(ids[1].openObject().get());
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(OdGePoint3d(1, 1, 0), line->endPoint());
  EXPECT_EQ(3, line->colorIndex());
  OdRxObjectPtrArray parts;
  EXPECT_EQ(eCanNotExplodeEntity, drawn(0)->explodeGeometry(parts));
  EXPECT_TRUE(parts.isEmpty());
}

TEST_F(ExplodeTest, CurvesAndTextsComeBackAsThemselves)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(1, 2, 3));
  circle->setRadius(4);
  add(circle.get());
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, circle->explodeGeometry(parts));
  ASSERT_EQ(1u, parts.size());
  OdDbCirclePtr back = OdDbCircle::castFrom(parts[0].get());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), back->center());
  EXPECT_EQ(4.0, back->radius());

  OdDbTextPtr text = OdDbText::createObject();
  add(text.get());
  text->setTextString(OD_T("parts"));
  text->setHeight(2.5);
  text->setPosition(OdGePoint3d(5, 6, 0));
  parts.clear();
  ASSERT_EQ(eOk, text->explodeGeometry(parts));
  ASSERT_EQ(1u, parts.size());
  OdDbTextPtr made = OdDbText::castFrom(parts[0].get());
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(OdString(OD_T("parts")), made->textString());
  EXPECT_EQ(2.5, made->height());
  EXPECT_TRUE(made->position().isEqualTo(OdGePoint3d(5, 6, 0)));
  EXPECT_EQ(text->textStyle(), made->textStyle());
}

TEST_F(ExplodeTest, OlderFilesGetThePartsOrAnAnonymousBlock)
{
  // Nothing drawn: the entity goes.
  OdSmartPtr<Drawn> empty = drawn(0);
  EXPECT_TRUE(odDbExplodeToAnonymousBlock(empty.get(), 23, true).isNull());
  EXPECT_TRUE(empty->objectId().isErased());

  // One line, R12, replacing: the line takes the entity's identity; no block is made.
  OdSmartPtr<Drawn> one = drawn(1);
  const OdDbObjectId oneId = one->objectId();
  EXPECT_TRUE(odDbExplodeToAnonymousBlock(one.get(), 16, true).isNull());
  EXPECT_FALSE(OdDbLine::castFrom(oneId.openObject().get()).isNull());

  // Without the replace flag the part itself comes back.
  OdSmartPtr<Drawn> kept = drawn(1);
  OdDbObjectPtr part = odDbExplodeToAnonymousBlock(kept.get(), 16, false);
  ASSERT_FALSE(OdDbLine::castFrom(part.get()).isNull());
  EXPECT_FALSE(kept->isErased());

  // Three lines for 2000: an anonymous block of three and a reference with the entity's
  // properties in its place.
  OdSmartPtr<Drawn> three = drawn(3);
  const OdDbObjectId threeId = three->objectId();
  EXPECT_TRUE(odDbExplodeToAnonymousBlock(three.get(), 23, true).isNull());
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(threeId.openObject().get());
  ASSERT_FALSE(reference.isNull());
  EXPECT_EQ(3, reference->colorIndex());
  OdDbBlockTableRecordPtr block = reference->blockTableRecord().openObject();
  ASSERT_FALSE(block.isNull());
  EXPECT_TRUE(block->isAnonymous());
  EXPECT_EQ(3, entityCount(block->objectId()));
}

// Polylines and meshes that an entity draws become entities too: a polyline itself (its
// segments as lines and arcs for R12), one face a mesh cell.
TEST_F(ExplodeTest, PolylinesAndMeshesAreCollected)
{
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  polyline->addVertexAt(1, OdGePoint2d(4, 0), 1.0);
  polyline->addVertexAt(2, OdGePoint2d(4, 4));
  add(polyline.get(), db->getModelSpaceId());
  auto kinds = [](const OdRxObjectPtrArray& parts) {
    std::map<std::string, int> counts;
    for (const OdRxObjectPtr& part : parts) ++counts[textOf(part->isA()->getClassName())];
    return counts;
  };
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, odDbExplodeByDrawing(polyline.get(), parts, kOdDbExplodeFull));
  EXPECT_EQ((std::map<std::string, int>{{"AcDbPolyline", 1}}), kinds(parts));
  parts.clear();
  ASSERT_EQ(eOk, odDbExplodeByDrawing(polyline.get(), parts, kOdDbExplodeAsR12));
  EXPECT_EQ((std::map<std::string, int>{{"AcDbLine", 1}, {"AcDbArc", 1}}), kinds(parts));

  OdSmartPtr<Meshes> meshes(static_cast<Meshes*>(new MeshesObject()), kOdRxObjAttach);
  add(meshes.get(), db->getModelSpaceId());
  for (OdDbExplodeKind kind : {kOdDbExplodeFull, kOdDbExplodeAsR12}) {
    parts.clear();
    ASSERT_EQ(eOk, odDbExplodeByDrawing(meshes.get(), parts, kind));
    // Four mesh cells.
    EXPECT_EQ((std::map<std::string, int>{{"AcDbFace", 4}}), kinds(parts));
  }
  OdDbFacePtr quad = OdDbFace::castFrom(parts[3].get());
  ASSERT_FALSE(quad.isNull());
  OdGePoint3d corner;
  quad->getVertexAt(2, corner);
  EXPECT_EQ(OdGePoint3d(2, 2, 0), corner);
}

}  // namespace odDbExplodeTestFile
}  // namespace
