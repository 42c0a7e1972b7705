// Fuzz target of Glyphwright's SHP compiler: the input is compiled as shape source text, and
// what it gives is read back by the SHX reader and its shapes run through the interpreter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_shapes.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/shp_compiler.h"
#include "glyphwright/engine/shx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<uint8_t> compiled;
  gw_compile_info info{};
  std::string error;
  if (compile_shp_text(text, &compiled, &info, &error) != 0) return 0;
  font_slot slot;
  font_slot_clear(&slot);
  if (parse_shx_image(compiled.data(), compiled.size(), &slot, 1, &error) != 0) return 0;
  fuzz_run_shapes(slot);
  return 0;
}
