// An entity whose draw fails, a vectorizer that counts what is pushed on it, and the check that a
// reference whose block holds the entity leaves the vectorizer as it was: what the tests of a
// failing draw inside a reference share.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdGiExplodeConveyorClasses.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/RecordingGiDraw.h"

// An entity whose draw fails.
class Failing : public OdDbEntity
{
public:
  explicit Failing(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  bool subWorldDraw(OdGiWorldDraw*) const override { throw OdError(eInvalidInput); }
};
typedef OdObjectWithImpl<Failing, OdDbEntityImpl> FailingObject;

// An attribute whose draw fails.
class FailingAttribute : public OdDbAttribute
{
public:
  explicit FailingAttribute(OdDbObjectImpl* impl) : OdDbAttribute(impl) {}
  bool subWorldDraw(OdGiWorldDraw*) const override { throw OdError(eInvalidInput); }
};
typedef OdObjectWithImpl<FailingAttribute, OdDbAttributeImpl> FailingAttributeObject;

// A vectorizer that counts the model transforms and clip boundaries in force.
class CountingVectorizer : private OdGiExplodeConveyorClasses, public OdGiBaseVectorizer
{
public:
  int transforms = 0;
  int clips = 0;
  void pushModelTransform(const OdGeMatrix3d& xfm) override
  {
    OdGiBaseVectorizer::pushModelTransform(xfm);
    ++transforms;
  }
  void pushModelTransform(const OdGeVector3d& normal) override
  {
    OdGiBaseVectorizer::pushModelTransform(normal);
    ++transforms;
  }
  void popModelTransform() override
  {
    OdGiBaseVectorizer::popModelTransform();
    --transforms;
  }
  void pushClipBoundary(OdGiClipBoundary* boundary) override
  {
    OdGiBaseVectorizer::pushClipBoundary(boundary);
    ++clips;
  }
  void popClipBoundary() override
  {
    OdGiBaseVectorizer::popClipBoundary();
    --clips;
  }
};

// The block given a line and, after it, an entity that fails to draw.
inline void appendLineAndFailing(OdDbBlockTableRecord& block)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  block.appendOdDbEntity(line.get());
  OdSmartPtr<Failing> failing(static_cast<Failing*>(new FailingObject()), kOdRxObjAttach);
  block.appendOdDbEntity(failing.get());
}

// A reference to a block holding a failing entity (made by `make`), at (5, 0, 0), not clipped,
// clipped (by `clip`), and clipped with an attribute, and last, the failing entities of the block
// erased, clipped with an attribute that fails (the block transform already given back, the clip
// still in force), drawn by `draw` on a counting vectorizer
// under a transform and a by-block source of its own: the failure passes out, and the
// vectorizer's transforms, clips and by-block source are as they were, also for the drawable
// drawn next.
template <class Make, class Clip, class Draw>
void expectAFailingDrawLeavesTheVectorizer(OdDbDatabase* db, Make make, Clip clip, Draw draw)
{
  struct Case { bool clipped, attributed, attributeFails; };
  for (const Case k : {Case{false, false, false}, Case{true, false, false}, Case{true, true, false},
                       Case{true, true, true}}) {
    SCOPED_TRACE(std::string(k.clipped ? "clipped" : "not clipped") + (k.attributed ? ", attributes" : "") +
                 (k.attributeFails ? ", the attribute fails" : ""));
    OdDbBlockReferencePtr reference = make();
    reference->setPosition(OdGePoint3d(5, 0, 0));
    if (k.attributeFails) {
      // The block's entities draw cleanly: the attribute alone fails.
      OdDbBlockTableRecordPtr block = reference->blockTableRecord().openObject(OdDbObject::kForRead);
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
        if (dynamic_cast<Failing*>(it->entity().get())) it->objectId().openObject(OdDbObject::kForWrite)->erase();
    }
    if (k.attributed) {
      OdDbAttributePtr tag =
          k.attributeFails ? OdDbAttributePtr(static_cast<OdDbAttribute*>(new FailingAttributeObject()), kOdRxObjAttach)
                           : OdDbAttribute::createObject();
      tag->setTag(OD_T("T"));
      tag->setTextString(OD_T("A"));
      reference->appendAttribute(tag.get());
    }
    if (k.clipped) clip(reference.get());
    OdStaticRxObject<RecordingGiContext> context;
    context.m_database = db;
    CountingVectorizer vectorizer;
    vectorizer.setContext(&context);
    vectorizer.startVectorization();
    const OdGeMatrix3d outer = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
    vectorizer.pushModelTransform(outer);
    const OdGiSubEntityTraitsValues source;
    vectorizer.setByBlockTraits(&source);
    const auto expectAsBefore = [&] {
      EXPECT_EQ(1, vectorizer.transforms);
      EXPECT_TRUE(vectorizer.getModelToWorldTransform().isEqualTo(outer));
      EXPECT_EQ(0, vectorizer.clips);
      EXPECT_FALSE(vectorizer.isClipping());
      EXPECT_EQ(&source, vectorizer.byBlockTraits());
    };
    EXPECT_THROW(draw(vectorizer, reference.get()), OdError);
    expectAsBefore();
    OdDbLinePtr next = OdDbLine::createObject();
    next->setEndPoint(OdGePoint3d(1, 0, 0));
    OdDbEntityDrawable drawn(next.get());
    vectorizer.draw(&drawn);
    expectAsBefore();
    vectorizer.popModelTransform();
    vectorizer.finishVectorization();
    vectorizer.setContext(nullptr);
  }
}
