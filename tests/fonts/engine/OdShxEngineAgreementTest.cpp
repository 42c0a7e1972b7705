// The kit's SHX fonts against Glyphwright's own shape engine: both read one file format, so
// every glyph of every sample font must have the same box and advance in both, to 1e-9 of
// the font height.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fonts/shx/OdShxFont.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/shape_interpreter.h"
#include "glyphwright/engine/shx_reader.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/support/test_data.h"

namespace {
class NullSink : public gw_shape_sink
{
public:
  void line(double, double, double, double) override {}
  void arc(const gw_arc_event&) override {}
};

}  // namespace

TEST(OdShxEngineAgreement, EveryGlyphHasTheEnginesBoxAndAdvance)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> names = sampleShxNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    std::string path = mc_data_path("shx/" + name);
    OdSmartPtr<OdFont> font = loadFontBytes(readFileBytes(path));
    ASSERT_FALSE(font.isNull()) << name;
    OdShxFont* kit = shx(font);

    fonts_list_init(&g_fonts);
    int slot = fonts_list_add(&g_fonts, name.c_str());
    ASSERT_EQ(load_shx_font(&g_fonts, slot, path.c_str()), 0) << name << ": " << g_shx_reader.last_error;
    const font_slot* engine = &g_fonts.slots[slot];
    const double unit = font_unit_scale(engine);
    const double height = kit->aboveHeight();

    int compared = 0;
    for (const gw_shape_def& def : engine->defs) {
      if (def.code == 0 && engine->has_info) continue;
      NullSink sink;
      gw_interpreter_options options{};
      gw_shape_result r{};
      std::string error;
      int rc = run_shape_codes(engine, def.code, 0, 0, &options, &sink, &r, &error);
      kit->getGlyph(0, OdCharDrawProps(), false);  // each glyph from scale 1, as the engine runs it
      OdGePoint2d advance;
      OdCharDrawProps props;
      props.trackingFactor = 1.0;
      OdResult kr = kit->emitCharGeometry(def.code, advance, nullptr, props);
      const OdShxGlyph* g = kit->getGlyph(def.code, OdCharDrawProps(), false);
      if (rc != 0) {
        // A shape the engine refuses is one the kit cannot build either.
        EXPECT_TRUE(kr != eOk || !g->valid) << name << " code " << def.code << ": " << error;
        continue;
      }
      ASSERT_EQ(kr, eOk) << name << " code " << def.code;
      ASSERT_TRUE(g);
      // The engine works in glyph units (shape units times its unit scale).
      const double tol = 1e-9;
      const char* what[] = {"min x", "min y", "max x", "max y", "advance x", "advance y"};
      const double kitValues[] = {g->boxMin.x, g->boxMin.y, g->boxMax.x, g->boxMax.y, advance.x, advance.y};
      const double engineValues[] = {r.min_x, r.min_y, r.max_x, r.max_y, r.advance_x, r.advance_y};
      for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(kitValues[i] * unit, engineValues[i], tol * unit * height)
            << name << " code " << def.code << " " << what[i];
      ++compared;
    }
    EXPECT_GT(compared, 0) << name;
    fonts_list_reset_run(&g_fonts);
  }
}
