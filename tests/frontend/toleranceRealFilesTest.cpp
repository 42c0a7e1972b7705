// The samples that hold tolerance frames: each frame draws within the drawing's stored
// extents and explodes into lines and texts, and an R12 save carries its drawn geometry.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/entities/OdDbLine.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "frontend/command/sheetmill_help.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"
#include "tests/frontend/program_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/test_data.h"

namespace
{
// The sample families that hold frames; which of them do is found by loading them.
std::vector<std::string> candidates()
{
  std::vector<std::string> out;
  for (const std::string& path : mc_sample_paths({"dwg", "dxf"}, {".dwg", ".dxf"})) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.find("example") != std::string::npos || name.find("sample_AC") != std::string::npos ||
        name.find("Leader") != std::string::npos)
      out.push_back(path);
  }
  return out;
}

// The drawing, or null for a sample our reader refuses (the counts below catch a frame sample
// among them).
OdDbDatabasePtr load(FrontEndKit& kit, const std::string& path)
{
  kit.host().meter().setQuiet(true);
  try {
    return kit.host().readFile(from_utf8(path));
  } catch (const OdError&) {
    return OdDbDatabasePtr();
  }
}

struct SpaceCounts
{
  int frames = 0;
  int inserts = 0;
};

SpaceCounts modelSpaceCounts(OdDbDatabase* db)
{
  SpaceCounts counts;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull()) continue;
    const std::string kind = to_utf8(entity->isA()->getDxfClassName());
    if (kind == "TOLERANCE") ++counts.frames;
    if (kind == "INSERT") ++counts.inserts;
  }
  return counts;
}

TEST(ToleranceRealFiles, FramesDrawWithinTheStoredExtentsAndExplode)
{
  MC_REQUIRE_DATA();
  int files = 0, frames = 0;
  for (const std::string& path : candidates()) {
    SCOPED_TRACE(path);
    FrontEndKit kit;
    OdDbDatabasePtr db = load(kit, path);
    if (db.isNull()) continue;
    OdGeExtents3d stored(OdDbAccess::headerPoint(db.get(), kOdDbLayoutExtMin, false),
                         OdDbAccess::headerPoint(db.get(), kOdDbLayoutExtMax, false));
    const double slack = 1e-6 * (stored.maxPoint() - stored.minPoint()).length() + 1e-6;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    int here = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdDbFcfPtr frame = OdDbFcf::castFrom(it->entity().get());
      if (frame.isNull()) continue;
      ++here;
      OdGeExtents3d box;
      ASSERT_EQ(eOk, frame->getGeomExtents(box));
      for (const OdGePoint3d& p : {box.minPoint(), box.maxPoint()}) {
        EXPECT_GE(p.x, stored.minPoint().x - slack);
        EXPECT_GE(p.y, stored.minPoint().y - slack);
        EXPECT_LE(p.x, stored.maxPoint().x + slack);
        EXPECT_LE(p.y, stored.maxPoint().y + slack);
      }
      OdRxObjectPtrArray parts;
      ASSERT_EQ(eOk, frame->explode(parts));
      int lines = 0, texts = 0;
      for (const OdRxObjectPtr& part : parts) {
        if (!OdDbLine::castFrom(part.get()).isNull()) ++lines;
        // Texts of ordinary styles come as multiline texts.
        if (!OdDbText::castFrom(part.get()).isNull() || !OdDbMText::castFrom(part.get()).isNull()) ++texts;
      }
      EXPECT_GE(lines, 1);
      EXPECT_GE(texts, 1);
      EXPECT_EQ(int(parts.size()), lines + texts);
    }
    if (here > 0) ++files;
    frames += here;
  }
  // Twenty-two samples hold frames in model space.
  EXPECT_GE(files, 20);
  EXPECT_GE(frames, 30);
}

TEST(ToleranceRealFiles, R12SaveCarriesEachFrameAsItsDrawing)
{
  MC_REQUIRE_DATA();
  TempFolder folder{"tolerance"};
  ASSERT_FALSE(folder.path.empty());
  // Three DWG and three DXF frame samples keep the test cheap.
  int checked = 0, dwg = 0, dxf = 0;
  for (const std::string& path : candidates()) {
    const bool isDwg = mc_has_extension(path, {".dwg"});
    if ((isDwg ? dwg : dxf) == 3) continue;
    SpaceCounts before;
    {
      FrontEndKit kit;
      OdDbDatabasePtr db = load(kit, path);
      if (db.isNull()) continue;
      before = modelSpaceCounts(db.get());
    }
    if (before.frames == 0) continue;
    SCOPED_TRACE(path);
    const std::string output = folder.path + "r12.dxf";
    std::string printed;
    const int exit = runProgram(std::string(SHEETMILL_PROGRAM) + " '" + path + "' '" + output + "' /12", printed);
    // A drawing of more paper space layouts than R12 holds converts with the others named as
    // left out, and its exit says so; so does one whose lights or sun R12 has no place for.
    const bool leftOut = printed.find("layouts left out with their entities") != std::string::npos ||
                         printed.find("record(s) left out: ") != std::string::npos;
    ASSERT_EQ(leftOut ? kSheetmillExitRepaired : kSheetmillExitConverted, exit) << printed;
    FrontEndKit kit;
    OdDbDatabasePtr back = load(kit, output);
    ASSERT_FALSE(back.isNull());
    const SpaceCounts after = modelSpaceCounts(back.get());
    EXPECT_EQ(0, after.frames);
    // Each frame stands as a reference to a block of its lines and texts.
    EXPECT_GE(after.inserts, before.inserts + before.frames);
    ++checked;
    ++(isDwg ? dwg : dxf);
  }
  EXPECT_EQ(6, checked);
}
}  // namespace
