// The drawing's file dependencies: positions, counts and keys of the list, entries the host
// cannot find, the holder, and the font files that text style records register.
#include <gtest/gtest.h>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdStaticRxObject.h"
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

// An entry the host cannot find stays when the drawing's file listed it (same feature, the name
// in any letter case): the file's folder, time and size, and its time not taken again from a
// file here. The kit's own features are told from the others.
TEST_F(FileDependencyTest, AFileTheDrawingsFileListedStaysFoundWhereThatFileSays)
{
  OdFileDependenciesAsRead read;
  read.features = {OdString(kText), OdString(OD_T("Acad:PlotConfig"))};
  OdFileDependencyAsRead listed;
  listed.feature = kText;
  listed.fullFileName = OD_T("Fonts/Missing.SHX");
  listed.foundPath = OD_T("C:\\theirs\\");
  listed.timeStamp = 0x1234;
  listed.fileSize = 99;
  listed.affectsGraphics = true;
  listed.referenceCount = 3;
  read.entries = {listed};
  EXPECT_EQ(nullptr, odDbFileDependenciesAsRead(db));
  odDbKeepFileDependenciesAsRead(db, read);
  ASSERT_NE(nullptr, odDbFileDependenciesAsRead(db));
  EXPECT_EQ(2u, odDbFileDependenciesAsRead(db)->features.size());
  EXPECT_NE(nullptr, odDbFileDependencyAsRead(db, kText, OD_T("fonts/missing.shx")));
  EXPECT_EQ(nullptr, odDbFileDependencyAsRead(db, OD_T("Acad:XRef"), OD_T("fonts/missing.shx")));

  OdFileDependencyManagerPtr deps = list();
  const OdInt32 kept = deps->createEntry(kText, OD_T("fonts/missing.shx"));
  const OdInt32 lost = deps->createEntry(kText, OD_T("not-listed-missing.shx"));
  EXPECT_EQ(1, deps->countEntries());
  OdFileDependencyInfoPtr entry;
  EXPECT_EQ(eInvalidIndex, deps->getEntry(lost, entry));  // left the list when counted
  ASSERT_EQ(eOk, deps->getEntry(kept, entry));
  EXPECT_EQ(OdString(OD_T("missing.shx")), entry->m_fileName);
  EXPECT_EQ(OdString(OD_T("C:\\theirs\\")), entry->m_foundPath);
  EXPECT_EQ(0x1234, entry->m_timeStamp);
  EXPECT_EQ(99, entry->m_fileSize);
  EXPECT_EQ(1, entry->m_referenceCount);  // the drawing's own registrations
  EXPECT_EQ(eOk, deps->updateEntry(kept));
  EXPECT_EQ(0x1234, entry->m_timeStamp);

  const struct { const OdChar* feature; bool registered; } kFeatures[] = {
      {OD_T("Acad:Text"), true}, {OD_T("Acad:XRef"), true}, {OD_T("Acad:PlotConfig"), true},
      {OD_T("Acad:PlotStyle"), true}, {OD_T("Acad:Image"), false}, {OD_T("acad:text"), false}};
  for (const auto& c : kFeatures) EXPECT_EQ(c.registered, odDbFileDependencyFeatureRegistered(c.feature)) << OdString(c.feature).c_str();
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

namespace
{
// A name that counts how often it was worked out.
class CountedName : public OdFileDependencyNameSource
{
public:
  CountedName(const OdChar* name, int& workedOut) : m_name(name), m_workedOut(workedOut) {}

protected:
  OdString workOut() const override
  {
    ++m_workedOut;
    return m_name;
  }

private:
  OdString m_name;
  int& m_workedOut;
};
}  // namespace

TEST_F(FileDependencyTest, HeldRegistrationsAreWorkedOutOnFirstUseInTheirOrder)
{
  int workedOut = 0;
  OdFileDependencyHolder font(kText), later(kText), none(kText);
  font.registerNameLater(db, std::make_shared<CountedName>(OD_T("arial.ttf"), workedOut));
  none.registerNameLater(db, std::make_shared<CountedName>(OD_T(""), workedOut));
  later.registerNameLater(db, std::make_shared<CountedName>(OD_T("romans.shx"), workedOut));
  EXPECT_EQ(0, workedOut);  // nothing reads the list yet
  EXPECT_TRUE(font.isRegistered());

  // Any use of the list makes the held registrations first, in the order they came, so a
  // registration made now comes after them as it would have.
  OdFileDependencyManagerPtr deps = list();
  const OdInt32 xref = deps->createEntry(OD_T("Acad:XRef"), OD_T("site.dwg"), true);
  EXPECT_EQ(3, workedOut);
  EXPECT_EQ(3, xref);
  EXPECT_EQ(1, count(OD_T("arial.ttf")));
  EXPECT_EQ(1, count(OD_T("romans.shx")));
  OdFileDependencyInfoPtr entry;
  ASSERT_EQ(eOk, deps->getEntry(2, entry, true));
  EXPECT_EQ(OdString(OD_T("romans.shx")), entry->m_fullFileName);
  EXPECT_EQ(OdString(OD_T("arial.ttf")), font.fileName());

  // The holder knows its name afterwards: moving and erasing work on the real entry.
  later.setFileName(OD_T("simplex.shx"), db);
  EXPECT_EQ(0, count(OD_T("romans.shx")));
  EXPECT_EQ(1, count(OD_T("simplex.shx")));
  font.eraseOrUnerase(true, db);
  EXPECT_EQ(0, count(OD_T("arial.ttf")));
  EXPECT_EQ(3, workedOut);  // each name once
}

TEST_F(FileDependencyTest, AHolderErasedBeforeTheListIsUsedLeavesNoEntry)
{
  int workedOut = 0;
  OdFileDependencyHolder font(kText);
  font.registerNameLater(db, std::make_shared<CountedName>(OD_T("txt.shx"), workedOut));
  font.eraseOrUnerase(true, db);
  EXPECT_EQ(0, count(OD_T("txt.shx")));
  EXPECT_EQ(0, list()->countEntries());
  EXPECT_EQ(1, workedOut);
}

TEST_F(TextStyleDependencyTest, ATrueTypeStyleAddedToTheDrawingRegistersItsFileOnFirstUse)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OD_T("Face"));
  style->setFileName(OD_T("arial.ttf"));
  style->setFont(OD_T("Arial"), true, false, 0, 34);  // not in a drawing yet: nothing registered
  add(style.get(), db->getTextStyleTableId());
  style.release();  // the close registers the font; the face is looked up when the list is read
  EXPECT_EQ(1, count(OD_T("arial.ttf")));  // the host knows no faces: the file name as it is
}

namespace
{
// Host services that find the files of a fixed list under their own names and read one
// referenced drawing, which refers to itself and names a font of its own.
class WalkHost : public OdDbHostAppServices
{
public:
  std::vector<OdString> present;
  OdDbDatabasePtr site;
  int reads = 0;

  OdString findFile(OdString& out, const OdString& fileName, OdDbDatabase*, int) override
  {
    out.empty();
    for (const OdString& name : present)
      if (name == fileName) out = name;
    return out;
  }
  OdDbDatabasePtr readFile(const OdString& fileName, bool, bool, OdUInt32, const OdString&) override
  {
    ++reads;
    return fileName == OD_T("site.dwg") ? site : OdDbDatabasePtr();
  }
};

std::vector<OdInt32> walk(OdFileDependencyManager& deps)
{
  std::vector<OdInt32> indexes;
  for (OdInt32 index = deps.iteratorNext(); index != 0; index = deps.iteratorNext()) {
    indexes.push_back(index);
    if (indexes.size() > 50) break;  // a walk that does not end
  }
  return indexes;
}

OdString fileOf(OdFileDependencyManager& deps, OdInt32 index)
{
  OdFileDependencyInfoPtr entry;
  return deps.getEntry(index, entry, true) == eOk ? entry->m_feature + OdString(OD_T("|")) + entry->m_fullFileName : OdString();
}
}  // namespace

TEST_F(FileDependencyTest, IterationWalksPositionsThroughItsFiltersAndCollectsFeatures)
{
  coreRegisterClasses();
  OdStaticRxObject<WalkHost> host;
  host.present = {OD_T("txt.shx"), OD_T("plan.png"), OD_T("romans.shx"), OD_T("site.dwg")};
  OdDbDatabasePtr drawing = host.createDatabase(false, 0);
  OdFileDependencyManagerPtr deps = odDbFileDependencyManager(drawing.get());
  EXPECT_TRUE(odDbExistingFileDependencyManager(host.createDatabase(false, 0).get()).isNull());
  EXPECT_EQ(deps.get(), odDbExistingFileDependencyManager(drawing.get()).get());

  const OdInt32 txt = deps->createEntry(kText, OD_T("txt.shx"));
  const OdInt32 image = deps->createEntry(OD_T("Acad:Image"), OD_T("plan.png"), true);
  const OdInt32 gone = deps->createEntry(kText, OD_T("gone.shx"));
  const OdInt32 romans = deps->createEntry(kText, OD_T("romans.shx"));
  const OdInt32 lower = deps->createEntry(OD_T("acad:xref"), OD_T("site.dwg"));
  ASSERT_EQ(0, deps->updateEntry(romans));  // romans no longer counts as modified

  OdRxDictionaryPtr features;
  deps->collectFeatures(features);
  ASSERT_FALSE(features.isNull());
  ASSERT_EQ(3u, features->entryCount());
  EXPECT_EQ(OdString(kText), features->keyOfId(0));
  EXPECT_EQ(OdString(OD_T("Acad:Image")), features->keyOfId(1));
  EXPECT_EQ(OdString(OD_T("acad:xref")), features->keyOfId(2));  // case kept apart from "Acad:XRef"

  // All entries in position order; the file the host cannot find is dropped on the way.
  deps->iteratorInitialize(OdString());
  EXPECT_EQ((std::vector<OdInt32>{txt, image, romans, lower}), walk(*deps));
  EXPECT_EQ(0, deps->iteratorNext());
  OdFileDependencyInfoPtr entry;
  EXPECT_EQ(eInvalidIndex, deps->getEntry(gone, entry, true));
  struct Case
  {
    const OdChar* feature;
    bool modifiedOnly, graphicsOnly;
    std::vector<OdInt32> expected;
  } cases[] = {
      {kText, false, false, {txt, romans}},
      {OD_T("acad:text"), false, false, {}},  // the filter is exact
      {OD_T(""), true, false, {txt, image, lower}},
      {OD_T(""), false, true, {image}},
      {OD_T("Acad:XRef"), false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(OdString(c.feature).c_str());
    deps->iteratorInitialize(c.feature, c.modifiedOnly, c.graphicsOnly);
    EXPECT_EQ(c.expected, walk(*deps));
  }
  // Without an iteration started, or after its end, there is nothing.
  EXPECT_EQ(0, odDbFileDependencyManager(host.createDatabase(false, 0).get())->iteratorNext());
  EXPECT_EQ(0, host.reads);  // only "Acad:XRef" in its exact case is walked into
}

TEST_F(FileDependencyTest, TreeWalksCopyTheReferencedDrawingsEntriesOnceAndEnd)
{
  coreRegisterClasses();
  OdStaticRxObject<WalkHost> host;
  host.present = {OD_T("txt.shx"), OD_T("TXT.SHX"), OD_T("simplex.shx"), OD_T("site.dwg")};
  host.site = host.createDatabase(false, 0);
  OdFileDependencyManagerPtr siteDeps = odDbFileDependencyManager(host.site.get());
  siteDeps->createEntry(kText, OD_T("simplex.shx"));
  siteDeps->createEntry(kText, OD_T("TXT.SHX"));               // the main drawing has it already
  siteDeps->createEntry(OD_T("Acad:XRef"), OD_T("site.dwg"));  // refers to itself
  OdDbDatabasePtr drawing = host.createDatabase(false, 0);
  OdFileDependencyManagerPtr deps = odDbFileDependencyManager(drawing.get());
  const OdInt32 txt = deps->createEntry(kText, OD_T("txt.shx"));
  const OdInt32 xref = deps->createEntry(OD_T("Acad:XRef"), OD_T("site.dwg"));

  deps->iteratorInitialize(OdString(), false, false, true);
  const std::vector<OdInt32> walked = walk(*deps);
  ASSERT_EQ(3u, walked.size());
  EXPECT_EQ(txt, walked[0]);
  EXPECT_EQ(xref, walked[1]);
  EXPECT_GT(walked[2], 65536);  // the referenced drawing's font, copied in
  EXPECT_EQ(OdString(OD_T("Acad:Text|simplex.shx")), fileOf(*deps, walked[2]));
  EXPECT_EQ(1, host.reads);
  EXPECT_EQ(3, deps->countEntries());

  // A plain walk leaves the copy out; a second tree walk loads nothing again.
  deps->iteratorInitialize(OdString());
  EXPECT_EQ((std::vector<OdInt32>{txt, xref}), walk(*deps));
  deps->iteratorInitialize(OdString(), false, false, true);
  EXPECT_EQ(walked, walk(*deps));
  EXPECT_EQ(1, host.reads);

  deps->removeXrefTreeEntries();
  EXPECT_EQ(2, deps->countEntries());
  OdFileDependencyInfoPtr entry;
  EXPECT_EQ(eInvalidIndex, deps->getEntry(walked[2], entry, true));
  EXPECT_EQ(eOk, deps->getEntry(txt, entry, true));
}

}  // namespace
