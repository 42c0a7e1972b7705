// The text style table: shape-file records join the record list without a name that counts.
#include <gtest/gtest.h>
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class TextStyleTableTest : public SymtabDrawingTest
{
};

OdDbTextStyleTableRecordPtr shapeFile()
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setIsShapeFile(true);
  style->setFileName(OD_T("ltypeshp.shx"));
  return style;
}
}  // namespace

TEST_F(TextStyleTableTest, ShapeFilesShareTheEmptyNameOutsideTheIndex)
{
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::createObject();
  add(table.get());
  OdDbTextStyleTableRecordPtr standard = OdDbTextStyleTableRecord::createObject();
  standard->setName(OD_T("Standard"));
  const OdDbObjectId standardId = table->add(standard.get());
  const OdDbObjectId first = table->add(shapeFile().get());
  const OdDbObjectId second = table->add(shapeFile().get());
  EXPECT_NE(first, second);
  EXPECT_EQ(3u, table->tableImpl()->m_items.size());
  EXPECT_EQ(1u, table->tableImpl()->m_index.size());
  EXPECT_TRUE(table->getAt(OdString()).isNull());
  EXPECT_EQ(standardId, table->getAt(OdString(OD_T("STANDARD"))));
  // The iterator still visits them, in the order of adding.
  std::vector<OdDbObjectId> seen;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) seen.push_back(it->getRecordId());
  EXPECT_EQ((std::vector<OdDbObjectId>{standardId, first, second}), seen);
  // A style of another kind is refused.
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { table->add(OdDbLayerTableRecord::createObject().get()); }));
}
