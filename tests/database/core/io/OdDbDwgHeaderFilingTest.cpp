#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHeaderVarDwg.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/core/io/OdDbDwgHeaderFiling.h"
#include "database/core/io/OdDbDwgHeaderReserved.h"
#include "database/objects/OdDbHandle.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace
{
// A memory filer of a chosen version and kind that records the kind of every write:
// b bool, s string, 1 int8, u uint8, 2 int16, 4 int32, d double, h handle, p 2D point,
// P 3D point, O hard owner, H hard pointer; and the references handed over.
class RecordingFiler : public OdDbCopyFilerBase
{
public:
  int version = 29;
  FilerType kind = kFileFiler;
  std::string ops;
  std::string references;

  FilerType filerKind() const override { return kind; }
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override
  {
    if (maintenance) *maintenance = 0;
    return version;
  }
  void writeBool(bool v) override { ops += 'b', OdDbCopyFilerBase::writeBool(v); }
  void writeString(const OdString& v) override { ops += 's', OdDbCopyFilerBase::writeString(v); }
  void writeInt8(OdInt8 v) override { ops += '1', OdDbCopyFilerBase::writeInt8(v); }
  void writeUInt8(OdUInt8 v) override { ops += 'u', OdDbCopyFilerBase::writeUInt8(v); }
  void writeInt16(OdInt16 v) override { ops += '2', OdDbCopyFilerBase::writeInt16(v); }
  void writeInt32(OdInt32 v) override { ops += '4', OdDbCopyFilerBase::writeInt32(v); }
  void writeDouble(double v) override { ops += 'd', OdDbCopyFilerBase::writeDouble(v); }
  void writeHandle(OdUInt64 v) override { ops += 'h', OdDbCopyFilerBase::writeHandle(v); }
  void writePoint2d(const OdGePoint2d& v) override { ops += 'p', OdDbCopyFilerBase::writePoint2d(v); }
  void writePoint3d(const OdGePoint3d& v) override { ops += 'P', OdDbCopyFilerBase::writePoint3d(v); }
  void writeHardOwnershipId(const OdDbObjectId& v) override { ops += 'O', OdDbCopyFilerBase::writeHardOwnershipId(v); }
  void writeHardPointerId(const OdDbObjectId& v) override { ops += 'H', OdDbCopyFilerBase::writeHardPointerId(v); }
  void addReference(const OdDbObjectId&, ReferenceType type) override { references += char('0' + type); }
};
typedef OdStaticRxObject<RecordingFiler> Filer;

class HeaderFilingTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    source = coreNewDatabase();
    target = coreNewDatabase();
  }
  OdDbDatabaseImpl* src() const { return OdDbDatabaseImpl::getImpl(source.get()); }
  OdDbDatabaseImpl* dst() const { return OdDbDatabaseImpl::getImpl(target.get()); }
  OdDbObjectId id(OdDbDatabase* db, OdUInt64 handle) { return db->idFromHandle(OdDbHandle(handle), true); }

  // Writes the source with the version and kind, reads it into the target and checks
  // that the reader consumed exactly what the writer produced.
  void roundTrip(Filer& filer)
  {
    odDbWriteDwgFields(source.get(), &filer);
    const OdUInt64 written = filer.tell();
    filer.seek(0, 0);
    OdDbDimBlockNames names;
    EXPECT_EQ(eOk, odDbReadDwgHeader(dst(), &filer, names));
    EXPECT_EQ(written, filer.tell()) << "version " << filer.version << " kind " << filer.kind;
    lastNames = names;
  }
  // The same into a new target with a filer of the version and kind.
  void roundTripIntoNew(int version, OdDbFiler::FilerType kind)
  {
    target = coreNewDatabase();
    Filer filer;
    filer.version = version;
    filer.kind = kind;
    roundTrip(filer);
  }

  OdDbDatabasePtr source;
  OdDbDatabasePtr target;
  OdDbDimBlockNames lastNames;
};

TEST_F(HeaderFilingTest, RecordStartsByRelease)
{
  struct Case { int version; const char* start; };
  // 4 doubles, 4 strings, 2 int32, then the reserved short (R13, R14) and the viewport
  // entity (up to R2000), then DIMASO and DIMSHO.
  const Case cases[] = {{19, "ddddssss442Hbbb"}, {21, "ddddssss442Hbbb"}, {23, "ddddssss44Hbbb"},
                        {25, "ddddssss44bbb"},   {27, "ddddssss44bbb"},   {29, "ddddssss44bbb"}};
  for (const Case& c : cases) {
    Filer filer;
    filer.version = c.version;
    odDbWriteDwgFields(source.get(), &filer);
    EXPECT_EQ(0u, filer.ops.find(c.start)) << c.version << ": " << filer.ops.substr(0, 20);
  }
}

TEST_F(HeaderFilingTest, EveryReleaseAndKindReadsBackWhatWasWritten)
{
  src()->setLTSCALE(3.5);
  src()->setMENUNAME(OdString(u"custom"));
  src()->setCLAYER(id(source.get(), 0x21));
  src()->setPSVPSCALE(0.25);
  src()->setTSTACKSIZE(55);
  src()->setPROJECTNAME(OdString(u"proj"));
  src()->setSTEPSIZE(7.5);
  src()->setLOFTPARAM(-3);
  src()->setDimasz(0.75);
  src()->setDimadec(3);
  src()->setDimaltmzs(OdString(u"mz"));
  src()->m_tableIds[kLayerTable] = id(source.get(), 0x2);
  for (int version : {19, 21, 23, 25, 27, 29}) {
    for (OdDbFiler::FilerType kind : {OdDbFiler::kFileFiler, OdDbFiler::kCopyFiler, OdDbFiler::kUndoFiler}) {
      roundTripIntoNew(version, kind);
      EXPECT_EQ(3.5, dst()->getLTSCALE());
      EXPECT_EQ(OdString(u"custom"), dst()->getMENUNAME());
      EXPECT_EQ(src()->getCLAYER().stub(), dst()->getCLAYER().stub());
      EXPECT_EQ(src()->m_tableIds[kLayerTable].stub(), dst()->m_tableIds[kLayerTable].stub());
      EXPECT_EQ(0.75, dst()->dimasz());
      // Fields a release does not have keep the target's own values.
      OdDbDatabasePtr fresh = coreNewDatabase();
      OdDbDatabaseImpl* defaults = OdDbDatabaseImpl::getImpl(fresh.get());
      EXPECT_EQ(version > 21 ? 0.25 : defaults->getPSVPSCALE(), dst()->getPSVPSCALE()) << version;
      EXPECT_EQ(version > 21 ? 55 : defaults->getTSTACKSIZE(), dst()->getTSTACKSIZE()) << version;
      EXPECT_EQ(version > 21 ? 3 : defaults->dimadec(), dst()->dimadec()) << version;
      EXPECT_EQ(version > 23 ? OdString(u"proj") : defaults->getPROJECTNAME(), dst()->getPROJECTNAME());
      EXPECT_EQ(version > 25 ? 7.5 : defaults->getSTEPSIZE(), dst()->getSTEPSIZE()) << version;
      EXPECT_EQ(version > 25 ? -3 : defaults->getLOFTPARAM(), dst()->getLOFTPARAM()) << version;
      EXPECT_EQ(version > 27 ? OdString(u"mz") : defaults->dimaltmzs(), dst()->dimaltmzs()) << version;
    }
  }
}

// A value unlike the default of each type the header list uses, that every field form
// keeps (0 or 1 for the flag forms, which all have a default of 0 or a bool).
bool changed(bool v) { return !v; }
OdInt16 changed(OdInt16 v) { return OdInt16(v + 1); }
OdInt32 changed(OdInt32 v) { return v + 1; }
OdUInt8 changed(OdUInt8 v) { return OdUInt8(v + 1); }
double changed(double v) { return v + 1.5; }
OdString changed(const OdString&) { return OdString(u"changed"); }
OdGePoint2d changed(const OdGePoint2d&) { return OdGePoint2d(3, 4); }
OdGePoint3d changed(const OdGePoint3d&) { return OdGePoint3d(1, 2, 3); }
OdGeVector3d changed(const OdGeVector3d&) { return OdGeVector3d(0, 0, 1); }
OdCmColor changed(const OdCmColor&)
{
  OdCmColor color;
  color.setColorIndex(5);
  return color;
}
// Ids of records of the source: a new handle each.
OdDbDatabase* g_idSource = nullptr;
OdUInt64 g_nextHandle = 0x100;
OdDbObjectId changed(const OdDbObjectId&) { return g_idSource->idFromHandle(OdDbHandle(g_nextHandle++), true); }
OdDbDateTime changed(const OdDbDateTime&)
{
  OdDbDateTime date;
  date.setJulianDate(2459000, 1234);
  return date;
}
template <class T> bool same(const T& a, const T& b) { return a == b; }
bool same(const OdDbObjectId& a, const OdDbObjectId& b) { return a.stub() == b.stub(); }

// Each variable whose row gives it a DWG field (the flags-word bits and XCLIPFRAME through
// their own steps too) travels in exactly the releases of its row, in the file, copy and
// undo records; the others never do. A row given a DWG field that the sequence forgets, or
// a field filed outside its row's releases, fails here.
TEST_F(HeaderFilingTest, EveryListedVariableIsFiledInItsReleases)
{
  g_idSource = source.get();
#define HDRVAR_ROW(order, NAME, Type, kind, imperial, metric, flags, rule, byName, dxf, setter, dwg) \
  src()->set##NAME(changed(src()->get##NAME()));
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_ROW
  // The plot style itself travels only with a current style given by its id; the frame is
  // a bit before 2010.
  src()->setCEPSNTYPE(3);
  src()->setXCLIPFRAME(1);
  int filed = 0;
  for (int version : {19, 20, 21, 22, 23, 24, 25, 26, 27, 29}) {
    for (OdDbFiler::FilerType kind : {OdDbFiler::kFileFiler, OdDbFiler::kCopyFiler, OdDbFiler::kUndoFiler}) {
      roundTripIntoNew(version, kind);
#define HDRVAR_ROW(order, NAME, Type, kind, imperial, metric, flags, rule, byName, dxf, setter, dwg) \
  {                                                                                             \
    const bool held = odDbHeaderDwgInRelease(kHdrVar##NAME, version);                           \
    filed += held;                                                                              \
    EXPECT_EQ(held, same(src()->get##NAME(), dst()->get##NAME()))                               \
        << #NAME << " in " << version << (held ? " is not filed" : " is filed");                \
  }
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_ROW
    }
  }
  // In each kind: 99 variables in R13 and R14, 133 in R2000, 144 in R2004, 175 from R2007 on.
  EXPECT_EQ(3 * (3 * 99 + 2 * 133 + 2 * 144 + 3 * 175), filed);
}

// In a file of R14 to 2004 the record is closed by a fixed block (four int16 -1, in 2004 also
// two int32 0 and a false bool) that the database's own filing writes and reads; R13 and
// 2007 and later records have none (see the 2010 samples), nor do other filers.
TEST_F(HeaderFilingTest, FileRecordsEndWithTheClosingBlock)
{
  struct Case
  {
    int version;
    OdDbFiler::FilerType kind;
    const char* tail;
  };
  const Case cases[] = {{19, OdDbFiler::kFileFiler, ""},       {21, OdDbFiler::kFileFiler, "2222"},
                        {23, OdDbFiler::kFileFiler, "2222"},   {25, OdDbFiler::kFileFiler, "222244b"},
                        {27, OdDbFiler::kFileFiler, ""}, {23, OdDbFiler::kCopyFiler, ""},
                        {29, OdDbFiler::kUndoFiler, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " kind " << c.kind);
    Filer withTail, without;
    withTail.version = without.version = c.version;
    withTail.kind = c.kind;
    without.kind = OdDbFiler::kCopyFiler;
    odDbWriteDwgFields(source.get(), &withTail);
    source->writeDwgFields(&without);
    // The copy filer's record lacks HANDSEED and the VX table id of files: compare the ends.
    const std::string tail(c.tail);
    ASSERT_GE(withTail.ops.size(), tail.size());
    EXPECT_EQ(tail, withTail.ops.substr(withTail.ops.size() - tail.size()));
    if (!tail.empty()) {
      EXPECT_NE(tail, without.ops.substr(without.ops.size() - tail.size()));
    }
    // Reading through the database's DWG-in consumes the block as well.
    const OdUInt64 written = withTail.tell();
    withTail.seek(0, 0);
    EXPECT_EQ(eOk, target->readDwgFields(&withTail));
    EXPECT_EQ(written, withTail.tell());
    if (!tail.empty()) {
      withTail.seek(written - (tail.size() > 4 ? 17 : 8), 0);
      EXPECT_EQ(-1, withTail.readInt16());
    }
  }
}

TEST_F(HeaderFilingTest, ReferenceOnlyFilersSeeReferencesAndTheCameraBlock)
{
  src()->m_fontTableId = id(source.get(), 0x30);
  for (OdDbFiler::FilerType kind : {OdDbFiler::kIdFiler, OdDbFiler::kPurgeFiler}) {
    for (int version : {21, 23, 25, 27, 29}) {
      Filer filer;
      filer.version = version;
      filer.kind = kind;
      odDbWriteDwgFields(source.get(), &filer);
      std::string refs, plain;
      for (char op : filer.ops) (op == 'O' || op == 'H' ? refs : plain) += op;
      // The camera block of R2007 and later: b 4 4 d, d x5, 1 1, d x6, 2 1, d d d 4, 1 1 1 1, b, colour (2 4 u), H H H, 1 d.
      EXPECT_EQ(version > 25 ? std::string("b44dddddd11dddddd21ddd41111b24u1d") : std::string(), plain) << version;
      // Tables: 9 plus the font table, plus VX in this mode for every release.
      size_t owners = std::count(refs.begin(), refs.end(), 'O');
      EXPECT_EQ(12u, owners) << version;  // 9 tables, font table, VX table, named objects
    }
  }
}

TEST_F(HeaderFilingTest, FileFilerHandseedAndVxTable)
{
  src()->setHANDSEED(0x10);
  id(source.get(), 0x40);  // the map's next free handle is now 0x41
  Filer file;
  file.version = 23;
  odDbWriteDwgFields(source.get(), &file);
  EXPECT_EQ(1u, std::count(file.ops.begin(), file.ops.end(), 'h'));
  Filer copy;
  copy.version = 23;
  copy.kind = OdDbFiler::kCopyFiler;
  odDbWriteDwgFields(source.get(), &copy);
  EXPECT_EQ(0u, std::count(copy.ops.begin(), copy.ops.end(), 'h'));
  // The VX table reference only for file filing up to R2000.
  EXPECT_EQ(std::count(copy.ops.begin(), copy.ops.end(), 'O') + 1, std::count(file.ops.begin(), file.ops.end(), 'O'));

  target = coreNewDatabase();
  file.seek(0, 0);
  OdDbDimBlockNames names;
  odDbReadDwgHeader(dst(), &file, names);
  EXPECT_EQ(0x41u, dst()->getHANDSEED());
  dst()->setHANDSEED(0x99);
  copy.seek(0, 0);
  odDbReadDwgHeader(dst(), &copy, names);
  EXPECT_EQ(0x99u, dst()->getHANDSEED());  // not filed by copies
}

TEST_F(HeaderFilingTest, FlagsWordAndConvertedValues)
{
  EXPECT_EQ(23u, odDbLineWeightIndex(211));
  EXPECT_EQ(31u, odDbLineWeightIndex(7));
  EXPECT_EQ(29u, odDbLineWeightIndex(-1));
  EXPECT_EQ(30u, odDbLineWeightIndex(-2));
  EXPECT_EQ(0u, odDbLineWeightIndex(0));
  EXPECT_EQ(-3, odDbLineWeightOfIndex(31));
  EXPECT_EQ(0, odDbLineWeightOfIndex(26));
  EXPECT_EQ(-1, odDbLineWeightOfIndex(28));

  src()->setCELWEIGHT(7);
  src()->setENDCAPS(6);  // lowest two bits: 2
  src()->setLWDISPLAY(true);
  src()->setXEDIT(false);
  src()->setXCLIPFRAME(2);
  src()->setOBSCUREDLTYPE(5);
  src()->setDimatfit(2);
  src()->setDimtmove(1);
  src()->setDimlunit(4);
  src()->setDimfrac(2);
  Filer filer;
  filer.version = 29;
  roundTrip(filer);
  EXPECT_EQ(-3, dst()->getCELWEIGHT());
  EXPECT_EQ(2, dst()->getENDCAPS());
  EXPECT_TRUE(dst()->getLWDISPLAY());
  EXPECT_FALSE(dst()->getXEDIT());
  EXPECT_EQ(2, dst()->getXCLIPFRAME());
  EXPECT_EQ(1, dst()->getOBSCUREDLTYPE());

  Filer older;
  older.version = 27;
  roundTrip(older);
  EXPECT_EQ(0, dst()->getXCLIPFRAME());  // the lowest bit only before R2010

  EXPECT_EQ(4, src()->dimfit());
  EXPECT_EQ(6, src()->dimunit());
  Filer r14;
  r14.version = 21;
  roundTrip(r14);
  EXPECT_EQ(3, dst()->dimatfit());  // DIMFIT 4 reads back as 3 and 1
  EXPECT_EQ(1, dst()->dimtmove());
  EXPECT_EQ(4, dst()->dimlunit());  // DIMUNIT 6
  EXPECT_EQ(2, dst()->dimfrac());
}

TEST_F(HeaderFilingTest, PlotStyleReferenceOnlyForNamedType)
{
  src()->setCEPSNID(id(source.get(), 0x50));
  Filer byLayer, named;
  src()->setCEPSNTYPE(0);
  odDbWriteDwgFields(source.get(), &byLayer);
  src()->setCEPSNTYPE(3);
  odDbWriteDwgFields(source.get(), &named);
  EXPECT_EQ(std::count(byLayer.ops.begin(), byLayer.ops.end(), 'H') + 1,
            std::count(named.ops.begin(), named.ops.end(), 'H'));
  named.seek(0, 0);
  OdDbDimBlockNames names;
  odDbReadDwgHeader(dst(), &named, names);
  EXPECT_EQ(3, dst()->getCEPSNTYPE());
  EXPECT_EQ(src()->getCEPSNID().stub(), dst()->getCEPSNID().stub());
}

TEST_F(HeaderFilingTest, OlderArrowheadNamesGoToTheNameRecord)
{
  odDbSetBlockNameQuery([](const OdDbObjectId&) { return OdString(u"_ARCHTICK"); });
  src()->setDimblk(id(source.get(), 0x60));
  Filer r14;
  r14.version = 21;
  roundTrip(r14);
  odDbSetBlockNameQuery(nullptr);
  EXPECT_EQ(OdString(u"_ARCHTICK"), lastNames.dimblk);
  EXPECT_TRUE(lastNames.dimblk1.isEmpty());  // a null id gives the empty name
  EXPECT_TRUE(dst()->dimblk().isNull());
}

TEST_F(HeaderFilingTest, WblockCloneFilerTakesTheAcadApplicationAlong)
{
  Filer filer;
  filer.kind = OdDbFiler::kWblockCloneFiler;
  odDbWriteDwgFields(source.get(), &filer);
  EXPECT_EQ("1", filer.references);
}

TEST_F(HeaderFilingTest, TruncatedRecordRaisesAndKeepsEarlierFields)
{
  src()->setDimasz(0.75);
  Filer filer;
  odDbWriteDwgFields(source.get(), &filer);
  // Cut the record after the reserved block.
  Filer cut;
  OdUInt64 size = 0;
  {
    Filer probe;
    for (int i = 0; i < 4; ++i) probe.writeDouble(0);
    size = probe.tell();
  }
  filer.seek(0, 0);
  std::string bytes(static_cast<size_t>(size), '\0');
  filer.readBytes(&bytes[0], static_cast<OdUInt32>(size));
  cut.writeBytes(bytes.data(), static_cast<OdUInt32>(size));
  cut.seek(0, 0);
  OdDbDimBlockNames names;
  EXPECT_THROW(odDbReadDwgHeader(dst(), &cut, names), OdError);
  EXPECT_NE(0.75, dst()->dimasz());
}

}  // namespace
