// Records of R13 and later DXF files written without their subclass markers, as some writers
// do: each group is read by the part of the class that has its code, the common entity groups
// (layer, colour, linetype) by the entity's, so that nothing is blanked to layer 0, the
// origin and an empty text.
#include <cmath>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbText.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace {
std::vector<OdDbEntityPtr> modelSpaceEntities(OdDbDatabase* db)
{
  std::vector<OdDbEntityPtr> out;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  if (space.isNull()) return out;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    out.push_back(OdDbEntity::castFrom(it->objectId().openObject().get()));
  return out;
}

bool near(const OdGePoint3d& p, double x, double y, double z)
{
  return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && std::fabs(p.z - z) < 1e-9;
}

// A drawing of 2000 with a layer "WALLS" and, in model space, a line, a circle and a text
// whose records carry no subclass marker (their groups also out of the usual order).
const char* const kMarkerless =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\nFF\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
    "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nWALLS\n70\n0\n62\n1\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n5\n20\n10\n1.5\n20\n2.5\n30\n0\n8\nWALLS\n11\n4\n21\n5\n31\n6\n62\n5\n"
    "0\nCIRCLE\n5\n21\n8\nWALLS\n40\n2.25\n10\n7\n20\n8\n30\n0\n"
    "0\nTEXT\n5\n22\n8\nWALLS\n1\nNORTH WALL\n62\n3\n10\n-31.75\n20\n67.7\n30\n0\n40\n3.175\n50\n90\n"
    "0\nENDSEC\n0\nEOF\n";
}  // namespace

TEST_F(DxfLoadTest, RecordsWithoutSubclassMarkersKeepTheirGroups)
{
  ASSERT_EQ(0, load(kMarkerless));
  const std::vector<OdDbEntityPtr> entities = modelSpaceEntities(drawing->db());
  ASSERT_EQ(3u, entities.size());
  for (const OdDbEntityPtr& entity : entities) EXPECT_EQ(OdString(OD_T("WALLS")), entity->layer());

  OdDbLinePtr line = OdDbLine::castFrom(entities[0].get());
  ASSERT_FALSE(line.isNull());
  EXPECT_TRUE(near(line->startPoint(), 1.5, 2.5, 0));
  EXPECT_TRUE(near(line->endPoint(), 4, 5, 6));
  EXPECT_EQ(5, line->colorIndex());

  OdDbCirclePtr circle = OdDbCircle::castFrom(entities[1].get());
  ASSERT_FALSE(circle.isNull());
  EXPECT_TRUE(near(circle->center(), 7, 8, 0));
  EXPECT_DOUBLE_EQ(2.25, circle->radius());

  OdDbTextPtr text = OdDbText::castFrom(entities[2].get());
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(OdString(OD_T("NORTH WALL")), text->textString());
  EXPECT_TRUE(near(text->position(), -31.75, 67.7, 0));
  EXPECT_DOUBLE_EQ(3.175, text->height());
  EXPECT_NEAR(M_PI / 2, text->rotation(), 1e-12);
  EXPECT_EQ(3, text->colorIndex());
}

// Every text of the sample is written that way: each keeps its layer, colour, height, text
// and place (read with the audit, as a damaged file is).
TEST_F(DxfLoadTest, TextsWithoutSubclassMarkersOfTheSampleKeepTheirGroups)
{
  MC_REQUIRE_DATA();
  const std::string bytes = dxfFileBytes(mc_data_path("dxf/damaged/duplicate_handles.dxf"));
  if (bytes.empty()) GTEST_SKIP() << "duplicate_handles.dxf absent";
  ASSERT_EQ(0, load(bytes, true));
  // Two of them as the file has them: text, colour, height, place.
  const struct
  {
    const char16_t* text;
    int color;
    double height, x, y;
  } kSamples[] = {{u"OB 07/01/2022 320886", 3, 3.175, -31.75, 67.7}, {u"R 25", 16, 5.0, -230.9962, 126.75}};
  int texts = 0, samples = 0;
  for (const OdDbEntityPtr& entity : modelSpaceEntities(drawing->db())) {
    OdDbTextPtr text = OdDbText::castFrom(entity.get());
    if (text.isNull()) continue;
    ++texts;
    SCOPED_TRACE(text->textString().ansiChars());
    EXPECT_FALSE(text->textString().isEmpty());
    EXPECT_EQ(OdString(OD_T("CK_LEVEL_1")), text->layer());
    EXPECT_TRUE(text->colorIndex() == 3 || text->colorIndex() == 16);
    EXPECT_FALSE(near(text->position(), 0, 0, 0));
    for (const auto& sample : kSamples) {
      if (text->textString() != OdString(sample.text)) continue;
      ++samples;
      EXPECT_EQ(sample.color, text->colorIndex());
      EXPECT_DOUBLE_EQ(sample.height, text->height());
      EXPECT_TRUE(near(text->position(), sample.x, sample.y, 0));
    }
  }
  EXPECT_EQ(19, texts);
  EXPECT_EQ(2, samples);
}
