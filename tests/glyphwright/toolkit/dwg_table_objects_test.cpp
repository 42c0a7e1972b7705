// R13-R2000 DWG table control objects and table records, read back bit by bit.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "glyphwright/toolkit/save_target.h"
#include "glyphwright/toolkit/toolkit.h"
#include "glyphwright/toolkit/writers/dwg/bit_writer.h"
#include "glyphwright/toolkit/writers/dwg_r13/dwg_r13.h"
#include "glyphwright/toolkit/writers/dwg_r13/object_frame.h"
#include "glyphwright/toolkit/writers/dwg_r13/table_objects.h"
#include "tests/glyphwright/toolkit/dwg_writer_support.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"

namespace {

typedef dwg_bit_reader reader;

class DwgTableTest : public DwgWriterTest {
 protected:
  save_target* open(int16_t v) { return DwgWriterTest::open(v, "tables" + std::to_string(v) + ".dwg"); }
  // Closes the file and returns the object's data after its size word (checking the CRC);
  // the reader stands after the object start (type, bit size, handle, extended data).
  reader finish(save_target* t, int16_t v, int16_t type, tk_handle own, uint32_t* bit_size)
  {
    std::vector<uint8_t> f = close(t);
    size_t size = size_t(f.at(0) | f.at(1) << 8);
    EXPECT_EQ(f.size(), size + 4);
    EXPECT_EQ(dwg_crc16(0xC0C1, f.data(), size + 2), uint16_t(f.at(size + 2) | f.at(size + 3) << 8));
    reader r{std::vector<uint8_t>(f.begin() + 2, f.begin() + 2 + long(size)), 0};
    EXPECT_EQ(r.bs(), type);
    if (v == 7) *bit_size = r.rl();
    uint8_t first;
    EXPECT_EQ(r.h(&first), own);
    EXPECT_EQ(first >> 4, 0);
    r.bs();
    if (v != 7) *bit_size = r.rl();
    return r;
  }
};

}  // namespace

// Entry counts and entries of the controls; blocks and linetypes end in two hard owners.
TEST_F(DwgTableTest, ControlObjects)
{
  d_->layers[0].base.deleted = 0;
  for (int16_t v : {5, 7}) {
    for (int table : {TBL_BLOCK, TBL_LAYER, TBL_LTYPE, TBL_VPORT, TBL_DIMSTYLE}) {
      SCOPED_TRACE(std::to_string(v) + "/" + std::to_string(table));
      save_target* t = open(v);
      ASSERT_NE(t, nullptr);
      dwg_map_pair p{};
      ASSERT_EQ(dwg_write_table_control(d_, t, table, &p), 1);
      EXPECT_EQ(p.handle, d_->table_handles[table]);
      uint32_t size = 0;
      reader r = finish(t, v, dwg_control_type(table), d_->table_handles[table], &size);
      EXPECT_EQ(r.bs(), 0);
      size_t n = table == TBL_BLOCK ? d_->blocks.size() : table == TBL_LAYER ? d_->layers.size()
               : table == TBL_LTYPE ? d_->ltypes.size() : table == TBL_VPORT ? d_->vports.size()
               : d_->dimstyles.size();
      int32_t count = int32_t(n);
      if (table == TBL_BLOCK || table == TBL_LTYPE) count -= 2;
      if (table == TBL_VPORT) count += 1;
      EXPECT_EQ(r.bl(), count);
      if (table == TBL_DIMSTYLE && v == 7) EXPECT_EQ(r.rc(), 0);
      EXPECT_EQ(size, r.pos);
      uint8_t first;
      EXPECT_EQ(r.h(&first), 0u);
      EXPECT_EQ(first, 0x40);
      EXPECT_EQ(r.h(&first), 0u);
      EXPECT_EQ(first, 0x30);
      if (table == TBL_VPORT) {
        EXPECT_EQ(r.h(&first), 0u);
        EXPECT_EQ(first, 0x20);
      }
      for (size_t i = 0; i < n; ++i) {
        tk_handle h = r.h(&first);
        int hard = (table == TBL_BLOCK || table == TBL_LTYPE) && i + 2 >= n;
        EXPECT_EQ(first >> 4, hard ? 3 : 2);
        EXPECT_NE(h, 0u);
      }
      EXPECT_LT(r.b.size() * 8 - r.pos, 8u);
    }
  }
}

TEST_F(DwgTableTest, BlockControlOfANewDrawingHasCountZero)
{
  ASSERT_EQ(d_->blocks.size(), 2u);
  save_target* t = open(7);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(dwg_write_table_control(d_, t, TBL_BLOCK, nullptr), 1);
  uint32_t size = 0;
  reader r = finish(t, 7, 48, d_->table_handles[TBL_BLOCK], &size);
  EXPECT_EQ(r.bs(), 0);
  EXPECT_EQ(r.bl(), 0);
  uint8_t first;
  r.h(&first);
  r.h(&first);
  EXPECT_EQ(r.h(&first), d_->blocks[0].base.handle);
  EXPECT_EQ(first >> 4, 3);
  EXPECT_EQ(r.h(&first), d_->blocks[1].base.handle);
  EXPECT_EQ(first >> 4, 3);
}

TEST_F(DwgTableTest, ViewportHeaderControlAndErasedRecords)
{
  appid_record a = d_->appids[0];
  ASSERT_EQ(allocate_handle(d_, &a.base.handle), 1);
  std::strcpy(a.base.name, "SECOND");
  ASSERT_EQ(add_appid(d_, &a, ADD_LAST), 1);
  d_->appids.back().base.deleted = 1;
  save_target* t = open(6);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(dwg_write_table_control(d_, t, TBL_APPID, nullptr), 1);
  uint32_t size = 0;
  reader r = finish(t, 6, 66, d_->table_handles[TBL_APPID], &size);
  r.bs();
  EXPECT_EQ(r.bl(), int32_t(d_->appids.size()));
  uint8_t first;
  r.h(&first);
  r.h(&first);
  for (size_t i = 0; i + 1 < d_->appids.size(); ++i) EXPECT_EQ(r.h(&first), d_->appids[i].base.handle);
  EXPECT_EQ(r.h(&first), 0u);   // erased: the null soft owner
  EXPECT_EQ(first, 0x20);

  for (size_t n : {size_t(0), size_t(3)}) {
    std::vector<tk_handle> map;
    for (size_t i = 0; i < n; ++i) map.push_back(0x300 + i);
    save_target* t2 = open(7);
    ASSERT_NE(t2, nullptr);
    ASSERT_EQ(dwg_write_vp_header_control(t2, 0x2FF, map, nullptr), 1);
    reader q = finish(t2, 7, 70, 0x2FF, &size);
    q.bs();
    EXPECT_EQ(q.bl(), int32_t(n));
    q.h(&first);
    q.h(&first);
    for (size_t i = 0; i < n; ++i) {
      EXPECT_EQ(q.h(&first), 0x300 + i);
      EXPECT_EQ(first >> 4, 2);
    }
    EXPECT_LT(q.b.size() * 8 - q.pos, 8u);
  }
}

// Layer flags and colour by release: off from a negative colour, no plot bit for DefPoints.
TEST_F(DwgTableTest, LayerRecords)
{
  struct row {
    const char* name;
    int16_t colour;
    uint8_t flags;
    uint8_t plot;
    int16_t lineweight;
  };
  const row rows[] = {{"WALLS", -7, 1 | 4, 1, 25}, {"defpoints", 3, 2, 1, -3}, {"DOORS", 5, 0, 0, -1}};
  for (const row& w : rows) {
    layer_record l = d_->layers[0];
    ASSERT_EQ(allocate_handle(d_, &l.base.handle), 1);
    std::strcpy(l.base.name, w.name);
    l.colour = w.colour;
    l.base.flags = w.flags;
    l.plot = w.plot;
    l.lineweight = w.lineweight;
    ASSERT_EQ(add_layer(d_, &l, ADD_LAST), 1);
    const layer_record& s = d_->layers.back();
    for (int16_t v : {6, 7}) {
      SCOPED_TRACE(std::string(w.name) + " " + std::to_string(v));
      save_target* t = open(v);
      ASSERT_NE(t, nullptr);
      std::vector<dwg_xdict_owner> owners;
      ASSERT_EQ(dwg_write_layer(d_, t, &s, int32_t(d_->layers.size() - 1), &owners, nullptr), 1);
      uint32_t size = 0;
      reader r = finish(t, v, 51, s.base.handle, &size);
      EXPECT_EQ(r.bl(), 0);
      std::string name = r.t();
      if (v == 7) EXPECT_EQ(name, w.name);
      else EXPECT_EQ(tk_stricmp(name.c_str(), w.name), 0);
      EXPECT_EQ(r.bits(1), 0u);
      EXPECT_EQ(r.bs(), 0);    // created records: xref index -1, written plus one
      EXPECT_EQ(r.bits(1), 0u);
      int off = w.colour < 0;
      if (v == 7) {
        int plot = w.plot && tk_stricmp(w.name, "DefPoints") != 0;
        int expect = (w.flags & 1) + off * 2 + ((w.flags & 2) ? 4 : 0) + ((w.flags & 4) ? 8 : 0) + plot * 16 +
                     lineweight_index(w.lineweight) * 32;
        EXPECT_EQ(r.bs(), expect);
      } else {
        EXPECT_EQ(r.bits(1), uint32_t(w.flags & 1));
        EXPECT_EQ(r.bits(1), uint32_t(off));
        EXPECT_EQ(r.bits(1), (w.flags & 2) ? 1u : 0u);
        EXPECT_EQ(r.bits(1), (w.flags & 4) ? 1u : 0u);
      }
      EXPECT_EQ(r.bs(), w.colour < 0 ? -w.colour : w.colour);
      EXPECT_EQ(size, r.pos);
      uint8_t first;
      tk_handle owner = r.h(&first);
      tk_handle control = d_->table_handles[TBL_LAYER];
      if ((first >> 4) == 0xC) EXPECT_EQ(owner, s.base.handle - control);
      else if ((first >> 4) == 8) EXPECT_EQ(control, s.base.handle - 1);
      else EXPECT_EQ(owner, control);
      r.h(&first);
      EXPECT_EQ(first, 0x30);   // no dictionary
      r.h(&first);
      EXPECT_EQ(first, 0x50);   // no xref block
      if (v == 7) {
        EXPECT_EQ(r.h(&first), s.plot_style);
        EXPECT_EQ(first >> 4, 5);
      }
      EXPECT_EQ(r.h(&first), s.linetype ? s.linetype : d_->continuous);
      EXPECT_EQ(first >> 4, 5);
      EXPECT_TRUE(owners.empty());
    }
  }
}

TEST_F(DwgTableTest, StyleAndApplicationRecords)
{
  style_record s = d_->styles[0];
  s.base.flags = 4 | 16;
  s.height = 2.5;
  s.width_factor = 0.8;
  s.gen_flags = 2;
  std::strcpy(s.font, "romans.shx");
  std::strcpy(s.bigfont, "");
  s.base.xdict = 0x999;
  save_target* t = open(7);
  ASSERT_NE(t, nullptr);
  std::vector<dwg_xdict_owner> owners;
  ASSERT_EQ(dwg_write_style(d_, t, &s, 0, &owners, nullptr), 1);
  uint32_t size = 0;
  reader r = finish(t, 7, 53, s.base.handle, &size);
  r.bl();
  EXPECT_EQ(r.t(), s.base.name);
  EXPECT_EQ(r.bits(1), 0u);
  r.bs();
  EXPECT_EQ(r.bits(1), 1u);   // xref dependent (flag 16)
  EXPECT_EQ(r.bits(1), 0u);
  EXPECT_EQ(r.bits(1), 1u);   // vertical
  EXPECT_EQ(r.bd(), 2.5);
  EXPECT_EQ(r.bd(), 0.8);
  EXPECT_EQ(r.bd(), s.oblique);
  EXPECT_EQ(r.rc(), 2);
  EXPECT_EQ(r.bd(), s.last_height);
  EXPECT_EQ(r.t(), "romans.shx");
  EXPECT_EQ(r.t(), "");
  EXPECT_EQ(size, r.pos);
  uint8_t first;
  r.h(&first);
  EXPECT_EQ(r.h(&first), 0x999u);
  EXPECT_EQ(first >> 4, 3);
  ASSERT_EQ(owners.size(), 1u);
  EXPECT_EQ(owners[0].dictionary, 0x999u);

  appid_record a = d_->appids[0];
  a.base.flags = 16;
  t = open(5);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(dwg_write_appid(d_, t, &a, 0, nullptr, nullptr), 1);
  r = finish(t, 5, 67, a.base.handle, &size);
  r.bl();
  EXPECT_EQ(r.t(), "ACAD");
  r.bits(1);
  r.bs();
  EXPECT_EQ(r.bits(1), 0u);   // xref-dependent bit always clear
  EXPECT_EQ(r.rc(), 0);
  EXPECT_EQ(size, r.pos);
}
