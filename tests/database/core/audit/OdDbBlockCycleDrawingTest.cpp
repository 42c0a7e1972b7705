// Block-reference cycles in a real drawing: the audit pass reads the blocks, the references
// that insert them and the layouts' blocks from the database itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/audit/OdDbAuditController.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdAnsiString.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace
{
std::string text(const OdString& s) { return OdAnsiString(s, 0).c_str(); }

class RecordingAudit : public OdDbAuditInfo
{
public:
  using OdDbAuditInfo::printError;
  void printError(const OdString&, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    lines.push_back(text(value) + "|" + text(validation) + "|" + text(defaultValue));
  }
  std::vector<std::string> cyclic() const
  {
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.find("is cyclic") != std::string::npos) out.push_back(line);
    return out;
  }
  std::vector<std::string> lines;
};

class BlockCycleDrawingTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    db = OdDbDatabase::createObject();
    odDbCreateDefaultContents(db.get(), 0);
  }
  void TearDown() override
  {
    db.release();
    CoreModuleTest::TearDown();
  }
  OdDbObjectId block(const char* name)
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(OdString(name));
    return odDbOpenAs<OdDbSymbolTable>(db->getBlockTableId(), OdDbObject::kForWrite)->add(record.get());
  }
  // A reference to `inserted`, appended to the block `owner`.
  OdDbObjectId insert(const OdDbObjectId& owner, const OdDbObjectId& inserted)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    OdDbObjectId id =
        odDbOpenAs<OdDbBlockTableRecord>(owner, OdDbObject::kForWrite)->appendEntity(reference.get());
    reference->setBlockTableRecord(inserted);
    reference.release();
    return id;
  }
  OdDbDatabasePtr db;
};
}  // namespace

// A contains B, B contains A, model space contains A: the reference inside B closes the
// cycle; it is reported with the name A, kept without fixing and erased with it.
TEST_F(BlockCycleDrawingTest, TheReferenceThatClosesTheCycleIsReportedAndErasedWhenFixing)
{
  const OdDbObjectId a = block("A"), b = block("B");
  const OdDbObjectId aInB = insert(b, a);
  const OdDbObjectId bInA = insert(a, b);
  const OdDbObjectId aInModel = insert(db->getModelSpaceId(), a);
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    RecordingAudit info;
    info.setFixErrors(fix);
    odDbAuditDatabase(db.get(), &info);
    ASSERT_EQ(std::vector<std::string>{"Reference to Block A is cyclic|Invalid|Removed"}, info.cyclic());
    EXPECT_EQ(1, info.numErrors());
    EXPECT_EQ(fix ? 1 : 0, info.numFixes());
    EXPECT_EQ(fix, aInB.isErased());
    EXPECT_FALSE(bInA.isErased());
    EXPECT_FALSE(aInModel.isErased());
  }
  // Once mended, the drawing audits clean.
  RecordingAudit again;
  odDbAuditDatabase(db.get(), &again);
  EXPECT_EQ(0, again.numErrors());
}

// A block inserting itself is found although no layout reaches it; blocks without cycles,
// referenced or not, give no error.
TEST_F(BlockCycleDrawingTest, SelfReferenceIsFoundAndAcyclicBlocksPass)
{
  const OdDbObjectId self = block("Self");
  const OdDbObjectId loop = insert(self, self);
  const OdDbObjectId leaf = block("Leaf"), holder = block("Holder");
  block("Alone");
  insert(holder, leaf);
  insert(db->getModelSpaceId(), holder);
  RecordingAudit info;
  info.setFixErrors(true);
  odDbAuditDatabase(db.get(), &info);
  EXPECT_EQ(std::vector<std::string>{"Reference to Block Self is cyclic|Invalid|Removed"}, info.cyclic());
  EXPECT_EQ(1, info.numErrors());
  EXPECT_TRUE(loop.isErased());
}
