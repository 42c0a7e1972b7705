// Layers that DXF entities name before the file defines them: the entity ends on the layer the
// file defines later (no second layer of the name), and a layer defined nowhere is made.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace dxfWriterLateLayerTestFile {

namespace
{
// The file's section of the name, from its "0 SECTION" up to and with its "0 ENDSEC".
std::string cutSection(std::string& text, const std::string& name)
{
  const size_t at = text.find("SECTION\n  2\n" + name + "\n");
  if (at == std::string::npos) return std::string();
  const size_t from = text.rfind("  0\n", at);
  const size_t end = text.find("ENDSEC\n", at) + 7;
  const std::string section = text.substr(from, end - from);
  text.erase(from, end - from);
  return section;
}

int layersNamed(OdDbDatabase* db, const OdString& name)
{
  int count = 0;
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForRead).get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    if (it->getRecord()->getName().compareNoCase(name) == 0) ++count;
  return count;
}
}  // namespace

TEST_F(DxfWriterTest, EntitiesReadBeforeTheirLayerEndOnTheLayerTheFileDefinesLater)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
  OdDbLayerTableRecordPtr late = OdDbLayerTableRecord::createObject();
  late->setName(OD_T("LATE"));
  late->setColorIndex(3);
  layers->add(late.get());
  late.release();
  layers.release();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr onLate = OdDbLine::createObject();
  onLate->setDatabaseDefaults(db);
  onLate->setLayer(OdString(OD_T("LATE")));
  onLate->setEndPoint(OdGePoint3d(1, 1, 0));
  const OdDbHandle lateHandle = space->appendOdDbEntity(onLate.get()).getHandle();
  onLate.release();
  space.release();

  for (OdInt32 release : {23, 29}) {
    SCOPED_TRACE(release);
    std::string text = dxfSave(db, release, false);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    // The entities come first in the file, before the layer table.
    const std::string moved = cutSection(text, "ENTITIES");
    ASSERT_NE(std::string::npos, moved.find("\n  8\nLATE\n"));
    const size_t tables = text.find("  0\nSECTION\n  2\nTABLES\n");
    ASSERT_NE(std::string::npos, tables);
    text.insert(tables, moved);
    std::unique_ptr<RealDb> read = dbReadBytes(text);
    ASSERT_NE(nullptr, read);
    OdDbLinePtr line = OdDbLine::castFrom(read->db()->idFromHandle(lateHandle).openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(OdString(OD_T("LATE")), line->layer());
    EXPECT_EQ(1, layersNamed(read->db(), OD_T("LATE")));
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(line->layerId().openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(3, layer->colorIndex());

    // A layer the file defines nowhere is made.
    std::string nowhere = dxfSave(db, release, false);
    nowhere.erase(std::remove(nowhere.begin(), nowhere.end(), '\r'), nowhere.end());
    const size_t named = nowhere.find("\n  8\nLATE\n", nowhere.find("SECTION\n  2\nENTITIES\n"));
    ASSERT_NE(std::string::npos, named);
    nowhere.replace(named, 10, "\n  8\nNOWHERE\n");
    read = dbReadBytes(nowhere);
    ASSERT_NE(nullptr, read);
    line = OdDbLine::castFrom(read->db()->idFromHandle(lateHandle).openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(OdString(OD_T("NOWHERE")), line->layer());
    EXPECT_EQ(1, layersNamed(read->db(), OD_T("NOWHERE")));
  }
}

}  // namespace dxfWriterLateLayerTestFile
}  // namespace
