// Speed of the hidden-line remover: a grid of faces with lines in front of and behind it, the
// lines split where the faces cover them (the grid's edges are lines too). The counter
// "segments" is the line segments decided per second, collecting included; the arguments are
// the grid's side (faces = 2 * side^2) and the count of lines besides the grid's edges.
#include <benchmark/benchmark.h>
#include <vector>
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/nodes/OdGiHLRemover.h"

namespace
{
class CountingSink : public OdGiEmptyGeometry
{
public:
  long long pairs = 0;
  void emitPolyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override
  {
    ++pairs;
  }
};

void HiddenLines(benchmark::State& state)
{
  const int side = int(state.range(0)), lines = int(state.range(1));
  std::vector<OdGePoint3d> grid;
  for (int r = 0; r <= side; ++r)
    for (int c = 0; c <= side; ++c) grid.push_back(OdGePoint3d(c, r, 0.01 * ((r * 7 + c * 3) % 11)));
  std::vector<OdGePoint3d> ends;
  for (int i = 0; i < lines; ++i) {
    const double x = (i * 7919) % (side * 97) / 100.0, y = (i * 104729) % (side * 97) / 100.0;
    const double z = (i % 3) ? -1.0 : 1.0;
    ends.push_back(OdGePoint3d(x, y, z));
    ends.push_back(OdGePoint3d(x + 2.5, y + 1.5, z * 0.5));
  }
  long long decided = 0;
  for (auto _ : state) {
    OdGiHLRemoverPtr hlr = OdGiHLRemover::createObject();
    CountingSink sink;
    OdGiConveyorEntryPoint entry;
    hlr->output().setDestination(sink);
    hlr->input().addSource(entry);
    hlr->enable(true);
    entry.destination().emitMesh(side + 1, side + 1, grid.data(), nullptr, nullptr, nullptr);
    for (int i = 0; i < lines; ++i) entry.destination().emitPolyline(2, &ends[2 * size_t(i)], nullptr, nullptr, -1);
    hlr->process();
    hlr->input().removeSource(entry);
    decided += lines + 2LL * side * (side + 1);   // the lines and the mesh's edges
    benchmark::DoNotOptimize(sink.pairs);
  }
  state.counters["segments"] = benchmark::Counter(double(decided), benchmark::Counter::kIsRate);
}
BENCHMARK(HiddenLines)->Args({100, 10000})->Args({300, 100000})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
