// Block reference drawing: the block's entities as nested drawables under the block
// transform and the reference's clip, the attributes after them (once announced in a world
// draw, left out while exploding), and the attributes' own drawing held back during a
// viewport draw.
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "tests/database/blocks/BlockReferenceFixture.h"
#include "tests/database/blocks/FailingDraw.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
// Logs each nested drawable by the class of its entity, and the start of the attributes.
class NestedLog : public RecordingWorldDraw
{
public:
  void draw(const OdGiDrawable* drawable) override
  {
    const OdDbEntity* entity = OdDbEntityDrawable::entityOf(drawable);
    const OdDbAttribute* attribute = entity ? OdDbAttribute::castFrom(entity).get() : nullptr;
    std::string line = "draw ";
    if (entity)
      for (OdChar c : std::u16string(entity->isA()->getClassName().c_str())) line += char(c);
    // While drawn from a viewport draw the attribute's world drawing is held back.
    if (attribute && OdDbObjectImpl::getImpl(attribute) &&
        static_cast<OdDbAttributeImpl*>(OdDbObjectImpl::getImpl(attribute))->m_drawingSuppressed)
      line += " held";
    add(line);
  }
  void startAttributesSegment() override { add("attributes"); }
};

class NestedViewportLog : public RecordingViewportDraw
{
public:
  explicit NestedViewportLog(NestedLog& world) : RecordingViewportDraw(world), m_nested(world) {}
  void draw(const OdGiDrawable* drawable) override { m_nested.draw(drawable); }
  NestedLog& m_nested;
};

class BlockReferenceDraw : public BlockReferenceTest
{
protected:
  // The block holds one line from the origin to (1,0,0).
  void blockWithLine()
  {
    OdDbBlockTableRecordPtr record = block();
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    record->appendEntity(line.get());
  }
};

TEST_F(BlockReferenceDraw, DrawsTheBlockUnderItsTransformThenTheAttributes)
{
  blockWithLine();
  struct Case
  {
    const char* name;
    OdGePoint3d position;
    int attributes;
    OdGiRegenType regen;
    bool viewport;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"identity: no model transform", OdGePoint3d(0, 0, 0), 0, kOdGiStandardDisplay, false, {"draw AcDbLine"}},
      {"moved: the transform around the block only",
       OdGePoint3d(5, 0, 0),
       1,
       kOdGiStandardDisplay,
       false,
       {"push origin(5,0,0) x(1,0,0)", "draw AcDbLine", "pop", "attributes", "draw AcDbAttribute"}},
      {"two attributes announced once",
       OdGePoint3d(0, 0, 0),
       2,
       kOdGiForExtents,
       false,
       {"draw AcDbLine", "attributes", "draw AcDbAttribute", "draw AcDbAttribute"}},
      {"explode leaves the attributes out", OdGePoint3d(0, 0, 0), 2, kOdGiForExplode, false, {"draw AcDbLine"}},
      {"viewport draw holds the attributes' world drawing back",
       OdGePoint3d(0, 0, 0),
       1,
       kOdGiStandardDisplay,
       true,
       {"draw AcDbLine", "draw AcDbAttribute held"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbBlockReferencePtr ref = reference();
    ref->setPosition(c.position);
    for (int i = 0; i < c.attributes; ++i) ref->appendAttribute(attribute(OD_T("TAG")).get());
    OdStaticRxObject<NestedLog> world;
    world.m_regenType = c.regen;
    if (c.viewport) {
      NestedViewportLog viewport(world);
      ref->viewportDraw(&viewport);
    } else {
      EXPECT_TRUE(ref->worldDraw(&world));
    }
    EXPECT_EQ(c.expected, world.log);
    // The mark is cleared after the draw.
    for (OdDbObjectIteratorPtr it = ref->attributeIterator(); !it->done(); it->step())
      EXPECT_FALSE(static_cast<OdDbAttributeImpl*>(OdDbObjectImpl::getImpl(it->entity().get()))->m_drawingSuppressed);
  }
}

TEST_F(BlockReferenceDraw, AReferenceWithoutItsBlockDrawsNothing)
{
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  OdStaticRxObject<NestedLog> world;
  EXPECT_TRUE(ref->worldDraw(&world));
  EXPECT_TRUE(world.log.empty());
}

namespace
{
// Logs a pushed clip with its frame flag and point count.
class ClipLog : public NestedLog
{
public:
  void pushClipBoundary(OdGiClipBoundary* boundary) override
  {
    add("clip frame " + std::to_string(int(boundary->m_bDrawBoundary)) + " points " +
        std::to_string(boundary->m_Points.size()));
  }
  void popClipBoundary() override { add("unclip"); }
};
}  // namespace

TEST_F(BlockReferenceDraw, AnEnabledSpatialFilterClipsTheBlockAndTheAttributes)
{
  blockWithLine();
  struct Case
  {
    const char* name;
    bool enabled, inverted, plot;
    OdInt16 frame;
    OdGiRegenType regen;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"enabled: the clip around block and attributes", true, false, false, 2, kOdGiStandardDisplay,
       {"push origin(5,0,0) x(1,0,0)", "clip frame 1 points 3", "draw AcDbLine", "pop", "attributes",
        "draw AcDbAttribute", "unclip"}},
      {"plotting with XCLIPFRAME 2 draws no frame", true, false, true, 2, kOdGiStandardDisplay,
       {"push origin(5,0,0) x(1,0,0)", "clip frame 0 points 3", "draw AcDbLine", "pop", "attributes",
        "draw AcDbAttribute", "unclip"}},
      {"explode: clipped, no attributes", true, false, false, 0, kOdGiForExplode,
       {"push origin(5,0,0) x(1,0,0)", "clip frame 0 points 3", "draw AcDbLine", "pop", "unclip"}},
      {"disabled: no clip", false, false, false, 1, kOdGiStandardDisplay,
       {"push origin(5,0,0) x(1,0,0)", "draw AcDbLine", "pop", "attributes", "draw AcDbAttribute"}},
      {"inverted: the keyhole of the triangle", true, true, false, 1, kOdGiStandardDisplay,
       {"push origin(5,0,0) x(1,0,0)", "clip frame 1 points 10", "draw AcDbLine", "pop", "attributes",
        "draw AcDbAttribute", "unclip"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbBlockReferencePtr ref = reference();
    ref->setPosition(OdGePoint3d(5, 0, 0));
    ref->appendAttribute(attribute(OD_T("TAG")).get());
    OdDbSpatialFilterPtr filter = addClip(ref.get(), c.enabled);
    if (c.inverted) filter->setInverted(true);
    filter.release();
    db->database()->setXCLIPFRAME(c.frame);
    OdStaticRxObject<ClipLog> world;
    world.m_regenType = c.regen;
    world.m_context.m_plot = c.plot;
    EXPECT_TRUE(ref->worldDraw(&world));
    EXPECT_EQ(c.expected, world.log);
  }
}

TEST_F(BlockReferenceDraw, AnotherClassUnderSpatialIsRefused)
{
  OdDbBlockReferencePtr ref = reference();
  ref->createExtensionDictionary();
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(ref->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  OdDbDictionaryPtr filters = OdDbDictionary::createObject();
  extension->setAt(OD_T("ACAD_FILTER"), filters.get());
  filters->setAt(OD_T("SPATIAL"), OdDbDictionary::createObject().get());
  filters.release();
  extension.release();
  OdStaticRxObject<ClipLog> world;
  try {
    ref->worldDraw(&world);
    ADD_FAILURE() << "drawn";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
}

namespace
{
// Draws each nested drawable in turn (into itself), logging the entity classes met; asks to
// abort once the given number of drawables were drawn.
class DeepLog : public NestedLog
{
public:
  int abortAfter = -1;  // never when negative
  int drawn = 0;
  void draw(const OdGiDrawable* drawable) override
  {
    NestedLog::draw(drawable);
    ++drawn;
    drawable->worldDraw(this);
  }
  bool regenAbort() const override { return abortAfter >= 0 && drawn >= abortAfter; }
};

// The nested drawables and lines of the log.
std::vector<std::string> drawsAndLines(const std::vector<std::string>& log)
{
  std::vector<std::string> kept;
  for (const std::string& line : log)
    if (line.rfind("draw ", 0) == 0 || line.rfind("polyline", 0) == 0) kept.push_back(line);
  return kept;
}
}  // namespace

// A block that holds a reference to itself: the inner reference finds the block being drawn
// and draws nothing more, so each entity comes once; the block can be drawn again afterwards.
TEST_F(BlockReferenceDraw, ABlockInsertedIntoItselfDrawsItsEntitiesOnce)
{
  blockWithLine();
  {
    OdDbBlockReferencePtr inner = OdDbBlockReference::createObject();
    inner->setBlockTableRecord(blockId);
    block()->appendEntity(inner.get());
  }
  OdDbBlockReferencePtr ref = reference();
  const std::vector<std::string> once = {"draw AcDbLine", "polyline 2 (0,0,0) (1,0,0) n(0,0,1)", "draw AcDbBlockReference"};
  for (int pass = 0; pass < 2; ++pass) {
    OdStaticRxObject<DeepLog> world;
    EXPECT_TRUE(ref->worldDraw(&world));
    EXPECT_EQ(once, drawsAndLines(world.log)) << "pass " << pass;
  }
  // The record's own draw: the same walk.
  OdStaticRxObject<DeepLog> world;
  EXPECT_TRUE(block(OdDbObject::kForRead)->worldDraw(&world));
  EXPECT_EQ(once, drawsAndLines(world.log));
}

TEST_F(BlockReferenceDraw, TheBlockStopsDrawingWhenTheDrawAsksToAbort)
{
  blockWithLine();
  blockWithLine();
  OdStaticRxObject<DeepLog> world;
  world.abortAfter = 1;
  EXPECT_TRUE(block(OdDbObject::kForRead)->worldDraw(&world));
  EXPECT_EQ((std::vector<std::string>{"draw AcDbLine", "polyline 2 (0,0,0) (1,0,0) n(0,0,1)"}), drawsAndLines(world.log));
}

// A reference whose block holds an entity that fails to draw, drawn as the vectorizer's drawable
// (the failing entity nested in it): the vectorizer is left as it was.
TEST_F(BlockReferenceDraw, AFailingEntityLeavesTheVectorizerAsItWas)
{
  appendLineAndFailing(*block());
  expectAFailingDrawLeavesTheVectorizer(
      db->database(), [this] { return reference(); },
      [this](OdDbBlockReference* ref) { addClip(ref, true).release(); },
      [](CountingVectorizer& vectorizer, OdDbBlockReference* ref) {
        OdDbEntityDrawable drawn(ref);
        vectorizer.draw(&drawn);
      });
}

}  // namespace
