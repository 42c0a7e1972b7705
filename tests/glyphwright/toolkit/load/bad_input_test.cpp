// Damaged input: truncated files, wrong sentinels and CRCs, table counts and section
// pointers that disagree with the data fail with the toolkit's error number, and a
// fuzz-style pass over truncated and bit-flipped copies never crashes or reads out of bounds.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "../toolkit_fixture.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/writers/dwg/bit_writer.h"
#include "load_support.h"
#include "tests/support/test_data.h"

namespace {

std::vector<uint8_t> bytes_of(const std::string& path)
{
  std::string s = read_file(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

int32_t le32(const std::vector<uint8_t>& b, size_t at)
{
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

void put32(std::vector<uint8_t>& b, size_t at, int32_t v)
{
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

// Opens an image; a drawing that opens is saved once more to DXF (its records must be sound).
int open_and_use(const std::vector<uint8_t>& image, const std::string& out)
{
  tk_drawing* d = open_drawing_image(image.data(), image.size());
  if (!d) {
    EXPECT_GT(toolkit_last_error(), 0);
    return 0;
  }
  save_drawing(d, out.c_str(), 1, 7, 0, 6, 1, 0);
  free_drawing(d);
  return 1;
}

// Values that trip size and offset arithmetic: the ends of the 16- and 32-bit ranges, the
// R12 block-size flag bits and the file's own size give or take one.
std::vector<int64_t> extreme_values(size_t file_size)
{
  const int64_t n = int64_t(file_size);
  return {0, 1, -1, 0x7FFF, -0x8000, 0xFFFF, INT32_MAX, INT32_MIN, 0x3FFFFFFF, 0x40000000,
          0x7FFFFFF0, int64_t(0xC0000000u), n - 1, n, n + 1};
}

// A little-endian field of a file: where it lies and its width in bytes (2 or 4).
struct field {
  std::string what;
  size_t at;
  int width;
};

void put_le(std::vector<uint8_t>& b, size_t at, int width, int64_t v)
{
  for (int i = 0; i < width; ++i) b[at + size_t(i)] = uint8_t(uint64_t(v) >> (8 * i));
}

// Puts every extreme value into every field of a copy of `good`, lets `mend` make the copy's
// checksums good again, and opens it: a copy either opens and can be saved again, or is
// refused with an error number; it never crashes, reads outside the file or allocates
// memory the file cannot account for (the sanitizer build stops on all of these).
void open_with_extremes(const std::vector<uint8_t>& good, const std::vector<field>& fields,
                        const std::function<void(std::vector<uint8_t>&)>& mend, const std::string& out)
{
  for (const field& f : fields) {
    ASSERT_LE(f.at + size_t(f.width), good.size()) << f.what;
    for (int64_t v : extreme_values(good.size())) {
      SCOPED_TRACE(f.what + " = " + std::to_string(v));
      std::vector<uint8_t> bad = good;
      put_le(bad, f.at, f.width, v);
      if (mend) mend(bad);
      open_and_use(bad, out);
    }
  }
}

}  // namespace

// The header and size fields of the R12 family: the section addresses, the table
// descriptors, the header's record indices, the first entity's length and the first block
// record's definition address. The releases before R12 carry no CRC, so every value reaches
// the reader.
TEST_F(ToolkitTest, ExtremeValuesInR12FamilyHeadersAreRefusedOrRead)
{
  static const size_t descriptors[] = {0x2C, 0x36, 0x40, 0x4A, 0x54, 0x3EF, 0x500, 0x512, 0x522, 0x69F};
  static const int descriptor_release[] = {0, 0, 0, 0, 0, 3, 3, 4, 4, 4};
  static const size_t header_size[] = {929, 981, 1007, 1310, 1727};
  for (int16_t release = 0; release <= 4; ++release) {
    SCOPED_TRACE("release code " + std::to_string(release));
    tk_drawing* d = make_reader_drawing(7);
    ASSERT_NE(d, nullptr);
    std::string path = scratch("extreme.dwg");
    ASSERT_EQ(save_drawing(d, path.c_str(), 0, release, 0, 6, 0, 0), 1) << toolkit_last_error();
    free_drawing(d);
    const std::vector<uint8_t> good = bytes_of(path);
    ASSERT_GT(good.size(), header_size[release]);
    std::vector<field> fields = {{"entities start", 0x14, 4}, {"entities end", 0x18, 4},
                                 {"blocks start", 0x1C, 4},   {"blocks size", 0x20, 4},
                                 {"extras", 0x24, 4},         {"current layer", 0x14A, 2},
                                 {"current style", 0x18E, 2}, {"current linetype", 0x31D, 2}};
    for (int t = 0; t < 10; ++t) {
      if (release < descriptor_release[t]) continue;
      std::string name = "table " + std::to_string(t);
      fields.push_back({name + " record size", descriptors[t], 2});
      fields.push_back({name + " count", descriptors[t] + 2, 4});
      fields.push_back({name + " address", descriptors[t] + 6, 4});
    }
    size_t entities = size_t(le32(good, 0x14));
    ASSERT_LT(entities + 4, good.size());
    fields.push_back({"first entity length", entities + 2, 2});
    size_t blocks = size_t(le32(good, 0x2C + 6));
    fields.push_back({"first block record address", blocks + 1 + 32 + (release >= 4 ? 2 : 0), 4});
    auto mend = [release](std::vector<uint8_t>& b) {
      if (release == 4) dwg_crc16_store(b.data(), 1727, 0x6718);
    };
    open_with_extremes(good, fields, mend, scratch("extreme_out.dxf"));
  }
}

TEST_F(ToolkitTest, DamagedR12DwgFailsWithItsErrorNumber)
{
  tk_drawing* d = make_reader_drawing(7);
  ASSERT_NE(d, nullptr);
  std::string path = scratch("good.dwg");
  ASSERT_EQ(save_drawing(d, path.c_str(), 0, 4, 0, 6, 0, 0), 1) << toolkit_last_error();
  free_drawing(d);
  const std::vector<uint8_t> good = bytes_of(path);
  ASSERT_GT(good.size(), 2000u);
  const size_t layer_desc = 0x36, entities_start = le32(good, 0x14);
  struct row {
    const char* what;
    int32_t error;
    void (*damage)(std::vector<uint8_t>&, size_t entities);
  };
  const row rows[] = {
      {"header cut short", 184, [](std::vector<uint8_t>& b, size_t) { b.resize(600); }},
      {"header CRC", 185, [](std::vector<uint8_t>& b, size_t) { b[0x100] ^= 0x40; }},
      {"entity section past the end", 186,
       [](std::vector<uint8_t>& b, size_t) { put32(b, 0x18, int32_t(b.size() + 10)); }},
      {"layer count larger than the data", 186, [](std::vector<uint8_t>& b, size_t) { put32(b, 0x36 + 2, 4000); }},
      {"entity sentinel", 186, [](std::vector<uint8_t>& b, size_t e) { b[e - 3] ^= 1; }},
      {"entity record CRC", 187, [](std::vector<uint8_t>& b, size_t e) { b[e + 5] ^= 0x10; }},
  };
  for (const row& r : rows) {
    std::vector<uint8_t> bad = good;
    r.damage(bad, entities_start);
    // Header changes other than the CRC test itself need the header CRC made good again.
    if (r.error != 185 && r.error != 184) dwg_crc16_store(bad.data(), 1727, 0x6718);
    EXPECT_EQ(open_drawing_image(bad.data(), bad.size()), nullptr) << r.what;
    EXPECT_EQ(toolkit_last_error(), r.error) << r.what;
    EXPECT_STRNE(toolkit_error_text(toolkit_last_error()), "") << r.what;
  }
  // A table record's CRC.
  std::vector<uint8_t> bad = good;
  size_t layers = size_t(le32(good, layer_desc + 6));
  bad[layers + 3] ^= 0x20;
  EXPECT_EQ(open_drawing_image(bad.data(), bad.size()), nullptr);
  EXPECT_EQ(toolkit_last_error(), 189);
}

TEST_F(ToolkitTest, DamagedDxfFailsWithAnError)
{
  struct row {
    const char* what;
    std::string text;
  };
  const row rows[] = {
      {"not a drawing", "hello world\n"},
      {"letters in a group code", "0\nSECTION\n2\nHEADER\nX9\n$ACADVER\n"},
      {"section never ends", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n"},
      {"release newer than the toolkit reads", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1018\n0\nENDSEC\n0\nEOF\n"},
      {"line too long", "0\nSECTION\n2\nHEADER\n9\n$X\n1\n" + std::string(3000, 'a') + "\n0\nENDSEC\n0\nEOF\n"},
  };
  for (const row& r : rows) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(r.text.data());
    EXPECT_EQ(open_drawing_image(p, r.text.size()), nullptr) << r.what;
    EXPECT_GT(toolkit_last_error(), 0) << r.what;
  }
  EXPECT_EQ(open_drawing(scratch("missing.dxf").c_str()), nullptr);
  EXPECT_EQ(toolkit_last_error(), TKE_OPEN_FAILED);
}

TEST_F(ToolkitTest, TruncatedAndBitFlippedFilesNeverCrash)
{
  struct base {
    int kind;        // 0 DWG, 1 text DXF, 2 binary DXF
    int16_t release;
  };
  const base bases[] = {{0, 4}, {0, 2}, {1, 4}, {1, 7}, {2, 7}, {2, 4}};
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  int opened = 0, refused = 0;
  for (const base& b : bases) {
    tk_drawing* d = make_reader_drawing(7);
    ASSERT_NE(d, nullptr);
    std::string path = scratch("fuzz_base");
    ASSERT_EQ(save_drawing(d, path.c_str(), b.kind, b.release, 0, 6, b.kind, 0), 1) << toolkit_last_error();
    free_drawing(d);
    const std::vector<uint8_t> good = bytes_of(path);
    ASSERT_GT(good.size(), 100u);
    std::string out = scratch("fuzz_out.dxf");
    // Truncated at 40 places spread over the file.
    for (int i = 1; i <= 40; ++i) {
      std::vector<uint8_t> cut(good.begin(), good.begin() + long(good.size() * size_t(i) / 41));
      (open_and_use(cut, out) ? opened : refused)++;
    }
    // 120 copies with one to four bytes changed.
    for (int i = 0; i < 120; ++i) {
      std::vector<uint8_t> bad = good;
      int n = 1 + int(next() % 4);
      for (int k = 0; k < n; ++k) bad[next() % bad.size()] ^= uint8_t(1u << (next() % 8));
      (open_and_use(bad, out) ? opened : refused)++;
    }
  }
  // Both outcomes occur: damage in values opens, damage in structure is refused.
  EXPECT_GT(opened, 0);
  EXPECT_GT(refused, 0);
}

TEST_F(ToolkitTest, DamagedCopiesOfRealFilesNeverCrash)
{
  MC_REQUIRE_DATA();
  uint32_t seed = 777;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (const char* f : {"dwg/r12/entities-2d.dwg", "dwg/r12/INSERT1.DWG", "dxf/ascii/r12/cc_dxflib.dxf",
                        "dxf/binary/bin_dxf_r12.dxf", "dxf/binary/bin_dxf_r2000.dxf"}) {
    const std::vector<uint8_t> good = bytes_of(mc_data_path(f));
    ASSERT_GT(good.size(), 100u) << f;
    for (int i = 0; i < 60; ++i) {
      std::vector<uint8_t> bad = good;
      if (i % 3 == 0) bad.resize(size_t(next() % good.size()));
      for (int k = 0; k < 3 && !bad.empty(); ++k) bad[next() % bad.size()] ^= uint8_t(1u << (next() % 8));
      if (bad.empty()) continue;
      open_and_use(bad, scratch("real_fuzz.dxf"));
    }
  }
}
