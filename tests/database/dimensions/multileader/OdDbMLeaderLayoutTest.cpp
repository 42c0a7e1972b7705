// Multileaders made in memory: the style they take, the connection points their content gives
// them, their drawing and explode for each content kind, leader editing and per-line
// overrides, transform, subentities, and the bad input that must not crash them.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/dimensions/multileader/OdDbMLeaderImpl.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbMLeaderStyle.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "tests/support/RecordingGiDraw.h"
#include "runtime/OdError.h"
#include "tests/database/mtext/MTextTestFont.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbMLeaderLayoutTestFile {

namespace
{
OdDbMLeaderImpl* mlImpl(OdDbMLeader* leader) { return static_cast<OdDbMLeaderImpl*>(OdDbObjectImpl::getImpl(leader)); }

// The class names of the exploded parts, with their counts.
std::map<std::string, int> partsOf(const OdDbEntity* entity, OdResult* result = nullptr)
{
  OdRxObjectPtrArray parts;
  const OdResult code = entity->explode(parts);
  if (result) *result = code;
  std::map<std::string, int> kinds;
  for (const OdRxObjectPtr& part : parts) ++kinds[textOf(part->isA()->getClassName())];
  return kinds;
}

class MLeaderLayoutTest : public SymtabDrawingTest
{
protected:
  MLeaderLayoutTest() : SymtabDrawingTest(true) {}
  // Every character a box 1 wide at height 1: "Note" at height 0.18 ends 3.8 cells on.
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    fonts = std::make_unique<MTextFontScope>();
  }
  void TearDown() override
  {
    fonts.reset();
    SymtabDrawingTest::TearDown();
  }
  std::unique_ptr<MTextFontScope> fonts;

  OdDbBlockTableRecordPtr modelSpace()
  {
    return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  }
  // A multileader of the drawing's style, resident in model space.
  OdDbMLeaderPtr resident()
  {
    OdDbMLeaderPtr leader = OdDbMLeader::createObject();
    leader->setDatabaseDefaults(db);
    modelSpace()->appendOdDbEntity(leader.get());
    return leader;
  }
  // The multileader made annotative with a record for the scale: that record, or null.
  static OdDbMLeaderAnnotContextImpl* annotativeAt(OdDbMLeader* leader, const OdDbAnnotationScale& scale)
  {
    if (leader->setEnableAnnotationScale(true) != eOk) return nullptr;
    if (odDbObjectContextPE(leader)->addContext(leader, scale) != eOk) return nullptr;
    OdDbObjectContextDataPtr data = odDbObjectContextPE(leader)->getContextData(leader, scale);
    return data.isNull() ? nullptr : mlImpl(leader)->contextOfObject(data.get());
  }
  // Text "Note" at (10, 5), one leader line from the origin.
  OdDbMLeaderPtr textLeader()
  {
    OdDbMLeaderPtr leader = resident();
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setDatabaseDefaults(db);
    text->setContents(OD_T("Note"));
    text->setTextHeight(0.18);
    text->setLocation(OdGePoint3d(10.0, 5.0, 0.0));
    leader->setMText(text.get());
    int line = -1;
    EXPECT_EQ(eOk, leader->addLeaderLine(OdGePoint3d(0.0, 0.0, 0.0), line));
    EXPECT_EQ(0, line);
    return leader;
  }
  // A block "DISC" holding a circle of radius 5 about its origin.
  OdDbObjectId discBlock()
  {
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("DISC"));
    const OdDbObjectId id = table->add(block.get());
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(5.0);
    block->appendOdDbEntity(circle.get());
    return id;
  }
  OdDbMLeaderPtr blockLeader()
  {
    OdDbMLeaderPtr leader = resident();
    leader->setContentType(OdDbMLeader::kBlockContent);
    leader->setBlockContentId(discBlock());
    leader->setBlockPosition(OdGePoint3d(20.0, 0.0, 0.0));
    int line = -1;
    leader->addLeaderLine(OdGePoint3d(0.0, 3.0, 0.0), line);
    return leader;
  }
};

TEST_F(MLeaderLayoutTest, TakesTheStandardStyleOfADrawingWithoutOne)
{
  OdDbMLeaderPtr leader = resident();
  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::castFrom(leader->MLeaderStyle().openObject().get());
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(std::string("Standard"), textOf(style->getName()));
  EXPECT_EQ(leader->MLeaderStyle(), db->mleaderstyle());
  EXPECT_EQ(int(OdDbMLeader::kMTextContent), leader->contentType());
  EXPECT_DOUBLE_EQ(style->doglegLength(), leader->doglegLength());
  EXPECT_DOUBLE_EQ(style->arrowheadSize(), leader->arrowSize());
}

TEST_F(MLeaderLayoutTest, TextContentPlacesTheConnectionPointBeforeTheText)
{
  OdDbMLeaderPtr leader = textLeader();
  const MLLeaderRoot& root = mlImpl(leader.get())->context.roots.at(0);
  // The line starts on the side the default direction points away from: no reversal.
  EXPECT_EQ(OdGeVector3d(1.0, 0.0, 0.0), root.direction);
  EXPECT_NEAR(10.0 - (0.36 + 0.09), root.connectionPoint.x, 1e-9);
  // Attachment 1 (middle of the top line) moves the point down, by less than a line.
  const double firstLine = leader->mtext()->firstLineHeight();
  ASSERT_GT(firstLine, 0.0);
  EXPECT_NEAR(5.0 - 0.6 * firstLine, root.connectionPoint.y, 1e-9);
  OdGePoint3d end;
  leader->getVertex(0, 1, end);
  EXPECT_TRUE(end.isEqualTo(root.connectionPoint + root.direction * root.landingDistance));

  // A point beyond the text on the other side makes a second root, pointing back.
  int line = -1;
  leader->addLeaderLine(OdGePoint3d(30.0, 0.0, 0.0), line);
  EXPECT_EQ(1, line);
  ASSERT_EQ(2, leader->numLeaders());
  const MLLeaderRoot& right = mlImpl(leader.get())->context.roots[1];
  EXPECT_EQ(OdGeVector3d(-1.0, 0.0, 0.0), right.direction);
  ASSERT_EQ(1u, right.lines.size());
  // The text ends at the right edge of its last box: 3.8 cells.
  EXPECT_NEAR(10.0 + 3.8 * 0.18 + 0.36 + 0.09, right.connectionPoint.x, 1e-9);
}

TEST_F(MLeaderLayoutTest, BlockContentPlacesTheConnectionPointHalfItsWidthAway)
{
  OdDbMLeaderPtr leader = blockLeader();
  const MLLeaderRoot& root = mlImpl(leader.get())->context.roots.at(0);
  EXPECT_NEAR(20.0 - (5.0 + 0.36 + 0.09), root.connectionPoint.x, 1e-9);
  EXPECT_THROW(leader->setTextLocation(OdGePoint3d(1.0, 1.0, 0.0)), OdError);
}

// Each content kind explodes into its content, one line a leader segment, the dogleg and the
// built-in arrowhead as a solid.
TEST_F(MLeaderLayoutTest, EachContentKindDrawsAndExplodes)
{
  struct Case
  {
    const char* name;
    int kind;
    std::map<std::string, int> parts;
  };
  const Case cases[] = {
      {"text", OdDbMLeader::kMTextContent, {{"AcDbMText", 1}, {"AcDbLine", 2}, {"AcDbSolid", 1}}},
      {"block", OdDbMLeader::kBlockContent, {{"AcDbBlockReference", 1}, {"AcDbLine", 2}, {"AcDbSolid", 1}}},
      {"none", OdDbMLeader::kNoneContent, {{"AcDbLine", 1}, {"AcDbSolid", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbMLeaderPtr leader;
    if (c.kind == OdDbMLeader::kMTextContent) leader = textLeader();
    else if (c.kind == OdDbMLeader::kBlockContent) leader = blockLeader();
    else {
      leader = resident();
      leader->setContentType(OdDbMLeader::kNoneContent);
      int line = -1;
      leader->addLeaderLine(OdGePoint3d(-5.0, -5.0, 0.0), line);
      // Without content the root stays at its origin: one segment, no dogleg of length.
      leader->setDoglegLength(0, 0.0);
    }
    OdResult result = eOk;
    EXPECT_EQ(c.parts, partsOf(leader.get(), &result));
    EXPECT_EQ(eOk, result);
  }
}

TEST_F(MLeaderLayoutTest, LinesOfTypeZeroDrawOnlyTheContentAndSplinesNoDogleg)
{
  OdDbMLeaderPtr leader = textLeader();
  leader->setLeaderLineType(0);
  EXPECT_EQ((std::map<std::string, int>{{"AcDbMText", 1}}), partsOf(leader.get()));
  leader->setLeaderLineType(2);
  leader->addLastVertex(0, OdGePoint3d(4.0, 2.0, 0.0));
  EXPECT_EQ((std::map<std::string, int>{{"AcDbMText", 1}, {"AcDbSpline", 1}, {"AcDbSolid", 1}}), partsOf(leader.get()));
}

TEST_F(MLeaderLayoutTest, FrameTextAddsOneClosedFrame)
{
  OdDbMLeaderPtr leader = textLeader();
  leader->setEnableFrameText(true);
  // The frame is one closed polyline: one closed 2D polyline more in explode.
  EXPECT_EQ((std::map<std::string, int>{{"AcDbMText", 1}, {"AcDbLine", 2}, {"AcDbSolid", 1}, {"AcDb2dPolyline", 1}}),
            partsOf(leader.get()));
}

// A framed text of top to bottom flow in a face without a vertical form (its glyphs advance
// across): the frame is fitted to the columns the text draws, a tenth of a text height out on
// every side, whatever the text's attachment.
TEST_F(MLeaderLayoutTest, AFrameOfTopToBottomTextInAFaceWithoutAVerticalFormFitsTheText)
{
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(
        db->getFirstTextStyleId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(style.isNull());
    style->setFileName(OD_T("box.ttf"));
  }
  for (int attachment : {1, 3}) {
    SCOPED_TRACE(attachment);
    OdDbMLeaderPtr leader = resident();
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setDatabaseDefaults(db);
    text->setContents(OD_T("Note\\PAb\\P12"));
    text->setTextHeight(1.0);
    text->setFlowDirection(OdDbMText::kTtoB);
    text->setLocation(OdGePoint3d(10.0, 5.0, 0.0));
    text->setAttachment(OdDbMText::AttachmentPoint(attachment));
    leader->setMText(text.get());
    int line = -1;
    ASSERT_EQ(eOk, leader->addLeaderLine(OdGePoint3d(0.0, 0.0, 0.0), line));
    leader->setEnableFrameText(true);
    OdRxObjectPtrArray parts;
    ASSERT_EQ(eOk, leader->explode(parts));
    OdGeExtents3d frame, ink;
    for (const OdRxObjectPtr& part : parts) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(part.get());
      if (entity.isNull()) continue;
      OdGeExtents3d e;
      if (!OdDb2dPolyline::castFrom(entity.get()).isNull()) {
        ASSERT_EQ(eOk, entity->getGeomExtents(e));
        frame.addExt(e);
      } else if (OdDbMTextPtr mtext = OdDbMText::castFrom(entity.get())) {
        EXPECT_EQ(OdDbMText::kTtoB, mtext->flowDirection());
        OdStaticRxObject<BoxInkRecorder> draw;
        EXPECT_TRUE(mtext->worldDraw(&draw));
        ink = draw.ink;
      }
    }
    ASSERT_TRUE(frame.isValidExtents());
    ASSERT_TRUE(ink.isValidExtents());
    // Three columns of one run each: the ink is one row, inside the frame, with at most a text
    // height beside it.
    EXPECT_GE(ink.minPoint().x, frame.minPoint().x);
    EXPECT_LE(ink.maxPoint().x, frame.maxPoint().x);
    EXPECT_GE(ink.minPoint().y, frame.minPoint().y);
    EXPECT_LE(ink.maxPoint().y, frame.maxPoint().y);
    EXPECT_LT((frame.maxPoint().x - frame.minPoint().x) - (ink.maxPoint().x - ink.minPoint().x), 1.0);
    EXPECT_LT((frame.maxPoint().y - frame.minPoint().y) - (ink.maxPoint().y - ink.minPoint().y), 1.0);
  }
}

// A root on the right of the text with attachment 6 (underline the top line) draws the
// underline from its landing end under the text.
TEST_F(MLeaderLayoutTest, RightHandAttachmentSixUnderlinesTheText)
{
  OdDbMLeaderPtr leader = resident();
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setDatabaseDefaults(db);
  text->setContents(OD_T("Note"));
  text->setTextHeight(0.18);
  text->setLocation(OdGePoint3d(10.0, 5.0, 0.0));
  leader->setMText(text.get());
  ASSERT_EQ(6, leader->textAttachmentType(2));
  int line = -1;
  leader->addLeaderLine(OdGePoint3d(30.0, 0.0, 0.0), line);
  ASSERT_EQ(1, leader->numLeaders());
  EXPECT_EQ((std::map<std::string, int>{{"AcDbMText", 1}, {"AcDbLine", 3}, {"AcDbSolid", 1}}), partsOf(leader.get()));
}

TEST_F(MLeaderLayoutTest, PerLineOverridesSetAndClearTheirBits)
{
  OdDbMLeaderPtr leader = textLeader();
  OdDbMLeaderImpl* d = mlImpl(leader.get());
  MLLeaderLine& line = d->context.roots[0].lines[0];
  leader->setLeaderLineWeight(0, 30);
  EXPECT_EQ(kMLLineWeight, line.overrideFlags & kMLLineWeight);
  leader->setLeaderLineWeight(0, -2);
  EXPECT_EQ(0, line.overrideFlags & kMLLineWeight);
  EXPECT_EQ(leader->leaderLineWeight(), leader->leaderLineWeight(0));
  OdCmColor red;
  red.setColorIndex(1);
  leader->setLeaderLineColor(0, red);
  EXPECT_EQ(kMLLineColor, line.overrideFlags & kMLLineColor);
  leader->setLeaderLineColor(0, OdCmColor::constructWithMethod(0xC1));
  EXPECT_EQ(0, line.overrideFlags & kMLLineColor);
  leader->setArrowSize(0, 2.0);
  EXPECT_DOUBLE_EQ(2.0, leader->arrowSize(0));
  leader->setArrowSize(0, 0.0);
  EXPECT_DOUBLE_EQ(leader->arrowSize(), leader->arrowSize(0));
  try {
    leader->setArrowSymbolId(0, OdDbObjectId());
    ADD_FAILURE() << "a null arrowhead was taken";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_EQ(0, line.overrideFlags & kMLLineArrowhead);
  try {
    leader->setLeaderLineType(7, 2);
    ADD_FAILURE() << "a position beyond the lines was taken";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
}

TEST_F(MLeaderLayoutTest, LinesAreNamedByPositionOrByTheirIndex)
{
  OdDbMLeaderPtr leader = textLeader();
  OdDbMLeaderImpl* d = mlImpl(leader.get());
  int second = -1, third = -1;
  ASSERT_EQ(eOk, leader->addLeaderLine(0, second));
  ASSERT_EQ(eOk, leader->addLeaderLine(0, third));
  d->context.roots[0].lines[1].lineIndex = 2;
  d->context.roots[0].lines[2].lineIndex = 5;
  EXPECT_EQ(1, d->nextLineIndex());
  leader->setLeaderLineType(1, 2);
  EXPECT_EQ(2, d->context.roots[0].lines[1].leaderLineType);
  leader->removeLeaderLine(2);
  ASSERT_EQ(2u, d->context.roots[0].lines.size());
  EXPECT_EQ(5, d->context.roots[0].lines[1].lineIndex);
  // The root has a line still; removing its last lines removes it.
  leader->removeLeaderLine(5);
  EXPECT_EQ(eOk, leader->removeFirstVertex(0));
  EXPECT_EQ(0, leader->numLeaders());
  EXPECT_EQ(eInvalidIndex, leader->removeFirstVertex(0));
}

TEST_F(MLeaderLayoutTest, BadIndexesAreRefusedWithTheirCodes)
{
  OdDbMLeaderPtr leader = textLeader();
  int line = -1;
  EXPECT_EQ(eInvalidInput, leader->addLeaderLine(3, line));
  auto codeOf = [](auto fn) {
    try {
      fn();
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  };
  OdGePoint3d point;
  EXPECT_EQ(eInvalidIndex, codeOf([&] { leader->addLeaderLine(1, line); }));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { leader->removeLeader(4); }));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { leader->getVertex(9, 0, point); }));
  EXPECT_EQ(eInvalidVertexIndex, codeOf([&] { leader->getVertex(0, 3, point); }));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { leader->removeLeaderLine(9); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { leader->setTextAttachmentType(1, 5); }));
  EXPECT_EQ(eInvalidIndex, leader->setVertex(9, 0, point));
  EXPECT_EQ(eInvalidVertexIndex, leader->setVertex(0, 1, point));
  int count = 0;
  EXPECT_EQ(eOk, leader->numVertices(0, count));
  EXPECT_EQ(2, count);
}

// A multileader with no leader lines, with a style or a content block that does not exist,
// or a style id of another class still draws and explodes what it has.
TEST_F(MLeaderLayoutTest, DamagedMultileadersStillExplode)
{
  OdDbMLeaderPtr noLines = textLeader();
  noLines->removeLeader(0);
  EXPECT_EQ((std::map<std::string, int>{{"AcDbMText", 1}}), partsOf(noLines.get()));

  OdDbMLeaderPtr noStyle = textLeader();
  mlImpl(noStyle.get())->styleId = OdDbObjectId();
  EXPECT_EQ(1, partsOf(noStyle.get())["AcDbMText"]);
  mlImpl(noStyle.get())->styleId = db->getLayerZeroId();
  EXPECT_EQ(1, partsOf(noStyle.get())["AcDbMText"]);

  OdDbMLeaderPtr noBlock = blockLeader();
  auto* block = static_cast<MLContent_Block*>(mlImpl(noBlock.get())->context.contentOfKind(kMLBlockContent));
  ASSERT_NE(nullptr, block);
  block->blockId = db->getLayerZeroId();
  std::map<std::string, int> parts = partsOf(noBlock.get());
  EXPECT_EQ(0, parts.count("AcDbBlockReference"));
  EXPECT_EQ(2, parts["AcDbLine"]);
  EXPECT_EQ(1, parts["AcDbSolid"]);
  EXPECT_THROW(noBlock->setBlockContentId(db->getLayerZeroId()), OdError);

  OdDbMLeaderPtr empty = resident();
  empty->setContentType(OdDbMLeader::kNoneContent);
  OdResult result = eOk;
  EXPECT_TRUE(partsOf(empty.get(), &result).empty());
  EXPECT_EQ(eCanNotExplodeEntity, result);
}

TEST_F(MLeaderLayoutTest, TransformsUniformlyAndRefusesOtherMatrices)
{
  OdDbMLeaderPtr leader = textLeader();
  OdDbMLeaderImpl* d = mlImpl(leader.get());
  const double arrow = d->context.arrowSize, landing = d->context.roots[0].landingDistance;
  EXPECT_EQ(eOk, leader->transformBy(OdGeMatrix3d::scaling(2.0)));
  OdGePoint3d location;
  leader->textLocation(location);
  EXPECT_TRUE(location.isEqualTo(OdGePoint3d(20.0, 10.0, 0.0)));
  EXPECT_DOUBLE_EQ(arrow, d->context.arrowSize);
  EXPECT_DOUBLE_EQ(landing, d->context.roots[0].landingDistance);
  OdGeMatrix3d squash;
  squash.setToScaling(1.0, 2.0, 1.0);
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, leader->transformBy(squash));
  leader->textLocation(location);
  EXPECT_TRUE(location.isEqualTo(OdGePoint3d(20.0, 10.0, 0.0)));
}

TEST_F(MLeaderLayoutTest, MarkersNameSubentities)
{
  OdDbMLeaderPtr leader = blockLeader();
  OdDbFullSubentPathArray paths;
  const OdGePoint3d pick;
  const OdGeMatrix3d view;
  EXPECT_EQ(eWrongSubentityType, leader->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 5001, pick, view, paths));
  EXPECT_EQ(eInvalidInput, leader->getSubentPathsAtGsMarker(OdDb::kClassSubentType, 15002, pick, view, paths));
  EXPECT_TRUE(paths.isEmpty());
  ASSERT_EQ(eOk, leader->getSubentPathsAtGsMarker(OdDb::kClassSubentType, 5001, pick, view, paths));
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(leader->objectId(), paths[0].objectIds().last());
  OdDbLinePtr line = OdDbLine::castFrom(leader->subentPtr(paths[0]).get());
  ASSERT_FALSE(line.isNull());
  EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(0.0, 3.0, 0.0)));
  const OdDbFullSubentPath dogleg(OdDbObjectIdArray(), OdDbSubentId(OdDb::kClassSubentType, 10001));
  EXPECT_FALSE(leader->subentPtr(dogleg).isNull());
  const OdDbFullSubentPath content(OdDbObjectIdArray(), OdDbSubentId(OdDb::kClassSubentType, 15004));
  EXPECT_FALSE(OdDbBlockReference::castFrom(leader->subentPtr(content).get()).isNull());
  leader->setEnableDogleg(false);
  EXPECT_TRUE(leader->subentPtr(dogleg).isNull());
}
}  // namespace

namespace
{
// The audit repairs a leader linetype that is no linetype, a style that is no multileader
// style and a content block that is no block; a second run finds nothing.
TEST_F(MLeaderLayoutTest, AuditRepairsDamagedReferences)
{
  OdDbMLeaderPtr leader = blockLeader();
  OdDbMLeaderImpl* d = mlImpl(leader.get());
  const OdDbObjectId style = d->styleId;
  d->leaderLinetypeId = db->getLayerZeroId();
  d->styleId = db->getLayerZeroId();
  auto* block = static_cast<MLContent_Block*>(d->context.contentOfKind(kMLBlockContent));
  ASSERT_NE(nullptr, block);
  block->blockId = db->getLayerZeroId();
  {
    const AuditRun check = auditRun(false);
    leader->audit(check.info());
    EXPECT_EQ(3, check.found());
    EXPECT_EQ(0, check.fixed());
    EXPECT_EQ(db->getLayerZeroId(), d->styleId);
  }
  const AuditRun repair = auditRun(true);
  leader->audit(repair.info());
  EXPECT_EQ(3, repair.found());
  EXPECT_EQ(3, repair.fixed());
  EXPECT_EQ(db->getLinetypeByLayerId(), d->leaderLinetypeId);
  EXPECT_EQ(style, d->styleId);
  EXPECT_TRUE(block->blockId.isNull());
  const AuditRun again = auditRun(true);
  leader->audit(again.info());
  EXPECT_EQ(0, again.found());
  // What is left still draws: the leader line, its arrowhead and dogleg.
  EXPECT_EQ((std::map<std::string, int>{{"AcDbLine", 2}, {"AcDbSolid", 1}}), partsOf(leader.get()));
}
}  // namespace

namespace
{
TEST_F(MLeaderLayoutTest, TransformedCopiesAndConnectionPoints)
{
  OdDbMLeaderPtr leader = textLeader();
  OdDbEntityPtr copy;
  OdGeMatrix3d squash;
  squash.setToScaling(1.0, 2.0, 1.0);
  EXPECT_EQ(eExplodeBeforeTransform, leader->getTransformedCopy(squash, copy));
  ASSERT_EQ(eOk, leader->getTransformedCopy(OdGeMatrix3d::translation(OdGeVector3d(0.0, 0.0, 5.0)), copy));
  OdDbMLeaderPtr moved = OdDbMLeader::castFrom(copy.get());
  ASSERT_FALSE(moved.isNull());
  OdGePoint3d location;
  moved->textLocation(location);
  EXPECT_TRUE(location.isEqualTo(OdGePoint3d(10.0, 5.0, 5.0)));
  leader->textLocation(location);
  EXPECT_TRUE(location.isEqualTo(OdGePoint3d(10.0, 5.0, 0.0)));

  OdGePoint3d point;
  ASSERT_EQ(eOk, leader->connectionPoint(OdGeVector3d(1.0, 0.0, 0.0), point));
  const MLLeaderRoot& root = mlImpl(leader.get())->context.roots[0];
  EXPECT_TRUE(point.isEqualTo(root.connectionPoint + root.direction * leader->doglegLength()));
  leader->removeLeader(0);
  EXPECT_EQ(eNotApplicable, leader->connectionPoint(OdGeVector3d(1.0, 0.0, 0.0), point));
}

TEST_F(MLeaderLayoutTest, BlockAttributesAreKeptAsLabels)
{
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("TAGGED"));
  const OdDbObjectId blockId = table->add(block.get());
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setTag(OD_T("ROOM"));
  definition->setTextString(OD_T("101"));
  const OdDbObjectId definitionId = block->appendOdDbEntity(definition.get());
  definition.release();
  block.release();
  OdDbMLeaderPtr leader = resident();
  leader->setContentType(OdDbMLeader::kBlockContent);
  leader->setBlockContentId(blockId);
  OdDbAttributePtr attribute;
  ASSERT_EQ(eOk, leader->getBlockAttributeValue(definitionId, attribute));
  EXPECT_EQ(std::string("101"), textOf(attribute->textString()));
  attribute->setTextString(OD_T("204"));
  EXPECT_EQ(eOk, leader->setBlockAttributeValue(definitionId, attribute.get()));
  ASSERT_EQ(eOk, leader->getBlockAttributeValue(definitionId, attribute));
  EXPECT_EQ(std::string("204"), textOf(attribute->textString()));
  EXPECT_EQ(eInvalidInput, leader->getBlockAttributeValue(db->getLayerZeroId(), attribute));
  OdDbMLeaderPtr text = textLeader();
  EXPECT_EQ(eNotApplicable, text->getBlockAttributeValue(definitionId, attribute));
}
}  // namespace

namespace
{
TEST_F(MLeaderLayoutTest, DeletingALeaderLinePathRemovesThatLine)
{
  OdDbMLeaderPtr leader = textLeader();
  int second = -1;
  leader->addLeaderLine(OdGePoint3d(0.0, 2.0, 0.0), second);
  ASSERT_EQ(1, second);
  OdDbObjectIdArray ids;
  ids.append(leader->objectId());
  OdDbFullSubentPathArray paths;
  paths.append(OdDbFullSubentPath(ids, OdDbSubentId(OdDb::kClassSubentType, 15001)));  // the text: left alone
  paths.append(OdDbFullSubentPath(ids, OdDbSubentId(OdDb::kClassSubentType, 5001 + 7)));  // no such line
  paths.append(OdDbFullSubentPath(ids, OdDbSubentId(OdDb::kClassSubentType, 5001 + 0)));
  EXPECT_EQ(eOk, leader->deleteSubentPaths(paths));
  OdIntArray lines;
  leader->getLeaderLineIndexes(lines);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(1, lines[0]);
  EXPECT_EQ(int(OdDbMLeader::kMTextContent), leader->contentType());
  OdArray<OdInt32> markers;
  EXPECT_EQ(eOk, leader->getGsMarkersAtSubentPath(paths[0], markers));
  ASSERT_EQ(1u, markers.size());
  EXPECT_EQ(15001, markers[0]);
}

TEST_F(MLeaderLayoutTest, ANewPlaneCarriesTheLeaderLines)
{
  OdDbMLeaderPtr leader = textLeader();
  OdGePoint3d first;
  ASSERT_EQ(eOk, leader->getFirstVertex(0, first));
  // The xy plane moved up by 3 along z: the lines follow, the content plane is the new one.
  leader->setPlane(OdGePlane(OdGePoint3d(0.0, 0.0, 3.0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis));
  OdGePoint3d moved;
  ASSERT_EQ(eOk, leader->getFirstVertex(0, moved));
  EXPECT_NEAR(3.0, moved.z - first.z, 1e-9);
  EXPECT_TRUE(leader->normal().isParallelTo(OdGeVector3d::kZAxis));
}
// The entity operations on the base point, the context record, the current space and the
// annotative switch.
TEST_F(MLeaderLayoutTest, BasePointContextCopyCurrentSpaceAndAnnotativeSwitch)
{
  OdDbMLeaderPtr leader = textLeader();
  EXPECT_EQ(0, leader->leaderIndexOfLine(0));
  EXPECT_THROW(leader->leaderIndexOfLine(7), OdError);
  // The base point lands on the content plane; the answer is 3 either way.
  EXPECT_EQ(eNotImplementedYet, leader->setBasePoint(OdGePoint3d(1.0, 2.0, 4.0)));
  OdGePoint3d base;
  EXPECT_EQ(eNotImplementedYet, leader->basePoint(base));
  EXPECT_TRUE(base.isEqualTo(OdGePoint3d(1.0, 2.0, 0.0)));

  // Another multileader takes this one's context record; any other object changes nothing.
  OdDbMLeaderPtr other = resident();
  EXPECT_EQ(0, other->numLeaders());
  EXPECT_EQ(eOk, other->copyContextFrom(leader.get()));
  EXPECT_EQ(1, other->numLeaders());
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(eOk, other->copyContextFrom(line.get()));
  EXPECT_EQ(1, other->numLeaders());

  // Into the current space, once.
  OdDbMLeaderPtr loose = OdDbMLeader::createObject();
  ASSERT_EQ(eOk, loose->addToCurrentSpace(db));
  EXPECT_EQ(db->getModelSpaceId(), loose->ownerId());
  EXPECT_EQ(eNotOpenedForWrite, loose->addToCurrentSpace(db));

  // Annotative: context data for the current scale, the flag, and both gone again.
  EXPECT_EQ(eOk, leader->setEnableAnnotationScale(true));
  EXPECT_TRUE(leader->enableAnnotationScale());
  OdDbAnnotativeObjectPEPtr annotative = odDbAnnotativeObjectPE(leader.get());
  ASSERT_FALSE(annotative.isNull());
  EXPECT_TRUE(annotative->isAnnotative(leader.get()));
  OdDbContextDataManager* manager = OdDbObjectImpl::getImpl(leader.get())->contextDataManager();
  ASSERT_NE(nullptr, manager);
  OdDbContextDataSubManager* scales = manager->getSubManager(OdString(OD_T("ACDB_ANNOTATIONSCALES")));
  ASSERT_NE(nullptr, scales);
  EXPECT_EQ(1u, scales->getDataCount());
  EXPECT_EQ(eOk, annotative->setAnnotative(leader.get(), false));
  EXPECT_FALSE(leader->enableAnnotationScale());
  EXPECT_EQ(0u, scales->getDataCount());
  bool flag = true;
  EXPECT_EQ(eNotImplementedYet, annotative->reservedQuery(leader.get(), flag));
  EXPECT_FALSE(flag);
  // Outside a drawing there is no current scale to take.
  OdDbMLeaderPtr outside = OdDbMLeader::createObject();
  EXPECT_THROW(outside->setEnableAnnotationScale(true), OdError);
}
// The text height and the multiline text go to every record of an annotative multileader; a
// style's attachments go to the record of the current scale, its alignment to the embedded one.
TEST_F(MLeaderLayoutTest, AnAnnotativeMultileadersTextGoesToEveryRecordAndAStylesAttachmentsToTheCurrentOne)
{
  const OdDbObjectId scaleList = db->getScaleListDictionaryId(true);
  OdDbAnnotationScalePtr one = odDbAnnotationScaleByName(scaleList, OD_T("1:1"));
  OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(scaleList, OD_T("1:2"));
  ASSERT_FALSE(one.isNull() || half.isNull());
  db->setCANNOSCALE(one.get());
  OdDbMLeaderPtr leader = textLeader();
  OdDbMLeaderImpl* d = mlImpl(leader.get());
  OdDbMLeaderAnnotContextImpl* halfRecord = annotativeAt(leader.get(), *half);
  ASSERT_NE(nullptr, halfRecord);
  const auto contents = [](const OdDbMLeaderAnnotContextImpl& c) {
    const auto* text = dynamic_cast<const MLContent_Text*>(c.contentOfKind(kMLTextContent));
    return text ? text->contents : OdString(OD_T("(none)"));
  };

  leader->setTextHeight(2.5);
  EXPECT_EQ(2.5, d->context.textHeight);
  EXPECT_EQ(2.5, halfRecord->textHeight);
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setDatabaseDefaults(db);
  text->setContents(OD_T("Again"));
  text->setLocation(OdGePoint3d(10.0, 5.0, 0.0));
  leader->setMText(text.get());
  EXPECT_EQ(OdString(OD_T("Again")), contents(d->context));
  EXPECT_EQ(OdString(OD_T("Again")), contents(*halfRecord));

  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
  const OdInt16 kBottomLine = 7, kRightAligned = 2;
  style->setTextAttachmentType(kBottomLine, OdDbMLeaderStyle::kLeft);
  style->setTextAlignmentType(kRightAligned);
  style->setAnnotative(true);
  const OdDbObjectId styleId = style->postMLeaderStyleToDb(db, OD_T("Scaled"));
  style.release();
  const OdInt16 embeddedLeft = d->context.textLeftAttachment;
  ASSERT_NE(kBottomLine, embeddedLeft);
  db->setCANNOSCALE(half.get());
  leader->setMLeaderStyle(styleId);
  EXPECT_EQ(kBottomLine, halfRecord->textLeftAttachment);
  EXPECT_EQ(embeddedLeft, d->context.textLeftAttachment);
  EXPECT_EQ(kRightAligned, d->context.textAlignmentType);
}

// An annotative multileader works on the record of the current scale, else the default one;
// a draw of a viewport shows the viewport's scale and nothing at a scale it has no record of
// (unless annotative objects show at every scale); a transform moves every record.
TEST_F(MLeaderLayoutTest, AnAnnotativeMultileaderWorksOnTheRecordOfItsScale)
{
  const OdDbObjectId scaleList = db->getScaleListDictionaryId(true);
  OdDbAnnotationScalePtr one = odDbAnnotationScaleByName(scaleList, OD_T("1:1"));
  OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(scaleList, OD_T("1:2"));
  OdDbAnnotationScalePtr quarter = odDbAnnotationScaleByName(scaleList, OD_T("1:4"));
  ASSERT_FALSE(one.isNull() || half.isNull() || quarter.isNull());
  db->setCANNOSCALE(one.get());
  OdDbMLeaderPtr leader = textLeader();
  OdDbMLeaderImpl* d = mlImpl(leader.get());
  // Not annotative: the embedded record, whatever the object.
  EXPECT_EQ(&d->context, &d->currentContext());
  EXPECT_EQ(&d->context, d->contextOfObject(nullptr));
  OdDbMLeaderAnnotContextImpl* halfRecord = annotativeAt(leader.get(), *half);
  ASSERT_NE(nullptr, halfRecord);
  EXPECT_NE(&d->context, halfRecord);
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(nullptr, d->contextOfObject(line.get()));

  db->setCANNOSCALE(half.get());
  EXPECT_EQ(halfRecord, &d->currentContext());
  ASSERT_EQ(eOk, leader->setFirstVertex(0, OdGePoint3d(-4, 0, 0)));
  OdGePoint3d first;
  ASSERT_EQ(eOk, leader->getFirstVertex(0, first));
  EXPECT_EQ(OdGePoint3d(-4, 0, 0), first);
  // A scale without a record: the default record (that of 1:1), which kept the origin.
  db->setCANNOSCALE(quarter.get());
  ASSERT_EQ(eOk, leader->getFirstVertex(0, first));
  EXPECT_EQ(OdGePoint3d(0, 0, 0), first);
  EXPECT_NE(&d->context, &d->currentContext());

  // Transforms move the embedded record and each scale's.
  ASSERT_EQ(eOk, leader->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 3, 0))));
  EXPECT_EQ(OdGePoint3d(-4, 3, 0), halfRecord->roots[0].lines[0].vertices[0]);
  EXPECT_EQ(OdGePoint3d(0, 3, 0), d->context.roots[0].lines[0].vertices[0]);

  // Drawn into paper-space viewports of 1:2 and 1:4.
  db->setCANNOSCALE(one.get());
  db->setTILEMODE(false);
  db->setANNOALLVISIBLE(false);
  OdDbObjectId atHalf, atQuarter;
  {
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(paper.isNull());
    OdDbLayoutPtr layout = OdDbLayout::castFrom(paper->getLayoutId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layout.isNull());
    layout->setAnnoAllVisible(false);
    for (OdDbObjectId* each : {&atHalf, &atQuarter}) {
      OdDbViewportPtr vp = OdDbViewport::createObject();
      paper->appendOdDbEntity(vp.get());
      ASSERT_EQ(eOk, vp->setAnnotationScale(each == &atHalf ? half.get() : quarter.get()));
      *each = vp->objectId();
    }
  }
  const auto drawn = [&](const OdDbObjectId& viewportId) {
    OdStaticRxObject<RecordingWorldDraw> world;
    world.m_context.m_database = db;
    RecordingViewportDraw viewport(world);
    viewport.m_viewportObject = viewportId.stub();
    leader->viewportDraw(&viewport);
    return world.log;
  };
  const std::vector<std::string> atHalfLog = drawn(atHalf);
  bool fromHalfRecord = false;
  // The line of the 1:2 record, from (-4, 3) less the arrowhead's length.
  for (const std::string& entry : atHalfLog) fromHalfRecord |= entry.compare(0, 15, "polyline 2 (-3.") == 0;
  EXPECT_TRUE(fromHalfRecord);
  EXPECT_TRUE(drawn(atQuarter).empty());
}
// A style made from the multileader takes the properties it does not override; overrides go
// into a given style, the others stay the style's own.
TEST_F(MLeaderLayoutTest, StylesFromTheEntityAndItsOverrides)
{
  OdDbMLeaderPtr leader = textLeader();
  OdDbMLeaderImpl* d = mlImpl(leader.get());
  d->overrideFlags = 0;
  d->leaderLineType = 2;
  d->doglegLength = 3.5;
  d->context.textHeight = 0.7;
  d->overrideFlags = 0x80;  // the dogleg length is overridden
  OdDbMLeaderStylePtr made = d->styleFromEntity();
  EXPECT_EQ(2, made->leaderLineType());
  EXPECT_NEAR(0.7, made->textHeight(), 1e-12);
  EXPECT_EQ(OdString(OD_T("Note")), made->defaultMTextContents());
  EXPECT_NE(3.5, made->doglegLength());

  OdDbMLeaderStylePtr target = OdDbMLeaderStyle::createObject();
  const OdInt16 lineType = target->leaderLineType();
  ASSERT_EQ(eOk, leader->applyOverridesToStyle(target.get()));
  EXPECT_NEAR(3.5, target->doglegLength(), 1e-12);
  EXPECT_EQ(lineType, target->leaderLineType());
  EXPECT_EQ(eNullObjectPointer, leader->applyOverridesToStyle(nullptr));
}
}  // namespace

}  // namespace odDbMLeaderLayoutTestFile
}  // namespace
