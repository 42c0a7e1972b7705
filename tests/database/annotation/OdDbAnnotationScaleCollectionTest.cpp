// The annotation-scale collections of a real drawing: contexts by name and by id, adding and
// removing scales in the scale list, the current context and the iterators.
#include <gtest/gtest.h>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbAnnotationScaleCollection.h"
#include "database/annotation/OdDbAnnotationScaleViewCollection.h"
#include "database/annotation/OdDbScale.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
class AnnotationScaleCollectionTest : public DbModuleTest
{
protected:
  std::unique_ptr<TestDatabase> db;
  OdDbObjectContextCollection* scales = nullptr;
  OdDbObjectContextCollection* views = nullptr;

  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    db = std::make_unique<TestDatabase>(true);
    OdDbObjectContextManagerPtr manager = db->database()->objectContextManager();
    scales = manager->contextCollection(OdString(kOdDbAnnotationScalesCollection));
    views = manager->contextCollection(OdString(kOdDbAnnotationScaleViewCollection));
    ASSERT_NE(nullptr, scales);
    ASSERT_NE(nullptr, views);
  }
  void TearDown() override
  {
    db.reset();
    DbModuleTest::TearDown();
  }
  OdDbDictionaryPtr scaleList(OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    return OdDbDictionary::castFrom(db->database()->getScaleListDictionaryId(true).openObject(mode).get());
  }
  // A new detached annotation scale of the name and units.
  static OdDbAnnotationScalePtr detached(const OdChar* name, double paper, double drawing)
  {
    OdDbAnnotationScalePtr context = OdDbAnnotationScale::createObject();
    context->setName(OdString(name));
    context->setPaperUnits(paper);
    context->setDrawingUnits(drawing);
    return context;
  }
  OdDbScalePtr scaleUnder(const OdChar* key)
  {
    return OdDbScale::castFrom(scaleList()->getAt(OdString(key)).openObject().get());
  }
};

TEST_F(AnnotationScaleCollectionTest, EachCollectionMakesContextsOfItsOwnClass)
{
  EXPECT_EQ(OdString(OD_T("ACDB_ANNOTATIONSCALES")), scales->name());
  EXPECT_EQ(OdString(OD_T("ACDB_ANNOTATIONSCALE_VIEW_COLLECTION")), views->name());
  EXPECT_TRUE(scales->isA()->isDerivedFrom(OdDbAnnotationScaleCollection::desc()));
  EXPECT_TRUE(views->isA()->isDerivedFrom(OdDbAnnotationScaleViewCollection::desc()));
  const OdDbObjectId half = scaleList()->getAt(OD_T("A1"));
  ASSERT_FALSE(half.isNull());
  struct Case
  {
    OdDbObjectContextCollection* collection;
    OdRxClass* made;
  } cases[] = {{scales, OdDbAnnotationScale::desc()}, {views, OdDbAnnotationScaleView::desc()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collection->name().ansiChars());
    OdDbObjectContextPtr byName = c.collection->getContext(OD_T("1:2"));
    ASSERT_FALSE(byName.isNull());
    EXPECT_EQ(c.made, byName->isA());
    EXPECT_EQ(OdIntPtr(half.stub()), byName->uniqueIdentifier());
    EXPECT_EQ(OdString(OD_T("1:2")), byName->getName());
    OdDbObjectContextPtr byId = c.collection->contextForId(half);
    ASSERT_FALSE(byId.isNull());
    EXPECT_EQ(c.made, byId->isA());
    EXPECT_EQ(byName->uniqueIdentifier(), byId->uniqueIdentifier());
    EXPECT_TRUE(c.collection->contextForId(OdDbObjectId()).isNull());
    EXPECT_TRUE(c.collection->getContext(OD_T("no such scale")).isNull());
    EXPECT_TRUE(c.collection->getContext(OD_T("1:2 ")).isNull());
    EXPECT_TRUE(c.collection->hasContext(OD_T("1:2")));
    EXPECT_FALSE(c.collection->hasContext(OD_T("no such scale")));
    EXPECT_EQ(eNotImplementedYet, c.collection->lockContext(byName.get()));
    EXPECT_EQ(eNotImplementedYet, c.collection->unlockContext());
    EXPECT_TRUE(c.collection->locked());
    // The iterators of both answer plain annotation scales, one per scale of the list.
    unsigned count = 0;
    OdDbObjectContextCollectionIteratorPtr it = c.collection->newIterator();
    ASSERT_FALSE(it.isNull());
    EXPECT_EQ(eOk, it->start());
    for (; !it->done(); it->next()) {
      OdDbObjectContextPtr context = it->getContext();
      ASSERT_FALSE(context.isNull());
      EXPECT_EQ(OdDbAnnotationScale::desc(), context->isA());
      ++count;
    }
    EXPECT_EQ(scaleList()->numEntries(), count);
    EXPECT_TRUE(it->getContext().isNull());
  }
}

TEST_F(AnnotationScaleCollectionTest, AddingMakesAScaleUnderTheNextKeyUnlessTheNameIsThere)
{
  ASSERT_EQ(33u, scaleList()->numEntries());
  // A name already in the list: 0, nothing added, even with other units.
  EXPECT_EQ(eOk, scales->addContext(detached(OD_T("1:2"), 3, 7).get()));
  EXPECT_EQ(33u, scaleList()->numEntries());
  EXPECT_EQ(eOk, scales->addContext(detached(OD_T("Mine"), 2, 5).get()));
  OdDbScalePtr added = scaleUnder(OD_T("D3"));
  ASSERT_FALSE(added.isNull());
  EXPECT_EQ(OdString(OD_T("Mine")), added->scaleName());
  EXPECT_DOUBLE_EQ(2, added->paperUnits());
  EXPECT_DOUBLE_EQ(5, added->drawingUnits());
  EXPECT_FALSE(added->scaleFlag());
  EXPECT_FALSE(added->isUnitScale());
  OdDbAnnotationScaleViewPtr view = OdDbAnnotationScaleView::createObject();
  view->setName(OD_T("Seen"));
  EXPECT_EQ(eOk, views->addContext(view.get()));
  EXPECT_FALSE(scaleUnder(OD_T("D4")).isNull());
  EXPECT_TRUE(scales->hasContext(OD_T("Seen")));

  // Refused with 5: null, unnamed, or of another collection's class.
  EXPECT_EQ(eInvalidInput, scales->addContext(nullptr));
  EXPECT_EQ(eInvalidInput, scales->addContext(detached(OD_T(""), 1, 1).get()));
  EXPECT_EQ(eInvalidInput, views->addContext(detached(OD_T("Plain"), 1, 1).get()));
  EXPECT_EQ(35u, scaleList()->numEntries());
}

TEST_F(AnnotationScaleCollectionTest, AKeyAlreadyTakenIsNotReplaced)
{
  // Taking "A5" out leaves 32 entries, whose next key "D2" is still in use.
  OdDbScalePtr last = scaleUnder(OD_T("D2"));
  ASSERT_FALSE(last.isNull());
  const OdString lastName = last->scaleName();
  last.release();
  {
    OdDbDictionaryPtr list = scaleList(OdDbObject::kForWrite);
    list->removeId(list->getAt(OD_T("A5")));
  }
  ASSERT_EQ(eOk, scales->addContext(detached(OD_T("New"), 1, 3).get()));
  EXPECT_EQ(lastName, scaleUnder(OD_T("D2"))->scaleName());
  ASSERT_FALSE(scaleUnder(OD_T("D3")).isNull());
  EXPECT_EQ(OdString(OD_T("New")), scaleUnder(OD_T("D3"))->scaleName());
}

TEST_F(AnnotationScaleCollectionTest, TheCurrentContextIsCachedAndClearedWithItsScale)
{
  OdDbObjectContextPtr current = scales->currentContext(nullptr);
  ASSERT_FALSE(current.isNull());
  EXPECT_EQ(OdString(OD_T("1:1")), current->getName());
  EXPECT_EQ(db->database()->getCANNOSCALE().get(), current.get());
  EXPECT_EQ(current.get(), views->currentContext(nullptr).get());

  EXPECT_EQ(eInvalidInput, scales->setCurrentContext(nullptr));
  EXPECT_EQ(eInvalidInput, scales->setCurrentContext(detached(OD_T(""), 1, 1).get()));
  EXPECT_EQ(eKeyNotFound, scales->setCurrentContext(detached(OD_T("no such scale"), 1, 1).get()));
  OdDbAnnotationScalePtr wanted = detached(OD_T("1:2"), 1, 2);
  ASSERT_EQ(eOk, scales->setCurrentContext(wanted.get()));
  OdDbObjectContextPtr half = scales->currentContext(nullptr);
  EXPECT_EQ(OdString(OD_T("1:2")), half->getName());
  EXPECT_NE(static_cast<OdDbObjectContext*>(wanted.get()), half.get());
  // CANNOSCALE itself stays.
  EXPECT_EQ(OdString(OD_T("1:1")),
            OdDbAnnotationScale::castFrom(db->database()->getCANNOSCALE().get())->getName());

  // Removing the current scale clears the cache; the entry leaves the list, the scale stays.
  const OdDbObjectId halfId = scaleList()->getAt(OD_T("A1"));
  EXPECT_EQ(eOk, scales->removeContext(OD_T("1:2")));
  EXPECT_FALSE(scales->hasContext(OD_T("1:2")));
  EXPECT_FALSE(halfId.isErased());
  EXPECT_EQ(OdString(OD_T("1:1")), scales->currentContext(nullptr)->getName());
  EXPECT_EQ(eKeyNotFound, scales->removeContext(OD_T("1:2")));
}

TEST_F(AnnotationScaleCollectionTest, AnEntryThatIsNoScaleIsSkippedByLookupsAndRefusedByTheScans)
{
  {
    OdDbXrecordPtr other = OdDbXrecord::createObject();
    scaleList(OdDbObject::kForWrite)->setAt(OD_T("A00"), other.get());
  }
  EXPECT_FALSE(scales->getContext(OD_T("1:4")).isNull());
  unsigned count = 0, contexts = 0;
  for (OdDbObjectContextCollectionIteratorPtr it = scales->newIterator(); !it->done(); it->next()) {
    ++count;
    if (!it->getContext().isNull()) ++contexts;
  }
  EXPECT_EQ(34u, count);
  EXPECT_EQ(33u, contexts);
  EXPECT_THROW(scales->hasContext(OD_T("1:4")), OdError_NotThatKindOfClass);
  EXPECT_THROW(scales->removeContext(OD_T("1:4")), OdError_NotThatKindOfClass);
}

}  // namespace
