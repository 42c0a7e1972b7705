// The real drawing of the symbol-table tests.
#include "tests/database/symtab/SymtabDrawingTest.h"

std::string textOf(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += char(text[i]);
  return out;
}

void SymtabDrawingTest::SetUp()
{
  CoreModuleTest::SetUp();
  // A fatal failure or skip in the base returns only from the base, so db stays null and derived
  // fixtures repeat this check.
  if (HasFatalFailure() || IsSkipped()) return;
  real.reset(new RealDb(m_defaultContents));
  db = real->db();
}

void SymtabDrawingTest::TearDown()
{
  db = nullptr;
  // Frees the drawing before the base fixture it was built on is torn down.
  real.reset();
  CoreModuleTest::TearDown();
}

// m_info is declared before the counts, so it is set when they read their starting values.
AuditRun::AuditRun(RealDb& real, bool fix)
  : m_real(real), m_info(real.auditInfo()), m_found(m_info->numErrors()), m_fixed(m_info->numFixes())
{
  m_info->setFixErrors(fix);
  real.printed.clear();
}

TestFiling SymtabDrawingTest::inDrawing(TestFiling filing) const
{
  filing.controller->setDatabase(db);
  return filing;
}
