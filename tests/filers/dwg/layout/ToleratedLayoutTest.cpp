// DWG files that follow the format with the least it allows, as other programs write them:
// our saves with optional sections left out of the file header or the section map. They read
// without recovery and keep every entity.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/text/OdDbText.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"

namespace
{
class ToleratedLayout : public DwgWriterTest
{
protected:
  // A drawing of a few entities of model space.
  void makeDrawing(OdDbDatabase* db)
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
    for (int i = 0; i < 5; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(i, 0, 0));
      line->setEndPoint(OdGePoint3d(i, 5, 0));
      space->appendOdDbEntity(line.get());
      OdDbCirclePtr circle = OdDbCircle::createObject();
      circle->setCenter(OdGePoint3d(i, i, 0));
      circle->setRadius(1.0 + i);
      space->appendOdDbEntity(circle.get());
    }
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(OdString(u"left out"));
    space->appendOdDbEntity(text.get());
  }
  static int modelEntities(OdDbDatabase* db)
  {
    int n = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ++n;
    return n;
  }
};

// The R13 to R2000 file header with only the locator records given (in that order), its CRC
// made for their count; the records' place is kept, the bytes after them are left.
DwgBytes withLocators(const DwgBytes& file, const std::vector<int>& numbers)
{
  DwgWrittenFile parsed = dwgParse(file);
  DwgBytes out = file;
  size_t at = 0x15;
  const auto put = [&](OdUInt32 v, int n) {
    for (int i = 0; i < n; ++i) out[at++] = OdUInt8(v >> (8 * i));
  };
  put(OdUInt32(numbers.size()), 4);
  for (int n : numbers) {
    out[at++] = OdUInt8(n);
    put(parsed.locators[n].seeker, 4);
    put(parsed.locators[n].size, 4);
  }
  // The constants of the record counts the format has: three, five and six records.
  const OdUInt16 constant = numbers.size() == 3 ? 0xA598 : numbers.size() == 5 ? 0x3CC4 : 0x8461;
  const OdUInt16 crc = OdUInt16(odCrc16Update(0, out.data(), OdUInt32(at)) ^ constant);
  put(crc, 2);
  for (OdUInt8 b : kDwgFileHeaderSentinel) out[at++] = b;
  return out;
}

// The 2004-format file with the named sections taken out of its section map.
DwgBytes withoutSections(const DwgBytes& file, const std::vector<std::string>& names)
{
  return r18RewriteMaps(file, [&](DwgBytes& map) {
    for (const std::string& name : names) {
      const long at = r18FindDescription(map, name.c_str());
      if (at < 0) continue;
      const size_t length = 96 + 16 * size_t(odLe32(&map[size_t(at) + 8]));
      map.erase(map.begin() + at, map.begin() + at + long(length));
      odPutLe32(map.data(), odLe32(map.data()) - 1);
      odPutLe32(map.data() + 16, odLe32(map.data() + 16) - 1);
    }
  });
}

TEST_F(ToleratedLayout, OptionalSectionsLeftOutReadWithoutRecovery)
{
  RealDb drawing;
  makeDrawing(drawing.db());
  const int entities = modelEntities(drawing.db());
  const DwgBytes r2000 = dwgSave(drawing.db(), 23), r2004 = dwgSave(drawing.db(), 25), r2010 = dwgSave(drawing.db(), 29);
  const std::vector<std::string> optional = {"AcDb:Template", "AcDb:Preview",    "AcDb:AuxHeader", "AcDb:ObjFreeSpace",
                                             "AcDb:RevHistory", "AcDb:AppInfo", "AcDb:FileDepList", "AcDb:SummaryInfo"};
  struct Case
  {
    const char* what;
    std::function<DwgBytes()> make;
  };
  const Case cases[] = {
      {"R2000 with the header, classes and object map only", [&] { return withLocators(r2000, {0, 1, 2}); }},
      {"R2000 with the locators in another order", [&] { return withLocators(r2000, {2, 1, 0, 5, 4, 3}); }},
      {"R2000 without the auxiliary header", [&] { return withLocators(r2000, {0, 1, 2, 3, 4}); }},
      {"2004 without its optional sections", [&] { return withoutSections(r2004, optional); }},
      {"2010 without its optional sections", [&] { return withoutSections(r2010, optional); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DwgBytes bytes = c.make();
    RealDb read(false);
    ASSERT_EQ(eOk, dwgReadInto(read.db(), bytes));
    EXPECT_EQ(entities, modelEntities(read.db()));
  }
}
}  // namespace
