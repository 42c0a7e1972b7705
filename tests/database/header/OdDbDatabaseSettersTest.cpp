// Setters of the database's variables and the replay of their undo records: every setter
// records the value it replaces under its opcode, and playing the record back restores that
// value and records the one it replaced in turn (redo).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "database/objects/OdCmColor.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbStub.h"
#include "database/xref/OdDbXrefResolution.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/core/support/CoreTestSupport.h"
#include "runtime/OdStaticRxObject.h"

namespace {
class SetterTest : public ::testing::Test
{
public:
  // Raw values into an empty database: no tables for the setters' checks to look ids up in.
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    coreSuspendSetterChecks();
  }
  static void TearDownTestSuite() { coreRestoreSetterChecks(); }
  void SetUp() override
  {
    db = OdDbDatabase::createObject();
    filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
    filer->setDatabase(db.get());
    odDbSetUndoFiler(db.get(), filer.get());
    OdDbDatabaseImpl::getImpl(db.get())->m_undoSuppression = 0;
  }
  // Empties the filer for the next record.
  void restart()
  {
    filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
    filer->setDatabase(db.get());
    odDbSetUndoFiler(db.get(), filer.get());
  }
  // Reads the header, tag and opcode of the record at the start and leaves the filer at its
  // payload.
  OdInt16 openRecord()
  {
    filer->seek(0, 0);
    coreReadUndoRecordHeader(filer.get(), db->objectId());
    EXPECT_EQ(OdInt64(reinterpret_cast<std::intptr_t>(OdDbDatabase::desc())), filer->readInt64());
    return filer->readInt16();
  }
  // Plays back the record at the start of the filer into a fresh filer.
  void replay()
  {
    OdSmartPtr<OdDbMemoryCopyFiler> recorded = filer;
    restart();
    recorded->seek(0, 0);
    coreReadUndoRecordHeader(recorded.get(), db->objectId());
    recorded->readInt64();
    OdDbDwgFiler* in = recorded.get();
    // The header and the tag were taken off: hand the replay the opcode onwards.
    db->replayUndoRecord(in, OdDbDatabase::desc());
  }
  OdDbDatabasePtr db;
  OdSmartPtr<OdDbMemoryCopyFiler> filer;
};

// A value different from the given one, of the same kind.
bool other(bool v) { return !v; }
OdUInt8 other(OdUInt8 v) { return OdUInt8(v + 1); }
OdInt16 other(OdInt16 v) { return OdInt16(v + 1); }
OdInt32 other(OdInt32 v) { return v + 1; }
// Fixed values, not offsets: 1e20 + 1 is still 1e20.
double other(double v) { return v == 1.5 ? 2.5 : 1.5; }
OdGePoint2d other(const OdGePoint2d& v) { return OdGePoint2d(other(v.x), 7); }
OdGePoint3d other(const OdGePoint3d& v) { return OdGePoint3d(other(v.x), 7, 8); }
OdString other(const OdString& v) { return v + OD_T("x"); }
OdCmColor other(const OdCmColor& v)
{
  OdCmColor c;
  c.setColorIndex(v.colorIndex() == 5 ? 6 : 5);
  return c;
}
OdDbObjectId s_someId;
OdDbObjectId other(const OdDbObjectId& v) { return v == s_someId ? OdDbObjectId() : s_someId; }
}  // namespace

// One setter through its undo record: set, check the opcode, undo (old value back, the new
// value recorded), redo (new value back).
template <class T, class Fixture>
void roundTrip(Fixture* t, const char* name, OdInt16 opcode, T (OdDbDatabase::*get)() const,
               void (OdDbDatabase::*set)(const T&))
{
  SCOPED_TRACE(name);
  OdDbDatabase* d = t->db.get();
  try {
  t->restart();
  const T before = (d->*get)();
  const T after = other(before);
  (d->*set)(after);
  EXPECT_TRUE((d->*get)() == after);
  EXPECT_EQ(opcode, t->openRecord());
  t->replay();
  EXPECT_TRUE((d->*get)() == before);
  EXPECT_EQ(opcode, t->openRecord());
  t->replay();
  EXPECT_TRUE((d->*get)() == after);
  } catch (const OdError& e) {
    ADD_FAILURE() << "OdError " << e.code();
  } catch (...) {
    ADD_FAILURE() << "other exception";
  }
}

namespace {
TEST_F(SetterTest, EverySetterRecordsItsOpcodeAndReplaysBothWays)
{
  s_someId = db->objectId();
#define HDRSET(opcode, NAME, Type, kind) \
  roundTrip<Type>(this, #NAME, opcode, &OdDbDatabase::get##NAME, &OdDbDatabase::set##NAME);
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  roundTrip<Type>(this, #NAME, OdInt16(kUndoFirstDimVar + order - 1), &OdDbDatabase::get##NAME, &OdDbDatabase::set##NAME);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
}

TEST_F(SetterTest, OpcodeRangesFollowTheSetterOrder)
{
  struct Case
  {
    OdInt16 opcode;
    void (*set)(OdDbDatabase*);
  };
  const Case cases[] = {
      {14, [](OdDbDatabase* d) { d->setANGBASE(1.0); }},
      {76, [](OdDbDatabase* d) { d->setSHADEDIF(50); }},
      {77, [](OdDbDatabase* d) { d->setMAXACTVP(10); }},
      {203, [](OdDbDatabase* d) { d->setSKYSTATUS(1); }},
      {260, [](OdDbDatabase* d) { d->setDIMADEC(2); }},
      {337, [](OdDbDatabase* d) { d->setDIMALTMZS(OD_T("m")); }},
  };
  for (const Case& c : cases) {
    restart();
    c.set(db.get());
    EXPECT_EQ(c.opcode, openRecord());
  }
}

TEST_F(SetterTest, EqualValueRecordsNothing)
{
  db->setANGBASE(db->getANGBASE());
  db->setCurrentTextStyle(db->getTEXTSTYLE());
  EXPECT_FALSE(db->setModelSpaceUcs(db->getUCSORG(), db->getUCSXDIR(), db->getUCSYDIR(), db->getUCSNAME(),
                                    db->getUCSORTHOVIEW()));
  EXPECT_EQ(0u, filer->tell());
}

TEST_F(SetterTest, UcsChangeOfTheViewAloneRecordsAllFiveOldValues)
{
  EXPECT_TRUE(db->setModelSpaceUcs(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdDbObjectId(), 3));
  EXPECT_EQ(kUndoModelSpaceUcs, openRecord());
  EXPECT_EQ(OdGePoint3d(), filer->readPoint3d());
  EXPECT_EQ(OdGeVector3d(1, 0, 0), filer->readVector3d());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), filer->readVector3d());
  EXPECT_EQ(OdDbObjectId(), filer->readHardPointerId());
  EXPECT_EQ(0, filer->readInt16());
  replay();
  EXPECT_EQ(0, db->getUCSORTHOVIEW());
  // The replay recorded the view it replaced.
  EXPECT_EQ(kUndoModelSpaceUcs, openRecord());
  filer->readPoint3d();
  filer->readVector3d();
  filer->readVector3d();
  filer->readHardPointerId();
  EXPECT_EQ(3, filer->readInt16());
}

TEST_F(SetterTest, DedicatedSettersReplayWithRedo)
{
  const double size = db->getTEXTSIZE();
  db->setCurrentTextSize(size * 2);
  EXPECT_EQ(kUndoTextSize, openRecord());
  replay();
  EXPECT_EQ(size, db->getTEXTSIZE());
  EXPECT_EQ(kUndoTextSize, openRecord());
  EXPECT_EQ(size * 2, filer->readDouble());

  restart();
  db->setCurrentDimStyle(db->objectId());
  EXPECT_EQ(kUndoDimStyle, openRecord());
  replay();
  EXPECT_TRUE(db->getDIMSTYLE().isNull());
}

TEST_F(SetterTest, ReplayOfOtherOpcodesAndClasses)
{
  // Opcodes without a meaning are skipped without a payload.
  const OdInt16 silent[] = {230, 204, 253, 400, -9};
  for (OdInt16 op : silent) {
    restart();
    filer->writeInt16(op);
    filer->writeInt32(0x12345678);
    filer->seek(0, 0);
    db->replayUndoRecord(filer.get(), OdDbDatabase::desc());
    EXPECT_EQ(2u, filer->tell()) << op;
  }
  // USERS and BINDTYPE are stored directly.
  restart();
  filer->writeInt16(kUndoUsers1 + 2);
  filer->writeString(OD_T("third"));
  filer->writeInt16(kUndoBindType);
  filer->writeInt16(1);
  filer->seek(0, 0);
  db->replayUndoRecord(filer.get(), OdDbDatabase::desc());
  db->replayUndoRecord(filer.get(), OdDbDatabase::desc());
  EXPECT_EQ(OdString(OD_T("third")), OdDbDatabaseImpl::getImpl(db.get())->m_USERS[2]);
  EXPECT_EQ(1, OdDbDatabaseImpl::getImpl(db.get())->m_BINDTYPE);
  // A record of another class goes to the object base, which refuses a foreign class.
  restart();
  filer->writeInt16(0);
  filer->seek(0, 0);
  EXPECT_THROW(db->replayUndoRecord(filer.get(), OdRxObject::desc()), OdError);
}

// The database object never leaves write mode by itself (downgradeOpen leaves it alone), so
// the test takes the write flag away for the call and gives it back.
TEST_F(SetterTest, NotOpenForWriteRefusesBeforeTheStore)
{
  db->downgradeOpen();
  EXPECT_TRUE(db->isWriteEnabled());
  struct Case
  {
    const char* name;
    std::function<void()> set;
    std::function<double()> get;
  };
  const Case cases[] = {
      {"ANGBASE", [&] { db->setANGBASE(2.0); }, [&] { return db->getANGBASE(); }},
      {"DIMSCALE", [&] { db->setDIMSCALE(3.0); }, [&] { return db->getDIMSCALE(); }},
  };
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const double before = c.get();
    impl->setFlag(kOdDbImplWriteEnabled, false);
    OdResult code = eOk;
    try {
      c.set();
    } catch (const OdError& e) {
      code = e.code();
    }
    impl->setFlag(kOdDbImplWriteEnabled, true);
    EXPECT_EQ(eNotOpenedForWrite, code);
    EXPECT_EQ(before, c.get());
    EXPECT_EQ(0u, filer->tell()) << "an undo record was written";
  }
}

TEST(DatabaseLegacyDimVars, DimfitAndDimunitTables)
{
  odDbCoreInit();
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  struct Fit
  {
    OdInt16 atfit, tmove, fit;
  };
  for (const Fit& f : {Fit{2, 0, 2}, Fit{0, 1, 4}, Fit{3, 1, 4}, Fit{1, 2, 5}, Fit{7, 0, 3}}) {
    OdDbDatabaseImpl::getImpl(db.get())->setDimatfit(f.atfit);
    OdDbDatabaseImpl::getImpl(db.get())->setDimtmove(f.tmove);
    EXPECT_EQ(f.fit, db->getDIMFIT()) << f.atfit << "," << f.tmove;
  }
  db->setDIMFIT(4);
  EXPECT_EQ(3, db->getDIMATFIT());
  EXPECT_EQ(1, db->getDIMTMOVE());
  db->setDIMFIT(-1);
  EXPECT_EQ(3, db->getDIMATFIT());
  EXPECT_EQ(0, db->getDIMTMOVE());
  struct Unit
  {
    OdInt16 lunit, frac, unit;
  };
  for (const Unit& u : {Unit{4, 2, 6}, Unit{6, 0, 8}, Unit{0, 0, 2}, Unit{3, 1, 3}}) {
    OdDbDatabaseImpl::getImpl(db.get())->setDimlunit(u.lunit);
    OdDbDatabaseImpl::getImpl(db.get())->setDimfrac(u.frac);
    EXPECT_EQ(u.unit, db->getDIMUNIT()) << u.lunit << "," << u.frac;
  }
  db->setDIMUNIT(7);
  EXPECT_EQ(5, db->getDIMLUNIT());
  EXPECT_EQ(2, db->getDIMFRAC());
  db->setDIMUNIT(9);
  EXPECT_EQ(2, db->getDIMLUNIT());
  EXPECT_EQ(2, db->getDIMFRAC());
}

namespace {
// Counts the undo stream's length when a dimension variable's will-change arrives.
class RecordWatcher : public OdDbDatabaseReactor
{
public:
  OdDbMemoryCopyFiler* filer = nullptr;
  OdUInt64 lengthAtWill = 0;
  void onHeaderVarWillChange(const OdDbDatabase*, const OdString&) override { lengthAtWill = filer->tell(); }
};
}  // namespace

TEST_F(SetterTest, DimensionVariablesRecordBeforeTheyAnnounce)
{
  OdStaticRxObject<RecordWatcher> watcher;
  watcher.filer = filer.get();
  db->addDatabaseReactor(&watcher);
  db->setDIMTXT(db->getDIMTXT() + 1.0);
  EXPECT_GT(watcher.lengthAtWill, 0u);
  restart();
  watcher.filer = filer.get();
  db->setLTSCALE(db->getLTSCALE() + 1.0);
  EXPECT_EQ(0u, watcher.lengthAtWill);
  db->removeDatabaseReactor(&watcher);
}

TEST_F(SetterTest, DimensionVariablesBySetCallbackIndex)
{
  if (!OdResBuf::desc()) OdResBuf::rxInit();
  OdResBufPtr real = OdResBuf::newRb(5001);
  real->setDouble(0.25);
  // DIMTXT is the 67th variable.
  int dimtxt = -1;
  for (int i = 0; i < odDbDimVarCount(); ++i)
    if (OdString(odDbDimVarName(i)) == OdString(OD_T("DIMTXT"))) dimtxt = i;
  ASSERT_GE(dimtxt, 0);
  EXPECT_EQ(eOk, odDbSetDimVarFromResBuf(db.get(), dimtxt, real.get()));
  EXPECT_EQ(0.25, db->getDIMTXT());
  // A 16-bit buffer for a real is the buffer's error; nothing changes.
  OdResBufPtr small = OdResBuf::newRb(5003);
  small->setInt16(3);
  try {
    odDbSetDimVarFromResBuf(db.get(), dimtxt, small.get());
    ADD_FAILURE() << "accepted";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidResBuf, e.code());
  }
  EXPECT_EQ(0.25, db->getDIMTXT());
  // The lineweights widen a 16-bit value with its sign; DIMADEC takes its value as it is.
  small->setInt16(-2);
  odDbSetDimVarFromResBuf(db.get(), 34, small.get());
  EXPECT_EQ(-2, db->getDIMLWD());
  small->setInt16(3);
  odDbSetDimVarFromResBuf(db.get(), 0, small.get());
  EXPECT_EQ(3, db->getDIMADEC());
  for (int bad : {-1, 78}) {
    try {
      odDbSetDimVarFromResBuf(db.get(), bad, small.get());
      ADD_FAILURE() << bad;
    } catch (const OdError& e) {
      EXPECT_EQ(eInvalidIndex, e.code());
    }
  }
}

namespace {
OdInt64 address(const void* p) { return OdInt64(reinterpret_cast<std::intptr_t>(p)); }

OdSmartPtr<OdDbIdMappingImpl> newMapping(OdDbDatabase* source, OdDbDatabase* destination)
{
  OdSmartPtr<OdDbIdMappingImpl> map = OdRxObjectImpl<OdDbIdMappingImpl>::createObject();
  map->setSourceDatabase(source);
  map->setDestinationDatabase(destination);
  map->setDeepCloneContext(10);
  map->setDuplicateRecordCloning(3);
  return map;
}
}  // namespace

TEST_F(SetterTest, EmptyIdMappingIsTheLeadingValuesAndANullAddress)
{
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  OdSmartPtr<OdDbIdMappingImpl> map = newMapping(db.get(), other.get());
  odDbWriteIdMapping(*map, filer.get());
  filer->seek(0, 0);
  EXPECT_EQ(address(other.get()), filer->readInt64());
  EXPECT_EQ(10, filer->readInt32());
  EXPECT_EQ(3, filer->readInt32());
  EXPECT_EQ(address(db.get()), filer->readInt64());
  EXPECT_TRUE(filer->readSoftPointerId().isNull());
  EXPECT_EQ(0, filer->readInt64());
  const OdUInt64 end = filer->tell();
  filer->seek(0, 2);
  EXPECT_EQ(end, filer->tell());
}

TEST_F(SetterTest, ReadIdMappingFromUndoReadsWhatTheUndoRecordWrote)
{
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  const OdDbObjectId a = db->idFromHandle(OdDbHandle(0x50), true);
  const OdDbObjectId b = db->idFromHandle(OdDbHandle(0x51), true);
  {
    OdSmartPtr<OdDbIdMappingImpl> map = newMapping(db.get(), other.get());
    map->assign(OdDbIdMapEntry(a, b, false, true));
    odDbWriteIdMapping(*map, filer.get());
  }
  filer->seek(0, 0);
  OdSmartPtr<OdDbIdMapping> read = db->readIdMappingFromUndo(filer.get());
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(other.get(), read->destinationDatabase());
  EXPECT_EQ(db.get(), read->sourceDatabase());
  EXPECT_EQ(10, read->deepCloneContext());
  EXPECT_EQ(3, read->duplicateRecordCloning());
  OdDbIdMapEntry entry(a, OdDbObjectId());
  ASSERT_TRUE(read->lookup(entry));
  EXPECT_EQ(b, entry.value());
  EXPECT_FALSE(entry.isCloned());
  EXPECT_TRUE(entry.isOwnerXlated());
}

TEST_F(SetterTest, IdMappingUndoRestoresTheMappingAndRedoRecordsItAgain)
{
  OdDbObjectId a = db->idFromHandle(OdDbHandle(0x40), true);
  OdDbObjectId b = db->idFromHandle(OdDbHandle(0x41), true);
  OdDbObjectId c = db->idFromHandle(OdDbHandle(0x42), true);
  OdDbObjectId held = db->idFromHandle(OdDbHandle(0x43), true);
  {
    OdSmartPtr<OdDbIdMappingImpl> map = newMapping(db.get(), db.get());
    map->setContextId(held);
    map->assign(OdDbIdMapEntry(a, b, true, false));
    map->assign(OdDbIdMapEntry(c, OdDbObjectId(), false, true));
    a.stub()->setFlags(0x100, true);
    odDbRecordIdMappingUndo(*map);
    EXPECT_EQ(kUndoAttachedObject, openRecord());
    filer->readInt64();
    filer->readInt32();
    filer->readInt32();
    filer->readInt64();
    EXPECT_EQ(held, filer->readSoftPointerId());
    EXPECT_EQ(address(a.stub()), filer->readInt64());
    EXPECT_EQ(address(b.stub()), filer->readInt64());
    EXPECT_EQ(OdInt32(0x03000100 | kOdDbIdMapCloned), filer->readInt32());
    EXPECT_EQ(address(c.stub()), filer->readInt64());
    EXPECT_EQ(0, filer->readInt64());
    EXPECT_EQ(OdInt32(0x03000000 | kOdDbIdMapOwnerXlated), filer->readInt32());
    EXPECT_EQ(0, filer->readInt64());
  }
  // The map is gone: its key records are back to their own state.
  EXPECT_FALSE(a.stub()->flagsSet(kOdDbIdMapAllBits));
  a.stub()->setFlags(0x100, false);

  replay();
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  OdDbIdMapping* restored = dynamic_cast<OdDbIdMapping*>(impl->m_pAttachedObject.get());
  ASSERT_NE(nullptr, restored);
  EXPECT_EQ(db.get(), restored->sourceDatabase());
  EXPECT_EQ(10, restored->deepCloneContext());
  EXPECT_EQ(3, restored->duplicateRecordCloning());
  EXPECT_EQ(held, restored->contextId());
  OdDbIdMapEntry entry(a, OdDbObjectId());
  ASSERT_TRUE(restored->lookup(entry));
  EXPECT_EQ(b, entry.value());
  EXPECT_TRUE(entry.isCloned());
  EXPECT_FALSE(entry.isOwnerXlated());
  EXPECT_TRUE(a.stub()->flagsSet(0x100));
  entry = OdDbIdMapEntry(c, a);
  ASSERT_TRUE(restored->lookup(entry));
  EXPECT_TRUE(entry.value().isNull());
  // The replay recorded the drop for redo.
  EXPECT_EQ(kUndoXrefStart, openRecord());
  const OdUInt64 end = filer->tell();
  filer->seek(0, 2);
  EXPECT_EQ(end, filer->tell());  // the record is all there is

  // The drop records the mapping again, clears the key marks and lets the mapping go.
  replay();
  EXPECT_EQ(nullptr, impl->m_pAttachedObject.get());
  EXPECT_FALSE(a.stub()->flagsSet(0x100 | kOdDbIdMapAllBits));
  EXPECT_EQ(kUndoAttachedObject, openRecord());
  replay();
  restored = dynamic_cast<OdDbIdMapping*>(impl->m_pAttachedObject.get());
  ASSERT_NE(nullptr, restored);
  EXPECT_EQ(held, restored->contextId());  // kept through the redo record too
  entry = OdDbIdMapEntry(a, OdDbObjectId());
  ASSERT_TRUE(restored->lookup(entry));
  EXPECT_EQ(b, entry.value());
}

// Releasing the pairs an external drawing keeps from its merge records them first (the
// attached-mapping record, from the drawing to its host); taking the release back keeps them
// again, and the replay records the drop for redo.
TEST_F(SetterTest, ReleasingTheMergePairsOfAnExternalDrawingIsTakenBack)
{
  OdDbDatabasePtr host = OdDbDatabase::createObject();
  const OdDbObjectId hostBlock = host->idFromHandle(OdDbHandle(0x60), true);
  const OdDbObjectId a = db->idFromHandle(OdDbHandle(0x61), true);
  const OdDbObjectId b = host->idFromHandle(OdDbHandle(0x62), true);
  const OdDbObjectId c = db->idFromHandle(OdDbHandle(0x63), true);
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  impl->m_xrefHostBlockId = hostBlock;
  impl->m_xrefIdPairs.append(OdDbIdMapEntry(a, b, true, false));
  impl->m_xrefIdPairs.append(OdDbIdMapEntry(c, OdDbObjectId(), false, true));
  releaseXrefMapping(db.get());
  EXPECT_TRUE(impl->m_xrefIdPairs.isEmpty());
  ASSERT_EQ(kUndoAttachedObject, openRecord());
  EXPECT_EQ(address(host.get()), filer->readInt64());
  EXPECT_EQ(4, filer->readInt32());  // the merge's clone context
  filer->readInt32();
  EXPECT_EQ(address(db.get()), filer->readInt64());
  EXPECT_EQ(hostBlock, filer->readSoftPointerId());
  EXPECT_EQ(address(a.stub()), filer->readInt64());
  EXPECT_EQ(address(b.stub()), filer->readInt64());
  filer->readInt32();
  EXPECT_EQ(address(c.stub()), filer->readInt64());
  EXPECT_EQ(0, filer->readInt64());
  filer->readInt32();
  EXPECT_EQ(0, filer->readInt64());

  replay();
  ASSERT_EQ(2u, impl->m_xrefIdPairs.size());
  EXPECT_EQ(a, impl->m_xrefIdPairs[0].key());
  EXPECT_EQ(b, impl->m_xrefIdPairs[0].value());
  EXPECT_TRUE(impl->m_xrefIdPairs[0].isCloned());
  EXPECT_EQ(c, impl->m_xrefIdPairs[1].key());
  EXPECT_TRUE(impl->m_xrefIdPairs[1].isOwnerXlated());
  EXPECT_EQ(kUndoXrefStart, openRecord());
  // Without undo recording the release records nothing and still forgets the pairs.
  restart();
  impl->m_undoSuppression = 1;
  releaseXrefMapping(db.get());
  impl->m_undoSuppression = 0;
  EXPECT_TRUE(impl->m_xrefIdPairs.isEmpty());
  filer->seek(0, 2);
  EXPECT_EQ(0u, filer->tell());
}

TEST_F(SetterTest, IdMappingUndoWritesNothingWhileUndoIsSuspended)
{
  OdSmartPtr<OdDbIdMappingImpl> map = newMapping(db.get(), db.get());
  OdDbDatabaseImpl::getImpl(db.get())->m_undoSuppression = 1;
  odDbRecordIdMappingUndo(*map);
  OdDbDatabaseImpl::getImpl(db.get())->m_undoSuppression = 0;
  OdDbDatabaseImpl::getImpl(db.get())->setStateFlag(kDbUndoAllowed, false);
  odDbRecordIdMappingUndo(*map);
  filer->seek(0, 2);
  EXPECT_EQ(0u, filer->tell());
  // Without a source database there is nothing to record into.
  OdSmartPtr<OdDbIdMappingImpl> orphan = newMapping(nullptr, db.get());
  EXPECT_NO_THROW(odDbRecordIdMappingUndo(*orphan));
}

}  // namespace
