// Symbol tables and records in DWG, DXF and R12 DXF; table audit; registered applications.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "runtime/OdRxObjectImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbFontTable.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbRegAppTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Checks how symbol tables and their records are filed in DWG, DXF and R12 DXF, how a table audit
// repairs entries, and how long names are converted for older releases. The fixture puts a new
// registered-application table into the drawing, with undo on, and keeps it open while the test
// runs. Helpers add records by name and reach the implementation objects, so a test can set up
// states that the public calls refuse. DWG tests write into a recording filer, rewind it and read
// into a second object, while DXF tests compare the text itself.
class SymbolTableFiling : public SymtabDrawingTest
{
protected:
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so without this
    // check the code below would go on with a drawing that may not be set up.
    if (HasFatalFailure() || IsSkipped()) return;
    real->enableUndo();
    table = OdDbRegAppTable::createObject();
    tableId = add(table.get());
  }
  void TearDown() override
  {
    // The pointer is a member and would otherwise live until the fixture is destroyed, which is
    // after the base TearDown has run.
    table.release();
    SymtabDrawingTest::TearDown();
  }
  // The name passes through setName and so must obey the name rules; a bar inside the name, as in
  // "X|B", is allowed. The record pointer ends here, and tests get back to the record by its id.
  OdDbObjectId addApp(const OdString& name)
  {
    OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
  OdDbSymbolTableImpl* impl() { return table->tableImpl(); }
  // The smart pointer that opens the record is a temporary and is gone on return, so the result
  // relies on the drawing keeping the record resident.
  OdDbSymbolTableRecordImpl* recordImplOf(const OdDbObjectId& id)
  {
    return odDbRecordImpl(id.openObject(OdDbObject::kForRead, true).get());
  }

  // Open for the whole test, except where a test releases it to reopen the table through tableId.
  OdDbSymbolTablePtr table;
  OdDbObjectId tableId;
};

// The version only sets up the filer; it does not choose the R12 form, so callers pass r12
// together with version 16. Carriage returns are taken out so that expected texts can use plain
// line feeds. Errors thrown by the writer pass through to the caller, who may catch them with
// codeOf.
std::string dxfOf(const OdDbObject* object, int version, bool r12 = false)
{
  TestFiling f = makeAsciiFiling(version);
  if (r12) object->writeDxfFieldsR12(f.filer.get());
  else object->writeDxfFields(f.filer.get());
  return withoutCr(f.bytes());
}

TEST_F(SymbolTableFiling, RecordFlagsInDwgByVersion)
{
  // Any resident object serves as the block here: the test only needs an id that is not null and
  // can be compared after reading.
  OdDbRegAppTableRecordPtr block = OdDbRegAppTableRecord::createObject();
  const OdDbObjectId blockId = add(block.get());
  OdDbSymbolTableRecordPtr record = OdDbLayerTableRecord::createObject();
  OdDbSymbolTableRecordImpl* impl = record->recordImpl();
  impl->setNameField(OD_T("X|WALLS"));
  impl->setXrefBlockId(blockId, record.get());
  impl->setResolved(true);
  for (int version : {25, 27}) {
    SCOPED_TRACE(version);
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
    // The qualified call bypasses the layer's own override, so the common record fields come last
    // in the signature.
    record->OdDbSymbolTableRecord::writeDwgFields(filer.get());
    const std::string sig = filer->signature();
    // One letter stands for each filed value, as the switch below reads them: s string, b bool, h
    // 16-bit integer, P hard pointer. Up to version 25 the flags take three values, "bhb"; after
    // it a single "h" replaces them. Only the tail is compared, because the fields of the base
    // object come first.
    const std::string expected = version > 25 ? "shP" : "sbhbP";
    ASSERT_EQ(expected, sig.substr(sig.size() - expected.size()));
    // The flag values, read back in order.
    filer->rewind();
    // The filer is sequential, so each value must be read with the call that matches its type,
    // even those that are thrown away. Only bools and 16-bit integers are collected.
    std::vector<OdInt64> values;
    for (char type : sig) {
      switch (type) {
      case 'b': values.push_back(filer->readBool()); break;
      case 'h': values.push_back(filer->readInt16()); break;
      case 's': filer->readString(); break;
      case 'l': filer->readInt32(); break;
      case 'P': EXPECT_EQ(blockId, filer->readHardPointerId()); break;
      case 'p': filer->readSoftPointerId(); break;
      case 'O': filer->readHardOwnershipId(); break;
      case 'S': filer->readSoftOwnershipId(); break;
      default: FAIL() << type;
      }
    }
    // The numbers at the front belong to the base object, so only the last three, or the last one
    // after version 25, are the record's flags. The same state gives 1, 1, 1 at version 25 and a
    // single 256 at version 27.
    const std::vector<OdInt64> flags(values.end() - (version > 25 ? 1 : 3), values.end());
    const std::vector<OdInt64> expectedFlags = version > 25 ? std::vector<OdInt64>{256} : std::vector<OdInt64>{1, 1, 1};
    EXPECT_EQ(expectedFlags, flags);
    // The loop above has used up the stream, so it is rewound before the real reader runs.
    filer->rewind();
    OdDbSymbolTableRecordPtr back = OdDbLayerTableRecord::createObject();
    ASSERT_EQ(eOk, back->OdDbSymbolTableRecord::readDwgFields(filer.get()));
    EXPECT_EQ(OdString(OD_T("X|WALLS")), back->recordImpl()->name());
    EXPECT_TRUE(back->recordImpl()->isDependent());
    EXPECT_FALSE(back->recordImpl()->isResolved());  // a file read clears it
    EXPECT_EQ(blockId, back->recordImpl()->m_xrefBlockId);
  }
  // Other filers keep the whole byte.
  impl->setReferenced(true);
  // The resolved bit set at the top and the referenced bit just added both survive a copy, so the
  // flags can be compared as a whole, unlike after a file read.
  RecordingDwgFilerPtr copy = RecordingDwgFiler::create(OdDbFiler::kCopyFiler, 29);
  record->OdDbSymbolTableRecord::writeDwgFields(copy.get());
  copy->rewind();
  OdDbSymbolTableRecordPtr twin = OdDbLayerTableRecord::createObject();
  ASSERT_EQ(eOk, twin->OdDbSymbolTableRecord::readDwgFields(copy.get()));
  EXPECT_EQ(impl->flags(), twin->recordImpl()->flags());
}

TEST_F(SymbolTableFiling, DependenceWithoutBlockOrBarIsDroppedOnRead)
{
  OdDbSymbolTableRecordPtr record = OdDbLayerTableRecord::createObject();
  record->recordImpl()->setNameField(OD_T("PLAIN"));
  // The bit is set directly, giving a state that contradicts itself: marked dependent, but with no
  // block id and no bar in the name.
  record->recordImpl()->setFlagBit(kOdDbRecordDependent, true);
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 23);
  record->OdDbSymbolTableRecord::writeDwgFields(filer.get());
  filer->rewind();
  OdDbSymbolTableRecordPtr back = OdDbLayerTableRecord::createObject();
  ASSERT_EQ(eOk, back->OdDbSymbolTableRecord::readDwgFields(filer.get()));
  EXPECT_FALSE(back->recordImpl()->isDependent());
  // Written as not dependent: the block reference is null.
  filer->rewind();
  // The pointer is filed even when it is null, so the reader still finds a value in that place.
  EXPECT_EQ('P', filer->signature().back());
}

TEST_F(SymbolTableFiling, RegisteredApplicationsInDwgAndDxf)
{
  OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
  app->setName(OD_T("MYAPP"));
  // Set to something other than 0 to tell the two formats apart: DWG brings the 1 back, while DXF
  // does not carry it and the record read from DXF has 0.
  static_cast<OdDbRegAppTableRecordImpl*>(app->recordImpl())->m_applicationByte = 1;
  // Together 0x50; DXF writes only the 0x10, which appears as 16 under group 70.
  app->recordImpl()->setFlags(0x10 | 0x40);
  add(app.get(), tableId);
  RecordingDwgFilerPtr dwg = RecordingDwgFiler::create();
  app->writeDwgFields(dwg.get());
  dwg->rewind();
  OdDbRegAppTableRecordPtr fromDwg = OdDbRegAppTableRecord::createObject();
  ASSERT_EQ(eOk, fromDwg->readDwgFields(dwg.get()));
  EXPECT_EQ(1, static_cast<OdDbRegAppTableRecordImpl*>(fromDwg->recordImpl())->m_applicationByte);

  const std::string text = dxfOf(app.get(), 29);
  EXPECT_NE(std::string::npos, text.find("100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n  2\nMYAPP\n 70\n    16\n"))
      << text;  // 0x40 is never written
  // The text of one object has no end of its own, so a following group 0 is added for the reader
  // to stop at.
  TestFiling in = asciiReading(text + "  0\nENDOBJ\n", 29);
  OdDbRegAppTableRecordPtr fromDxf = OdDbRegAppTableRecord::createObject();
  ASSERT_EQ(eOk, fromDxf->readDxfFields(in.filer.get()));
  EXPECT_EQ(OdString(OD_T("MYAPP")), fromDxf->recordImpl()->name());
  EXPECT_EQ(0x10, fromDxf->recordImpl()->flags());
  EXPECT_EQ(0, static_cast<OdDbRegAppTableRecordImpl*>(fromDxf->recordImpl())->m_applicationByte);
  EXPECT_TRUE(fromDxf->recordImpl()->m_xrefBlockId.isNull());

  // The whole text is compared, which also shows that R12 has neither subclass markers nor a
  // handle.
  EXPECT_EQ("  2\nMYAPP\n 70\n    16\n", dxfOf(app.get(), 16, true));
  // A record without a name cannot be written to DXF; the writer throws instead of leaving out
  // group 2.
  OdDbRegAppTableRecordPtr unnamed = OdDbRegAppTableRecord::createObject();
  EXPECT_EQ(eInvalidSymbolTableName, codeOf([&] { dxfOf(unnamed.get(), 29); }));
}

TEST_F(SymbolTableFiling, TableInDwgKeepsPlaceholdersButNotTrailingNulls)
{
  const OdDbObjectId a = addApp(OD_T("A"));
  // Appended straight to the item list, past the name index. The list ends up as A, null, B, null,
  // null, and three items come back: the null between two records keeps B at position 2, the two
  // at the end go.
  impl()->m_items.append(OdSymbolTableItem());
  const OdDbObjectId b = addApp(OD_T("B"));
  impl()->m_items.append(OdSymbolTableItem());
  impl()->m_items.append(OdSymbolTableItem());
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create();
  table->writeDwgFields(filer.get());
  filer->rewind();
  OdDbSymbolTablePtr back = OdDbRegAppTable::createObject();
  add(back.get());
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  OdDbSymbolTableImpl* read = back->tableImpl();
  ASSERT_EQ(3u, read->m_items.size());
  EXPECT_EQ(a, read->m_items[0].m_id);
  EXPECT_TRUE(read->m_items[1].m_id.isNull());
  EXPECT_EQ(b, read->m_items[2].m_id);
  // Placeholders have no name, so the index holds two entries for three items.
  EXPECT_EQ(2u, read->m_index.size());
  EXPECT_EQ(b, back->getAt(OD_T("b")));
  EXPECT_EQ(a, back->getAt(OD_T("a")));
}

TEST_F(SymbolTableFiling, DependentRecordsAreLeftOutWithoutVisRetain)
{
  addApp(OD_T("A"));
  // Its place at the end matters. The left-out record is filed as a null reference, and a null at
  // the end does not survive the round trip, so one item is read instead of two.
  const OdDbObjectId dependent = addApp(OD_T("X|B"));
  recordImplOf(dependent)->setFlagBit(kOdDbRecordDependent, true);
  db->setVISRETAIN(false);
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create();
  table->writeDwgFields(filer.get());
  filer->rewind();
  OdDbSymbolTablePtr back = OdDbRegAppTable::createObject();
  add(back.get());
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_EQ(1u, back->tableImpl()->m_items.size());  // the null reference was the last one
}

TEST_F(SymbolTableFiling, TableDxfCountsPlaceholdersOnlyAfterR12)
{
  addApp(OD_T("ACAD"));
  impl()->m_items.append(OdSymbolTableItem());
  const std::string text = dxfOf(table.get(), 29);
  EXPECT_EQ(0u, text.find("  2\nAPPID\n  5\n"));
  // One record and one placeholder give 2 here, while the R12 text below counts the record alone
  // and gives 1.
  EXPECT_NE(std::string::npos, text.find("100\nAcDbSymbolTable\n 70\n     2\n")) << text;
  EXPECT_EQ("  2\nAPPID\n 70\n     1\n", dxfOf(table.get(), 16, true));
}

TEST_F(SymbolTableFiling, WholeTableInDxfEndsWithEndtab)
{
  const OdDbObjectId table2 = addApp(OD_T("ACAD"));
  const OdDbObjectId dependent = addApp(OD_T("X|B"));
  recordImplOf(dependent)->setFlagBit(kOdDbRecordDependent, true);
  // The fixture holds the table open for write, so it lets go before the table is opened again for
  // read.
  table.release();
  OdDbSymbolTablePtr reopened = OdDbSymbolTable::castFrom(tableId.openObject(OdDbObject::kForRead).get());
  for (bool vis : {true, false}) {
    db->setVISRETAIN(vis);
    TestFiling f = makeAsciiFiling(29);
    // Clears the written mark on the table and both records before each pass, so the second pass
    // starts from the same state as the first.
    for (OdDbObjectId id : {tableId, table2, dependent}) id.stub()->setFlags(kOdDbStubDxfWritten, false);
    reopened->writeDxf(f.filer.get());
    const std::string text = withoutCr(f.bytes());
    EXPECT_EQ(0u, text.find("  0\nTABLE\n  2\nAPPID\n")) << text;
    // Group 0 marks the start of a record; the table's own name stands under group 2. ACAD is not
    // dependent, so this holds in both passes.
    EXPECT_NE(std::string::npos, text.find("  0\nAPPID\n"));
    EXPECT_EQ(vis, text.find("X|B") != std::string::npos);
    EXPECT_TRUE(endsWith(text, "  0\nENDTAB\n")) << text;
  }
  table = reopened;
}

TEST_F(SymbolTableFiling, AuditRenamesTheLaterDuplicateAndDropsBadEntries)
{
  const OdDbObjectId first = addApp(OD_T("SAME"));
  // Added under another name because the table refuses a duplicate. The name is then changed
  // behind the table's back, so the index has to be marked unsorted by hand.
  const OdDbObjectId second = addApp(OD_T("OTHER"));
  recordImplOf(second)->setNameField(OD_T("same"));  // as a reader would
  impl()->markIndexUnsorted();
  impl()->appendItemUnsorted(first);  // a second entry of one record
  OdDbObjectPtr thing = OdDbPlaceHolder::createObject();
  impl()->appendItemUnsorted(add(thing.get(), tableId));  // no record
  // The pass that only reports must come first: it changes nothing, so the fixing pass meets the
  // same three errors, namely the clashing name, the second entry of one record and the entry that
  // is no record.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    const AuditRun audit = auditRun(fix);
    impl()->audit(audit.info());
    EXPECT_EQ(3, audit.found());
    EXPECT_EQ(fix ? 3 : 0, audit.fixed());
  }
  EXPECT_EQ(OdString(OD_T("SAME")), recordImplOf(first)->name());
  // The earlier record keeps its name; the later one gets a name generated from its id.
  EXPECT_EQ(odDbGeneratedRecordName(second), recordImplOf(second)->name());
  EXPECT_EQ(first, table->getAt(OD_T("same")));
  EXPECT_EQ(second, table->getAt(odDbGeneratedRecordName(second)));
  // Bad entries become placeholders and are not cut out, so the positions of the others do not
  // move.
  EXPECT_TRUE(impl()->m_items[2].m_id.isNull() && impl()->m_items[3].m_id.isNull());
  const AuditRun again = auditRun(true);
  impl()->audit(again.info());
  EXPECT_EQ(0, again.found());
}

TEST_F(SymbolTableFiling, AcadIsCreatedOrMovedToTheFront)
{
  OdDbRegAppTableImpl* apps = static_cast<OdDbRegAppTableImpl*>(impl());
  // Without audit info the missing record is still created, but the result is 0.
  EXPECT_EQ(0, apps->checkAcadRecord(nullptr));  // created silently
  const OdDbObjectId acad = table->getAt(OD_T("ACAD"));
  ASSERT_FALSE(acad.isNull());

  OdDbSymbolTablePtr other = OdDbRegAppTable::createObject();
  add(other.get());
  OdDbRegAppTableImpl* otherImpl = static_cast<OdDbRegAppTableImpl*>(other->tableImpl());
  std::vector<OdDbObjectId> ids;
  // ACAD is last and in lower case, so finding it depends on comparing names without regard to
  // case.
  for (const char16_t* n : {u"FIRST", u"SECOND", u"acad"}) {
    OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
    record->setName(n);
    ids.push_back(other->add(record.get()));
  }
  EXPECT_EQ(1, otherImpl->checkAcadRecord(auditRun(false).info()));
  EXPECT_EQ(ids[2], otherImpl->idAt(2));  // reported only
  EXPECT_EQ(1, otherImpl->checkAcadRecord(auditRun(true).info()));
  // The record changes places with the one at the front, from FIRST, SECOND, acad to acad, SECOND,
  // FIRST. The index must follow, which the lookup of "first" checks.
  EXPECT_EQ(ids[2], otherImpl->idAt(0));
  EXPECT_EQ(ids[0], otherImpl->idAt(2));
  EXPECT_EQ(ids[0], other->getAt(OD_T("first")));
  EXPECT_EQ(0, otherImpl->checkAcadRecord(auditRun(true).info()));
}

TEST_F(SymbolTableFiling, FontRecordsTakeAnyNameAndAreMadeOnce)
{
  OdDbSymbolTablePtr fonts = OdDbFontTable::createObject();
  add(fonts.get());
  // An empty font name is passed over without an error and adds no record.
  odDbAddAlternateFontRecord(fonts.get(), OdString());
  EXPECT_TRUE(fonts->tableImpl()->m_items.isEmpty());
  odDbAddAlternateFontRecord(fonts.get(), OD_T("simplex.shx"));
  EXPECT_FALSE(fonts->getAt(OD_T("SIMPLEX.SHX")).isNull());
  // The name rules refuse "<" in a symbol name, but font records are made from file names and
  // accept it. The last argument tells whether a missing record is created or only looked up.
  const OdDbObjectId odd = odDbFontRecordId(fonts.get(), OD_T("a<b>.shx"), true);
  ASSERT_FALSE(odd.isNull());
  EXPECT_EQ(odd, odDbFontRecordId(fonts.get(), OD_T("A<B>.SHX"), true));
  EXPECT_EQ(2u, fonts->tableImpl()->m_items.size());
  EXPECT_TRUE(odDbFontRecordId(fonts.get(), OD_T("none.shx"), false).isNull());
  EXPECT_TRUE(odDbFontRecordId(fonts.get(), OdString(), true).isNull());
}

TEST_F(SymbolTableFiling, LongNamesAreShortenedForOldReleasesAndComeBack)
{
  const OdString longName(OD_T("A long application name with Blanks, 44 long"));
  ASSERT_EQ(44, longName.getLength());
  OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
  // The name holds a comma, which setName would refuse, so the field is set directly.
  record->recordImpl()->setNameField(longName);
  const OdDbObjectId id = table->add(record.get());
  const OdDbObjectId clash = addApp(OD_T("A_LONG_APPLICATION_NAME_WI"));  // the first 26, taken
  OdDbSymbolTableRecordImpl* impl = record->recordImpl();
  // Conversion turns the name to upper case, replaces blanks with "_" and cuts it to 26
  // characters. That result is taken by the clashing record, so the last character gives way to a
  // counter: "..._WI" becomes "..._W0", still 26 long.
  impl->prepareForSave(record.get(), 0, 21);
  const OdString shortName = impl->name();
  EXPECT_EQ(OdString(OD_T("A_LONG_APPLICATION_NAME_W0")), shortName);
  EXPECT_EQ(id, table->getAt(shortName));
  EXPECT_EQ(clash, table->getAt(OD_T("A_LONG_APPLICATION_NAME_WI")));
  ASSERT_FALSE(record->extensionDictionary().isNull());
  OdDbXrecordPtr xrecord = record->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"));
  OdResBufPtr chain = xrecord->rbChain();
  // The round-trip chain holds a marker in group 102, then the short name, then the long one;
  // completeLoad needs it to restore the name.
  ASSERT_FALSE(chain.isNull());
  EXPECT_EQ(102, chain->restype());
  EXPECT_EQ(OdString(OD_T("EXTNAMES")), chain->getString());
  EXPECT_EQ(shortName, chain->next()->getString());
  EXPECT_EQ(longName, chain->next()->next()->getString());
  // Let go before completeLoad, which removes this xrecord along with the extension dictionary.
  xrecord.release();

  impl->completeLoad(record.get(), 0, 21);
  EXPECT_EQ(longName, impl->name());
  EXPECT_TRUE(record->extensionDictionary().isNull());  // emptied and released

  // An upper-case short name is left alone; DXF saves convert without a round-trip record.
  OdDbObjectId plain = addApp(OD_T("PLAIN"));
  OdDbObjectPtr plainRecord = plain.openObject(OdDbObject::kForWrite);
  odDbRecordImpl(plainRecord.get())->prepareForSave(plainRecord.get(), 0, 21);
  EXPECT_EQ(OdString(OD_T("PLAIN")), odDbRecordImpl(plainRecord.get())->name());
  // The clashing record is still in the table, so the same counter is reached again.
  impl->prepareForSave(record.get(), 1, 16);
  EXPECT_EQ(OdString(OD_T("A_LONG_APPLICATION_NAME_W0")), impl->name());
  EXPECT_TRUE(record->extensionDictionary().isNull());
  // Later releases keep long names.
  impl->setNameField(longName);
  // The name was set back to the long one first, since the save above had left the short name in
  // the record.
  impl->prepareForSave(record.get(), 0, 23);
  EXPECT_EQ(longName, impl->name());
}

}  // namespace
