/*
 * Checks an undo record's header while reading past it, and parks the system-variable checks in
 * one static pointer between suspend and restore.
 */
#include "tests/database/core/support/CoreTestSupport.h"
#include <gtest/gtest.h>
#include "database/header/OdDbHeaderSetters.h"
#include "database/filing/OdDbDwgFiler.h"

void coreReadUndoRecordHeader(OdDbDwgFiler* filer, const OdDbObjectId& id)
{
  const OdUInt64 start = filer->tell();
  EXPECT_LT(filer->readInt32(), OdInt32(start));
  EXPECT_EQ(id, filer->readSoftPointerId());
  EXPECT_FALSE(filer->readBool());
}

namespace {
const OdDbSysVarChecks* s_suspendedChecks = nullptr;
}  // namespace

void coreSuspendSetterChecks()
{
  // There is one slot, so calls must alternate with restore: a second suspend would save null over
  // the real checks.
  s_suspendedChecks = odDbSysVarChecks();
  odDbSetSysVarChecks(nullptr);
}

void coreRestoreSetterChecks() { odDbSetSysVarChecks(s_suspendedChecks); }
