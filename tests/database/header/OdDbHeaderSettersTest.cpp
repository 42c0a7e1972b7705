// Validating setters of the header and dimension variables: every rule's boundaries are
// stored, the value just outside each is refused with code 5 and the old value kept, the
// error texts, and the values of real DXF headers are accepted by their setters.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "database/objects/OdCmColor.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/filing/OdResBuf.h"
#include "database/header/OdDbHeaderSetters.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbHeaderSettersTestFile {

namespace {
// Drives the validating setters mostly through one table of numeric variables, generated from the
// header and dimension lists, in which values travel as doubles. For a table entry the kind of its
// rule picks the values to try, and the fixture's helpers set them and read them back through the
// database's getter. Ids, texts, colours and points are not in the table, so their tests call the
// setters directly. A refusal arrives as a thrown OdError, which the helpers turn into a code
// check or a text to compare.
std::string narrow(const OdString& s)
{
  std::string out;
  for (int i = 0; i < s.getLength(); ++i) out += char(s.getAt(i));
  return out;
}

// A variable of a plain numeric kind, set through its validating setter and read back.
struct NumericVar
{
  std::string name;
  // Together with isBool this decides which values make sense: NaN or the neighbouring double for
  // reals, and 2 only where the type can hold it.
  bool isDouble;
  bool isBool;
  std::function<void(OdDbDatabase*, double)> set;
  std::function<double(OdDbDatabase*)> get;
};

template <class T>
void addNumeric(std::vector<NumericVar>& out, const char* name, void (*set)(OdDbDatabase*, const T&),
                T (OdDbDatabase::*get)() const)
{
  // For a type that is not arithmetic the whole body is discarded at compile time, so ids, points,
  // colours and texts add nothing to the table.
  if constexpr (std::is_arithmetic<T>::value) {
    NumericVar v;
    v.name = name;
    v.isDouble = std::is_floating_point<T>::value;
    v.isBool = std::is_same<T, bool>::value;
    // Integers are cut to the field's width as a caller's cast would.
    v.set = [set](OdDbDatabase* db, double x) {
      if constexpr (std::is_same<T, bool>::value) set(db, x != 0);
      else if constexpr (std::is_floating_point<T>::value) set(db, T(x));
      else set(db, T(static_cast<long long>(x)));
    };
    v.get = [get](OdDbDatabase* db) { return double((db->*get)()); };
    out.push_back(v);
  }
}

const std::vector<NumericVar>& numericVars()
{
  static std::vector<NumericVar> vars;
  // Filled on the first call and shared by the tests after it; without the test for empty, a
  // second call would append the same variables again.
  if (vars.empty()) {
#define HDRSET(opcode, NAME, Type, kind) addNumeric<Type>(vars, #NAME, &odDbSet##NAME, &OdDbDatabase::get##NAME);
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  addNumeric<Type>(vars, #NAME, &odDbSet##NAME, &OdDbDatabase::get##NAME);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  }
  return vars;
}

class HeaderSettersTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    // The bounds of a refusal travel in result buffers.
    if (!OdResBuf::desc()) OdResBuf::rxInit();
  }
  void SetUp() override { db = OdDbDatabase::createObject(); }

  // The value is stored (or, for a NaN, a NaN is).
  void expectStored(const NumericVar& v, double x)
  {
    // std::to_string prints six decimals, so a tiny value such as -1e-300 shows in the trace as
    // -0.000000.
    SCOPED_TRACE(v.name + " = " + std::to_string(x));
    try {
      v.set(db.get(), x);
    } catch (const OdError& e) {
      ADD_FAILURE() << "refused: " << narrow(e.description());
      return;
    }
    // A NaN is not equal to itself, so EXPECT_EQ would fail even when it was stored.
    if (std::isnan(x)) EXPECT_TRUE(std::isnan(v.get(db.get())));
    else EXPECT_EQ(x, v.get(db.get()));
  }

  // The value is refused with code 5 and the variable keeps the value it had.
  void expectRefused(const NumericVar& v, double x)
  {
    SCOPED_TRACE(v.name + " = " + std::to_string(x));
    const double before = v.get(db.get());
    try {
      v.set(db.get(), x);
      // Not fatal: control still reaches the last check, which also reports the value if it
      // changed.
      ADD_FAILURE() << "accepted";
    } catch (const OdError& e) {
      EXPECT_EQ(5, int(e.code()));
    }
    // Needs a stored value that is not a NaN, since a kept NaN would compare as changed.
    EXPECT_EQ(before, v.get(db.get()));
  }

  // Returns the error's text, or "accepted" when nothing is thrown, so that both outcomes can be
  // checked with one string comparison.
  std::string refusalText(const std::function<void()>& call)
  {
    try {
      call();
    } catch (const OdError& e) {
      return narrow(e.description());
    }
    return "accepted";
  }

  OdDbDatabasePtr db;
};
}  // namespace

TEST_F(HeaderSettersTest, EveryRuleStoresItsBoundsAndRefusesJustOutside)
{
  int ruled = 0;
  for (const NumericVar& v : numericVars()) {
    const OdDbSysVarRule* rule = odDbSysVarRule(v.name.c_str());
    if (!rule) {
      // No rule: extremes of the kind are stored.
      if (v.isDouble) {
        expectStored(v, -1e300);
        expectStored(v, std::numeric_limits<double>::quiet_NaN());
      } else if (!v.isBool) {
        // The integer fields differ in width, and 0 fits them all.
        expectStored(v, 0);
      }
      continue;
    }
    ++ruled;
    switch (rule->kind) {
    case kSysVarRuleBool:
      expectStored(v, 1);
      expectStored(v, 0);
      // A bool is skipped because its setter wrapper turns 2 into true, which the rule accepts.
      if (!v.isBool) expectRefused(v, 2);
      break;
    case kSysVarRuleRange:
    case kSysVarRuleRangeTol:
      expectStored(v, rule->lo);
      // Stored last, so the refusals that follow must leave the upper bound in place.
      expectStored(v, rule->hi);
      if (v.isDouble) {
        // A tolerance rule is tried 1e-9 beyond its bounds instead of at the next double: an upper
        // bound of 1 gives 1.000000001.
        const double slack = rule->kind == kSysVarRuleRangeTol ? 1e-9 : 0;
        const double below = slack ? rule->lo - slack : std::nextafter(rule->lo, -DBL_MAX);
        expectRefused(v, rule->lo == 0 ? -1e-300 : below);
        // With DBL_MAX as the upper bound there is no finite value above it, and nextafter would
        // return DBL_MAX itself, which is in range.
        if (rule->hi < DBL_MAX) expectRefused(v, slack ? rule->hi + slack : std::nextafter(rule->hi, DBL_MAX));
        // Comparisons with a NaN are false, so a check written as "below lo or above hi" would let
        // it through.
        expectRefused(v, std::numeric_limits<double>::quiet_NaN());
      } else {
        expectRefused(v, rule->lo - 1);
        expectRefused(v, rule->hi + 1);
      }
      break;
    case kSysVarRuleAtLeast0:
      expectStored(v, 0);
      expectRefused(v, -1e-9);
      expectRefused(v, std::numeric_limits<double>::quiet_NaN());
      break;
    case kSysVarRulePositive:
      expectStored(v, DBL_MIN);
      expectRefused(v, 0);
      expectRefused(v, -1);
      expectRefused(v, std::numeric_limits<double>::quiet_NaN());
      break;
    case kSysVarRulePointMode:
      // The accepted values are 0 or 4 with 32, 64 or both added, as in 100 = 4 + 32 + 64; 37
      // below is 5 + 32 and fails for its 5.
      for (double x : {0, 4, 32, 36, 64, 68, 96, 100}) expectStored(v, x);
      for (double x : {5, 37, 128, -1}) expectRefused(v, x);
      break;
    case kSysVarRuleLineWeight:
      for (double x : {-3, -2, -1, 0, 211}) expectStored(v, x);
      // 1 lies between the accepted 0 and 211 and is still refused, so the rule is a set of values
      // and not a range.
      for (double x : {1, 212, -4}) expectRefused(v, x);
      break;
    default: break;
    }
  }
  // Keeps the test from passing with nothing tried, should the table be empty or the rule lookup
  // return null throughout.
  EXPECT_GT(ruled, 100);
}

TEST_F(HeaderSettersTest, RefusalsNameTheRule)
{
  EXPECT_EQ("Requires an integer between 0 and 2.", refusalText([&] { odDbSetATTMODE(db.get(), 3); }));
  // Bounds of 5 and 6 are worded as a choice of two, where wider integer ranges name their ends.
  EXPECT_EQ("Requires 5 or 6 only.", refusalText([&] { odDbSetSPLINETYPE(db.get(), 7); }));
  EXPECT_EQ("Requires an integer between 25 and 125.", refusalText([&] { odDbSetTSTACKSIZE(db.get(), 24); }));
  EXPECT_EQ("Requires an integer between 0 and 2047.", refusalText([&] { odDbSetISOLINES(db.get(), -1); }));
  EXPECT_EQ("Cannot set LTSCALE to that value.", refusalText([&] { odDbSetLTSCALE(db.get(), 0.0); }));
  EXPECT_EQ("Cannot set PDMODE to that value.", refusalText([&] { odDbSetPDMODE(db.get(), 5); }));
  EXPECT_EQ("Cannot set CELWEIGHT to that value.", refusalText([&] { odDbSetCELWEIGHT(db.get(), 212); }));
  // Dimension variables carry their lower-case name.
  EXPECT_EQ("Cannot set dimtxt to that value.", refusalText([&] { odDbSetDIMTXT(db.get(), 0.0); }));
  EXPECT_EQ("Requires an integer between 0 and 8.", refusalText([&] { odDbSetDIMADEC(db.get(), 9); }));
}

TEST_F(HeaderSettersTest, TheCheckRunsBeforeTheUnchangedTest)
{
  // An unsigned field holding its pattern of -1 is still refused when set to it again.
  const OdDbSysVarChecks* checks = odDbSysVarChecks();
  // With the checks taken out the plain setter lets -1 in, which the rule of 25 to 125 would
  // refuse.
  odDbSetSysVarChecks(nullptr);
  db->setTSTACKSIZE(OdInt16(-1));
  // The checks are not tied to one database, so they must be back before the setter under test
  // runs and for the tests that follow.
  odDbSetSysVarChecks(checks);
  EXPECT_EQ(5, [&] {
    try {
      odDbSetTSTACKSIZE(db.get(), OdInt16(-1));
    } catch (const OdError& e) {
      return int(e.code());
    }
    return 0;
  }());
  // The refused call leaves the stored pattern as it was.
  EXPECT_EQ(OdInt16(-1), db->getTSTACKSIZE());
}

TEST_F(HeaderSettersTest, IdRulesOfTheNullIdAndOfAnotherDatabase)
{
  const OdDbObjectId before = db->getCLAYER();
  EXPECT_EQ("Cannot set CLAYER to that value.", refusalText([&] { odDbSetCLAYER(db.get(), OdDbObjectId()); }));
  EXPECT_EQ("Cannot set CELTYPE to that value.", refusalText([&] { odDbSetCELTYPE(db.get(), OdDbObjectId()); }));
  EXPECT_EQ("Cannot set dimtxsty to that value.", refusalText([&] { odDbSetDIMTXSTY(db.get(), OdDbObjectId()); }));
  EXPECT_TRUE(db->getCLAYER() == before);
  // Null passes where the rule allows it.
  EXPECT_EQ("accepted", refusalText([&] { odDbSetUCSNAME(db.get(), OdDbObjectId()); }));
  EXPECT_EQ("accepted", refusalText([&] { odDbSetDIMBLK(db.get(), OdDbObjectId()); }));
  EXPECT_EQ("accepted", refusalText([&] { odDbSetDIMLTYPE(db.get(), OdDbObjectId()); }));
  EXPECT_EQ("accepted", refusalText([&] { odDbSetCMATERIAL(db.get(), OdDbObjectId()); }));
  // An object of another database is no record of this one's tables.
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  EXPECT_NE("accepted", refusalText([&] { odDbSetCLAYER(db.get(), other->objectId()); }));
  // UCSNAME accepts the null id, so this refusal can only come from the id belonging elsewhere.
  EXPECT_NE("accepted", refusalText([&] { odDbSetUCSNAME(db.get(), other->objectId()); }));
}

TEST_F(HeaderSettersTest, KindsWithoutRulesAreStored)
{
  OdCmColor colour;
  colour.setColorIndex(3);
  odDbSetCECOLOR(db.get(), colour);
  EXPECT_TRUE(db->getCECOLOR() == colour);
  odDbSetPROJECTNAME(db.get(), OdString(OD_T("Bridge")));
  EXPECT_EQ("Bridge", narrow(db->getPROJECTNAME()));
  odDbSetDIMPOST(db.get(), OdString(OD_T("<> mm")));
  EXPECT_EQ("<> mm", narrow(db->getDIMPOST()));
  odDbSetLIMMAX(db.get(), OdGePoint2d(-5, 7));
  EXPECT_TRUE(db->getLIMMAX() == OdGePoint2d(-5, 7));
}

// The HEADER section of a text DXF file: each "$NAME" with its first value.
static std::vector<std::pair<std::string, std::string>> readHeader(const std::string& path)
{
  std::vector<std::pair<std::string, std::string>> out;
  // Binary mode leaves the '\r' of CR LF line ends in the text on any platform, and trim takes it
  // off.
  std::ifstream in(path, std::ios::binary);
  std::string code, value;
  auto trim = [](std::string& s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    // Group codes may be padded with blanks on the left, so "  9" has to become "9" before it is
    // compared.
    size_t i = s.find_first_not_of(' ');
    s = i == std::string::npos ? std::string() : s.substr(i);
  };
  bool inHeader = false;
  // Holds a variable's name until its first value comes: the pairs 9/$LTSCALE and 40/1.0 give
  // LTSCALE with 1.0. It is then cleared, so the further coordinates of a point are dropped.
  std::string pending;
  // A code and its value are read as a pair; a last code without a value ends the loop.
  while (std::getline(in, code) && std::getline(in, value)) {
    trim(code);
    trim(value);
    if (code == "2" && value == "HEADER") inHeader = true;
    else if (code == "0" && value == "ENDSEC" && inHeader) break;
    else if (!inHeader) continue;
    else if (code == "9") pending = value.substr(1);
    else if (!pending.empty()) {
      out.emplace_back(pending, value);
      pending.clear();
    }
  }
  return out;
}

TEST_F(HeaderSettersTest, ValuesOfRealDxfHeadersAreAccepted)
{
  MC_REQUIRE_DATA();
  const char* files[] = {"dxf/ascii/r2000/example_2000.dxf", "dxf/ascii/r2000/Leader.dxf",
                         "dxf/ascii/r2010/Leader.dxf", "dxf/ascii/r2010/3dsolids.dxf"};
  int checked = 0;
  for (const char* file : files) {
    const std::string path = mc_data_path(file);
    // A file that is not there is passed over without a failure; the count at the end sees to it
    // that enough values were tried.
    if (!std::ifstream(path)) continue;
    SCOPED_TRACE(file);
    OdDbDatabasePtr fresh = OdDbDatabase::createObject();
    for (const auto& entry : readHeader(path)) {
      for (const NumericVar& v : numericVars()) {
        // Names outside the numeric table match nothing, so std::stod below sees only values of
        // numeric variables.
        if (v.name != entry.first) continue;
        const double x = std::stod(entry.second);
        SCOPED_TRACE(v.name + " = " + entry.second);
        try {
          v.set(fresh.get(), x);
        } catch (const OdError& e) {
          ADD_FAILURE() << narrow(e.description());
          continue;
        }
        // Only integers are read back, which would show a value cut to the field's width; for
        // reals and bools it is enough that the setter accepts them.
        if (!v.isDouble && !v.isBool) {
          EXPECT_EQ(x, v.get(fresh.get()));
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

namespace {
class EventCounter : public OdDbDatabaseReactor
{
public:
  int heard = 0;
  void onHeaderVarWillChange(const OdDbDatabase*, const OdString&) override { ++heard; }
  void onHeaderVarChanged(const OdDbDatabase*, const OdString&) override { ++heard; }
};
}  // namespace

TEST_F(HeaderSettersTest, ARefusedValueAnnouncesNothingAnAcceptedOneBothNotices)
{
  OdStaticRxObject<EventCounter> counter;
  db->addDatabaseReactor(&counter);
  // refusalText serves here to swallow the error; its text is ignored.
  refusalText([&] { odDbSetLUNITS(db.get(), 6); });
  refusalText([&] { odDbSetDIMTFAC(db.get(), -1.0); });
  refusalText([&] { odDbSetCLAYER(db.get(), OdDbObjectId()); });
  EXPECT_EQ(0, counter.heard);
  // The new value must differ from the current one, because setting an equal value announces
  // nothing.
  odDbSetLUNITS(db.get(), 5);
  EXPECT_EQ(2, counter.heard);
  odDbSetDIMTFAC(db.get(), 0.5);
  // Two notices for LUNITS and two for DIMTFAC make 4; the count is not reset in between.
  EXPECT_EQ(4, counter.heard);
  // The counter is a local destroyed at the end of the test, while the database lives on in the
  // fixture, so it has to be detached first.
  db->removeDatabaseReactor(&counter);
}

}  // namespace odDbHeaderSettersTestFile
}  // namespace
