// The drawing's file dependencies: positions, counts and keys of the list, entries the host
// cannot find, the holder, and the font files that text style records register.
#include <gtest/gtest.h>
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
const OdChar kText[] = OD_T("Acad:Text");

class FileDependencyTest : public SymtabDrawingTest
{
protected:
  explicit FileDependencyTest(bool defaults = false) : SymtabDrawingTest(defaults) {}
  OdFileDependencyManagerPtr list() { return odDbFileDependencyManager(db); }
  // The registrations of a text entry, 0 when the list holds none.
  int count(const OdChar* file)
  {
    OdFileDependencyInfoPtr entry;
    if (list()->getEntry(kText, file, entry, true) != eOk || entry.isNull()) return 0;
    return entry->m_referenceCount;
  }
};

// A new drawing's contents: its text style table and "Standard".
class TextStyleDependencyTest : public FileDependencyTest
{
protected:
  TextStyleDependencyTest() : FileDependencyTest(true) {}
};
}  // namespace

TEST_F(FileDependencyTest, EntriesCountTheirRegistrationsAndKeepTheirPositions)
{
  OdFileDependencyManagerPtr deps = list();
  ASSERT_FALSE(deps.isNull());
  EXPECT_EQ(deps.get(), list().get());  // the drawing keeps one list
  const OdInt32 first = deps->createEntry(kText, OD_T("txt.shx"));
  EXPECT_EQ(1, first);
  EXPECT_EQ(first, deps->createEntry(kText, OD_T("TXT.SHX")));  // keys ignore letter case
  EXPECT_EQ(2, count(OD_T("txt.shx")));
  const OdInt32 second = deps->createEntry(OD_T("Acad:XRef"), OD_T("site.dwg"), true);
  EXPECT_EQ(2, second);

  OdFileDependencyInfoPtr entry;
  EXPECT_EQ(eInvalidIndex, deps->getEntry(0, entry, true));
  EXPECT_TRUE(entry.isNull());
  ASSERT_EQ(eOk, deps->getEntry(65537, entry, true));  // a copy's index reads position 1
  EXPECT_EQ(OdString(OD_T("txt.shx")), entry->m_fullFileName);
  EXPECT_TRUE(entry->m_isModified);
  EXPECT_EQ(eOk, deps->getEntry(65536 + 2, entry, true));
  EXPECT_EQ(eInvalidIndex, deps->getEntry(65536, entry, true));  // 65536 itself is not a copy
  EXPECT_EQ(eKeyNotFound, deps->getEntry(kText, OD_T("other.shx"), entry, true));

  // One erase per registration; then the position is free, and a new registration returns to it.
  EXPECT_EQ(eOk, deps->eraseEntry(kText, OD_T("txt.shx")));
  EXPECT_EQ(1, count(OD_T("txt.shx")));
  EXPECT_EQ(eOk, deps->eraseEntry(first));
  EXPECT_EQ(0, count(OD_T("txt.shx")));
  EXPECT_EQ(eInvalidIndex, deps->eraseEntry(first));
  EXPECT_EQ(first, deps->createEntry(kText, OD_T("txt.shx")));
  EXPECT_EQ(1, count(OD_T("txt.shx")));
  // Forced, an entry goes whatever its count.
  deps->createEntry(kText, OD_T("txt.shx"));
  EXPECT_EQ(eOk, deps->eraseEntry(kText, OD_T("txt.shx"), true));
  EXPECT_EQ(0, count(OD_T("txt.shx")));
}

TEST_F(FileDependencyTest, AFileTheHostCannotFindLeavesTheList)
{
  OdFileDependencyManagerPtr deps = list();
  const OdInt32 index = deps->createEntry(kText, OD_T("no-such-font-anywhere.shx"));
  OdFileDependencyInfoPtr entry;
  ASSERT_EQ(eOk, deps->getEntry(index, entry, true));  // the stored entry, not looked up
  EXPECT_EQ(eKeyNotFound, deps->getEntry(index, entry));
  EXPECT_TRUE(entry.isNull());
  EXPECT_EQ(eInvalidIndex, deps->getEntry(index, entry, true));
  deps->createEntry(kText, OD_T("another-missing-font.shx"));
  EXPECT_EQ(0, deps->countEntries());
}

TEST_F(FileDependencyTest, HoldersMoveTheirEntry)
{
  OdFileDependencyHolder holder(kText);
  holder.setFileName(OD_T("a.shx"), db);
  EXPECT_TRUE(holder.isRegistered());
  EXPECT_EQ(1, count(OD_T("a.shx")));
  holder.setFileName(OD_T("b.shx"), db);
  EXPECT_EQ(0, count(OD_T("a.shx")));
  EXPECT_EQ(1, count(OD_T("b.shx")));
  // Without update only the mark and the name change.
  OdFileDependencyHolder quiet(kText);
  quiet.setFileName(OD_T("c.shx"), db, false);
  EXPECT_TRUE(quiet.isRegistered());
  EXPECT_EQ(0, count(OD_T("c.shx")));
  holder.eraseOrUnerase(true, db);
  EXPECT_FALSE(holder.isRegistered());
  EXPECT_EQ(0, count(OD_T("b.shx")));
  holder.eraseOrUnerase(false, db);
  EXPECT_EQ(1, count(OD_T("b.shx")));
  OdFileDependencyHolder fresh(kText);
  fresh.setFileName(OD_T("d.shx"), nullptr);
  EXPECT_FALSE(fresh.isRegistered());
  fresh.registerName(db);
  EXPECT_TRUE(fresh.isRegistered());
  EXPECT_EQ(1, count(OD_T("d.shx")));
  EXPECT_THROW(fresh.registerName(nullptr), OdError);
}

TEST_F(TextStyleDependencyTest, TextStylesRegisterTheirFontFiles)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OD_T("Notes"));
  style->setFileName(OD_T("romans"));  // not in a drawing yet: nothing registered
  EXPECT_EQ(0, count(OD_T("romans.shx")));
  const OdDbObjectId id = add(style.get(), db->getTextStyleTableId());
  style.release();  // the close of the new record registers its font
  EXPECT_EQ(1, count(OD_T("romans.shx")));

  OdDbTextStyleTableRecordPtr open = OdDbTextStyleTableRecord::castFrom(id.openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(open.isNull());
  open->setFileName(OD_T("simplex.shx"));
  open->setBigFontFileName(OD_T("bigfont"));
  EXPECT_EQ(0, count(OD_T("romans.shx")));
  EXPECT_EQ(1, count(OD_T("simplex.shx")));
  EXPECT_EQ(1, count(OD_T("bigfont.shx")));
  // A TrueType face the host does not know registers the font file name as it is.
  open->setFileName(OD_T("arial.ttf"));
  open->setFont(OD_T("Arial"), false, false, 0, 34);
  EXPECT_EQ(0, count(OD_T("simplex.shx")));
  EXPECT_EQ(1, count(OD_T("arial.ttf")));
  // Erased (and, without undo, let go and closed), the record leaves no entry behind.
  ASSERT_EQ(eOk, open->erase(true));
  open.release();
  EXPECT_EQ(0, count(OD_T("arial.ttf")));
  EXPECT_EQ(0, count(OD_T("bigfont.shx")));
}
