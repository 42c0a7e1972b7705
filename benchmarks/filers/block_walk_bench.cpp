// Speed of walking the entity list of a large block: a new drawing whose model space holds
// the given number of lines, walked from start to end by the block's object iterator (ids
// only, and with each entity opened for read). The figure is the time per walk.
#include <benchmark/benchmark.h>
#include "benchmarks/filers/GeneratedDrawing.h"
#include "database/blocks/OdDbObjectIterator.h"

namespace {
OdDbBlockTableRecordPtr modelSpaceOf(int lines)
{
  static OdDbDatabasePtr db;
  static int made = -1;
  if (made != lines) {
    db = generatedDrawing(1, lines, 0, 0);
    made = lines;
  }
  return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForRead).get());
}
}  // namespace

static void BM_WalkBlockIds(benchmark::State& state)
{
  OdDbBlockTableRecordPtr space = modelSpaceOf(int(state.range(0)));
  for (auto _ : state) {
    size_t count = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      benchmark::DoNotOptimize(it->objectId());
      ++count;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WalkBlockIds)->Arg(16)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

static void BM_WalkBlockEntities(benchmark::State& state)
{
  OdDbBlockTableRecordPtr space = modelSpaceOf(int(state.range(0)));
  for (auto _ : state) {
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      benchmark::DoNotOptimize(it->entity().get());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WalkBlockEntities)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
