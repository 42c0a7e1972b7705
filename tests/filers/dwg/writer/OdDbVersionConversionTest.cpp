// The conversion of whole drawings between releases: the progress meter, the save side's
// dictionaries and classes, the load side's header values, the header round trip of R13
// and R14, and the taking back of a save's conversion.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "database/symtab/OdDbBlockTable.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/convert/OdDbDimVarRoundTrip2007.h"
#include "database/core/convert/OdDbHeaderRoundTrip.h"
#include "database/core/convert/OdDbHeaderVarsRoundTrip.h"
#include "database/core/convert/OdDbVersionConversion.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdAlloc.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdStaticRxObject.h"
#include "database/filing/OdResBufChain.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace {
// A host meter that counts what it is told.
struct CountingMeter : OdDbHostAppProgressMeter
{
  int ticks = 0;
  int limit = 0;
  int starts = 0;
  int stops = 0;
  std::string text;
  void start(const OdString& display) override
  {
    ++starts;
    text = narrow(display);
  }
  void stop() override { ++stops; }
  void meterProgress() override { ++ticks; }
  void setLimit(int max) override { limit = max; }
};

// Hands out its one meter (or none) and counts the returns.
class MeterHost : public OdDbHostAppServices2
{
public:
  // With this off, the host hands out a null meter, which is how the test runs a conversion that
  // has nobody to report to.
  bool giveMeter = true;
  CountingMeter meter;
  int released = 0;
  // The meter handed out is a member of the host, so the host keeps ownership and the same
  // counters add up across every start made on it.
  OdDbHostAppProgressMeter* newProgressMeter() override { return giveMeter ? &meter : nullptr; }
  void releaseProgressMeter(OdDbHostAppProgressMeter* given) override
  {
    // Counts a return only when it is this host's own meter, so a foreign or null pointer would
    // show up as a missing release.
    if (given == &meter) ++released;
  }
};

// Opens for reading unless told otherwise; a caller that adds or removes entries must pass
// kForWrite.
OdDbDictionaryPtr namedObjects(OdDbDatabase* db, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(mode).get());
}

bool hasClass(OdDbDatabase* db, const char* name) { return db->classDictionary()->containsKey(OdString(name, 0)); }

// Null when the drawing holds no such entry, which the tests read as "no round-trip data here".
OdDbDictionaryPtr roundTripDictionary(OdDbDatabase* db)
{
  return OdDbDictionary::castFrom(namedObjects(db)->openAt(OdString(u"ACDBHEADERROUNDTRIPXREC")).get());
}

// The data of one round-trip entry, or null.
OdResBufPtr roundTripEntry(OdDbDatabase* db, const char16_t* key)
{
  OdDbDictionaryPtr dictionary = roundTripDictionary(db);
  // A missing dictionary and a missing entry both end as a null chain, so callers can test for
  // absence with a single isNull().
  if (dictionary.isNull()) return OdResBufPtr();
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->openAt(OdString(key)).get());
  return xrecord.isNull() ? OdResBufPtr() : xrecord->rbChain(db);
}

// Replaces one round-trip entry's data by a single item.
void setRoundTripEntry(OdDbDatabase* db, const char16_t* key, OdResBuf* item)
{
  // The assertions below leave only this helper when they fail; the calling test goes on, with the
  // failure recorded.
  OdDbDictionaryPtr dictionary = roundTripDictionary(db);
  ASSERT_FALSE(dictionary.isNull());
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->openAt(OdString(key), OdDbObject::kForWrite).get());
  ASSERT_FALSE(xrecord.isNull());
  // The new chain takes the place of the old one as a whole, so an entry that packed several items
  // holds just this one afterwards.
  xrecord->setFromRbChain(item, db);
}

// Builds a chain of one integer. Code 70 is stored as 16 bits, so the value must fit that range;
// every other code is stored as 32 bits.
OdResBufPtr intItem(int code, OdInt32 value)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  if (code == 70)
    rb->setInt16(OdInt16(value));
  else
    rb->setInt32(value);
  return rb;
}
}  // namespace

TEST_F(DwgWriterTest, ConversionMeterSharesItsHundredTicksBetweenPasses)
{
  OdStaticRxObject<MeterHost> host;
  OdDbDatabasePtr db = host.createDatabase(true, 0);
  // Taken before the meter starts, because the first pass is measured against the number of
  // objects known at that moment.
  const OdUInt32 objects = db->idCount();
  ASSERT_GT(objects, 10u);
  {
    OdDbConversionMeter meter;
    meter.setDatabase(db.get());
    EXPECT_FALSE(odDbSkipsReactorUpdates(db.get()));
    // The text passed in is not shown: the host's meter gets the fixed conversion title checked
    // below.
    meter.start(OdString(u"ignored"));
    EXPECT_TRUE(odDbSkipsReactorUpdates(db.get()));
    EXPECT_EQ("Database conversion : ", host.meter.text);
    EXPECT_EQ(100, host.meter.limit);
    meter.setLimit(5);
    EXPECT_EQ(100, host.meter.limit) << "the limit comes from the drawing";
    // Makes one call fewer than there are objects, so the first pass is still one step short; the
    // single call after it must bring the count to exactly 66.
    for (OdUInt32 i = 0; i + 1 < objects; ++i) meter.meterProgress();
    EXPECT_LT(host.meter.ticks, 66);
    meter.meterProgress();
    // The expected shares fit two thirds of what is left each time, cut to whole ticks: 66.7 of
    // 100 gives 66, 22.2 of the remaining 33.3 gives 22, and 7.4 of the remaining 11.1 gives 7.
    // The sum nears 100 without passing it.
    EXPECT_EQ(66, host.meter.ticks) << "the first pass over the objects known at the start";
    meter.meterProgress();
    EXPECT_EQ(66 + 22, host.meter.ticks) << "a pass over one object added since";
    meter.meterProgress();
    EXPECT_EQ(66 + 22 + 7, host.meter.ticks);
    // However many further passes are made, the ticks must stay within the limit of 100 given to
    // the host.
    for (int i = 0; i < 20; ++i) meter.meterProgress();
    EXPECT_LE(host.meter.ticks, 100);
    meter.stop();
  }
  EXPECT_FALSE(odDbSkipsReactorUpdates(db.get()));
  // Read after the inner block has closed, so the meter's destructor has run as well: an explicit
  // stop followed by destruction must still give one stop and one release.
  EXPECT_EQ(1, host.meter.stops);
  EXPECT_EQ(1, host.released);

  host.giveMeter = false;
  OdDbConversionMeter quiet;
  quiet.setDatabase(db.get());
  quiet.start(OdString());
  // The skipping of reactor updates hangs on the conversion being under way, not on a host meter
  // being there, so start and stop must switch it in this case too.
  EXPECT_TRUE(odDbSkipsReactorUpdates(db.get())) << "a conversion runs without a host meter too";
  quiet.meterProgress();
  quiet.stop();
  EXPECT_FALSE(odDbSkipsReactorUpdates(db.get()));
  // Still the one start of the first meter: the second conversion never reached the host's meter.
  EXPECT_EQ(1, host.meter.starts);
}

TEST_F(DwgWriterTest, SaveConversionRegistersTheReleasesClassesAndKeepsOrDropsDictionaries)
{
  struct Case
  {
    OdInt32 release;
    bool roundTrip;
    // Classes that must be in the drawing's class dictionary after the conversion; the next list
    // holds those that must be absent from it.
    std::vector<const char*> registered;
    std::vector<const char*> notRegistered;
    // False where the conversion must erase the layout dictionary, as in the two plain saves to 19
    // and 21.
    bool keepsLayouts;
    bool headerRoundTrip;
    OdInt32 maintenance;
  };
  const Case cases[] = {
      {21, true, {"AcDbXrecord", "AcDbPolyline", "AcDbHatch", "AcDbPlaceHolder", "AcDbLayout"}, {}, true, true, 9},
      {21, false, {"AcDbXrecord", "AcDbPolyline", "AcDbHatch"}, {"AcDbPlaceHolder", "AcDbLayout"}, false, false, 9},
      {19, false, {"AcDbXrecord"}, {"AcDbPolyline", "AcDbLayout"}, false, false, 0},
      {23, false, {"AcDbPlaceHolder", "AcDbLayout"}, {"AcDbXrecord"}, true, false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.release) + (c.roundTrip ? " round trip" : " plain"));
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    rdb.host()->setSAVEROUNDTRIP(c.roundTrip);
    // The id is taken before the conversion, since afterwards the dictionary may be erased; an id
    // can still be asked for that.
    const OdDbObjectId layouts = db->getLayoutDictionaryId(false);
    ASSERT_FALSE(layouts.isNull());
    // Runs the conversion alone, with no file written and nothing taken back, so the checks below
    // see the drawing in its converted state.
    odDbConvertDatabase(db, c.release, kDbSaveDwg, false);
    for (const char* name : c.registered) EXPECT_TRUE(hasClass(db, name)) << name;
    for (const char* name : c.notRegistered) EXPECT_FALSE(hasClass(db, name)) << name;
    EXPECT_EQ(c.keepsLayouts, !layouts.isErased());
    // Of these four cases only the round trip to 21 makes the dictionary; the plain saves must
    // leave none behind.
    EXPECT_EQ(c.headerRoundTrip, !roundTripDictionary(db).isNull());
    // The converted drawing counts as one of the target release. After a complete save the number
    // is back at the drawing's own, as the next test checks.
    EXPECT_EQ(c.release, OdDbDatabaseImpl::getImpl(db)->m_currentVersion);
    EXPECT_EQ(c.maintenance, OdDbDatabaseImpl::getImpl(db)->m_currentMaintenance);
  }
}

TEST_F(DwgWriterTest, ASavesConversionIsTakenBackAfterTheFileIsWritten)
{
  for (bool roundTrip : {true, false}) {
    SCOPED_TRACE(roundTrip);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    rdb.host()->setSAVEROUNDTRIP(roundTrip);
    const OdDbObjectId layouts = db->getLayoutDictionaryId(false);
    // Counted before the save, so that an entry the conversion added and left behind, or removed
    // and did not restore, shows as a different number.
    const OdUInt32 entries = namedObjects(db)->numEntries();
    const DwgWrittenFile file = dwgParse(dwgSave(db, 21));
    EXPECT_EQ(6u, file.count);
    EXPECT_FALSE(layouts.isErased()) << "the layouts come back";
    EXPECT_EQ(entries, namedObjects(db)->numEntries());
    EXPECT_TRUE(roundTripDictionary(db).isNull()) << "the round-trip data lives only in the file";
    EXPECT_EQ(29, OdDbDatabaseImpl::getImpl(db)->m_currentVersion);
    // Saves the same drawing again to another release. This works only if the first take-back left
    // a drawing that can be converted afresh.
    const DwgWrittenFile again = dwgParse(dwgSave(db, 23));
    EXPECT_EQ(6u, again.count) << "a later save works";
  }
}

// A drawing whose save conversion is being recorded (converted for a save that never wrote)
// and that is then dropped takes its recording along: a new drawing made at the same address
// starts without one. (Recordings kept in a table by the drawing's address were inherited
// there: the new drawing's next save first took back the dropped one's records and failed.)
// Each round holds a different number of blocks of the drawing object's size while the new
// drawing is made, so that in some round the heap gives it the dropped one's address; the
// sanitized build never reuses an address so soon and sees none.
TEST_F(DwgWriterTest, ADrawingDroppedWhileItsSaveConversionIsRecordedLeavesNothingToTheNext)
{
  const int kRounds = 64;
  int sameAddress = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    // Kept only to compare addresses; the drawing it points to is gone by the time it is used.
    const OdDbDatabase* dropped = nullptr;
    {
      RealDb converted(false);
      // Starts a recording that is deliberately never taken back, so it is still open when the
      // block ends and the drawing is destroyed.
      odDbBeginSaveConversion(converted.db());
      EXPECT_FALSE(OdDbDatabaseImpl::getImpl(converted.db())->m_pSaveRecording.isNull());
      dropped = converted.db();
    }
    std::vector<void*> held;
    // Round 0 holds no block and round 63 holds 63. Each block has the drawing object's size, so
    // they compete for the same free places in the heap.
    for (int i = 0; i < round; ++i) held.push_back(odMemoryAlloc(OdInt32(sizeof(OdDbDatabase))));
    RealDb next(false);
    // Freed only after the new drawing exists: earlier, the blocks would no longer influence where
    // it was placed.
    for (void* block : held) odMemoryFree(block);
    if (next.db() == dropped) ++sameAddress;
    EXPECT_TRUE(OdDbDatabaseImpl::getImpl(next.db())->m_pSaveRecording.isNull());
    // Begins and takes back with nothing converted in between: an empty recording must be
    // accepted, and it must be gone from the drawing afterwards.
    EXPECT_NO_THROW(odDbBeginSaveConversion(next.db()));
    EXPECT_NO_THROW(odDbTakeBackSaveConversion(next.db()));
    EXPECT_TRUE(OdDbDatabaseImpl::getImpl(next.db())->m_pSaveRecording.isNull());
  }
  // Printed and not asserted, because whether an address is reused is up to the heap. A count of 0
  // means that the run never met the situation described above.
  std::printf("%d of %d new drawings were made at a dropped one's address\n", sameAddress, kRounds);
}

// A dynamic block goes to 2007 and older files as an anonymous block that keeps its true name
// in extended data: the drawing saved keeps the block's own name, and so does the file read back.
TEST_F(DwgWriterTest, ADynamicBlockKeepsItsNameThroughSavesOfOlderReleases)
{
  for (const OdInt32 release : {27, 25, 23}) {
    SCOPED_TRACE(release);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    // Extended data is filed under a registered application name, so the name has to be in the
    // drawing before setXData below can return eOk.
    rdb.addRegApp(OdString(OD_T("AcDbDynamicBlockTrueName")));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("Door-Swing"));
    OdDbObjectPtr tableObject = db->getBlockTableId().openObject(OdDbObject::kForWrite);
    OdDbBlockTable* table = static_cast<OdDbBlockTable*>(tableObject.get());
    const OdDbObjectId id = table->add(block.get());
    // Closes the block table, which is open for writing, before the save has to work on it. The
    // block itself is released for the same reason once its extended data is set.
    tableObject.release();
    // The chain starts with the application name under 1001, followed by the true name as a 1000
    // string. This gives the ordinary block the mark that a dynamic block carries.
    ASSERT_EQ(eOk, block->setXData(odResBufChain({odResBufText(1001, OD_T("AcDbDynamicBlockTrueName")),
                                                  odResBufText(1000, OD_T("Door-Swing"))}).get()));
    block.release();
    DwgBytes saved = dwgSave(db, release);
    // Opened again through the id, because the pointer used to build the block was released before
    // the save.
    OdDbBlockTableRecordPtr after = OdDbBlockTableRecord::castFrom(id.openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(after.isNull());
    EXPECT_EQ(OdString(OD_T("Door-Swing")), after->getName()) << "the save's take-back gives the name back";
    EXPECT_FALSE(after->isAnonymous());
    RealDb reread(false);
    ASSERT_EQ(eOk, dwgReadInto(reread.db(), saved));
    OdDbObjectPtr readTable = reread.db()->getBlockTableId().openObject(OdDbObject::kForRead);
    // Looks the block up by its own name in the drawing read back. If the file's anonymous name
    // had been left in place, this would find nothing.
    EXPECT_FALSE(static_cast<OdDbBlockTable*>(readTable.get())->getAt(OdString(OD_T("Door-Swing"))).isNull());
  }
}

TEST_F(DwgWriterTest, LoadConversionFillsWhatOlderReleasesLackAndRecordsTheNewestRelease)
{
  struct Case
  {
    OdInt32 fileVersion;
    bool fromDxf;
    // True when DIMDEC and DIMTDEC must be taken from LUPREC. Both start at 1 and LUPREC at 6, so
    // the result tells which value was used.
    bool decimalsFromLuprec;
    // True when DIMTMOVE must be changed to 2; otherwise the 1 set before the conversion has to
    // survive.
    bool tmoveSet;
  };
  const Case cases[] = {{16, false, true, true}, {21, true, false, true}, {23, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileVersion);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    db->setLUPREC(6);
    db->setDIMDEC(1);
    db->setDIMTDEC(1);
    db->setDIMTMOVE(1);
    // Stands in for a loader: the conversion learns from this field which release the drawing
    // comes from, so it must be set first.
    OdDbDatabaseImpl::getImpl(db)->m_currentVersion = c.fileVersion;
    odDbConvertDatabase(db, 29, c.fromDxf ? 1 : 0, true);
    EXPECT_EQ(c.decimalsFromLuprec ? 6 : 1, db->getDIMDEC());
    EXPECT_EQ(c.decimalsFromLuprec ? 6 : 1, db->getDIMTDEC());
    EXPECT_EQ(c.tmoveSet ? 2 : 1, db->getDIMTMOVE());
    // Whatever release the file had, the drawing ends up recorded as 29 with maintenance 6.
    EXPECT_EQ(29, OdDbDatabaseImpl::getImpl(db)->m_currentVersion);
    EXPECT_EQ(6, OdDbDatabaseImpl::getImpl(db)->m_currentMaintenance);
  }
}

TEST_F(DwgWriterTest, HeaderRoundTripCarriesTheValuesR14LacksAndIsEmptiedOnLoad)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  db->setTSTACKSIZE(55);
  db->setHYPERLINKBASE(OdString(u"http://base"));
  db->setCELWEIGHT(-2);
  db->setJOINSTYLE(2);
  db->setLWDISPLAY(true);
  db->setINSUNITS(6);
  db->setPSVPSCALE(0.5);
  db->setUCSORGTOP(OdGePoint3d(1, 2, 3));
  db->setDIMDEC(2);
  // The orthographic UCS references have no setter: the database keeps them as read.
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::createObject();
  ucs->setName(OdString(u"Top"));
  const OdDbObjectId ucsId = OdDbSymbolTable::castFrom(db->getUCSTableId().openObject(OdDbObject::kForWrite).get())->add(ucs.get());
  ucs.release();
  // A reference into the database, not a copy, so the checks after the load see what the load put
  // there.
  OdDbDwgHeaderReserved& kept = OdDbDatabaseImpl::getImpl(db)->m_dwgReserved;
  kept.pucsOrthoRef = ucsId;
  kept.ucsOrthoRef = db->getLayerZeroId();  // not a UCS: dropped on load
  odDbSaveHeaderRoundTrip(db);

  OdResBufPtr packed = roundTripEntry(db, u"LWETCUNION");
  ASSERT_FALSE(packed.isNull());
  EXPECT_EQ(90, packed->restype());
  // The low five bits hold an index for the lineweight, not the weight itself: -2 is packed as 30.
  // The join style sits in bits 7 and 8, so 2 adds 256.
  EXPECT_EQ(30, packed->getInt32() & 0x1F) << "by-block lineweight";
  EXPECT_EQ(2, (packed->getInt32() >> 7) & 3);
  // Bit 9 is stored the other way round: clear means that LWDISPLAY is on.
  EXPECT_EQ(0, packed->getInt32() & (1 << 9)) << "LWDISPLAY on";
  OdResBufPtr dims = roundTripEntry(db, u"DIMSTYLEDATA");
  ASSERT_FALSE(dims.isNull());
  // Flattens the chain into texts so that one comparison covers order and content. Strings stand
  // as they are, 16-bit integers carry their code in front, and any other item gives its code
  // alone.
  std::vector<std::string> chain;
  for (OdResBufPtr rb = dims; !rb.isNull(); rb = rb->next()) {
    switch (rb->restype()) {
    case 1000:
    case 1002: chain.push_back(narrow(rb->getString())); break;
    case 1070:
    case 70: chain.push_back(std::to_string(rb->restype()) + ":" + std::to_string(rb->getInt16())); break;
    default: chain.push_back(std::to_string(rb->restype()));
    }
  }
  // Inside the braces the items go in pairs: a 1070 names the variable by its group code, and the
  // item after it holds the value. Thus "1070:271" with "70:2" says that DIMDEC is 2. The last 340
  // is an object reference, so its code alone is compared.
  EXPECT_EQ((std::vector<std::string>{"DSTYLE", "{", "1070:271", "70:2", "1070:340", "340", "}"}), chain)
      << "the imperial drawing's differing dimdec, and its text style (null by default)";

  // Every value is now changed to something other than what was saved, so each match after the
  // load can only come from the round-trip data.
  db->setTSTACKSIZE(70);
  db->setHYPERLINKBASE(OdString());
  db->setCELWEIGHT(-1);
  db->setJOINSTYLE(0);
  db->setLWDISPLAY(false);
  db->setINSUNITS(1);
  db->setPSVPSCALE(0.0);
  db->setUCSORGTOP(OdGePoint3d());
  db->setDIMDEC(4);
  // Both references are cleared, so the first can come back only from the dictionary, while the
  // second must stay null because it was saved with the id of a layer.
  kept.pucsOrthoRef = OdDbObjectId();
  kept.ucsOrthoRef = OdDbObjectId();
  odDbLoadHeaderRoundTrip(db);
  EXPECT_EQ(ucsId, kept.pucsOrthoRef);
  EXPECT_TRUE(kept.ucsOrthoRef.isNull());
  EXPECT_EQ(55, db->getTSTACKSIZE());
  EXPECT_EQ("http://base", narrow(db->getHYPERLINKBASE()));
  EXPECT_EQ(-2, db->getCELWEIGHT());
  EXPECT_EQ(2, db->getJOINSTYLE());
  EXPECT_TRUE(db->getLWDISPLAY());
  EXPECT_EQ(6, db->getINSUNITS());
  EXPECT_EQ(0.5, db->getPSVPSCALE());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), db->getUCSORGTOP());
  EXPECT_EQ(2, db->getDIMDEC());
  ASSERT_FALSE(roundTripDictionary(db).isNull()) << "the emptied dictionary stays";
  // The load uses its entries up. That is why a second load, further down, finds nothing that
  // could overwrite newer values.
  EXPECT_EQ(0u, roundTripDictionary(db)->numEntries());
  EXPECT_TRUE(rdb.warnings.empty());

  // A value neither saved nor restored so far: 55 here after the next call would mean that old
  // data was applied again.
  db->setTSTACKSIZE(40);
  odDbLoadHeaderRoundTrip(db);
  EXPECT_EQ(40, db->getTSTACKSIZE()) << "a second run changes nothing";
}

TEST_F(DwgWriterTest, DamagedHeaderRoundTripEntriesEndTheRestoreWithAWarning)
{
  struct Case
  {
    const char* what;
    const char16_t* key;
    OdResBufPtr item;
    // True when INSUNITS must still be restored. It is saved as 6 and then set to 1, so 6
    // afterwards shows that its entry was applied and 1 that the restore ended before it.
    bool laterApplied;
  };
  OdResBufPtr lower = OdResBuf::newRb(1000);
  lower->setString(OdString(u"dstyle"));
  const Case cases[] = {
      {"a 70 in place of the 90", u"TSTACKALIGN", intItem(70, 1), false},
      {"a lower-case style mark", u"DIMSTYLEDATA", lower, true},
      {"an unknown lineweight index", u"LWETCUNION", intItem(90, 25), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    db->setINSUNITS(6);
    db->setDIMDEC(2);
    db->setCELWEIGHT(-2);
    odDbSaveHeaderRoundTrip(db);
    // Done after the save, so that all the other entries are sound and only this one is damaged.
    setRoundTripEntry(db, c.key, c.item.get());
    db->setINSUNITS(1);
    odDbLoadHeaderRoundTrip(db);
    // Wrapping one side in a u16string makes this a comparison of the text; two bare pointers
    // would compare addresses.
    const bool damaged = c.key != std::u16string(u"LWETCUNION");
    // An unknown index inside an entry of the right type is not treated as damage: it gives no
    // warning and falls back to a default.
    EXPECT_EQ(damaged ? 1u : 0u, rdb.warnings.size());
    EXPECT_EQ(c.laterApplied ? 6 : 1, db->getINSUNITS());
    if (!damaged) {
      EXPECT_EQ(-1, db->getCELWEIGHT()) << "index 25 reads as by layer";
    }
  }
}

TEST_F(DwgWriterTest, The2007DimensionVariablesComeBackFromTheirRoundTripDictionary)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  OdDbDictionaryPtr variables = OdDbDictionary::createObject();
  namedObjects(db, OdDbObject::kForWrite)->setAt(OdString(u"ACAD_2007HEADERVARS_RT"), variables.get());
  // Adds one entry to the dictionary. The record is placed in it first and filled afterwards, so
  // it already belongs to the drawing when its data is set.
  const auto put = [&](const char16_t* key, OdResBuf* item) {
    OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
    variables->setAt(OdString(key), xrecord.get());
    xrecord->setFromRbChain(item, db);
  };
  OdResBufPtr jog = OdResBuf::newRb(40);
  // A quarter of pi, that is 45 degrees in radians.
  jog->setDouble(0.7853981633974483);
  put(u"DIMJOGANG", jog.get());
  OdResBufPtr wrongCode = OdResBuf::newRb(40);
  wrongCode->setDouble(1.0);
  put(u"DIMARCSYM", wrongCode.get());
  OdCmColor red;
  red.setColorIndex(1);
  OdBinaryData chunk;
  // The third word is the one that carries the colour; the remaining words only fill the block up
  // to its six.
  const OdUInt32 words[6] = {999, 7, red.color(), 0, 0, 0};  // the first two are not read
  // Writes each word with its low byte first: 999, or 0x3E7, becomes E7 03 00 00. Six words make a
  // chunk of 24 bytes.
  for (OdUInt32 word : words)
    for (int i = 0; i < 4; ++i) chunk.append(OdUInt8(word >> (8 * i)));
  OdResBufPtr fill = OdResBuf::newRb(1004);
  fill->setBinaryChunk(chunk);
  put(u"DIMTFILLCLR", fill.get());
  OdResBufPtr badFill = OdResBuf::newRb(70);
  // A value that DIMTFILL refuses, under a code that is accepted. It tests the refusal by the
  // variable itself, as distinct from the wrong code used for DIMARCSYM.
  badFill->setInt16(77);
  put(u"DIMTFILL", badFill.get());
  // Closes the dictionary, which is still open for writing, before the restore has to open and
  // remove it.
  variables.release();

  // Set to a value different from the 1.0 in the dictionary, so that an entry wrongly applied
  // would be noticed.
  db->setDIMARCSYM(2);
  odDbRestore2007DimVars(db);
  EXPECT_EQ(0.7853981633974483, db->getDIMJOGANG());
  EXPECT_EQ(2, db->getDIMARCSYM()) << "another group code leaves the variable";
  EXPECT_EQ(1, db->getDIMTFILLCLR().colorIndex());
  EXPECT_EQ(0, db->getDIMTFILL()) << "a refused value keeps the old one";
  // One warning for two unusable entries: the wrong group code is passed over silently, and only
  // the refused value is reported.
  ASSERT_EQ(1u, rdb.warnings.size());
  EXPECT_NE(std::string::npos, rdb.warnings[0].find("DIMTFILL")) << rdb.warnings[0];
  // The dictionary goes as a whole, including the entries that could not be applied.
  EXPECT_FALSE(namedObjects(db)->has(OdString(u"ACAD_2007HEADERVARS_RT")));
}

// The lines of the text, each without its line end.
std::vector<std::string> textLines(const std::string& text)
{
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    // A line is added only when its line feed is met, so text after the last one is not returned.
    // "a\r\nb\n" gives "a" and "b"; "a\nb" gives just "a".
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  return lines;
}

// The dictionary read from a file of 2000 goes back into a save of 2000 or 2004, DWG or DXF, as
// read; the header takes its variables, the dimension linetype too, and a save of 2007 or later
// holds them in its header and holds no dictionary.
TEST_F(DwgWriterTest, The2007DimensionVariablesDictionaryGoesBackIntoASaveOfTheReleaseRead)
{
  RealDb made;
  OdDbDatabase* db = made.db();
  {
    OdDbDictionaryPtr variables = OdDbDictionary::createObject();
    namedObjects(db, OdDbObject::kForWrite)->setAt(OdString(u"ACAD_2007HEADERVARS_RT"), variables.get());
    OdDbXrecordPtr jog = OdDbXrecord::createObject();
    variables->setAt(OdString(u"DIMJOGANG"), jog.get());
    OdResBufPtr angle = OdResBuf::newRb(40);
    angle->setDouble(0.5);
    jog->setFromRbChain(angle.get(), db);
    OdDbXrecordPtr linetype = OdDbXrecord::createObject();
    variables->setAt(OdString(u"DIMLTYPE"), linetype.get());
    OdResBufPtr id = OdResBuf::newRb(340);
    // The linetype is stored as an object reference under 340, so it has to be resolved in the
    // drawing read back. The check on DIMLTYPE therefore compares with that drawing's own
    // Continuous.
    id->setObjectId(db->getLinetypeContinuousId());
    linetype->setFromRbChain(id.get(), db);
  }
  std::unique_ptr<RealDb> read = dbReadBytes(dbSaveBytes(db, kDbSaveDwg, kDbRelease2000));
  ASSERT_TRUE(read);
  // The made drawing's header was never given this value, so it can only have come through the
  // dictionary in the file.
  EXPECT_EQ(0.5, read->db()->getDIMJOGANG());
  EXPECT_EQ(read->db()->getLinetypeContinuousId(), read->db()->getDIMLTYPE());
  EXPECT_FALSE(namedObjects(read->db())->has(OdString(u"ACAD_2007HEADERVARS_RT")));
  // The dictionary's key and its two entries' keys, as lines of the DXF.
  const auto keys = [](const std::string& dxf) {
    int found = 0;
    // Whole lines are compared, so the header's "$DIMLTYPE", with its dollar sign, is not counted.
    // This is what lets the 2007 save give 0 while still naming the variable.
    for (const std::string& line : textLines(dxf))
      found += line == "ACAD_2007HEADERVARS_RT" || line == "DIMJOGANG" || line == "DIMLTYPE";
    return found;
  };
  EXPECT_EQ(3, keys(dbSaveBytes(read->db(), kDbSaveDxf, kDbRelease2000)));
  EXPECT_EQ(3, keys(dbSaveBytes(read->db(), kDbSaveDxf, kDbRelease2004)));
  const std::string later = dbSaveBytes(read->db(), kDbSaveDxf, kDbRelease2007);
  EXPECT_EQ(0, keys(later));
  const std::vector<DxfGroup> header = dxfSection(dxfGroupsOfFile(later), "HEADER");
  const std::vector<DxfGroup> dimltype = dxfHeaderVar(header, "$DIMLTYPE");
  ASSERT_EQ(1u, dimltype.size());
  // In the DXF header the linetype goes by name, under group code 6, and not as a reference.
  EXPECT_EQ(6, dimltype[0].code);
  EXPECT_EQ("Continuous", dimltype[0].value);
  // The save took its change back: the drawing is as read.
  EXPECT_FALSE(namedObjects(read->db())->has(OdString(u"ACAD_2007HEADERVARS_RT")));
  // Comes after the 2007 save on purpose: leaving the dictionary out of that file must not have
  // lost it for a later save to 2000.
  std::unique_ptr<RealDb> again = dbReadBytes(dbSaveBytes(read->db(), kDbSaveDwg, kDbRelease2000));
  ASSERT_TRUE(again);
  EXPECT_EQ(0.5, again->db()->getDIMJOGANG());
  EXPECT_EQ(again->db()->getLinetypeContinuousId(), again->db()->getDIMLTYPE());
}

// The genuine 2000 sample holds its three dimension linetypes in the dictionary (TRACKS,
// ZIGZAG, BATTING): its 2007 and 2010 saves hold them in the header, by name as the genuine
// 2007 twin (sample_AC1021.dwg) does, and no dictionary; a 2000 and a 2004 save hold the
// dictionary once.
TEST_F(DwgWriterTest, TheDimensionLinetypesOfA2000SampleGoIntoTheHeaderOfLaterSaves)
{
  MC_REQUIRE_DATA();
  std::ifstream file(mc_data_path("dwg/r2000/sample_AC1015.dwg"), std::ios::binary);
  ASSERT_TRUE(file) << "dwg/r2000/sample_AC1015.dwg";
  std::unique_ptr<RealDb> read = dbReadBytes(std::string(std::istreambuf_iterator<char>(file), {}));
  ASSERT_TRUE(read);
  OdDbDatabase* db = read->db();
  const auto nameOf = [](OdDbDatabase* in, const OdDbObjectId& id) {
    OdDbObjectPtr record = id.openObject(OdDbObject::kForRead);
    // Checks the owner as well as the presence: an id that pointed into another drawing would
    // still give the right name. The expectation does not stop the lambda, and a null record ends
    // as "(none)".
    EXPECT_TRUE(!record.isNull() && record->database() == in);
    OdDbSymbolTableRecord* named = dynamic_cast<OdDbSymbolTableRecord*>(record.get());
    if (!named) return std::string("(none)");
    std::string text;  // the names of the sample are ASCII
    const OdString name = named->getName();
    for (const char16_t* c = name.c_str(); *c; ++c) text += char(*c);
    return text;
  };
  // Getters are held as member pointers so that the same rows can be asked of the sample and of
  // each drawing read back from a save.
  const struct { const char* variable; OdDbObjectId (OdDbDatabase::*getter)() const; const char* linetype; } rows[] = {
      {"$DIMLTYPE", &OdDbDatabase::getDIMLTYPE, "BATTING"},
      {"$DIMLTEX1", &OdDbDatabase::getDIMLTEX1, "TRACKS"},
      {"$DIMLTEX2", &OdDbDatabase::getDIMLTEX2, "ZIGZAG"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.linetype, nameOf(db, (db->*row.getter)())) << row.variable;
  const auto dictionaries = [](const std::string& dxf) {
    int found = 0;
    for (const std::string& line : textLines(dxf)) found += line == "ACAD_2007HEADERVARS_RT";
    return found;
  };
  // The same open drawing is used for every save here, so each count also depends on the saves
  // before it having been taken back.
  for (OdInt32 release : {kDbRelease2000, kDbRelease2004})
    EXPECT_EQ(1, dictionaries(dbSaveBytes(db, kDbSaveDxf, release))) << release;
  for (OdInt32 release : {kDbRelease2007, kDbRelease2010}) {
    SCOPED_TRACE(release);
    const std::string dxf = dbSaveBytes(db, kDbSaveDxf, release);
    EXPECT_EQ(0, dictionaries(dxf));
    const std::vector<DxfGroup> header = dxfSection(dxfGroupsOfFile(dxf), "HEADER");
    for (const auto& row : rows) {
      const std::vector<DxfGroup> value = dxfHeaderVar(header, row.variable);
      // Must stop the test on failure, since the lines below index the first element.
      ASSERT_EQ(1u, value.size()) << row.variable;
      EXPECT_EQ(6, value[0].code);
      EXPECT_EQ(row.linetype, value[0].value) << row.variable;
    }
    // A file of 2007 or later is not looked at for the dictionary: what is read is the header's.
    std::unique_ptr<RealDb> saved = dbReadBytes(dbSaveBytes(db, kDbSaveDwg, release));
    ASSERT_TRUE(saved);
    // Shows that the right linetypes below come from the header, with no dictionary left in the
    // drawing to supply them.
    EXPECT_FALSE(namedObjects(saved->db())->has(OdString(u"ACAD_2007HEADERVARS_RT")));
    for (const auto& row : rows)
      EXPECT_EQ(row.linetype, nameOf(saved->db(), (saved->db()->*row.getter)())) << row.variable;
  }
}

TEST_F(DwgWriterTest, ColourBookDictionaryTravelsAsItsHandleAndIsRebuiltUnderIt)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  const OdDbObjectId colors = db->getColorDictionaryId(true);
  ASSERT_FALSE(colors.isNull());
  OdDbDictionaryPtr named = namedObjects(db, OdDbObject::kForWrite);
  // Removes the material dictionary's key, so that the save meets one dictionary that exists and
  // one that does not.
  named->remove(OdString(u"ACAD_MATERIAL"));
  named.release();
  odDbSaveHeaderVarsPre2004(db);
  OdResBufPtr entry = roundTripEntry(db, u"COLORDICT");
  ASSERT_FALSE(entry.isNull());
  EXPECT_EQ(340, entry->restype());
  // The entry refers to the dictionary itself and does not copy its colours; the identity of the
  // object is all that travels.
  EXPECT_EQ(colors, entry->getObjectId(db));
  EXPECT_TRUE(roundTripEntry(db, u"MATERIALDICT").isNull()) << "no material dictionary, no entry";

  // As a load of a file that kept the handle and lacks the dictionary finds it.
  named = namedObjects(db, OdDbObject::kForWrite);
  // Both steps are needed: removing the key takes the name away, and erasing the object below
  // makes the saved reference point to something no longer alive.
  named->remove(OdString(u"ACAD_COLOR"));
  OdDbObjectPtr old = colors.openObject(OdDbObject::kForWrite);
  old->erase();
  old.release();
  named.release();
  // Taken while the key still leads to it; after the restore the name is gone, and only the id can
  // tell that the object was erased.
  const OdDbObjectId roundTripId = namedObjects(db)->getAt(OdString(u"ACDBHEADERROUNDTRIPXREC"));
  // The erased dictionary still holds the handle: the rebuild skips it.
  odDbRestoreHeaderVarsPre2004(db, false);
  // With the handle still taken, no dictionary may appear under the name, neither the old one nor
  // a new one with another handle.
  EXPECT_FALSE(namedObjects(db)->has(OdString(u"ACAD_COLOR")));
  EXPECT_TRUE(roundTripId.isErased()) << "the round-trip dictionary goes in every case";
}
