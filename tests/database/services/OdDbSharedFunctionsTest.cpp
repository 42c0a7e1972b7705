// The shared database functions: lineweight indexes both ways, records by position with the
// fallback past the end and the refusal of a record the table does not hold, the plot-style
// name by position, and extended data appended under "ACAD".
#include <gtest/gtest.h>

#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
class SharedFunctionsTest : public NewDrawingTest
{
};

TEST_F(SharedFunctionsTest, LineweightIndexesBothWays)
{
  struct Case
  {
    OdInt32 lineweight;
    OdUInt32 index;
  } cases[] = {{0, 0}, {5, 1}, {50, 11}, {211, 23}, {-1, 29}, {-2, 30}, {-3, 31}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.index, lineweightToIndex(c.lineweight)) << c.lineweight;
    EXPECT_EQ(c.lineweight, indexToLineweight(c.index)) << c.index;
  }
  EXPECT_EQ(0u, lineweightToIndex(7));
  EXPECT_EQ(-1, indexToLineweight(25));
  EXPECT_EQ(-1, indexToLineweight(32));
  EXPECT_EQ(211, indexToLineweight(0x100 + 23));  // the low 8 bits count
}

TEST_F(SharedFunctionsTest, RecordsByPosition)
{
  const OdDbObjectId fallback = database->getLayerZeroId();
  const OdDbObjectId first = layerIdAt(0, database, OdDbObjectId());
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(0, layerIndexOf(first, database));
  EXPECT_EQ(fallback, layerIdAt(100000, database, fallback));
  const OdDbObjectId continuous = database->getLinetypeContinuousId();
  EXPECT_EQ(continuous, linetypeIdAt(linetypeIndexOf(continuous, database), database, OdDbObjectId()));
  // A layer is no record of the linetype table.
  EXPECT_EQ(eInvalidKey, codeOf([&] { linetypeIndexOf(first, database); }));
}

TEST_F(SharedFunctionsTest, AcadExtendedDataStartsWithItsApplication)
{
  OdDbLinePtr line = OdDbLine::createObject();
  drawing->add(line.get(), database->getModelSpaceId());
  OdResBufPtr first = OdResBuf::newRb(1000);
  first->setString(OD_T("one"));
  appendAcadXData(line.get(), first.get());
  OdResBufPtr second = OdResBuf::newRb(1000);
  second->setString(OD_T("two"));
  appendAcadXData(line.get(), second.get());
  OdResBufPtr data = line->xData(OD_T("ACAD"));
  ASSERT_FALSE(data.isNull());
  EXPECT_EQ(1001, data->restype());
  EXPECT_EQ(OdString(OD_T("ACAD")), data->getString());
  ASSERT_FALSE(data->next().isNull());
  EXPECT_EQ(OdString(OD_T("one")), data->next()->getString());
  ASSERT_FALSE(data->next()->next().isNull());
  EXPECT_EQ(OdString(OD_T("two")), data->next()->next()->getString());
}

TEST_F(SharedFunctionsTest, PlotStyleNamePastTheEndIsTheDefault)
{
  const OdDbObjectId dictionaryId = database->getPlotStyleNameDictionaryId(true);
  OdDbDictionaryWithDefaultPtr names =
      OdDbDictionaryWithDefault::castFrom(dictionaryId.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(names.isNull());
  EXPECT_EQ(names->defaultId(), plotStyleNameIdAt(100000, database));
  if (names->numEntries() > 0) {
    EXPECT_EQ(names->newIterator()->objectId(), plotStyleNameIdAt(0, database));
  }
}
}  // namespace
