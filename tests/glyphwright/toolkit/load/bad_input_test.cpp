// Damaged input: truncated files, wrong sentinels and CRCs, table counts and section
// pointers that disagree with the data fail with the toolkit's error number, and a
// fuzz-style pass over truncated and bit-flipped copies never crashes or reads out of bounds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "../toolkit_fixture.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/format/bit_reader.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "load_support.h"
#include "tests/support/test_data.h"

namespace {

std::vector<uint8_t> bytes_of(const std::string& path)
{
  std::string s = read_file(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Saves the drawing as R2000 DWG at the path, frees it and parses the file into *f.
void save_and_parse_r2000(tk_drawing* d, const std::string& path, r13_file* f)
{
  ASSERT_EQ(save_drawing(d, path.c_str(), 0, 7, 0, 6, 0, 0), 1) << toolkit_last_error();
  free_drawing(d);
  f->b = bytes_of(path);
  ASSERT_EQ(r13_parse_header(f), 1);
  ASSERT_EQ(r13_parse_map(f), 1);
}

// Writes the bits over the image from the bit position on (most significant bit first).
void put_bits(uint8_t* p, size_t at, const std::vector<int>& bits)
{
  for (size_t j = 0; j < bits.size(); ++j) {
    uint8_t mask = uint8_t(0x80 >> ((at + j) % 8));
    p[(at + j) / 8] = uint8_t(bits[j] ? p[(at + j) / 8] | mask : p[(at + j) / 8] & ~mask);
  }
}

// The CRC after an object's data of `size` bytes that start `head` bytes into its frame.
void refresh_object_crc(uint8_t* frame, size_t head, size_t size)
{
  uint16_t crc = dwg_crc16(0xC0C1, frame, head + size);
  frame[head + size] = uint8_t(crc);
  frame[head + size + 1] = uint8_t(crc >> 8);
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

// The reader's sample drawing saved as DWG (dxf 0) or text DXF (dxf 1) of a release, read
// back; empty when the save failed.
std::vector<uint8_t> saved_sample(const std::string& path, int dxf, int16_t release)
{
  tk_drawing* d = make_reader_drawing(7);
  if (!d) return {};
  int ok = save_drawing(d, path.c_str(), dxf, release, 0, 6, 0, 0);
  free_drawing(d);
  return ok == 1 ? bytes_of(path) : std::vector<uint8_t>();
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
    const std::vector<uint8_t> good = saved_sample(scratch("extreme.dwg"), 0, release);
    ASSERT_GT(good.size(), header_size[release]) << toolkit_last_error();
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

// The R13-R2000 file header (preview address, code page, locator count, every locator's
// address and size, its CRC made good again), the sizes at the head of the framed sections,
// of the preview, of the first object map section, of the first object and of the second
// header.
TEST_F(ToolkitTest, ExtremeValuesInR13FamilyHeadersAreRefusedOrRead)
{
  for (int16_t release = 5; release <= 7; ++release) {
    SCOPED_TRACE("release code " + std::to_string(release));
    r13_file f;
    f.b = saved_sample(scratch("extreme.dwg"), 0, release);
    ASSERT_EQ(r13_parse_header(&f), 1);
    ASSERT_EQ(r13_parse_map(&f), 1);
    ASSERT_FALSE(f.map.empty());
    std::vector<field> fields = {{"preview address", 0x0D, 4}, {"code page", 0x13, 2}, {"locator count", 0x15, 4}};
    for (int i = 0; i < f.locators; ++i) {
      fields.push_back({"locator " + std::to_string(i) + " address", size_t(0x19 + 9 * i + 1), 4});
      fields.push_back({"locator " + std::to_string(i) + " size", size_t(0x19 + 9 * i + 5), 4});
    }
    fields.push_back({"header section size", size_t(f.seeker[0]) + 16, 4});
    fields.push_back({"classes section size", size_t(f.seeker[1]) + 16, 4});
    fields.push_back({"object map section size", size_t(f.seeker[2]), 2});
    fields.push_back({"preview size", size_t(f.preview) + 16, 4});
    fields.push_back({"first object size", size_t(f.map.front().offset), 2});
    size_t second = f.size[3] > 0 ? size_t(f.seeker[3]) + size_t(f.size[3]) : size_t(f.seeker[2]) + size_t(f.size[2]);
    fields.push_back({"second header size", second + 16, 4});
    const int locators = f.locators;
    auto mend = [locators](std::vector<uint8_t>& b) {
      static const uint16_t masks[3] = {0x8101, 0x3CC4, 0x8461};
      int n = int(le32(b, 0x15));
      if (n < 4 || n > 6) n = locators;  // the CRC then stands where the file's own count puts it
      dwg_crc16_store(b.data(), size_t(0x19 + 9 * n + 2), masks[n - 4]);
    };
    open_with_extremes(f.b, fields, mend, scratch("extreme_out.dxf"));
  }
}

// Text DXF of R12 and R2000: the first value of every 16- and 32-bit integer group (the
// counts of vertices, knots, paths, table entries and the flags beside them) in each kind
// of record.
TEST_F(ToolkitTest, ExtremeValuesInDxfCountGroupsAreRefusedOrRead)
{
  for (int16_t release : {4, 7}) {
    SCOPED_TRACE("release code " + std::to_string(release));
    const std::vector<uint8_t> saved = saved_sample(scratch("extreme.dxf"), 1, release);
    ASSERT_FALSE(saved.empty()) << toolkit_last_error();
    const std::string text(saved.begin(), saved.end());
    // Lines with their start offsets.
    std::vector<std::pair<size_t, std::string>> lines;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back({at, line});
      at = end + 1;
    }
    std::vector<size_t> targets;  // indices of value lines to replace
    std::vector<std::string> seen;
    std::string record;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
      int code = std::atoi(lines[i].second.c_str());
      if (code == 0) record = lines[i + 1].second;
      if (!((code >= 70 && code <= 79) || (code >= 90 && code <= 99))) continue;
      std::string key = record + "/" + std::to_string(code);
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
      seen.push_back(key);
      targets.push_back(i + 1);
    }
    ASSERT_GT(targets.size(), 20u);
    for (size_t k = 0; k < targets.size(); ++k) {
      size_t at = lines[targets[k]].first, length = lines[targets[k]].second.size();
      for (int64_t v : extreme_values(text.size())) {
        SCOPED_TRACE(seen[k] + " = " + std::to_string(v));
        std::string bad = text.substr(0, at) + std::to_string(v) + text.substr(at + length);
        open_and_use(std::vector<uint8_t>(bad.begin(), bad.end()), scratch("extreme_out.dxf"));
      }
    }
  }
}

// Bits of a DWG object, most significant bit of each byte first.
std::vector<int> bl_bits(int32_t v)
{
  std::vector<int> bits = {0, 0};  // the long written whole
  for (int i = 0; i < 4; ++i)
    for (int k = 7; k >= 0; --k) bits.push_back((uint32_t(v) >> (8 * i + k)) & 1);
  return bits;
}

// A spline whose knot and control-point counts a drawing cannot hold (above 32,767) is
// refused with a clear error instead of being kept with cut counts: the file's counts are
// moved from 32,767 and 32,767 to 35,767 and 31,767, so the values still fill the record.
TEST_F(ToolkitTest, DwgSplineCountsAboveWhatADrawingHoldsAreRefused)
{
  tk_drawing* d = make_sample_drawing(7);
  ASSERT_NE(d, nullptr);
  entity_header h;
  entity_body b;
  h.type = ET_SPLINE;
  init_entity(d, &h, &b);
  allocate_handle(d, &h.handle);
  b.ext().degree = 3;
  b.ext().knot_count = 32767;
  b.ext().ctrl_count = 32767;
  for (int i = 0; i < 32767 * 4; ++i) store_put_double(&b.data, 0.0);
  ASSERT_EQ(entity_list_add(d, entity_list_of(d, d->model_space), &h, &b), 1);
  r13_file f;
  save_and_parse_r2000(d, scratch("spline.dwg"), &f);
  if (HasFatalFailure()) return;
  tk_drawing* back = open_drawing_image(f.b.data(), f.b.size());
  ASSERT_NE(back, nullptr) << toolkit_last_error();  // the largest counts a drawing holds
  free_drawing(back);

  std::vector<int> want = bl_bits(32767), second = bl_bits(32767);
  want.insert(want.end(), second.begin(), second.end());
  int patched = 0;
  for (const r13_map_entry& m : f.map) {
    const uint8_t* data;
    size_t size;
    ASSERT_EQ(r13_object_at(&f, m.offset, &data, &size), 1);
    size_t head = size_t(data - &f.b[size_t(m.offset)]);
    uint8_t* p = &f.b[size_t(m.offset) + head];
    auto bit = [p](size_t i) { return (p[i / 8] >> (7 - i % 8)) & 1; };
    for (size_t at = 0; !patched && at + want.size() <= size * 8; ++at) {
      size_t k = 0;
      while (k < want.size() && bit(at + k) == want[k]) ++k;
      if (k < want.size()) continue;
      std::vector<int> now = bl_bits(35767), ctrl = bl_bits(31767);
      now.insert(now.end(), ctrl.begin(), ctrl.end());
      put_bits(p, at, now);
      refresh_object_crc(&f.b[size_t(m.offset)], head, size);
      patched = 1;
    }
    if (patched) break;
  }
  ASSERT_EQ(patched, 1) << "the spline's counts were not found";
  back = open_drawing_image(f.b.data(), f.b.size());
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(toolkit_last_error(), TKE_OUT_OF_RANGE);
  if (back) free_drawing(back);
}

// An R2000 record whose data ends early fails the load with "Bad object" and names the
// record: the data size of each LINE is cut, one bit at a time, down to its start.
TEST_F(ToolkitTest, UnreadableDwgRecordIsNamedInTheError)
{
  tk_drawing* d = make_sample_drawing(7);
  ASSERT_NE(d, nullptr);
  r13_file f;
  save_and_parse_r2000(d, scratch("short.dwg"), &f);
  if (HasFatalFailure()) return;
  int named = 0, lines = 0;
  for (const r13_map_entry& m : f.map) {
    const uint8_t* data;
    size_t size;
    ASSERT_EQ(r13_object_at(&f, m.offset, &data, &size), 1);
    dwg_bit_in in;
    in.open(data, size);
    if (in.bs() != 19) continue;
    ++lines;
    size_t at = in.pos;  // the data size in bits (RL)
    int32_t bits = in.rl();
    tk_handle handle = in.h();
    char want[64];
    std::snprintf(want, sizeof want, "Bad object (object %llX of type 19)", (unsigned long long)handle);
    for (int32_t cut = bits - 1; cut >= int32_t(at + 32) && !named; --cut) {
      std::vector<uint8_t> image = f.b;
      size_t head = size_t(data - f.b.data()) - size_t(m.offset);
      uint8_t* p = &image[size_t(m.offset) + head];
      std::vector<int> rl;  // RL: four raw bytes, low byte first
      for (int j = 0; j < 32; ++j) rl.push_back((uint32_t(cut) >> (8 * (j / 8) + 7 - j % 8)) & 1);
      put_bits(p, at, rl);
      refresh_object_crc(&image[size_t(m.offset)], head, size);
      tk_drawing* back = open_drawing_image(image.data(), image.size());
      if (back) {
        free_drawing(back);
        continue;
      }
      ASSERT_EQ(toolkit_last_error(), 201) << cut;
      if (std::string(toolkit_error_text(201)) == want) named = 1;
    }
    if (named) break;
  }
  ASSERT_GT(lines, 0);
  EXPECT_EQ(named, 1) << "no cut LINE record was named in the error";
}

// The same limit holds for DXF: a spline with 32,767 knots, control points or fit points reads
// back whole, one more of any of them is refused with the error the DWG reader gives.
TEST_F(ToolkitTest, DxfSplineCountsAboveWhatADrawingHoldsAreRefused)
{
  tk_drawing* d = make_sample_drawing(7);
  ASSERT_NE(d, nullptr);
  entity_header h;
  entity_body b;
  h.type = ET_SPLINE;
  init_entity(d, &h, &b);
  allocate_handle(d, &h.handle);
  b.ext().degree = 3;
  b.ext().knot_count = 32767;
  b.ext().ctrl_count = 32767;
  b.ext().fit_count = 32767;
  for (int i = 0; i < 32767 * 7; ++i) store_put_double(&b.data, 0.5);
  ASSERT_EQ(entity_list_add(d, entity_list_of(d, d->model_space), &h, &b), 1);
  std::string path = scratch("spline.dxf");
  ASSERT_EQ(save_drawing(d, path.c_str(), 1, 7, 0, 6, 1, 0), 1) << toolkit_last_error();
  free_drawing(d);
  const std::string text = read_file(path);
  tk_drawing* back = open_drawing_image(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  ASSERT_NE(back, nullptr) << toolkit_last_error();
  int found = 0;
  for (const entity_record& e : *entity_list_of(back, back->model_space))
    if (e.hdr.type == ET_SPLINE) {
      found = 1;
      EXPECT_EQ(e.body.ext().knot_count, 32767);
      EXPECT_EQ(e.body.ext().ctrl_count, 32767);
      EXPECT_EQ(e.body.ext().fit_count, 32767);
    }
  EXPECT_EQ(found, 1);
  free_drawing(back);
  // One more knot (40), control point (10, 20, 30) or fit point (11, 21, 31).
  for (const char* more : {" 40\r\n0.5\r\n", " 10\r\n0.5\r\n 20\r\n0.5\r\n 30\r\n0.5\r\n",
                           " 11\r\n0.5\r\n 21\r\n0.5\r\n 31\r\n0.5\r\n"}) {
    SCOPED_TRACE(more);
    std::string first(more, std::strchr(more, '\n') + 1);  // the group code line
    size_t at = text.find("\n" + first, text.find("\nSPLINE\r\n"));
    ASSERT_NE(at, std::string::npos);
    std::string bad = text.substr(0, at + 1) + more + text.substr(at + 1);
    tk_drawing* refused = open_drawing_image(reinterpret_cast<const uint8_t*>(bad.data()), bad.size());
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(toolkit_last_error(), TKE_OUT_OF_RANGE);
    if (refused) free_drawing(refused);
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
  // An entity record whose CRC fails is left out and the rest is read.
  bad = good;
  bad[entities_start + 5] ^= 0x10;
  tk_drawing* r = open_drawing_image(bad.data(), bad.size());
  ASSERT_NE(r, nullptr) << toolkit_last_error();
  tk_drawing* whole = open_drawing_image(good.data(), good.size());
  ASSERT_NE(whole, nullptr) << toolkit_last_error();
  EXPECT_EQ(entity_total(r) + 1, entity_total(whole));
  free_drawing(whole);
  free_drawing(r);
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
