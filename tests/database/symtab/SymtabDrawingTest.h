// The symbol-table tests' drawing: the run time and database module started, and a real
// database (empty, or with a new drawing's contents when the fixture asks for them).
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "database/core/audit/OdDbAuditInfo.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

// The text's characters, one byte each.
std::string textOf(const OdString& text);

// One audit run over a drawing's audit information: its fix flag set and its reports cleared
// at the start; the errors found and fixed count from the start on.
class AuditRun
{
public:
  AuditRun(RealDb& real, bool fix);
  OdDbAuditInfo* info() const { return m_info; }
  int found() const { return m_info->numErrors() - m_found; }
  int fixed() const { return m_info->numFixes() - m_fixed; }
  const std::vector<std::string>& printed() const { return m_real.printed; }
  void clearPrinted() const { m_real.printed.clear(); }

private:
  RealDb& m_real;
  OdDbAuditInfo* m_info;
  int m_found, m_fixed;
};

class SymtabDrawingTest : public CoreModuleTest
{
protected:
  explicit SymtabDrawingTest(bool defaultContents = false) : m_defaultContents(defaultContents) {}
  void SetUp() override;
  void TearDown() override;
  // Makes the object part of the drawing, under the owner when one is given.
  OdDbObjectId add(OdDbObject* object, const OdDbObjectId& owner = OdDbObjectId()) { return real->add(object, owner); }
  AuditRun auditRun(bool fix) { return AuditRun(*real, fix); }
  // The filing with the drawing as its controller's database, so that the ids it files are
  // the drawing's.
  TestFiling inDrawing(TestFiling filing) const;

  std::unique_ptr<RealDb> real;
  OdDbDatabase* db = nullptr;

private:
  bool m_defaultContents;
};
