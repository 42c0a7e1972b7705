// Scale objects: the default scale list, the name searches, the DWG flag word, the DXF groups,
// the save steps for older releases and the load step that puts a stray scale into the list.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbScale.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyObject.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// The DWG filers are attached as well: saving to R14 DXF makes proxies through their streams.
class ScaleTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    // The filers are attached before the base set-up and detached after the base tear-down, so
    // they are there for the whole life of the base fixture.
    odDwgFilersAttach();
    DbModuleTest::SetUp();
  }
  void TearDown() override
  {
    DbModuleTest::TearDown();
    odDwgFilersDetach();
  }
};

// A failed open throws and ends the test there. The cast can still give null for an entry of
// another class, which is why the first test asserts on the result.
OdDbDictionaryPtr scaleListOf(OdDbDatabase* db, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return OdDbDictionary::castFrom(db->getScaleListDictionaryId(true).openObjectOrThrow(mode).get());
}

// Sets only the name and the units. The scale flag stays as a new object has it, which is set, and
// the object belongs to no database until the caller adds it somewhere.
OdDbScalePtr makeScale(const OdChar* name, double paper, double drawing)
{
  OdDbScalePtr scale = OdDbScale::createObject();
  scale->setScaleName(name);
  scale->setPaperUnits(paper);
  scale->setDrawingUnits(drawing);
  return scale;
}

// The object's DXF groups after its common part, as ASCII text.
std::string scaleGroups(const OdDbObject* object)
{
  TestFiling out = makeAsciiFiling(29);
  object->writeDxfFields(out.filer.get());
  std::string text;
  // Carriage returns are dropped so that the expected text can be written with plain line feeds.
  for (char c : out.bytes())
    if (c != '\r') text += c;
  // If the marker was not written, the whole text comes back, and a failing comparison then shows
  // what was written instead.
  const size_t own = text.find("AcDbScale");
  return own == std::string::npos ? text : text.substr(own);
}

OdResult readScaleGroups(OdDbObject* object, const std::string& text)
{
  // The appended group 0 gives the reader a place to stop after the last group. The text passed in
  // must end with a line feed, or its last value would run into that group code.
  TestFiling in = asciiReading(text + "  0\nENDSEC\n", 29);
  return object->readDxfFields(in.filer.get());
}

TEST_F(ScaleTest, ANewDrawingsScaleListHoldsTheDefaultsWithOneToOneCurrent)
{
  TestDatabase db(true);
  OdDbDictionaryPtr list = scaleListOf(db.database());
  ASSERT_FALSE(list.isNull());
  EXPECT_EQ(33u, list->numEntries());
  // Samples from the list, looked up by key. Architectural names are counted in inches: 1/128" =
  // 1'-0" is 1/128 = 0.0078125 paper units to 12 drawing units, a power of two, so the exact
  // comparison of doubles holds.
  const struct
  {
    const char* key;
    const OdChar* name;
    double paper, drawing;
  } rows[] = {{"A0", OD_T("1:1"), 1, 1},   {"A9", OD_T("1:40"), 1, 40},    {"B2", OD_T("2:1"), 2, 1},
              {"B7", OD_T("1/128\" = 1'-0\""), 0.0078125, 12},                {"D2", OD_T("1'-0\" = 1'-0\""), 12, 12}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    OdDbScalePtr scale = OdDbScale::castFrom(list->getAt(OdString(row.key, 0)).openObject().get());
    ASSERT_FALSE(scale.isNull());
    EXPECT_EQ(OdString(row.name), scale->scaleName());
    EXPECT_EQ(row.paper, scale->paperUnits());
    EXPECT_EQ(row.drawing, scale->drawingUnits());
    EXPECT_TRUE(scale->scaleFlag());
  }
  int unitScales = 0;
  // Being the unit scale is a property of its own and does not follow from the ratio: D2 is 12 to
  // 12, also a ratio of 1, yet only A0 may report it.
  for (OdDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next()) {
    OdDbScalePtr scale = OdDbScale::castFrom(it->getObject().get());
    ASSERT_FALSE(scale.isNull()) << it->name().ansiChars();
    if (scale->isUnitScale()) {
      ++unitScales;
      EXPECT_EQ(OdString(OD_T("A0")), it->name());
    }
  }
  EXPECT_EQ(1, unitScales);
  OdDbAnnotationScalePtr current = OdDbAnnotationScale::castFrom(db.database()->getCANNOSCALE().get());
  ASSERT_FALSE(current.isNull());
  EXPECT_EQ(OdString(OD_T("1:1")), current->getName());
}

TEST_F(ScaleTest, AListWithAnEntryGetsNoDefaults)
{
  TestDatabase db(true);
  OdDbDictionaryPtr list = scaleListOf(db.database(), OdDbObject::kForWrite);
  list->remove(OdString(OD_T("A0")));
  // Emptied down to one entry, the list is left as it is.
  while (list->numEntries() > 1) {
    // A new iterator in each round takes whichever entry is then the first, so none is used across
    // a removal.
    OdDbDictionaryIteratorPtr it = list->newIterator();
    list->remove(it->name());
  }
  // The pointer open for write is given up before the call, which has to open the same list
  // itself.
  list.release();
  odDbCreateDefaultScaleList(db.database());
  // Still one entry: a single one is enough to keep the defaults out, and the removed A0 does not
  // come back either.
  EXPECT_EQ(1u, scaleListOf(db.database())->numEntries());
}

TEST_F(ScaleTest, UniqueNamesCountUpFromTheBaseNameExactly)
{
  TestDatabase db(true);
  OdDbDatabase* d = db.database();
  OdString name;
  // True means that the name is taken, and the output is then the first free name with a counter.
  // On false the output is the name as it was asked for.
  EXPECT_TRUE(odDbGetUniqueScaleName(OD_T("1:20"), &name, d));
  EXPECT_EQ(OdString(OD_T("1:20(1)")), name);
  {
    OdDbDictionaryPtr list = scaleListOf(d, OdDbObject::kForWrite);
    // The key X0 has nothing to do with the name: the search compares the names inside the scales.
    // With "1:20" and "1:20(1)" both taken, the counter goes on to 2.
    list->setAt(OD_T("X0"), makeScale(OD_T("1:20(1)"), 1, 20).get());
  }
  EXPECT_TRUE(odDbGetUniqueScaleName(OD_T("1:20"), &name, d));
  EXPECT_EQ(OdString(OD_T("1:20(2)")), name);
  // Case and blanks make another name.
  EXPECT_FALSE(odDbGetUniqueScaleName(OD_T("1:20 "), &name, d));
  EXPECT_EQ(OdString(OD_T("1:20 ")), name);
  // The output may be null when only the answer is wanted.
  EXPECT_FALSE(odDbGetUniqueScaleName(OD_T("1'-0\" = 1'-0\"X"), nullptr, d));
  EXPECT_TRUE(odDbGetUniqueScaleName(OD_T("1:100"), nullptr, d));
  // "1:100" is taken and "1:1000" is not, so a name that merely begins like a listed one is no
  // clash.
  EXPECT_FALSE(odDbGetUniqueScaleName(OD_T("1:1000"), nullptr, d));
}

TEST_F(ScaleTest, AClashWithEqualUnitsNamesTheExistingScale)
{
  TestDatabase db(true);
  OdDbDictionaryPtr list = scaleListOf(db.database());
  const OdDbObjectId existing = list->getAt(OD_T("A7"));  // "1:20"
  OdString name;
  OdDbObjectId found;
  OdDbScalePtr same = makeScale(OD_T("1:20"), 1, 20);
  // The return value tells only that the name is taken. Whether the listed scale can serve in
  // place of the new one is told by the id, which is set when the units agree too.
  EXPECT_TRUE(odDbFindScaleNameInList(OD_T("1:20"), list.get(), same.get(), name, found));
  EXPECT_EQ(existing, found);
  OdDbScalePtr other = makeScale(OD_T("1:20"), 1, 21);
  EXPECT_TRUE(odDbFindScaleNameInList(OD_T("1:20"), list.get(), other.get(), name, found));
  // The id still held A7 from the call before, so the null shows that the search clears it when
  // the units differ (20 against 21).
  EXPECT_TRUE(found.isNull());
  EXPECT_EQ(OdString(OD_T("1:20(1)")), name);
  EXPECT_FALSE(odDbFindScaleNameInList(OD_T("3:7"), list.get(), other.get(), name, found));
}

TEST_F(ScaleTest, AnEntryThatIsNoScaleStopsTheNameSearch)
{
  TestDatabase db(true);
  {
    OdDbDictionaryPtr list = scaleListOf(db.database(), OdDbObject::kForWrite);
    // An entry of another class is not skipped: the search throws, so callers have to reckon with
    // an exception besides true and false.
    list->setAt(OD_T("ZZ"), OdDbDictionary::createObject().get());
  }
  OdString name;
  EXPECT_THROW(odDbGetUniqueScaleName(OD_T("5:1"), &name, db.database()), OdError_NotThatKindOfClass);
}

TEST_F(ScaleTest, TheDwgFlagWordSetsTheScaleFlagOnlyForOne)
{
  for (OdInt16 stored : {OdInt16(0), OdInt16(1), OdInt16(2)}) {
    SCOPED_TRACE(stored);
    // The flag word follows the common part.
    OdStaticRxObject<OdDbDwgMemoryFiler> common;
    common.setFilerKind(OdDbFiler::kFileFiler);
    common.setVersion(27);
    OdDbScalePtr plain = OdDbScale::createObject();
    // The qualified call goes past the override in the scale class and writes the common part
    // alone. The fields after it are then written by hand in the order in which the scale reads
    // them.
    plain->OdDbObject::writeDwgFields(&common);
    common.writeInt16(stored);
    common.writeString(OD_T("1:8"));
    common.writeDouble(1);
    common.writeDouble(8);
    common.writeBool(true);
    common.rewind();
    OdDbScalePtr back = OdDbScale::createObject();
    // Preset to the opposite of what is expected, so that the read has to change the flag in every
    // round: for a stored 2 it starts set and must end cleared.
    back->setScaleFlag(stored != 1);
    ASSERT_EQ(eOk, back->readDwgFields(&common));
    EXPECT_EQ(stored == 1, back->scaleFlag());
    EXPECT_EQ(OdString(OD_T("1:8")), back->scaleName());
    EXPECT_EQ(8.0, back->drawingUnits());
    // Taken from the stored bool, though the units are 1 to 8.
    EXPECT_TRUE(back->isUnitScale());
  }
  // Written, the flag word is 0: a scale whose flag is set reads back without it.
  OdDbScalePtr source = makeScale(OD_T("1:8"), 1, 8);
  // Checked first, since the cleared flag after the round trip proves something only if it was set
  // before.
  ASSERT_TRUE(source->scaleFlag());
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setFilerKind(OdDbFiler::kFileFiler);
  filer.setVersion(27);
  source->writeDwgFields(&filer);
  filer.rewind();
  OdDbScalePtr back = OdDbScale::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(&filer));
  EXPECT_FALSE(back->scaleFlag());
  EXPECT_EQ(source->paperUnits(), back->paperUnits());
}

TEST_F(ScaleTest, DxfKeepsTheLastValueOfEachGroupAndIgnoresTheFlagWord)
{
  OdDbScalePtr scale = OdDbScale::createObject();
  // A new scale has the flag set. Cleared here, it would show if the 1 in group 70 were taken
  // over.
  scale->setScaleFlag(false);
  // Group 300 comes twice and the second one wins; 141 stands before 140, so the order of the
  // groups does not matter; 999 is passed over.
  ASSERT_EQ(eOk, readScaleGroups(scale.get(), "100\nAcDbScale\n70\n1\n300\nfirst\n141\n48\n140\n0.25\n300\n1/4\" = 1'-0\"\n"
                                           "290\n1\n999\nignored\n"));
  EXPECT_EQ(OdString(OD_T("1/4\" = 1'-0\"")), scale->scaleName());
  EXPECT_EQ(0.25, scale->paperUnits());
  EXPECT_EQ(48.0, scale->drawingUnits());
  EXPECT_TRUE(scale->isUnitScale());
  EXPECT_FALSE(scale->scaleFlag());
  // 0.25 / 48 = 1/192.
  EXPECT_EQ(1.0 / 192.0, scale->scale());
  // Written back: the flag word as 0, the groups in their order.
  EXPECT_EQ("AcDbScale\n 70\n     0\n300\n1/4\" = 1'-0\"\n140\n0.25\n141\n48.0\n290\n     1\n", scaleGroups(scale.get()));
  // Without the marker nothing more is read.
  OdDbScalePtr other = OdDbScale::createObject();
  // A missing marker is no error: the result is eOk and the scale keeps its empty name.
  EXPECT_EQ(eOk, readScaleGroups(other.get(), "300\nname\n"));
  EXPECT_TRUE(other->scaleName().isEmpty());
}

TEST_F(ScaleTest, NoDrawingUnitsGiveARatioOfZero)
{
  OdDbScalePtr scale = makeScale(OD_T("odd"), 3, 0);
  EXPECT_EQ(0.0, scale->scale());
  scale->setDrawingUnits(-4);
  // Zero alone is the special case. Negative units are divided as they are: 3 / -4 = -0.75.
  EXPECT_EQ(-0.75, scale->scale());
}

TEST_F(ScaleTest, SavingToOlderReleasesErasesOrKeepsTheScaleByTheRoundTripSetting)
{
  // The names give the meaning of the numbers: save type 0 is DWG, 1 DXF, 2 binary DXF; version 16
  // is R12, 21 R14, 23 release 2000. With the setting on, R14 keeps the scale, as a proxy in both
  // DXF forms; R12 erases it all the same, and 2000 leaves it alone even with the setting off.
  const struct
  {
    const char* name;
    bool roundTrip;
    int saveType, version;
    bool erased, proxy;
  } cases[] = {
      {"R14, off, DWG", false, 0, 21, true, false},   {"R14, off, DXF", false, 1, 21, true, false},
      {"R14, on, DXF", true, 1, 21, false, true},     {"R14, on, binary DXF", true, 2, 21, false, true},
      {"R14, on, DWG", true, 0, 21, false, false},    {"R12, on, DWG", true, 0, 16, true, false},
      {"2000, off, DXF", false, 1, 23, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestDatabase db(true);
    db.real().host()->setSAVEROUNDTRIP(c.roundTrip);
    OdDbScalePtr scale = makeScale(OD_T("7:1"), 7, 1);
    const OdDbObjectId id = db.add(scale.get());
    OdDbObjectImpl::getImpl(scale.get())->prepareForSave(scale.get(), c.saveType, c.version);
    // Let go before the id is looked at, since a proxy may by now stand under the same id.
    scale.release();
    EXPECT_EQ(c.erased, id.isErased());
    if (c.erased) continue;
    OdDbObjectPtr now = id.openObject(OdDbObject::kForRead, true);
    ASSERT_FALSE(now.isNull());
    EXPECT_EQ(c.proxy, !OdDbProxyObject::castFrom(now.get()).isNull());
    EXPECT_EQ(!c.proxy, !OdDbScale::castFrom(now.get()).isNull());
  }
}

TEST_F(ScaleTest, ALoadedScaleThatNoListHoldsJoinsTheScaleList)
{
  TestDatabase db(true);
  OdDbScalePtr scale = makeScale(OD_T("3:1"), 3, 1);
  // Adding makes the scale resident and gives it an id, but puts it into no dictionary.
  const OdDbObjectId id = db.add(scale.get());
  OdDbObjectImpl::getImpl(scale.get())->completeLoad(scale.get(), 1, 29);
  OdDbDictionaryPtr list = scaleListOf(db.database());
  // The 33 defaults and the one that joined.
  EXPECT_EQ(34u, list->numEntries());
  EXPECT_FALSE(list->nameAt(id).isEmpty());
  // A second completion finds it listed.
  OdDbObjectImpl::getImpl(scale.get())->completeLoad(scale.get(), 1, 29);
  EXPECT_EQ(34u, scaleListOf(db.database())->numEntries());
}

// Cloning scales into a scale list: a copy of a scale the list holds with the same units is
// mapped onto it; one of other units arrives renamed; a copied list keeps every entry as a
// new scale of its own (the copied dictionary still names the source scales while its
// entries arrive, and those are no clash).
TEST_F(ScaleTest, ClonesIntoAScaleListAreMappedRenamedOrKept)
{
  TestDatabase db(true);
  OdDbDatabase* d = db.database();
  const OdDbObjectId listId = d->getScaleListDictionaryId(true);
  OdDbObjectId same, other;
  {
    // Both sources sit in a dictionary outside the scale list and share the name "1:20"; only
    // their units, 1 to 20 and 1 to 25, tell them apart. The scope closes the dictionaries before
    // the cloning starts.
    OdDbDictionaryPtr nod = OdDbDictionary::castFrom(d->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    OdDbDictionaryPtr holder = OdDbDictionary::createObject();
    nod->setAt(OD_T("HOLDER"), holder.get());
    same = holder->setAt(OD_T("S"), makeScale(OD_T("1:20"), 1, 20).get());
    other = holder->setAt(OD_T("O"), makeScale(OD_T("1:20"), 1, 25).get());
  }
  const OdDbObjectId existing = scaleListOf(d)->getAt(OD_T("A7"));
  OdDbIdMappingPtr map = odDbCreateIdMapping(8);
  OdArray<OdDbObjectId> ids;
  ids.append(same);
  ids.append(other);
  d->deepCloneObjects(ids, listId, *map, false);
  // An entry is looked up by its source id, and the lookup fills in the value, the id of the clone
  // or of what the source was mapped onto.
  OdDbIdMapEntry sameEntry(same, OdDbObjectId()), otherEntry(other, OdDbObjectId());
  ASSERT_TRUE(map->lookup(sameEntry));
  ASSERT_TRUE(map->lookup(otherEntry));
  EXPECT_EQ(existing, sameEntry.value());
  OdDbScalePtr renamed = OdDbScale::castFrom(otherEntry.value().openObject().get());
  ASSERT_FALSE(renamed.isNull());
  EXPECT_EQ(OdString(OD_T("1:20(1)")), renamed->scaleName());
  EXPECT_EQ(listId, renamed->ownerId());
  // One more than the 33 defaults: the mapped scale adds no entry, the renamed one does.
  EXPECT_EQ(34u, scaleListOf(d)->numEntries());

  // The whole list copied under another key.
  OdDbIdMappingPtr listMap = odDbCreateIdMapping(8);
  OdArray<OdDbObjectId> list;
  list.append(listId);
  d->deepCloneObjects(list, d->getNamedObjectsDictionaryId(), *listMap, false);
  OdDbIdMapEntry listEntry(listId, OdDbObjectId());
  ASSERT_TRUE(listMap->lookup(listEntry));
  OdDbDictionaryPtr copy = OdDbDictionary::castFrom(listEntry.value().openObject().get());
  ASSERT_FALSE(copy.isNull());
  OdDbDictionaryPtr source = scaleListOf(d);
  EXPECT_EQ(source->numEntries(), copy->numEntries());
  for (OdDbDictionaryIteratorPtr it = copy->newIterator(); !it->done(); it->next()) {
    SCOPED_TRACE(it->name().ansiChars());
    OdDbScalePtr scale = OdDbScale::castFrom(it->getObject().get());
    ASSERT_FALSE(scale.isNull());
    // The source list has no key for this id, so the entry is a new object and not a reference
    // back to the original scale.
    EXPECT_TRUE(source->nameAt(it->objectId()).isEmpty());
    EXPECT_EQ(copy->objectId(), scale->ownerId());
  }
}

}  // namespace
