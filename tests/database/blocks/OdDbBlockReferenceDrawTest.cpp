// Block reference drawing: the block's entities as nested drawables under the block
// transform, the attributes after them (once announced in a world draw, left out while
// exploding), and the attributes' own drawing held back during a viewport draw.
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "tests/database/blocks/BlockReferenceFixture.h"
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

using BlockReferenceDraw = BlockReferenceTest;
}  // namespace

TEST_F(BlockReferenceDraw, DrawsTheBlockUnderItsTransformThenTheAttributes)
{
  {
    OdDbBlockTableRecordPtr record = block();
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    record->appendEntity(line.get());
  }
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
