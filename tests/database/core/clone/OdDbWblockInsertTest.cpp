// Wblock into a new drawing (its first stage) and the table and dictionary merge of an
// insert: every source record is mapped, existing records are kept, copies are owned and
// their references translated.
#include <gtest/gtest.h>

#include "database/objects/OdDbDictionary.h"
#include "database/core/clone/OdDbCloneObjects.h"
#include "database/core/clone/OdDbCloneTranslate.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/clone/OdDbInsertMerge.h"
#include "database/core/clone/OdDbWblockDatabase.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace {
// The tables and the root dictionary have this id as their owner, so the tests compare owner ids
// with it, on the source and on the copy.
OdDbObjectId ownId(OdDbDatabase* db) { return OdDbDatabaseImpl::getImpl(db)->m_id; }

// A drawing with a layer table, a linetype table and a root dictionary.
struct Drawing
{
  // Holds the drawing for as long as the Drawing lives. The raw impl pointer below is taken from
  // it and is valid only while this pointer keeps the database.
  OdDbDatabasePtr db;
  OdDbDatabaseImpl* impl = nullptr;

  // Writes the three ids straight into the header of the database passed in, replacing what was
  // there. This works for a bare database as well as for one from coreNewDatabase().
  explicit Drawing(OdDbDatabasePtr database) : db(database), impl(OdDbDatabaseImpl::getImpl(database.get()))
  {
    impl->m_tableIds[kLayerTable] = db->addObject(OdDbLayerTable::createObject().get());
    impl->m_tableIds[kLinetypeTable] = db->addObject(OdDbLinetypeTable::createObject().get());
    impl->m_namedObjectsDictionaryId = db->addObject(OdDbDictionary::createObject().get());
    setOwners();
  }
  // addObject() was given no owner, so the owner is set on each stub afterwards. It must run once
  // all three ids are filled in, because it goes through their stubs.
  void setOwners()
  {
    OdDbObjectId self = ownId(db.get());
    for (OdDbObjectId id : {impl->m_tableIds[kLayerTable], impl->m_tableIds[kLinetypeTable],
                            impl->m_namedObjectsDictionaryId})
      id.stub()->setOwnerId(self);
  }
  // The table is open for write only inside this call. The smart pointer lets go of it on return,
  // so the next helper can open the same table again. The id must name a symbol table, since the
  // result of the cast is used unchecked.
  OdDbObjectId add(OdDbObjectId tableId, OdDbSymbolTableRecord* record)
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject(OdDbObject::kForWrite).get());
    return table->add(record);
  }
  // A dash of 0.0 leaves the record without dashes. Any other value gives one dash:
  // linetype("Dashed", 0.5) has a dash count of 1 and length 0.5 at index 0. The count is set
  // first so that index 0 exists.
  OdDbObjectId linetype(const OdString& name, double dash = 0.0)
  {
    OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
    lt->setName(name);
    if (dash != 0.0) {
      lt->setNumDashes(1);
      lt->setDashLengthAt(0, dash);
    }
    return add(db->getLinetypeTableId(), lt.get());
  }
  // With a null linetype id the layer keeps the linetype it was created with.
  OdDbObjectId layer(const OdString& name, const OdDbObjectId& linetypeId = OdDbObjectId())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    if (!linetypeId.isNull()) layer->setLinetypeObjectId(linetypeId);
    return add(db->getLayerTableId(), layer.get());
  }
  // Gives a null id when the table id opens no symbol table, so a comparison with a real record
  // then fails instead of crashing.
  OdDbObjectId recordNamed(const OdDbObjectId& tableId, const OdString& name) const
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
    return table.isNull() ? OdDbObjectId() : table->getAt(name);
  }
  unsigned count(const OdDbObjectId& tableId) const
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
    unsigned n = 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ++n;
    return n;
  }
};

// A null result means either that the key has no entry or that its entry has no value. Tests that
// must tell the two apart, or that need the entry's flags, call lookup() themselves.
OdDbObjectId mapped(const OdDbIdMapping& map, const OdDbObjectId& key)
{
  OdDbIdMapEntry entry(key, OdDbObjectId());
  return map.lookup(entry) ? entry.value() : OdDbObjectId();
}

class WblockInsertTest : public CoreModuleTest
{
protected:
  // A fatal failure or skip in the base SetUp only leaves that function, so it is asked for here.
  // The classes may be registered only once the run time has started.
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    coreRegisterClasses();
  }
};

TEST_F(WblockInsertTest, InsertMergeMapsEveryRecordAndEntry)
{
  Drawing src(OdDbDatabase::createObject()), dst(OdDbDatabase::createObject());
  // "Continuous" and "0" will exist in both drawings, "Dashed" and "Walls" in the source alone.
  // The first pair must meet the destination's records, the second pair must be copied.
  OdDbObjectId continuousA = src.linetype(OD_T("Continuous"));
  OdDbObjectId dashedA = src.linetype(OD_T("Dashed"), 0.5);
  OdDbObjectId zeroA = src.layer(OD_T("0"), continuousA);
  OdDbObjectId wallsA = src.layer(OD_T("Walls"), dashedA);
  // Added and then erased, so its id is real but the record is no longer live. The lookup near the
  // end expects no entry for it.
  OdDbObjectId erasedA = src.layer(OD_T("Gone"));
  { erasedA.openObject(OdDbObject::kForWrite)->erase(); }
  // The inner call runs first, so the destination's layer "0" refers to the destination's own
  // "Continuous".
  dst.layer(OD_T("0"), dst.linetype(OD_T("Continuous")));
  // A colour book entry in the source only.
  OdDbObjectId colorsA = src.db->getColorDictionaryId(true);
  OdDbObjectId redA;
  {
    // The block closes the dictionary again before the merge needs to open it.
    OdDbDictionaryPtr colors = OdDbDictionary::castFrom(colorsA.openObject(OdDbObject::kForWrite).get());
    redA = colors->setAt(OD_T("Red"), OdDbDictionary::createObject().get());
  }
  // With false the id is only asked for and nothing is created. A null here makes the later
  // non-null id proof that the merge made the dictionary.
  ASSERT_TRUE(dst.db->getColorDictionaryId(false).isNull());

  OdStaticRxObject<OdDbIdMappingImpl> map(src.db.get(), dst.db.get(), 10, 1);
  // No translation pass follows in this test, so it checks the entries and the owners of the
  // copies, not the references held inside them.
  odDbMapDatabaseObjects(&map);
  odDbMergeTablesAndDictionaries(map);

  // Every live record and entry has its copy in the destination, owned by the matching table
  // or dictionary (the translation pass then settles name clashes); layer "0" and
  // "Continuous" were seeded onto the destination's own records and are not copied.
  struct Case { OdDbObjectId key; OdDbObjectId owner; };
  OdDbObjectId colorsB = dst.db->getColorDictionaryId(false);
  ASSERT_FALSE(colorsB.isNull());
  const Case cases[] = {
    {dashedA, dst.db->getLinetypeTableId()}, {wallsA, dst.db->getLayerTableId()}, {redA, colorsB},
  };
  for (const Case& c : cases) {
    // lookup() takes the key from the entry and fills in its value and flags, so a fresh entry is
    // made for each case.
    OdDbIdMapEntry entry(c.key, OdDbObjectId());
    ASSERT_TRUE(map.lookup(entry));
    EXPECT_TRUE(entry.isCloned());
    ASSERT_FALSE(entry.value().isNull());
    EXPECT_EQ(dst.db.get(), entry.value().database());
    EXPECT_EQ(c.owner, entry.value().openObject(OdDbObject::kForRead)->ownerId());
  }
  // The second member has another meaning here: it is the destination record the key must map to,
  // not the owner of a copy. For zeroA that is the destination's layer "0".
  const Case seeded[] = {
    {continuousA, dst.recordNamed(dst.db->getLinetypeTableId(), OD_T("Continuous"))},
    {zeroA, dst.recordNamed(dst.db->getLayerTableId(), OD_T("0"))},
  };
  for (const Case& c : seeded) {
    OdDbIdMapEntry entry(c.key, OdDbObjectId());
    ASSERT_TRUE(map.lookup(entry));
    // Not cloned but with its owner settled: the pair serves to redirect references to a record
    // that was already there.
    EXPECT_FALSE(entry.isCloned());
    EXPECT_TRUE(entry.isOwnerXlated());
    EXPECT_EQ(c.owner, entry.value());
  }
  OdDbIdMapEntry gone(erasedA, OdDbObjectId());
  EXPECT_FALSE(map.lookup(gone));
  // The missing dictionary was made in the destination and mapped as cloned.
  OdDbIdMapEntry colors(colorsA, OdDbObjectId());
  ASSERT_TRUE(map.lookup(colors));
  EXPECT_EQ(colorsB, colors.value());
  EXPECT_TRUE(colors.isCloned());
  EXPECT_TRUE(colors.isOwnerXlated());
}

TEST_F(WblockInsertTest, InsertMergeOfDictionariesTranslates)
{
  Drawing src(OdDbDatabase::createObject()), dst(OdDbDatabase::createObject());
  OdDbObjectId colorsA = src.db->getColorDictionaryId(true);
  OdDbObjectId redA;
  {
    OdDbDictionaryPtr colors = OdDbDictionary::castFrom(colorsA.openObject(OdDbObject::kForWrite).get());
    redA = colors->setAt(OD_T("Red"), OdDbDictionary::createObject().get());
  }
  OdStaticRxObject<OdDbIdMappingImpl> map(src.db.get(), dst.db.get(), 10, 1);
  odDbMapDatabaseObjects(&map);
  odDbMergeTablesAndDictionaries(map);
  // Translation comes last, since it can only replace ids that the merge has already entered in
  // the map.
  odDbTranslateIdMap(map);
  OdDbDictionaryPtr colors = OdDbDictionary::castFrom(dst.db->getColorDictionaryId(false).openObject().get());
  ASSERT_FALSE(colors.isNull());
  // Found by name through the destination's dictionary, which shows that the entry itself now
  // leads to the copy and not to the source object.
  OdDbObjectId redB = colors->getAt(OD_T("Red"));
  EXPECT_EQ(mapped(map, redA), redB);
  EXPECT_EQ(colors->objectId(), redB.openObject()->ownerId());
}

TEST_F(WblockInsertTest, InsertObjectWithoutOwnerIsCollectedAndLeftAlone)
{
  Drawing src(OdDbDatabase::createObject()), dst(OdDbDatabase::createObject());
  OdDbObjectId dashedA = src.linetype(OD_T("Dashed"), 0.5);
  OdStaticRxObject<OdDbIdMappingImpl> map(src.db.get(), dst.db.get(), 10, 1);
  OdDbObjectIdArray collected;
  OdDbObjectPtr dashed = dashedA.openObject();
  // The null owner id means that no container takes the copy in. Its id is handed back through the
  // array instead.
  odDbInsertObject(dashed.get(), map, OdDbObjectId(), &collected);
  ASSERT_EQ(1u, collected.size());
  OdDbIdMapEntry entry(dashedA, OdDbObjectId());
  ASSERT_TRUE(map.lookup(entry));
  EXPECT_EQ(collected[0], entry.value());
  EXPECT_TRUE(entry.isCloned());
  // The owner counts as settled although it is null, as the next check shows.
  EXPECT_TRUE(entry.isOwnerXlated());
  EXPECT_TRUE(collected[0].openObject()->ownerId().isNull());
}

TEST_F(WblockInsertTest, MergeNeedsBothDatabasesAndSymbolTables)
{
  Drawing src(OdDbDatabase::createObject());
  // A map made without arguments has no databases to merge between.
  OdStaticRxObject<OdDbIdMappingImpl> noSource;
  EXPECT_THROW(odDbMergeTablesAndDictionaries(noSource), OdError);
  OdStaticRxObject<OdDbIdMappingImpl> map(src.db.get(), src.db.get(), 10, 1);
  // The root dictionary is a valid object but no symbol table, so the error is about its kind. A
  // null source id, tried next, is accepted and does nothing.
  EXPECT_THROW(odDbMergeSymbolTable(src.db->getNamedObjectsDictionaryId(), src.db->getLayerTableId(), map),
               OdError_NotThatKindOfClass);
  EXPECT_NO_THROW(odDbMergeSymbolTable(OdDbObjectId(), src.db->getLayerTableId(), map));
}

TEST_F(WblockInsertTest, WblockDatabaseCopiesHeaderAndTheTablesItNames)
{
  Drawing src(coreNewDatabase());
  src.impl->setMEASUREMENT(1);
  src.impl->setLTSCALE(2.5);
  // The UCS values differ from the world ones on purpose: the copy must come out with origin (0,
  // 0, 0) and X axis (1, 0, 0), while MEASUREMENT and LTSCALE carry over.
  src.impl->setUCSORG(OdGePoint3d(5, 5, 0));
  src.impl->setUCSXDIR(OdGeVector3d(0, 1, 0));
  src.impl->setPUCSORG(OdGePoint3d(1, 2, 3));

  // The destination starts as null. The call below creates the new database and enters it in the
  // map, which is checked first.
  OdStaticRxObject<OdDbIdMappingImpl> map(src.db.get(), nullptr, 7, 2);
  OdDbDatabasePtr copy = odDbPrepareWblockDatabase(map);
  ASSERT_FALSE(copy.isNull());
  // Until this pass has run, ids in the copied header can still be those of the source, so the
  // table ids below can only be compared after it.
  odDbTranslateIdMap(map);
  OdDbDatabaseImpl* out = OdDbDatabaseImpl::getImpl(copy.get());

  EXPECT_EQ(copy.get(), map.destinationDatabase());
  EXPECT_EQ(src.db->appServices(), copy->appServices());
  EXPECT_EQ(1, copy->getMEASUREMENT());
  EXPECT_EQ(2.5, copy->getLTSCALE());
  EXPECT_EQ(OdGePoint3d(0, 0, 0), out->getUCSORG());
  EXPECT_EQ(OdGeVector3d(1, 0, 0), out->getUCSXDIR());
  EXPECT_EQ(OdGePoint3d(0, 0, 0), out->getPUCSORG());
  EXPECT_EQ(OdGePoint3d(5, 5, 0), src.impl->getUCSORG());   // the source is untouched
  // The database's own id is mapped too, so that objects owned by the source database become owned
  // by the new one.
  EXPECT_EQ(ownId(copy.get()), mapped(map, ownId(src.db.get())));

  // The tables and the root dictionary the header names are copies owned by the new database.
  const OdDbObjectId pairs[][2] = {
    {src.db->getLayerTableId(), copy->getLayerTableId()},
    {src.db->getLinetypeTableId(), copy->getLinetypeTableId()},
    {src.db->getNamedObjectsDictionaryId(), copy->getNamedObjectsDictionaryId()},
  };
  for (const auto& pair : pairs) {
    ASSERT_FALSE(pair[1].isNull());
    EXPECT_NE(pair[0], pair[1]);
    EXPECT_EQ(copy.get(), pair[1].database());
    EXPECT_EQ(mapped(map, pair[0]), pair[1]);
    EXPECT_EQ(ownId(copy.get()), pair[1].openObject()->ownerId());
  }
}

TEST_F(WblockInsertTest, WblockDatabaseClonesTheRecordsTheHeaderNames)
{
  Drawing src(coreNewDatabase());
  OdDbObjectId dashedA = src.linetype(OD_T("Dashed"), 0.5);
  OdDbObjectId wallsA = src.layer(OD_T("Walls"), dashedA);
  // The header names "Walls" as current layer and "Walls" names "Dashed", so one header value must
  // bring two records across.
  src.impl->setCLAYER(wallsA);

  OdStaticRxObject<OdDbIdMappingImpl> map(src.db.get(), nullptr, 7, 2);
  OdDbDatabasePtr copy = odDbPrepareWblockDatabase(map);
  // Before translation: the current layer and what it refers to have copies in the new drawing.
  for (OdDbObjectId key : {wallsA, dashedA}) {
    OdDbIdMapEntry entry(key, OdDbObjectId());
    ASSERT_TRUE(map.lookup(entry));
    EXPECT_TRUE(entry.isCloned());
    EXPECT_EQ(copy.get(), entry.value().database());
  }
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::castFrom(mapped(map, wallsA).openObject().get());
  ASSERT_FALSE(walls.isNull());
  EXPECT_EQ(OdString(OD_T("Walls")), walls->getName());
  EXPECT_EQ(wallsA, copy->getCLAYER());   // translated by the pass that follows
}

TEST_F(WblockInsertTest, WblockDatabaseNeedsTheCoreMap)
{
  // Implements the mapping interface without being the core's own map. The values returned matter
  // little, as the call must refuse it for its kind.
  class OtherMap : public OdDbIdMapping
  {
  public:
    void assign(const OdDbIdMapEntry&) override {}
    bool lookup(OdDbIdMapEntry&) const override { return false; }
    bool remove(const OdDbObjectId&) override { return false; }
    OdDbIdMappingIterPtr newIterator() override { return OdDbIdMappingIterPtr(); }
    OdDbDatabase* destinationDatabase() const override { return nullptr; }
    void setDestinationDatabase(OdDbDatabase*) override {}
    OdDbDatabase* sourceDatabase() const override { return nullptr; }
    OdDbObjectId contextId() const override { return OdDbObjectId(); }
    OdInt32 deepCloneContext() const override { return 7; }
    OdInt32 duplicateRecordCloning() const override { return 2; }
  };
  OdStaticRxObject<OtherMap> other;
  // This map has no source database either, yet the error about its kind is expected, so the kind
  // has to be tested before the source.
  EXPECT_THROW(odDbPrepareWblockDatabase(other), OdError_NotThatKindOfClass);
  OdStaticRxObject<OdDbIdMappingImpl> noSource;
  EXPECT_THROW(odDbPrepareWblockDatabase(noSource), OdError);
}
}  // namespace
