// Block reference explode: into new entities (the block's, under the block transform, without
// the attributes), into the geometry with by-block properties taken from the reference and
// the attributes as texts, and into a block by cloning, also under an uneven scale.
#include <cmath>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbText.h"
#include "database/entities/OdDbCircle.h"
#include "database/modeler/OdDbBody.h"
#include "database/objects/OdCmColor.h"
#include "geometry/OdGeMatrix3d.h"
#include "tests/database/blocks/BlockReferenceFixture.h"

namespace
{
using BlockReferenceExplode = BlockReferenceTest;

// Only the end point is set, so the tests rely on the start staying at the origin.
OdDbLinePtr lineTo(const OdGePoint3d& end)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(end);
  return line;
}

// Keeps the order and the size of the set: an object that is no entity becomes a null entry
// instead of being dropped, so made[i] still stands for set[i].
std::vector<OdDbEntityPtr> entitiesOf(const OdRxObjectPtrArray& set)
{
  std::vector<OdDbEntityPtr> out;
  for (const OdRxObjectPtr& each : set) out.push_back(OdDbEntity::castFrom(each.get()));
  return out;
}

// Ids come in iterator order, so the tests read entry 0 as the entity appended first. The block is
// opened here for read, also while a caller still holds it open for write.
std::vector<OdDbObjectId> entityIdsOf(const OdDbObjectId& blockId)
{
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  for (OdDbObjectIteratorPtr it = record->createEntityIterator(); !it->done(); it->step()) ids.push_back(it->objectId());
  return ids;
}

// The scale applies before the move: the line's end goes from x = 1 to 2 and then to 12, its start
// from 0 to 10, and the circle's radius from 1 to 2. The attribute is appended only so that a set
// of two entities proves it was left out.
TEST_F(BlockReferenceExplode, ExplodeGivesTheBlocksEntitiesUnderTheTransformWithoutTheAttributes)
{
  block()->appendEntity(lineTo(OdGePoint3d(1, 0, 0)).get());
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1.0);
  block()->appendEntity(circle.get());
  OdDbBlockReferencePtr ref = reference();
  ref->setPosition(OdGePoint3d(10, 0, 0));
  ref->setScaleFactors(OdGeScale3d(2, 2, 2));
  ref->appendAttribute(attribute(OD_T("TAG")).get());

  OdRxObjectPtrArray set;
  ASSERT_EQ(eOk, ref->explode(set));
  const std::vector<OdDbEntityPtr> made = entitiesOf(set);
  ASSERT_EQ(2u, made.size());
  OdDbLinePtr line = OdDbLine::castFrom(made[0].get());
  OdDbCirclePtr bigger = OdDbCircle::castFrom(made[1].get());
  ASSERT_FALSE(line.isNull());
  ASSERT_FALSE(bigger.isNull());
  EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(12, 0, 0)));
  EXPECT_NEAR(2.0, bigger->radius(), 1e-12);
  // The exploded entities are new objects held by the set alone; adding them to a database is left
  // to the caller.
  EXPECT_FALSE(line->isDatabaseResident());
  // The block's own entities are untouched.
  OdDbLinePtr original = OdDbLine::castFrom(entityIdsOf(blockId)[0].openObject().get());
  EXPECT_TRUE(original->endPoint().isEqualTo(OdGePoint3d(1, 0, 0)));
}

// The refusal has to come before any output: explode leaves the set empty, and explodeToBlock
// leaves its target as it was.
TEST_F(BlockReferenceExplode, ABlockThatIsNotExplodableRefusesEveryExplode)
{
  block()->appendEntity(lineTo(OdGePoint3d(1, 0, 0)).get());
  block()->setExplodable(false);
  OdDbBlockReferencePtr ref = reference();
  OdRxObjectPtrArray set;
  EXPECT_EQ(eCanNotExplodeEntity, ref->explode(set));
  EXPECT_TRUE(set.isEmpty());
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->database()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  // Compared with the count after the refused call rather than with zero, since the space may
  // already hold entities.
  const size_t before = entityIdsOf(space->objectId()).size();
  EXPECT_EQ(eCanNotExplodeEntity, ref->explodeToBlock(space.get()));
  EXPECT_EQ(before, entityIdsOf(space->objectId()).size());
}

// The line sits on layer "0" with color 0, so it must come out with the layer and color 3 of the
// reference. The attribute follows it as a text whose visibility depends on ATTMODE and on the
// attribute's own invisible flag.
TEST_F(BlockReferenceExplode, GeometryTakesByBlockPropertiesAndShowsAttributesByAttmode)
{
  OdDbLinePtr line = lineTo(OdGePoint3d(1, 0, 0));
  block()->appendEntity(line.get());
  line->setColorIndex(0);  // by block, on layer "0"
  const OdDbObjectId layer = db->real().addLayer(OD_T("OUTER"));
  struct Case
  {
    const char* name;
    OdInt16 attmode;
    bool invisibleAttribute;
    // Expected visibility of the text: 0 is shown, 1 is hidden. A hidden attribute still yields
    // its text, so the set holds two entities in every case.
    int visibility;
  };
  const Case cases[] = {
      {"ATTMODE 0 hides every attribute", 0, false, 1},
      {"ATTMODE 1 hides an invisible attribute", 1, true, 1},
      {"ATTMODE 1 shows a visible attribute", 1, false, 0},
      {"ATTMODE 2 shows an invisible attribute", 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The database is shared by all the cases, so each one sets the mode anew before exploding.
    db->database()->setATTMODE(c.attmode);
    OdDbBlockReferencePtr ref = reference();
    ref->setLayer(layer);
    ref->setColorIndex(3);
    OdDbAttributePtr tag = attribute(OD_T("TAG"));
    tag->setTextString(OD_T("VALUE"));
    tag->setInvisible(c.invisibleAttribute);
    ref->appendAttribute(tag.get());
    OdRxObjectPtrArray set;
    ASSERT_EQ(eOk, ref->explodeGeometry(set));
    const std::vector<OdDbEntityPtr> made = entitiesOf(set);
    ASSERT_EQ(2u, made.size());
    EXPECT_FALSE(OdDbLine::castFrom(made[0].get()).isNull());
    EXPECT_EQ(layer, made[0]->layerId());
    EXPECT_EQ(3, made[0]->colorIndex());
    OdDbTextPtr text = OdDbText::castFrom(made[1].get());
    ASSERT_FALSE(text.isNull());
    // An attribute is itself a kind of text and would pass the cast above; this second cast proves
    // that a plain text took its place.
    EXPECT_TRUE(OdDbAttribute::castFrom(text.get()).isNull());
    EXPECT_EQ(OdString(OD_T("VALUE")), text->textString());
    EXPECT_EQ(c.visibility, text->visibility());
  }
}

TEST_F(BlockReferenceExplode, IntoTheOwnerSpaceClonesTheBlocksEntities)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1.0);
  block()->appendEntity(circle.get());
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->database()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setBlockTableRecord(blockId);
  // The reference is placed in the model space itself, because explodeToOwnerSpace takes no target
  // and needs an owner to work with.
  space->appendEntity(ref.get());
  // This count already includes the reference, which stays in the space after both explodes. The
  // totals below therefore grow by exactly one circle each time: first +1, then +2.
  const std::vector<OdDbObjectId> before = entityIdsOf(space->objectId());

  OdDbObjectIdArray ids;
  ASSERT_EQ(eOk, ref->explodeToBlock(space.get(), &ids));
  ASSERT_EQ(1u, ids.size());
  OdDbCirclePtr made = OdDbCircle::castFrom(ids[0].openObject().get());
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(space->objectId(), made->ownerId());
  // A different id from the block's circle shows that it was cloned, not moved out of the block.
  EXPECT_NE(entityIdsOf(blockId)[0], ids[0]);
  EXPECT_EQ(before.size() + 1, entityIdsOf(space->objectId()).size());
  // The space is let go and the reference lowered to read before the second explode, which gets
  // along without either being held for write. The pointer is empty from here on, so the last
  // count asks the database for the model space id.
  space.release();
  ref->downgradeOpen();
  EXPECT_EQ(eOk, ref->explodeToOwnerSpace());
  EXPECT_EQ(before.size() + 2, entityIdsOf(db->database()->getModelSpaceId()).size());
}

// Scaling by (2,1,1) takes the line's end from (1,1,0) to (2,1,0), and it stays a line. A circle
// cannot stay a circle under that scale.
TEST_F(BlockReferenceExplode, IntoABlockUnderAnUnevenScaleMovesOrCopiesEachEntity)
{
  block()->appendEntity(lineTo(OdGePoint3d(1, 1, 0)).get());
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1.0);
  block()->appendEntity(circle.get());
  const OdDbObjectId targetId = addBlock(OD_T("TARGET"));
  OdDbBlockTableRecordPtr target = OdDbBlockTableRecord::castFrom(targetId.openObject(OdDbObject::kForWrite).get());
  OdDbBlockReferencePtr ref = reference();
  ref->setScaleFactors(OdGeScale3d(2, 1, 1));

  OdDbObjectIdArray ids;
  ASSERT_EQ(eOk, ref->explodeToBlock(target.get(), &ids));
  const std::vector<OdDbObjectId> inTarget = entityIdsOf(targetId);
  // The target block was new and empty, so everything in it must come from this explode and be
  // reported in ids.
  ASSERT_EQ(inTarget.size(), ids.size());
  // Only a lower bound, since the form and number of entities the circle turns into are left open.
  ASSERT_LE(2u, ids.size());
  OdDbLinePtr line = OdDbLine::castFrom(ids[0].openObject().get());
  ASSERT_FALSE(line.isNull());
  EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(2, 1, 0)));
  for (const OdDbObjectId& id : ids) EXPECT_EQ(targetId, id.openObject()->ownerId());
  // The block keeps its entities as they were.
  OdDbLinePtr original = OdDbLine::castFrom(entityIdsOf(blockId)[0].openObject().get());
  EXPECT_TRUE(original->endPoint().isEqualTo(OdGePoint3d(1, 1, 0)));
}

TEST_F(BlockReferenceExplode, IntoABlockRefusesBadTargets)
{
  OdDbBlockReferencePtr ref = reference();
  // A null target is reported by a thrown OdError, not by the return value. The lambda turns it
  // into a code; a call that returned normally would give eOk and fail the comparison.
  EXPECT_EQ(eNullObjectPointer, [&] {
    try {
      ref->explodeToBlock(nullptr);
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  }());
  // An empty block explodes into nothing.
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->database()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbObjectIdArray ids;
  // Success with no ids, unlike explode into a set, for which the sample file test expects
  // eCanNotExplodeEntity when the block is empty.
  EXPECT_EQ(eOk, ref->explodeToBlock(space.get(), &ids));
  EXPECT_TRUE(ids.isEmpty());
}

// The line takes the scale (2,1,1) directly. The body can neither take it nor be split, so it goes
// into an anonymous block whose reference carries the scale instead. With nothing but the body,
// the explode is refused and the target stays empty.
TEST_F(BlockReferenceExplode, WhatAnUnevenScaleCannotTakeGoesIntoAnAnonymousBlock)
{
  struct Case
  {
    const char* name;
    bool withLine;
    OdResult result;
  };
  const Case cases[] = {
      {"a line and a body", true, eOk},
      {"a body alone", false, eCanNotExplodeEntity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases run in the same database, so the block names differ: P1 and T1 with the line, P2
    // and T2 without.
    const OdDbObjectId partId = addBlock(OdString(OD_T("P")) + OdString(c.withLine ? OD_T("1") : OD_T("2")));
    OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::castFrom(partId.openObject(OdDbObject::kForWrite).get());
    if (c.withLine) part->appendEntity(lineTo(OdGePoint3d(1, 0, 0)).get());
    // A body without its modeler neither scales unevenly nor explodes.
    part->appendEntity(OdDbBody::createObject().get());
    part.release();
    const OdDbObjectId targetId = addBlock(OdString(OD_T("T")) + OdString(c.withLine ? OD_T("1") : OD_T("2")));
    OdDbBlockTableRecordPtr target = OdDbBlockTableRecord::castFrom(targetId.openObject(OdDbObject::kForWrite).get());
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    db->add(ref.get());
    ref->setBlockTableRecord(partId);
    ref->setScaleFactors(OdGeScale3d(2, 1, 1));

    OdDbObjectIdArray ids;
    EXPECT_EQ(c.result, ref->explodeToBlock(target.get(), &ids));
    const std::vector<OdDbObjectId> inTarget = entityIdsOf(targetId);
    // Holds for the refused case too, where both counts are zero: no id may be reported for
    // something that was not kept.
    EXPECT_EQ(inTarget.size(), ids.size());
    if (!c.withLine) {
      EXPECT_TRUE(inTarget.empty());
      continue;
    }
    ASSERT_EQ(2u, inTarget.size());
    OdDbLinePtr line = OdDbLine::castFrom(inTarget[0].openObject().get());
    ASSERT_FALSE(line.isNull());
    EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(2, 0, 0)));
    // The line was appended before the body and comes first in the target; the reference standing
    // in for the body follows it.
    OdDbBlockReferencePtr kept = OdDbBlockReference::castFrom(inTarget[1].openObject().get());
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(kept->scaleFactors().isEqualTo(OdGeScale3d(2, 1, 1)));
    OdDbBlockTableRecordPtr anonymous = OdDbBlockTableRecord::castFrom(kept->blockTableRecord().openObject().get());
    ASSERT_FALSE(anonymous.isNull());
    EXPECT_TRUE(anonymous->isAnonymous());
    const std::vector<OdDbObjectId> keptEntities = entityIdsOf(anonymous->objectId());
    // Only the body is in the anonymous block; the line, already placed in the target, must not
    // appear a second time.
    ASSERT_EQ(1u, keptEntities.size());
    EXPECT_FALSE(OdDbBody::castFrom(keptEntities[0].openObject().get()).isNull());
  }
}

}  // namespace
