// Deep clones of one line into model space inside one transaction, 3,000 to 12,000 of them on a
// new drawing: with a linear append the time per clone stays the same as the count grows.
#include <benchmark/benchmark.h>

#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/core/database/OdDbDatabase.h"
#include "frontend/kit.h"

namespace {

void BM_ClonesInOneTransaction(benchmark::State& state)
{
  FrontEndKit kit;
  const int count = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    OdDbDatabasePtr db = kit.host().createDatabase(true);
    state.ResumeTiming();
    exCustCloneInOneTransaction(db.get(), count);
    state.PauseTiming();
    db.release();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ClonesInOneTransaction)->Arg(3000)->Arg(6000)->Arg(12000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
