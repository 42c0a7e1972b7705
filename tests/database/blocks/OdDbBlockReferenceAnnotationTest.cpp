// A block reference to an annotative block at two annotation scales: position, rotation and
// transform come from the data of the current scale, the setters keep each scale's data in
// step, a transform moves every scale's data, and the stored fields can take a scale's values.
// Its attributes: the multiline data of every scale follows a transform, and on display an
// attribute of an annotative block is left to the per-viewport drawing.
#include <cmath>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/text/OdDbMText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbMTextObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/blocks/BlockReferenceFixture.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
const double kPi = 3.14159265358979323846;

class BlockReferenceScales : public BlockReferenceTest
{
protected:
  OdDbAnnotationScalePtr full, half;

  void SetUp() override
  {
    BlockReferenceTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    full = scale(OD_T("1:1"));
    half = scale(OD_T("1:2"));
    ASSERT_FALSE(full.isNull());
    ASSERT_FALSE(half.isNull());
    db->database()->setCANNOSCALE(full.get());
  }
  void TearDown() override
  {
    full.release();
    half.release();
    BlockReferenceTest::TearDown();
  }
  OdDbAnnotationScalePtr scale(const OdChar* name)
  {
    return odDbAnnotationScaleByName(db->database()->getScaleListDictionaryId(true), name);
  }
  void makeBlockAnnotative()
  {
    OdDbBlockTableRecordPtr record = block();
    ASSERT_EQ(eOk, odDbAnnotativeObjectPE(record.get())->setAnnotative(record.get(), true));
  }
  // A reference at (1, 2, 0) with the 1:1 scale (its default) and the 1:2 scale.
  OdDbBlockReferencePtr scaledReference()
  {
    makeBlockAnnotative();
    OdDbBlockReferencePtr ref = reference();
    ref->setPosition(OdGePoint3d(1, 2, 0));
    OdDbObjectContextPEPtr pe = odDbObjectContextPE(ref.get());
    EXPECT_EQ(eOk, pe->addContext(ref.get(), *full));
    EXPECT_EQ(eOk, pe->addContext(ref.get(), *half));
    // The data go into the drawing, as a loaded reference has them.
    OdDbObjectImpl::getImpl(ref.get())->contextDataManager()->saveToExtensionDictionary(ref.get());
    return ref;
  }
  // A paper-space viewport showing the scale.
  OdDbObjectId paperViewport(const OdDbAnnotationScale* at)
  {
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(db->database()->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    paper->appendOdDbEntity(vp.get());
    EXPECT_EQ(eOk, vp->setAnnotationScale(at));
    return vp->objectId();
  }
  // What a viewport draw of the entity into the viewport object sends.
  std::vector<std::string> drawIn(const OdDbObjectId& viewportId, const OdDbEntity* drawable,
                                  const OdGeMatrix3d& modelToEye = OdGeMatrix3d())
  {
    OdStaticRxObject<RecordingWorldDraw> world;
    world.m_context.m_database = db->database();
    RecordingViewportDraw viewport(world);
    viewport.m_viewportObject = viewportId;
    viewport.m_viewport.m_modelToEye = modelToEye;
    drawable->viewportDraw(&viewport);
    return world.log;
  }
  void addLineToBlock()
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    block()->appendEntity(line.get());
  }
  OdDbBlkRefObjectContextDataPtr dataOf(const OdDbObject* object, const OdDbAnnotationScale* at)
  {
    return OdDbBlkRefObjectContextData::castFrom(odDbObjectContextPE(object)->getContextData(object, *at).get());
  }
  // The object that stores the scale's data under the reference's extension dictionary.
  OdDbBlkRefObjectContextDataPtr storedOf(const OdDbObject* object, const OdDbAnnotationScale* at)
  {
    const OdDbContextDataSubManager* scales =
        odDbAnnotationScalesOf(OdDbObjectImpl::getImpl(object)->contextDataManager());
    const int index = scales ? scales->findContext(at->uniqueIdentifier()) : -1;
    if (index < 0) return OdDbBlkRefObjectContextDataPtr();
    return OdDbBlkRefObjectContextData::castFrom(scales->entryAt(unsigned(index)).m_id.openObject().get());
  }
};

TEST_F(BlockReferenceScales, TheCurrentScaleGivesPositionRotationAndTransform)
{
  OdDbBlockReferencePtr ref = scaledReference();
  EXPECT_TRUE(implOf(ref.get())->isAnnotative());
  EXPECT_TRUE(odDbAnnotativeObjectPE(ref.get())->isAnnotative(ref.get()));
  ref->setScaleFactors(OdGeScale3d(2, 2, 2));
  // Each scale's data: the scale over the scale's factor.
  EXPECT_EQ(OdGeScale3d(2, 2, 2), dataOf(ref.get(), full)->scaleFactors());
  EXPECT_EQ(OdGeScale3d(4, 4, 4), dataOf(ref.get(), half)->scaleFactors());

  db->database()->setCANNOSCALE(half.get());
  ref->setPosition(OdGePoint3d(5, 6, 0));
  ref->setRotation(-kPi / 2);
  EXPECT_EQ(OdGePoint3d(5, 6, 0), ref->position());
  EXPECT_DOUBLE_EQ(1.5 * kPi, ref->rotation());
  // The edit reached the stored data, which are closed again: a save would refuse data left
  // open for write.
  OdDbBlkRefObjectContextDataPtr stored = storedOf(ref.get(), half);
  ASSERT_FALSE(stored.isNull());
  EXPECT_FALSE(stored->isWriteEnabled());
  EXPECT_TRUE(stored->position().isEqualTo(dataOf(ref.get(), half)->position()));
  EXPECT_DOUBLE_EQ(1.5 * kPi, stored->rotation());
  stored.release();
  EXPECT_EQ(OdGeScale3d(2, 2, 2), ref->scaleFactors());  // the stored scale
  const OdGeMatrix3d atHalf = ref->blockTransform();
  EXPECT_TRUE(atHalf.getCsOrigin().isEqualTo(OdGePoint3d(5, 6, 0)));
  EXPECT_NEAR(4.0, atHalf.getCsXAxis().length(), 1e-12);
  EXPECT_TRUE(atHalf.getCsXAxis().normal().isEqualTo(OdGeVector3d(0, -1, 0)));

  // The default scale's data and the stored fields did not move.
  db->database()->setCANNOSCALE(full.get());
  EXPECT_EQ(OdGePoint3d(1, 2, 0), ref->position());
  EXPECT_EQ(0.0, ref->rotation());
  EXPECT_EQ(OdGePoint3d(1, 2, 0), implOf(ref.get())->m_position);
  EXPECT_NEAR(2.0, ref->blockTransform().getCsXAxis().length(), 1e-12);
  // At the default scale a change reaches both.
  ref->setRotation(0.5);
  EXPECT_EQ(0.5, implOf(ref.get())->m_rotation);
  EXPECT_EQ(0.5, dataOf(ref.get(), full)->rotation());
  EXPECT_DOUBLE_EQ(1.5 * kPi, dataOf(ref.get(), half)->rotation());
}

TEST_F(BlockReferenceScales, WithoutScaleDataTheStoredFieldsAnswer)
{
  OdDbBlockReferencePtr ref = reference();
  ref->setPosition(OdGePoint3d(3, 4, 5));
  ref->setRotation(1.0);
  EXPECT_EQ(OdGePoint3d(3, 4, 5), ref->position());
  EXPECT_EQ(1.0, ref->rotation());
  EXPECT_FALSE(implOf(ref.get())->isAnnotative());
  ref->setScaleFactors(OdGeScale3d(3, 3, 3));
  EXPECT_NEAR(3.0, ref->blockTransform().getCsYAxis().length(), 1e-12);
}

TEST_F(BlockReferenceScales, ScaleDataPositionsLieInThePlaneOfTheNormal)
{
  OdDbBlockReferencePtr ref = scaledReference();
  ref->setNormal(OdGeVector3d(0, 0, -1));
  db->database()->setCANNOSCALE(half.get());
  ref->setPosition(OdGePoint3d(-4, 1, 2));
  // In the plane of (0, 0, -1) the world x and z turn round.
  EXPECT_TRUE(dataOf(ref.get(), half)->position().isEqualTo(OdGePoint3d(4, 1, -2)));
  EXPECT_TRUE(ref->position().isEqualTo(OdGePoint3d(-4, 1, 2)));
  EXPECT_TRUE(ref->blockTransform().getCsOrigin().isEqualTo(OdGePoint3d(-4, 1, 2)));
}

TEST_F(BlockReferenceScales, ATransformMovesEveryScalesData)
{
  OdDbBlockReferencePtr ref = scaledReference();
  db->database()->setCANNOSCALE(half.get());
  ref->setPosition(OdGePoint3d(10, 0, 0));
  db->database()->setCANNOSCALE(full.get());
  ASSERT_EQ(eOk, ref->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis)));
  EXPECT_TRUE(implOf(ref.get())->m_position.isEqualTo(OdGePoint3d(-2, 1, 0)));
  EXPECT_TRUE(dataOf(ref.get(), full)->position().isEqualTo(OdGePoint3d(-2, 1, 0)));
  EXPECT_TRUE(dataOf(ref.get(), half)->position().isEqualTo(OdGePoint3d(0, 10, 0)));
  EXPECT_NEAR(kPi / 2, dataOf(ref.get(), half)->rotation(), 1e-12);
  EXPECT_NEAR(1.0, dataOf(ref.get(), half)->scaleFactors().sx, 1e-12);

  // A block whose base point is not the origin keeps the data's origin at the insertion point.
  block()->setOrigin(OdGePoint3d(1, 1, 0));
  ASSERT_EQ(eOk, ref->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 3))));
  EXPECT_TRUE(dataOf(ref.get(), half)->position().isEqualTo(OdGePoint3d(0, 10, 3)));

  // A transformed copy leaves the original's data where they are.
  OdDbEntityPtr copy;
  ASSERT_EQ(eOk, ref->getTransformedCopy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)), copy));
  ASSERT_FALSE(copy.isNull());
  EXPECT_TRUE(dataOf(ref.get(), half)->position().isEqualTo(OdGePoint3d(0, 10, 3)));
  EXPECT_TRUE(dataOf(ref.get(), full)->position().isEqualTo(OdGePoint3d(-2, 1, 3)));
}

TEST_F(BlockReferenceScales, ATransformedCopysOwnDataAreTransformed)
{
  OdDbBlockReferencePtr ref = scaledReference();
  db->database()->setCANNOSCALE(half.get());
  ref->setPosition(OdGePoint3d(10, 0, 0));
  db->database()->setCANNOSCALE(full.get());
  OdDbAttributePtr tag = attribute(OD_T("ROOM"));
  ref->appendAttribute(tag.get());
  tag->setPosition(OdGePoint3d(1, 0, 0));
  const OdDbObjectId tagId = tag->objectId();
  tag.release();
  OdDbEntityPtr made;
  ASSERT_EQ(eOk, ref->getTransformedCopy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis), made));
  // The original's attribute stays where it is.
  tag = OdDbAttribute::castFrom(tagId.openObject().get());
  ASSERT_FALSE(tag.isNull());
  EXPECT_TRUE(tag->position().isEqualTo(OdGePoint3d(1, 0, 0)));
  tag.release();
  OdDbBlockReferencePtr copy = OdDbBlockReference::castFrom(made.get());
  ASSERT_FALSE(copy.isNull());
  OdDbBlkRefObjectContextDataPtr copiedHalf = dataOf(copy.get(), half), copiedFull = dataOf(copy.get(), full);
  ASSERT_FALSE(copiedHalf.isNull());
  ASSERT_FALSE(copiedFull.isNull());
  EXPECT_NE(dataOf(ref.get(), half).get(), copiedHalf.get());
  EXPECT_TRUE(copiedHalf->position().isEqualTo(OdGePoint3d(0, 10, 0)));
  EXPECT_NEAR(kPi / 2, copiedHalf->rotation(), 1e-12);
  EXPECT_TRUE(copiedFull->position().isEqualTo(OdGePoint3d(-2, 1, 0)));
  EXPECT_TRUE(copy->position().isEqualTo(OdGePoint3d(-2, 1, 0)));
  EXPECT_TRUE(dataOf(ref.get(), half)->position().isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_NEAR(0.0, dataOf(ref.get(), half)->rotation(), 1e-12);
}

TEST_F(BlockReferenceScales, LoadingAScalesDataSetsTheStoredFields)
{
  OdDbBlockReferencePtr ref = scaledReference();
  ref->setNormal(OdGeVector3d(0, 0, -1));
  db->database()->setCANNOSCALE(half.get());
  ref->setPosition(OdGePoint3d(7, 8, 0));
  ref->setRotation(0.75);
  ref->setScaleFactors(OdGeScale3d(1, 1, 1));
  implOf(ref.get())->loadFromContextData(dataOf(ref.get(), half).get());
  db->database()->setCANNOSCALE(full.get());
  const OdDbBlockReferenceImpl* impl = implOf(ref.get());
  EXPECT_TRUE(impl->m_position.isEqualTo(OdGePoint3d(7, 8, 0)));
  EXPECT_EQ(0.75, impl->m_rotation);
  EXPECT_EQ(OdGeScale3d(2, 2, 2), impl->m_scale);
  // A rotation out of range is normalised.
  OdDbBlkRefObjectContextDataPtr data = dataOf(ref.get(), half);
  ASSERT_FALSE(data.isNull());
  data->setRotation(-kPi / 2);
  implOf(ref.get())->loadFromContextData(data.get());
  EXPECT_DOUBLE_EQ(1.5 * kPi, impl->m_rotation);
}

TEST_F(BlockReferenceScales, AnAnnotativeBlocksAttributeIsDrawnPerViewport)
{
  OdDbBlockReferencePtr ref = reference();
  OdDbAttributePtr tag = attribute(OD_T("ROOM"));
  tag->setTextString(OD_T("101"));
  ref->appendAttribute(tag.get());
  struct Case
  {
    bool annotative;
    OdGiRegenType regen;
    bool drawn;
  };
  const Case kCases[] = {{false, kOdGiStandardDisplay, true},
                         {true, kOdGiStandardDisplay, false},
                         {true, kOdGiForExplode, true}};
  for (const Case& c : kCases) {
    if (c.annotative) makeBlockAnnotative();
    OdStaticRxObject<RecordingWorldDraw> draw;
    draw.m_regenType = c.regen;
    EXPECT_EQ(c.drawn, tag->subWorldDraw(&draw)) << c.annotative << " " << int(c.regen);
  }
}

TEST_F(BlockReferenceScales, AMultilineAttributesScaleDataFollowATransform)
{
  OdDbAttributePtr tag = attribute(OD_T("ROOM"));
  db->add(tag.get());
  tag->setTextString(OD_T("A\\PB"));
  tag->setHeight(2.0);
  tag->convertToMTextForm(true);
  ASSERT_TRUE(tag->hasMTextForm());
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(tag.get());
  ASSERT_EQ(eOk, pe->addContext(tag.get(), *half));
  OdDbMTextAttributeObjectContextDataPtr data =
      OdDbMTextAttributeObjectContextData::castFrom(pe->getContextData(tag.get(), *half).get());
  ASSERT_FALSE(data.isNull());
  OdDbMTextObjectContextDataPtr mtextData = data->mtextContextData();
  ASSERT_FALSE(mtextData.isNull());
  OdMTextRendererData& geometry = implOf(mtextData.get())->m_textGeometry;
  geometry.m_location = OdGePoint3d(1, 0, 0);
  geometry.m_xDirection = OdGeVector3d(1, 0, 0);
  geometry.m_definedWidth = 3.0;
  geometry.m_definedHeight = 4.0;

  // Twice the size and a quarter turn.
  ASSERT_EQ(eOk, tag->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0)));
  EXPECT_TRUE(geometry.m_location.isEqualTo(OdGePoint3d(0, 2, 0)));
  EXPECT_TRUE(geometry.m_xDirection.isEqualTo(OdGeVector3d(0, 2, 0)));
  EXPECT_NEAR(6.0, geometry.m_definedWidth, 1e-12);
  EXPECT_NEAR(8.0, geometry.m_definedHeight, 1e-12);
  // The attribute's multiline form took the same transform.
  EXPECT_NEAR(4.0, tag->mtextForm()->textHeight(), 1e-12);
}

TEST_F(BlockReferenceScales, AMultilineAttributeTakesAScalesMultilineData)
{
  OdDbAttributePtr tag = attribute(OD_T("ROOM"));
  db->add(tag.get());
  tag->setTextString(OD_T("A\\PB"));
  tag->convertToMTextForm(true);
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(tag.get());
  ASSERT_EQ(eOk, pe->addContext(tag.get(), *half));
  OdDbMTextAttributeObjectContextDataPtr data =
      OdDbMTextAttributeObjectContextData::castFrom(pe->getContextData(tag.get(), *half).get());
  ASSERT_FALSE(data.isNull());
  ASSERT_FALSE(data->mtextContextData().isNull());
  implOf(data->mtextContextData().get())->m_textGeometry.m_location = OdGePoint3d(9, 9, 0);
  implOf(data->mtextContextData().get())->m_textGeometry.m_definedWidth = 12.0;
  implOf(tag.get())->loadFromContextData(data.get(), nullptr);
  EXPECT_EQ(OdGePoint3d(9, 9, 0), tag->mtextForm()->location());
  EXPECT_EQ(12.0, tag->mtextForm()->width());
  // Building the form anew with that data puts it there too.
  tag->mtextForm()->setLocation(OdGePoint3d(0, 0, 0));
  implOf(tag.get())->buildMTextForm(tag.get(), data.get());
  EXPECT_EQ(OdGePoint3d(9, 9, 0), tag->mtextForm()->location());
  // The data of the current scale places a form built anew.
  db->database()->setCANNOSCALE(half.get());
  tag->convertToMTextForm(false);
  tag->convertToMTextForm(true);
  EXPECT_EQ(OdGePoint3d(9, 9, 0), tag->mtextForm()->location());
  db->database()->setCANNOSCALE(full.get());
  // A load gives the form the multiline data of the attribute's scales.
  implOf(tag.get())->completeLoad(tag.get(), 1, 29);
  OdDbContextDataManager* formMap = OdDbObjectImpl::getImpl(tag->mtextForm().get())->contextDataManager();
  ASSERT_NE(nullptr, formMap);
  OdDbContextDataSubManager* formScales = formMap->getSubManager(OD_T("ACDB_ANNOTATIONSCALES"));
  ASSERT_NE(nullptr, formScales);
  EXPECT_EQ(1u, formScales->getDataCount());
  // Data of another kind is refused.
  OdDbBlkRefObjectContextDataPtr wrong = OdDbBlkRefObjectContextData::createObject();
  EXPECT_THROW(implOf(tag.get())->buildMTextForm(tag.get(), wrong.get()), OdError_NotThatKindOfClass);
}

TEST_F(BlockReferenceScales, EachPaperViewportDrawsTheDataOfItsOwnScale)
{
  addLineToBlock();
  OdDbBlockReferencePtr ref = scaledReference();
  db->database()->setCANNOSCALE(half.get());
  ref->setPosition(OdGePoint3d(10, 0, 0));
  db->database()->setCANNOSCALE(full.get());
  ref->setScaleFactors(OdGeScale3d(1, 1, 1));
  db->database()->setTILEMODE(false);
  const OdDbObjectId atFull = paperViewport(full.get()), atHalf = paperViewport(half.get());

  const std::vector<std::string> full = {"push origin(1,2,0) x(1,0,0)", "draw", "pop"};
  const std::vector<std::string> halfScale = {"push origin(10,0,0) x(2,0,0)", "draw", "pop"};
  EXPECT_EQ(full, drawIn(atFull, ref.get()));
  EXPECT_EQ(halfScale, drawIn(atHalf, ref.get()));
  // Model space shows the drawing's current scale in every view.
  db->database()->setTILEMODE(true);
  EXPECT_EQ(full, drawIn(atHalf, ref.get()));
  db->database()->setTILEMODE(false);

  // A display leaves the reference to the viewports; computing extents draws it.
  OdStaticRxObject<RecordingWorldDraw> world;
  world.m_context.m_database = db->database();
  EXPECT_FALSE(ref->worldDraw(&world));
  EXPECT_TRUE(world.log.empty());
  world.m_regenType = kOdGiForExtents;
  EXPECT_TRUE(ref->worldDraw(&world));
  EXPECT_EQ(full, world.log);
}

TEST_F(BlockReferenceScales, AnAnnotativeAttributeShowsTheViewportsScaleToo)
{
  makeBlockAnnotative();
  OdDbBlockReferencePtr ref = reference();
  OdDbAttributePtr tag = attribute(OD_T("ROOM"));
  tag->setTextString(OD_T("101"));
  ref->appendAttribute(tag.get());
  tag->setPosition(OdGePoint3d(1, 1, 0));
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(tag.get());
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(tag.get())->setAnnotative(tag.get(), true));
  ASSERT_EQ(eOk, pe->addContext(tag.get(), *half));
  db->database()->setCANNOSCALE(half.get());
  tag->setPosition(OdGePoint3d(3, 4, 0));
  db->database()->setCANNOSCALE(full.get());
  db->database()->setTILEMODE(false);
  const OdDbObjectId atFull = paperViewport(full.get()), atHalf = paperViewport(half.get());

  EXPECT_EQ(std::vector<std::string>{"text (1,1,0)"}, drawIn(atFull, tag.get()));
  EXPECT_EQ(std::vector<std::string>{"text (3,4,0)"}, drawIn(atHalf, tag.get()));
  // An attribute that is not annotative itself shows its own values in every viewport.
  OdDbAttributePtr plain = attribute(OD_T("PLAIN"));
  ref->appendAttribute(plain.get());
  plain->setPosition(OdGePoint3d(2, 2, 0));
  for (const OdDbObjectId& at : {atFull, atHalf}) EXPECT_EQ(std::vector<std::string>{"text (2,2,0)"}, drawIn(at, plain.get()));
  // The reference has data of the 1:1 scale only: in the 1:2 viewport it shows, with its
  // attributes as nested drawables, only while the layout shows annotative objects at every
  // scale.
  ASSERT_EQ(eOk, odDbObjectContextPE(ref.get())->addContext(ref.get(), *full));
  OdDbBlockTableRecordPtr paper =
      OdDbBlockTableRecord::castFrom(db->database()->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  OdDbLayoutPtr layout = OdDbLayout::castFrom(paper->getLayoutId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(layout.isNull());
  layout->setAnnoAllVisible(false);
  EXPECT_TRUE(drawIn(atHalf, ref.get()).empty());
  layout->setAnnoAllVisible(true);
  const std::vector<std::string> nested = {"draw", "draw"};
  EXPECT_EQ(nested, drawIn(atHalf, ref.get()));
  EXPECT_EQ(nested, drawIn(atFull, ref.get()));
}

TEST_F(BlockReferenceScales, ABlockMarkedToFollowTheLayoutTurnsLevelOnTheScreen)
{
  OdDbBlockReferencePtr ref = scaledReference();
  db->database()->newRegApp(OD_T("AcadAnnoPO"));
  OdResBufPtr head = OdResBuf::newRb(1001);
  head->setString(OD_T("AcadAnnoPO"));
  OdResBufPtr flag = OdResBuf::newRb(1070);
  flag->setInt16(1);
  head->setNext(flag.get());
  ASSERT_EQ(eOk, block()->setXData(head.get()));
  db->database()->setTILEMODE(false);
  const OdDbObjectId atFull = paperViewport(full.get());
  // The view looks at model space turned a quarter turn: the block turns back by as much.
  const OdGeMatrix3d quarterTurn = OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis);
  const std::vector<std::string> turned = {"push origin(2,-1,0) x(0,-1,0)", "pop"};
  EXPECT_EQ(turned, drawIn(atFull, ref.get(), quarterTurn));
  // Model space, or a view that is not turned, leaves the transform as it is.
  const std::vector<std::string> plain = {"push origin(1,2,0) x(1,0,0)", "pop"};
  EXPECT_EQ(plain, drawIn(atFull, ref.get()));
  db->database()->setTILEMODE(true);
  EXPECT_EQ(plain, drawIn(atFull, ref.get(), quarterTurn));
}
}  // namespace
