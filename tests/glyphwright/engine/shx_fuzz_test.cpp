// Truncated and bit-flipped SHX files fed to the reader and, when they still parse, to the
// decompiler and the compiler. Nothing may crash or read outside the data (the test build
// runs under AddressSanitizer); every outcome is a result code.
#include "engine_test_util.h"

#include <memory>
#include <random>

#include "glyphwright/engine/shp_decompiler.h"

namespace {

// Parses an exact-size heap copy so that any read past the end is caught.
int parse_copy(const std::vector<uint8_t>& bytes, size_t size, font_slot* slot)
{
  std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
  std::copy(bytes.begin(), bytes.begin() + size, copy.get());
  std::string error;
  font_slot_clear(slot);
  int rc = parse_shx_image(copy.get(), size, slot, 1, &error);
  if (rc != 0) {
    EXPECT_FALSE(error.empty());
  }
  return rc;
}

void decompile_and_recompile(const font_slot& slot)
{
  for (int option = 0; option < 4; ++option) {
    gw_decompile_options options{};
    options.decompile_unicode_to_86 = option == 1;
    options.decompile_86_to_unicode = option == 2;
    options.decompile_bigfont_to_unicode = option == 3;
    std::string text, error;
    if (decompile_shx_slot(&slot, options, "fuzz.shx", &text, &error) != 0) continue;
    std::vector<uint8_t> out;
    gw_compile_info info{};
    int rc = compile_shp_text(text, &out, &info, &error);
    if (option == 0 && rc == 0) {
      // What decompiles without conversion compiles back; the bytes may differ only where
      // the damaged file was not in the compiler's layout.
      font_slot again;
      EXPECT_EQ(parse_copy(out, out.size(), &again), 0);
      EXPECT_EQ(again.codes.size(), slot.codes.size());
    }
  }
}

std::vector<std::vector<uint8_t>> seeds()
{
  std::vector<std::vector<uint8_t>> out;
  for (const std::string& name : fixture_names()) out.push_back(compile_ok(read_text(fixture_path(name))));
  if (!mc_data_dir().empty()) {
    for (const char* name : {"shx/netdxf-shape.shx", "shx/test_shape.shx"})
      out.push_back(as_bytes(read_text(mc_data_path(name))));
  }
  return out;
}

// Each cut of a font is refused with a message or read as a font of its first part: the
// definitions it reads lie inside the cut and are no more than the whole font's. The whole
// font reads and an empty one is refused.
TEST(ShxFuzz, EveryTruncationIsRefusedOrRead)
{
  for (const std::vector<uint8_t>& seed : seeds()) {
    font_slot whole;
    ASSERT_EQ(0, parse_copy(seed, seed.size(), &whole));
    int refused = 0;
    for (size_t size = 0; size < seed.size(); ++size) {
      font_slot slot;
      if (parse_copy(seed, size, &slot) != 0) {
        ++refused;
        continue;
      }
      EXPECT_LE(slot.defs.size(), whole.defs.size()) << "size " << size;
      for (const gw_shape_def& def : slot.defs) EXPECT_LE(size_t(def.offset) + def.length, size) << "size " << size;
      decompile_and_recompile(slot);
    }
    font_slot empty;
    EXPECT_NE(0, parse_copy(seed, 0, &empty));
    EXPECT_GT(refused, 0);
  }
}

TEST(ShxFuzz, BitFlipsAndByteNoiseNeverCrash)
{
  std::mt19937 random(20121215u);
  for (const std::vector<uint8_t>& seed : seeds()) {
    for (int round = 0; round < 1500; ++round) {
      std::vector<uint8_t> bytes = seed;
      int flips = 1 + int(random() % 4);
      for (int k = 0; k < flips; ++k) {
        size_t at = random() % bytes.size();
        if (random() % 3 == 0) bytes[at] = uint8_t(random());
        else bytes[at] ^= uint8_t(1u << (random() % 8));
      }
      font_slot slot;
      if (parse_copy(bytes, bytes.size(), &slot) == 0) {
        // Every definition lies inside the data.
        for (const gw_shape_def& def : slot.defs) EXPECT_LE(size_t(def.offset) + def.length, bytes.size());
        if (round % 5 == 0) decompile_and_recompile(slot);
      }
    }
  }
}

}  // namespace
