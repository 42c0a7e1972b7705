// Audits of a real drawing: the header's id rules of the current text style and multiline
// style, the current orthographic UCS references and the layouts dictionary; block-reference
// cycles read from the drawing's blocks, their references and the layouts' blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/audit/OdDbAuditController.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbHeaderAudit.h"
#include "database/core/audit/OdSysVarValidator.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/objects/OdDbMLeaderStyle.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/objects/OdDbXrecord.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/layouts/OdDbLayout.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdAnsiString.h"
#include "tests/database/core/audit/AuditTestSupport.h"
#include "tests/database/core/database/DrawingModuleTest.h"

namespace
{

class DrawingAuditTest : public DrawingModuleTest
{
protected:
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db.get()); }
  OdDbObjectId record(const OdDbObjectId& tableId, const char16_t* name) const
  {
    return odDbOpenAs<OdDbSymbolTable>(tableId, OdDbObject::kForRead)->getAt(OdString(name));
  }
  OdDbObjectId layout(const char16_t* name) const
  {
    return odDbOpenAs<OdDbDictionary>(db->getLayoutDictionaryId(false), OdDbObject::kForRead)->getAt(OdString(name));
  }
  OdDbObjectId blockOf(const OdDbObjectId& layoutId) const
  {
    return odDbOpenAs<OdDbLayout>(layoutId, OdDbObject::kForRead)->getBlockTableRecordId();
  }
  void pointBlockAt(const OdDbObjectId& blockId, const OdDbObjectId& layoutId)
  {
    odDbOpenAs<OdDbBlockTableRecord>(blockId, OdDbObject::kForWrite)->setLayoutId(layoutId);
  }
  std::string handle(const OdDbObjectId& id) const { return auditText(odDbObjectIdToStr(id)); }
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
  // The report of a cyclic reference: the reference itself, then the inserted block's name.
  static std::string reported(const OdDbObjectId& reference, const char* block)
  {
    return "AcDbBlockReference" + auditText(odDbObjectIdToStr(reference)) + "|Reference to Block " + block +
           " is cyclic|Invalid|Removed";
  }
};

// TEXTSTYLE: the open and its class come first, then the shape-file test, then the table.
TEST_F(DrawingAuditTest, TextStyleRuleNamesWhatIsWrongAndFallsBackToStandard)
{
  const OdDbObjectId standard = record(db->getTextStyleTableId(), u"Standard");
  OdDbObjectId shapes;
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OD_T("Shapes"));
    style->setFileName(OD_T("ltypeshp.shx"));
    style->setIsShapeFile(true);
    shapes = odDbOpenAs<OdDbSymbolTable>(db->getTextStyleTableId(), OdDbObject::kForWrite)->add(style.get());
  }
  struct Case
  {
    OdDbObjectId value;
    const char* validation;  // empty: passes
  };
  const Case cases[] = {
      {standard, ""},
      {OdDbObjectId(), "Null object Id"},
      {db->getLayerZeroId(), "Not that kind of class"},
      {shapes, "Is Shape file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.validation);
    for (bool fix : {false, true}) {
      AuditLines audit;
      audit.setFixErrors(fix);
      OdDbObjectId field = c.value;
      const bool failed = odSysVarCheckId(db.get(), OD_T("TEXTSTYLE"), &field, kSysVarTextStyle, &audit);
      EXPECT_EQ(*c.validation != 0, failed);
      if (!failed) {
        EXPECT_TRUE(audit.lines.empty());
        continue;
      }
      ASSERT_EQ(1u, audit.lines.size());
      EXPECT_EQ(std::string("Database header|System Variable \"TEXTSTYLE\"|") + c.validation + "|Standard",
                audit.lines[0]);
      EXPECT_EQ(fix ? standard : c.value, field);
      EXPECT_EQ(1, audit.numErrors());
      EXPECT_EQ(fix ? 1 : 0, audit.numFixes());
    }
  }
}

// CMLSTYLE repairs to the multiline-style dictionary's "Standard", made when it is missing.
TEST_F(DrawingAuditTest, MultilineStyleFallbackIsMadeWhenTheDictionaryLacksIt)
{
  const OdDbObjectId stylesId = db->getMLineStyleDictionaryId(false);
  odDbOpenAs<OdDbDictionary>(stylesId, OdDbObject::kForWrite)->remove(OD_T("Standard"));
  OdDbObjectId field = db->getLayerZeroId();
  AuditLines report;
  EXPECT_TRUE(odSysVarCheckId(db.get(), OD_T("CMLSTYLE"), &field, kSysVarMlineStyle, &report));
  EXPECT_EQ(db->getLayerZeroId(), field);
  EXPECT_TRUE(odDbOpenAs<OdDbDictionary>(stylesId, OdDbObject::kForRead)->getAt(OD_T("Standard")).isNull());
  AuditLines repair;
  repair.setFixErrors(true);
  EXPECT_TRUE(odSysVarCheckId(db.get(), OD_T("CMLSTYLE"), &field, kSysVarMlineStyle, &repair));
  const OdDbObjectId made = odDbOpenAs<OdDbDictionary>(stylesId, OdDbObject::kForRead)->getAt(OD_T("Standard"));
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(made, field);
  EXPECT_EQ(std::vector<std::string>{"Database header|System Variable \"CMLSTYLE\"|Invalid|Standard"}, repair.lines);
  // The made style passes the rule.
  AuditLines again;
  EXPECT_FALSE(odSysVarCheckId(db.get(), OD_T("CMLSTYLE"), &field, kSysVarMlineStyle, &again));
}

// CMATERIAL, CTABLESTYLE, CMLEADERSTYLE and the visual-style variables name an object of their
// own class: an object of another class under the variable's dictionary is reported and set to
// null; one of the class passes.
TEST_F(DrawingAuditTest, StyleAndMaterialVariablesNameAnObjectOfTheirClass)
{
  auto named = [&](const OdChar* key) {
    OdDbDictionaryPtr root = odDbOpenAs<OdDbDictionary>(db->getNamedObjectsDictionaryId(), OdDbObject::kForWrite);
    OdDbObjectId id = root->getAt(key);
    if (id.isNull()) id = root->setAt(key, OdDbDictionary::createObject().get());
    return id;
  };
  const struct
  {
    const char* name;
    const char* variable;
    OdSysVarIdKind kind;
    OdDbObjectId dictionary;
    OdRxClass* cls;  // a class of the variable's kind
  } cases[] = {
      {"material", "CMATERIAL", kSysVarMaterial, named(OD_T("ACAD_MATERIAL")), OdDbMaterial::desc()},
      {"table style", "CTABLESTYLE", kSysVarTableStyle, db->getTableStyleDictionaryId(true),
       OdDbTableStyle::desc()},
      {"multileader style", "CMLEADERSTYLE", kSysVarMLeaderStyle, db->getMLeaderStyleDictionaryId(true),
       OdDbMLeaderStyle::desc()},
      {"visual style", "DRAGVS", kSysVarVisualStyle, named(OD_T("ACAD_VISUALSTYLE")), OdDbVisualStyle::desc()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDictionaryPtr dictionary = odDbOpenAs<OdDbDictionary>(c.dictionary, OdDbObject::kForWrite);
    const OdDbObjectId stranger = dictionary->setAt(OD_T("NotOfItsClass"), OdDbXrecord::createObject().get());
    const OdDbObjectId own =
        dictionary->setAt(OD_T("OfItsClass"), OdDbObject::castFrom(c.cls->createInstance().get()).get());
    dictionary.release();
    OdDbObjectId field = stranger;
    AuditLines repair;
    repair.setFixErrors(true);
    const OdString variable(c.variable);
    EXPECT_TRUE(odSysVarCheckId(db.get(), variable.c_str(), &field, c.kind, &repair));
    EXPECT_TRUE(field.isNull());
    EXPECT_EQ(std::vector<std::string>{std::string("Database header|System Variable \"") + c.variable +
                                       "\"|Invalid|Set to Null"},
              repair.lines);
    field = own;
    AuditLines again;
    EXPECT_FALSE(odSysVarCheckId(db.get(), variable.c_str(), &field, c.kind, &again));
    EXPECT_EQ(own, field);
  }
}

// The orthographic UCS references kept with the header: null passes, anything that is no
// record of the UCS table is reported and set to null.
TEST_F(DrawingAuditTest, OrthographicUcsReferencesAreCheckedAgainstTheUcsTable)
{
  impl()->m_dwgReserved.ucsOrthoRef = db->getLayerZeroId();
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    AuditLines audit;
    audit.setFixErrors(fix);
    odDbAuditHeader(db.get(), &audit);
    EXPECT_EQ(std::vector<std::string>{"Database header|System Variable \"CurUcsOrthoRefId\"|Invalid|Set to Null"},
              audit.containing("OrthoRef"));
    EXPECT_EQ(fix, impl()->m_dwgReserved.ucsOrthoRef.isNull());
    EXPECT_TRUE(impl()->m_dwgReserved.pucsOrthoRef.isNull());
    EXPECT_EQ(1, audit.numErrors()) << audit.lines.size();
  }
}

// Layouts: an entry that is no layout and one whose block belongs to another layout are
// removed; one whose block points nowhere gets the block pointed back at it.
TEST_F(DrawingAuditTest, LayoutsDictionaryEntriesAreRemovedOrRelinked)
{
  const OdDbObjectId layout1 = layout(u"Layout1"), layout2 = layout(u"Layout2"), model = layout(u"Model");
  const OdDbObjectId block2 = blockOf(layout2), modelBlock = blockOf(model);
  pointBlockAt(block2, layout1);         // Layout2's block belongs to Layout1 now
  pointBlockAt(modelBlock, OdDbObjectId());  // the model block points nowhere
  OdDbObjectId stray;
  {
    OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
    stray = odDbOpenAs<OdDbDictionary>(db->getLayoutDictionaryId(false), OdDbObject::kForWrite)
                ->setAt(OD_T("Stray"), xrecord.get());
  }
  const std::string source = "ACAD_LAYOUT Dictionary|";
  const std::vector<std::string> expected = {
      source + "Layout " + handle(layout2) + " associated with BlockTableRecord " + handle(block2) +
          " that doesn't point back|Invalid|Removed",
      source + "Layout " + handle(model) + " associated with BlockTableRecord " + handle(modelBlock) +
          " that doesn't point back|Invalid|Repaired",
      source + "Layout Id " + handle(stray) + "|Invalid|Removed",
  };
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    AuditLines audit;
    audit.setFixErrors(fix);
    odDbAuditHeader(db.get(), &audit);
    std::vector<std::string> found = audit.containing(source);
    std::sort(found.begin(), found.end());
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, found);
    EXPECT_EQ(3, audit.numErrors());
    EXPECT_EQ(fix ? 3 : 0, audit.numFixes());
    EXPECT_EQ(!fix, !layout(u"Layout2").isNull());
    EXPECT_EQ(!fix, !layout(u"Stray").isNull());
    EXPECT_FALSE(layout(u"Layout1").isNull());
    EXPECT_EQ(fix ? model : OdDbObjectId(),
              odDbOpenAs<OdDbBlockTableRecord>(modelBlock, OdDbObject::kForRead)->getLayoutId());
  }
  AuditLines clean;
  odDbAuditHeader(db.get(), &clean);
  EXPECT_TRUE(clean.containing(source).empty());
}

// A contains B, B contains A, model space contains A: the reference inside B closes the
// cycle; it is reported with the name A, kept without fixing and erased with it.
TEST_F(DrawingAuditTest, TheReferenceThatClosesTheCycleIsReportedAndErasedWhenFixing)
{
  const OdDbObjectId a = block("A"), b = block("B");
  const OdDbObjectId aInB = insert(b, a);
  const OdDbObjectId bInA = insert(a, b);
  const OdDbObjectId aInModel = insert(db->getModelSpaceId(), a);
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    AuditLines info;
    info.setFixErrors(fix);
    odDbAuditDatabase(db.get(), &info);
    ASSERT_EQ(std::vector<std::string>{reported(aInB, "A")}, info.containing("is cyclic"));
    EXPECT_EQ(1, info.numErrors());
    EXPECT_EQ(fix ? 1 : 0, info.numFixes());
    EXPECT_EQ(fix, aInB.isErased());
    EXPECT_FALSE(bInA.isErased());
    EXPECT_FALSE(aInModel.isErased());
  }
  // Once mended, the drawing audits clean.
  AuditLines again;
  odDbAuditDatabase(db.get(), &again);
  EXPECT_EQ(0, again.numErrors());
}

// A block inserting itself is found although no layout reaches it; blocks without cycles,
// referenced or not, give no error.
TEST_F(DrawingAuditTest, SelfReferenceIsFoundAndAcyclicBlocksPass)
{
  const OdDbObjectId self = block("Self");
  const OdDbObjectId loop = insert(self, self);
  const OdDbObjectId leaf = block("Leaf"), holder = block("Holder");
  block("Alone");
  insert(holder, leaf);
  insert(db->getModelSpaceId(), holder);
  AuditLines info;
  info.setFixErrors(true);
  odDbAuditDatabase(db.get(), &info);
  EXPECT_EQ(std::vector<std::string>{reported(loop, "Self")}, info.containing("is cyclic"));
  EXPECT_EQ(1, info.numErrors());
  EXPECT_TRUE(loop.isErased());
}

// An object that something else holds open for read (an annotative entity holds its
// context-data objects so) is opened for write by the pass, which does not close it when it
// lets go: the pass takes the write open back, or a save after the audit finds it open.
TEST_F(DrawingAuditTest, AnObjectHeldOpenElsewhereIsNotLeftOpenForWrite)
{
  OdDbObjectPtr held = db->getLayerZeroId().openObject(OdDbObject::kForRead);
  ASSERT_FALSE(held.isNull());
  AuditLines info;
  info.setFixErrors(true);
  odDbAuditDatabase(db.get(), &info);
  EXPECT_FALSE(held->isWriteEnabled());
  EXPECT_TRUE(held->isReadEnabled());
}
}  // namespace
