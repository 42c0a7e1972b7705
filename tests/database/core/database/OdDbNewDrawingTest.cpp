// The default contents of a new drawing: the records and current values by measurement,
// the handles of the standard linetypes, the space blocks with their layouts, and a clean audit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/core/audit/OdDbAuditController.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbHandle.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdAnsiString.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace
{
class NewDrawingTest : public CoreModuleTest
{
protected:
  OdDbDatabasePtr drawing(int measurement)
  {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    odDbCreateDefaultContents(db.get(), measurement);
    return db;
  }
  static OdDbObjectId record(const OdDbObjectId& tableId, const char16_t* name)
  {
    return odDbOpenAs<OdDbSymbolTable>(tableId, OdDbObject::kForRead)->getAt(OdString(name));
  }
  static int count(const OdDbObjectId& tableId)
  {
    int n = 0;
    OdSmartPtr<OdDbSymbolTable> table = odDbOpenAs<OdDbSymbolTable>(tableId, OdDbObject::kForRead);
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ++n;
    return n;
  }
};

TEST_F(NewDrawingTest, StylesAndCurrentValuesFollowTheMeasurement)
{
  struct Case
  {
    int measurement;
    const char16_t* dimStyle;
    double textSize;
  };
  for (const Case& c : {Case{0, u"Standard", 0.2}, Case{1, u"ISO-25", 2.5}}) {
    OdDbDatabasePtr db = drawing(c.measurement);
    const OdDbObjectId dimStyle = record(db->getDimStyleTableId(), c.dimStyle);
    ASSERT_FALSE(dimStyle.isNull()) << c.measurement;
    EXPECT_EQ(dimStyle, db->getDIMSTYLE());
    const OdDbObjectId text = record(db->getTextStyleTableId(), u"Standard");
    EXPECT_EQ(c.textSize, odDbOpenAs<OdDbTextStyleTableRecord>(text, OdDbObject::kForRead)->textSize());
    EXPECT_EQ(text, db->getTEXTSTYLE());
    EXPECT_EQ(text, db->getDIMTXSTY());
    EXPECT_EQ(c.textSize, db->getTEXTSIZE());
    EXPECT_EQ(record(db->getLayerTableId(), u"0"), db->getCLAYER());
    EXPECT_EQ(record(db->getLinetypeTableId(), u"ByLayer"), db->getCELTYPE());
    EXPECT_FALSE(db->getCMLSTYLE().isNull());
    EXPECT_FALSE(record(db->getRegAppTableId(), u"ACAD").isNull());
    EXPECT_FALSE(record(db->getViewportTableId(), u"*Active").isNull());
    EXPECT_FALSE(record(db->getLinetypeTableId(), u"Continuous").isNull());
    EXPECT_EQ(c.measurement, db->getMEASUREMENT());
  }
}

TEST_F(NewDrawingTest, StandardLinetypesTakeTheirFixedHandles)
{
  OdDbDatabasePtr db = drawing(0);
  const OdUInt64 expected[] = {0x14, 0x15, 0x16};
  int i = 0;
  for (const char16_t* name : {u"ByBlock", u"ByLayer", u"Continuous"})
    EXPECT_EQ(expected[i++], OdUInt64(record(db->getLinetypeTableId(), name).getHandle())) << i;
}

TEST_F(NewDrawingTest, OneModelSpaceTwoPaperSpacesAndACleanAudit)
{
  OdDbDatabasePtr db = drawing(0);
  EXPECT_FALSE(record(db->getBlockTableId(), u"*Model_Space").isNull());
  EXPECT_FALSE(record(db->getBlockTableId(), u"*Paper_Space").isNull());
  EXPECT_EQ(3, count(db->getBlockTableId()));
  // Each block its own name: the second paper space is numbered (a file holding
  // "*Paper_Space" twice puts both layouts' drawings into one for other readers).
  std::vector<std::string> names;
  {
    OdSmartPtr<OdDbSymbolTable> table = odDbOpenAs<OdDbSymbolTable>(db->getBlockTableId(), OdDbObject::kForRead);
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      names.push_back(OdAnsiString(it->getRecord()->getName(), 0).c_str());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"*Model_Space", "*Paper_Space", "*Paper_Space0"}), names);
  class Lines : public OdDbAuditInfo
  {
  public:
    using OdDbAuditInfo::printError;
    void printError(const OdString& name, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override
    {
      text += name + u"|" + value + u"|" + validation + u"|" + defaultValue + u"\n";
    }
    OdString text;
  } info;
  odDbAuditDatabase(db.get(), &info);
  EXPECT_EQ(0, info.numErrors()) << OdAnsiString(info.text, 0).c_str();
  EXPECT_GT(info.numEntities(), 20);
}

TEST_F(NewDrawingTest, EachSpaceBlockHasItsLayoutLinkedBothWays)
{
  struct Case { int measurement; OdDbPlotSettings::PlotPaperUnits units; };
  for (const Case& c : {Case{0, OdDbPlotSettings::kInches}, Case{1, OdDbPlotSettings::kMillimeters}}) {
    SCOPED_TRACE(c.measurement);
    OdDbDatabasePtr db = drawing(c.measurement);
    OdDbDictionaryPtr layouts = odDbOpenAs<OdDbDictionary>(db->getLayoutDictionaryId(false), OdDbObject::kForRead);
    ASSERT_EQ(3u, layouts->numEntries());
    const OdDbObjectId paper = record(db->getBlockTableId(), u"*Paper_Space");
    OdDbObjectId second;
    {
      OdSmartPtr<OdDbSymbolTable> blocks = odDbOpenAs<OdDbSymbolTable>(db->getBlockTableId(), OdDbObject::kForRead);
      for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
        if (it->getRecordId() != paper && it->getRecordId() != db->getModelSpaceId()) second = it->getRecordId();
    }
    struct Expected { const char16_t* name; OdDbObjectId block; int tab; bool model; };
    const Expected expected[] = {
        {u"Model", db->getModelSpaceId(), 0, true}, {u"Layout1", paper, 1, false}, {u"Layout2", second, 2, false}};
    for (const Expected& e : expected) {
      OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(layouts->getAt(OdString(e.name)), OdDbObject::kForRead);
      EXPECT_EQ(OdString(e.name), layout->getLayoutName());
      EXPECT_EQ(e.block, layout->getBlockTableRecordId());
      EXPECT_EQ(e.tab, layout->getTabOrder());
      EXPECT_EQ(e.model, layout->modelType());
      EXPECT_EQ(c.units, layout->plotPaperUnits());
      EXPECT_EQ(layouts->objectId(), layout->ownerId());
      EXPECT_EQ(layout->objectId(),
                odDbOpenAs<OdDbBlockTableRecord>(e.block, OdDbObject::kForRead)->getLayoutId());
    }
    // The model layout plots the display at a fitted scale and takes the model limits.
    OdDbLayoutPtr model = odDbOpenAs<OdDbLayout>(layouts->getAt(OdString(u"Model")), OdDbObject::kForRead);
    EXPECT_EQ(OdDbPlotSettings::kDisplay, model->plotType());
    EXPECT_EQ(0, model->stdScaleType());
    EXPECT_EQ(db->getLIMMAX(), model->getLimMax());
    EXPECT_EQ(db->getEXTMIN(), model->getExtMin());
    OdDbLayoutPtr first = odDbOpenAs<OdDbLayout>(layouts->getAt(OdString(u"Layout1")), OdDbObject::kForRead);
    EXPECT_EQ(db->getPLIMMAX(), first->getLimMax());
    EXPECT_EQ(db->getPSLTSCALE(), first->getPsLtScale());
    EXPECT_EQ(OdDbPlotSettings::kLayout, first->plotType());
  }
}

}  // namespace
