// XRECORD data in R13-R2000 DWG files: each item packed by the kind of its group code, the
// byte count equal to the packed bytes, and xrecords of real DXF files read back group by group.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "glyphwright/toolkit/format/bit_reader.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/format/xrecord_data.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"
#include "tests/glyphwright/toolkit/dwg_sample_files.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace dwg_xrecord_testFile {

namespace {

// Starts an item; the value must follow in the form its tag announces: 'p' three doubles, 'r' one
// double, 'i' a 32-bit integer, 'h' a handle, 's' a 16-bit length and that many bytes.
void head(byte_store* s, int16_t code, char tag)
{
  store_put_i16(s, code);
  store_put_u8(s, uint8_t(tag));
}

// The length comes from `strlen`, so a text with a zero byte inside would be cut there.
void text_item(byte_store* s, int16_t code, const char* text)
{
  head(s, code, 's');
  store_put_i16(s, int16_t(std::strlen(text)));
  store_append(s, text, std::strlen(text));
}

// Takes ints so that characters, hex bytes and decimal numbers can stand in one list; each is cut
// to its low 8 bits. Group codes above 255 are split by hand: 300 is 44, 1.
std::vector<uint8_t> bytes_of(std::initializer_list<int> list)
{
  std::vector<uint8_t> out;
  for (int b : list) out.push_back(uint8_t(b));
  return out;
}

// Low byte first, as the packed data has it: 1.0 ends in F0 3F after six zero bytes.
std::vector<uint8_t> double_bytes(double x)
{
  uint64_t bits;
  std::memcpy(&bits, &x, 8);
  std::vector<uint8_t> out;
  for (int i = 0; i < 8; ++i) out.push_back(uint8_t(bits >> (8 * i)));
  return out;
}

// One group of an item list as DXF would carry it: points as three groups, numbers as
// numbers whatever tag they were kept under, texts and bytes as they are.
struct group {
  int code;
  // Tells which field holds the value: 1 for `num`, 0 for `text`.
  int numeric;
  double num;
  std::string text;
};

// Brings two item lists into one form, so that they compare equal even where loading chose another
// tag for the same value. It reads until no further code is left.
std::vector<group> groups_of(const byte_store& items)
{
  std::vector<group> out;
  store_reader r;
  store_open(&r, &items);
  int16_t code;
  while (store_read_i16(&r, &code)) {
    uint8_t tag = 0;
    store_read_u8(&r, &tag);
    xrecord_value_kind kind = xrecord_kind_of(code);
    // Decided by the group code and not by the tag; it matters for items kept as text, whose code
    // may still call for a number.
    int numeric = kind != XK_TEXT && kind != XK_BINARY && kind != XK_HANDLE && kind != XK_INT64;
    if (tag == 'p') {
      double p[3];
      store_read_3d(&r, p);
      // A point under code 10 becomes the groups 10, 20 and 30, the same as three separate reals
      // would give.
      for (int k = 0; k < 3; ++k) out.push_back({code + 10 * k, 1, p[k], ""});
    } else if (tag == 'r') {
      double v;
      store_read_double(&r, &v);
      out.push_back({code, 1, v, ""});
    } else if (tag == 'i') {
      int32_t v;
      store_read_i32(&r, &v);
      out.push_back({code, 1, double(v), ""});
    } else if (tag == 'h') {
      tk_handle h;
      store_read_handle(&r, &h);
      // Room for the 16 hex digits of a 64-bit handle and the terminating zero.
      char hex[17];
      handle_to_text(h, hex);
      out.push_back({code, 0, 0, hex});
    } else {
      int16_t n = 0;
      store_read_i16(&r, &n);
      // A negative length counts as zero, so nothing is read and the text stays empty.
      std::string s(size_t(n > 0 ? n : 0), '\0');
      if (n > 0) store_read(&r, &s[0], size_t(n));
      // Skipped only after its bytes have been read, so the reader stands at the next item.
      if (kind == XK_NONE) continue;   // a code no file can hold
      // A number kept as text is converted here: "16" under code 370 compares equal to an integer
      // item of 16.
      out.push_back({code, numeric, numeric ? std::strtod(s.c_str(), nullptr) : 0, numeric ? "" : s});
    }
  }
  return out;
}

// Used only in failure messages; texts are cut to 20 characters so that a group fits the buffer.
std::string describe(const std::vector<group>& g)
{
  std::string s;
  for (const group& x : g) {
    char buf[64];
    if (x.numeric) std::snprintf(buf, sizeof buf, "%d=%.10g ", x.code, x.num);
    else std::snprintf(buf, sizeof buf, "%d='%.20s' ", x.code, x.text.c_str());
    s += buf;
  }
  return s;
}

// Every group of `b` equal to that of `a` (numbers to 1e-12 relative).
void expect_same_groups(const std::vector<group>& a, const std::vector<group>& b, const std::string& what)
{
  // Without equal sizes the loop would index past the shorter list. The assertion leaves only this
  // helper; the calling test goes on.
  ASSERT_EQ(a.size(), b.size()) << what << "\n" << describe(a) << "\n" << describe(b);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].code, b[i].code) << what << " group " << i;
    // The added 1 keeps the tolerance above zero for values near 0; for 1000 it is about 1e-9.
    if (a[i].numeric) EXPECT_NEAR(a[i].num, b[i].num, 1e-12 * (std::fabs(a[i].num) + 1)) << what << " group " << i;
    else EXPECT_EQ(a[i].text, b[i].text) << what << " group " << i;
  }
}

// Class numbers belong to a drawing, so `d` must be the one that holds `o`. The first test keeps
// objects of kind 0 from matching a drawing where the number is 0.
int is_xrecord(const tk_drawing* d, const object_record& o)
{
  return d->class_numbers[KC_XRECORD] && o.kind == d->class_numbers[KC_XRECORD];
}

// The item bytes of the XRECORD object at `offset`.
std::vector<uint8_t> xrecord_bytes_at(const r13_file& f, int32_t offset)
{
  const uint8_t* data;
  size_t size;
  // An object that cannot be located gives an empty result, as does a byte count that does not
  // fit.
  if (!r13_object_at(&f, offset, &data, &size)) return {};
  dwg_bit_in in;
  in.open(data, size);
  in.bs();
  // Release 7 stores the object's size in bits directly after the type, the earlier ones only
  // after the extended data, so just one of the two reads takes place.
  if (f.version == 7) in.rl();
  in.h();
  // Extended data comes as blocks of size, application handle and bytes, ended by size 0. The cast
  // keeps sizes above 32767 from turning negative, and `bad` ends the loop on truncated data.
  for (int32_t n = uint16_t(in.bs()); n != 0 && !in.bad; n = uint16_t(in.bs())) {
    in.h();
    std::vector<uint8_t> skip(static_cast<size_t>(n));
    in.bytes(skip.data(), skip.size());
  }
  if (f.version != 7) in.rl();
  in.bl();
  int32_t n = in.bl();
  // Checked against the bits left before allocating, so a wrong count cannot ask for a huge
  // buffer.
  if (n < 0 || size_t(n) * 8 > in.left()) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(n));
  in.bytes(bytes.data(), bytes.size());
  return bytes;
}

int open_r13(const std::string& path, r13_file* f)
{
  // Each step needs the result of the one before: the bytes, then the header, then the object map.
  // The chain stops at the first that fails.
  return r13_read_file(path.c_str(), &f->b) && r13_parse_header(f) && r13_parse_map(f);
}

}  // namespace

// Each kind of value in the bytes the file holds: code (2 bytes), then the value.
TEST(DwgXrecordData, EachValueKindIsPackedByItsGroupCode)
{
  struct pack_case {
    const char* what;
    void (*fill)(byte_store*);
    std::vector<uint8_t> expected;
  };
  const std::vector<uint8_t> one = double_bytes(1.0), half = double_bytes(0.5), two = double_bytes(2.0);
  // A point carries its code once, followed by x, y and z: 2 + 24 bytes.
  std::vector<uint8_t> point = bytes_of({10, 0});
  for (const auto* p : {&one, &half, &two}) point.insert(point.end(), p->begin(), p->end());
  // The codes 220 and 230 do not appear: the three items are joined into one point under 210.
  std::vector<uint8_t> split = bytes_of({210, 0});   // x, y and z kept as three reals
  for (const auto* p : {&two, &one, &half}) split.insert(split.end(), p->begin(), p->end());
  std::vector<uint8_t> real = bytes_of({40, 0});
  real.insert(real.end(), half.begin(), half.end());
  // 460 is 256 + 204, hence the bytes 204 and 1.
  std::vector<uint8_t> text_real = bytes_of({204 & 0xFF, 1});   // 460 kept as text
  text_real.insert(text_real.end(), half.begin(), half.end());
  std::vector<uint8_t> angle = bytes_of({50, 0});
  // The file holds radians, so 90 degrees become about 1.5708. The comparison is byte for byte, so
  // the product has to match down to its last bit.
  std::vector<uint8_t> rad = double_bytes(90 * 0.017453292519943295);
  angle.insert(angle.end(), rad.begin(), rad.end());
  // Values are stored low byte first, in a width chosen by the code: 70000 is 0x11170 and gives 70
  // 11 01 00. Texts have a 16-bit length and then the byte 30, which is the second argument of
  // `xrecord_pack`; binary data has a one-byte length instead. Code 330 stores a handle as eight
  // bytes, code 5 as hex text.
  const pack_case cases[] = {
      {"text", [](byte_store* s) { text_item(s, 1, "hi"); }, bytes_of({1, 0, 2, 0, 30, 'h', 'i'})},
      {"empty text", [](byte_store* s) { text_item(s, 300, ""); }, bytes_of({44, 1, 0, 0, 30})},
      {"int16", [](byte_store* s) { head(s, 70, 'i'); store_put_i32(s, -2); }, bytes_of({70, 0, 0xFE, 0xFF})},
      {"int16 kept as text", [](byte_store* s) { text_item(s, 370, "16"); }, bytes_of({0x72, 1, 16, 0})},
      {"int32", [](byte_store* s) { head(s, 90, 'i'); store_put_i32(s, 70000); },
       bytes_of({90, 0, 0x70, 0x11, 0x01, 0x00})},
      {"int32 kept as text", [](byte_store* s) { text_item(s, 420, "256"); }, bytes_of({0xA4, 1, 0, 1, 0, 0})},
      {"int8", [](byte_store* s) { head(s, 280, 'i'); store_put_i32(s, 5); }, bytes_of({0x18, 1, 5})},
      {"bool", [](byte_store* s) { head(s, 290, 'i'); store_put_i32(s, 1); }, bytes_of({0x22, 1, 1})},
      {"real", [](byte_store* s) { head(s, 40, 'r'); store_put_double(s, 0.5); }, real},
      {"real kept as text", [](byte_store* s) { text_item(s, 460, "0.5"); }, text_real},
      {"angle in degrees", [](byte_store* s) { head(s, 50, 'r'); store_put_double(s, 90); }, angle},
      {"point",
       [](byte_store* s) {
         head(s, 10, 'p');
         for (double x : {1.0, 0.5, 2.0}) store_put_double(s, x);
       },
       point},
      {"point as three reals",
       [](byte_store* s) {
         // Items 210, 220 and 230 in a row, which the packer has to recognise as one point.
         int16_t code = 210;
         for (double x : {2.0, 1.0, 0.5}) {
           head(s, code, 'r');
           store_put_double(s, x);
           code = int16_t(code + 10);
         }
       },
       split},
      {"binary",
       [](byte_store* s) {
         // Binary data has the same tag as text; only the code 310 tells them apart.
         head(s, 310, 's');
         store_put_i16(s, 3);
         store_append(s, "\x01\x02\xFF", 3);
       },
       bytes_of({0x36, 1, 3, 1, 2, 0xFF})},
      {"handle", [](byte_store* s) { head(s, 330, 'h'); store_put_handle(s, 0x1A2B); },
       bytes_of({0x4A, 1, 0x2B, 0x1A, 0, 0, 0, 0, 0, 0})},
      {"handle text", [](byte_store* s) { head(s, 5, 'h'); store_put_handle(s, 0x1A2B); },
       bytes_of({5, 0, 4, 0, 30, '1', 'A', '2', 'B'})},
      {"code without a kind", [](byte_store* s) { text_item(s, 999, "note"); }, {}},
  };
  for (const pack_case& c : cases) {
    SCOPED_TRACE(c.what);
    byte_store items;
    c.fill(&items);
    std::vector<uint8_t> out;
    ASSERT_EQ(xrecord_pack(items, 30, &out), 1);
    EXPECT_EQ(out, c.expected);
    // Read back and packed again, the bytes stay the same.
    byte_store back;
    // The comparison is on bytes because the items may differ: a number kept as text can come back
    // as an integer. For the code without a kind, `out` is empty, and unpacking zero bytes must
    // succeed.
    ASSERT_EQ(xrecord_unpack(out.data(), out.size(), &back), 1);
    std::vector<uint8_t> again;
    ASSERT_EQ(xrecord_pack(back, 30, &again), 1);
    EXPECT_EQ(again, c.expected);
  }
}

TEST(DwgXrecordData, DamagedBytesAreRefused)
{
  const std::vector<uint8_t> cases[] = {
      bytes_of({1}),                      // half a code
      bytes_of({1, 0, 5, 0, 30, 'a'}),    // text shorter than its count
      bytes_of({40, 0, 1, 2, 3}),         // real cut short
      bytes_of({0xE7, 3, 0}),             // 999: no kind
      bytes_of({0x36, 1, 9, 1}),          // binary shorter than its count
  };
  for (const std::vector<uint8_t>& c : cases) {
    // A fresh store for each case, so nothing from an earlier one is left in it.
    byte_store items;
    EXPECT_EQ(xrecord_unpack(c.data(), c.size(), &items), 0);
  }
}

// Xrecords of real DXF files: in DWG of every release the byte count is the size of the
// packed items, which fill the data up to the handle references, and read back they carry
// the groups they were read with.
TEST_F(ToolkitTest, DwgXrecordsOfRealDxfFilesReadBackGroupByGroup)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files =
      sample_files_below({"dxf/ascii/r13", "dxf/ascii/r14", "dxf/ascii/r2000"});
  for (const char* f : {"dxf/binary/bin_dxf_r13.dxf", "dxf/binary/bin_dxf_r14.dxf", "dxf/binary/bin_dxf_r2000.dxf"})
    files.push_back(mc_data_path(f));
  int xrecords = 0;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    // The pointer owns the drawing, so it is freed even when an assertion leaves the test early.
    std::unique_ptr<tk_drawing, void (*)(tk_drawing*)> held(open_drawing(path.c_str()), free_drawing);
    tk_drawing* d = held.get();
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    // Holds pointers into `d->objects`, so that list must stay in place through the saves below.
    std::map<tk_handle, const object_record*> wanted;
    for (const object_record& o : d->objects)
      if (is_xrecord(d, o)) wanted[o.handle] = &o;
    for (int16_t v : {5, 6, 7}) {
      SCOPED_TRACE(v);
      std::string out = scratch("x" + std::to_string(v) + ".dwg");
      ASSERT_EQ(save_drawing(d, out.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
      std::unique_ptr<tk_drawing, void (*)(tk_drawing*)> again(open_drawing(out.c_str()), free_drawing);
      tk_drawing* r = again.get();
      ASSERT_NE(r, nullptr) << toolkit_last_error();
      // The saved file is examined twice: loaded as a drawing to compare the groups, and parsed
      // here as raw objects to check the byte count.
      r13_file f;
      ASSERT_TRUE(open_r13(out, &f));
      std::map<tk_handle, int32_t> offsets;
      for (const r13_map_entry& e : f.map) offsets[e.handle] = e.offset;
      size_t found = 0;
      for (const object_record& o : r->objects) {
        // Tested against `r`, since the reloaded drawing has class numbers of its own.
        if (!is_xrecord(r, o)) continue;
        auto w = wanted.find(o.handle);
        // Xrecords that the source drawing did not have are passed over; a lost one shows up
        // below, where `found` must equal the number wanted.
        if (w == wanted.end()) continue;
        ++found;
        std::string what = "xrecord " + std::to_string(o.handle);
        expect_same_groups(groups_of(w->second->items), groups_of(o.items), what);
        // The record: common part, BL byte count, the bytes, R2000's cloning flag, then handles.
        const uint8_t* data;
        size_t size;
        ASSERT_EQ(r13_object_at(&f, offsets[o.handle], &data, &size), 1) << what;
        dwg_bit_in in;
        in.open(data, size);
        in.bs();
        // The size in bits marks where the handle references begin. Only release 7 has it at this
        // place; for the others it is read after the extended data.
        int32_t bitsize = v == 7 ? in.rl() : 0;
        in.h();
        for (int32_t n = uint16_t(in.bs()); n != 0 && !in.bad; n = uint16_t(in.bs())) {
          in.h();
          std::vector<uint8_t> skip(static_cast<size_t>(n));
          in.bytes(skip.data(), skip.size());
        }
        if (v != 7) bitsize = in.rl();
        in.bl();
        int32_t count = in.bl();
        ASSERT_GE(count, 0) << what;
        std::vector<uint8_t> bytes(static_cast<size_t>(count));
        in.bytes(bytes.data(), bytes.size());
        byte_store back;
        EXPECT_EQ(xrecord_unpack(bytes.data(), bytes.size(), &back), 1) << what;
        if (v == 7) in.bs();
        EXPECT_FALSE(in.bad) << what;
        // Reading the counted bytes, and the flag of release 7, must end just where the references
        // start. A count one byte too small would leave the position 8 bits short.
        EXPECT_EQ(in.pos, size_t(bitsize)) << what << ": the byte count is not the size of the items";
        ++xrecords;
      }
      EXPECT_EQ(found, wanted.size());
    }
  }
  // Keeps the test from passing without having compared anything; an xrecord counts once for each
  // release it was saved in.
  EXPECT_GT(xrecords, 100);
}

// Xrecords of real DWG files saved again in their release keep their item bytes.
TEST_F(ToolkitTest, DwgXrecordsOfSampleDwgFilesKeepTheirBytes)
{
  MC_REQUIRE_DATA();
  int xrecords = 0;
  for (const std::string& path : sample_files_below({"dwg/r13", "dwg/r14", "dwg/r2000"})) {
    SCOPED_TRACE(path);
    std::unique_ptr<tk_drawing, void (*)(tk_drawing*)> held(open_drawing(path.c_str()), free_drawing);
    tk_drawing* d = held.get();
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    // `f` is the sample file and `g` its resaved copy; both are parsed raw, so the item bytes are
    // compared without conversion.
    r13_file f, g;
    ASSERT_TRUE(open_r13(path, &f));
    std::string out = scratch("again.dwg");
    ASSERT_EQ(save_drawing(d, out.c_str(), 0, f.version, 0, 6, 0, 0), 1) << toolkit_last_error();
    ASSERT_TRUE(open_r13(out, &g));
    std::map<tk_handle, int32_t> written;
    for (const r13_map_entry& e : g.map) written[e.handle] = e.offset;
    for (const object_record& o : d->objects) {
      if (!is_xrecord(d, o)) continue;
      // -1 stands for a handle that the sample's own map does not list; such xrecords have no
      // original bytes to compare.
      int32_t from = -1;
      for (const r13_map_entry& e : f.map)
        if (e.handle == o.handle) from = e.offset;
      // `count` also comes before the indexing below, which would otherwise insert offset 0 for a
      // missing handle.
      if (from < 0 || !written.count(o.handle)) continue;
      std::vector<uint8_t> before = xrecord_bytes_at(f, from);
      EXPECT_EQ(xrecord_bytes_at(g, written[o.handle]), before) << "xrecord " << o.handle;
      byte_store items;
      EXPECT_EQ(xrecord_unpack(before.data(), before.size(), &items), 1) << "xrecord " << o.handle;
      ++xrecords;
    }
  }
  // A lower bound on the xrecords compared, so that skipping them all cannot pass as success.
  EXPECT_GT(xrecords, 20);
}

}  // namespace dwg_xrecord_testFile
}  // namespace
