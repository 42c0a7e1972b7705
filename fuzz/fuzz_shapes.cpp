// Shapes of a Glyphwright font run for the fuzz targets.
#include "fuzz/fuzz_shapes.h"

#include <cstddef>

#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/shape_interpreter.h"

namespace
{
// Drops every line and arc that the interpreter emits, so a run over a font exercises the decoding
// of its shape codes and keeps no geometry.
class NullSink : public gw_shape_sink
{
public:
  void line(double, double, double, double) override {}
  void arc(const gw_arc_event&) override {}
};
}  // namespace

static const size_t s_max_shapes = 400;

void fuzz_run_shapes(const font_slot& slot)
{
  NullSink sink;
  for (size_t i = 0; i < slot.defs.size() && i < s_max_shapes; ++i) {
    gw_interpreter_options options{};
    // Index 0 runs with 0, index 1 with 1, index 2 with 0 again.
    options.vertical = int(i % 2);
    gw_shape_result result{};
    run_shape_codes(&slot, slot.defs[i].code, 0, 0, &options, &sink, &result, nullptr);
  }
}
