// The rule of every header variable, walked from the header list: a value outside it is
// refused by the variable's setter (and by the by-name check the setters run) and reported by
// the header audit once stored past the setter.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbHeaderAudit.h"
#include "database/core/audit/OdSysVarValidator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdResBuf.h"
#include "database/header/OdDbHeaderSetters.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "tests/database/core/database/DrawingModuleTest.h"

namespace header_rule_agreement
{
// The values just outside a rule, as reals converted to the variable's type; an id rule
// takes a record of another kind instead.
struct RuleCase
{
  std::vector<double> outside;
  int idKind = -1;
};

// A range of reals: the next value below it and one above it (none above DBL_MAX).
RuleCase realRange(double lo, double hi)
{
  RuleCase c{{lo == 0 ? -1.0 : std::nextafter(lo, -DBL_MAX)}};
  if (hi < DBL_MAX) c.outside.push_back(hi + std::fabs(hi) + 1);
  return c;
}

#define CASE_NONE RuleCase{}
#define CASE_BOOL RuleCase{{2}}
#define CASE_POS RuleCase{{0, -1}}
#define CASE_GE0 RuleCase{{-1}}
#define CASE_INT(lo, hi) RuleCase{{double(lo) - 1, double(hi) + 1}}
#define CASE_R8(lo, hi) CASE_INT(lo, hi)
#define CASE_RU8(lo, hi) CASE_INT(lo, hi)
#define CASE_R16(lo, hi) CASE_INT(lo, hi)
#define CASE_RU16(lo, hi) CASE_INT(lo, hi)
#define CASE_R32(lo, hi) CASE_INT(lo, hi)
#define CASE_RD(lo, hi) realRange(lo, hi)
#define CASE_PDMODE RuleCase{{5}}
#define CASE_LWT RuleCase{{1}}
#define CASE_ID(k, nul) RuleCase{{}, k}
// Audited together with CEPSNTYPE, which has a test of its own.
#define CASE_IDX(k, nul) RuleCase{}

// A record of a kind other than the one asked for.
OdDbObjectId otherKind(OdDbDatabase* db, int kind)
{
  return kind == kSysVarLayer ? db->getLinetypeByLayerId() : db->getLayerZeroId();
}

std::string text(const OdString& s) { return OdAnsiString(s, 0).c_str(); }

class Reports : public OdDbAuditInfo
{
public:
  using OdDbAuditInfo::printError;
  void printError(const OdString& name, const OdString& value, const OdString&, const OdString&) override
  {
    lines.push_back(text(name) + "|" + text(value));
  }
  int about(const std::string& variable) const
  {
    int n = 0;
    for (const std::string& line : lines)
      if (line.find("\"" + variable + "\"") != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> lines;
};

// One out-of-rule value of one variable: stores it past every check, runs the by-name check
// of the setters, and puts the variable back.
struct Probe
{
  std::string name;
  std::string value;
  std::function<void(OdDbDatabase*)> store;
  std::function<void(OdDbDatabase*)> checkByName;  // raises for a refused value
  std::function<void(OdDbDatabase*)> restore;
};

std::string shown(double x)
{
  std::ostringstream out;
  out << x;
  return out.str();
}

template <class T>
T converted(double x)
{
  if constexpr (std::is_floating_point<T>::value) return T(x);
  else return T(static_cast<long long>(x));
}

template <class T>
void addProbes(std::vector<Probe>& out, const char* name, const RuleCase& rule,
               T (OdDbDatabaseImpl::*get)() const, void (OdDbDatabaseImpl::*set)(const T&))
{
  auto impl = [](OdDbDatabase* db) { return OdDbDatabaseImpl::getImpl(db); };
  if constexpr (std::is_same<T, OdDbObjectId>::value) {
    if (rule.idKind < 0) return;
    const int kind = rule.idKind;
    auto kept = std::make_shared<T>();
    out.push_back(Probe{
        name, "a record of another kind",
        [=](OdDbDatabase* db) { *kept = (impl(db)->*get)(); (impl(db)->*set)(otherKind(db, kind)); },
        [=](OdDbDatabase* db) { odDbCheckSysVarValue(db, name, otherKind(db, kind)); },
        [=](OdDbDatabase* db) { (impl(db)->*set)(*kept); }});
  } else if constexpr (std::is_arithmetic<T>::value && !std::is_same<T, bool>::value) {
    for (double x : rule.outside) {
      const T value = converted<T>(x);
      auto kept = std::make_shared<T>();
      out.push_back(Probe{
          name, shown(double(value)),
          [=](OdDbDatabase* db) { *kept = (impl(db)->*get)(); (impl(db)->*set)(value); },
          [=](OdDbDatabase* db) { odDbCheckSysVarValue(db, name, value); },
          [=](OdDbDatabase* db) { (impl(db)->*set)(*kept); }});
    }
  }
  // A bool holds no value outside 0 and 1; points, texts and colours have no rule.
}

std::vector<Probe> probesOfTheList()
{
  std::vector<Probe> out;
#define HDRVAR_ROW(order, NAME, Type, kind, imperial, metric, flags, rule, byName, dxf, setter, dwg) \
  addProbes<Type>(out, #NAME, CASE_##rule, &OdDbDatabaseImpl::get##NAME, &OdDbDatabaseImpl::set##NAME);
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_ROW
  return out;
}

// The variables that have a setter of their own: a call of it with the stored value.
std::map<std::string, std::function<void(OdDbDatabase*)>> ownSetters()
{
  std::map<std::string, std::function<void(OdDbDatabase*)>> out;
#define HDRSET(opcode, NAME, Type, kind) \
  out[#NAME] = [](OdDbDatabase* db) { db->set##NAME(OdDbDatabaseImpl::getImpl(db)->get##NAME()); };
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET
  return out;
}

int refusalCode(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& e) {
    return int(e.code());
  }
  return 0;
}
}  // namespace header_rule_agreement

using namespace header_rule_agreement;

// A new drawing with its default contents, which audits clean.
class HeaderRuleAgreementTest : public DrawingModuleTest
{
protected:
  void SetUp() override
  {
    DrawingModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The bounds of a refusal travel in result buffers.
    if (!OdResBuf::desc()) OdResBuf::rxInit();
  }
};

TEST_F(HeaderRuleAgreementTest, AValueOutsideTheRuleIsRefusedBySetterAndReportedByAudit)
{
  const std::vector<Probe> probes = probesOfTheList();
  const auto setters = ownSetters();
  int throughOwnSetter = 0;
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name + " = " + p.value);
    // The drawing audits clean before, so any report below is this value's.
    Reports before;
    odDbAuditHeader(db.get(), &before);
    ASSERT_EQ(0, before.about(p.name));
    p.store(db.get());
    EXPECT_EQ(5, refusalCode([&] { p.checkByName(db.get()); }));
    auto own = setters.find(p.name);
    if (own != setters.end()) {
      // The setter checks before it compares with the stored value.
      EXPECT_EQ(5, refusalCode([&] { own->second(db.get()); }));
      ++throughOwnSetter;
    }
    Reports audit;
    odDbAuditHeader(db.get(), &audit);
    EXPECT_EQ(1, audit.about(p.name));
    p.restore(db.get());
  }
  // Every variable with a rule that its type can break is reached; all but TEXTSIZE,
  // TEXTSTYLE and DIMSTYLE (changed through dedicated operations) through a setter of its own.
  EXPECT_GE(int(probes.size()), 170);
  EXPECT_EQ(int(probes.size()) - 4, throughOwnSetter);
}

TEST_F(HeaderRuleAgreementTest, EveryRuleOfTheListIsTheSettersRule)
{
  int ruled = 0;
#define HDRVAR_ROW(order, NAME, Type, kind, imperial, metric, flags, rule, byName, dxf, setter, dwg) \
  {                                                                                    \
    const RuleCase c = CASE_##rule;                                                    \
    const bool hasRule = !c.outside.empty() || c.idKind >= 0;                          \
    if (hasRule) {                                                                     \
      ++ruled;                                                                         \
      EXPECT_NE(nullptr, odDbSysVarRule(#NAME)) << #NAME;                              \
    }                                                                                  \
  }
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_ROW
  EXPECT_GE(ruled, 120);
}

#undef CASE_NONE
#undef CASE_BOOL
#undef CASE_POS
#undef CASE_GE0
#undef CASE_INT
#undef CASE_R8
#undef CASE_RU8
#undef CASE_R16
#undef CASE_RU16
#undef CASE_R32
#undef CASE_RD
#undef CASE_PDMODE
#undef CASE_LWT
#undef CASE_ID
#undef CASE_IDX
