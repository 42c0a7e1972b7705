// Speed of the shape-font engine on kst32b.shx (6,721 glyphs): load, interpret every glyph,
// and convert the whole font into a DXF of glyph blocks. $MC_DATA_DIR overrides the folder
// of the sample data.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "glyphwright/engine/convert_modes.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/shape_interpreter.h"
#include "glyphwright/engine/shx_reader.h"
#include "glyphwright/toolkit/toolkit_glue.h"

namespace {

std::string font_path()
{
  const char* dir = std::getenv("MC_DATA_DIR");
  return std::string(dir ? dir : GW_BENCH_DATA_DIR) + "/shx/kst32b.shx";
}

// Counts what the glyphs draw, so that nothing is optimised away.
struct counting_sink : gw_shape_sink {
  long strokes = 0;
  void line(double, double, double, double) override { ++strokes; }
  void arc(const gw_arc_event&) override { ++strokes; }
};

// Runs every shape of the font through the interpreter and returns the lines and arcs drawn. The
// sink is shared by all glyphs, while the result is zeroed for each.
long interpret_all(const font_slot* font)
{
  counting_sink sink;
  gw_interpreter_options options{};
  for (const gw_shape_def& d : font->defs) {
    // In a font with an info record, shape 0 holds the font's own data and is no glyph to draw.
    if (d.code == 0 && font->has_info) continue;
    gw_shape_result r{};
    run_shape_codes(font, d.code, 0, 0, &options, &sink, &r, nullptr);
    benchmark::DoNotOptimize(r);
  }
  return sink.strokes;
}

void BM_LoadAndInterpretAllGlyphs(benchmark::State& state)
{
  // The font list is a global that every benchmark here uses, so each sets it up afresh before
  // adding a font.
  fonts_list_init(&g_fonts);
  std::string path = font_path();
  for (auto _ : state) {
    int slot = fonts_list_add(&g_fonts, "kst32b.shx");
    if (load_shx_font(&g_fonts, slot, path.c_str()) != 0) {
      state.SkipWithError("kst32b.shx not readable");
      break;
    }
    benchmark::DoNotOptimize(interpret_all(&g_fonts.slots[slot]));
    // Pairs with the add at the top of the pass, so that passes do not build on one another; its
    // cost is timed too.
    fonts_list_reset_run(&g_fonts);
  }
}
BENCHMARK(BM_LoadAndInterpretAllGlyphs)->Unit(benchmark::kMillisecond);

// Loads once outside the timed loop, so the gap to the benchmark above is the cost of loading and
// resetting.
void BM_InterpretAllGlyphs(benchmark::State& state)
{
  fonts_list_init(&g_fonts);
  int slot = fonts_list_add(&g_fonts, "kst32b.shx");
  if (load_shx_font(&g_fonts, slot, font_path().c_str()) != 0) {
    state.SkipWithError("kst32b.shx not readable");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(interpret_all(&g_fonts.slots[slot]));
  fonts_list_reset_run(&g_fonts);
}
BENCHMARK(BM_InterpretAllGlyphs)->Unit(benchmark::kMillisecond);

// Swallows the engine's and the toolkit's messages, which would otherwise be timed as output.
void quiet(const char*) {}

// The whole mode 3 run: load, one block per glyph, DXF save (release from verDXF).
void BM_ConvertToDxf(benchmark::State& state)
{
  // The three inits come first, so that they cannot overwrite the hooks, paths and version set
  // below.
  engine_state_init();
  fonts_list_init(&g_fonts);
  toolkit_glue_init();
  g_engine_hooks.panel_write = quiet;
  g_glue.hooks.panel = quiet;
  std::snprintf(g_glue.init_folder, sizeof g_glue.init_folder, "%s", GW_TOOLKIT_DATA_DIR);
  g_engine.convert.ver_dxf = int(state.range(0));
  std::snprintf(g_engine.input_path, sizeof g_engine.input_path, "%s", font_path().c_str());
  // The argument is part of the name, so the runs for 4 and 7 write separate files, while passes
  // of one run reuse the same one.
  std::snprintf(g_engine.output_path, sizeof g_engine.output_path, "/tmp/gw_bench_%d.dxf", int(state.range(0)));
  for (auto _ : state) {
    if (main_process_shx_to_dxfdwg(nullptr) != 0) {
      state.SkipWithError("conversion failed");
      break;
    }
  }
  // Reached after a failed conversion as well, since the break only leaves the loop; removing an
  // absent file merely returns an error.
  std::remove(g_engine.output_path);
  toolkit_glue_free();
}
BENCHMARK(BM_ConvertToDxf)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
