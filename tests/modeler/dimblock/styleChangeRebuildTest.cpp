// A dimension is a reactor of its dimension style: a change of the style's variables rebuilds
// the dimension's block when the notification closes the dimension.
#include <gtest/gtest.h>
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "tests/modeler/dimblock/dimblockTestSupport.h"

namespace {

class StyleChangeRebuildTest : public DimBlockDrawingTest
{
protected:
  // The summed length of the block's lines (the extension lines grow with DIMEXE).
  double lineLength(const OdDbObjectId& id) const
  {
    OdDbDimensionPtr dim = OdDbDimension::castFrom(id.openObject().get());
    double length = 0.0;
    for (const OdDbLinePtr& line : dimBlockEntities<OdDbLine>(dim.get())) length += line->startPoint().distanceTo(line->endPoint());
    return length;
  }
};

TEST_F(StyleChangeRebuildTest, ChangingTheStylesExtensionRebuildsTheBlock)
{
  const OdDbObjectId id = newRotatedDimension();
  const OdDbObjectId styleId = OdDbDimension::castFrom(id.openObject().get())->dimensionStyle();
  const double before = lineLength(id);
  ASSERT_GT(before, 0.0);
  {
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(styleId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(style.isNull());
    EXPECT_TRUE(style->hasPersistentReactor(id));
    style->setDimexe(style->dimexe() + 1.0);
  }
  EXPECT_NEAR(before + 2.0, lineLength(id), 1e-9);
  // A change that is no dimension variable leaves the block as it is.
  {
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(styleId.openObject(OdDbObject::kForWrite).get());
    style->setName(OdString(OD_T("Renamed")));
  }
  EXPECT_NEAR(before + 2.0, lineLength(id), 1e-9);
}

}  // namespace
