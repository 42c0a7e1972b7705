// The audit of dimension-variable sets: a set tested variable by variable, under the database
// header or under a dimension style record, repaired to the defaults of the drawing's
// measurement; and the colour checks of the multiline styles.
#include <gtest/gtest.h>
#include <functional>
#include <new>
#include <string>
#include <vector>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbHeaderAudit.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbAuditColorIndex.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbMlineStyleImpl.h"
#include "database/symtab/OdDimensionInfo.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Keeps every line as "name|value|validation|repair".
class RecordingAudit : public OdDbAuditInfo
{
public:
  using OdDbAuditInfo::printError;
  // Takes the overload with all four texts. The using declaration above keeps the base class's
  // other overloads visible, which this override would otherwise hide.
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& repair) override
  {
    lines.push_back(textOf(name) + "|" + textOf(value) + "|" + textOf(validation) + "|" + textOf(repair));
  }
  std::vector<std::string> lines;
};

// Already holds the "|" between the first two fields of a recorded line, so it covers the name and
// the start of the value.
const OdChar kHeader[] = OD_T("Database header|System Variable ");

// An indexed colour whose index is outside what an index can be set to (stored as it may come
// from a file).
OdCmColor indexedColor(int index)
{
  OdCmColor color;
  // The index is split over the two low bytes: 300 is 0x012C, so green gets 1 and blue gets 0x2C.
  // setRGB also switches the colour to the RGB method, which is why the indexed method has to be
  // set after it.
  color.setRGB(0, OdUInt8(index >> 8), OdUInt8(index & 0xFF));
  color.setColorMethod(0xC3);
  return color;
}

class DimVarAudit : public SymtabDrawingTest
{
protected:
  DimVarAudit() : SymtabDrawingTest(true) {}
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db); }
  // A set of the drawing's defaults that passes the audit: its text style is "Standard".
  OdDimensionInfo goodSet() const
  {
    OdDimensionInfo set;
    set.setDefaults(db->getMEASUREMENT());
    // Needed for a set that passes, since a null text style is itself reported as "Null object
    // Id".
    set.setDimtxsty(db->getFirstTextStyleId());
    return set;
  }
  // An id that exists but belongs to the wrong class, used to spoil a variable that must refer to
  // a block.
  OdDbObjectId layerZero() const
  {
    OdDbObjectPtr holder = db->getLayerTableId().openObject();
    return static_cast<const OdDbSymbolTable*>(holder.get())->getAt(OD_T("0"));
  }
};

// Builds a whole line as RecordingAudit stores it: for Dimadec it is Database header|System
// Variable "Dimadec"|Not 0..8|Set to 0.
std::string header(const char* variable, const char* validation, const char* repair)
{
  return textOf(OdString(kHeader)) + "\"" + variable + "\"|" + validation + "|" + repair;
}

TEST_F(DimVarAudit, ADefaultSetPasses)
{
  OdDimensionInfo set = goodSet();
  RecordingAudit audit;
  audit.setFixErrors(true);
  // The null last argument means that no record owns the set, so errors are reported under the
  // database header.
  set.audit(&audit, db, nullptr);
  // gtest evaluates the streamed part on failure alone, so front() is not called on the empty
  // vector of a passing run.
  EXPECT_TRUE(audit.lines.empty()) << audit.lines.front();
  EXPECT_EQ(0, audit.numErrors());
}

TEST_F(DimVarAudit, EachInvalidVariableIsReportedAndRepairedToItsImperialDefault)
{
  // One broken variable: how to spoil a good set, the single line the audit must print, and a test
  // that the variable has its default back.
  struct Case
  {
    std::function<void(OdDimensionInfo&)> spoil;
    std::string line;
    std::function<bool(const OdDimensionInfo&)> repaired;
  };
  const OdDbObjectId layer = layerZero();
  const OdDbObjectId textStyle = db->getFirstTextStyleId();
  // Each entry spoils exactly one variable, so exactly one line may appear. Limits and defaults
  // are printed with about six digits, while the checks after the repair compare full values: "Set
  // to 0.785398" stands for 0.7853981633974483. The two dimjogang entries try a value just under
  // the lower limit and one well below it.
  const Case cases[] = {
      {[](OdDimensionInfo& d) { d.setDimadec(9); }, header("Dimadec", "Not 0..8", "Set to 0"),
       [](const OdDimensionInfo& d) { return d.dimadec() == 0; }},
      {[](OdDimensionInfo& d) { d.setDimaltu(0); }, header("Dimaltu", "Not 1..8", "Set to 2"),
       [](const OdDimensionInfo& d) { return d.dimaltu() == 2; }},
      {[](OdDimensionInfo& d) { d.setDimaltf(0.0); }, header("Dimaltf", "Not 2.22507e-308..1.79769e+308", "Set to 25.4"),
       [](const OdDimensionInfo& d) { return d.dimaltf() == 25.4; }},
      {[](OdDimensionInfo& d) { d.setDimasz(-0.1); }, header("Dimasz", "Not 0..1.79769e+308", "Set to 0.18"),
       [](const OdDimensionInfo& d) { return d.dimasz() == 0.18; }},
      {[](OdDimensionInfo& d) { d.setDimtfac(0.0); }, header("Dimtfac", "Not >0", "Set to 1"),
       [](const OdDimensionInfo& d) { return d.dimtfac() == 1.0; }},
      {[](OdDimensionInfo& d) { d.setDimscale(-1.0); }, header("Dimscale", "Not >=0", "Set to 1"),
       [](const OdDimensionInfo& d) { return d.dimscale() == 1.0; }},
      {[](OdDimensionInfo& d) { d.setDimjogang(0.0872664624); }, header("Dimjogang", "Not 0.0872665..1.5708", "Set to 0.785398"),
       [](const OdDimensionInfo& d) { return d.dimjogang() == 0.7853981633974483; }},
      {[](OdDimensionInfo& d) { d.setDimjogang(0.08); }, header("Dimjogang", "Not 0.0872665..1.5708", "Set to 0.785398"),
       [](const OdDimensionInfo& d) { return d.dimjogang() == 0.7853981633974483; }},
      {[](OdDimensionInfo& d) { d.setDimtolj(3); }, header("Dimtolj", "Not 0..2", "Set to 1"),
       [](const OdDimensionInfo& d) { return d.dimtolj() == 1; }},
      {[](OdDimensionInfo& d) { d.setDimzin(16); }, header("Dimzin", "Not 0..15", "Set to 0"),
       [](const OdDimensionInfo& d) { return d.dimzin() == 0; }},
      {[](OdDimensionInfo& d) { d.setDimlwd(7); }, header("Dimlwd", "Invalid", "Set to -2"),
       [](const OdDimensionInfo& d) { return d.dimlwd() == -2; }},
      {[](OdDimensionInfo& d) { d.setDimtfill(3); }, header("Dimtfill", "Not 0..2", "Set to 0"),
       [](const OdDimensionInfo& d) { return d.dimtfill() == 0; }},
      {[layer](OdDimensionInfo& d) { d.setDimblk(layer); }, header("Dimblk", "Invalid", "Set to Null"),
       [](const OdDimensionInfo& d) { return d.dimblk().isNull(); }},
      {[](OdDimensionInfo& d) { d.setDimtxsty(OdDbObjectId()); }, header("Dimtxsty", "Null object Id", "Standard"),
       [textStyle](const OdDimensionInfo& d) { return d.dimtxsty() == textStyle; }},
      {[textStyle](OdDimensionInfo& d) { d.setDimltype(textStyle); }, header("Dimltype", "Invalid", "ByLayer"),
       [this](const OdDimensionInfo& d) { return d.dimltype() == db->getLinetypeByLayerId(); }},
  };
  for (const Case& c : cases) {
    for (bool fix : {false, true}) {
      OdDimensionInfo set = goodSet();
      c.spoil(set);
      // Taken after the spoiling, so that a run without fixing can be shown to change nothing in
      // the set.
      const OdDimensionInfo spoilt = set;
      RecordingAudit audit;
      audit.setFixErrors(fix);
      set.audit(&audit, db, nullptr);
      ASSERT_EQ(1u, audit.lines.size()) << c.line;
      // The line is the same in both runs: the repair text names the default even when the audit
      // is not allowed to apply it. The error count is likewise 1 both times, and just the fix
      // count differs.
      EXPECT_EQ(c.line, audit.lines[0]);
      EXPECT_EQ(1, audit.numErrors()) << c.line;
      EXPECT_EQ(fix ? 1 : 0, audit.numFixes()) << c.line;
      if (fix)
        EXPECT_TRUE(c.repaired(set)) << c.line;
      else
        EXPECT_TRUE(set.sameValues(spoilt)) << c.line;
    }
  }
}

TEST_F(DimVarAudit, ValuesAtTheEdgesAndUncheckedVariablesPass)
{
  // The jog angle here lies about 5e-11 under pi/36 (0.0872664626) and passes, while 0.0872664624,
  // about 2e-10 under it, is reported in the test above; the limit thus has a small tolerance. A
  // null dimltype passes although an id of another class does not. A dimlfac of 0 passes here, but
  // not when a style record is audited.
  const std::function<void(OdDimensionInfo&)> passing[] = {
      [](OdDimensionInfo& d) { d.setDimaltf(1e-300); },
      [](OdDimensionInfo& d) { d.setDimasz(0.0); },
      [](OdDimensionInfo& d) { d.setDimjogang(0.08726646255); },
      [](OdDimensionInfo& d) { d.setDimlwd(-3); },
      [](OdDimensionInfo& d) { d.setDimdsep(0); },
      [](OdDimensionInfo& d) { d.setDimcen(-5.0); },
      [](OdDimensionInfo& d) { d.setDimgap(-1.0); },
      [](OdDimensionInfo& d) { d.setDimlfac(0.0); },
      [](OdDimensionInfo& d) { d.setDimltype(OdDbObjectId()); },
      [](OdDimensionInfo& d) {
        OdCmColor rgb;
        rgb.setRGB(1, 2, 3);
        d.setDimtfillclr(rgb);
      },
  };
  int i = 0;
  for (const auto& pass : passing) {
    OdDimensionInfo set = goodSet();
    pass(set);
    RecordingAudit audit;
    set.audit(&audit, db, nullptr);
    // The cases are bare functions without a name to print, so a failure is identified by its
    // position in the list.
    EXPECT_TRUE(audit.lines.empty()) << "case " << i;
    ++i;
  }
}

// Such a colour comes only from a file (an index cannot be set to it), so the check is shown
// on a colour of its own.
TEST_F(DimVarAudit, AnIndexedColourOutOfRangeIsReportedAndBecomesByLayer)
{
  struct Case { OdCmColor color; bool passes; };
  OdCmColor rgb, index256, byBlock = OdCmColor::constructWithMethod(0xC1);
  rgb.setRGB(10, 20, 30);
  index256.setColorIndex(256);
  const Case cases[] = {{rgb, true}, {index256, true}, {byBlock, true}, {indexedColor(0), true},
                        {indexedColor(256), true}, {indexedColor(300), false}};
  for (bool fix : {false, true}) {
    for (const Case& c : cases) {
      // A fresh copy for each run, because a fixing audit changes the colour it is given and the
      // case would then be spoilt for later use.
      OdCmColor color(c.color);
      RecordingAudit audit;
      audit.setFixErrors(fix);
      // The result tells whether the colour was valid on entry: for index 300 it is false even
      // when the colour has been repaired. Indexes 0 and 256 pass also when stored under the
      // indexed method.
      EXPECT_EQ(c.passes, odDbAuditColorIndex(color, &audit, db->appServices())) << c.color.colorIndex();
      if (c.passes) {
        EXPECT_TRUE(audit.lines.empty());
        continue;
      }
      ASSERT_EQ(1u, audit.lines.size());
      // The first field is empty because the check receives a colour and the host services, but no
      // object whose name it could print.
      EXPECT_EQ("|Color index 300|Not 1..255, ByBlock, or ByLayer|Set to ByLayer", audit.lines[0]);
      EXPECT_EQ(1, audit.numErrors());
      EXPECT_EQ(fix ? 1 : 0, audit.numFixes());
      EXPECT_EQ(fix, color.isByLayer());
    }
  }
}

TEST_F(DimVarAudit, TheRepairTakesTheMetricDefaultsOfAMetricDrawing)
{
  // Has to come before goodSet(), which takes its defaults from the drawing's measurement. The
  // repair value then is 0, where the imperial case above expects 1 for the same variable.
  impl()->setMEASUREMENT(1);
  OdDimensionInfo set = goodSet();
  set.setDimtolj(3);
  RecordingAudit audit;
  audit.setFixErrors(true);
  set.audit(&audit, db, nullptr);
  ASSERT_EQ(1u, audit.lines.size());
  EXPECT_EQ(header("Dimtolj", "Not 0..2", "Set to 0"), audit.lines[0]);
  EXPECT_EQ(0, set.dimtolj());
}

TEST_F(DimVarAudit, AStyleRecordReportsUnderItsOwnNameAndThenChecksDimlfac)
{
  impl()->setMEASUREMENT(1);
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(OD_T("Spoilt"));
  add(style.get(), db->getDimStyleTableId());
  // A reference to the record's own variables, so the assignment and the two spoiled values go
  // straight into the audited record.
  OdDimensionInfo& d = odDbDimVarsOf(style.get());
  d = goodSet();
  d.setDimtxt(0.0);
  d.setDimlfac(0.0);
  RecordingAudit audit;
  audit.setFixErrors(true);
  style->audit(&audit);
  ASSERT_EQ(2u, audit.lines.size());
  const std::string name = textOf(odDbObjectToStr(style.get()));
  EXPECT_EQ(name + "|Dimtxt|Not >0|Set to 2.5", audit.lines[0]);
  // The zero dimlfac that the set's own audit lets through is reported for a record, after the
  // errors of the set.
  EXPECT_EQ(name + "|Dimlfac|Not >0|Set to 1", audit.lines[1]);
  EXPECT_EQ(2.5, d.dimtxt());
  EXPECT_EQ(1.0, d.dimlfac());
}

TEST_F(DimVarAudit, TheHeaderAuditTestsTheHeadersDimensionVariables)
{
  RecordingAudit clean;
  odDbAuditHeader(db, &clean);
  // The header audit covers more than dimensions, so lines about other variables are tolerated and
  // just those naming a Dim variable are looked at.
  for (const std::string& line : clean.lines) EXPECT_EQ(std::string::npos, line.find("\"Dim")) << line;
  impl()->setDimadec(9);
  // The run without fixing must come first: it leaves 9 in the header for the second run to find
  // and repair.
  for (bool fix : {false, true}) {
    RecordingAudit audit;
    audit.setFixErrors(fix);
    odDbAuditHeader(db, &audit);
    std::vector<std::string> dim;
    for (const std::string& line : audit.lines)
      if (line.find("\"Dim") != std::string::npos) dim.push_back(line);
    EXPECT_EQ(std::vector<std::string>{header("Dimadec", "Not 0..8", "Set to 0")}, dim);
    EXPECT_EQ(fix ? 0 : 9, impl()->dimadec());
  }
}

// --- multiline style colours ---------------------------------------------------------------

TEST_F(DimVarAudit, AMultilineStyleChecksItsFillColourOnlyWhenFilledAndEveryElementColour)
{
  const OdCmColor odd = indexedColor(300);
  for (bool filled : {false, true}) {
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    style->setName(OD_T("Colours"));
    style->addElement(0.5, OdCmColor(), db->getLinetypeByLayerId());
    style->addElement(-0.5, OdCmColor(), db->getLinetypeByLayerId());
    style->setFilled(filled);
    // The colours as a file may hold them.
    OdDbMlineStyleImpl* impl = static_cast<OdDbMlineStyleImpl*>(OdDbObjectImpl::getImpl(style.get()));
    // Element 0 keeps its good colour, so the audit also has to name the right element.
    for (OdCmColor* color : {&impl->m_fillColor, &impl->m_elements[1].m_color}) {
      // The old colour is destroyed and a copy is constructed in the same storage. Each destructor
      // call is matched by one construction, so the style can later destroy its members as usual.
      color->~OdCmColor();
      new (color) OdCmColor(odd);
    }
    add(style.get(), db->getMLineStyleDictionaryId(true));
    RecordingAudit audit;
    audit.setFixErrors(true);
    style->audit(&audit);
    std::vector<std::string> expected;
    const std::string name = textOf(odDbObjectToStr(style.get()));
    const std::string colour = "|Color index 300|Not 1..255, ByBlock, or ByLayer|Set to ByLayer";
    // A bad colour gives two lines: one from the colour check without a name, then one from the
    // style saying which colour it was. The fill comes before the elements and is skipped when the
    // style is not filled.
    if (filled) {
      expected.push_back(colour);
      expected.push_back(name + "|Fill color||");
    }
    expected.push_back(colour);
    expected.push_back(name + "|Element(1) has invalid color||");
    EXPECT_EQ(expected, audit.lines);
    // Only the first line of each pair counts as an error, so the four lines of a filled style
    // make 2.
    EXPECT_EQ(filled ? 2 : 1, audit.numErrors());
    // Without filling, the bad fill colour is neither reported nor repaired and stays as it was.
    EXPECT_EQ(filled, style->fillColor().isByLayer());
    double offset;
    OdCmColor color;
    OdDbObjectId linetype;
    style->getElementAt(1, offset, color, linetype);
    EXPECT_TRUE(color.isByLayer());
  }
}
}  // namespace
