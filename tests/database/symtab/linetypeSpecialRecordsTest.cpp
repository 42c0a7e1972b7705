// The special records of a drawing that keep their names and cannot be erased: the ByBlock,
// ByLayer and Continuous linetypes, layer "0" and the current layer, the first and the
// current text style; and the metric default of the text-style audit.
#include <gtest/gtest.h>
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecordImpl.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace
{
// A database that names its special records.
class SpecialsDatabase : public FakeDatabase
{
public:
  OdDbObjectId linetypeByBlockId(OdDbDatabase*) override { return byBlock; }
  OdDbObjectId linetypeContinuousId(OdDbDatabase*) override { return continuous; }
  OdDbObjectId layerZeroId(OdDbDatabase*) override { return layerZero; }
  OdDbObjectId currentLayerId(OdDbDatabase*) override { return currentLayer; }
  OdDbObjectId textStyleId(OdDbDatabase*) override { return currentStyle; }
  OdDbObjectId firstTextStyleId(OdDbDatabase*) override { return firstStyle; }
  bool isMetric(OdDbDatabase*) override { return metric; }

  OdDbObjectId byBlock, continuous, layerZero, currentLayer, currentStyle, firstStyle;
  bool metric = false;
};

template <class T>
OdSmartPtr<T> named(const OdChar* name)
{
  OdSmartPtr<T> record = T::createObject();
  record->setName(name);
  return record;
}
}  // namespace

TEST(SpecialRecords, LinetypesKeepTheirNamesAndStay)
{
  SpecialsDatabase db;
  OdDbLinetypeTableRecordPtr continuous = named<OdDbLinetypeTableRecord>(OD_T("Continuous"));
  OdDbLinetypeTableRecordPtr byBlock = named<OdDbLinetypeTableRecord>(OD_T("ByBlock"));
  OdDbLinetypeTableRecordPtr dashed = named<OdDbLinetypeTableRecord>(OD_T("Dashed"));
  db.continuous = db.add(continuous.get());
  db.byBlock = db.add(byBlock.get());
  db.add(dashed.get());
  EXPECT_EQ(eObjectCantBeErased, continuous->subErase(true));
  EXPECT_EQ(eObjectCantBeErased, byBlock->subErase(true));
  EXPECT_EQ(eOk, continuous->subErase(false));
  EXPECT_EQ(eOk, dashed->subErase(true));
  EXPECT_EQ(eInvalidInput, codeOf([&] { continuous->setName(OD_T("Solid")); }));
  EXPECT_EQ(eOk, codeOf([&] { continuous->setName(OD_T("CONTINUOUS")); }));
  EXPECT_EQ(OdString(OD_T("CONTINUOUS")), continuous->getName());
  EXPECT_EQ(eOk, codeOf([&] { dashed->setName(OD_T("Dotted")); }));
}

TEST(SpecialRecords, LayerZeroAndTheCurrentLayerStay)
{
  SpecialsDatabase db;
  OdDbLayerTableRecordPtr zero = named<OdDbLayerTableRecord>(OD_T("0"));
  OdDbLayerTableRecordPtr walls = named<OdDbLayerTableRecord>(OD_T("Walls"));
  OdDbLayerTableRecordPtr doors = named<OdDbLayerTableRecord>(OD_T("Doors"));
  db.layerZero = db.add(zero.get());
  db.currentLayer = db.add(walls.get());
  db.add(doors.get());
  EXPECT_EQ(eObjectCantBeErased, zero->subErase(true));
  EXPECT_EQ(eObjectCantBeErased, walls->subErase(true));
  EXPECT_EQ(eOk, doors->subErase(true));
  db.currentLayer = doors->objectId();
  EXPECT_EQ(eOk, walls->subErase(true));
  EXPECT_EQ(eInvalidInput, codeOf([&] { zero->setName(OD_T("Zero")); }));
  EXPECT_EQ(OdString(OD_T("0")), zero->getName());
}

TEST(SpecialRecords, FirstAndCurrentTextStylesStay)
{
  SpecialsDatabase db;
  OdDbTextStyleTableRecordPtr standard = named<OdDbTextStyleTableRecord>(OD_T("Standard"));
  OdDbTextStyleTableRecordPtr notes = named<OdDbTextStyleTableRecord>(OD_T("Notes"));
  OdDbTextStyleTableRecordPtr titles = named<OdDbTextStyleTableRecord>(OD_T("Titles"));
  db.firstStyle = db.add(standard.get());
  db.currentStyle = db.add(notes.get());
  db.add(titles.get());
  EXPECT_EQ(eObjectCantBeErased, standard->subErase(true));
  EXPECT_EQ(eObjectCantBeErased, notes->subErase(true));
  EXPECT_EQ(eOk, titles->subErase(true));
}

TEST(SpecialRecords, TextStyleAuditTakesTheMetricLastHeight)
{
  SpecialsDatabase db;
  db.metric = true;
  db.fix = true;
  OdDbTextStyleTableRecordPtr style = named<OdDbTextStyleTableRecord>(OD_T("Metric"));
  static_cast<OdDbTextStyleTableRecordImpl*>(OdDbObjectImpl::getImpl(style.get()))->m_lastHeight = 0.0;
  db.add(style.get());
  style->audit(testAuditInfo());
  EXPECT_DOUBLE_EQ(2.5, style->lastHeight());
  ASSERT_EQ(1u, db.printed.size());
  EXPECT_EQ("Last height 0 | Not >0 | Set to 2.5", db.printed[0]);
}
