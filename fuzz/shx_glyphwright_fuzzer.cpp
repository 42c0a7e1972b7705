// Fuzz target of Glyphwright's SHX reader: the input is parsed as a font file, every shape is
// run through the interpreter, and the font is decompiled to shape source and compiled back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_shapes.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/shp_compiler.h"
#include "glyphwright/engine/shp_decompiler.h"
#include "glyphwright/engine/shx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // A copy of exactly the input's size, so that a read past its end is seen.
  std::vector<uint8_t> bytes(data, data + size);
  font_slot slot;
  font_slot_clear(&slot);
  std::string error;
  if (parse_shx_image(bytes.data(), bytes.size(), &slot, 1, &error) != 0) return 0;
  fuzz_run_shapes(slot);
  // The kind conversions are chosen by the input's length, so that each has its share.
  gw_decompile_options options{};
  options.comment_shp = int(size & 1);
  options.decompile_unicode_to_86 = int((size >> 1) & 1);
  options.decompile_86_to_unicode = int((size >> 2) & 1);
  options.decompile_bigfont_to_unicode = int((size >> 3) & 1);
  std::string text;
  if (decompile_shx_slot(&slot, options, "fuzz.shx", &text, &error) != 0) return 0;
  std::vector<uint8_t> compiled;
  gw_compile_info info{};
  compile_shp_text(text, &compiled, &info, &error);
  return 0;
}
