// Speed of the SHX font object on kst32b.shx (6,721 glyphs): each glyph drawn into a counting
// conveyor sink, first with an empty glyph cache (the font is loaded again per run) and then
// from the cache. $MC_DATA_DIR overrides the folder of the sample data.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fonts/core/OdFontClasses.h"
#include "fonts/shx/OdShxFont.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/font/OdFont.h"

namespace {
std::vector<unsigned char> fontBytes()
{
  const char* dir = std::getenv("MC_DATA_DIR");
  std::string path = std::string(dir ? dir : FONTS_BENCH_DATA_DIR) + "/shx/kst32b.shx";
  std::vector<unsigned char> out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return out;
}

void registerClasses()
{
  static bool done = false;
  if (done) return;
  OdFont::rxInit();
  odFontsInitClasses();
  done = true;
}

OdSmartPtr<OdFont> loadFont(std::vector<unsigned char>& bytes)
{
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
  return createShxFontFromStream(stream.get());
}

// Counts what the glyphs draw, so that nothing is optimised away.
class CountingSink : public OdGiEmptyGeometry
{
public:
  long items = 0;
  void emitPolyline(OdInt32 n, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override
  {
    items += n;
  }
  void emitCircle(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d*) override { ++items; }
  void emitArcThroughPoints(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdGiArcType,
                            const OdGeVector3d*) override
  {
    ++items;
  }
};

long drawAll(OdFont* font, const OdArray<OdUInt16>& codes)
{
  CountingSink sink;
  OdCharDrawProps props;
  props.trackingFactor = 1.0;
  OdGePoint2d advance;
  for (OdUInt16 code : codes) {
    if (code == 0) continue;
    font->emitCharGeometry(code, advance, &sink, props);
  }
  return sink.items;
}

// The font's bytes with the classes registered; empty (the run skipped) when unreadable.
std::vector<unsigned char> prepare(benchmark::State& state)
{
  registerClasses();
  std::vector<unsigned char> bytes = fontBytes();
  if (bytes.empty()) state.SkipWithError("kst32b.shx not readable");
  return bytes;
}

void BM_LoadAndDrawAllGlyphs(benchmark::State& state)
{
  std::vector<unsigned char> bytes = prepare(state);
  if (bytes.empty()) return;
  for (auto _ : state) {
    OdSmartPtr<OdFont> font = loadFont(bytes);
    OdArray<OdUInt16> codes;
    font->listCharacters(codes);
    benchmark::DoNotOptimize(drawAll(font.get(), codes));
  }
}
BENCHMARK(BM_LoadAndDrawAllGlyphs)->Unit(benchmark::kMillisecond);

// The first pass alone: loading the font is left out of the time.
void BM_DrawAllGlyphsFirstPass(benchmark::State& state)
{
  std::vector<unsigned char> bytes = prepare(state);
  if (bytes.empty()) return;
  for (auto _ : state) {
    state.PauseTiming();
    OdSmartPtr<OdFont> font = loadFont(bytes);
    OdArray<OdUInt16> codes;
    font->listCharacters(codes);
    state.ResumeTiming();
    benchmark::DoNotOptimize(drawAll(font.get(), codes));
    state.PauseTiming();
    font.release();  // freeing the cache is not part of the pass
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DrawAllGlyphsFirstPass)->Unit(benchmark::kMillisecond);

void BM_DrawAllGlyphsFromCache(benchmark::State& state)
{
  std::vector<unsigned char> bytes = prepare(state);
  if (bytes.empty()) return;
  OdSmartPtr<OdFont> font = loadFont(bytes);
  OdArray<OdUInt16> codes;
  font->listCharacters(codes);
  drawAll(font.get(), codes);
  for (auto _ : state) benchmark::DoNotOptimize(drawAll(font.get(), codes));
}
BENCHMARK(BM_DrawAllGlyphsFromCache)->Unit(benchmark::kMillisecond);
}  // namespace
BENCHMARK_MAIN();
