// The boxes of the sample drawings as the extents pass measures them, against slower measures:
// each single-line text, attribute and multiline text of every block from the boxes the fonts
// keep of their glyphs and from every glyph's geometry (read once with the kept boxes and once
// without: the same extents and, multiline, the same laid-out size, to the last bit); the model
// space in one walk and its entities one by one.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/gi/OdGiTextExtents.h"
#include "runtime/OdError.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace textBoxesRealFilesTestFile {

// What one text measured: the extents' result and corners, and a multiline text's size.
struct Measured
{
  int result = 0;
  double figures[8] = {};
  std::string kind;
};

// The drawing read by the kit (null when the read fails).
OdDbDatabasePtr readSample(FrontEndKit& kit, const std::string& path)
{
  kit.host().meter().setQuiet(true);
  try {
    return kit.host().readFile(from_utf8(path));
  } catch (const OdError&) {
    return OdDbDatabasePtr();
  }
}

template <class Each>
void forEveryText(const OdDbDatabasePtr& db, Each each)
{
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(e->objectId().openObject().get());
      if (entity.isNull()) continue;
      if (dynamic_cast<const OdDbText*>(entity.get()) || dynamic_cast<const OdDbMText*>(entity.get()))
        each(e->objectId().getHandle().ascii(), entity.get());
    }
  }
}

// Every text of the drawing by its handle, read anew (a multiline text keeps its layout).
std::map<std::string, Measured> measureTexts(const std::string& path, bool keptBoxes, bool& loaded)
{
  std::map<std::string, Measured> out;
  odGiTextExtentsUseKeptBoxes(keptBoxes);
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit, path);
  loaded = !db.isNull();
  if (loaded)
    forEveryText(db, [&](const OdString& handle, OdDbEntity* entity) {
      Measured m;
      m.kind = to_utf8(entity->isA()->getDxfClassName());
      OdGeExtents3d box;
      m.result = int(entity->getGeomExtents(box));
      for (int i = 0; i < 3; ++i) {
        m.figures[i] = box.minPoint()[i];
        m.figures[3 + i] = box.maxPoint()[i];
      }
      if (const OdDbMText* text = dynamic_cast<const OdDbMText*>(entity)) {
        m.figures[6] = text->actualWidth();
        m.figures[7] = text->actualHeight();
      }
      out[to_utf8(handle)] = m;
    });
  odGiTextExtentsUseKeptBoxes(true);
  return out;
}

// Whether the sample holds a text of either kind in any block.
McHolds holdsText(const std::string& relative)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit, mc_data_path(relative));
  if (db.isNull()) return McHolds::kUnknown;
  bool found = false;
  forEveryText(db, [&](const OdString&, OdDbEntity*) { found = true; });
  return found ? McHolds::kYes : McHolds::kNo;
}

std::vector<std::string> textSamples()
{
  return mc_sample_params_holding("text", {"dwg", "dxf", "other-writer"}, {".dwg", ".dxf"}, holdsText);
}

class TextBoxesRealFile : public testing::TestWithParam<std::string>
{
};

TEST_P(TextBoxesRealFile, KeptGlyphBoxesGiveTheMeasuredBoxes)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string path = mc_data_path(GetParam());
  bool loaded = false;
  const std::map<std::string, Measured> kept = measureTexts(path, true, loaded);
  MC_REQUIRE_LOADED(path, loaded, "");
  const std::map<std::string, Measured> measured = measureTexts(path, false, loaded);
  ASSERT_TRUE(loaded);
  ASSERT_FALSE(kept.empty());
  ASSERT_EQ(kept.size(), measured.size());
  for (const auto& entry : kept) {
    const auto other = measured.find(entry.first);
    ASSERT_NE(other, measured.end()) << entry.first;
    const Measured& a = entry.second;
    const Measured& b = other->second;
    EXPECT_EQ(a.result, b.result) << a.kind << " " << entry.first;
    EXPECT_EQ(0, std::memcmp(a.figures, b.figures, sizeof a.figures))
        << a.kind << " " << entry.first << ": x " << a.figures[0] << " / " << b.figures[0] << ", y " << a.figures[1]
        << " / " << b.figures[1] << ", width " << a.figures[6] << " / " << b.figures[6];
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, TextBoxesRealFile, testing::ValuesIn(textSamples()), McSampleName());

// The model space measured in one walk (each inserted block measured once for all its references)
// against its entities measured one by one, each from a fresh start: the same box, to the bit.
class ModelSpaceBoxRealFile : public testing::TestWithParam<std::string>
{
};

TEST_P(ModelSpaceBoxRealFile, OneWalkGivesTheBoxOfTheEntitiesMeasuredApart)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string path = mc_data_path(GetParam());
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit, path);
  MC_REQUIRE_LOADED(path, !db.isNull(), "");
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  ASSERT_FALSE(space.isNull());
  OdGeExtents3d walked;
  const OdResult walkResult = space->getGeomExtents(walked);
  OdGeExtents3d apart;
  bool any = false;
  int references = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject().get());
    OdGeExtents3d one;
    if (entity.isNull() || entity->getGeomExtents(one) != eOk) continue;
    if (to_utf8(entity->isA()->getDxfClassName()) == "INSERT") ++references;
    apart.addPoint(one.minPoint());
    apart.addPoint(one.maxPoint());
    any = true;
  }
  ASSERT_EQ(walkResult == eOk, any);
  if (!any) return;
  if (!space->origin().isEqualTo(OdGePoint3d::kOrigin)) {
    const OdGeVector3d shift = space->origin().asVector();
    apart.set(apart.minPoint() - shift, apart.maxPoint() - shift);
  }
  const OdGePoint3d corners[4] = {walked.minPoint(), walked.maxPoint(), apart.minPoint(), apart.maxPoint()};
  EXPECT_EQ(0, std::memcmp(&corners[0], &corners[2], 2 * sizeof(OdGePoint3d)))
      << references << " references; " << corners[0].x << " " << corners[0].y << " / " << corners[2].x << " "
      << corners[2].y << ", " << corners[1].x << " " << corners[1].y << " / " << corners[3].x << " " << corners[3].y;
}

INSTANTIATE_TEST_SUITE_P(Samples, ModelSpaceBoxRealFile,
                         testing::ValuesIn(mc_sample_params({"dwg", "dxf", "other-writer"}, {".dwg", ".dxf"})),
                         McSampleName());

}  // namespace textBoxesRealFilesTestFile
}  // namespace
