// Speed of giving a save's round-trip xrecord ("ACAD_XREC_ROUNDTRIP") the runs a load took out
// of it: the owner's xrecord holds the given number of runs (a 102 marker and a value each),
// the kept record the same runs, so that each save matches every kept marker against those
// present and appends nothing. The figure is the time per save's restore; over 1x to 16x as many
// runs the matching grows linearly (the fit below it says so: Complexity reports the exponent's
// form and the time per run).
#include <benchmark/benchmark.h>
#include "benchmarks/filers/GeneratedDrawing.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/OdDbReadRecords.h"
#include "database/objects/OdDbXrecord.h"

namespace {
const int kRelease = 23;  // R2000: a release whose saves make the kept records again

// A chain of runs: each a marker "{RUN<i>" and a text value.
OdResBufPtr runs(int count)
{
  OdResBufPtr head, tail;
  for (int i = 0; i < count; ++i) {
    OdResBufPtr marker = odResBufText(102, numbered("{RUN", i));
    marker->setNext(odResBufText(1, numbered("value ", i)).get());
    if (tail.isNull()) head = marker;
    else tail->setNext(marker.get());
    tail = marker->next();
  }
  return head;
}
}  // namespace

static void BM_RestoreRoundTripRuns(benchmark::State& state)
{
  const int count = int(state.range(0));
  OdDbDatabasePtr db = generatedDrawing(1, 1, 0, 0);
  OdDbDatabaseImpl::getImpl(db.get())->m_originalVersion = kRelease;
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForRead).get());
  OdDbObjectIteratorPtr it = space->newIterator();
  OdDbObjectPtr owner = it->objectId().openObject(OdDbObject::kForWrite);
  const OdString key(u"ACAD_XREC_ROUNDTRIP");
  OdDbXrecordPtr present = owner->getOrCreateXrecord(key);
  present->setFromRbChain(runs(count).get());
  odDbKeepReadRecord(owner.get(), key, present.get());
  present.release();
  owner.release();
  it.release();
  space.release();
  for (auto _ : state) benchmark::DoNotOptimize(odDbRestoreReadRecords(db.get(), kRelease, true));
  state.SetComplexityN(count);
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(BM_RestoreRoundTripRuns)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
