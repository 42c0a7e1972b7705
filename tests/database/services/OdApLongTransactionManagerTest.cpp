// The long-transaction manager: kept in the system registry while the database module runs,
// with the proxy classes filtered; its listener and class-filter lists; check-out and check-in
// of entities of a real drawing.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/services/OdApLongTransactionReactor.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/services/OdDbLongTransWorkSetIterator.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/text/OdDbMText.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/services/OdDbLongTransactionImpl.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"

// Drives the long-transaction manager through whole edits of real drawings: a check-out clones
// entities into another block, the test changes the clones, and a check-in writes the changes back
// or an abort drops them. The id that checkOut fills in ties the steps together, since the later
// calls and the state queries take it. EditDrawing supplies a fresh drawing with known ids,
// CountingListener records which notifications arrived, and small helpers open objects again by id
// to read their present state. The later tests put undo records around these steps and compare the
// work set's flags before and after.
typedef DbModuleTest LongTransactionManagerTest;

TEST_F(LongTransactionManagerTest, LivesInTheRegistryWhileTheModuleRuns)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  EXPECT_EQ(1, manager->numRefs());  // the registry's reference only
  EXPECT_EQ(OdApLongTransactionManager::desc(), manager->isA());
  EXPECT_TRUE(manager->isFiltered(OdDbProxyObject::desc()));
  // The registry held the one reference, so manager must not be used after the stop; the checks
  // below ask the lookup functions again.
  stopModule();
  EXPECT_EQ(nullptr, odApLongTransactionManager());
  EXPECT_EQ(nullptr, OdApLongTransactionManager::desc());
}

TEST_F(LongTransactionManagerTest, ClassFiltersAndListeners)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  struct Case { OdRxClass* cls; OdResult result; };
  // The two base classes are refused, while a more specific class passes even though it is no
  // entity. Adding it a second time also answers eOk, so the result does not tell whether the list
  // grew; the count further down does.
  const Case cases[] = {
      {nullptr, eNullObjectPointer},
      {OdDbObject::desc(), eWrongObjectType},
      {OdDbEntity::desc(), eWrongObjectType},
      {OdDbLayerTableRecord::desc(), eOk},
      {OdDbLayerTableRecord::desc(), eOk},  // listed once
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, manager->addClassFilter(c.cls));
  EXPECT_TRUE(manager->isFiltered(OdDbLayerTableRecord::desc()));
  // A refused class leaves nothing behind in the list.
  EXPECT_FALSE(manager->isFiltered(OdDbEntity::desc()));
  // The lists are read from the implementation class. The cast is unchecked and relies on the
  // manager being of that class.
  auto* impl = static_cast<OdApLongTransactionManagerImpl*>(manager);
  const unsigned layers = [&] {
    unsigned n = 0;
    for (OdRxClass* cls : impl->classFilters()) n += cls == OdDbLayerTableRecord::desc();
    return n;
  }();
  EXPECT_EQ(1u, layers);

  // Listeners are kept once each, in order, and removed by pointer.
  auto* a = reinterpret_cast<OdApLongTransactionReactor*>(0x10);
  // The two addresses serve as values to compare; the test calls nothing through them.
  auto* b = reinterpret_cast<OdApLongTransactionReactor*>(0x20);
  manager->addReactor(a);
  manager->addReactor(b);
  // The repeated add must neither lengthen the list nor move a from the front.
  manager->addReactor(a);
  ASSERT_EQ(2u, impl->reactors().size());
  EXPECT_EQ(a, impl->reactors()[0]);
  manager->removeReactor(a);
  // The second removal finds no a and must leave b alone.
  manager->removeReactor(a);
  ASSERT_EQ(1u, impl->reactors().size());
  EXPECT_EQ(b, impl->reactors()[0]);
}

namespace
{
// A drawing with a block "PART" of two lines and a line in model space.
struct EditDrawing
{
  // Members are initialised in the order of their declaration, so real has to stand before db,
  // which is read from it.
  RealDb real{true};
  OdDbDatabase* db = real.db();
  // Ids are kept instead of open pointers, because they stay usable while the objects are closed,
  // erased or brought back by undo.
  OdDbObjectId part, partLines[2], spaceLine;
  EditDrawing()
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("PART"));
    part = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
    // Gives up the new block before line() opens it again by id for writing.
    block.release();
    // The block's lines end at (10, 0) and (10, 1) and the model-space line at (10, 5), so an end
    // point tells which line was read.
    for (int i = 0; i < 2; ++i) partLines[i] = line(part, double(i));
    spaceLine = line(db->getModelSpaceId(), 5.0);
  }
  // Needs nothing but the block's id, which must name a block table record; being static, it also
  // serves a test that fills a block of its own.
  static OdDbObjectId line(const OdDbObjectId& blockId, double y)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, y, 0));
    line->setEndPoint(OdGePoint3d(10, y, 0));
    return block->appendEntity(line.get());
  }
};

// A null id is kept as an element. In a list for checkOut it is a divider: entities before it are
// cloned, those after it join the work set as they are.
OdArray<OdDbObjectId> idList(std::initializer_list<OdDbObjectId> ids)
{
  OdArray<OdDbObjectId> list;
  for (const OdDbObjectId& id : ids) list.append(id);
  return list;
}

// The end point of a line (the origin when the id opens no line).
OdGePoint3d endOf(const OdDbObjectId& id)
{
  // An erased line does not open here, so the origin doubles as the sign of erasure; the tests
  // give no line an end point there.
  OdDbLinePtr line = OdDbLine::castFrom(id.openObject().get());
  return line.isNull() ? OdGePoint3d::kOrigin : line->endPoint();
}

// Counts what it hears; refuses the check-out when asked to.
struct CountingListener : OdApLongTransactionReactor
{
  // Has to be set before the check-out, since it is read while the notification runs.
  bool refuse = false;
  int begins = 0, ends = 0, checkInBegins = 0, checkInEnds = 0, aborts = 0;
  void beginCheckOut(OdDbLongTransaction&, OdArray<OdDbObjectId>&) override
  {
    // Counted before the veto, so a refused check-out is counted as well.
    ++begins;
    if (refuse) veto();
  }
  void endCheckOut(OdDbLongTransaction&) override { ++ends; }
  void beginCheckIn(OdDbLongTransaction&) override { ++checkInBegins; }
  void endCheckIn(OdDbLongTransaction&) override { ++checkInEnds; }
  void abortLongTransaction(OdDbLongTransaction&) override { ++aborts; }
};
}  // namespace

TEST_F(LongTransactionManagerTest, CheckOutRefusesWhatItCannotTake)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  EditDrawing d;
  const OdDbObjectId space = d.db->getModelSpaceId();
  // Each case breaks one condition: an empty list, a null destination, or lines of PART mixed with
  // a line of model space. The last case puts the divider between the two owners and shows that
  // the one-owner rule spans both halves of the list.
  struct Case
  {
    const char* what;
    OdArray<OdDbObjectId> ids;
    OdDbObjectId destination;
    OdResult result;
  } cases[] = {
      {"no ids", OdArray<OdDbObjectId>(), space, eInvalidInput},
      {"no destination", idList({d.partLines[0]}), OdDbObjectId(), eInvalidInput},
      {"two owners", idList({d.partLines[0], d.spaceLine}), space, eInvalidOwnerObject},
      {"two owners across the null id", idList({d.partLines[0], OdDbObjectId(), d.spaceLine}), space,
       eInvalidOwnerObject},
  };
  for (Case& c : cases) {
    OdDbObjectId ltId;
    // Each case gets a map of its own, so ids recorded for one cannot show up in the next.
    OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
    EXPECT_EQ(c.result, manager->checkOut(ltId, c.ids, c.destination, *refused)) << c.what;
    // These refusals come before a transaction object exists, so the id stays null. After a veto
    // it is set and names an erased object.
    EXPECT_TRUE(ltId.isNull()) << c.what;
  }
  EXPECT_TRUE(manager->currentLongTransactionFor(d.db).isNull());

  // An object that is no entity raises; a filtered class is refused with its ids recorded.
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  // The id is valid but opens a layer record. This refusal arrives as an exception, unlike the
  // result codes above, hence the use of codeOf.
  OdArray<OdDbObjectId> layer = idList({d.db->getLayerZeroId()});
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { manager->checkOut(ltId, layer, space, *refused); }));
  // The filter stays with the manager and would refuse later check-outs of lines, so this part
  // comes last.
  ASSERT_EQ(eOk, manager->addClassFilter(OdDbLine::desc()));
  OdArray<OdDbObjectId> lines = idList({d.partLines[0], d.partLines[1]});
  EXPECT_EQ(eEntityIsExcludedFromLongTransaction, manager->checkOut(ltId, lines, space, *refused));
  for (const OdDbObjectId& id : d.partLines) {
    // The entry carries the key alone; finding it tells that the id was recorded. Both lines are
    // looked up, because the check-out must not stop recording at the first one it refuses.
    OdDbIdMapEntry entry(id, OdDbObjectId());
    EXPECT_TRUE(refused->lookup(entry));
  }
}

TEST_F(LongTransactionManagerTest, AListenersVetoEndsTheCheckOutWithNoLongTransactionLeft)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  EditDrawing d;
  OdStaticRxObject<CountingListener> firstListener, secondListener;
  CountingListener* first = &firstListener;
  CountingListener* second = &secondListener;
  // One listener refuses, yet both are expected to hear the begin and the abort: the veto does not
  // cut the round of notifications short.
  first->refuse = true;
  manager->addReactor(first);
  manager->addReactor(second);
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  OdArray<OdDbObjectId> ids = idList({d.partLines[0]});
  EXPECT_EQ(eVetoed, manager->checkOut(ltId, ids, d.db->getModelSpaceId(), *refused));
  for (const CountingListener* l : {first, second}) {
    EXPECT_EQ(1, l->begins);
    EXPECT_EQ(1, l->aborts);
    EXPECT_EQ(0, l->ends);
  }
  EXPECT_FALSE(first->isVetoed()) << "the veto is taken back after it was heard";
  EXPECT_TRUE(ltId.isErased()) << "the long transaction was made and erased";
  EXPECT_TRUE(manager->currentLongTransactionFor(d.db).isNull());
  // The listeners are local objects, so the manager has to forget them before this scope ends.
  manager->removeReactor(first);
  manager->removeReactor(second);
}

TEST_F(LongTransactionManagerTest, CheckInPutsTheEditedStateUnderTheOriginalsIds)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  OdStaticRxObject<CountingListener> listener;
  manager->addReactor(&listener);
  // A check-in changes the drawing, so each round makes a new one. The listener outlives both
  // rounds, which is why the counts at the end are 2.
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeping the clones" : "erasing the clones");
    EditDrawing d;
    OdDbObjectId ltId;
    OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
    // The first line is cloned; the second joins the work set as it is.
    OdArray<OdDbObjectId> ids = idList({d.partLines[0], OdDbObjectId(), d.partLines[1]});
    ASSERT_EQ(eOk, manager->checkOut(ltId, ids, d.db->getModelSpaceId(), *refused));
    EXPECT_EQ(ltId, manager->currentLongTransactionFor(d.db));
    // Declared outside the braces because it is needed after them; the braces close the
    // transaction before checkIn works on it.
    OdDbObjectId clone;
    {
      OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(ltId.openObject().get());
      ASSERT_FALSE(lt.isNull());
      EXPECT_EQ(d.part, lt->originBlock());
      EXPECT_EQ(d.db->getModelSpaceId(), lt->destinationBlock());
      // The map leads from original to clone: the entry goes in with its key and lookup fills in
      // the value.
      OdDbIdMapEntry entry(d.partLines[0], OdDbObjectId());
      ASSERT_TRUE(lt->cloneMap()->lookup(entry));
      clone = entry.value();
      EXPECT_EQ(d.db->getModelSpaceId(), clone.openObject()->ownerId());
      // The work set in id order: the clone and the line kept as it is, both members.
      std::vector<OdDbObjectId> members;
      for (OdDbLongTransWorkSetIteratorPtr it = lt->createWorkSetIterator(); !it->isDone(); it->moveNext()) {
        members.push_back(it->currentId());
        EXPECT_TRUE(it->currentIsPrimary());
      }
      // Sorted as the walk is, because which of the two ids is lower is not for the test to
      // assume.
      std::vector<OdDbObjectId> expected = {clone, d.partLines[1]};
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(expected, members);
      EXPECT_TRUE(lt->hasWorkSetEntry(clone));
      // The clone stands in the work set for its original, which is no member itself.
      EXPECT_FALSE(lt->hasWorkSetEntry(d.partLines[0]));
    }
    // (3, 9) is the end point of no line made by EditDrawing, so meeting it later under the
    // original's id shows that the edit was copied back.
    OdDbLine::castFrom(clone.openObject(OdDbObject::kForWrite).get())->setEndPoint(OdGePoint3d(3, 9, 0));

    ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, keep));
    ASSERT_FALSE(d.partLines[0].isErased());
    EXPECT_EQ(OdGePoint3d(3, 9, 0), endOf(d.partLines[0]));
    // The clone lay in model space, but the edited state has to return to PART.
    EXPECT_EQ(d.part, d.partLines[0].openObject()->ownerId());
    // With the clones kept the second line still ends at (10, 1). Otherwise it is erased with the
    // work set and endOf falls back to the origin.
    EXPECT_EQ(keep ? OdGePoint3d(10, 1, 0) : OdGePoint3d::kOrigin, endOf(d.partLines[1]));
    EXPECT_EQ(keep, !clone.isErased()) << "the clone";
    EXPECT_EQ(!keep, d.partLines[1].isErased()) << "a work-set entry kept as it was goes with the work set";
    EXPECT_TRUE(ltId.isErased());
    EXPECT_TRUE(manager->currentLongTransactionFor(d.db).isNull());
    // The block holds the edited line and no copy of it.
    int lines = 0;
    OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::castFrom(d.part.openObject().get());
    for (OdDbObjectIteratorPtr it = part->newIterator(); !it->done(); it->step()) ++lines;
    // Two lines when both stay, one when the second went with the work set; one more would mean
    // that the edit was added as a new line.
    EXPECT_EQ(keep ? 2 : 1, lines);
  }
  EXPECT_EQ(2, listener.begins);
  EXPECT_EQ(2, listener.ends);
  EXPECT_EQ(2, listener.checkInBegins);
  EXPECT_EQ(2, listener.checkInEnds);
  EXPECT_EQ(0, listener.aborts);
  manager->removeReactor(&listener);
  // The id of a plain line is valid but names no long transaction, so the check-in raises instead
  // of returning a code.
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] {
    OdDbIdMappingPtr map = odDbCreateIdMapping(8);
    EditDrawing d;
    manager->checkIn(d.spaceLine, *map, false);
  }));
}

namespace
{
// The id under the key of the block's extension dictionary (null for none).
OdDbObjectId entryOf(const OdDbObjectId& blockId, const OdChar* key)
{
  OdDbObjectPtr block = blockId.openObject();
  // A block without an extension dictionary ends in a null pointer here and is answered with the
  // null id, the same as for a key not found.
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(block->extensionDictionary().openObject().get());
  return dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(OdString(key));
}

// In these tests 0 is visible and 1 invisible. The id has to name an entity that is not erased.
int visibilityOf(const OdDbObjectId& id) { return OdDbEntity::castFrom(id.openObject().get())->visibility(); }

// Reads the block inserted at this moment, which a check-out given a reference replaces for the
// time of the edit.
OdDbObjectId blockOf(const OdDbObjectId& referenceId)
{
  return OdDbBlockReference::castFrom(referenceId.openObject().get())->blockTableRecord();
}

// Meant for a transaction under way: it does not ask for erased objects and expects the id map to
// be there. mappedClone below allows for both.
OdDbObjectId cloneOf(const OdDbObjectId& ltId, const OdDbObjectId& original)
{
  OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(ltId.openObject().get());
  OdDbIdMapEntry entry(original, OdDbObjectId());
  return lt.isNull() || !lt->cloneMap()->lookup(entry) ? OdDbObjectId() : entry.value();
}
}  // namespace

// An abort throws the clones away (or keeps them) and gives back what the check-out changed:
// the destination's draw order, the edited reference's block, the originals' visibility.
TEST_F(LongTransactionManagerTest, AnAbortRestoresWhatTheCheckOutChanged)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  OdStaticRxObject<CountingListener> listener;
  manager->addReactor(&listener);
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeping the clones" : "erasing the clones");
    EditDrawing d;
    const OdDbObjectId space = d.db->getModelSpaceId();
    // The argument has the draw-order table made when it is missing, so the check-out has one to
    // set aside.
    const OdDbObjectId drawOrder = OdDbBlockTableRecord::castFrom(space.openObject().get())->getSortentsTable(true)->objectId();
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(d.part);
    const OdDbObjectId referenceId =
        OdDbBlockTableRecord::castFrom(space.openObject(OdDbObject::kForWrite).get())->appendEntity(insert.get());
    // Closed here because the check-out has to change this reference.
    insert.release();
    // The second line is hidden beforehand, so an abort that simply showed every original would be
    // caught.
    OdDbEntity::castFrom(d.partLines[1].openObject(OdDbObject::kForWrite).get())->setVisibility(1);

    OdDbObjectId ltId;
    OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
    OdArray<OdDbObjectId> ids = idList({d.partLines[0], d.partLines[1]});
    // The last argument names the reference being edited; its block is the one swapped for a
    // temporary.
    ASSERT_EQ(eOk, manager->checkOut(ltId, ids, space, *refused, referenceId));
    // Looked up now, because the abort erases the transaction and cloneOf would then find nothing.
    const OdDbObjectId clones[2] = {cloneOf(ltId, d.partLines[0]), cloneOf(ltId, d.partLines[1])};
    ASSERT_FALSE(clones[0].isNull());
    ASSERT_FALSE(clones[1].isNull());
    {
      OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(ltId.openObject().get());
      // 0x21 is the 0x01 of an ordinary clone with 0x20 added.
      EXPECT_EQ(0x21, implOf(lt.get())->m_workSet[clones[1]]) << "the clone of an invisible original";
      EXPECT_EQ(0x01, implOf(lt.get())->m_workSet[clones[0]]);
    }
    // Meanwhile: the reference inserts an empty temporary block, the originals are hidden and
    // the destination's draw order is set aside.
    OdDbSymbolTableRecordPtr temporary = OdDbSymbolTableRecord::castFrom(blockOf(referenceId).openObject().get());
    ASSERT_FALSE(temporary.isNull());
    EXPECT_EQ(OdString(OD_T("PART-RefEdit0")), temporary->getName());
    // The id outlasts the pointer: the block is closed on the next line so that the abort can
    // erase it, and the id is asked about that afterwards.
    const OdDbObjectId temporaryId = temporary->objectId();
    temporary.release();
    EXPECT_EQ(1, visibilityOf(d.partLines[0]));
    // The same id now stands under the other key and the usual key is empty: the table was moved,
    // not copied.
    EXPECT_EQ(drawOrder, entryOf(space, OD_T("ACAD_REFEDIT")));
    EXPECT_TRUE(entryOf(space, OD_T("ACAD_SORTENTS")).isNull());

    ASSERT_EQ(eOk, manager->abortLongTransaction(ltId, keep));
    for (const OdDbObjectId& clone : clones) EXPECT_EQ(keep, !clone.isErased());
    // It must be the very table of before, by id, and not a new one.
    EXPECT_EQ(drawOrder, entryOf(space, OD_T("ACAD_SORTENTS")));
    EXPECT_TRUE(entryOf(space, OD_T("ACAD_REFEDIT")).isNull());
    EXPECT_EQ(d.part, blockOf(referenceId));
    EXPECT_TRUE(temporaryId.isErased());
    EXPECT_EQ(0, visibilityOf(d.partLines[0]));
    EXPECT_EQ(1, visibilityOf(d.partLines[1])) << "invisible before the edit, invisible after";
    // The original still has its first end point, whether or not the clones were kept.
    EXPECT_EQ(OdGePoint3d(10, 0, 0), endOf(d.partLines[0]));
    EXPECT_TRUE(ltId.isErased());
    EXPECT_TRUE(manager->currentLongTransactionFor(d.db).isNull());

    // A second edit takes the first free name again; what is no long transaction raises.
    ASSERT_EQ(eOk, manager->checkOut(ltId, ids, space, *refused, referenceId));
    EXPECT_EQ(OdString(OD_T("PART-RefEdit0")),
              OdDbSymbolTableRecord::castFrom(blockOf(referenceId).openObject().get())->getName());
    ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, false));
    EXPECT_EQ(d.part, blockOf(referenceId));
    EXPECT_EQ(0, visibilityOf(d.partLines[0])) << "the edited state shows";
    EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { manager->abortLongTransaction(d.spaceLine, false); }));
  }
  EXPECT_EQ(2, listener.aborts);
  manager->removeReactor(&listener);
}

// Entities of another drawing: copied in with BINDTYPE's handling of records met again, and
// checked back in under their own ids with their own drawing's records.
TEST_F(LongTransactionManagerTest, ACheckOutFromAnotherDrawingComesBackIntoIt)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  for (const OdInt16 bindType : {OdInt16(0), OdInt16(1)}) {
    SCOPED_TRACE(bindType ? "insert" : "bind");
    EditDrawing origin, work;
    // Two layers named WALL, one in each drawing. The same name with different records is the
    // clash that the two BINDTYPE values settle differently.
    OdDbObjectId layers[2];
    for (int i = 0; i < 2; ++i) {
      OdDbDatabase* db = i ? work.db : origin.db;
      OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(OD_T("WALL"));
      layers[i] = table->add(layer.get());
    }
    OdDbEntity::castFrom(origin.partLines[0].openObject(OdDbObject::kForWrite).get())->setLayer(layers[0]);
    OdResBufPtr value = OdResBuf::newRb(5003);
    value->setInt16(bindType);
    // Set in the work drawing, because that one receives the clone and meets WALL a second time.
    odDbSetSysVarByName(work.db, OD_T("BINDTYPE"), value.get());

    OdDbObjectId ltId;
    OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
    OdArray<OdDbObjectId> ids = idList({origin.partLines[0]});
    ASSERT_EQ(eOk, manager->checkOut(ltId, ids, work.db->getModelSpaceId(), *refused));
    // Kind 2 is the answer expected when the entities come from another drawing.
    EXPECT_EQ(2, OdDbLongTransaction::castFrom(ltId.openObject().get())->kind());
    // The transaction is current for the drawing that holds the clones, so this is the drawing to
    // ask about.
    EXPECT_EQ(ltId, manager->currentLongTransactionFor(work.db));
    const OdDbObjectId clone = cloneOf(ltId, origin.partLines[0]);
    ASSERT_FALSE(clone.isNull());
    EXPECT_EQ(work.db, clone.database());
    const OdDbObjectId cloneLayer = OdDbEntity::castFrom(clone.openObject().get())->layerId();
    EXPECT_EQ(work.db, cloneLayer.database());
    // With 0 the clone gets a layer of the work drawing other than its WALL; with 1 it takes that
    // WALL.
    EXPECT_EQ(bindType == 1, cloneLayer == layers[1]) << "the work drawing's own layer only for an insert";
    OdDbLine::castFrom(clone.openObject(OdDbObject::kForWrite).get())->setEndPoint(OdGePoint3d(4, 4, 0));

    ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, false));
    EXPECT_EQ(OdGePoint3d(4, 4, 0), endOf(origin.partLines[0]));
    EXPECT_EQ(origin.part, origin.partLines[0].openObject()->ownerId());
    // The line returns to the very layer record it had in its own drawing, whichever layer the
    // clone used meanwhile.
    EXPECT_EQ(layers[0], OdDbEntity::castFrom(origin.partLines[0].openObject().get())->layerId());
    EXPECT_TRUE(clone.isErased());
    EXPECT_TRUE(manager->currentLongTransactionFor(work.db).isNull());
    int lines = 0;
    OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::castFrom(origin.part.openObject().get());
    for (OdDbObjectIteratorPtr it = part->newIterator(); !it->done(); it->step()) ++lines;
    EXPECT_EQ(2, lines) << "no copy is left beside the edited line";

    // The same check-out aborted leaves the other drawing as it was.
    ASSERT_EQ(eOk, manager->checkOut(ltId, ids, work.db->getModelSpaceId(), *refused));
    // Asked anew, because the second check-out made another clone and the first one is erased.
    OdDbLine::castFrom(cloneOf(ltId, origin.partLines[0]).openObject(OdDbObject::kForWrite).get())
        ->setEndPoint(OdGePoint3d(7, 7, 0));
    ASSERT_EQ(eOk, manager->abortLongTransaction(ltId, false));
    // (4, 4) is what the earlier check-in wrote; the (7, 7) is lost with the clone.
    EXPECT_EQ(OdGePoint3d(4, 4, 0), endOf(origin.partLines[0]));

    // A transaction open in the other drawing refuses the copy; nothing is left behind.
    origin.db->startTransaction();
    // A separate id, since ltId still names the aborted transaction.
    OdDbObjectId refusedId;
    EXPECT_EQ(eTransactionIsActive, manager->checkOut(refusedId, ids, work.db->getModelSpaceId(), *refused));
    origin.db->endTransaction();
    EXPECT_TRUE(manager->currentLongTransactionFor(work.db).isNull());
    // How far the attempt got is left open: an id never set, an erased object and one that no
    // longer opens all count as nothing left.
    EXPECT_TRUE(refusedId.isNull() || refusedId.isErased() || refusedId.openObject().isNull());
    // A transaction that the copy may have begun in the work drawing must be ended again when the
    // other drawing refuses.
    EXPECT_EQ(0, work.db->numActiveTransactions());
  }
}

namespace
{
// The long transaction of the id, erased ones too (null when it does not open).
OdDbLongTransactionPtr transactionOf(const OdDbObjectId& ltId)
{
  // The second argument lets erased objects open, so the tests can still look into a transaction
  // whose creation was undone.
  return OdDbLongTransaction::castFrom(ltId.openObject(OdDbObject::kForRead, true).get());
}

// The clone the transaction's id map names for the original (null without a map or entry).
OdDbObjectId mappedClone(const OdDbObjectId& ltId, const OdDbObjectId& original)
{
  OdDbLongTransactionPtr lt = transactionOf(ltId);
  OdDbIdMapEntry entry(original, OdDbObjectId());
  // The conditions run from left to right, so the map is asked only when the transaction opened
  // and has one. After an undone check-out it has none.
  return lt.isNull() || !lt->cloneMap() || !lt->cloneMap()->lookup(entry) ? OdDbObjectId() : entry.value();
}
}  // namespace

// Undo takes a check-out back with its id map, redo brings both back, and the redone
// check-out can be taken back again.
TEST_F(LongTransactionManagerTest, UndoTakesTheCheckOutBackWithItsIdMapAndRedoBringsItBack)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  EditDrawing d;
  // Begun right before the check-out, so one undo takes back the check-out and nothing of the
  // drawing's setup.
  d.db->startUndoRecord();
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  OdArray<OdDbObjectId> ids = idList({d.partLines[0]});
  ASSERT_EQ(eOk, manager->checkOut(ltId, ids, d.db->getModelSpaceId(), *refused));
  // Kept for comparison: a redo must bring back this same clone, not make a new one.
  const OdDbObjectId clone = mappedClone(ltId, d.partLines[0]);
  ASSERT_FALSE(clone.isNull());
  // The second round undoes what the first redo brought back, so the redo itself has to record
  // enough for another undo.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round ? "after a redo" : "the first check-out");
    d.db->undo();
    EXPECT_TRUE(manager->currentLongTransactionFor(d.db).isNull());
    ASSERT_FALSE(transactionOf(ltId).isNull());
    EXPECT_EQ(nullptr, transactionOf(ltId)->cloneMap()) << "the id map goes with the check-out";
    d.db->redo();
    EXPECT_EQ(ltId, manager->currentLongTransactionFor(d.db));
    EXPECT_EQ(clone, mappedClone(ltId, d.partLines[0])) << "the id map is read back";
  }
}

// A change of the work set is taken back with its flags.
TEST_F(LongTransactionManagerTest, UndoGivesTheWorkSetItsFlagsBack)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  EditDrawing d;
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  // One line is cloned and one joins as it is, so the undo is tried on both sorts of entry.
  OdArray<OdDbObjectId> ids = idList({d.partLines[0], OdDbObjectId(), d.partLines[1]});
  ASSERT_EQ(eOk, manager->checkOut(ltId, ids, d.db->getModelSpaceId(), *refused));
  const OdDbObjectId clone = cloneOf(ltId, d.partLines[0]);
  ASSERT_FALSE(clone.isNull());
  // A copy, not a reference: a reference would follow the removals, and the last comparison would
  // set the map against itself.
  const std::map<OdDbObjectId, OdUInt8> before = implOf(transactionOf(ltId).get())->m_workSet;
  // Begun after the check-out, so the undo reaches the removals and leaves the check-out standing.
  d.db->startUndoRecord();
  {
    // Open for writing inside the braces, so that it is closed before undo restores it.
    OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(ltId.openObject(OdDbObject::kForWrite).get());
    ASSERT_EQ(eOk, lt->removeWorkSetEntry(clone));
    ASSERT_EQ(eOk, lt->removeWorkSetEntry(d.partLines[1]));
    EXPECT_FALSE(lt->hasWorkSetEntry(clone));
  }
  d.db->undo();
  OdDbLongTransactionPtr lt = transactionOf(ltId);
  EXPECT_TRUE(lt->hasWorkSetEntry(clone));
  EXPECT_TRUE(lt->hasWorkSetEntry(d.partLines[1]));
  // Comparing the whole maps covers the flags as well as the ids.
  EXPECT_EQ(before, implOf(lt.get())->m_workSet);
  // The transaction's other fields must come through the undo unharmed.
  EXPECT_EQ(d.part, lt->originBlock());
  EXPECT_EQ(d.db->getModelSpaceId(), lt->destinationBlock());
}

// The end of an edit of another drawing's entities changes that drawing in a step of its own
// (a check-in copies the edits back, an abort shows the sources again), which taking the end
// back takes back with it, and doing it again does again.
TEST_F(LongTransactionManagerTest, UndoOfTheEndOfAnEditOfAnotherDrawingTakesItsStepThereBack)
{
  for (const bool checkIn : {true, false}) {
    SCOPED_TRACE(checkIn ? "check-in" : "abort");
    OdApLongTransactionManager* manager = odApLongTransactionManager();
    ASSERT_NE(nullptr, manager);
    EditDrawing origin, work;
    OdDbObjectId ltId;
    OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
    OdArray<OdDbObjectId> ids = idList({origin.partLines[0]});
    ASSERT_EQ(eOk, manager->checkOut(ltId, ids, work.db->getModelSpaceId(), *refused));
    ASSERT_EQ(2, transactionOf(ltId)->kind());
    // What the end changes there, and how it looks before and after.
    const auto state = [&] { return checkIn ? endOf(origin.partLines[0]).x : double(visibilityOf(origin.partLines[0])); };
    // Each way of ending needs something to change in the other drawing: for the check-in an
    // edited clone, for the abort a hidden source that it can show again.
    if (checkIn) {
      OdDbLine::castFrom(cloneOf(ltId, origin.partLines[0]).openObject(OdDbObject::kForWrite).get())
          ->setEndPoint(OdGePoint3d(4, 4, 0));
    } else {
      // Hiding the source gets a step of its own, so taking the abort back leads to the hidden
      // line and not to the visible one before it.
      origin.db->startUndoRecord();
      OdDbEntity::castFrom(origin.partLines[0].openObject(OdDbObject::kForWrite).get())->setVisibility(1);
    }
    // For the check-in x goes from 10 to 4, for the abort the visibility goes from 1 to 0. before
    // is read here, ahead of the end, while state() reads anew at each call.
    const double before = state(), after = checkIn ? 4 : 0;
    // The test opens a record in the work drawing alone; the end has to begin its own step in the
    // other one.
    work.db->startUndoRecord();
    ASSERT_EQ(eOk, checkIn ? manager->checkIn(ltId, *refused, false) : manager->abortLongTransaction(ltId, false));
    ASSERT_EQ(after, state());
    ASSERT_TRUE(origin.db->hasUndo()) << "the step the end began there";
    // Undo is asked of the work drawing alone, and the other drawing has to follow.
    work.db->undo();
    EXPECT_EQ(before, state()) << "taken back with the end";
    // A step waiting for redo shows that the change there was really undone and not written over
    // by a further change.
    EXPECT_TRUE(origin.db->hasRedo());
    EXPECT_FALSE(ltId.isErased());
    work.db->redo();
    EXPECT_EQ(after, state()) << "done again with it";
    EXPECT_FALSE(origin.db->hasRedo());
    EXPECT_TRUE(ltId.isErased());
  }
}

// Undo of a check-in gives the transaction the id map of its check-out back.
TEST_F(LongTransactionManagerTest, UndoOfACheckInGivesBackTheCheckOutsIdMap)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  EditDrawing d;
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  OdArray<OdDbObjectId> ids = idList({d.partLines[0]});
  ASSERT_EQ(eOk, manager->checkOut(ltId, ids, d.db->getModelSpaceId(), *refused));
  const OdDbObjectId clone = mappedClone(ltId, d.partLines[0]);
  ASSERT_FALSE(clone.isNull());
  d.db->startUndoRecord();
  // The clones are kept, so the clone exists throughout and just the map changes.
  ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, true));
  // The original was a key of the check-out's map. In the check-in's map the clone is the key, so
  // looking for the original finds nothing.
  EXPECT_TRUE(mappedClone(ltId, d.partLines[0]).isNull()) << "the check-in's own map (clone to copy)";
  d.db->undo();
  EXPECT_EQ(clone, mappedClone(ltId, d.partLines[0]));
  EXPECT_FALSE(ltId.isErased());
}

// Entries added after the check-out: one of the origin block gets flags 13, one of the
// destination 9 with the destination's objects it points at as secondary entries; the checks
// refuse a null id, the edited block's reference, another owner, and any entry while the work
// set is empty.
TEST_F(LongTransactionManagerTest, EntriesJoinTheWorkSetAfterTheCheckOut)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  EditDrawing d;
  OdDbObjectId ltId;
  OdDbIdMappingPtr map = odDbCreateIdMapping(8);
  OdArray<OdDbObjectId> checkedOut = idList({d.partLines[0]});
  ASSERT_EQ(eOk, manager->checkOut(ltId, checkedOut, d.db->getModelSpaceId(), *map));
  OdDbMTextPtr text = OdDbMText::createObject();
  const OdDbObjectId note =
      OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(text.get());
  text.release();
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->appendVertex(OdGePoint3d(0, 0, 0));
  leader->appendVertex(OdGePoint3d(1, 1, 0));
  const OdDbObjectId leaderId =
      OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(leader.get());
  // A reference to PART placed in the destination, to be refused below.
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(d.part);
  const OdDbObjectId referenceId =
      OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(reference.get());
  reference.release();
  OdDbBlockTableRecordPtr other = OdDbBlockTableRecord::createObject();
  other->setName(OD_T("OTHER"));
  const OdDbObjectId otherId =
      OdDbSymbolTable::castFrom(d.db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(other.get());
  other.release();
  // A line of a third block, which is neither the origin nor the destination.
  const OdDbObjectId stranger = EditDrawing::line(otherId, 1.0);
  // The leader was held open until the text had an id to attach. It is closed on the next line,
  // before its entry is made and its annotation is looked for.
  leader->attachAnnotation(note);
  leader.release();

  OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(ltId.openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(lt.isNull());
  EXPECT_EQ(eNullObjectId, lt->addWorkSetEntry(OdDbObjectId()));
  // Members go back into PART at the end, and a reference to PART among them would make the block
  // contain itself.
  EXPECT_EQ(eEntityReferencesItself, lt->addWorkSetEntry(referenceId));
  EXPECT_EQ(eInvalidOwnerObject, lt->addWorkSetEntry(stranger));
  EXPECT_EQ(eOk, lt->addWorkSetEntry(d.partLines[1]));
  EXPECT_EQ(eOk, lt->addWorkSetEntry(leaderId));
  // A reference on purpose: flags() then sees each later change of the work set.
  const std::map<OdDbObjectId, OdUInt8>& workSet =
      static_cast<OdDbLongTransactionImpl*>(OdDbObjectImpl::getImpl(lt.get()))->m_workSet;
  // -1 stands for no entry, because 0 is a flag value that occurs, as the annotation shows.
  auto flags = [&](const OdDbObjectId& id) { return workSet.count(id) ? int(workSet.at(id)) : -1; };
  // An ordinary clone has 1. Both entries added later have 8 on top of that, and the one from the
  // origin block 4 more: 1 + 8 + 4 = 13.
  EXPECT_EQ(13, flags(d.partLines[1]));
  EXPECT_EQ(9, flags(leaderId));
  EXPECT_EQ(0, flags(note));  // the leader's annotation, a secondary entry
  EXPECT_EQ(-1, flags(d.spaceLine));

  // The names the transaction answers: its origin block, the original of a clone.
  EXPECT_EQ(OdString(OD_T("PART")), lt->displayName());
  OdDbIdMapEntry pair(d.partLines[0], OdDbObjectId());
  // After a successful check-out the map passed in also names the clones, here the one of the
  // first line.
  ASSERT_TRUE(map->lookup(pair));
  EXPECT_EQ(d.partLines[0], lt->sourceOf(pair.value()));
  EXPECT_TRUE(lt->sourceOf(d.spaceLine).isNull());

  // The leader still refers to its annotation: the refresh keeps it; detached, it is removed.
  ASSERT_EQ(eOk, lt->refreshDependents());
  EXPECT_EQ(0, flags(note));
  // The leader is opened in a temporary and is closed again before the refresh reads it.
  OdDbLeader::castFrom(leaderId.openObject(OdDbObject::kForWrite).get())->detachAnnotation();
  ASSERT_EQ(eOk, lt->refreshDependents());
  // The entry is marked with 0x02 and stays in the map, so a walk can still list it on request.
  EXPECT_EQ(0x02, flags(note));
  EXPECT_EQ(9, flags(leaderId));
  // Marks the line as removed too, which is why it turns up again in the walks that include
  // removed entries.
  ASSERT_EQ(eOk, lt->removeWorkSetEntry(d.partLines[1]));

  // Each walk lets through members, with includeSecondary the others, with includeRemoved
  // the removed ones; an erased member is listed and answers so.
  const OdDbObjectId clone = pair.value();
  // Erased in the drawing but not removed from the work set: these are separate states, and the
  // walks have to keep them apart.
  clone.openObject(OdDbObject::kForWrite)->erase();
  // The annotation is both secondary and removed, so it appears only when both are asked for. No
  // secondary entry is left that is not removed, so the third walk gives the same ids as the
  // first.
  struct Walk
  {
    bool removed, secondary;
    std::vector<OdDbObjectId> ids;
  } walks[] = {{false, false, {clone, leaderId}},
               {true, false, {clone, d.partLines[1], leaderId}},
               {false, true, {clone, leaderId}},
               {true, true, {clone, d.partLines[1], note, leaderId}}};
  for (Walk& w : walks) {
    SCOPED_TRACE(testing::Message() << "removed " << w.removed << ", secondary " << w.secondary);
    std::sort(w.ids.begin(), w.ids.end());
    std::vector<OdDbObjectId> seen;
    OdDbLongTransWorkSetIteratorPtr it = lt->createWorkSetIterator(w.removed, w.secondary);
    for (; !it->isDone(); it->moveNext()) {
      seen.push_back(it->currentId());
      // Both sides are truth values, so an entry is checked for answering yes where it should and
      // no where it should not.
      EXPECT_EQ(it->currentId() == clone, it->currentIsErased());
      EXPECT_EQ(it->currentId() == d.partLines[1] || it->currentId() == note, it->currentIsRemoved());
      EXPECT_EQ(it->currentId() != note, it->currentIsPrimary());
    }
    EXPECT_EQ(w.ids, seen);
    EXPECT_TRUE(it->currentId().isNull());
    // A finished iterator can be started again; with the same choices it has to stand on the first
    // id once more.
    it->moveToStart(w.removed, w.secondary);
    EXPECT_EQ(w.ids.front(), it->currentId());
  }

  // The source of a member shows again; the clones go, with keepAdded not those added later.
  OdDbEntity::castFrom(d.partLines[0].openObject(OdDbObject::kForWrite).get())->setVisibility(1);
  // The clone was erased above, yet its source must still be found and shown.
  lt->showSources();
  EXPECT_EQ(0, OdDbEntity::castFrom(d.partLines[0].openObject().get())->visibility());
  // With true the leader is spared, because it joined after the check-out; the call with false
  // then takes it as well.
  lt->eraseClones(true);
  EXPECT_FALSE(leaderId.isErased());
  lt->eraseClones(false);
  EXPECT_TRUE(leaderId.isErased());
  EXPECT_FALSE(note.isErased()) << "removed from the work set";
  EXPECT_FALSE(d.partLines[1].isErased()) << "removed from the work set";
  // Closes the transaction before the manager aborts it.
  lt.release();
  ASSERT_EQ(eOk, manager->abortLongTransaction(ltId, true));

  // This one never went through a check-out, so its work set is empty and nothing can be added.
  OdDbLongTransactionPtr empty = OdDbLongTransaction::createObject();
  EXPECT_EQ(eNoActiveTransactions, empty->addWorkSetEntry(d.spaceLine));
}
