// Speed of saving a generated drawing as R2000 DWG into memory: a new drawing with layers,
// registered applications and dictionaries of xrecords, about as many objects as the largest
// R2000 sample holds. The figure is the DWG bytes written per second.
#include <string>
#include <benchmark/benchmark.h>
#include "benchmarks/filers/BenchKit.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbLibraryInfo.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/filers/OdDbXrecord.h"
#include "database/filers/OdResBuf.h"
#include "database/module/OdDwgModule.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/TestSystemServices.h"

namespace {
OdString numbered(const char* prefix, int i) { return OdString(prefix) + OdString(std::to_string(i).c_str()); }

// A new drawing plus layers and xrecords in dictionaries under the named-objects dictionary.
OdDbDatabasePtr generatedDrawing(int layers, int dictionaries, int xrecordsEach)
{
  OdDbDatabasePtr db = benchStartKit()->createDatabase(true, 0);
  {
    OdDbLayerTablePtr table = OdDbLayerTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    for (int i = 0; i < layers; ++i) {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(numbered("Layer", i));
      table->add(layer.get());
    }
  }
  OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  for (int d = 0; d < dictionaries; ++d) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
    root->setAt(numbered("BENCH_", d), dictionary.get());
    for (int x = 0; x < xrecordsEach; ++x) {
      OdDbXrecordPtr record = OdDbXrecord::createObject();
      OdResBufPtr chain = OdResBuf::newRb(1);
      chain->setString(numbered("value ", x));
      OdResBufPtr number = OdResBuf::newRb(90);
      number->setInt32(x * 7);
      chain->setNext(number.get());
      OdResBufPtr real = OdResBuf::newRb(40);
      real->setDouble(x * 0.25);
      number->setNext(real.get());
      record->setFromRbChain(chain.get(), db.get());
      dictionary->setAt(numbered("X", x), record.get());
    }
  }
  return db;
}
}  // namespace

// Saves the drawing again and again into one memory stream (its pages are reused).
static void saveRepeatedly(benchmark::State& state, OdDbDatabase* db)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(65536);
  int64_t bytes = 0;
  for (auto _ : state) {
    stream->rewind();
    db->writeStream(stream.get(), kDbSaveDwg, 23, false, 16);
    bytes += int64_t(stream->tell() ? stream->length() : 0);
    benchmark::DoNotOptimize(stream.get());
  }
  state.SetBytesProcessed(bytes);
  state.counters["objects"] = double(db->idCount());
  state.counters["file_bytes"] = double(stream->length());
}

// Symbol-table records and dictionaries only: the writer's own work dominates.
static void BM_SaveR2000Records(benchmark::State& state)
{
  OdDbDatabasePtr db = generatedDrawing(int(state.range(0)), 50, 0);
  saveRepeatedly(state, db.get());
}
BENCHMARK(BM_SaveR2000Records)->Arg(30000)->Unit(benchmark::kMillisecond);

// Layers and many xrecords (whose own filing is the larger part of the time).
static void BM_SaveR2000Xrecords(benchmark::State& state)
{
  OdDbDatabasePtr db = generatedDrawing(2000, 50, int(state.range(0)));
  saveRepeatedly(state, db.get());
}
BENCHMARK(BM_SaveR2000Xrecords)->Arg(600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
