// Speed of drawing every layout of the largest DWG sample of each release and the largest DXF
// samples through the layout helpers, the conveyor and a device that counts what arrives: a
// first draw (helpers made anew, every entity vectorized into the graphics cache), the same
// draw by a device without the cache, and a cached redraw (every entity's metafile played). The counter "segments" is the line segments reaching
// the device per second. The samples come from $MC_DATA_DIR (or ../shared/data beside the sources).
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/test_data.h"

namespace
{
class CountingTerminal : public OdGiGeometrySimplifier
{
public:
  long long segments = 0;
  void polylineOut(OdInt32 n, const OdGePoint3d*) override { segments += n > 1 ? n - 1 : 0; }
  void polygonOut(OdInt32 n, const OdGePoint3d*, const OdGeVector3d*) override { segments += n; }
};

class BenchView : public OdGsBaseVectorizeView
{
public:
  CountingTerminal* terminal = nullptr;
  void beginViewVectorization() override
  {
    OdGsBaseVectorizeView::beginViewVectorization();
    terminal->setDrawContext(this);
  }
  void endViewVectorization() override
  {
    terminal->setDrawContext(nullptr);
    OdGsBaseVectorizeView::endViewVectorization();
  }
};

class BenchDevice : public OdGsBaseVectorizeDevice
{
public:
  CountingTerminal terminal;
  bool cached = true;
  BenchDevice()
  {
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.25);
    terminal.setDeviation(deviations);
  }
  OdGiConveyorGeometry& destGeometry() override { return terminal; }
  bool usesGraphicsCache() const override { return cached; }

protected:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<BenchView>::createObject();
    view->terminal = &terminal;
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

struct Drawing
{
  OdDbDatabasePtr db;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  std::vector<OdDbObjectId> layouts;
};

FrontEndKit& kit()
{
  static FrontEndKit* k = [] {
    FrontEndKit* made = new FrontEndKit;
    made->host().meter().setQuiet(true);
    return made;
  }();
  return *k;
}

bool load(Drawing& d, const std::string& relative)
{
  try {
    d.db = kit().host().readFile(from_utf8(mc_data_path(relative)));
  } catch (const OdError&) {
    return false;
  }
  d.context.setDatabase(d.db.get());
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(d.db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord().get());
    if (!block.isNull() && !block->getLayoutId().isNull() && !block->getLayoutId().openObject().isNull())
      d.layouts.push_back(block->getLayoutId());
  }
  return true;
}

struct Helpers
{
  std::vector<OdSmartPtr<OdRxObjectImpl<BenchDevice>>> devices;
  std::vector<OdGsDevicePtr> helpers;
  void setUp(Drawing& d, bool cached = true)
  {
    for (const OdDbObjectId& id : d.layouts) {
      auto device = OdRxObjectImpl<BenchDevice>::createObject();
      device->cached = cached;
      OdGsDevicePtr helper = odGsSetupLayoutViews(id, device.get(), &d.context);
      if (helper.isNull()) continue;
      helper->onSize(OdGsDeviceRect(0, 1000, 1400, 0));
      devices.push_back(device);
      helpers.push_back(helper);
    }
  }
  long long draw()
  {
    long long segments = 0;
    for (size_t i = 0; i < helpers.size(); ++i) {
      devices[i]->terminal.segments = 0;
      helpers[i]->invalidate();
      helpers[i]->update();
      segments += devices[i]->terminal.segments;
    }
    return segments;
  }
};

void firstDraw(benchmark::State& state, const char* relative)
{
  Drawing d;
  if (!load(d, relative)) {
    state.SkipWithError("sample absent or unreadable");
    return;
  }
  long long segments = 0;
  for (auto _ : state) {
    Helpers h;
    h.setUp(d);
    segments += h.draw();
  }
  state.counters["segments"] = benchmark::Counter(double(segments), benchmark::Counter::kIsRate);
  state.counters["layouts"] = double(d.layouts.size());
}

// The same draw with a device that keeps no cache: what recording costs the first draw.
void uncachedDraw(benchmark::State& state, const char* relative)
{
  Drawing d;
  if (!load(d, relative)) {
    state.SkipWithError("sample absent or unreadable");
    return;
  }
  long long segments = 0;
  for (auto _ : state) {
    Helpers h;
    h.setUp(d, false);
    segments += h.draw();
  }
  state.counters["segments"] = benchmark::Counter(double(segments), benchmark::Counter::kIsRate);
}

void cachedRedraw(benchmark::State& state, const char* relative)
{
  Drawing d;
  if (!load(d, relative)) {
    state.SkipWithError("sample absent or unreadable");
    return;
  }
  Helpers h;
  h.setUp(d);
  h.draw();
  long long segments = 0;
  for (auto _ : state) segments += h.draw();
  state.counters["segments"] = benchmark::Counter(double(segments), benchmark::Counter::kIsRate);
}

// MC_BENCH_ITERATIONS=N runs every case exactly N times (instruction counts under callgrind:
// the difference of two counts is the cost of the extra iterations alone).
void timing(benchmark::internal::Benchmark* b)
{
  b->Unit(benchmark::kMillisecond);
  const char* fixed = std::getenv("MC_BENCH_ITERATIONS");
  if (fixed && std::atoi(fixed) > 0) b->Iterations(std::atoi(fixed));
  else b->MinTime(1.0);
}

#define GRAPHICS_BENCH(name, path)                            \
  BENCHMARK_CAPTURE(firstDraw, name, path)->Apply(timing);    \
  BENCHMARK_CAPTURE(uncachedDraw, name, path)->Apply(timing); \
  BENCHMARK_CAPTURE(cachedRedraw, name, path)->Apply(timing)

GRAPHICS_BENCH(r2000, "dwg/r2000/sample_AC1015.dwg");
GRAPHICS_BENCH(r14, "dwg/r14/sample_AC1014.dwg");
GRAPHICS_BENCH(r2004, "dwg/r2004/material.dwg");
GRAPHICS_BENCH(r2007, "dwg/r2007/sample_AC1021.dwg");
GRAPHICS_BENCH(r2010, "dwg/r2010/example_2010.dwg");
GRAPHICS_BENCH(dxf_r2000, "dxf/ascii/r2000/sample_AC1015_ascii.dxf");
}  // namespace

BENCHMARK_MAIN();
