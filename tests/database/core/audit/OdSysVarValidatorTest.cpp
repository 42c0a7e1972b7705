// Header-variable rules, their auditors and the header audit.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "database/objects/OdDbDictionary.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbHeaderAudit.h"
#include "database/core/audit/OdSysVarValidator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbLayerTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdAnsiString.h"
#include "tests/database/core/database/CoreModuleTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odSysVarValidatorTestFile {

namespace
{
std::string text(const OdString& s) { return OdAnsiString(s, 0).c_str(); }

// Keeps each report as a string instead of printing it, so a test can compare complete lines. The
// using-declaration matters because overriding one printError hides the base class's other
// overloads.
class RecordingAudit : public OdDbAuditInfo
{
public:
  using OdDbAuditInfo::printError;
  // The four parts are joined with bars, as in Database header|System Variable "TEXTSIZE"|Not
  // >0|Set to 0.2. The base version isn't called, yet the tests still expect numErrors() to count,
  // so the counting must not depend on this override.
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    lines.push_back(text(name) + "|" + text(value) + "|" + text(validation) + "|" + text(defaultValue));
  }
  // The reports of one header variable.
  std::vector<std::string> about(const std::string& variable) const
  {
    std::vector<std::string> out;
    // The quotes and bars belong to the key, so a variable whose name merely contains the wanted
    // one isn't picked up.
    const std::string key = "|System Variable \"" + variable + "\"|";
    for (const std::string& line : lines)
      if (line.find(key) != std::string::npos)
        out.push_back(line);
    return out;
  }
  std::vector<std::string> lines;
};

// These pair each class with the impl type that addLayers casts to; its static_casts hold only for
// objects made through these typedefs.
typedef OdObjectWithImpl<OdDbLayerTable, OdDbLayerTableImpl> LayerTable;
typedef OdObjectWithImpl<OdDbLayerTableRecord, OdDbLayerTableRecordImpl> LayerRecord;

// The database comes from createObject() alone, without default contents. A test that needs layers
// must call addLayers first, and the current layer starts out null.
class SysVarAuditTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // A fatal failure or skip in the base SetUp only returns to this function, so it has to be
    // tested here before a database is made.
    if (HasFatalFailure() || IsSkipped())
      return;
    db = OdDbDatabase::createObject();
  }
  void TearDown() override
  {
    // Reverses the order of SetUp: the database is let go before the base class tears down what it
    // set up.
    db.release();
    CoreModuleTest::TearDown();
  }
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db.get()); }
  // A layer table holding the named layers; returns their ids.
  std::vector<OdDbObjectId> addLayers(const std::vector<const char*>& names)
  {
    // kOdRxObjAttach makes the smart pointer take over the reference that new created; adding
    // another would leak the table.
    OdSmartPtr<LayerTable> table(new LayerTable(), kOdRxObjAttach);
    OdDbObjectId tableId = db->addObject(table.get());
    // The table's id is entered by hand in the slot for layer tables, which ties the table to this
    // database as its layer table.
    impl()->m_tableIds[kLayerTable] = tableId;
    std::vector<OdDbObjectId> ids;
    for (const char* name : names)
    {
      OdSmartPtr<LayerRecord> record(new LayerRecord(), kOdRxObjAttach);
      OdDbObjectId id = db->addObject(record.get(), tableId);
      // Name and item list are written straight into the impls, bypassing the table's own add.
      // Items and returned ids keep the order of the names, so with {"0", "Walls"} layers[0] is
      // layer "0".
      static_cast<OdDbSymbolTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get()))->m_name = OdString(name);
      static_cast<OdDbSymbolTableImpl*>(OdDbObjectImpl::getImpl(table.get()))->m_items.push_back({id});
      ids.push_back(id);
    }
    return ids;
  }
  OdDbDatabasePtr db;
};

// Tells whether a check rejects its value. Only OdError_InvalidSysvarValue counts as a rejection;
// another exception passes through and fails the test instead of looking like a rule at work.
template <class F>
bool fails(F check)
{
  try
  {
    check();
    return false;
  }
  catch (const OdError_InvalidSysvarValue&)
  {
    return true;
  }
}
}  // namespace

TEST_F(SysVarAuditTest, ValidatorRulesAtTheirBounds)
{
  const OdChar* n = OD_T("X");
  // Zero separates the strict rules from the inclusive one: greater-than and positive reject it,
  // at-least accepts it.
  EXPECT_TRUE(fails([&] { OdSysVarValidator<double>(nullptr, n, 0.0).validateGreaterThan(0.0); }));
  EXPECT_FALSE(fails([&] { OdSysVarValidator<double>(nullptr, n, 0.0).validateAtLeast(0.0); }));
  EXPECT_TRUE(fails([&] { OdSysVarValidator<double>(nullptr, n, 0.0).validatePositive(); }));
  // Even the tiniest negative number is rejected, so this rule has no tolerance.
  EXPECT_TRUE(fails([&] { OdSysVarValidator<double>(nullptr, n, -1e-300).validateNonNegative(); }));
  // Comparisons with NaN are false, so a range test written as "below min or above max" would let
  // it through. The rule has to reject it all the same.
  EXPECT_TRUE(fails([&] { OdSysVarValidator<double>(nullptr, n, std::numeric_limits<double>::quiet_NaN()).validateRange(0, 1); }));
  // 1.0 + 5e-11 is a distinct double just above the limit: the tolerant range takes it, the exact
  // range on the next line doesn't.
  EXPECT_FALSE(fails([&] { OdSysVarValidator<double>(nullptr, n, 1.0 + 5e-11).validateRangeTol(0, 1); }));
  EXPECT_TRUE(fails([&] { OdSysVarValidator<double>(nullptr, n, 1.0 + 5e-11).validateRange(0, 1); }));
  EXPECT_TRUE(fails([&] { OdSysVarValidator<OdUInt8>(nullptr, n, 2).validateBool(); }));
  EXPECT_FALSE(fails([&] { OdSysVarValidator<OdUInt8>(nullptr, n, 1).validateBool(); }));
  EXPECT_TRUE(fails([&] { OdSysVarValidator<OdInt8>(nullptr, n, -1).validateRange(0, 1); }));
  // A stored -1 compares as 65535 in an unsigned range.
  EXPECT_TRUE(fails([&] { OdSysVarValidator<OdUInt16>(nullptr, n, OdUInt16(OdInt16(-1))).validateRange(25, 125); }));
  EXPECT_FALSE(fails([&] { OdSysVarValidator<OdUInt16>(nullptr, n, 125).validateRange(25, 125); }));
  EXPECT_TRUE(fails([&] { OdSysVarValidator<OdInt32>(nullptr, n, 13001).validateRange(-12000, 13000); }));
}

TEST_F(SysVarAuditTest, ValidatorPointModesAndLineWeights)
{
  // A mode passes when it is 0 to 4, alone or with 32 and 64 added: 35 is 32 + 3 and 100 is 64 +
  // 32 + 4. By contrast 37 is 32 + 5, and 128 and -1 fall outside these sums.
  struct Case { OdInt16 mode; bool ok; };
  for (Case c : {Case{0, true}, Case{4, true}, Case{35, true}, Case{36, true}, Case{100, true}, Case{5, false},
                 Case{37, false}, Case{128, false}, Case{-1, false}})
    EXPECT_EQ(!c.ok, fails([&] { OdSysVarValidator<OdInt16>(nullptr, OD_T("PDMODE"), c.mode).validatePointMode(); }))
        << c.mode;
  for (OdInt32 w : {-3, -2, -1, 0, 5, 106, 158, 211})
    EXPECT_FALSE(fails([&] { OdSysVarValidator<OdInt32>(nullptr, OD_T("W"), w).validateLineWeight(); })) << w;
  // The accepted weights are a set, not a range: 1, 24 and 201 fail although they lie between
  // values that pass.
  for (OdInt32 w : {-4, 1, 24, 201, 212})
    EXPECT_TRUE(fails([&] { OdSysVarValidator<OdInt32>(nullptr, OD_T("W"), w).validateLineWeight(); })) << w;
}

TEST_F(SysVarAuditTest, ValidatorErrorNamesTheVariable)
{
  try
  {
    OdSysVarValidator<OdInt16>(nullptr, OD_T("LUNITS"), 9).validateRange(1, 5);
    // Reached only if the range rule lets 9 through; without it a missing exception would pass
    // unnoticed.
    FAIL();
  }
  catch (const OdError_InvalidSysvarValue& e)
  {
    EXPECT_EQ("LUNITS", text(e.sysvarName()));
  }
  // No database, and the id carries none.
  EXPECT_TRUE(fails([] { OdSysVarValidator<OdDbObjectId>(nullptr, OD_T("UCSNAME"), OdDbObjectId()).validateId(kSysVarUcs); }));
}

TEST_F(SysVarAuditTest, AuditorReportsAndRepairsOnlyWhenFixing)
{
  for (bool fix : {false, true})
  {
    RecordingAudit audit;
    audit.setFixErrors(fix);
    // Declared inside the loop so that the fixing pass also starts from the bad value. Afterwards
    // size is 0.0 or, when fixed, 0.2, and both satisfy the at-least check below.
    double size = 0.0;
    OdSysVarAuditor<double>(nullptr, OD_T("TEXTSIZE"), &size, 0.2, &audit).checkGreaterThan(0.0);
    ASSERT_EQ(1u, audit.lines.size());
    EXPECT_EQ("Database header|System Variable \"TEXTSIZE\"|Not >0|Set to 0.2", audit.lines[0]);
    EXPECT_EQ(1, audit.numErrors());
    EXPECT_EQ(fix ? 1 : 0, audit.numFixes());
    EXPECT_EQ(fix ? 0.2 : 0.0, size);
    // The same value passes the at-least rule.
    EXPECT_FALSE(OdSysVarAuditor<double>(nullptr, OD_T("TRACEWID"), &size, 0.05, &audit).checkAtLeast(0.0));
  }
  RecordingAudit audit;
  audit.setFixErrors(true);
  OdUInt8 flag = 2;
  // For a Boolean rule the default 1 is reported as "True", not as a number.
  EXPECT_TRUE(OdSysVarAuditor<OdUInt8>(nullptr, OD_T("FILLMODE"), &flag, 1, &audit).checkBool());
  OdInt16 stack = 300;
  OdUInt16 ustack = OdUInt16(stack);
  EXPECT_TRUE(OdSysVarAuditor<OdUInt16>(nullptr, OD_T("TSTACKSIZE"), &ustack, 70, &audit).checkRange(25, 125));
  ASSERT_EQ(2u, audit.lines.size());
  EXPECT_EQ("Database header|System Variable \"FILLMODE\"|Invalid|Set to True", audit.lines[0]);
  EXPECT_EQ("Database header|System Variable \"TSTACKSIZE\"|Not 25..125|Set to 70", audit.lines[1]);
  EXPECT_EQ(1, flag);
  EXPECT_EQ(70, ustack);
}

TEST_F(SysVarAuditTest, LayerIdIsCheckedAgainstTheTable)
{
  std::vector<OdDbObjectId> layers = addLayers({"0", "Walls"});
  RecordingAudit audit;
  OdDbObjectId field = layers[1];
  EXPECT_FALSE(odSysVarCheckId(db.get(), OD_T("CLAYER"), &field, kSysVarLayer, &audit));
  // Not in the table (the table itself), then null: both invalid; the repair goes to "0".
  field = impl()->m_tableIds[kLayerTable];
  EXPECT_TRUE(odSysVarCheckId(db.get(), OD_T("CLAYER"), &field, kSysVarLayer, &audit));
  EXPECT_EQ(impl()->m_tableIds[kLayerTable], field);  // not fixing
  audit.setFixErrors(true);
  // Null is an error for the current layer, whereas the UCS check further down accepts it.
  field = OdDbObjectId();
  EXPECT_TRUE(odSysVarCheckId(db.get(), OD_T("CLAYER"), &field, kSysVarLayer, &audit));
  EXPECT_EQ(layers[0], field);
  // Only the two failed checks left a line; the valid "Walls" id at the start reported nothing.
  ASSERT_EQ(2u, audit.lines.size());
  EXPECT_EQ("Database header|System Variable \"CLAYER\"|Invalid|0", audit.lines[1]);
  // A null UCS passes silently; a layer id is no UCS.
  OdDbObjectId ucs;
  EXPECT_FALSE(odSysVarCheckId(db.get(), OD_T("UCSNAME"), &ucs, kSysVarUcs, &audit));
  ucs = layers[0];
  EXPECT_TRUE(odSysVarCheckId(db.get(), OD_T("UCSNAME"), &ucs, kSysVarUcs, &audit));
  EXPECT_EQ("Database header|System Variable \"UCSNAME\"|Invalid|Set to Null", audit.lines.back());
  EXPECT_TRUE(ucs.isNull());
}

TEST_F(SysVarAuditTest, HeaderAuditUsesTheMeasurementChosenAtTheStart)
{
  addLayers({"0"});
  // An invalid 5 still selects the defaults for a nonzero measurement: TEXTSIZE is repaired to 2.5
  // here, but to 0.2 in the next test, which leaves MEASUREMENT alone. The variable itself is then
  // repaired to 1.
  impl()->setMEASUREMENT(5);
  impl()->setTEXTSIZE(-1.0);
  impl()->setPDMODE(37);
  impl()->setLAYERNOTIFY(-64);
  // The next three values look odd but are legal, as the quiet list below confirms: -12000 is the
  // lowest time zone, PDSIZE may be negative and TRACEWID may be zero.
  impl()->setTIMEZONE(-12000);
  impl()->setPDSIZE(-3.0);
  impl()->setTRACEWID(0.0);
  impl()->setCELTSCALE(0.0);
  // Compared as unsigned, -1 is 65535, far above the limit of 125, so it is repaired to 70.
  impl()->setTSTACKSIZE(-1);
  impl()->setDimlfac(0.0);
  RecordingAudit audit;
  audit.setFixErrors(true);
  odDbAuditHeader(db.get(), &audit);
  EXPECT_EQ(std::vector<std::string>{"Database header|System Variable \"TEXTSIZE\"|Not >0|Set to 2.5"}, audit.about("TEXTSIZE"));
  EXPECT_EQ(std::vector<std::string>{"Database header|System Variable \"MEASUREMENT\"|Not 0..1|Set to 1"},
            audit.about("MEASUREMENT"));
  EXPECT_EQ(1u, audit.about("PDMODE").size());
  EXPECT_EQ(1u, audit.about("LAYERNOTIFY").size());
  EXPECT_EQ(1u, audit.about("CELTSCALE").size());
  EXPECT_EQ(1u, audit.about("TSTACKSIZE").size());
  EXPECT_EQ(std::vector<std::string>{"Database header|System Variable \"Dimlfac\"|Not >0|Set to 1"}, audit.about("Dimlfac"));
  for (const char* quiet : {"TIMEZONE", "PDSIZE", "TRACEWID", "LTSCALE", "FACETRES"})
    EXPECT_TRUE(audit.about(quiet).empty()) << quiet;
  // CLAYER was null: repaired to layer "0".
  EXPECT_EQ(1u, audit.about("CLAYER").size());
  EXPECT_EQ(2.5, impl()->getTEXTSIZE());
  EXPECT_EQ(1, impl()->getMEASUREMENT());
  EXPECT_EQ(0, impl()->getPDMODE());
  EXPECT_EQ(15, impl()->getLAYERNOTIFY());
  EXPECT_EQ(70, impl()->getTSTACKSIZE());
  EXPECT_EQ(1.0, impl()->dimlfac());
  EXPECT_EQ(-12000, impl()->getTIMEZONE());
  EXPECT_FALSE(impl()->getCLAYER().isNull());
  // With fixing on, each counted error must have its repair.
  EXPECT_EQ(audit.numErrors(), audit.numFixes());

  // A second run finds nothing in the header any more.
  RecordingAudit second;
  second.setFixErrors(true);
  odDbAuditHeader(db.get(), &second);
  // Range reports carry "Not " in their text, so this looks for those alone; CLAYER, reported as
  // "Invalid", is checked separately.
  for (const std::string& line : second.lines)
    EXPECT_EQ(std::string::npos, line.find("Not ")) << line;
  EXPECT_TRUE(second.about("CLAYER").empty());
}

TEST_F(SysVarAuditTest, HeaderAuditWithoutFixingChangesNoValue)
{
  // No layer table is added here, so CLAYER is null and its report still names "0" as the default.
  impl()->setTEXTSIZE(-1.0);
  impl()->setDimlfac(-1.0);
  RecordingAudit audit;
  odDbAuditHeader(db.get(), &audit);
  EXPECT_EQ(std::vector<std::string>{"Database header|System Variable \"TEXTSIZE\"|Not >0|Set to 0.2"}, audit.about("TEXTSIZE"));
  EXPECT_EQ(std::vector<std::string>{"Database header|System Variable \"CLAYER\"|Invalid|0"}, audit.about("CLAYER"));
  // A Dimlfac of -1 passes, while the 0 in the preceding test was reported: zero is turned away,
  // not the sign.
  EXPECT_TRUE(audit.about("Dimlfac").empty());
  EXPECT_EQ(-1.0, impl()->getTEXTSIZE());
  EXPECT_TRUE(impl()->getCLAYER().isNull());
  EXPECT_EQ(0, audit.numFixes());
}

TEST_F(SysVarAuditTest, VariableDictionaryOfAnotherClassIsRemovedWhenFixing)
{
  for (bool fix : {false, true})
  {
    // Replaces the database from SetUp, so each pass starts with its own dictionary and wrong
    // entry.
    db = OdDbDatabase::createObject();
    OdDbDictionaryPtr named = OdDbDictionary::createObject();
    impl()->m_namedObjectsDictionaryId = db->addObject(named.get());
    // A layer record where a dictionary belongs.
    OdSmartPtr<LayerRecord> wrong(new LayerRecord(), kOdRxObjAttach);
    named->setAt(OdString(u"AcDbVariableDictionary"), wrong.get());
    RecordingAudit audit;
    audit.setFixErrors(fix);
    odDbAuditHeader(db.get(), &audit);
    int reports = 0;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // The class name that follows the prefix is left out of the comparison.
    for (const std::string& line : audit.lines)
      if (line.rfind("AcDbVariableDictionary Dictionary|Invalid class type of ", 0) == 0)
      {
        ++reports;
        EXPECT_NE(std::string::npos, line.find("|Invalid|Removed"));
      }
    EXPECT_EQ(1, reports);
    // The entry survives a reporting pass and is gone after a fixing one.
    EXPECT_EQ(!fix, named->has(OdString(u"AcDbVariableDictionary")));
  }
}

}  // namespace odSysVarValidatorTestFile
}  // namespace
