/*
 * Checks the audit information object without a database: its counters and fix flag, and the texts
 * made for ids, null objects and generated names. Its recorder overrides the printError that takes
 * four texts, where the other overload ends up.
 */
#include <gtest/gtest.h>
#include <vector>
#include "database/core/audit/OdDbAuditInfo.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbAuditInfoTestFile {

namespace
{
class RecordingAudit : public OdDbAuditInfo
{
public:
  using OdDbAuditInfo::printError;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    lines.push_back(name + u"|" + value + u"|" + validation + u"|" + defaultValue);
  }
  std::vector<OdString> lines;
};
}  // namespace

TEST(DbAuditInfo, CountsFlagsAndReports)
{
  RecordingAudit audit;
  EXPECT_FALSE(audit.fixErrors());
  EXPECT_EQ(3, audit.printDest());
  audit.setFixErrors(true);
  // Counts add up: 2 and then 1 give the 3 expected below.
  audit.errorsFound(2);
  audit.errorsFound(1);
  audit.errorsFixed(1);
  audit.incNumEntities();
  EXPECT_EQ(3, audit.numErrors());
  EXPECT_EQ(1, audit.numFixes());
  EXPECT_EQ(1, audit.numEntities());
  // The cast selects the overload that takes an object. That one turns the null object into the
  // name "Null" and passes all four texts to the override.
  audit.printError(static_cast<const OdRxObject*>(nullptr), OdString(u"v"), OdString(u"Invalid"), OdString(u"Removed"));
  ASSERT_EQ(1u, audit.lines.size());
  EXPECT_EQ(OdString(u"Null|v|Invalid|Removed"), audit.lines[0]);
}

TEST(DbAuditInfo, NamesOfIdsAndGeneratedNames)
{
  EXPECT_EQ(OdString(u"(0)"), odDbObjectIdToStr(OdDbObjectId()));
  EXPECT_EQ(OdString(u"Null"), odDbObjectToStr(nullptr));
  EXPECT_EQ(OdString(u"$TD_AUDIT_GENERATED_3"), odDbAuditGeneratedNameN(3));
  // A negative number keeps its sign, and the null id below contributes its text "(0)" in place of
  // a number.
  EXPECT_EQ(OdString(u"$TD_AUDIT_GENERATED_-12"), odDbAuditGeneratedNameN(-12));
  EXPECT_EQ(OdString(u"$TD_AUDIT_GENERATED_(0)"), odDbAuditGeneratedName(OdDbObjectId()));
}

}  // namespace odDbAuditInfoTestFile
}  // namespace
