// The database over its symbol tables: cached ids looked up again when stale, records made
// on request, registered applications, the active viewport, the TILEMODE switch, and the
// repair of the fundamental records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/objects/OdDbDictionary.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "tests/database/core/database/CoreModuleTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbDatabaseTablesTestFile {

namespace {
// The converted temporary lives until its characters have been copied into the result, so no
// pointer into it gets out.
std::string text(const OdString& s) { return OdAnsiString(s, 0).c_str(); }

// Turns both kinds of report into one text line, source|value|validation|repair, which a test can
// compare as a whole. An empty part keeps its bars: a missing linetype with no validation text
// reads "AcDbLinetypeTable|LineType ByBlock missing||Created".
class RecordingAudit : public OdDbAuditInfo
{
public:
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& repair) override
  {
    lines.push_back(text(name) + "|" + text(value) + "|" + text(validation) + "|" + text(repair));
  }
  void printError(const OdRxObject* object, const OdString& value, const OdString& validation,
                  const OdString& repair) override
  {
    // The source is the class name of the reported object, or "?" when the object is null or gives
    // no class.
    std::string source = object && object->isA() ? text(object->isA()->getClassName()) : std::string("?");
    lines.push_back(source + "|" + text(value) + "|" + text(validation) + "|" + text(repair));
  }
  std::vector<std::string> lines;
};

// Notes the header variable callbacks in the order they arrive. The general ones carry the
// variable's name, while those made for TILEMODE alone are written as "own", so that the two kinds
// can be told apart in one list.
class HeaderLog : public OdDbDatabaseReactor
{
public:
  void onHeaderVarWillChange(const OdDbDatabase*, const OdString& name) override { log.push_back("will " + text(name)); }
  void onHeaderVarChanged(const OdDbDatabase*, const OdString& name) override { log.push_back("changed " + text(name)); }
  void onWillChangeTILEMODE(const OdDbDatabase*) override { log.push_back("will own"); }
  void onChangedTILEMODE(const OdDbDatabase*) override { log.push_back("changed own"); }
  // Reference counting is switched off because the test keeps the log on its stack: a release must
  // not delete it. In return the test has to remove the log from the database before it goes out
  // of scope.
  void addRef() override {}
  void release() override {}
  std::vector<std::string> log;
};

// Starts from a database without tables. A test adds just the tables and records it needs, by way
// of addTable and addRecord, and looks into the caches through impl().
class TablesTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    db = OdDbDatabase::createObject();
  }
  void TearDown() override
  {
    db.release();
    CoreModuleTest::TearDown();
  }
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db.get()); }

  // Adds a new table owned by the database and enters its id in the given slot, replacing what the
  // slot held. Nothing compares the class with the slot, and a test makes use of that to put a
  // table of the wrong class in place.
  template <class Table>
  OdDbObjectId addTable(OdDbTableIndex slot)
  {
    OdSmartPtr<Table> table = odDbCreateObject<Table>();
    impl()->m_tableIds[slot] = db->addObject(table.get(), db->objectId());
    return impl()->m_tableIds[slot];
  }
  // Every table of a drawing, empty.
  void addAllTables()
  {
    addTable<OdDbBlockTable>(kBlockTable);
    addTable<OdDbLayerTable>(kLayerTable);
    addTable<OdDbLinetypeTable>(kLinetypeTable);
    addTable<OdDbTextStyleTable>(kTextStyleTable);
    addTable<OdDbDimStyleTable>(kDimStyleTable);
    addTable<OdDbViewportTable>(kViewportTable);
    addTable<OdDbRegAppTable>(kRegAppTable);
    // The dictionaries of groups and multiline styles are entries of this one, so the repair needs
    // it as much as it needs the tables.
    OdDbDictionaryPtr named = OdDbDictionary::createObject();
    impl()->m_namedObjectsDictionaryId = db->addObject(named.get());
  }
  // Names the record before adding it, since the table finds its records by name. The table is
  // open for writing only inside this call, so the caller is free to open it again straight away.
  template <class Record>
  OdDbObjectId addRecord(const OdDbObjectId& tableId, const char* name)
  {
    OdSmartPtr<Record> record = odDbCreateObject<Record>();
    record->setName(OdString(name));
    OdDbSymbolTablePtr table = odDbOpenTable<OdDbSymbolTable>(tableId, OdDbObject::kForWrite);
    return table->add(record.get());
  }
  // Erasing needs the object open for writing; the temporary pointer closes it again at the end of
  // the statement.
  static void erase(const OdDbObjectId& id) { id.openObject(OdDbObject::kForWrite)->erase(); }
  // The names of a table's records in table order.
  std::vector<std::string> names(const OdDbObjectId& tableId)
  {
    // Follows the iterator, so the result shows the positions of the records and is not sorted by
    // name. The tests on the place of Continuous depend on this.
    std::vector<std::string> out;
    OdDbSymbolTablePtr table = odDbOpenTable<OdDbSymbolTable>(tableId);
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      out.push_back(text(it->getRecord()->getName()));
    return out;
  }
  OdDbDatabasePtr db;
};

TEST_F(TablesTest, NewDatabaseAnswersNullEverywhere)
{
  EXPECT_TRUE(db->getLayerZeroId().isNull());
  EXPECT_TRUE(db->getModelSpaceId().isNull());
  EXPECT_TRUE(db->getPaperSpaceId().isNull());
  EXPECT_TRUE(db->getRegAppAcadId().isNull());
  EXPECT_TRUE(db->getLinetypeContinuousId().isNull());
  EXPECT_TRUE(db->getFirstTextStyleId().isNull());
  EXPECT_TRUE(db->getLayerId(OdString(OD_T("0"))).isNull());
  // Even a request to make the layer answers null, because there is no table to put it in.
  EXPECT_TRUE(db->getLayerDefpointsId(true).isNull());
  // The same holds for an application: without its table, false comes back instead of an
  // exception.
  EXPECT_FALSE(db->newRegApp(OdString(OD_T("APP"))));
  EXPECT_TRUE(db->activeViewportId().isNull());
}

TEST_F(TablesTest, LayerZeroIsCachedAndLookedUpAgainWhenErased)
{
  OdDbObjectId layers = addTable<OdDbLayerTable>(kLayerTable);
  OdDbObjectId zero = addRecord<OdDbLayerTableRecord>(layers, "0");
  EXPECT_EQ(zero, db->getLayerZeroId());
  // The lookup by name left its result in the cache slot.
  EXPECT_EQ(zero, impl()->m_cachedIds[kLayerZeroId]);
  EXPECT_EQ(zero, db->getLayerId(OdString(OD_T("0"))));
  // A cached id without object is looked up again.
  impl()->m_cachedIds[kLayerZeroId] = db->idFromHandle(OdDbHandle(0x7F), true);
  // Handle 0x7F yields an id that is not null but has no object behind it, so testing the cached
  // id for null would not be enough.
  EXPECT_EQ(zero, db->getLayerZeroId());
  // A table id that holds another class is refused.
  impl()->m_cachedIds[kLayerZeroId] = OdDbObjectId();
  // The cache had to be emptied first: with a good id in it the table would not need to be opened,
  // and the wrong class would go unnoticed.
  addTable<OdDbRegAppTable>(kLayerTable);
  EXPECT_THROW(db->getLayerZeroId(), OdError);
}

TEST_F(TablesTest, LinetypeLookupsRefreshEachOther)
{
  OdDbObjectId linetypes = addTable<OdDbLinetypeTable>(kLinetypeTable);
  OdDbObjectId byBlock = addRecord<OdDbLinetypeTableRecord>(linetypes, "ByBlock");
  OdDbObjectId byLayer = addRecord<OdDbLinetypeTableRecord>(linetypes, "ByLayer");
  OdDbObjectId continuous = addRecord<OdDbLinetypeTableRecord>(linetypes, "Continuous");
  // Adding ByLayer and ByBlock already filled these two slots. They are cleared so that the next
  // lookup has to fill them itself.
  impl()->m_cachedIds[kLinetypeByLayerId] = impl()->m_cachedIds[kLinetypeByBlockId] = OdDbObjectId();
  // Asking for Continuous alone is enough to bring back the ids of the other two as well, as the
  // two slots read below show.
  EXPECT_EQ(continuous, db->getLinetypeContinuousId());
  EXPECT_EQ(byLayer, impl()->m_cachedIds[kLinetypeByLayerId]);
  EXPECT_EQ(byBlock, impl()->m_cachedIds[kLinetypeByBlockId]);
  EXPECT_EQ(byLayer, db->getLinetypeByLayerId());
  EXPECT_EQ(byBlock, db->getLinetypeByBlockId());
}

TEST_F(TablesTest, FirstStylesSkipErasedRecords)
{
  OdDbObjectId styles = addTable<OdDbTextStyleTable>(kTextStyleTable);
  // A table that exists but has no records answers null, just as a missing table does.
  EXPECT_TRUE(db->getFirstTextStyleId().isNull());
  OdDbObjectId a = addRecord<OdDbTextStyleTableRecord>(styles, "A");
  OdDbObjectId b = addRecord<OdDbTextStyleTableRecord>(styles, "B");
  EXPECT_EQ(a, db->getFirstTextStyleId());
  // The first text style refuses to be erased; an erased record at the front comes from a
  // read (the loader marks its stub) and is passed over.
  EXPECT_EQ(eObjectCantBeErased, a.openObject(OdDbObject::kForWrite)->erase());
  EXPECT_FALSE(a.isErased());
  // The flag is set on the stub itself, which goes round the refusal in erase() and leaves the
  // record in its place in the table.
  a.stub()->setFlags(kOdDbStubErased, true);
  EXPECT_EQ(b, db->getFirstTextStyleId());
  // Taken back, so that the record is in order again for the rest of the test.
  a.stub()->setFlags(kOdDbStubErased, false);
  OdDbObjectId dims = addTable<OdDbDimStyleTable>(kDimStyleTable);
  OdDbObjectId d = addRecord<OdDbDimStyleTableRecord>(dims, "D");
  EXPECT_EQ(d, db->getFirstDimStyleId());
}

TEST_F(TablesTest, LayersOnRequestAreMadeOnceAndOnlyWhenAsked)
{
  addTable<OdDbLayerTable>(kLayerTable);
  EXPECT_TRUE(db->getLayerDefpointsId(false).isNull());
  OdDbObjectId defpoints = db->getLayerDefpointsId(true);
  ASSERT_FALSE(defpoints.isNull());
  EXPECT_EQ(defpoints, db->getLayerDefpointsId(true));
  // Layer names are found in any letter case, so this spelling need not be the one the layer was
  // made with.
  EXPECT_EQ(defpoints, db->getLayerId(OdString(OD_T("DEFPOINTS"))));
  EXPECT_EQ(1, impl()->m_undoSuppression);  // suspended and given back

  // The kind chooses the name: 0 stands for the lights layer and 1 for the constraints layer.
  OdDbObjectId lights = db->getLayerAdskId(0, true);
  OdDbObjectId constraints = db->getLayerAdskId(1, true);
  EXPECT_EQ(lights, db->getLayerId(OdString(OD_T("*ADSK_SYSTEM_LIGHTS"))));
  EXPECT_EQ(constraints, db->getLayerId(OdString(OD_T("*ADSK_CONSTRAINTS"))));
  // The values just outside the valid range of 0 to 1. Both must throw, even though the call asks
  // for the layer to be made.
  for (int kind : {-1, 2}) {
    try {
      db->getLayerAdskId(kind, true);
      ADD_FAILURE() << "kind " << kind;
    } catch (const OdError& e) {
      EXPECT_EQ(eInvalidInput, e.code());
    }
  }
}

TEST_F(TablesTest, RegisteredApplicationsAreAddedOnce)
{
  addTable<OdDbRegAppTable>(kRegAppTable);
  EXPECT_TRUE(db->newRegApp(OdString(OD_T("ACAD"))));
  // The name differs only in letter case, so it counts as present and nothing is added.
  EXPECT_FALSE(db->newRegApp(OdString(OD_T("acad"))));
  OdDbObjectId acad = db->getRegAppAcadId();
  ASSERT_FALSE(acad.isNull());
  // The id has just been looked up, so the lookup after the next newRegApp must not come back with
  // this erased record.
  erase(acad);
  // An erased record gives way to a new one.
  EXPECT_TRUE(db->newRegApp(OdString(OD_T("ACAD"))));
  OdDbObjectId again = db->getRegAppAcadId();
  // The old record is not brought back to life: the name now belongs to a new record with a new
  // id.
  EXPECT_NE(acad, again);
  EXPECT_FALSE(again.isErased());
}

TEST_F(TablesTest, ActiveViewportIsTheModelsWhileTileModeIsOn)
{
  OdDbObjectId viewports = addTable<OdDbViewportTable>(kViewportTable);
  EXPECT_TRUE(db->activeViewportId().isNull());
  OdDbObjectId active = addRecord<OdDbViewportTableRecord>(viewports, "*Active");
  EXPECT_EQ(active, db->activeViewportId());
  // The "*Active" record is still in the table, but it answers for the model space only, so with
  // TILEMODE off the result is null.
  impl()->setTILEMODE(false);
  EXPECT_TRUE(db->activeViewportId().isNull());
}

TEST_F(TablesTest, TileModeSwitchGoesThroughTheLayoutsOrAnnouncesItself)
{
  // Lives on the stack and is registered by address, so it must be removed from the database
  // before the test ends.
  HeaderLog log;
  db->addDatabaseReactor(&log);
  db->setTILEMODE(true);  // the value held: nothing
  EXPECT_TRUE(log.log.empty());
  db->setTILEMODE(false);
  EXPECT_FALSE(db->getTILEMODE());
  // Both announcements come before the change and both reports after it, with the general callback
  // ahead of the special one each time.
  const std::vector<std::string> expected = {"will TILEMODE", "will own", "changed TILEMODE", "changed own"};
  EXPECT_EQ(expected, log.log);

  // Back to true, so that the part with layouts begins in model space and its first switch is a
  // real change.
  db->setTILEMODE(true);
  db->removeDatabaseReactor(&log);

  // With layouts the layout of the space is made current and the layout stores the value.
  odDbCreateDefaultContents(db.get(), 0);
  // The layout ids are taken from the two space blocks, which gives the test something to compare
  // the current layout with that does not pass through the switch.
  const OdDbObjectId modelLayout =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get())->getLayoutId();
  const OdDbObjectId paperLayout =
      OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get())->getLayoutId();
  ASSERT_FALSE(modelLayout.isNull());
  ASSERT_FALSE(paperLayout.isNull());
  ASSERT_TRUE(db->getTILEMODE());
  db->setTILEMODE(false);
  // The switch shows in two places, the current layout and the value read back, and the two have
  // to agree.
  EXPECT_EQ(paperLayout, odDbCurrentLayoutId(db.get()));
  EXPECT_FALSE(db->getTILEMODE());
  db->setTILEMODE(true);
  EXPECT_EQ(modelLayout, odDbCurrentLayoutId(db.get()));
  EXPECT_TRUE(db->getTILEMODE());
}

TEST_F(TablesTest, AnonymousWorkBlockIsMadeWhenStale)
{
  addTable<OdDbBlockTable>(kBlockTable);
  OdDbObjectId work = impl()->getAnonymousWorkBlockId();
  ASSERT_FALSE(work.isNull());
  EXPECT_EQ(work, impl()->getAnonymousWorkBlockId());
  // The id stays non-null after the erase, so the next call has to see that the block is gone and
  // make a new one.
  erase(work);
  EXPECT_NE(work, impl()->getAnonymousWorkBlockId());
}

// ---- repair of the fundamental records --------------------------------------------------------

TEST_F(TablesTest, NewDrawingIsRepairedOnceAndThenPassesItsCheck)
{
  addAllTables();
  // Layer 0 is there from the start, so the list of expected reports has no line for a layer.
  addRecord<OdDbLayerTableRecord>(impl()->m_tableIds[kLayerTable], "0");
  RecordingAudit check;
  impl()->repairFundamentals(&check, true);  // the audit's flag (off) decides: only reports
  // The last part reads "Created" even in a run that only reports; whether anything was made shows
  // in numFixes, not in the text.
  const std::vector<std::string> found = {
      "AcDbLinetypeTable|LineType ByBlock missing||Created",
      "AcDbLinetypeTable|LineType ByLayer missing||Created",
      "AcDbLinetypeTable|LineType Continuous missing||Created",
      "Database|TextStyle Standard missing||Created",
      "Database|DimensionStyle Standard missing||Created",
      "Database|Viewport *Active missing||Created",
      "Database|ACAD_GROUP dictionary missing||Created",
      "Database|ACAD_MLINESTYLE dictionary missing||Created"};
  // Looks for the expected lines one by one, so further reports and a different order do not fail
  // the test.
  for (const std::string& line : found) EXPECT_NE(check.lines.end(), std::find(check.lines.begin(), check.lines.end(), line)) << line;
  EXPECT_EQ(0, check.numFixes());

  // A fresh audit, so that its counts and lines belong to the repairing run alone.
  RecordingAudit fix;
  fix.setFixErrors(true);
  impl()->repairFundamentals(&fix, false);
  // What was reported was also repaired; a report left without its fix would make the two counts
  // differ.
  EXPECT_EQ(fix.numErrors(), fix.numFixes());
  EXPECT_FALSE(db->getLinetypeContinuousId().isNull());
  EXPECT_FALSE(db->getLinetypeByLayerId().isNull());
  EXPECT_FALSE(db->getLinetypeByBlockId().isNull());
  OdDbObjectId standard = odDbGetStandardTextStyleId(db.get());
  ASSERT_FALSE(standard.isNull());
  // Making the style is not enough: the current text style and the text style for dimensions have
  // to point at it too.
  EXPECT_EQ(standard, db->getTEXTSTYLE());
  EXPECT_EQ(standard, db->getDIMTXSTY());
  OdDbTextStyleTableRecordPtr style = odDbOpenTable<OdDbTextStyleTableRecord>(standard);
  // This drawing is not metric. The repair of a metric one gives the height 2.5, as a later test
  // shows.
  EXPECT_EQ(0.2, style->lastHeight());
  EXPECT_EQ(OdString(OD_T("txt")), style->fileName());
  OdDbObjectId dimStyle = odDbGetDefaultDimStyleId(db.get());
  ASSERT_FALSE(dimStyle.isNull());
  EXPECT_EQ(dimStyle, db->getDIMSTYLE());
  EXPECT_FALSE(db->activeViewportId().isNull());
  EXPECT_FALSE(db->getLayerZeroId().isNull());
  OdDbDictionaryPtr mlineStyles = odDbOpenTable<OdDbDictionary>(db->getMLineStyleDictionaryId(false));
  OdDbMlineStylePtr mline = odDbOpenTable<OdDbMlineStyle>(mlineStyles->getAt(OdString(OD_T("Standard"))));
  EXPECT_EQ(2, mline->numElements());

  RecordingAudit second;
  second.setFixErrors(true);
  // Taken before the second run. An unchanged count afterwards shows that the run made no new
  // objects, which a run without errors could otherwise still have done.
  OdUInt32 ids = db->idCount();
  impl()->repairFundamentals(&second, false);
  // On failure the first recorded line is shown, or an empty text if errors were counted without a
  // line.
  EXPECT_EQ(0, second.numErrors()) << (second.lines.empty() ? std::string() : second.lines[0]);
  EXPECT_EQ(ids, db->idCount());
}

TEST_F(TablesTest, ContinuousIsMovedToTheFront)
{
  addAllTables();
  OdDbObjectId linetypes = impl()->m_tableIds[kLinetypeTable];
  // The positions count from 0: A is 0, B 1, C 2, Continuous 3 and D 4. That 3 is the index named
  // in the report below.
  for (const char* name : {"A", "B", "C", "Continuous", "D"}) addRecord<OdDbLinetypeTableRecord>(linetypes, name);
  RecordingAudit fix;
  fix.setFixErrors(true);
  impl()->repairFundamentals(&fix, false);
  EXPECT_NE(fix.lines.end(), std::find(fix.lines.begin(), fix.lines.end(),
                                       std::string("AcDbLinetypeTable|LineType Continuous has invalid index 3|Not 0|Set to 0")));
  std::vector<std::string> order = names(linetypes);
  // The repair also adds ByBlock and ByLayer, which were missing. They are filtered out so that
  // the comparison covers the five records of this test.
  order.erase(std::remove_if(order.begin(), order.end(),
                             [](const std::string& n) { return n == "ByBlock" || n == "ByLayer"; }),
              order.end());
  // Continuous and the record at the front change places, 0 with 3, while B, C and D stay. Moving
  // the others up by one would have given Continuous, A, B, C, D instead.
  const std::vector<std::string> expected = {"Continuous", "B", "C", "A", "D"};
  EXPECT_EQ(expected, order);
  // A record that was moved must still be found by its name, so the lookup has to follow the new
  // positions.
  EXPECT_FALSE(odDbOpenTable<OdDbLinetypeTable>(linetypes)->getAt(OdString(OD_T("A"))).isNull());
}

TEST_F(TablesTest, UpperCaseContinuousFirstIsLeftAlone)
{
  addAllTables();
  OdDbObjectId linetypes = impl()->m_tableIds[kLinetypeTable];
  // Already at index 0. The spelling differs from the usual one, but the check takes it for the
  // same linetype.
  addRecord<OdDbLinetypeTableRecord>(linetypes, "CONTINUOUS");
  addRecord<OdDbLinetypeTableRecord>(linetypes, "A");
  RecordingAudit fix;
  fix.setFixErrors(true);
  impl()->repairFundamentals(&fix, false);
  // Neither a missing nor a misplaced Continuous may be reported, whatever else the repair has to
  // say about this drawing.
  for (const std::string& line : fix.lines) EXPECT_EQ(std::string::npos, line.find("Continuous")) << line;
  std::vector<std::string> order = names(linetypes);
  // The record behind it has kept its place at the end, so nothing was exchanged.
  EXPECT_EQ("A", order.back());
}

TEST_F(TablesTest, TextStyleFallbackDependsOnTheFileKind)
{
  for (int fileType : {0, 1}) {
    // Each round needs a database of its own, because the repair fills caches and sets the current
    // style, which would decide the next round.
    db = OdDbDatabase::createObject();
    addAllTables();
    impl()->m_originalFileType = fileType;
    OdDbObjectId other = addRecord<OdDbTextStyleTableRecord>(impl()->m_tableIds[kTextStyleTable], "Other");
    RecordingAudit fix;
    fix.setFixErrors(true);
    impl()->repairFundamentals(&fix, false);
    // Compares whole lines, so only this exact report counts.
    bool reported = std::find(fix.lines.begin(), fix.lines.end(),
                              std::string("Database|TextStyle Standard missing||Created")) != fix.lines.end();
    // With file type 0 the existing style "Other" is accepted and no report is made. With file
    // type 1 "Standard" is required: it is reported missing, created and made current.
    EXPECT_EQ(fileType == 1, reported);
    if (fileType == 0)
      EXPECT_EQ(other, db->getTEXTSTYLE());
    else
      EXPECT_NE(other, db->getTEXTSTYLE());
  }
}

TEST_F(TablesTest, MetricDrawingGetsIsoDimensionStyle)
{
  addAllTables();
  // Has to be set before the repair, since it decides the name of the dimension style and the
  // height of the text style.
  impl()->setMEASUREMENT(1);
  RecordingAudit fix;
  fix.setFixErrors(true);
  impl()->repairFundamentals(&fix, false);
  OdDbObjectId iso = odDbOpenTable<OdDbDimStyleTable>(db->getDimStyleTableId())->getAt(OdString(OD_T("ISO-25")));
  ASSERT_FALSE(iso.isNull());
  // The style is not only present in the table but also current, in the place that Standard takes
  // in a drawing that is not metric.
  EXPECT_EQ(iso, db->getDIMSTYLE());
  EXPECT_EQ(2.5, odDbOpenTable<OdDbTextStyleTableRecord>(db->getTEXTSTYLE())->lastHeight());
}

// The default dimension style is named by MEASUREMENT when its cache is filled: a found style
// stays whatever MEASUREMENT says later, a lookup that found nothing looks again.
TEST_F(TablesTest, DefaultDimensionStyleIsNamedByMeasurementWhenFirstFound)
{
  // One run of two lookups in the same database. An empty name as an answer stands for a null id.
  struct Case
  {
    const char* name;
    bool withIso;
    OdInt16 first, second;  // MEASUREMENT at the first and at the second lookup
    const char *firstAnswer, *secondAnswer;
  };
  // In the first two rows the style found first stays, though MEASUREMENT changes. In the third,
  // MEASUREMENT 1 asks for ISO-25, which is not there, so null comes back and is not kept; after
  // the change to 0 the second lookup finds Standard.
  const Case kCases[] = {
      {"metric", true, 1, 0, "ISO-25", "ISO-25"},
      {"imperial", true, 0, 1, "Standard", "Standard"},
      {"metric without ISO-25, then imperial", false, 1, 0, "", "Standard"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new database starts with an empty cache; the style found in the previous case would
    // otherwise answer for this one.
    db = OdDbDatabase::createObject();
    addAllTables();
    const OdDbObjectId standard = addRecord<OdDbDimStyleTableRecord>(db->getDimStyleTableId(), "Standard");
    const OdDbObjectId iso =
        c.withIso ? addRecord<OdDbDimStyleTableRecord>(db->getDimStyleTableId(), "ISO-25") : OdDbObjectId();
    // Translates a name from the table of cases into the id of this round's record; a name other
    // than these two, the empty one included, becomes the null id.
    auto named = [&](const char* name) {
      return std::string(name) == "ISO-25" ? iso : std::string(name) == "Standard" ? standard : OdDbObjectId();
    };
    impl()->setMEASUREMENT(c.first);
    EXPECT_EQ(named(c.firstAnswer), odDbGetDefaultDimStyleId(db.get()));
    // Nothing is cleared between the two lookups, so the second answer shows what the first one
    // left behind.
    impl()->setMEASUREMENT(c.second);
    EXPECT_EQ(named(c.secondAnswer), odDbGetDefaultDimStyleId(db.get()));
  }
}

// The text style "Standard": null while the table has none (looked up on every call), cached
// once added.
TEST_F(TablesTest, StandardTextStyleIsFoundOnceItExists)
{
  addAllTables();
  // A style of another name must not be taken instead. This lookup is stricter than the repair,
  // which may settle for one.
  addRecord<OdDbTextStyleTableRecord>(db->getTextStyleTableId(), "Other");
  EXPECT_TRUE(odDbGetStandardTextStyleId(db.get()).isNull());
  EXPECT_TRUE(odDbGetStandardTextStyleId(db.get()).isNull());
  const OdDbObjectId standard = addRecord<OdDbTextStyleTableRecord>(db->getTextStyleTableId(), "Standard");
  EXPECT_EQ(standard, odDbGetStandardTextStyleId(db.get()));
  EXPECT_EQ(standard, impl()->m_cachedIds[kTextStyleStandardId]);
}

// The multiline style "Standard": the styles' dictionary is made with it when missing; a
// dictionary of other styles answers null, an emptied one is an invalid drawing, a styles
// entry that is no dictionary the wrong class.
TEST_F(TablesTest, StandardMultilineStyleComesFromTheStylesDictionary)
{
  addAllTables();
  // Nothing has made the styles dictionary yet, so this call creates both the dictionary and its
  // Standard style.
  const OdDbObjectId made = odDbGetStandardMLineStyleId(db.get());
  ASSERT_FALSE(made.isNull());
  OdDbDictionaryPtr styles = OdDbDictionary::castFrom(db->getMLineStyleDictionaryId(false).openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(styles.isNull());
  EXPECT_EQ(made, styles->getAt(OdString(OD_T("Standard"))));
  OdDbMlineStylePtr other = OdDbMlineStyle::createObject();
  // Added before Standard is removed, so the dictionary is not empty at any point and the case of
  // a missing name is kept apart from that of an empty dictionary.
  styles->setAt(OdString(OD_T("Other")), other.get());
  styles->remove(OdString(OD_T("Standard")));
  // The dictionary stays held through this pointer, so it goes back to reading to let the lookup
  // open it as well.
  styles->downgradeOpen();
  EXPECT_TRUE(odDbGetStandardMLineStyleId(db.get()).isNull());
  styles->upgradeOpen();
  styles->remove(OdString(OD_T("Other")));
  // Closes the dictionary, which was open for writing, before the lookup has to read it.
  styles.release();
  try {
    odDbGetStandardMLineStyleId(db.get());
    ADD_FAILURE() << "an empty styles dictionary passed";
  } catch (const OdError& error) {
    EXPECT_EQ(eInvalidDrawing, error.code());
  }
  // A named-objects entry of the wrong class where the styles should be.
  db = OdDbDatabase::createObject();
  addAllTables();
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  OdDbMlineStylePtr misplaced = OdDbMlineStyle::createObject();
  // A dictionary takes an object of any class under any key, so an entry under the right name
  // proves nothing about its class.
  named->setAt(OdString(OD_T("ACAD_MLINESTYLE")), misplaced.get());
  // The named-objects dictionary is closed first, as the lookup has to go through it.
  named.release();
  try {
    odDbGetStandardMLineStyleId(db.get());
    ADD_FAILURE() << "a styles entry of the wrong class passed";
  } catch (const OdError& error) {
    // The code sets this case apart from the emptied dictionary, which answers eInvalidDrawing.
    EXPECT_EQ(eNotThatKindOfClass, error.code());
  }
}

// What the object model asks of the tables: registered applications by name in any letter
// case, added once, and named by their records; layers by name; adding marks the drawing.
TEST_F(TablesTest, ObjectModelFindsRegisteredApplicationsAndLayersInTheTables)
{
  const OdDbObjectId apps = addTable<OdDbRegAppTable>(kRegAppTable);
  OdDbObjectId layers = addTable<OdDbLayerTable>(kLayerTable);
  OdDbObjectId walls = addRecord<OdDbLayerTableRecord>(layers, "Walls");
  EXPECT_TRUE(odDbOpenTable<OdDbRegAppTable>(apps)->getAt(OdString(OD_T("MYAPP"))).isNull());
  EXPECT_TRUE(db->newRegApp(OdString(OD_T("MYAPP"))));
  EXPECT_FALSE(db->newRegApp(OdString(OD_T("myapp"))));
  // A third spelling, neither the one added nor the one refused, leads to the same record.
  OdDbObjectId app = odDbOpenTable<OdDbRegAppTable>(apps)->getAt(OdString(OD_T("myApp")));
  ASSERT_FALSE(app.isNull());
  // The record keeps the spelling it was first added with, whatever spelling is used to find it.
  EXPECT_EQ(OdString(OD_T("MYAPP")), odDbOpenTable<OdDbRegAppTableRecord>(app)->getName());

  EXPECT_EQ(walls, db->getLayerId(OdString(OD_T("WALLS"))));
  // The handle leads back to the same id, so the database knows the record apart from the table
  // that holds it.
  EXPECT_EQ(walls, db->idFromHandle(walls.getHandle()));
  EXPECT_EQ(OdString(OD_T("Walls")), odDbOpenTable<OdDbLayerTableRecord>(walls)->getName());
  EXPECT_TRUE(db->getLayerId(OdString(OD_T("Doors"))).isNull());

  // The earlier additions have set the flag already, so without clearing it the check below would
  // prove nothing.
  impl()->setStateFlag(kDbChanged, false);
  addRecord<OdDbLayerTableRecord>(layers, "Doors");
  EXPECT_TRUE(impl()->stateFlag(kDbChanged));
}

// A dropped id mapping may have moved records and dictionaries: the table caches are looked
// up again even when they still name a live object, and the dictionary ids from the
// multiline styles on are found again in the named-objects dictionary.
TEST_F(TablesTest, MappingDropRefreshesTableCachesAndLaterDictionaries)
{
  odDbCreateDefaultContents(db.get(), 0);
  // The right ids are noted before the caches are spoiled; they are what the refreshed slots are
  // compared with.
  const OdDbObjectId zero = db->getLayerZeroId(), continuous = db->getLinetypeContinuousId();
  const OdDbObjectId byLayer = db->getLinetypeByLayerId(), standard = odDbGetStandardTextStyleId(db.get());
  const OdDbObjectId mlineStyles = db->getMLineStyleDictionaryId(false), groups = db->getGroupDictionaryId(false);
  // A live record of the wrong kind. A refresh that only asked whether the cached object still
  // exists would leave it in all four slots.
  const OdDbObjectId walls = addRecord<OdDbLayerTableRecord>(db->getLayerTableId(), "Walls");
  for (int slot : {kLayerZeroId, kLinetypeByLayerId, kLinetypeContinuousId, kTextStyleStandardId})
    impl()->m_cachedIds[slot] = walls;
  // The two dictionary ids are exchanged, so both slots hold live dictionaries and only their
  // content is wrong.
  impl()->m_dictionaryIds[kMLineStyleDict] = groups;
  impl()->m_dictionaryIds[kGroupDict] = mlineStyles;  // before the multiline styles: kept

  odDbRefreshCachesAfterMappingDrop(db.get());
  EXPECT_EQ(zero, impl()->m_cachedIds[kLayerZeroId]);
  EXPECT_EQ(continuous, impl()->m_cachedIds[kLinetypeContinuousId]);
  EXPECT_EQ(byLayer, impl()->m_cachedIds[kLinetypeByLayerId]);
  EXPECT_EQ(standard, impl()->m_cachedIds[kTextStyleStandardId]);
  // Dictionary slots are emptied and not filled again at once; the next lookup finds the id by
  // name.
  EXPECT_TRUE(impl()->m_dictionaryIds[kMLineStyleDict].isNull());
  EXPECT_EQ(mlineStyles, db->getMLineStyleDictionaryId(false));
  // This slot lies before the multiline styles and is left as it was, even with the wrong
  // dictionary in it.
  EXPECT_EQ(mlineStyles, impl()->m_dictionaryIds[kGroupDict]);
  // Without a drawing nothing happens.
  odDbRefreshCachesAfterMappingDrop(nullptr);
}

// The linetype table hands its ByBlock and ByLayer records to the database as they join it.
TEST_F(TablesTest, LinetypeTableHandsOverByBlockAndByLayer)
{
  // The table has to be in the database before the records, since it is the table that passes
  // their ids on.
  const OdDbObjectId linetypes = addTable<OdDbLinetypeTable>(kLinetypeTable);
  const OdDbObjectId byBlock = addRecord<OdDbLinetypeTableRecord>(linetypes, "ByBlock");
  // Read straight from the slot, without a lookup in between that could have filled it.
  EXPECT_EQ(byBlock, impl()->m_cachedIds[kLinetypeByBlockId]);
  // The name is recognised in any letter case, here in capitals.
  const OdDbObjectId byLayer = addRecord<OdDbLinetypeTableRecord>(linetypes, "BYLAYER");
  EXPECT_EQ(byLayer, impl()->m_cachedIds[kLinetypeByLayerId]);
  // Handing over the second record must not disturb the slot of the first.
  EXPECT_EQ(byBlock, impl()->m_cachedIds[kLinetypeByBlockId]);
}

}  // namespace

}  // namespace odDbDatabaseTablesTestFile
}  // namespace
