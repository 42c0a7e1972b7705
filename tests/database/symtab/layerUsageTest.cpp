// Layer usage data: layers nothing refers to are marked not in use, the others in use.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class LayerUsage : public SymtabDrawingTest
{
protected:
  LayerUsage() : SymtabDrawingTest(true) {}
  bool inUse(const OdDbObjectId& id)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(id.openObject().get());
    return !layer.isNull() && layer->isInUse();
  }
};

TEST_F(LayerUsage, LayersNothingRefersToAreNotInUse)
{
  const OdDbObjectId used = real->addLayer(OD_T("Walls"));
  const OdDbObjectId unused = real->addLayer(OD_T("Spare"));
  const OdDbObjectId current = real->addLayer(OD_T("Current"));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(model.isNull());
  OdDbLinePtr line = OdDbLine::createObject();
  model->appendEntity(line.get());
  ASSERT_EQ(eOk, line->setLayer(used));
  line.release();
  model.release();
  db->setCLAYER(current);
  // New layers count as in use until asked.
  EXPECT_TRUE(inUse(unused));

  OdDbLayerTablePtr table = OdDbLayerTable::castFrom(db->getLayerTableId().openObject().get());
  table->generateUsageData();
  EXPECT_TRUE(inUse(used));
  EXPECT_FALSE(inUse(unused));
  EXPECT_TRUE(inUse(current));

  // Once something refers to it, the next run marks it in use again.
  model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  line = OdDbLine::createObject();
  model->appendEntity(line.get());
  ASSERT_EQ(eOk, line->setLayer(unused));
  line.release();
  model.release();
  table->generateUsageData();
  EXPECT_TRUE(inUse(unused));
}

}  // namespace
