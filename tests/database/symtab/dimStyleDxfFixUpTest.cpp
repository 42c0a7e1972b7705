// Dimension styles read from DXF before the tables they name: the record queues a fix-up with
// the loader, which gives it its arrow blocks and text style once the whole file is read.
#include <gtest/gtest.h>
#include <string>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// A DXF loader's part that the records see: its resolver queue.
class FixUpLoader : public OdDbFilerController, public OdDbDxfResolverQueue
{
};

const char kHead[] = "100\nAcDbSymbolTableRecord\n100\nAcDbDimStyleTableRecord\n  2\nNAMED\n 70\n0\n";
const char kEnd[] = "  0\nENDTAB\n";

// An empty drawing: its block and text style tables are made only when the test reaches the
// end of the "file".
class DimStyleDxfFixUp : public SymtabDrawingTest
{
protected:
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db); }
  // Reads the record's groups through a filer whose controller is the loader.
  OdDbDimStyleTableRecordPtr read(const std::string& groups, bool r12 = false)
  {
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
    add(record.get());
    TestFiling f = asciiReading(groups + kEnd, r12 ? 16 : 23);
    loader = OdRxObjectImpl<FixUpLoader>::createObject();
    loader->setDatabase(db);
    loader->setStream(f.stream.get());
    loader->setDwgVersion(r12 ? 16 : 23, 0);
    f.filer->setController(loader.get());
    EXPECT_EQ(eOk, r12 ? record->readDxfFieldsR12(f.filer.get()) : record->readDxfFields(f.filer.get()));
    return record;
  }
  // The tables that come later in the file: blocks "_DOT" and "_ARCHTICK", text styles "First"
  // and "Current" (the current one).
  void readTheRest()
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::createObject();
    impl()->m_tableIds[kBlockTable] = add(blocks.get());
    for (const OdChar* name : {OD_T("_DOT"), OD_T("_ARCHTICK")}) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OdString(name));
      const OdDbObjectId id = blocks->add(block.get());
      if (name[1] == OdChar('D')) dot = id;
      else tick = id;
    }
    OdDbTextStyleTablePtr styles = OdDbTextStyleTable::createObject();
    impl()->m_tableIds[kTextStyleTable] = add(styles.get());
    for (const OdChar* name : {OD_T("First"), OD_T("Current")}) {
      OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
      style->setName(OdString(name));
      const OdDbObjectId id = styles->add(style.get());
      if (name[0] == OdChar('F')) first = id;
      else current = id;
    }
    db->setCurrentTextStyle(current);
  }

  OdSmartPtr<FixUpLoader> loader;
  OdDbObjectId dot, tick, first, current;
};

TEST_F(DimStyleDxfFixUp, ArrowsNamedBeforeTheBlockTableAreSetOnceTheFileIsRead)
{
  OdDbDimStyleTableRecordPtr record = read(std::string(kHead) + "  5\nDOT\n  6\n\n  7\nARCHTICK\n 40\n2.0\n");
  ASSERT_EQ(1u, loader->size());
  EXPECT_TRUE(record->dimblk().isNull());
  EXPECT_EQ(2.0, record->dimscale());
  const OdInt32 changes = record->changeCount();
  readTheRest();
  loader->resolveAll();
  EXPECT_EQ(0u, loader->size());
  EXPECT_EQ(dot, record->dimblk());
  EXPECT_TRUE(record->dimblk1().isNull());
  EXPECT_EQ(tick, record->dimblk2());
  // No group 340: the drawing's first text style. The fix-up counts no change.
  EXPECT_EQ(first, record->dimtxsty());
  EXPECT_EQ(changes, record->changeCount());
}

TEST_F(DimStyleDxfFixUp, ARecordWithItsTextStyleAndNoArrowNamesNeedsNoFixUp)
{
  readTheRest();
  OdDbDimStyleTableRecordPtr record =
      read(std::string(kHead) + "340\n" + textOf(current.getHandle().ascii()) + "\n 41\n0.5\n");
  EXPECT_EQ(0u, loader->size());
  EXPECT_EQ(0.5, record->dimasz());
  // With the block table read, arrow names are looked up at once; the missing text style
  // still waits for the end of the file.
  OdDbDimStyleTableRecordPtr named = read(std::string(kHead) + "  5\nDOT\n");
  EXPECT_EQ(dot, named->dimblk());
  ASSERT_EQ(1u, loader->size());
  loader->resolveAll();
  EXPECT_EQ(first, named->dimtxsty());
  EXPECT_EQ(dot, named->dimblk());
}

TEST_F(DimStyleDxfFixUp, AnR12RecordAlwaysEndsWithTheCurrentTextStyle)
{
  readTheRest();
  OdDbDimStyleTableRecordPtr record = read("  2\nOLD\n 70\n0\n  5\nARCHTICK\n 40\n3.0\n", true);
  ASSERT_EQ(1u, loader->size());
  // R12 names wait for the fix-up even with the block table there.
  EXPECT_TRUE(record->dimblk().isNull());
  loader->resolveAll();
  EXPECT_EQ(current, record->dimtxsty());
  EXPECT_EQ(tick, record->dimblk());
  EXPECT_EQ(3.0, record->dimscale());
}

TEST_F(DimStyleDxfFixUp, AnErasedRecordIsLeftAlone)
{
  OdDbDimStyleTableRecordPtr record = read(std::string(kHead) + "  5\nDOT\n");
  ASSERT_EQ(eOk, record->erase());
  readTheRest();
  loader->resolveAll();
  EXPECT_TRUE(record->dimblk().isNull());
  EXPECT_TRUE(record->dimtxsty().isNull());
}
}  // namespace
