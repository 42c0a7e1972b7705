// The DIESEL evaluator: literal text and quotes, the functions of the table with their
// argument rules, the error marks, the limits, and deep nesting ending with a clear status.
#include <gtest/gtest.h>

#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdDbSysVarRegistry.h"
#include "database/services/OdDbDiesel.h"
#include "runtime/OdAnsiString.h"
#include "tests/database/support/RealDbFixture.h"

namespace {
// Answers "LUPREC" with 3 and knows no other variable; decimal units, precision 2.
class FakeService : public OdDieselService
{
public:
  bool getVariable(const OdString& name, OdString& value) override
  {
    asked = name;
    if (name == OdString(u"SELF")) {
      ++selfAsked;
      value = OdString(u"$(eval,$(getvar,self))");
      return true;
    }
    if (name != OdString(u"LUPREC")) return false;
    value = OdString(u"3");
    return true;
  }
  void getUnitSettings(OdInt16* aunits, OdInt16* auprec, OdInt16* lunits, OdInt16* luprec, OdInt16* dimzin,
                       OdInt16* unitmode) override
  {
    if (aunits) *aunits = 0;
    if (auprec) *auprec = 1;
    if (lunits) *lunits = 2;
    if (luprec) *luprec = 2;
    if (dimzin) *dimzin = 0;
    if (unitmode) *unitmode = 0;
  }
  OdString asked;
  int selfAsked = 0;
};

struct Evaluated
{
  int status;
  std::string text;
};

Evaluated run(const std::u16string& text, OdDieselService* service = nullptr)
{
  OdString out;
  const int status = evaluateDiesel(OdString(text.c_str()), out, service);
  return {status, std::string(OdAnsiString(out, 0).c_str())};
}

TEST(Diesel, ExpressionsGiveTheirTexts)
{
  FakeService service;
  const struct
  {
    const char16_t* in;
    const char* out;
  } cases[] = {
      {u"plain text, no calls", "plain text, no calls"},
      {u"\"$(+,1,2)\"", "$(+,1,2)"},
      {u"a \"say \"\"hi\"\"\" b", "a say \"hi\" b"},
      {u"cost $ 5", "cost $ 5"},
      {u"$(+,1,2)", "3"},
      {u"$(+,1,2,3.5)", "6.5"},
      {u"$(-,10,4)", "6"},
      {u"$(/,1,4)", "0.25"},
      {u"$(/,7,2)", "3.5"},
      {u"$(-)", "0"},
      {u"$(*)", "1"},
      {u"$(+,true,true)", "2"},
      {u"$(*,1.0E+20,1)", "100000000000000000000"},
      {u"$(-,0,0.25)", "-0.25"},
      {u"$(=,1,1.00000000001)", "1"},
      {u"$(<,1,1.00000000001)", "1"},
      {u"$(!=,1,2)", "1"},
      {u"$(>=,2,2)", "1"},
      {u"$(and,7,010)", "0"},
      {u"$(and,0x10,16)", "16"},
      {u"$(or,1,2,4)", "7"},
      {u"$(xor,3,1)", "2"},
      {u"$(fix,-2.7)", "-2"},
      {u"$(if,0,yes)", ""},
      {u"$(if,1,yes,no)", "yes"},
      {u"$(if,true,a,b)", "a"},
      {u"$(index,1,\"a,b,c\")", "b"},
      {u"$(index,5,\"a,b\")", ""},
      {u"$(nth,1,a,b,c)", "b"},
      {u"$(substr,hello,2,3)", "ell"},
      {u"$(substr,hello,9)", ""},
      {u"$(strfill,ab,3)", "ababab"},
      {u"$(upper,abc)", "ABC"},
      {u"$(eq,abc,ABC)", "0"},
      {u"$(eq,abc,abc)", "1"},
      {u"$(strlen,abc)", "3"},
      {u"$(strlen,)", "0"},
      {u"$(eval,\"$(+,1,1)\")", "2"},
      {u"$(+,$(*,2,3),1) items", "7 items"},
      {u"$(getvar,\" luprec \")", "3"},
      {u"$(rtos,2.5)", "2.50"},
      {u"$(rtos,2.5,2,1)", "2.5"},
      {u"$(edtime,2451545.5,DD/MO/YYYY)", "01/01/2000"},
      {u"$(edtime,2451545.5452,H:MM am/pm)", "1:05 pm"},
      {u"$(edtime,2451545.5,DDDD MON YY)", "Saturday Jan 00"},
  };
  for (const auto& c : cases) {
    const Evaluated got = run(c.in, &service);
    EXPECT_EQ(0, got.status) << OdAnsiString(OdString(c.in), 0).c_str();
    EXPECT_EQ(c.out, got.text) << OdAnsiString(OdString(c.in), 0).c_str();
  }
}

TEST(Diesel, ErrorsGiveTheirMarksAndANonZeroStatus)
{
  FakeService service;
  const struct
  {
    const char16_t* in;
    const char* out;
  } cases[] = {
      {u"x $(foo) y", "x  $(FOO)?? "},
      {u"$(+,1", "$?"},
      {u"$(+,1,2,3,4,5,6,7,8,9,10)", "$?"},
      {u"$(nth,3,a,b,c)", " $(NTH,?\?) "},
      {u"$(eq,a,b,c)", " $(EQ,?\?) "},
      {u"$(+,abc)", " $(+,?\?) "},
      {u"$(getvar,nosuch)", " $(GETVAR,?\?) "},
      {u"$(strfill,abcdefghij,30)", " $(++)"},
  };
  for (const auto& c : cases) {
    const Evaluated got = run(c.in, &service);
    EXPECT_NE(0, got.status) << OdAnsiString(OdString(c.in), 0).c_str();
    EXPECT_EQ(c.out, got.text) << OdAnsiString(OdString(c.in), 0).c_str();
  }
  // Commas inside quotes or a nested call do not count against the ten texts.
  EXPECT_EQ(0, run(u"$(+,1,2,3,4,5,6,7,8,\"9,0\")").status);
  EXPECT_EQ(0, run(u"$(+,1,2,3,4,5,6,7,8,$(+,1,2))").status);
  // An open quote at the end is status -1.
  EXPECT_EQ(-1, run(u"abc \"open").status);
}

TEST(Diesel, LongTextEndsInTheOverflowMark)
{
  const Evaluated got = run(std::u16string(300, u'x'));
  EXPECT_EQ(0, got.status);
  EXPECT_EQ(std::string(237, 'x') + " $(++)", got.text);
}

// EVAL re-evaluates its argument's text: a variable whose text EVALs itself again nests
// through 32 levels, the next is refused, and every level around it fails in turn; the depth
// is back at 0 afterwards.
TEST(Diesel, EvalNestsThrough32Levels)
{
  FakeService service;
  const Evaluated got = run(u"$(eval,$(getvar,self))", &service);
  EXPECT_NE(0, got.status);
  EXPECT_EQ(" $(EVAL,?\?) ", got.text);
  EXPECT_EQ(32, service.selfAsked);
  EXPECT_EQ("2", run(u"$(eval,\"$(+,1,1)\")").text);
}

// A call nested 100 000 deep, and as many unmatched openings: a clear status, no crash.
TEST(Diesel, DeepNestingEndsWithAClearStatus)
{
  std::u16string deep;
  for (int i = 0; i < 100000; ++i) deep += u"$(+,1,";
  deep += u"1";
  deep += std::u16string(100000, u')');
  Evaluated got = run(deep);
  EXPECT_NE(0, got.status);
  EXPECT_EQ("$?", got.text);
  got = run(u"$(" + std::u16string(100000, u'('));
  EXPECT_NE(0, got.status);
  EXPECT_EQ("$?", got.text);
}

// Through a real database: GETVAR reads its variables, RTOS its units.
TEST(Diesel, ADatabaseAnswersVariablesAndUnits)
{
  OdDbDatabasePtr db = coreNewDatabase();
  ASSERT_FALSE(db.isNull());
  odDbBuildSysVarDictionary(odDbRegisterHeaderVariables);
  db.get()->setLUPREC(3);
  OdChar result[kDieselBufferSize];
  EXPECT_EQ(0, evaluateDiesel(u"$(getvar,luprec)/$(rtos,1.5)", result, db.get()));
  EXPECT_EQ(std::string("3/1.500"), std::string(OdAnsiString(OdString(result), 0).c_str()));
  EXPECT_NE(0, evaluateDiesel(u"$(getvar,nosuchvariable)", result, db.get()));
  EXPECT_EQ(std::string(" $(GETVAR,?\?) "), std::string(OdAnsiString(OdString(result), 0).c_str()));
  odDbRemoveSysVarDictionary();
}
}  // namespace
