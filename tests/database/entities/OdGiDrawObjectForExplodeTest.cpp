// The explode collector's texts (multiline and single-line forms, the text style search and the
// exploded styles), its variants for block references, dimensions, leaders and multiline texts,
// and its conveyor (the drawn traits, what arrives at the simplifier in world coordinates).
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdGiDrawObjectForExplodeAsR12.h"
#include "database/entities/OdGiDrawObjectForExplodeGeometry.h"
#include "database/entities/OdGiDrawObjectForExplodeMText.h"
#include "database/entities/OdGiDrawObjectForExplodeMTextGeometry.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/conveyor/nodes/OdGiModelToViewProc.h"
#include "graphics/gi/OdGiModuleObject.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "tests/database/mtext/MTextTestFont.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGiDrawObjectForExplodeTestFile {

// An entity that draws one styled text primitive.
class StyledText : public OdDbEntity
{
public:
  explicit StyledText(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  OdGiTextStyle m_style;
  OdString m_message;
  bool m_raw = false;
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    draw->geometry().text(OdGePoint3d(5, 6, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, m_message.c_str(), -1,
                          m_raw, &m_style);
    return true;
  }
};
typedef OdObjectWithImpl<StyledText, OdDbEntityImpl> StyledTextObject;

class ExplodeTextTest : public SymtabDrawingTest
{
protected:
  ExplodeTextTest() : SymtabDrawingTest(true) {}
  OdSmartPtr<StyledText> drawing(const OdString& message, const OdGiTextStyle& style, bool raw = false)
  {
    OdSmartPtr<StyledText> made(static_cast<StyledText*>(new StyledTextObject()), kOdRxObjAttach);
    made->m_message = message;
    made->m_style = style;
    made->m_raw = raw;
    add(made.get(), db->getModelSpaceId());
    return made;
  }
  static OdGiTextStyle shx(const OdString& file)
  {
    OdGiTextStyle style;
    style.setFileName(file);
    style.setTextSize(2.0);
    return style;
  }
  OdDbObjectId addStyle(const OdString& name, const OdString& file)
  {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName(name);
    record->setFileName(file);
    OdDbSymbolTablePtr table = db->getTextStyleTableId().openObject(OdDbObject::kForWrite);
    return table->add(record.get());
  }
  OdString styleName(const OdDbObjectId& id)
  {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::castFrom(id.openObject().get());
    return record.isNull() ? OdString() : record->getName();
  }
};

// An ordinary style gives a multiline text whose codes carry font, width, tracking, obliquing and
// decorations; mirrored and vertical styles give single-line texts.
TEST_F(ExplodeTextTest, StyledTextsAreMultilineTextsWithTheStylesCodes)
{
  OdGiTextStyle narrow = shx(OD_T("txt"));
  narrow.setXScale(0.8);
  narrow.setTrackingPercent(1.0);
  OdGiTextStyle arial;
  arial.setTrueTypeFont(OD_T("Arial"), true, false, 0, 34);
  arial.setTextSize(2.0);
  OdGiTextStyle decorated = shx(OD_T("romans.shx"));
  decorated.setUnderlined(true);
  decorated.setOverlined(true);
  decorated.setObliquingAngle(15.0 * 3.14159265358979323846 / 180.0);
  const struct
  {
    const char* message;
    const OdGiTextStyle* style;
    const char* contents;
  } cases[] = {
      {"AB  ", &narrow, "\\Ftxt.shx;\\W0.8000000000;\\T1.0000000000;\\l\\oAB"},
      {"x", &arial, "\\fArial|b1|i0|c0|p34;\\W1.0000000000;\\T1.0000000000;\\l\\ox"},
      {"{", &narrow, "\\Ftxt.shx;\\W0.8000000000;\\T1.0000000000;\\l\\o\\{"},
      {"y", &decorated, "\\Fromans.shx;\\W1.0000000000;\\T1.0000000000;\\Q15.0000000000;\\L\\Oy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    OdRxObjectPtrArray parts;
    ASSERT_EQ(eOk, OdGiDrawObjectForExplode().explode(drawing(OdString(c.message), *c.style).get(), parts));
    ASSERT_EQ(1u, parts.size());
    OdDbMTextPtr text = OdDbMText::castFrom(parts[0].get());
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(std::string(c.contents), textOf(text->contents()));
    EXPECT_EQ(OdDbMText::kTopLeft, text->attachment());
    EXPECT_EQ(2.0, text->textHeight());
    EXPECT_EQ(db->getTEXTSTYLE(), text->textStyle());
    // The top left corner: at least the text size above the position.
    EXPECT_GE(text->location().y, 6.0 + 2.0 - 1e-9);
  }
  // Blanks give nothing.
  OdRxObjectPtrArray parts;
  EXPECT_EQ(eCanNotExplodeEntity, OdGiDrawObjectForExplode().explode(drawing(OD_T("   "), narrow).get(), parts));
  EXPECT_TRUE(parts.isEmpty());
  // A backward style: a single-line text, mirrored, in the drawing's current style.
  OdGiTextStyle backward = narrow;
  backward.setBackward(true);
  ASSERT_EQ(eOk, OdGiDrawObjectForExplode().explode(drawing(OD_T("AB"), backward).get(), parts));
  ASSERT_EQ(1u, parts.size());
  OdDbTextPtr single = OdDbText::castFrom(parts[0].get());
  ASSERT_FALSE(single.isNull());
  EXPECT_TRUE(single->isMirroredInX());
  EXPECT_EQ(0.8, single->widthFactor());
}

// The multiline text is as wide as the drawn text: its words stay on one line, where the text
// stood.
TEST_F(ExplodeTextTest, AMultilineTextOfSeveralWordsStaysOnOneLine)
{
  MTextFontScope fonts;
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, OdGiDrawObjectForExplode().explode(drawing(OD_T("AB CD EF"), shx(OD_T("txt"))).get(), parts));
  ASSERT_EQ(1u, parts.size());
  OdDbMTextPtr text = OdDbMText::castFrom(parts[0].get());
  ASSERT_FALSE(text.isNull());
  EXPECT_GT(text->width(), 0.0);
  OdRxObjectPtrArray words;
  ASSERT_EQ(eOk, text->explode(words));
  ASSERT_EQ(3u, words.size());
  for (const OdRxObjectPtr& word : words) {
    OdDbTextPtr single = OdDbText::castFrom(word.get());
    ASSERT_FALSE(single.isNull());
    EXPECT_NEAR(6.0, single->position().y, 1e-6);
  }
  EXPECT_NEAR(5.0, OdDbText::castFrom(words[0].get())->position().x, 1e-6);
}

// The single-line form: trailing blanks go, a raw message's "%%" doubles, decorations go in
// front; the R12 and multiline-text collectors always make it.
TEST_F(ExplodeTextTest, SingleLineFormsOfTheR12AndMultilineTextCollectors)
{
  OdGiTextStyle underlined = shx(OD_T("txt"));
  underlined.setUnderlined(true);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, OdGiDrawObjectForExplodeAsR12(db, 0.0).explode(drawing(OD_T("50%%  "), underlined, true).get(), parts));
  ASSERT_EQ(1u, parts.size());
  OdDbTextPtr text = OdDbText::castFrom(parts[0].get());
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(std::string("%%U50%%%%"), textOf(text->textString()));
  EXPECT_EQ(2.0, text->height());
  EXPECT_TRUE(text->position().isEqualTo(OdGePoint3d(5, 6, 0)));

  // The multiline-text collector: the style given, else the drawing's current one.
  const OdDbObjectId other = addStyle(OD_T("Other"), OD_T("romans.shx"));
  OdGiDrawObjectForExplodeMText given;
  given.setTextStyle(other);
  parts.clear();
  ASSERT_EQ(eOk, given.explode(drawing(OD_T("AB  "), shx(OD_T("txt"))).get(), parts));
  ASSERT_EQ(1u, parts.size());
  text = OdDbText::castFrom(parts[0].get());
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(std::string("AB"), textOf(text->textString()));
  EXPECT_EQ(other, text->textStyle());
  parts.clear();
  ASSERT_EQ(eOk, OdGiDrawObjectForExplodeMText().explode(drawing(OD_T("AB"), shx(OD_T("romans.shx"))).get(), parts));
  ASSERT_EQ(1u, parts.size());
  EXPECT_EQ(db->getTEXTSTYLE(), OdDbText::castFrom(parts[0].get())->textStyle());
}

// The search takes the record of the style's name when its fonts match, else the first record
// that matches; the geometry collectors make "EXPLODED<n>" where none does.
TEST_F(ExplodeTextTest, GeometryCollectorsMakeAStyleWhereNoneMatches)
{
  addStyle(OD_T("EXPLODED0"), OD_T("third.shx"));
  const OdDbObjectId romans = addStyle(OD_T("Romans"), OD_T("romans.shx"));
  auto explodedStyle = [&](OdGiDrawObjectForExplode& collector, const OdGiTextStyle& style) {
    OdRxObjectPtrArray parts;
    EXPECT_EQ(eOk, collector.explode(drawing(OD_T("AB"), style).get(), parts));
    EXPECT_EQ(1u, parts.size());
    OdDbTextPtr text = parts.isEmpty() ? OdDbTextPtr() : OdDbText::castFrom(parts[0].get());
    return text.isNull() ? std::string("(none)") : textOf(styleName(text->textStyle()));
  };
  OdGiTextStyle mirrored = shx(OD_T("nomatch.shx"));
  mirrored.setBackward(true);
  {
    OdGiDrawObjectForExplodeGeometry geometry;
    EXPECT_EQ("EXPLODED1", explodedStyle(geometry, mirrored));
  }
  OdDbTextStyleTableRecordPtr made =
      OdDbTextStyleTableRecord::castFrom(OdDbSymbolTablePtr(db->getTextStyleTableId().openObject())
                                             ->getAt(OD_T("EXPLODED1"))
                                             .openObject()
                                             .get());
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(std::string("nomatch.shx"), textOf(made->fileName()));
  EXPECT_TRUE(made->isBackwards());
  made = nullptr;
  // A second explode finds it; the base collector finds nothing and takes the current style.
  {
    OdGiDrawObjectForExplodeMTextGeometry again;
    EXPECT_EQ("EXPLODED1", explodedStyle(again, mirrored));
  }
  OdGiTextStyle unknown = shx(OD_T("fourth.shx"));
  unknown.setBackward(true);
  {
    OdGiDrawObjectForExplode base;
    EXPECT_EQ(textOf(styleName(db->getTEXTSTYLE())), explodedStyle(base, unknown));
  }
  // A style of a record's fonts finds that record, whatever its name says.
  OdGiTextStyle named = shx(OD_T("romans.shx"));
  named.setStyleName(OD_T("EXPLODED0"));
  named.setUpsideDown(true);
  OdDbTextStyleTableRecordPtr(romans.openObject(OdDbObject::kForWrite))->setIsUpsideDown(true);
  {
    OdGiDrawObjectForExplodeGeometry geometry;
    EXPECT_EQ("Romans", explodedStyle(geometry, named));
  }
}

class ExplodeVariantTest : public SymtabDrawingTest
{
protected:
  ExplodeVariantTest() : SymtabDrawingTest(true) {}
  OdDbObjectId addLayer(const OdString& name, OdInt16 colorIndex)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    OdCmColor color;
    color.setColorIndex(colorIndex);
    layer->setColor(color);
    OdDbSymbolTablePtr table = db->getLayerTableId().openObject(OdDbObject::kForWrite);
    return table->add(layer.get());
  }
  OdDbObjectId addBlock(const OdString& name)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    OdDbSymbolTablePtr table = db->getBlockTableId().openObject(OdDbObject::kForWrite);
    return table->add(block.get());
  }
  // Appends the entity to the block (closed again before it returns).
  void append(const OdDbObjectId& blockId, OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr block = blockId.openObject(OdDbObject::kForWrite);
    block->appendEntity(entity);
  }
  static OdCmColor byBlock()
  {
    OdCmColor color;
    color.setColorMethod(OdCmColorValue::kByBlock);
    return color;
  }
};

// Layer "0" and by-block colours of the block's entities take the reference's, or its layer's
// colour where the reference has its colour by layer; attribute definitions are left out.
TEST_F(ExplodeVariantTest, ABlockReferencesGeometryTakesItsByBlockProperties)
{
  const OdDbObjectId layerA = addLayer(OD_T("A"), 5);
  const OdDbObjectId layerB = addLayer(OD_T("B"), 4);
  const OdDbObjectId blockId = addBlock(OD_T("B1"));
  OdDbLinePtr onZero = OdDbLine::createObject();
  onZero->setEndPoint(OdGePoint3d(1, 0, 0));
  append(blockId, onZero.get());
  onZero->setLayer(db->getLayerZeroId());
  onZero->setColor(byBlock());
  OdDbLinePtr onB = OdDbLine::createObject();
  onB->setEndPoint(OdGePoint3d(0, 1, 0));
  append(blockId, onB.get());
  onB->setLayer(layerB);
  onB->setColor(byBlock());
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setTag(OD_T("TAG"));
  definition->setTextString(OD_T("value"));
  append(blockId, definition.get());
  // The block's entities closed, so that the explode opens them.
  onZero = nullptr;
  onB = nullptr;
  definition = nullptr;

  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  add(reference.get(), db->getModelSpaceId());
  reference->setLayer(layerA);
  reference->setColorIndex(1);
  auto lines = [&]() {
    OdRxObjectPtrArray parts;
    EXPECT_EQ(eOk, reference->explodeGeometry(parts));
    std::vector<OdDbLinePtr> found;
    for (const OdRxObjectPtr& part : parts) {
      EXPECT_TRUE(OdDbAttributeDefinition::castFrom(part.get()).isNull());
      if (OdDbLinePtr line = OdDbLine::castFrom(part.get())) found.push_back(line);
    }
    EXPECT_EQ(2u, parts.size());
    return found;
  };
  std::vector<OdDbLinePtr> found = lines();
  ASSERT_EQ(2u, found.size());
  EXPECT_EQ(layerA, found[0]->layerId());
  EXPECT_EQ(1, found[0]->colorIndex());
  EXPECT_EQ(layerB, found[1]->layerId());
  EXPECT_EQ(1, found[1]->colorIndex());
  // With its colour by layer, a line on another layer takes the reference layer's colour.
  OdCmColor byLayer;
  byLayer.setColorMethod(OdCmColorValue::kByLayer);
  reference->setColor(byLayer);
  found = lines();
  ASSERT_EQ(2u, found.size());
  EXPECT_TRUE(found[0]->color().isByLayer());
  EXPECT_EQ(layerB, found[1]->layerId());
  EXPECT_EQ(5, found[1]->colorIndex());
  // The ordinary explode keeps the block's entities as they are, attribute definition too.
  OdRxObjectPtrArray plain;
  ASSERT_EQ(eOk, reference->explode(plain));
  ASSERT_EQ(3u, plain.size());
  EXPECT_TRUE(OdDbEntity::castFrom(plain[0].get())->color().isByBlock());
}

// A dimension's explode leaves out the points of its block and resolves its by-block colours.
TEST_F(ExplodeVariantTest, ADimensionLeavesOutItsPoints)
{
  const OdDbObjectId blockId = addBlock(OD_T("*D"));
  for (int i = 0; i < 2; ++i) {
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(OdGePoint3d(i, 0, 0));
    append(blockId, point.get());
  }
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  append(blockId, line.get());
  line->setColor(byBlock());
  line = nullptr;
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  add(dimension.get(), db->getModelSpaceId());
  dimension->setBlockId(blockId, false);
  dimension->setColorIndex(2);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, dimension->explode(parts));
  ASSERT_EQ(1u, parts.size());
  OdDbLinePtr made = OdDbLine::castFrom(parts[0].get());
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(2, made->colorIndex());
}

// A spline leader explodes to a spline, not to a polyline.
TEST_F(ExplodeVariantTest, ASplineLeaderGivesASpline)
{
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  add(leader.get(), db->getModelSpaceId());
  leader->appendVertex(OdGePoint3d(0, 0, 0));
  leader->appendVertex(OdGePoint3d(2, 1, 0));
  leader->appendVertex(OdGePoint3d(4, 0, 0));
  leader->setToSplineLeader();
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, leader->explode(parts));
  int splines = 0;
  for (const OdRxObjectPtr& part : parts) {
    if (!OdDbSpline::castFrom(part.get()).isNull()) ++splines;
    EXPECT_NE(std::string("AcDb2dPolyline"), textOf(part->isA()->getClassName()));
    EXPECT_NE(std::string("AcDb3dPolyline"), textOf(part->isA()->getClassName()));
  }
  EXPECT_EQ(1, splines);
}

// An entity whose world draw is the function it holds.
class DrawnBy : public OdDbEntity
{
public:
  explicit DrawnBy(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  std::function<void(OdGiWorldGeometry&)> m_draw;
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    m_draw(draw->geometry());
    return true;
  }
};
typedef OdObjectWithImpl<DrawnBy, OdDbEntityImpl> DrawnByObject;

class ExplodeConveyorTest : public ExplodeVariantTest
{
protected:
  OdSmartPtr<DrawnBy> drawnBy(std::function<void(OdGiWorldGeometry&)> draw)
  {
    OdSmartPtr<DrawnBy> made(static_cast<DrawnBy*>(new DrawnByObject()), kOdRxObjAttach);
    made->m_draw = std::move(draw);
    add(made.get(), db->getModelSpaceId());
    return made;
  }
  static void translated(OdGiWorldGeometry& geometry, const std::function<void()>& body)
  {
    geometry.pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
    body();
    geometry.popModelTransform();
  }
};

// The traits stay as the entity set them, by layer and by block, on a layer that is off and
// frozen and for an invisible entity alike.
TEST_F(ExplodeConveyorTest, EveryEntityGivesItsDrawnTraits)
{
  const OdDbObjectId hidden = addLayer(OD_T("Hidden"), 3);
  {
    OdDbLayerTableRecordPtr layer = hidden.openObject(OdDbObject::kForWrite);
    layer->setIsOff(true);
    layer->setIsFrozen(true);
  }
  const OdGePoint3d ends[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
  OdSmartPtr<DrawnBy> entity = drawnBy([&](OdGiWorldGeometry& geometry) { geometry.polyline(2, ends); });
  entity->setLayer(hidden);
  entity->setVisibility(1);
  for (const OdCmColor& color : {byBlock(), OdCmColor()}) {
    entity->setColor(color);
    OdRxObjectPtrArray parts;
    ASSERT_EQ(eOk, OdGiDrawObjectForExplode().explode(entity.get(), parts));
    ASSERT_EQ(1u, parts.size());
    OdDbLinePtr line = OdDbLine::castFrom(parts[0].get());
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(hidden, line->layerId());
    EXPECT_EQ(color.isByBlock() ? 0 : 256, line->colorIndex());
  }
  // The conveyor's stage classes are there (loaded with the graphics-interface module when
  // they were not) and stay for the rest of the run.
  EXPECT_NE(nullptr, OdGiModelToViewProc::desc());
}

// Primitives taken at the entry are in model coordinates; a world line goes down the conveyor
// and arrives as it was given, whatever the model transform.
TEST_F(ExplodeConveyorTest, AWorldLineStaysWhereItWasDrawn)
{
  const OdGePoint3d ends[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0)};
  const OdGePoint3d world[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
  OdSmartPtr<DrawnBy> entity = drawnBy([&](OdGiWorldGeometry& geometry) {
    translated(geometry, [&]() {
      geometry.polyline(2, ends);
      geometry.worldLine(world);
    });
  });
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, OdGiDrawObjectForExplode().explode(entity.get(), parts));
  ASSERT_EQ(2u, parts.size());
  OdDbLinePtr model = OdDbLine::castFrom(parts[0].get()), line = OdDbLine::castFrom(parts[1].get());
  ASSERT_FALSE(model.isNull());
  ASSERT_FALSE(line.isNull());
  EXPECT_TRUE(model->startPoint().isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(model->endPoint().isEqualTo(OdGePoint3d(10, 1, 0)));
  EXPECT_TRUE(line->startPoint().isEqualTo(world[0]));
  EXPECT_TRUE(line->endPoint().isEqualTo(world[1]));
}

// An entity whose world draw draws a line and asks for a viewport draw (unless told it is done),
// which draws a circle and a line in eye coordinates.
class ViewportDrawn : public OdDbEntity
{
public:
  explicit ViewportDrawn(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  bool m_worldDone = false;
  bool m_asksForTheViewport = false;
  mutable int m_viewportDraws = 0;
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    const OdGePoint3d ends[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    draw->geometry().polyline(2, ends);
    return m_worldDone;
  }
  void subViewportDraw(OdGiViewportDraw* draw) const override
  {
    ++m_viewportDraws;
    draw->geometry().circle(OdGePoint3d(5, 5, 0), 2.0, OdGeVector3d::kZAxis);
    const OdGePoint3d eye[2] = {OdGePoint3d(0, 3, 0), OdGePoint3d(0, 4, 0)};
    draw->geometry().polylineEye(2, eye);
    if (m_asksForTheViewport) draw->viewport();
  }
};
typedef OdObjectWithImpl<ViewportDrawn, OdDbEntityImpl> ViewportDrawnObject;

// An entity in the drawing whose world draw asks for more is drawn through its viewport draw
// too, by the base collector and the R12 one; one whose world draw is done is not.
TEST_F(ExplodeConveyorTest, AWorldDrawThatAsksForMoreIsFollowedByTheViewportDraw)
{
  OdSmartPtr<ViewportDrawn> entity(static_cast<ViewportDrawn*>(new ViewportDrawnObject()), kOdRxObjAttach);
  add(entity.get(), db->getModelSpaceId());
  for (const bool r12 : {false, true}) {
    SCOPED_TRACE(r12 ? "R12" : "base");
    entity->m_viewportDraws = 0;
    OdRxObjectPtrArray parts;
    if (r12) ASSERT_EQ(eOk, OdGiDrawObjectForExplodeAsR12(db, 0.0).explode(entity.get(), parts));
    else ASSERT_EQ(eOk, OdGiDrawObjectForExplode().explode(entity.get(), parts));
    EXPECT_EQ(1, entity->m_viewportDraws);
    ASSERT_EQ(3u, parts.size());
    OdDbLinePtr line = OdDbLine::castFrom(parts[0].get()), eyeLine = OdDbLine::castFrom(parts[2].get());
    OdDbCirclePtr circle = OdDbCircle::castFrom(parts[1].get());
    ASSERT_FALSE(line.isNull());
    ASSERT_FALSE(circle.isNull());
    ASSERT_FALSE(eyeLine.isNull());
    EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d(5, 5, 0)));
    EXPECT_EQ(2.0, circle->radius());
    // No view: eye coordinates are world coordinates.
    EXPECT_TRUE(eyeLine->startPoint().isEqualTo(OdGePoint3d(0, 3, 0)));
    EXPECT_TRUE(eyeLine->endPoint().isEqualTo(OdGePoint3d(0, 4, 0)));
    EXPECT_EQ(entity->layerId(), circle->layerId());
  }
  // An explode has no viewport: a viewport draw that asks for one leaves the world draw's line
  // alone (none of its own half-way output), as a raster image's does.
  entity->m_asksForTheViewport = true;
  for (const bool r12 : {false, true}) {
    SCOPED_TRACE(r12 ? "R12, asking for the viewport" : "base, asking for the viewport");
    OdRxObjectPtrArray parts;
    if (r12) ASSERT_EQ(eOk, OdGiDrawObjectForExplodeAsR12(db, 0.0).explode(entity.get(), parts));
    else ASSERT_EQ(eOk, OdGiDrawObjectForExplode().explode(entity.get(), parts));
    ASSERT_EQ(1u, parts.size());
    EXPECT_FALSE(OdDbLine::castFrom(parts[0].get()).isNull());
  }
  entity->m_asksForTheViewport = false;
  entity->m_worldDone = true;
  entity->m_viewportDraws = 0;
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, OdGiDrawObjectForExplode().explode(entity.get(), parts));
  EXPECT_EQ(0, entity->m_viewportDraws);
  ASSERT_EQ(1u, parts.size());
  EXPECT_FALSE(OdDbLine::castFrom(parts[0].get()).isNull());
}

// For R12 an ellipse is sampled at the simplifier, after the model transform: a full turn at
// R12SaveAccuracy 8 is 33 points, the last the first again, so a closed polyline of 32.
TEST_F(ExplodeConveyorTest, AnR12EllipseIsSampledWhereItIsDrawn)
{
  const OdGeEllipArc3d ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
  OdSmartPtr<DrawnBy> entity =
      drawnBy([&](OdGiWorldGeometry& geometry) { translated(geometry, [&]() { geometry.ellipArc(ellipse); }); });
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, OdGiDrawObjectForExplodeAsR12(db, 0.0).explode(entity.get(), parts));
  ASSERT_EQ(1u, parts.size());
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::castFrom(parts[0].get());
  ASSERT_FALSE(polyline.isNull());
  EXPECT_TRUE(polyline->isClosed());
  std::vector<OdGePoint3d> points;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity().get());
    ASSERT_FALSE(vertex.isNull());
    points.push_back(polyline->vertexPosition(*vertex));
  }
  ASSERT_EQ(32u, points.size());
  EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(12, 0, 0)));
  EXPECT_TRUE(points[8].isEqualTo(OdGePoint3d(10, 1, 0)));
  // A deviation that asks for more points than the accuracy gives them: each chord's middle is
  // within it of the ellipse.
  const double deviation = 0.001;
  parts.clear();
  ASSERT_EQ(eOk, OdGiDrawObjectForExplodeAsR12(db, deviation).explode(entity.get(), parts));
  ASSERT_EQ(1u, parts.size());
  polyline = OdDb2dPolyline::castFrom(parts[0].get());
  ASSERT_FALSE(polyline.isNull());
  EXPECT_TRUE(polyline->isClosed());
  points.clear();
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
    points.push_back(polyline->vertexPosition(*OdDb2dVertex::castFrom(it->entity().get())));
  ASSERT_GT(points.size(), 32u);
  for (size_t i = 0; i < points.size(); ++i) {
    const OdGePoint3d a = points[i] - OdGeVector3d(10, 0, 0), b = points[(i + 1) % points.size()] - OdGeVector3d(10, 0, 0);
    const OdGePoint3d mid((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
    // The ellipse point in the direction of the middle, by its parameter.
    const double t = std::atan2(mid.y / 1.0, mid.x / 2.0);
    const OdGePoint3d on(2.0 * std::cos(t), std::sin(t), 0);
    EXPECT_LT(mid.distanceTo(on), deviation * 1.5) << i;
  }
}

// For R12 a closed NURBS curve is sampled at R12SaveAccuracy points a control-point span and
// closes: the sampler leaves out the end that repeats the start, which is put back, so the
// polyline is closed and has no segment missing.
TEST_F(ExplodeConveyorTest, AnR12ClosedNurbsCurveGivesAClosedPolyline)
{
  const OdGeNurbCurve3d curve(OdGeEllipArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0));
  OdGePoint3d start, end;
  ASSERT_TRUE(curve.hasStartPoint(start) && curve.hasEndPoint(end));
  ASSERT_TRUE(start.isEqualTo(end));
  OdSmartPtr<DrawnBy> entity = drawnBy([&](OdGiWorldGeometry& geometry) { geometry.nurbs(curve); });
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, OdGiDrawObjectForExplodeAsR12(db, 0.0).explode(entity.get(), parts));
  ASSERT_EQ(1u, parts.size());
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::castFrom(parts[0].get());
  ASSERT_FALSE(polyline.isNull());
  EXPECT_TRUE(polyline->isClosed());
  int vertices = 0;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) ++vertices;
  // n = 8 (k - 1) + 1 points, the last the first again.
  EXPECT_EQ(8 * (curve.numControlPoints() - 1), vertices);
}

// For R12 a lightweight polyline goes down the conveyor: its plain runs become lines, its arc
// segments arcs and its wide segments filled faces; no lightweight polyline comes out.
TEST_F(ExplodeConveyorTest, AnR12PolylineIsDrawnDownTheConveyor)
{
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  polyline->addVertexAt(1, OdGePoint2d(4, 0), 0.0, 1.0, 1.0);
  polyline->addVertexAt(2, OdGePoint2d(8, 0), 1.0);
  polyline->addVertexAt(3, OdGePoint2d(12, 0));
  add(polyline.get(), db->getModelSpaceId());
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, OdGiDrawObjectForExplodeAsR12(db, 0.0).explode(polyline.get(), parts));
  std::vector<std::string> kinds;
  for (const OdRxObjectPtr& part : parts) kinds.push_back(textOf(part->isA()->getClassName()));
  EXPECT_EQ((std::vector<std::string>{"AcDbLine", "AcDbFace", "AcDbArc"}), kinds);
  ASSERT_EQ(3u, parts.size());
  OdDbFacePtr face = OdDbFace::castFrom(parts[1].get());
  OdGePoint3d corner;
  face->getVertexAt(0, corner);
  EXPECT_TRUE(corner.isEqualTo(OdGePoint3d(4, 0.5, 0)));
  OdDbArcPtr arc = OdDbArc::castFrom(parts[2].get());
  EXPECT_NEAR(2.0, arc->radius(), 1e-9);
  EXPECT_TRUE(arc->center().isEqualTo(OdGePoint3d(10, 0, 0)));
  // The full collector copies it whole.
  parts.clear();
  ASSERT_EQ(eOk, OdGiDrawObjectForExplode().explode(polyline.get(), parts));
  ASSERT_EQ(1u, parts.size());
  EXPECT_FALSE(OdDbPolyline::castFrom(parts[0].get()).isNull());
}

}  // namespace odGiDrawObjectForExplodeTestFile
}  // namespace
