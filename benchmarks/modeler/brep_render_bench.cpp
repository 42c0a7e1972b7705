// Speed of the B-rep renderer: the edges and isolines, and the shaded face meshes, of the largest body of the sample drawings
// (taken out through the drawing reader) and of a generated sheet body of 10,000 planar faces;
// and a drawing of 1,000 solids (boxes and cylinders, each its own ACIS data) exported to PDF
// next to its DXF save. $MC_DATA_DIR overrides the folder of the sample data.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "export/pdf/PdfExport.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include "runtime/OdMemoryStream.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisSamples.h"
#include "tests/modeler/brep/brepRecordingDraw.h"
#include "tests/support/test_data.h"

namespace {

// Times the drawing of single bodies and the export of a whole drawing. The body benchmarks take
// ACIS data from a scan of the samples or from a generator and pass it to drawBody, which attaches
// it to a B-rep and draws into a recorder, as curves or as a mesh. The export benchmarks share one
// drawing, built on first use and kept for the process, and send it to a PDF stream in memory or
// to a DXF file on disk.
struct Largest
{
  std::string bytes, from;
  size_t faces = 0;
};

const Largest& largest()
{
  static const Largest result = [] {
    Largest l;
    for (const std::string& relative : mc_sample_files({"dwg", "dxf"}, {".dwg", ".dxf"})) {
      std::vector<AcisSample> samples;
      int skipped = 0;
      std::string reason;
      if (!acisSamplesOf(relative, samples, skipped, reason)) continue;
      for (const AcisSample& s : samples) {
        ACIS::File file;
        if (!file.read(s.bytes.data(), s.bytes.size())) continue;
        size_t faces = 0;
        const OdIBrFile& model = file;
        OdIBrFace* first = nullptr;
        model.nextFace(nullptr, first);
        // The faces form a ring: the walk ends when the cursor is back at the first face. The cap
        // of 1,000,000 ends a walk that never gets back there, and a body without faces leaves
        // first null and counts 0.
        for (OdIBrFace* cursor = nullptr; first && faces < 1000000;) {
          ++faces;
          model.nextFace(first, cursor);
          if (cursor == first) break;
        }
        // Size here means the number of faces, not of bytes. A body with 0 faces never wins, so
        // without usable samples the data stays empty and drawBody skips the run.
        if (faces > l.faces) {
          l.faces = faces;
          l.bytes = s.bytes;
          l.from = relative + " " + s.handle;
        }
      }
    }
    return l;
  }();
  return result;
}

void drawBody(benchmark::State& state, const std::string& data, const std::string& label, bool shaded = false)
{
  // The B-rep gets the address of the file and the renderer that of the B-rep. Declared in this
  // order, they are destroyed in reverse, so neither outlives what it points to.
  ACIS::File file;
  if (data.empty() || !file.read(data.data(), data.size())) {
    state.SkipWithError("no body");
    return;
  }
  OdBrBrep brep;
  brep.attachModel(&file);
  OdBrepRendererImpl renderer;
  renderer.setBrep(&brep);
  size_t calls = 0;
  for (auto _ : state) {
    // A new recorder for each pass keeps the calls of earlier passes out of the count.
    BrepRecordingDraw draw;
    if (shaded) {
      renderer.draw(&draw, OdBrepRenderer::kRenderShaded);
      calls = 0;
      // A triangle takes four entries of the face list, so a list of 12 entries counts as 3
      // triangles.
      for (const BrepRecordingDraw::Call& call : draw.calls) calls += call.faces.size() / 4;
    } else {
      renderer.draw(&draw, OdBrepRenderer::kRenderEdges);
      renderer.draw(&draw, OdBrepRenderer::kRenderIsolines);
      // Both passes above record into the same draw object, so this is edges and isolines
      // together.
      calls = draw.calls.size();
    }
    benchmark::DoNotOptimize(calls);
  }
  state.SetLabel(label + ", " + std::to_string(calls) + (shaded ? " triangles" : " curves"));
}

void BM_DrawLargestSampleBody(benchmark::State& state)
{
  drawBody(state, largest().bytes, largest().from + " (" + std::to_string(largest().faces) + " faces)");
}
BENCHMARK(BM_DrawLargestSampleBody)->Unit(benchmark::kMillisecond);

void BM_DrawGenerated10000Faces(benchmark::State& state)
{
  // The library may call this function several times while it settles the iteration count; the
  // static generates the text just once.
  static const std::string text = acisGeneratedSheet(100, 100);
  drawBody(state, text, "10,000 planar faces");
}
BENCHMARK(BM_DrawGenerated10000Faces)->Unit(benchmark::kMillisecond);

void BM_MeshLargestSampleBody(benchmark::State& state)
{
  drawBody(state, largest().bytes, largest().from + " (" + std::to_string(largest().faces) + " faces)", true);
}
BENCHMARK(BM_MeshLargestSampleBody)->Unit(benchmark::kMillisecond);

void BM_MeshGenerated10000Faces(benchmark::State& state)
{
  static const std::string text = acisGeneratedSheet(100, 100);
  drawBody(state, text, "10,000 planar faces", true);
}
BENCHMARK(BM_MeshGenerated10000Faces)->Unit(benchmark::kMillisecond);

// A drawing of 1,000 solids in a grid: boxes and cylinders (whose side gets rulings).
struct Drawing
{
  // The database comes from this kit's host, so the kit is declared first and destroyed last.
  FrontEndKit kit;
  OdDbDatabasePtr db;
  Drawing()
  {
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true, 1);
    ACIS::File box, cylinder;
    box.buildBox(2, 2, 2);
    cylinder.buildFrustum(2, 1, 1, 1);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    // The solids stand 3 units apart in 25 rows of 40. Number 41 lands in column 1, row 1, at (3,
    // 3). Even numbers are boxes and odd ones cylinders, and as 40 is even, each column holds one
    // kind.
    for (int i = 0; i < 1000; ++i) {
      // Each solid placed by its own body transform.
      std::string text;
      (i % 2 ? cylinder : box).write(text, 700 | ACIS::File::kSat);
      // Nine numbers of an identity matrix, then the translation and a scale of 1: the solid is
      // moved and not turned.
      const std::string moved = "transform $-1 -1 1 0 0 0 1 0 0 0 1 " + std::to_string(3 * (i % 40)) + " " +
                                std::to_string(3 * (i / 40)) + " 0 1 no_rotate no_reflect no_shear #\n";
      // The search needs the body record exactly as written here, 28 characters long, with its
      // last pointer still $-1; the replacement below relies on that length. A solid whose text
      // lacks it is left out.
      const size_t body = text.find("body $-1 -1 $-1 $1 $-1 $-1 #");
      const size_t end = text.find("End-of-ACIS-data");
      if (body == std::string::npos || end == std::string::npos) continue;
      // The transform record goes last; the body names it by its index.
      size_t records = 0;
      // Counting starts with the line end of the header's last line, so the result is the old
      // number of records plus one. With 5 records it gives 6: the new record gets index 5 and the
      // header the count 6.
      for (size_t at = text.find('\n', text.find("1e-010")); at < end; at = text.find('\n', at + 1)) ++records;
      text.replace(body, 28, "body $-1 -1 $-1 $1 $-1 $" + std::to_string(records - 1) + " #");
      // Searched again, because the replacement above can change the text's length and shift the
      // position held in end.
      text.insert(text.find("End-of-ACIS-data"), moved);
      // The header counts the records: one more.
      const size_t count = text.find(' ');
      text.replace(count + 1, text.find(' ', count + 1) - count - 1, std::to_string(records));
      ACIS::File check;
      // The edited text must still parse; otherwise the process stops instead of timing a drawing
      // with broken solids.
      if (!check.read(text.data(), text.size())) std::abort();
      OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
      implOf(solid.get())->setAcisData(OdDbAcisBlock{true, false, text, {}});
      space->appendOdDbEntity(solid.get());
    }
  }
};

Drawing& drawing()
{
  static Drawing d;
  return d;
}

void BM_Pdf1000Solids(benchmark::State& state)
{
  for (auto _ : state) {
    PdfExportOptions options;
    options.database = drawing().db.get();
    OdMemoryStreamPtr out = OdMemoryStream::createNew(1 << 20);
    options.output = out;
    options.pages.append(PdfPage{OdString(u"Model"), PdfPageSetup()});
    if (exportPdf(options) != kPdfOk) state.SkipWithError("export failed");
    // Assigned, not added: the counter shows the size of one export, since each pass writes to its
    // own stream.
    state.counters["bytes"] = double(out->length());
  }
}
BENCHMARK(BM_Pdf1000Solids)->Unit(benchmark::kMillisecond);

void BM_Dxf1000Solids(benchmark::State& state)
{
  const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/brep_bench.dxf";
  for (auto _ : state) odDbWriteFile(drawing().db.get(), from_utf8(path), {kDbSaveDxf, kDbRelease2000, false, 16});
  // Every pass writes to the same path, so one removal after the loop clears the disk.
  std::remove(path.c_str());
}
BENCHMARK(BM_Dxf1000Solids)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
