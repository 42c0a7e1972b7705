// Speed of converting entity-dense R2000 drawings to DXF, and of auditing and recovering them: a drawing of 25,000, 100,000 or
// 250,000 entities (LINE, CIRCLE, ARC, LWPOLYLINE, TEXT and INSERT in turn, on 20 layers) is
// made and saved as R2000 DWG once; each round reads that DWG into a new database and writes
// it as R2000 DXF, both in memory. The figure is the DWG bytes converted per second; the time
// per round shows whether the work grows linearly with the entities (250,000 at most 11 times
// 25,000). Counters: the DWG size, and the read alone in its share of the round. The audit
// rounds read the DWG and audit it with fixing on (as /AUDIT does), the recovery rounds load it
// through the host's recovery (as /RECOVER does); both time the whole round. The repair rounds
// load through recovery a copy that needs repairs (each reference listed twice by its block, the
// object map blanked), as the front end does after the plain load fails. With
// $MC_DWG_BENCH_OUT set, each drawing is also written there as dense_<entities>.dwg. The
// text-insert rounds convert the same drawing with a text in the inserted block and each insert
// turned (by 37 degrees more than the one before): written as text_inserts_<entities>.dwg, the
// drawing of the DWF, DWFx and PDF benchmarks of texts under references.
#include <chrono>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include "benchmarks/filers/BenchKit.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/text/OdDbText.h"
#include "runtime/OdMemoryStream.h"

namespace {
OdUInt32 fourBytesAt(OdStreamBuf* stream, OdUInt64 at)
{
  OdUInt8 b[4] = {};
  stream->seek(OdInt64(at), kOdSeekFromStart);
  stream->getBytes(b, 4);
  return OdUInt32(b[0]) | (OdUInt32(b[1]) << 8) | (OdUInt32(b[2]) << 16) | (OdUInt32(b[3]) << 24);
}

// Blanks the object map of an R2000 DWG: the section of locator record 2 of the file header.
void blankObjectMap(OdStreamBuf* stream)
{
  const OdUInt32 records = fourBytesAt(stream, 0x15);
  for (OdUInt32 i = 0; i < records && i < 8; ++i) {
    OdUInt8 number = 0;
    stream->seek(0x19 + 9 * i, kOdSeekFromStart);
    stream->getBytes(&number, 1);
    if (number != 2) continue;
    const OdUInt32 at = fourBytesAt(stream, 0x19 + 9 * i + 1), size = fourBytesAt(stream, 0x19 + 9 * i + 5);
    if (OdUInt64(at) + size > stream->length()) return;
    const std::vector<OdUInt8> zeros(size, 0);
    stream->seek(at, kOdSeekFromStart);
    stream->putBytes(zeros.data(), size);
  }
}

OdString numberedName(const char* prefix, int i) { return OdString(prefix) + OdString(std::to_string(i).c_str()); }

// The R2000 DWG bytes of a drawing of `entities` entities in model space. With damaged, the
// file needs repairs as other programs' files do: the block lists each of its references twice,
// and the object map is blanked, so that the plain load fails and recovery rebuilds the map from
// the objects and the audit sets the block's list right.
// With textInserts the block holds a text beside its circle and each insert is turned.
OdMemoryStreamPtr denseDwg(int entities, bool damaged = false, bool textInserts = false)
{
  OdDbDatabasePtr db = benchStartKit()->createDatabase(true, 0);
  std::vector<OdDbObjectId> layers;
  {
    OdDbLayerTablePtr table = OdDbLayerTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    for (int i = 0; i < 20; ++i) {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(numberedName("Layer", i));
      layers.push_back(table->add(layer.get()));
    }
  }
  OdDbObjectId bolt;
  {
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("BOLT"));
    bolt = table->add(block.get());
    OdSmartPtr<OdDbCircle> head = OdDbCircle::createObject();
    head->setRadius(0.5);
    block->appendEntity(head.get());
    if (textInserts) {
      OdSmartPtr<OdDbText> label = OdDbText::createObject();
      label->setPosition(OdGePoint3d(0.6, -0.1, 0));
      label->setHeight(0.2);
      label->setTextString(OD_T("M8 x 40"));
      block->appendEntity(label.get());
    }
  }
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  for (int i = 0; i < entities; ++i) {
    const double x = (i % 500) * 2.0, y = (i / 500) * 2.0;
    OdDbEntityPtr entity;
    switch (i % 6) {
    case 0: {
      OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(x, y, 0));
      line->setEndPoint(OdGePoint3d(x + 1.5, y + 0.75, 0));
      entity = line;
      break;
    }
    case 1: {
      OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
      circle->setCenter(OdGePoint3d(x, y, 0));
      circle->setRadius(0.625);
      entity = circle;
      break;
    }
    case 2: {
      OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
      arc->setCenter(OdGePoint3d(x, y, 0));
      arc->setRadius(0.75);
      arc->setStartAngle(0.25);
      arc->setEndAngle(2.5);
      entity = arc;
      break;
    }
    case 3: {
      OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
      for (unsigned v = 0; v < 4; ++v)
        polyline->addVertexAt(v, OdGePoint2d(x + (v & 1), y + (v >> 1) * 0.5), v == 1 ? 0.5 : 0.0);
      entity = polyline;
      break;
    }
    case 4: {
      OdSmartPtr<OdDbText> text = OdDbText::createObject();
      text->setPosition(OdGePoint3d(x, y, 0));
      text->setHeight(0.25);
      text->setTextString(numberedName("T", i));
      entity = text;
      break;
    }
    default: {
      OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
      insert->setBlockTableRecord(bolt);
      insert->setPosition(OdGePoint3d(x, y, 0));
      if (textInserts) insert->setRotation(double((i / 6) * 37 % 360) * 3.14159265358979323846 / 180.0);
      entity = insert;
      break;
    }
    }
    entity->setLayer(layers[size_t(i % 20)]);
    const OdDbObjectId id = space->appendEntity(entity.get());
    if (damaged && i % 6 == 5) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(bolt.openObject(OdDbObject::kForWrite).get());
      block->addBlockReferenceId(id);
    }
  }
  space.release();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(1 << 20);
  db->writeStream(stream.get(), kDbSaveDwg, 23, false, 16);
  if (damaged) blankObjectMap(stream.get());
  benchDumpSaved(stream.get(), (damaged ? "damaged_" : textInserts ? "text_inserts_" : "dense_") + std::to_string(entities));
  return stream;
}

void convertToDxf(benchmark::State& state, bool textInserts)
{
  OdDbHostAppServices* host = benchStartKit();
  OdMemoryStreamPtr dwg = denseDwg(int(state.range(0)), false, textInserts);
  const OdUInt64 size = dwg->length();
  OdMemoryStreamPtr dxf = OdMemoryStream::createNew(1 << 20);
  double readSeconds = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    dwg->seek(0, kOdSeekFromStart);
    OdDbDatabasePtr db = host->createDatabase(false, 0);
    db->readStream(dwg.get());
    readSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    dxf->rewind();
    odDbSetDiscardedAfterSave(db.get(), true);
    db->writeStream(dxf.get(), kDbSaveDxf, 23, false, 16);
    benchmark::DoNotOptimize(dxf.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
  state.counters["dwg_bytes"] = double(size);
  state.counters["read_MBps"] = readSeconds > 0 ? double(size) * double(state.iterations()) / readSeconds / 1e6 : 0;
}

void BM_DenseR2000ToDxf(benchmark::State& state) { convertToDxf(state, false); }
void BM_TextInsertsR2000ToDxf(benchmark::State& state) { convertToDxf(state, true); }

void BM_DenseR2000Audit(benchmark::State& state)
{
  OdDbHostAppServices* host = benchStartKit();
  OdMemoryStreamPtr dwg = denseDwg(int(state.range(0)));
  for (auto _ : state) {
    dwg->seek(0, kOdSeekFromStart);
    OdDbDatabasePtr db = host->createDatabase(false, 0);
    db->readStream(dwg.get());
    OdDbAuditInfo info;
    info.setFixErrors(true);
    db->audit(&info);
    benchmark::DoNotOptimize(info.numErrors());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(dwg->length()));
}

void BM_DenseR2000Recover(benchmark::State& state)
{
  OdDbHostAppServices* host = benchStartKit();
  OdMemoryStreamPtr dwg = denseDwg(int(state.range(0)));
  for (auto _ : state) {
    dwg->seek(0, kOdSeekFromStart);
    OdDbAuditInfo info;
    OdDbDatabasePtr db = host->recoverStream(dwg.get(), &info);
    benchmark::DoNotOptimize(db.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(dwg->length()));
}

// A drawing that needs repairs (see denseDwg) loaded as the front end loads it: the plain load
// fails, recovery rebuilds the object map from the objects and audits with fixing on, which lists
// each reference of the block once again. The time per round grew with the square of the
// entities while the audit took each reference out of its block's list and added it again.
void BM_DenseR2000RecoverRepairs(benchmark::State& state)
{
  OdDbHostAppServices* host = benchStartKit();
  OdMemoryStreamPtr dwg = denseDwg(int(state.range(0)), true);
  for (auto _ : state) {
    dwg->seek(0, kOdSeekFromStart);
    OdDbAuditInfo info;
    info.setFixErrors(true);
    OdDbDatabasePtr db = host->recoverStream(dwg.get(), &info);
    benchmark::DoNotOptimize(db.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(dwg->length()));
}
}  // namespace

BENCHMARK(BM_DenseR2000ToDxf)->Arg(25000)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextInsertsR2000ToDxf)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseR2000Audit)->Arg(25000)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseR2000Recover)->Arg(25000)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseR2000RecoverRepairs)->Arg(25000)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
