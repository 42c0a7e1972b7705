// The R13 to R2000 loader against the writer: drawings saved, loaded and saved again give the
// same header, classes and object records; objects load on demand and all at once.
#include "filers/dwg/loader/OdDwgFileLoader.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDwgFileLoaderTestFile {

namespace {
const OdInt32 kLoaderReleases[] = {29, 25, 23, 21, 19};

using SampleDrawing = DwgSampleDrawing;

void expectSameFile(const DwgBytes& first, const DwgBytes& second)
{
  const DwgWrittenFile a = dwgParse(first);
  const DwgWrittenFile b = dwgParse(second);
  EXPECT_EQ(a.framedBody(a.locators[0].seeker, kDwgHeaderSentinel), b.framedBody(b.locators[0].seeker, kDwgHeaderSentinel))
      << "header variables";
  EXPECT_EQ(a.framedBody(a.locators[1].seeker, kDwgClassesSentinel), b.framedBody(b.locators[1].seeker, kDwgClassesSentinel))
      << "classes";
  dwgExpectSameRecords(dwgRecordsByHandle(a), dwgRecordsByHandle(b));
}
}  // namespace

// R2000 keeps every object as the drawing holds it in memory, so that the loaded drawing
// written again must give the same bytes. (R13 and R14 records carry their round-trip forms,
// which loading takes back; those releases are compared by value below.)
TEST_F(DwgWriterTest, R2000SavedLoadedAndWrittenAgainGivesTheSameHeaderClassesAndRecords)
{
  SampleDrawing sample;
  DwgBytes first = dwgSavedWithoutReleaseConvertedObjects(sample.rdb.db(), 23);
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), first));
  EXPECT_EQ(23, loaded.db()->originalFileVersion());
  expectSameFile(first, dwgWriteAsLoaded(loaded.db(), 23, first[11]));
}

// What a drawing holds of the defaults every read drawing gets: the three default materials,
// the number of visual styles, and whether CTABLESTYLE names the "Standard" table style.
struct ReadDefaults
{
  int materials = 0;
  int visualStyles = 0;
  bool standardTableStyleCurrent = false;
};

ReadDefaults readDefaultsOf(OdDbDatabase* db)
{
  ReadDefaults found;
  OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
  const auto entries = [&](const char16_t* key) {
    return OdDbDictionary::castFrom(root->getAt(OdString(key)).openObject().get());
  };
  if (OdDbDictionaryPtr materials = entries(u"ACAD_MATERIAL"))
    for (const char16_t* name : {u"ByLayer", u"ByBlock", u"Global"})
      found.materials += materials->getAt(OdString(name)).isErased() ? 0 : 1;
  if (OdDbDictionaryPtr styles = entries(u"ACAD_VISUALSTYLE"))
    for (OdDbDictionaryIteratorPtr it = styles->newIterator(); !it->done(); it->next()) ++found.visualStyles;
  if (OdDbDictionaryPtr tableStyles = entries(u"ACAD_TABLESTYLE"))
    found.standardTableStyleCurrent = !db->getCTABLESTYLE().isNull() && tableStyles->getAt(OdString(u"Standard")) == db->getCTABLESTYLE();
  return found;
}

// A drawing read from a file that lacks the default materials, visual styles and table style
// gets them as a new drawing has them; a drawing that holds them is read as filed (nothing is
// added, so its handle seed and object count are those of the plain read).
TEST_F(DwgWriterTest, AReadDrawingGetsTheDefaultsItLacksAndOneHoldingThemIsReadAsFiled)
{
  for (OdInt32 release : {21, 23, 29}) {
    SCOPED_TRACE(release);
    SampleDrawing bare;
    DwgBytes without = dwgSavedWithoutReleaseConvertedObjects(bare.rdb.db(), release);
    RealDb asFiled(false), read(false);
    ASSERT_EQ(eOk, dwgReadInto(asFiled.db(), without, true));
    ASSERT_EQ(eOk, dwgReadInto(read.db(), without));
    const ReadDefaults none = readDefaultsOf(asFiled.db()), made = readDefaultsOf(read.db());
    EXPECT_EQ(0, none.materials);
    EXPECT_EQ(0, none.visualStyles);
    EXPECT_FALSE(none.standardTableStyleCurrent);
    EXPECT_EQ(3, made.materials);
    EXPECT_EQ(16, made.visualStyles);
    EXPECT_TRUE(made.standardTableStyleCurrent);

    SampleDrawing whole;
    DwgBytes with = dwgSave(whole.rdb.db(), release);
    RealDb plain(false), full(false);
    ASSERT_EQ(eOk, dwgReadInto(plain.db(), with, true));
    ASSERT_EQ(eOk, dwgReadInto(full.db(), with));
    const ReadDefaults filed = readDefaultsOf(plain.db());
    EXPECT_EQ(3, filed.materials);
    EXPECT_EQ(16, filed.visualStyles);
    EXPECT_TRUE(filed.standardTableStyleCurrent);
    EXPECT_EQ(OdUInt64(plain.db()->handseed()), OdUInt64(full.db()->handseed()));
    EXPECT_EQ(plain.db()->idCount(), full.db()->idCount());
  }
}

TEST_F(DwgWriterTest, EveryReleaseReadsBackTheHeaderValuesRecordsDictionariesAndXrecords)
{
  for (OdInt32 release : kLoaderReleases) {
    SCOPED_TRACE(release);
    SampleDrawing sample;
    DwgBytes bytes = dwgSave(sample.rdb.db(), release);
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    OdDbDatabase* db = loaded.db();
    EXPECT_EQ(release, db->originalFileVersion());
    EXPECT_EQ(2.5, db->getLTSCALE());

    const auto open = [&](const OdDbObjectId& original) {
      return loaded.stubOf(OdUInt64(original.getHandle()), false).openObject(OdDbObject::kForRead);
    };
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(open(sample.layer).get());
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(0, layer->getName().compareNoCase(OD_T("Walls")));
    OdDbLayerTableRecordPtr source = OdDbLayerTableRecord::castFrom(sample.layer.openObject(OdDbObject::kForRead).get());
    EXPECT_EQ(source->colorIndex(), layer->colorIndex());

    dwgExpectSampleDictionaryAndXrecord(sample, loaded);
  }
}

TEST_F(DwgWriterTest, ObjectsLoadOnFirstOpenAndAreClosedAndUnmodified)
{
  SampleDrawing sample;
  DwgBytes bytes = dwgSave(sample.rdb.db(), 23);
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), bytes, false));
  ASSERT_NE(nullptr, dwgAttachedLoader(loaded.db()));
  OdDbObjectId xrecord = loaded.stubOf(OdUInt64(sample.xrecord.getHandle()), false);
  ASSERT_FALSE(xrecord.isNull());
  EXPECT_TRUE(xrecord.stub()->flagsSet(kOdDbStubNotLoaded1)) << "not read before its first open";
  OdDbObjectPtr object = xrecord.openObject(OdDbObject::kForRead);
  ASSERT_FALSE(object.isNull());
  EXPECT_FALSE(xrecord.stub()->flagsSet(kOdDbStubNotLoaded1));
  EXPECT_TRUE(xrecord.stub()->flagsSet(kOdDbStubAsRead));
  EXPECT_FALSE(object->isModified());
  OdDbXrecordPtr record = OdDbXrecord::castFrom(object.get());
  ASSERT_FALSE(record.isNull());
  EXPECT_EQ(sample.dictionary.getHandle(), object->ownerId().getHandle());
  odDbCloseFileController(loaded.db());
}

TEST_F(DwgWriterTest, AFullLoadReadsEveryObjectTheHeaderReaches)
{
  SampleDrawing sample;
  DwgBytes bytes = dwgSave(sample.rdb.db(), 21);
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), bytes, false));
  OdDwgFileLoaderPtr loader(dwgAttachedLoader(loaded.db()));
  ASSERT_FALSE(loader.isNull());
  odDbCloseFileController(loaded.db());
  const DwgWrittenFile file = dwgParse(bytes);
  EXPECT_EQ(dwgRecordsByHandle(file).size(), size_t(loader->counts().loaded));
  EXPECT_EQ(0u, loader->counts().proxies);
  EXPECT_EQ(0u, loader->counts().failed);
  OdUInt32 deferred = 0;
  OdDbDatabaseImpl::getImpl(loaded.db())->handleMap()->forEach([&](OdDbStub* stub) {
    if (stub->flagsSet(kOdDbStubNotLoaded1)) ++deferred;
  });
  EXPECT_EQ(0u, deferred);
}

TEST_F(DwgWriterTest, LoaderIsRegisteredWithTheReadDriverWhileTheModuleRuns)
{
  EXPECT_NE(nullptr, odDbControllerFactory("OdDwgFileLoader"));
  EXPECT_NE(nullptr, OdDwgFileLoader::desc());
}

TEST_F(DwgWriterTest, IdsTheQueueNeverReachedGiveNoObjectOnceTheLoadHasEnded)
{
  SampleDrawing sample;
  DwgBytes bytes = dwgSave(sample.rdb.db(), 23);
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgLoadInto(loaded.db(), bytes, false));
  // As if the header variables referred to nothing.
  dwgAttachedLoader(loaded.db())->clearReferences();
  odDbCloseFileController(loaded.db());
  const OdDbObjectId xrecord = loaded.stubOf(OdUInt64(sample.xrecord.getHandle()), false);
  ASSERT_FALSE(xrecord.isNull());
  EXPECT_TRUE(xrecord.openObject(OdDbObject::kForRead).isNull());
}

TEST_F(DwgWriterTest, HeaderOnlyLoadGivesTheHeaderValuesOfTheFile)
{
  for (OdInt32 release : {21, 25, 29}) {
    SCOPED_TRACE(release);
    SampleDrawing sample;
    DwgBytes bytes = dwgSave(sample.rdb.db(), release);
    OdStreamBufPtr stream = dwgStreamOver(bytes);
    OdDbDatabaseFilerControllerPtr created = odDbCreateLoader(stream.get(), false);
    OdDwgFileLoaderPtr loader = OdDwgFileLoader::castFrom(created.get());
    ASSERT_FALSE(loader.isNull());
    loader->setStream(stream.get());
    OdDbDatabasePtr db;
    ASSERT_EQ(eOk, dwgErrorOf([&] { db = loader->loadDbHeader(sample.rdb.host()); }));
    EXPECT_EQ(2.5, db->getLTSCALE());
    EXPECT_EQ(release, db->originalFileVersion());
    EXPECT_TRUE(OdDbDatabaseImpl::getImpl(db.get())->m_pFileController.isNull());
  }
}

}  // namespace odDwgFileLoaderTestFile
}  // namespace
