// R13-R2000 DWG object framing: size word, type, bit size, handle, extended data,
// graphics, common entity data and handles, CRC.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/toolkit.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_r13.h"
#include "glyphwright/toolkit/save/dwg_r13/object_frame.h"
#include "tests/glyphwright/toolkit/dwg_writer_support.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace dwg_object_frame_testFile {

namespace {

typedef dwg_bit_reader bit_reader;

struct framed {
  uint32_t size;
  size_t data_at;
  std::vector<uint8_t> data;
  uint16_t crc;
};

// Splits one object from the file bytes at `at` and checks its CRC.
framed unframe(const std::vector<uint8_t>& f, size_t at)
{
  framed o{};
  uint16_t w = uint16_t(f.at(at) | f.at(at + 1) << 8);
  size_t ms = 2;
  o.size = w;
  if (w & 0x8000) {
    o.size = (w & 0x7FFF) + 0x8000u * uint16_t(f.at(at + 2) | f.at(at + 3) << 8);
    ms = 4;
  }
  o.data_at = at + ms;
  o.data.assign(f.begin() + long(o.data_at), f.begin() + long(o.data_at + o.size));
  o.crc = uint16_t(f.at(o.data_at + o.size) | f.at(o.data_at + o.size + 1) << 8);
  EXPECT_EQ(dwg_crc16(0xC0C1, f.data() + at, ms + o.size), o.crc);
  return o;
}

class DwgObjectTest : public DwgWriterTest {
 protected:
  // An object with only its start and end (no own data or handles), unframed again.
  framed write_bare(int16_t v, int16_t type, tk_handle own, const byte_store* xdata, const byte_store* graphics,
                    int is_entity)
  {
    save_target* t = open(v, "bare.dwg");
    if (!t) return framed{};
    EXPECT_EQ(dwg_begin_object(d_, t, type, own, xdata, graphics, is_entity), 1);
    bits_mark_handles(t);
    EXPECT_EQ(dwg_end_object(t, own, nullptr), 1);
    return unframe(close(t), 0);
  }
};

}  // namespace

// Worked by hand: BS 42 (01 00101010), RL bit size 60, H 0x01 0x05, BS 0 (10), pad.
TEST_F(DwgObjectTest, SmallestR2000ObjectBitForBit)
{
  save_target* t = open(7, "small.dwg");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(dwg_begin_object(d_, t, 42, 5, nullptr, nullptr, 0), 1);
  bits_mark_handles(t);
  dwg_map_pair p{};
  ASSERT_EQ(dwg_end_object(t, 5, &p), 1);
  std::vector<uint8_t> f = close(t);
  const std::vector<uint8_t> data = {0x4A, 0x8F, 0x00, 0x00, 0x00, 0x00, 0x41, 0x60};
  ASSERT_EQ(f.size(), 2 + data.size() + 2);
  EXPECT_EQ(f[0], 8);
  EXPECT_EQ(f[1], 0);
  EXPECT_EQ(std::vector<uint8_t>(f.begin() + 2, f.begin() + 10), data);
  framed o = unframe(f, 0);
  EXPECT_EQ(o.size, 8u);
  EXPECT_EQ(p.handle, 5u);
  EXPECT_EQ(p.offset, 0);
}

// In R13 and R14 the bit size follows the extended data (and an entity's graphics flag).
TEST_F(DwgObjectTest, BitSizeSlotByRelease)
{
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    save_target* t = open(v, "slot" + std::to_string(v) + ".dwg");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(dwg_begin_object(d_, t, 1, 0x1234, nullptr, nullptr, 1), 1);
    bits_put_bit(1);
    bits_mark_handles(t);
    bits_put_handle(0x77, 0x50);
    ASSERT_EQ(dwg_end_object(t, 0x1234, nullptr), 1);
    std::vector<uint8_t> f = close(t);
    framed o = unframe(f, 0);
    bit_reader r{o.data, 0};
    int code;
    EXPECT_EQ(r.bs(), 1);
    uint32_t size = 0;
    if (v == 7) size = r.rl();
    EXPECT_EQ(r.h(&code), 0x1234u);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(r.bs(), 0);        // no extended data
    EXPECT_EQ(r.bits(1), 0u);    // no graphics
    if (v != 7) size = r.rl();
    EXPECT_EQ(r.bits(1), 1u);
    EXPECT_EQ(size, r.pos);      // the handles start here
    EXPECT_EQ(r.h(&code), 0x77u);
    EXPECT_EQ(code, 5);
  }
}

// Sizes around the one-word limit; the larger objects outgrow the bit buffer and spill.
TEST_F(DwgObjectTest, ModularShortSizeAndSpilledData)
{
  struct row {
    size_t fill;
    size_t expect_size;
    size_t ms_len;
  };
  // Object data: BS 42 (10 bits), RL (32), H 0x01 0x05 (16), BS 0 (2) = 60 bits, then the fill
  // copied bit-shifted and one RC: 68 bits + fill bytes round up to fill + 9 bytes.
  const row rows[] = {{0x7FFF - 9, 0x7FFF, 2}, {0x8000 - 9, 0x8000, 4}, {40000, 40009, 4}};
  for (const row& rw : rows) {
    SCOPED_TRACE(rw.fill);
    save_target* t = open(7, "big.dwg");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(dwg_begin_object(d_, t, 42, 5, nullptr, nullptr, 0), 1);
    std::vector<uint8_t> fill(rw.fill);
    for (size_t i = 0; i < fill.size(); ++i) fill[i] = uint8_t(i * 7 + 3);
    ASSERT_EQ(bits_put_bytes(fill.data(), fill.size()), 1);
    bits_mark_handles(t);
    bits_put_rc(0xAB);
    ASSERT_EQ(dwg_end_object(t, 5, nullptr), 1);
    std::vector<uint8_t> f = close(t);
    framed o = unframe(f, 0);
    EXPECT_EQ(o.size, rw.expect_size);
    EXPECT_EQ(o.data_at, rw.ms_len);
    EXPECT_EQ(f.size(), rw.ms_len + o.size + 2);
    bit_reader r{o.data, 10};
    EXPECT_EQ(r.rl(), uint32_t(60 + 8 * rw.fill));
    r.pos = 60;
    for (size_t i = 0; i < fill.size(); i += 997) {
      r.pos = 60 + 8 * i;
      ASSERT_EQ(r.rc(), fill[i]);
    }
    r.pos = 60 + 8 * fill.size();
    EXPECT_EQ(r.rc(), 0xAB);
  }
}

// Application groups: BS size, H application (code 5), items; an unknown application fails.
TEST_F(DwgObjectTest, ExtendedDataGroups)
{
  appid_record* acad = find_appid_by_name(d_, "ACAD");
  layer_record* l0 = find_layer_by_name(d_, "0");
  ASSERT_TRUE(acad && l0);
  byte_store xd;
  ASSERT_TRUE(xdata_add_app(&xd, "ACAD"));
  ASSERT_TRUE(xdata_add_string(&xd, "AB"));
  ASSERT_TRUE(xdata_add_int16(&xd, 7));
  ASSERT_TRUE(xdata_add_layer(&xd, "0"));
  ASSERT_TRUE(xdata_add_brace(&xd, 1));   // "{"
  for (int16_t v : {5, 7}) {
    SCOPED_TRACE(v);
    framed o = write_bare(v, 42, 9, &xd, nullptr, 0);
    bit_reader r{o.data, 0};
    int code;
    r.bs();
    if (v == 7) r.rl();
    r.h(&code);
    std::vector<uint8_t> expect = {0x00, 2, 0, uint8_t(v == 5 ? 12 : 30), 'A', 'B', 70, 7, 0, 3};
    uint8_t hb[8];
    handle_to_bytes(l0->base.handle, hb);
    expect.insert(expect.end(), hb, hb + 8);
    expect.push_back(2);
    expect.push_back(0);
    ASSERT_EQ(r.bs(), int32_t(expect.size()));
    EXPECT_EQ(r.h(&code), acad->base.handle);
    EXPECT_EQ(code, 5);
    std::vector<uint8_t> got;
    for (size_t i = 0; i < expect.size(); ++i) got.push_back(r.rc());
    EXPECT_EQ(got, expect);
    EXPECT_EQ(r.bs(), 0);
  }
  byte_store bad;
  ASSERT_TRUE(xdata_add_app(&bad, "NO_SUCH_APP"));
  ASSERT_TRUE(xdata_add_int16(&bad, 1));
  save_target* t = open(7, "bad.dwg");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(dwg_begin_object(d_, t, 42, 9, &bad, nullptr, 0), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_APP_NOT_FOUND);
  close(t);
}

namespace {

struct entity_case {
  int16_t v;
  int16_t dwg_type;
  uint8_t mode;
  tk_handle prev, next;
  int ltype;              // 0 BYLAYER, 1 BYBLOCK, 2 own linetype
  size_t reactors;
  tk_handle xdict;
};

}  // namespace

// Common entity data and handles, read back field by field in the order of each release.
TEST_F(DwgObjectTest, CommonEntityDataAndHandles)
{
  ltype_record* cont = find_ltype_by_handle(d_, d_->continuous);
  layer_record* l0 = find_layer_by_name(d_, "0");
  ASSERT_TRUE(cont && l0);
  const tk_handle own = 0x40, owner = 0x30;
  const entity_case cases[] = {
      {7, 19, 2, 0x3F, 0x41, 0, 0, 0},        // neighbours own-1 and own+1: no links
      {7, 19, 0, 0x10, 0, 2, 2, 0x50},        // block entity, linetype, reactors, dictionary
      {7, 19, 1, 0, 0x42, 1, 0, 0},           // BYBLOCK: flags 01 and no reference
      {6, 19, 2, 0x3E, 0x45, 1, 1, 0x51},     // R14: BYBLOCK needs a reference
      {5, 19, 0, 0x3F, 0x41, 2, 2, 0x52},     // R13: reactors and dictionary dropped
      {5, 500, 2, 0x20, 0x60, 0, 1, 0},       // R13 class entity keeps its reactors
  };
  for (const entity_case& c : cases) {
    SCOPED_TRACE(int(&c - cases));
    entity_header h = entity_header();
    h.handle = own;
    h.layer = l0->base.handle;
    h.linetype = c.ltype == 0 ? d_->bylayer : c.ltype == 1 ? d_->byblock : cont->base.handle;
    h.colour = 3;
    h.linetype_scale = 1.0;
    h.flags = 4;
    h.lineweight = -1;
    for (size_t i = 0; i < c.reactors; ++i) h.reactors.push_back(0x70 + i);
    h.xdict = c.xdict;
    dwg_entity_links l{c.dwg_type, c.mode, owner, c.prev, c.next, 0, 0};
    dwg_entity_links_finish(d_, &h, &l);
    save_target* t = open(c.v, "ent.dwg");
    ASSERT_NE(t, nullptr);
    std::vector<dwg_xdict_owner> owners;
    ASSERT_EQ(dwg_begin_object(d_, t, c.dwg_type, own, nullptr, nullptr, 1), 1);
    ASSERT_EQ(dwg_put_entity_common(t, &h, &l), 1);
    bits_mark_handles(t);
    ASSERT_EQ(dwg_put_entity_handles(t, &h, &l, &owners), 1);
    ASSERT_EQ(dwg_end_object(t, own, nullptr), 1);
    std::vector<uint8_t> f = close(t);
    framed o = unframe(f, 0);
    bit_reader r{o.data, 0};
    int code;
    EXPECT_EQ(r.bs(), c.dwg_type);
    uint32_t size = c.v == 7 ? r.rl() : 0;
    EXPECT_EQ(r.h(&code), own);
    EXPECT_EQ(r.bs(), 0);
    EXPECT_EQ(r.bits(1), 0u);
    if (c.v != 7) size = r.rl();
    EXPECT_EQ(r.bits(2), c.mode);
    int keep_reactors = c.v >= 6 || c.dwg_type >= 498;
    EXPECT_EQ(r.bl(), keep_reactors ? int32_t(c.reactors) : 0);
    int no_links = c.prev == own - 1 && c.next == own + 1;
    if (c.v == 7) {
      EXPECT_EQ(r.bits(1), uint32_t(no_links));
      EXPECT_EQ(r.bs(), 3);
      EXPECT_EQ(r.bits(2), 1u);    // BD 1.0
      EXPECT_EQ(r.bits(2), c.ltype == 0 ? 0u : c.ltype == 1 ? 1u : 3u);
      EXPECT_EQ(r.bits(2), 0u);
      EXPECT_EQ(r.bs(), 1);
      EXPECT_EQ(r.rc(), uint8_t(lineweight_index(-1)));
    } else {
      EXPECT_EQ(r.bits(1), c.ltype == 0 ? 1u : 0u);
      EXPECT_EQ(r.bits(1), uint32_t(no_links));
      EXPECT_EQ(r.bs(), 3);
      EXPECT_EQ(r.bits(2), 1u);
      EXPECT_EQ(r.bs(), 1);
    }
    EXPECT_EQ(size, r.pos);
    if (c.mode == 0) {
      // Owner 0x30 below own 0x40: offset 0x10 coded 0xC.
      EXPECT_EQ(r.h(&code), own - owner);
      EXPECT_EQ(code, 0xC);
    }
    if (keep_reactors)
      for (size_t i = 0; i < c.reactors; ++i) {
        EXPECT_EQ(r.h(&code), 0x70 + i);
        EXPECT_EQ(code, 4);
      }
    EXPECT_EQ(r.h(&code), c.v == 5 ? 0u : c.xdict);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(owners.size(), size_t(c.v != 5 && c.xdict ? 1 : 0));
    auto neighbours = [&]() {
      if (no_links) return;
      for (tk_handle n : {c.prev, c.next}) {
        uint64_t got = r.h(&code);
        if (n == 0) {
          EXPECT_EQ(code, 4);
          EXPECT_EQ(got, 0u);
        } else if (n == own + 1 || n == own - 1) {
          EXPECT_EQ(code, n > own ? 6 : 8);
        } else if (n < own && own - n < n) {
          EXPECT_EQ(code, 0xC);
          EXPECT_EQ(got, own - n);
        } else if (n > own) {
          EXPECT_EQ(code, 0xA);   // offsets and handles here fit one byte
          EXPECT_EQ(got, n - own);
        } else {
          EXPECT_EQ(code, 4);     // no shorter than the handle itself: written absolute
          EXPECT_EQ(got, n);
        }
      }
    };
    if (c.v == 7) neighbours();
    EXPECT_EQ(r.h(&code), l0->base.handle);
    EXPECT_EQ(code, 5);
    int ltype_ref = c.v == 7 ? c.ltype == 2 : c.ltype != 0;
    if (ltype_ref) {
      EXPECT_EQ(r.h(&code), h.linetype);
      EXPECT_EQ(code, 5);
    }
    if (c.v != 7) neighbours();
    EXPECT_LE(o.data.size() * 8 - r.pos, 7u);   // nothing else but padding
  }
}

// Graphics: RL length, then the stored header replaced by length and chunk count.
TEST_F(DwgObjectTest, GraphicsCopiedWithChunkCount)
{
  byte_store g;
  const uint8_t head[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  store_append(&g, head, 8);
  const uint8_t c1[6] = {6, 0, 0, 0, 0x11, 0x22};
  const uint8_t c2[5] = {5, 0, 0, 0, 0x33};
  store_append(&g, c1, 6);
  store_append(&g, c2, 5);
  framed o = write_bare(6, 1, 0x21, nullptr, &g, 1);
  bit_reader r{o.data, 0};
  int code;
  r.bs();
  r.h(&code);
  r.bs();
  EXPECT_EQ(r.bits(1), 1u);
  EXPECT_EQ(r.rl(), 19u);
  EXPECT_EQ(r.rl(), 19u);
  EXPECT_EQ(r.rl(), 2u);
  for (uint8_t b : c1) EXPECT_EQ(r.rc(), b);
  for (uint8_t b : c2) EXPECT_EQ(r.rc(), b);
  uint32_t size = r.rl();
  EXPECT_EQ(size, uint32_t(r.pos));   // R14 bit size after the graphics
}

}  // namespace dwg_object_frame_testFile
}  // namespace
