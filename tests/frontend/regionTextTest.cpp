// "/RG=" with "/RG_FLAGS=2" keeps only what lies wholly inside the region: single-line texts and
// attribute definitions are judged by the box of their glyphs (their extents), so those wholly
// outside go and one inside stays, as ezdxf (a black box) reads the output.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/text/OdDbText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeExtents3d.h"
#include "tests/frontend/in_process_run.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {
namespace regionTextTestFile {

class RegionTexts : public InProcessRun
{
protected:
  RegionTexts() : InProcessRun("fergtx") {}
};

// Every single-line text of the sample's model space has extents: the box of its glyphs, which
// holds its insertion point's baseline, and is bounded by what its characters can take: from
// the insertion point no further than one height a character along the baseline (the
// width factor's), no more than a height above the baseline nor half a height below it, the
// box turned with the text.
TEST_F(RegionTexts, TextsHaveTheExtentsOfTheirGlyphs)
{
  MC_REQUIRE_DATA();
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path("dxf/ascii/r2010/example_2010.dxf")));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  int texts = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbTextPtr text = OdDbText::castFrom(it->objectId().openObject().get());
    if (text.isNull()) continue;
    ++texts;
    SCOPED_TRACE(to_utf8(text->objectId().getHandle().ascii()));
    OdGeExtents3d extents;
    ASSERT_EQ(eOk, text->getGeomExtents(extents));
    const OdGePoint3d p = text->position();
    EXPECT_LE(extents.minPoint().x, p.x + text->height());
    EXPECT_GT(extents.maxPoint().x, p.x);
    EXPECT_GT(extents.maxPoint().y, p.y);
    EXPECT_GE(extents.maxPoint().y - extents.minPoint().y, 0.5 * text->height());
    // That box along the text's baseline, turned with it: the extents lie within its bounds.
    const double h = text->height(), characters = double(text->textString().getLength());
    const double c = std::cos(text->rotation()), s = std::sin(text->rotation());
    OdGeExtents3d allowed;
    for (double along : {-0.1 * h, characters * h * text->widthFactor()})
      for (double across : {-0.5 * h, 1.05 * h})
        allowed.addPoint(OdGePoint3d(p.x + along * c - across * s, p.y + along * s + across * c, p.z));
    EXPECT_GE(extents.minPoint().x, allowed.minPoint().x - 1e-9);
    EXPECT_GE(extents.minPoint().y, allowed.minPoint().y - 1e-9);
    EXPECT_LE(extents.maxPoint().x, allowed.maxPoint().x + 1e-9);
    EXPECT_LE(extents.maxPoint().y, allowed.maxPoint().y + 1e-9);
  }
  EXPECT_EQ(4, texts);
}

TEST_F(RegionTexts, TextsWhollyOutsideTheRegionGo)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string input = mc_data_path("dxf/ascii/r2010/example_2010.dxf");
  ASSERT_EQ(0, convert(input, dir + "kept.dxf", "/RG=0,0,3000,3000 /RG_FLAGS=2")) << printed;
  std::string text;
  ASSERT_EQ(0, mc_python_text("-c import ezdxf, sys\n"
                              "d = ezdxf.readfile(sys.argv[1])\n"
                              "print(sorted(e.dxf.handle for e in d.modelspace().query('TEXT ATTDEF')))\n",
                              {dir + "kept.dxf"}, text))
      << text;
  // 178 ("at", 2.5 high at the origin) lies inside; 17B, 4E3 and 185 lie past x or y 3000.
  EXPECT_EQ("['178']\n", text);
}

}  // namespace regionTextTestFile
}  // namespace
