// The text style table: shape-file records join the record list without a name that counts;
// shape numbers and names are looked up through the shape-file styles.
#include <gtest/gtest.h>
#include <vector>
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/linetype/OdDbShapeFontLookup.h"
#include "runtime/OdStaticRxObject.h"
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

namespace
{
// A shape font reader that knows one shape and records the paths it was asked about.
std::vector<OdString> s_askedPaths;
OdResult fakeNumberReader(const OdString& path, const OdString& shapeName, OdUInt16& number)
{
  s_askedPaths.push_back(path);
  number = shapeName == OdString(OD_T("TRACK1")) ? 135 : 0;
  return eOk;
}
OdResult fakeNameReader(const OdString& path, OdUInt16 number, OdString& shapeName)
{
  s_askedPaths.push_back(path);
  if (number == 135) shapeName = OD_T("TRACK1");
  return eOk;
}

// A host that finds the one shape file "shapes.shx".
class FindingHost : public OdDbHostAppServices2
{
protected:
  bool fileExists(const OdString& name) override { return name == OdString(OD_T("shapes.shx")); }
};

// The reader installed for the test and the default restored after it.
class ShapeLookupTest : public TextStyleTableTest
{
protected:
  void SetUp() override
  {
    TextStyleTableTest::SetUp();
    s_askedPaths.clear();
    odDbSetShapeFontReader(fakeNumberReader, fakeNameReader);
  }
  void TearDown() override
  {
    odDbSetShapeFontReader(nullptr, nullptr);
    TextStyleTableTest::TearDown();
  }
  // A shape-file style of the file in a new drawing of the finding host.
  OdDbObjectId shapeStyle(OdDbDatabase* drawing, const OdChar* fileName)
  {
    OdDbTextStyleTablePtr table =
        OdDbTextStyleTable::castFrom(drawing->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
    OdDbTextStyleTableRecordPtr shapes = shapeFile();
    shapes->setFileName(fileName);
    return table->add(shapes.get());
  }
  OdStaticRxObject<FindingHost> host;
};
}  // namespace

TEST_F(ShapeLookupTest, ShapeFileStylesAskTheReaderForNumbersAndNames)
{
  OdDbDatabasePtr drawing = host.createDatabase(true, 0);
  const OdDbObjectId shapesId = shapeStyle(drawing.get(), OD_T("shapes"));
  EXPECT_EQ(135, shapeNumberFromName(shapesId, OD_T("TRACK1")));
  EXPECT_EQ(0, shapeNumberFromName(shapesId, OD_T("NONE")));
  EXPECT_EQ(OdString(OD_T("TRACK1")), shapeNameFromNumber(shapesId, 135));
  EXPECT_TRUE(shapeNameFromNumber(shapesId, 9).isEmpty());
  ASSERT_EQ(4u, s_askedPaths.size());
  EXPECT_EQ(OdString(OD_T("shapes.shx")), s_askedPaths[0]);
  // A shape file the host cannot find is not read.
  const OdDbObjectId lostId = shapeStyle(drawing.get(), OD_T("nowhere"));
  EXPECT_EQ(0, shapeNumberFromName(lostId, OD_T("TRACK1")));
  EXPECT_TRUE(shapeNameFromNumber(lostId, 135).isEmpty());
  EXPECT_EQ(4u, s_askedPaths.size());
}

// Only a shape-file style is asked: other styles, other objects and null ids answer 0 and the
// empty name without a question to the reader.
TEST_F(ShapeLookupTest, OtherIdsAnswerNothing)
{
  OdDbDatabasePtr drawing = host.createDatabase(true, 0);
  OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::castFrom(drawing->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  OdDbTextStyleTableRecordPtr text = OdDbTextStyleTableRecord::createObject();
  text->setName(OD_T("Notes"));
  text->setFileName(OD_T("shapes"));
  const OdDbObjectId textId = table->add(text.get());
  text.release();
  for (const OdDbObjectId& id : {textId, table->objectId(), OdDbObjectId()}) {
    EXPECT_EQ(0, shapeNumberFromName(id, OD_T("TRACK1")));
    EXPECT_TRUE(shapeNameFromNumber(id, 135).isEmpty());
  }
  EXPECT_TRUE(s_askedPaths.empty());
}

}  // namespace
