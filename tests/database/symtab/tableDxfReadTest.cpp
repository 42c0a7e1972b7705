// A table read from DXF: its records come through the loader up to ENDTAB; duplicates and
// empty names are reported and left out, except that R12 merges a repeated record.
#include <gtest/gtest.h>
#include <string>
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace tableDxfReadTestFile {

namespace
{
// The loader's part: reads "0 <type>" and lets a new record of that type read itself.
class RecordLoader : public OdDbFilerController
{
public:
  OdSmartPtr<OdDbObject> loadDxfObject(OdDbDxfFiler* filer) override
  {
    if (filer->nextCode() != 0) return OdSmartPtr<OdDbObject>();
    const OdString type = filer->readString();
    OdDbObjectPtr record;
    if (type == OdString(OD_T("APPID"))) record = OdDbRegAppTableRecord::createObject();
    else if (type == OdString(OD_T("LAYER"))) record = OdDbLayerTableRecord::createObject();
    else {
      filer->pushBack();  // nothing made, nothing read
      return OdSmartPtr<OdDbObject>();
    }
    record->readDxf(filer);
    return record;
  }
};

class TableDxfRead : public SymtabDrawingTest
{
protected:
  // Reads the text into the table through the loader; the result of readDxf.
  OdResult read(OdDbSymbolTable* table, const std::string& text, int version)
  {
    TestFiling f = asciiReading(text, version);
    OdSmartPtr<RecordLoader> loader = OdRxObjectImpl<RecordLoader>::createObject();
    loader->setStream(f.stream.get());
    loader->setDwgVersion(version, 0);
    f.filer->setController(loader.get());
    return table->readDxf(f.filer.get());
  }
};

std::string app(const char* name, int flags)
{
  return std::string("  0\nAPPID\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n  2\n") + name +
         "\n 70\n" + std::to_string(flags) + "\n";
}
const char kAppTableHead[] = "100\nAcDbSymbolTable\n 70\n3\n";
const char kEnd[] = "  0\nENDTAB\n";
}  // namespace

TEST_F(TableDxfRead, RecordsJoinInFileOrderAndDuplicatesAreIgnored)
{
  OdDbRegAppTablePtr table = OdDbRegAppTable::createObject();
  add(table.get());
  const std::string text = std::string(kAppTableHead) + app("ACAD", 0) + app("MYAPP", 0) + app("myapp", 0) + kEnd;
  ASSERT_EQ(eOk, read(table.get(), text, 29));
  OdDbSymbolTableIteratorPtr it = table->newIterator();
  ASSERT_FALSE(it->done());
  EXPECT_EQ("ACAD", textOf(it->getRecord()->getName()));
  it->step();
  ASSERT_FALSE(it->done());
  EXPECT_EQ("MYAPP", textOf(it->getRecord()->getName()));
  it->step();
  EXPECT_TRUE(it->done());
  // The repeated name is reported (no audit runs: as a host warning) and left out.
  ASSERT_EQ(1u, real->warnings.size());
  EXPECT_NE(std::string::npos, real->warnings[0].find("myapp")) << real->warnings[0];
}

TEST_F(TableDxfRead, DependentRecordsAreDroppedWithoutVisRetain)
{
  for (bool visRetain : {true, false}) {
    SCOPED_TRACE(visRetain);
    db->setVISRETAIN(visRetain);
    OdDbRegAppTablePtr table = OdDbRegAppTable::createObject();
    add(table.get());
    const std::string text = std::string(kAppTableHead) + app("ACAD", 0) + app("X|APP", 16) + kEnd;
    ASSERT_EQ(eOk, read(table.get(), text, 29));
    EXPECT_TRUE(table->has(OD_T("ACAD")));
    EXPECT_EQ(visRetain, table->has(OD_T("x|app")));
  }
}

TEST_F(TableDxfRead, R12MergesARepeatedRecordIntoTheFirst)
{
  OdDbLayerTablePtr table = OdDbLayerTable::createObject();
  add(table.get());
  const std::string text =
      "  0\nLAYER\n  2\nWALLS\n 70\n0\n 62\n1\n"
      "  0\nLAYER\n  2\nwalls\n 70\n0\n 62\n5\n" +
      std::string(kEnd);
  ASSERT_EQ(eOk, read(table.get(), text, 16));
  OdDbLayerTableRecordPtr walls = table->getAt(OD_T("WALLS"), OdDbObject::kForRead);
  ASSERT_FALSE(walls.isNull());
  EXPECT_EQ(5, walls->colorIndex());
  int count = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ++count;
  EXPECT_EQ(1, count);
  for (const std::string& warning : real->warnings) EXPECT_EQ(std::string::npos, warning.find("Ignored")) << warning;
}

TEST_F(TableDxfRead, ObjectsNoLoaderMakesArePassedOver)
{
  OdDbRegAppTablePtr table = OdDbRegAppTable::createObject();
  add(table.get());
  // The loader makes nothing of these types and reads nothing of them.
  const std::string text = std::string(kAppTableHead) + "  0\nUNKNOWN\n  2\nX\n 70\n0\n" + app("ACAD", 0) +
                           "  0\nUNKNOWN\n" + kEnd;
  ASSERT_EQ(eOk, read(table.get(), text, 29));
  EXPECT_TRUE(table->has(OD_T("ACAD")));
  EXPECT_FALSE(table->has(OD_T("X")));
}

}  // namespace tableDxfReadTestFile
}  // namespace
