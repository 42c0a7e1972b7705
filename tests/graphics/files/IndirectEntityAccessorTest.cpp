// The indirect entity accessor of drawing databases, reached through the drawing context.
#include <vector>
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/entities/OdDbLine.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/services/OdDbLongTransaction.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiIndirectEntityDataForLongTransaction.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"
#include "tests/graphics/files/LongTransactionSupport.h"
#include "tests/support/test_data.h"

namespace
{
// One sample drawing gives a block, a layout and a viewport, and the test puts the same questions
// to the accessor directly and then through a view that was handed the context.
TEST(IndirectEntityAccessor, TheContextOffersItAndItKnowsTheKindsAndSpacesOfTheDrawing)
{
  const std::string sample = "dwg/r2000/sample_AC1015.dwg";
  MC_REQUIRE_SAMPLE(sample);
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path(sample)));
  ASSERT_FALSE(db.isNull());
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  // The accessor is asked of the context and not built here, so a context that stops offering one
  // fails at the assertion below.
  OdGiIndirectEntityAccessorPtr accessor = OdGiIndirectEntityAccessor::castFrom(&context);
  ASSERT_FALSE(accessor.isNull());

  // Each object leads to the next: the paper space block names its layout, and the layout lists
  // its viewports. The assertions stop the test before a null or an empty list is used.
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  OdDbLayoutPtr layout = OdDbLayout::castFrom(paper->getLayoutId().openObject().get());
  ASSERT_FALSE(layout.isNull());
  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  ASSERT_FALSE(viewports.empty());
  OdDbObjectPtr viewport = viewports[0].openObject();
  struct Case
  {
    // A bare pointer. The smart pointers declared above the table keep these objects alive while
    // the cases run.
    const OdRxObject* object;
    int kind;
    bool is;
  } cases[] = {
      {paper.get(), OdGiIndirectEntityAccessor::kBlockTableRecord, true},
      {paper.get(), OdGiIndirectEntityAccessor::kViewport, false},
      {layout.get(), OdGiIndirectEntityAccessor::kLayout, true},
      {viewport.get(), OdGiIndirectEntityAccessor::kViewport, true},
      {viewport.get(), OdGiIndirectEntityAccessor::kBlockReference, false},
      {nullptr, OdGiIndirectEntityAccessor::kViewport, false},
      {viewport.get(), 14, false},
      {viewport.get(), -1, false},
  };
  // The viewport answers true to its own kind but false to 14 and -1, and a null object answers
  // false as well. An unknown kind or a missing object is therefore a plain no; a raised error
  // would fail the test.
  for (const Case& c : cases) EXPECT_EQ(c.is, accessor->isKind(c.object, c.kind)) << "kind " << c.kind;

  // The accessor deals in stubs and not in object ids, so the expected ids are compared by their
  // stubs. A null database gives a null stub.
  EXPECT_EQ(db->getModelSpaceId().stub(), accessor->modelSpaceId(db.get()));
  EXPECT_EQ(db->getPaperSpaceId().stub(), accessor->paperSpaceId(db.get()));
  EXPECT_EQ(nullptr, accessor->modelSpaceId(nullptr));
  // The active layout is reached by a second route, the active block's own layout id, so the
  // expected value does not come from the accessor under test.
  OdDbBlockTableRecordPtr active = OdDbBlockTableRecord::castFrom(db->getActiveLayoutBTRId().openObject().get());
  ASSERT_FALSE(active.isNull());
  EXPECT_EQ(active->getLayoutId().stub(), accessor->activeLayoutId(db.get()));

  // A view drawing with the context knows a viewport entity when it sees one, as the drawable
  // the context opens for it.
  auto view = OdRxObjectImpl<OdGsBaseVectorizeView>::createObject();
  // The drawable is opened before the view gets its context. The same drawable is then asked about
  // twice, and only the context can account for the answer changing from false to true.
  OdGiDrawablePtr drawable = context.openDrawable(viewports[0].stub());
  ASSERT_FALSE(drawable.isNull());
  EXPECT_FALSE(view->isIndirectEntity(drawable.get(), OdGsBaseVectorizeView::kViewportEntity)) << "no context yet";
  view->setUserGiContext(&context);
  EXPECT_TRUE(view->isIndirectEntity(drawable.get(), OdGsBaseVectorizeView::kViewportEntity));
  EXPECT_FALSE(view->isIndirectEntity(context.openDrawable(paper->objectId().stub()).get(),
                                      OdGsBaseVectorizeView::kViewportEntity));
  EXPECT_TRUE(accessor->isKind(context.openDrawable(paper->objectId().stub()).get(),
                               OdGiIndirectEntityAccessor::kBlockTableRecord));
  // The view goes first, while the context it was given and the database behind that context are
  // still alive.
  view.release();
}

// Counts the databases it hears going; with a reactor to let go of, detaches and drops it on
// the first one, as a watcher that forgets a database does.
struct UnloadTarget : OdGiIndirectEntityAccessor::DatabaseUnloadReactor
{
  // Addresses to count and compare only. The databases are gone or going when these are read, so
  // they must not be dereferenced.
  std::vector<OdRxObject*> gone;
  // Null makes the target a plain counter. When set, it is the reactor that is given up during the
  // first call.
  OdRxObjectPtr held;
  void databaseUnloaded(OdRxObject* database) override
  {
    // Recorded before the early return, so the call is counted whether or not there is a reactor
    // to let go of.
    gone.push_back(database);
    if (held.isNull()) return;
    // Detaching comes before the release because it needs a live reactor. The release may destroy
    // the reactor whose notification is still running, so nothing after it touches the reactor.
    OdGsIndirectEntityAccessorForDbDatabase::instance()->detachUnloadReactor(database, held.get());
    held.release();
  }
};

// Two databases share one target. Any call from the detached one would show up in the same list as
// the call expected from the watched one.
TEST(IndirectEntityAccessor, AnUnloadReactorTellsItsTargetWhenItsDatabaseGoesUntilItIsDetached)
{
  FrontEndKit kit;
  OdGiIndirectEntityAccessor* accessor = OdGsIndirectEntityAccessorForDbDatabase::instance();
  UnloadTarget target;
  OdDbDatabasePtr watched = kit.host().createDatabase(true, 1);
  OdDbDatabasePtr detached = kit.host().createDatabase(true, 1);
  // Taken now because the smart pointer is null after its release, and the address is still needed
  // to tell which database was reported.
  OdRxObject* const watchedAddress = watched.get();
  // With null as the second argument the accessor makes a reactor itself and returns it.
  OdRxObjectPtr first = accessor->attachUnloadReactor(watched.get(), nullptr, &target);
  ASSERT_FALSE(first.isNull());
  OdRxObjectPtr second = accessor->attachUnloadReactor(detached.get(), nullptr, &target);
  ASSERT_FALSE(second.isNull());
  EXPECT_NE(first.get(), second.get());
  // A reactor given is attached as it is.
  EXPECT_EQ(first.get(), accessor->attachUnloadReactor(detached.get(), first.get(), &target).get());
  // At this point the first reactor is on both databases and the second on one. After these two
  // calls only the first is left, on the watched database, so the releases below bring the count
  // to 0 and then to 1.
  accessor->detachUnloadReactor(detached.get(), second.get());
  accessor->detachUnloadReactor(detached.get(), first.get());
  detached.release();
  EXPECT_TRUE(target.gone.empty());
  watched.release();
  ASSERT_EQ(1u, target.gone.size());
  EXPECT_EQ(watchedAddress, target.gone[0]);

  // The target may detach the reactor and drop the last reference to it while it hears.
  UnloadTarget forgetting;
  OdDbDatabasePtr third = kit.host().createDatabase(true, 1);
  forgetting.held = accessor->attachUnloadReactor(third.get(), nullptr, &forgetting);
  ASSERT_FALSE(forgetting.held.isNull());
  // A count of one shows that attaching leaves no counted reference with the database. The release
  // inside the callback therefore really drops the last one.
  EXPECT_EQ(1, forgetting.held->numRefs());
  third.release();
  EXPECT_EQ(1u, forgetting.gone.size());
  EXPECT_TRUE(forgetting.held.isNull());

  // Anything but a drawing database is refused with the wrong-class error.
  for (OdRxObject* notADatabase : {static_cast<OdRxObject*>(nullptr), first.get()}) {
    // A null pointer and a live object of another class must fail alike. An error of a type other
    // than OdError would pass the handler by and fail the test.
    try {
      accessor->attachUnloadReactor(notADatabase, nullptr, &target);
      ADD_FAILURE() << "attach accepted a non-database";
    } catch (const OdError& e) {
      EXPECT_EQ(eNotThatKindOfClass, e.code());
    }
    try {
      accessor->detachUnloadReactor(notADatabase, first.get());
      ADD_FAILURE() << "detach accepted a non-database";
    } catch (const OdError& e) {
      EXPECT_EQ(eNotThatKindOfClass, e.code());
    }
  }
}

// A line from the origin to (1, 1) appended to model space.
OdDbObjectId appendLine(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  // Only the end point is set; the start at the origin is the new line's default.
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  return space->appendEntity(line.get());
}
}  // namespace

// The retention mode holds every resident object of the drawing once (not the drawing's own
// object) until it goes back to 0, and lets go of them when the drawing goes.
TEST(IndirectEntityAccessor, RetentionHoldsTheResidentObjectsUntilTheModeGoesBackToZero)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  const OdDbObjectId lineId = appendLine(db.get());
  // Read straight from the stub and not opened, so this pointer adds no reference of its own to
  // the count taken next.
  OdRxObject* line = lineId.stub()->object();
  ASSERT_NE(nullptr, line);
  // A baseline, not an assumed number: the checks below expect exactly one more while the mode is
  // on and this same count once it is off.
  const OdInt32 refs = line->numRefs();
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdGiIndirectEntityAccessorPtr accessor = OdGiIndirectEntityAccessor::castFrom(&context);
  ASSERT_FALSE(accessor.isNull());

  // A null database is accepted and changes nothing, so this drawing's mode stays 0.
  accessor->setDatabaseObjectRetention(nullptr);
  EXPECT_EQ(0, impl->objectRetention());
  accessor->setDatabaseObjectRetention(db.get());
  EXPECT_EQ(1, impl->objectRetention());
  EXPECT_TRUE(impl->isRetained(lineId.stub()));
  EXPECT_TRUE(impl->isRetained(db->getModelSpaceId().stub()));
  // A counted reference from the database to itself would keep its own count from reaching zero.
  EXPECT_FALSE(impl->isRetained(db->objectId().stub()));
  EXPECT_EQ(refs + 1, line->numRefs());
  // Already current: nothing happens, and a second pass would not hold anything twice.
  EXPECT_EQ(0, impl->setObjectRetention(1));
  accessor->setDatabaseObjectRetention(db.get());
  EXPECT_EQ(refs + 1, line->numRefs());

  // The result tells whether the mode changed: 1 here for going from 1 to 0, then 0 below for
  // asking for 0 again.
  EXPECT_EQ(1, impl->setObjectRetention(0));
  EXPECT_FALSE(impl->isRetained(lineId.stub()));
  EXPECT_EQ(refs, line->numRefs());
  EXPECT_EQ(0, impl->setObjectRetention(0));
  // Held objects do not outlive their database (the sanitizer build checks the release).
  EXPECT_EQ(1, impl->setObjectRetention(1));
}

TEST(IndirectEntityAccessor, TheDatabaseNumberIsTheDatabasesOwnInteger)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdGiIndirectEntityAccessorPtr accessor = OdGiIndirectEntityAccessor::castFrom(&context);
  ASSERT_FALSE(accessor.isNull());
  EXPECT_EQ(0, accessor->databaseNumber(db.get()));
  // Written straight into the field, so the accessor's answer can only come from there. The value
  // needs more than 16 bits: cut to 16 it would read back as 1 and fail.
  OdDbDatabaseImpl::getImpl(db.get())->m_databaseNumber = 0x7fff0001;
  EXPECT_EQ(0x7fff0001, accessor->databaseNumber(db.get()));
  EXPECT_EQ(0, accessor->databaseNumber(nullptr));
}

// The long-transaction data: handed out for a long transaction (or a drawable standing for one)
// and for no object; none for other objects and for the kinds without data here.
TEST(IndirectEntityAccessor, TheLongTransactionDataAnswersForTheWorkSet)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  const OdDbObjectId lineId = appendLine(db.get());
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  // The line is checked out of model space into model space. The call fills in the id of the long
  // transaction, which the rest of the test works from.
  ASSERT_EQ(eOk, checkOutInto(db->getModelSpaceId(), {lineId}, ltId, *refused));
  OdDbObjectPtr lt = ltId.openObject();
  ASSERT_FALSE(lt.isNull());
  OdDbObjectId cloneId;
  {
    // The entry goes in with the original line as its key and no value; a successful lookup fills
    // in the clone's id.
    OdDbIdMapEntry entry(lineId, OdDbObjectId());
    ASSERT_TRUE(OdDbLongTransaction::castFrom(lt.get())->cloneMap()->lookup(entry));
    cloneId = entry.value();
  }

  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdGiIndirectEntityAccessorPtr accessor = OdGiIndirectEntityAccessor::castFrom(&context);
  ASSERT_FALSE(accessor.isNull());
  OdDbObjectPtr line = lineId.openObject();
  struct Case
  {
    const OdRxObject* object;
    int kind;
    bool data;
  } cases[] = {
      {lt.get(), OdGiIndirectEntityAccessor::kLongTransaction, true},
      {nullptr, OdGiIndirectEntityAccessor::kLongTransaction, true},
      {line.get(), OdGiIndirectEntityAccessor::kLongTransaction, false},
      {lt.get(), OdGiIndirectEntityAccessor::kViewport, false},
      {lt.get(), OdGiIndirectEntityAccessor::kAttribute, false},
      {lt.get(), OdGiIndirectEntityAccessor::kXline, false},
      {lt.get(), 14, false},
  };
  // The same long transaction gives data for its own kind and none for the others, so the object
  // alone does not decide. A null object still gets data when the kind is right.
  for (const Case& c : cases)
    EXPECT_EQ(c.data, accessor->getData(c.object, c.kind) != nullptr) << "kind " << c.kind;

  // The accessor returns a general data pointer; the cast gives null, caught below, if it is not
  // the long-transaction sort.
  auto* data = dynamic_cast<OdGiIndirectEntityDataForLongTransaction*>(
      accessor->getData(lt.get(), OdGiIndirectEntityAccessor::kLongTransaction));
  ASSERT_NE(nullptr, data);
  EXPECT_EQ(1, data->dataVersion());
  // The drawable the context hands out for the long transaction answers as the object does.
  OdGiDrawablePtr drawable = context.openDrawable(ltId.stub());
  ASSERT_FALSE(drawable.isNull());
  for (const OdRxObject* transaction : {static_cast<const OdRxObject*>(lt.get()),
                                        static_cast<const OdRxObject*>(drawable.get())}) {
    EXPECT_EQ(db->getModelSpaceId().stub(), data->blockId(transaction));
    // The work set holds the clone and not the line it was made from, though both lie in model
    // space.
    EXPECT_TRUE(data->isInWorkSet(transaction, cloneId.stub()));
    EXPECT_FALSE(data->isInWorkSet(transaction, lineId.stub()));
    std::vector<OdDbStub*> members;
    // A null iterator ends the loop at once. The list then stays empty and the comparison below
    // fails, where a dereference would crash.
    for (auto it = data->newWorkSetIterator(transaction, false, false); it && !it->done(); it->step())
      members.push_back(it->objectId());
    EXPECT_EQ(std::vector<OdDbStub*>{cloneId.stub()}, members);
    // Asked with the original line, which is outside the work set, the data still names the long
    // transaction that checked it out.
    EXPECT_EQ(ltId.stub(), data->managerId(transaction, lineId.stub()));
  }
  // The data object can be asked about any object, so it has to turn down a plain line itself,
  // with a null block and no iterator.
  EXPECT_EQ(nullptr, data->blockId(line.get()));
  EXPECT_FALSE(data->newWorkSetIterator(line.get(), true, true));
  EXPECT_EQ(nullptr, data->managerId(nullptr, nullptr));
  // Both pointers to the long transaction are let go before the manager checks it in.
  lt.release();
  drawable.release();
  ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, false));
  // The data pointer is used after the check-in, when the line that led to the long transaction
  // above no longer leads to one.
  EXPECT_EQ(nullptr, data->managerId(nullptr, lineId.stub())) << "no long transaction is current";
}
