// The symbol-table and record implementations: new tables, record type names and classes,
// uniqueness of names, and the records whose name and external-reference handling differ.
#include <gtest/gtest.h>
#include "runtime/OdError_NotThatKindOfClass.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/classes/DbClassList.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/objects/OdDbVbaProjectImpl.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbDimStyleTableImpl.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "database/symtab/OdDbLinetypeTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbViewTableRecordImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbSymbolTableImplTestFile {

namespace
{
template <class TImpl>
TImpl* implOf(OdRxObject* object)
{
  TImpl* impl = dynamic_cast<TImpl*>(OdDbObjectImpl::getImpl(static_cast<OdDbObject*>(object)));
  EXPECT_NE(nullptr, impl);
  return impl;
}

struct TableCase
{
  const char* name;
  OdRxObjectPtr (*make)();
  const char* recordTypeName;
  bool unique;
};

template <class T>
OdRxObjectPtr make()
{
  return OdRxObjectPtr(T::createObject().get());
}

const TableCase kTables[] = {
    {"layer", make<OdDbLayerTable>, "LAYER", true},
    {"linetype", make<OdDbLinetypeTable>, "LTYPE", true},
    {"registered application", make<OdDbRegAppTable>, "APPID", true},
    {"text style", make<OdDbTextStyleTable>, "STYLE", true},
    {"UCS", make<OdDbUCSTable>, "UCS", true},
    {"viewport", make<OdDbViewportTable>, "VPORT", false},
    {"view", make<OdDbViewTable>, "VIEW", true},
    {"VX", make<OdDbVXTable>, "SYMBOL_TABLE_RECORD", false},
    {"font", make<OdDbFontTable>, "SYMBOL_TABLE_RECORD", true},
    {"dimension style", make<OdDbDimStyleTable>, "DIMSTYLE", true},
    {"block", make<OdDbBlockTable>, "BLOCK_RECORD", true},
};

class SymbolTableTest : public DbModuleTest
{
};
}  // namespace

TEST(SymbolTableImpl, NewTablesAreSortedEmptyAndNameTheirRecords)
{
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.name);
    OdRxObjectPtr table = c.make();
    OdDbSymbolTableImpl* impl = implOf<OdDbSymbolTableImpl>(table.get());
    EXPECT_TRUE(impl->m_sorted);
    EXPECT_TRUE(impl->m_items.isEmpty());
    EXPECT_TRUE(impl->m_index.isEmpty());
    EXPECT_EQ(OdString(c.recordTypeName), impl->recordTypeName());
    EXPECT_EQ(c.unique, impl->requiresUniqueName(nullptr));
    // The public part holds the object-implementation part, not the start of the block.
    EXPECT_EQ(static_cast<OdDbObjectImpl*>(impl), OdDbObjectImpl::getImpl(static_cast<OdDbObject*>(table.get())));
  }
  OdRxObjectPtr linetypes = make<OdDbLinetypeTable>();
  OdDbLinetypeTableImpl* lt = implOf<OdDbLinetypeTableImpl>(linetypes.get());
  EXPECT_TRUE(lt->m_byBlockId.isNull() && lt->m_byLayerId.isNull());
  OdRxObjectPtr blocks = make<OdDbBlockTable>();
  OdDbBlockTableImpl* bt = implOf<OdDbBlockTableImpl>(blocks.get());
  EXPECT_TRUE(bt->m_modelSpaceId.isNull() && bt->m_paperSpaceId.isNull());
  OdRxObjectPtr dimStyles = make<OdDbDimStyleTable>();
  EXPECT_TRUE(implOf<OdDbDimStyleTableImpl>(dimStyles.get())->m_extraIds.isEmpty());
}

namespace
{
TEST_F(SymbolTableTest, TablesAcceptOnlyTheirOwnRecordClass)
{
  OdRxObjectPtr layers = make<OdDbLayerTable>();
  OdRxObjectPtr vx = make<OdDbVXTable>();
  OdRxObjectPtr fonts = make<OdDbFontTable>();
  OdDbSymbolTableImpl* layerImpl = implOf<OdDbSymbolTableImpl>(layers.get());
  EXPECT_TRUE(layerImpl->isRecordClass(OdDbLayerTableRecord::desc()));
  EXPECT_FALSE(layerImpl->isRecordClass(OdDbRegAppTableRecord::desc()));
  // A text style record is registered without a body yet; its descriptor still tells.
  OdRxClass* textStyleRecord = odDbDwgClassSlot(53);
  ASSERT_NE(nullptr, textStyleRecord);
  EXPECT_FALSE(layerImpl->isRecordClass(textStyleRecord));
  EXPECT_TRUE(implOf<OdDbSymbolTableImpl>(vx.get())->isRecordClass(OdDbRegAppTableRecord::desc()));
  EXPECT_TRUE(implOf<OdDbSymbolTableImpl>(fonts.get())->isRecordClass(OdDbFontTableRecord::desc()));
  EXPECT_FALSE(implOf<OdDbSymbolTableImpl>(fonts.get())->isRecordClass(OdDbLine::desc()));
  EXPECT_FALSE(layerImpl->isRecordClass(nullptr));
  OdRxObjectPtr views = make<OdDbViewTable>();
  EXPECT_TRUE(implOf<OdDbSymbolTableImpl>(views.get())->isRecordClass(OdDbViewTableRecord::desc()));
  EXPECT_FALSE(implOf<OdDbSymbolTableImpl>(views.get())->isRecordClass(OdDbViewportTableRecord::desc()));
}

TEST_F(SymbolTableTest, ShapeFileStylesNeedNoUniqueName)
{
  OdRxObjectPtr styles = make<OdDbTextStyleTable>();
  OdDbSymbolTableImpl* impl = implOf<OdDbSymbolTableImpl>(styles.get());
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  EXPECT_TRUE(impl->requiresUniqueName(record.get()));
  record->setIsShapeFile(true);
  EXPECT_FALSE(impl->requiresUniqueName(record.get()));
  // A record of another class, whatever its flag byte holds, is no text style to ask about.
  OdRxObjectPtr other = make<OdDbVXTableRecord>();
  implOf<OdDbSymbolTableRecordImpl>(other.get())->setFlagBit(0x01, true);
  EXPECT_THROW(impl->requiresUniqueName(static_cast<OdDbObject*>(other.get())), OdError_NotThatKindOfClass);
}

TEST(SymbolTableImpl, RecordsCheckAndRenameByTheirKind)
{
  OdRxObjectPtr font = make<OdDbFontTableRecord>();
  OdRxObjectPtr vx = make<OdDbVXTableRecord>();
  OdRxObjectPtr regApp = make<OdDbRegAppTableRecord>();
  OdRxObjectPtr layer = make<OdDbLayerTableRecord>();
  // Font and VX records accept any name, the empty one and bad characters included.
  for (OdRxObject* r : {font.get(), vx.get()}) {
    OdDbSymbolTableRecordImpl* impl = implOf<OdDbSymbolTableRecordImpl>(r);
    EXPECT_NO_THROW(impl->validateName(OdString(OD_T("a<b"))));
  }
  OdDbSymbolTableRecordImpl* layerImpl = implOf<OdDbSymbolTableRecordImpl>(layer.get());
  try {
    layerImpl->validateName(OdString(OD_T("a<b")));
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidSymbolTableName, e.code());
  }
  // A registered application keeps its name and flags through external-reference handling.
  OdDbRegAppTableRecordImpl* app = implOf<OdDbRegAppTableRecordImpl>(regApp.get());
  EXPECT_EQ(0, app->m_applicationByte);
  app->m_name = OD_T("ACAD");
  EXPECT_FALSE(app->mangleName(4, 3, app->m_name, 0, OD_T("XREF")));
  EXPECT_EQ(OdString(OD_T("ACAD")), app->m_name);
  OdDbObjectId someBlock;
  app->setXrefBlockId(someBlock, nullptr);
  EXPECT_EQ(0, app->flags());
  // A generic record merges under the reference's name.
  EXPECT_TRUE(layerImpl->mangleName(4, 3, OD_T("WALLS"), 0, OD_T("PLAN")));
  EXPECT_EQ(OdString(OD_T("PLAN|WALLS")), layerImpl->m_name);
}

TEST(SymbolTableImpl, NewRecordsHoldTheirDefaults)
{
  OdRxObjectPtr view = make<OdDbViewTableRecord>();
  OdDbViewTableRecordImpl* v = implOf<OdDbViewTableRecordImpl>(view.get());
  EXPECT_FALSE(v->m_viewFlag);
  EXPECT_TRUE(v->m_sectionId.isNull() && v->m_cameraId.isNull());
  OdRxObjectPtr dimStyle = make<OdDbDimStyleTableRecord>();
  OdDbDimStyleTableRecordImpl* d = implOf<OdDbDimStyleTableRecordImpl>(dimStyle.get());
  EXPECT_TRUE(d->m_name.isEmpty());
  EXPECT_EQ(0, d->flags());
  EXPECT_TRUE(d->m_xrefBlockId.isNull());
  EXPECT_EQ(0, d->m_readCount);
  EXPECT_EQ(0, d->m_readFlag);
  OdRxObjectPtr vba = make<OdDbVbaProject>();
  EXPECT_TRUE(implOf<OdDbVbaProjectImpl>(vba.get())->m_projectData.isEmpty());
}

TEST(SymbolTableImpl, BlockRecordFlagAccessorsTouchOneBitEach)
{
  OdRxObjectPtr record = make<OdDbBlockTableRecord>();
  OdDbBlockTableRecordImpl* b = implOf<OdDbBlockTableRecordImpl>(record.get());
  b->setAnonymous(true);
  b->setFromXrefOverlay(true);
  EXPECT_EQ(0x09, b->flags());
  EXPECT_TRUE(b->isAnonymous() && b->isFromXrefOverlay());
  EXPECT_FALSE(b->isFromXrefAttach() || b->hasAttributeDefinitions() || b->isFlag40());
  b->setAnonymous(false);
  EXPECT_EQ(0x08, b->flags());
  b->setBlockFlag(0x10, true);
  b->setBlockFlag(0x04, true);
  b->setBlockFlag(0x04, false);
  EXPECT_EQ(0x10 | kOdDbBlockNameNotSplit, b->m_blockFlags);  // a new record starts unsplit
  EXPECT_EQ(0x08, b->flags());  // the block flags are a byte of their own
}

TEST(SymbolTableImpl, RecordNameOfAnIdIsEmptyWhenItDoesNotOpen)
{
  EXPECT_TRUE(odDbSymbolTableRecordName(OdDbObjectId()).isEmpty());
}

namespace
{
// Counts what an audit prints.
class CountingAudit : public OdDbAuditInfo
{
public:
  using OdDbAuditInfo::printError;
  void printError(const OdString&, const OdString&, const OdString&, const OdString&) override { ++printed; }
  int printed = 0;
};
}  // namespace

// Every table is registered under the symbol table, the two view tables too although their
// public part passes through the abstract view table.
TEST_F(SymbolTableTest, EveryTableIsRegisteredUnderTheSymbolTable)
{
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.name);
    OdRxObjectPtr table = c.make();
    EXPECT_EQ(OdDbSymbolTable::desc(), table->isA()->getParentClass());
    EXPECT_TRUE(table->isA()->isDerivedFrom(OdDbSymbolTable::desc()));
  }
}

// The name audit of a VX record reports nothing and changes nothing, whatever the name.
TEST_F(SymbolTableTest, TheNameAuditOfAVxRecordLeavesEveryName)
{
  for (const OdChar* name : {OD_T(""), OD_T("a<b"), OD_T("*VX")}) {
    OdRxObjectPtr vx = make<OdDbVXTableRecord>();
    OdDbSymbolTableRecordImpl* impl = implOf<OdDbSymbolTableRecordImpl>(vx.get());
    impl->setNameField(OdString(name));
    CountingAudit audit;
    audit.setFixErrors(true);
    impl->auditName(&audit);
    EXPECT_EQ(0, audit.printed);
    EXPECT_EQ(0, audit.numErrors());
    EXPECT_EQ(OdString(name), impl->name());
  }
}

}  // namespace

}  // namespace odDbSymbolTableImplTestFile
}  // namespace
