// Undo replay and the dedicated setters on a new drawing with its records: the text style
// and text size setters working through the style record, the layout switch, the unloaded
// flag of an external-reference block and lists of dimension variables.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/support/CoreTestSupport.h"
#include "tests/database/core/database/DrawingModuleTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbDatabaseReplayDrawingTestFile {

namespace
{
std::string narrow(const OdString& s)
{
  std::string out;
  for (int i = 0; i < s.getLength(); ++i) out += char(s[i]);
  return out;
}

// Logs the generic notices and the one per-variable notice of TEXTSIZE; keeps the undo
// filer's position after every change, where the next record starts.
class NoticeLog : public OdDbDatabaseReactor
{
public:
  void onHeaderVarWillChange(const OdDbDatabase*, const OdString& name) override { log.push_back("will " + narrow(name)); }
  void onHeaderVarChanged(const OdDbDatabase*, const OdString& name) override
  {
    log.push_back("changed " + narrow(name));
    if (filer) afterLastChange = filer->tell();
  }
  void onChangedTEXTSIZE(const OdDbDatabase*) override { log.push_back("changedTEXTSIZE"); }
  std::vector<std::string> log;
  OdDbDwgFiler* filer = nullptr;
  OdUInt64 afterLastChange = 0;
};

class ReplayDrawingTest : public DrawingModuleTest
{
protected:
  void SetUp() override
  {
    DrawingModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    odDbProtocolExtensionsInit();
    odDbLayoutExtensionInit();
    OdDbDatabaseImpl::getImpl(db.get())->m_undoSuppression = 0;
    restart();
    db->addDatabaseReactor(&notices);
  }
  void TearDown() override
  {
    if (db.get()) db->removeDatabaseReactor(&notices);
    filer.release();
    db.release();
    odDbLayoutExtensionUninit();
    odDbProtocolExtensionsUninit();
    DrawingModuleTest::TearDown();
  }
  // An empty undo filer for the next record.
  void restart()
  {
    filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
    filer->setDatabase(db.get());
    odDbSetUndoFiler(db.get(), filer.get());
    notices.filer = filer.get();
  }
  // The bytes recorded so far.
  OdUInt64 size()
  {
    const OdUInt64 at = filer->tell();
    filer->seek(0, 2);
    const OdUInt64 end = filer->tell();
    filer->seek(OdInt64(at), 0);
    return end;
  }
  // The opcode of the record at position (after its header), the filer left at its payload.
  OdInt16 openRecord(OdUInt64 position = 0)
  {
    filer->seek(OdInt64(position), 0);
    coreReadUndoRecordHeader(filer.get(), db->objectId());
    EXPECT_EQ(OdInt64(reinterpret_cast<std::intptr_t>(OdDbDatabase::desc())), filer->readInt64());
    return filer->readInt16();
  }
  // Plays the record at position back, recording into a fresh filer.
  void replay(OdUInt64 position = 0)
  {
    OdSmartPtr<OdDbMemoryCopyFiler> recorded = filer;
    restart();
    recorded->seek(OdInt64(position), 0);
    coreReadUndoRecordHeader(recorded.get(), db->objectId());
    recorded->readInt64();
    db->replayUndoRecord(recorded.get(), OdDbDatabase::desc());
  }
  OdDbObjectId addTextStyle(const char16_t* name, double lastHeight)
  {
    OdSmartPtr<OdDbTextStyleTableRecord> style = odDbCreateObject<OdDbTextStyleTableRecord>();
    style->setName(OdString(name));
    style->setLastHeight(lastHeight);
    return odDbOpenAs<OdDbSymbolTable>(db->getTextStyleTableId(), OdDbObject::kForWrite)->add(style.get());
  }
  double lastHeightOf(const OdDbObjectId& id)
  {
    return odDbOpenAs<OdDbTextStyleTableRecord>(id, OdDbObject::kForRead)->lastHeight();
  }

  OdSmartPtr<OdDbMemoryCopyFiler> filer;
  OdStaticRxObject<NoticeLog> notices;
};
typedef std::vector<std::string> Log;
}  // namespace

TEST_F(ReplayDrawingTest, TextStyleTakesItsSizeAndTextSizeGoesToTheStyle)
{
  const OdDbObjectId standard = db->getTEXTSTYLE();
  ASSERT_FALSE(standard.isNull());
  const OdDbObjectId big = addTextStyle(u"Big", 5.0);
  restart();
  notices.log.clear();

  db->setCurrentTextStyle(big);
  EXPECT_EQ(big, db->getTEXTSTYLE());
  EXPECT_EQ(5.0, db->getTEXTSIZE());
  // The size comes with the style: no notice and no record of its own.
  EXPECT_EQ((Log{"will TEXTSTYLE", "changed TEXTSTYLE"}), notices.log);
  EXPECT_EQ(kUndoTextStyle, openRecord());
  EXPECT_EQ(standard, filer->readSoftPointerId());
  EXPECT_EQ(size(), filer->tell());

  restart();
  notices.log.clear();
  db->setCurrentTextSize(7.0);
  EXPECT_EQ(7.0, db->getTEXTSIZE());
  EXPECT_EQ(7.0, lastHeightOf(big));
  EXPECT_EQ(0.2, lastHeightOf(standard));
  EXPECT_EQ((Log{"will TEXTSIZE", "changed TEXTSIZE"}), notices.log);

  // Replaying the size puts both back and records the size it replaced.
  EXPECT_EQ(kUndoTextSize, openRecord());
  replay();
  EXPECT_EQ(5.0, db->getTEXTSIZE());
  EXPECT_EQ(5.0, lastHeightOf(big));
  EXPECT_EQ(kUndoTextSize, openRecord());
  EXPECT_EQ(7.0, filer->readDouble());

  // Replaying the style change takes the old style with its own size.
  restart();
  db->setCurrentTextStyle(standard);
  EXPECT_EQ(0.2, db->getTEXTSIZE());
  replay();
  EXPECT_EQ(big, db->getTEXTSTYLE());
  EXPECT_EQ(5.0, db->getTEXTSIZE());
}

TEST_F(ReplayDrawingTest, AnIdThatIsNoTextStyleChangesNothing)
{
  const OdDbObjectId standard = db->getTEXTSTYLE();
  const double textSize = db->getTEXTSIZE();
  notices.log.clear();
  EXPECT_THROW(db->setCurrentTextStyle(db->getLayerZeroId()), OdError_NotThatKindOfClass);
  EXPECT_EQ(standard, db->getTEXTSTYLE());
  EXPECT_EQ(textSize, db->getTEXTSIZE());

  // A current style id that names another class refuses a new size the same way.
  OdDbDatabaseImpl::getImpl(db.get())->setTEXTSTYLE(db->getLayerZeroId());
  EXPECT_THROW(db->setCurrentTextSize(textSize * 3), OdError_NotThatKindOfClass);
  EXPECT_EQ(textSize, db->getTEXTSIZE());
  EXPECT_TRUE(notices.log.empty());
  EXPECT_EQ(0u, size());
}

TEST_F(ReplayDrawingTest, LayoutSwitchReplaysBothWays)
{
  ASSERT_TRUE(db->getTILEMODE());
  const OdDbObjectId model = odDbCurrentLayoutId(db.get());
  odDbSetCurrentLayout(db.get(), OdString(OD_T("Layout1")));
  const OdDbObjectId paper = odDbCurrentLayoutId(db.get());
  ASSERT_FALSE(db->getTILEMODE());

  // The switch first records the layout it leaves; the replay goes back to it and records
  // the layout it leaves in turn.
  EXPECT_EQ(kUndoLayoutSwitch, openRecord());
  EXPECT_EQ(model, filer->readSoftPointerId());
  replay();
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(model, odDbCurrentLayoutId(db.get()));
  EXPECT_EQ(kUndoLayoutSwitch, openRecord());
  EXPECT_EQ(paper, filer->readSoftPointerId());
  replay();
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(paper, odDbCurrentLayoutId(db.get()));
}

TEST_F(ReplayDrawingTest, ExternalReferenceRecordsPutTheUnloadedFlagBack)
{
  OdSmartPtr<OdDbBlockTableRecord> block = odDbCreateObject<OdDbBlockTableRecord>();
  block->setName(OdString(OD_T("X")));
  const OdDbObjectId id = odDbOpenAs<OdDbSymbolTable>(db->getBlockTableId(), OdDbObject::kForWrite)->add(block.get());
  block.release();
  auto unloaded = [&] { return odDbOpenAs<OdDbBlockTableRecord>(id, OdDbObject::kForRead)->isUnloaded(); };
  auto setUnloaded = [&](bool on) { odDbOpenAs<OdDbBlockTableRecord>(id, OdDbObject::kForWrite)->setIsUnloaded(on); };

  // About to be unloaded (no drawing held, loaded); then unloaded.
  restart();
  undoRecordXrefUnload(odDbOpenAs<OdDbBlockTableRecord>(id, OdDbObject::kForRead).get());
  setUnloaded(true);
  replay();
  EXPECT_FALSE(unloaded());
  // Taking the unload back records the load for redo, which unloads again and writes nothing
  // more: the block held no drawing.
  EXPECT_EQ(kUndoXrefLoad, openRecord());
  EXPECT_EQ(id, filer->readSoftPointerId());
  EXPECT_FALSE(filer->readBool());
  EXPECT_TRUE(filer->readBool());
  replay();
  EXPECT_TRUE(unloaded());
  // The block record's own change is recorded; the database records nothing of its own.
  for (const CoreUndoRecord& record : coreUndoRecords(db.get(), filer.get()))
    if (record.id == db->objectId()) {
      EXPECT_EQ(0u, record.bodyLength);
    }

  // Taking back the unload of a block that held a drawing loads it again: a block that is no
  // external reference has nothing to load, and the replay says so.
  restart();
  filer->writeInt16(kUndoXrefUnload);
  filer->writeSoftPointerId(id);
  filer->writeBool(true);
  filer->writeBool(false);
  filer->seek(0, 0);
  try {
    db->replayUndoRecord(filer.get(), OdDbDatabase::desc());
    ADD_FAILURE() << "a block that is no external reference was loaded";
  } catch (const OdError& e) {
    EXPECT_EQ(eBlockIsNotAnExternalReferenceDefinition, e.code());
  }
  EXPECT_TRUE(unloaded());
}

TEST_F(ReplayDrawingTest, DimensionVariableListSetsRecordsAndReplays)
{
  OdSmartPtr<OdDbBlockTableRecord> arrow = odDbCreateObject<OdDbBlockTableRecord>();
  arrow->setName(OdString(OD_T("_Dot")));
  const OdDbObjectId arrowId = odDbOpenAs<OdDbSymbolTable>(db->getBlockTableId(), OdDbObject::kForWrite)->add(arrow.get());
  arrow.release();
  OdCmColor red;
  red.setColorIndex(1);
  // One variable of each kind, with group codes of several storage widths.
  struct Item
  {
    int code;
    void (*put)(OdResBuf*, const OdDbObjectId&);
  };
  const Item items[] = {
      {40, [](OdResBuf* b, const OdDbObjectId&) { b->setDouble(2.5); }},         // DIMSCALE
      {77, [](OdResBuf* b, const OdDbObjectId&) { b->setInt16(1); }},            // DIMTAD
      {176, [](OdResBuf* b, const OdDbObjectId&) { b->setInt16(1); }},           // DIMCLRD
      {281, [](OdResBuf* b, const OdDbObjectId&) { b->setInt8(1); }},            // DIMSD1
      {286, [](OdResBuf* b, const OdDbObjectId&) { b->setInt8(3); }},            // DIMALTTZ
      {371, [](OdResBuf* b, const OdDbObjectId&) { b->setInt16(30); }},          // DIMLWD
      {342, [](OdResBuf* b, const OdDbObjectId& id) { b->setObjectId(id); }},    // DIMBLK
      {3, [](OdResBuf* b, const OdDbObjectId&) { b->setString(OD_T("mm")); }},   // DIMPOST
  };
  OdResBufPtr list, last;
  for (const Item& item : items) {
    OdResBufPtr b = OdResBuf::newRb(item.code);
    item.put(b.get(), arrowId);
    if (last.isNull()) list = b;
    else last->setNext(b.get());
    last = b;
  }
  struct Values
  {
    double scale;
    OdInt16 tad;
    OdInt16 clrd;
    bool sd1;
    OdUInt8 alttz;
    OdInt32 lwd;
    OdDbObjectId blk;
    OdString post;
    bool operator==(const Values& o) const
    {
      return scale == o.scale && tad == o.tad && clrd == o.clrd && sd1 == o.sd1 && alttz == o.alttz &&
             lwd == o.lwd && blk == o.blk && post == o.post;
    }
  };
  auto values = [&] {
    return Values{db->getDIMSCALE(), db->getDIMTAD(), db->getDIMCLRD().colorIndex(), db->getDIMSD1(),
                  db->getDIMALTTZ(), db->getDIMLWD(), db->getDIMBLK(), db->getDIMPOST()};
  };
  const Values before = values();
  const Values after{2.5, 1, 1, true, 3, 30, arrowId, OdString(OD_T("mm"))};
  ASSERT_FALSE(before == after);

  db->setDimVarsFromList(list.get());
  EXPECT_TRUE(values() == after);
  // The list's own record follows the variables' records.
  const OdUInt64 at = notices.afterLastChange;
  EXPECT_EQ(kUndoDimVarList, openRecord(at));
  replay(at);
  EXPECT_TRUE(values() == before);
  // The replay set the list again, which recorded the values it replaced: redo.
  const OdUInt64 redoAt = notices.afterLastChange;
  EXPECT_EQ(kUndoDimVarList, openRecord(redoAt));
  replay(redoAt);
  EXPECT_TRUE(values() == after);
}

TEST_F(ReplayDrawingTest, DimensionVariableListRefusesAForeignCodeBeforeAnyChange)
{
  OdResBufPtr list = OdResBuf::newRb(40);
  list->setDouble(9.0);
  OdResBufPtr foreign = OdResBuf::newRb(10);  // a point, no dimension variable
  foreign->setPoint3d(OdGePoint3d(1, 2, 3));
  list->setNext(foreign.get());
  const double scale = db->getDIMSCALE();
  notices.log.clear();
  try {
    db->setDimVarsFromList(list.get());
    ADD_FAILURE() << "code 10 names no dimension variable";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_EQ(scale, db->getDIMSCALE());
  EXPECT_TRUE(notices.log.empty());
  EXPECT_EQ(0u, size());
  // A code 0 ends the list: what follows it is not read.
  OdResBufPtr end = OdResBuf::newRb(0);
  list->setNext(end.get());
  end->setNext(foreign.get());
  db->setDimVarsFromList(list.get());
  EXPECT_EQ(9.0, db->getDIMSCALE());
}

}  // namespace odDbDatabaseReplayDrawingTestFile
}  // namespace
