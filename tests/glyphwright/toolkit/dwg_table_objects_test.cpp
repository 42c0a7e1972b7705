// R13-R2000 DWG table control objects and table records, read back bit by bit.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/toolkit.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_r13.h"
#include "glyphwright/toolkit/save/dwg_r13/object_frame.h"
#include "glyphwright/toolkit/save/dwg_r13/table_objects.h"
#include "tests/glyphwright/toolkit/dwg_writer_support.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"

namespace {

// All the tests in this document read written objects through this bit reader. Each read moves its
// position on, so reads whose value is discarded still matter: dropping or adding one shifts every
// later field. Handle reads return the value and hand back the first byte, with the reference code
// in its high four bits and the number of value bytes in its low four, so 0x30 is code 3 with no
// bytes, a null hard owner.
typedef dwg_bit_reader reader;

// The drawing d_ and the byte access through close come from the base fixture; this class adds the
// checks common to every table object.
class DwgTableTest : public DwgWriterTest {
 protected:
  // The release number goes into the file name, so the loops over releases write to separate
  // files.
  save_target* open(int16_t v) { return DwgWriterTest::open(v, "tables" + std::to_string(v) + ".dwg"); }
  // Closes the file and returns the object's data after its size word (checking the CRC);
  // the reader stands after the object start (type, bit size, handle, extended data).
  reader finish(save_target* t, int16_t v, int16_t type, tk_handle own, uint32_t* bit_size)
  {
    std::vector<uint8_t> f = close(t);
    size_t size = size_t(f.at(0) | f.at(1) << 8);
    // The four bytes beyond the size are the size word in front and the CRC behind.
    EXPECT_EQ(f.size(), size + 4);
    // The CRC covers the size word as well as the data, hence size + 2 bytes from the start of the
    // file, and is stored low byte first.
    EXPECT_EQ(dwg_crc16(0xC0C1, f.data(), size + 2), uint16_t(f.at(size + 2) | f.at(size + 3) << 8));
    // The copy starts after the size word, so bit position 0 is the object type. The bit size is
    // counted from there too, which lets the tests compare it directly with the reader's position.
    reader r{std::vector<uint8_t>(f.begin() + 2, f.begin() + 2 + long(size)), 0};
    EXPECT_EQ(r.bs(), type);
    // Release 7 stores the bit size straight after the type, the earlier releases only after the
    // extended data size, so exactly one of the two reads runs.
    if (v == 7) *bit_size = r.rl();
    uint8_t first;
    EXPECT_EQ(r.h(&first), own);
    // The object's own handle carries code 0, unlike the references in the handle part.
    EXPECT_EQ(first >> 4, 0);
    r.bs();
    if (v != 7) *bit_size = r.rl();
    return r;
  }
};


// Entry counts and entries of the controls; blocks and linetypes end in two hard owners.
TEST_F(DwgTableTest, ControlObjects)
{
  // An erased record is written as a null handle, which would break the check below that every
  // entry is nonzero.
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
      // The last two entries of these tables are written as hard owners and left out of the count,
      // so a block table of two records gives a count of 0 but still two handles.
      if (table == TBL_BLOCK || table == TBL_LTYPE) count -= 2;
      // The viewport control carries one extra null entry ahead of the real ones and counts it:
      // one viewport gives 2.
      if (table == TBL_VPORT) count += 1;
      EXPECT_EQ(r.bl(), count);
      if (table == TBL_DIMSTYLE && v == 7) {
        EXPECT_EQ(r.rc(), 0);
      }
      // The bit size marks where the data ends and the handles begin, so equality here proves that
      // no data field was missed or read twice.
      EXPECT_EQ(size, r.pos);
      uint8_t first;
      EXPECT_EQ(r.h(&first), 0u);
      // Null soft pointer to the owner: code 4, no value bytes. The next handle, 0x30, is the
      // absent extension dictionary.
      EXPECT_EQ(first, 0x40);
      EXPECT_EQ(r.h(&first), 0u);
      EXPECT_EQ(first, 0x30);
      if (table == TBL_VPORT) {
        EXPECT_EQ(r.h(&first), 0u);
        EXPECT_EQ(first, 0x20);
      }
      for (size_t i = 0; i < n; ++i) {
        tk_handle h = r.h(&first);
        // Adding 2 to i instead of subtracting from n avoids unsigned wraparound in tables shorter
        // than two.
        int hard = (table == TBL_BLOCK || table == TBL_LTYPE) && i + 2 >= n;
        EXPECT_EQ(first >> 4, hard ? 3 : 2);
        EXPECT_NE(h, 0u);
      }
      // Only the padding to a byte boundary may remain. The subtraction is unsigned, so reading
      // past the end wraps to a huge number and fails too.
      EXPECT_LT(r.b.size() * 8 - r.pos, 8u);
    }
  }
}

TEST_F(DwgTableTest, BlockControlOfANewDrawingHasCountZero)
{
  // With exactly two blocks, both fall under the uncounted hard owners, which is what makes the
  // expected count 0.
  ASSERT_EQ(d_->blocks.size(), 2u);
  save_target* t = open(7);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(dwg_write_table_control(d_, t, TBL_BLOCK, nullptr), 1);
  uint32_t size = 0;
  reader r = finish(t, 7, 48, d_->table_handles[TBL_BLOCK], &size);
  EXPECT_EQ(r.bs(), 0);
  EXPECT_EQ(r.bl(), 0);
  uint8_t first;
  // These two reads step over the owner and the dictionary to reach the entries.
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
  // The flag is set on the record in the table; changing the local a after the add would not reach
  // it.
  d_->appids.back().base.deleted = 1;
  save_target* t = open(6);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(dwg_write_table_control(d_, t, TBL_APPID, nullptr), 1);
  uint32_t size = 0;
  reader r = finish(t, 6, 66, d_->table_handles[TBL_APPID], &size);
  r.bs();
  // The erased record still counts, so the count and the number of handles stay in step.
  EXPECT_EQ(r.bl(), int32_t(d_->appids.size()));
  uint8_t first;
  r.h(&first);
  r.h(&first);
  for (size_t i = 0; i + 1 < d_->appids.size(); ++i) EXPECT_EQ(r.h(&first), d_->appids[i].base.handle);
  EXPECT_EQ(r.h(&first), 0u);   // erased: the null soft owner
  EXPECT_EQ(first, 0x20);

  // The empty list checks that a control without entries still has its owner and dictionary
  // handles and nothing after them.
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
  // The rows cover a negative colour with two flags, the unplotted layer name in lower case with
  // its plot value set, and a plain layer with plotting off.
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
    // Taken after the add, since growing the vector can move its records; the writer is given the
    // stored record and its index.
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
        // Release 7 packs the states into one number. WALLS has flags 5 and colour -7: 1 for flag
        // 1, 2 for off, 8 for flag 4 and 16 for plot make 27, plus its lineweight index times 32.
        // For defpoints only flag 2 counts, giving 4 plus the lineweight part.
        int expect = (w.flags & 1) + off * 2 + ((w.flags & 2) ? 4 : 0) + ((w.flags & 4) ? 8 : 0) + plot * 16 +
                     lineweight_index(w.lineweight) * 32;
        EXPECT_EQ(r.bs(), expect);
      } else {
        // Before release 7 the same states are four single bits, and plot and lineweight are not
        // written.
        EXPECT_EQ(r.bits(1), uint32_t(w.flags & 1));
        EXPECT_EQ(r.bits(1), uint32_t(off));
        EXPECT_EQ(r.bits(1), (w.flags & 2) ? 1u : 0u);
        EXPECT_EQ(r.bits(1), (w.flags & 4) ? 1u : 0u);
      }
      // The sign was already spent on the off state, so -7 is stored as 7.
      EXPECT_EQ(r.bs(), w.colour < 0 ? -w.colour : w.colour);
      EXPECT_EQ(size, r.pos);
      uint8_t first;
      tk_handle owner = r.h(&first);
      tk_handle control = d_->table_handles[TBL_LAYER];
      // The control may be written relative to the record's own handle. With code 12 the value is
      // the distance back to it, so a record 0x10 under control 2 would store 0xE; code 8 means
      // own handle minus one and has no value; other codes hold the handle itself.
      if ((first >> 4) == 0xC) EXPECT_EQ(owner, s.base.handle - control);
      else if ((first >> 4) == 8) EXPECT_EQ(control, s.base.handle - 1);
      else EXPECT_EQ(owner, control);
      r.h(&first);
      EXPECT_EQ(first, 0x30);   // no dictionary
      r.h(&first);
      EXPECT_EQ(first, 0x50);   // no xref block
      // The plot style handle exists only in release 7 and stands before the linetype, so it must
      // be read first.
      if (v == 7) {
        EXPECT_EQ(r.h(&first), s.plot_style);
        EXPECT_EQ(first >> 4, 5);
      }
      // A layer without a linetype is written with the drawing's continuous linetype, not with a
      // null handle.
      EXPECT_EQ(r.h(&first), s.linetype ? s.linetype : d_->continuous);
      EXPECT_EQ(first >> 4, 5);
      // Only records that have an extension dictionary are added to this list; the style test
      // below covers that case.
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
  // With a dictionary set, the record must hold a hard owner handle to it, and the writer must
  // also report it in owners.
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
  // Flags 20 are 16 plus 4: the first sets the bit before this one, the second the bit after, and
  // this one must stay clear between them.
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
  // Set on purpose: the application record must write the dependent bit as 0 although the flag is
  // on, unlike the style above.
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

// Dashes with a shape and a text element, the raw text area and one shape file per dash.
TEST_F(DwgTableTest, LinetypeRecord)
{
  ltype_record l;
  init_ltype_record(&l);
  l.base.handle = 0x501;
  std::strcpy(l.base.name, "DASHDOT");
  std::strcpy(l.description, "_ . _");
  l.alignment = 'A';
  l.dash_count = 2;
  l.pattern_length = 1.5;
  l.dashes[0] = 1.0;
  l.dashes[1] = -0.5;
  // Type 4 marks a shape and type 2 a text. The two kinds share one number field in the record,
  // filled from shape_number for a shape and from text_offset for a text.
  l.element_type[0] = 4;
  l.shape_number[0] = 132;
  l.element_type[1] = 2;
  l.text_offset[1] = 0;
  // This must not appear in the file: the text element is expected to write its offset 0, so
  // reading 99 would mean the wrong field was chosen.
  l.shape_number[1] = 99;
  l.elem_offset[1][0] = -0.1;
  l.elem_offset[1][1] = 0.25;
  l.elem_scale[1] = 0.5;
  l.style[0] = 0x61;
  l.style[1] = 0x62;
  // The whole area is compared below, so the bytes after the text need a known value.
  std::memset(l.text_area, 0, sizeof l.text_area);
  std::strcpy(l.text_area, "GAS");
  save_target* t = open(6);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(dwg_write_ltype(d_, t, &l, 0, nullptr, nullptr), 1);
  uint32_t size = 0;
  reader r = finish(t, 6, 57, 0x501, &size);
  r.bl();
  EXPECT_EQ(r.t(), "DASHDOT");
  r.bits(1);
  r.bs();
  r.bits(1);
  EXPECT_EQ(r.t(), "_ . _");
  EXPECT_EQ(r.bd(), 1.5);
  EXPECT_EQ(r.rc(), 'A');
  EXPECT_EQ(r.rc(), 2);
  EXPECT_EQ(r.bd(), 1.0);
  EXPECT_EQ(r.bs(), 132);   // shape element: its shape number
  // Offsets are raw doubles while scale and rotation are bit-coded ones; reading one as the other
  // would shift the rest of the record.
  EXPECT_EQ(r.rd(), l.elem_offset[0][0]);
  EXPECT_EQ(r.rd(), l.elem_offset[0][1]);
  EXPECT_EQ(r.bd(), l.elem_scale[0]);
  EXPECT_EQ(r.bd(), l.elem_rotation[0]);
  EXPECT_EQ(r.bs(), 4);
  EXPECT_EQ(r.bd(), -0.5);
  EXPECT_EQ(r.bs(), 0);     // text element: its text's offset
  EXPECT_EQ(r.rd(), -0.1);
  EXPECT_EQ(r.rd(), 0.25);
  EXPECT_EQ(r.bd(), 0.5);
  EXPECT_EQ(r.bd(), l.elem_rotation[1]);
  EXPECT_EQ(r.bs(), 2);
  std::string area;
  for (int i = 0; i < 256; ++i) area += char(r.rc());
  EXPECT_EQ(area, std::string(l.text_area, 256));
  EXPECT_EQ(size, r.pos);
  uint8_t first;
  // Control, dictionary and external reference handles come first in every table record; those of
  // this type follow.
  r.h(&first);
  r.h(&first);
  r.h(&first);
  // One handle per dash, in dash order, so each style can be matched to its element by position.
  EXPECT_EQ(r.h(&first), 0x61u);
  EXPECT_EQ(r.h(&first), 0x62u);
  EXPECT_EQ(first >> 4, 5);
  EXPECT_LT(r.b.size() * 8 - r.pos, 8u);
}

// VIEW, UCS and VPORT: the R2000 additions sit where each release expects them.
TEST_F(DwgTableTest, ViewUcsAndViewportRecords)
{
  view_record vw;
  init_view_record(&vw);
  vw.base.handle = 0x601;
  std::strcpy(vw.base.name, "TOP");
  vw.base.flags = 1;
  vw.height = 10;
  vw.width = 20;
  // Of the four mode bits written, the last is the inverse of mode 16, so 1 | 16 reads back as
  // binary 1000.
  vw.view_mode = 1 | 16;
  vw.ucs_associated = 1;
  vw.ucs_origin[0] = 3;
  vw.ortho_type = 2;
  vw.ucs = 0x71;
  vw.base_ucs = 0x72;
  ucs_record u;
  init_ucs_record(&u);
  u.base.handle = 0x602;
  std::strcpy(u.base.name, "U1");
  u.origin[1] = 4;
  u.elevation = 7;
  u.ortho_view = 3;
  u.ortho_type = 5;
  u.base_ucs = 0x73;
  const vport_record& vp = d_->vports[0];
  for (int16_t v : {6, 7}) {
    SCOPED_TRACE(v);
    uint32_t size = 0;
    uint8_t first;
    save_target* t = open(v);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(dwg_write_view(d_, t, &vw, 0, nullptr, nullptr), 1);
    reader r = finish(t, v, 61, 0x601, &size);
    r.bl();
    r.t();
    r.bits(1);
    r.bs();
    r.bits(1);
    EXPECT_EQ(r.bd(), 10);
    EXPECT_EQ(r.bd(), 20);
    r.rd();
    r.rd();
    for (int i = 0; i < 10; ++i) r.bd();   // target, direction, twist, lens, clips
    EXPECT_EQ(r.bits(4), 0x8u);            // modes 1 set, 2 and 4 clear, 16 set (written 0)
    if (v == 7) {
      EXPECT_EQ(r.rc(), uint8_t(vw.render_mode));
      // The two set bits stem from flag 1 and ucs_associated.
      EXPECT_EQ(r.bits(1), 1u);
      EXPECT_EQ(r.bits(1), 1u);
      EXPECT_EQ(r.bd(), 3);
      // The rest of the origin, two values, and the two axes of three values each.
      for (int i = 0; i < 8; ++i) r.bd();
      EXPECT_EQ(r.bd(), vw.elevation);
      EXPECT_EQ(r.bs(), 2);
    } else {
      // Release 6 keeps just the bit for flag 1 and ends the data there, with no UCS fields or
      // handles.
      EXPECT_EQ(r.bits(1), 1u);
    }
    EXPECT_EQ(size, r.pos);
    for (int i = 0; i < 3; ++i) r.h(&first);
    if (v == 7) {
      EXPECT_EQ(r.h(&first), 0x71u);
      EXPECT_EQ(r.h(&first), 0x72u);
    }
    EXPECT_LT(r.b.size() * 8 - r.pos, 8u);

    t = open(v);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(dwg_write_ucs(d_, t, &u, 0, nullptr, nullptr), 1);
    r = finish(t, v, 63, 0x602, &size);
    r.bl();
    r.t();
    r.bits(1);
    r.bs();
    r.bits(1);
    r.bd();
    EXPECT_EQ(r.bd(), 4);
    // The origin's last value and six for the two axes; release 6 stops after them.
    for (int i = 0; i < 7; ++i) r.bd();
    if (v == 7) {
      EXPECT_EQ(r.bd(), 7);
      EXPECT_EQ(r.bs(), 3);
      EXPECT_EQ(r.bs(), 5);
    }
    EXPECT_EQ(size, r.pos);
    for (int i = 0; i < 3; ++i) r.h(&first);
    if (v == 7) {
      EXPECT_EQ(r.h(&first), 0x73u);
      // A second handle follows the base UCS and is null here.
      EXPECT_EQ(r.h(&first), 0u);
    }
    EXPECT_LT(r.b.size() * 8 - r.pos, 8u);

    t = open(v);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(dwg_write_vport(d_, t, &vp, 0, nullptr, nullptr), 1);
    r = finish(t, v, 65, vp.base.handle, &size);
    r.bl();
    EXPECT_EQ(r.t(), "*ACTIVE");
    r.bits(1);
    r.bs();
    r.bits(1);
    EXPECT_EQ(r.bd(), vp.height);
    // The record stores a width, not the ratio, so the writer multiplies the aspect by the height.
    EXPECT_EQ(r.bd(), vp.aspect * vp.height);
    EXPECT_EQ(r.rd(), vp.centre[0]);
    r.rd();
    // The same run of ten as in the view record above.
    for (int i = 0; i < 10; ++i) r.bd();
    r.bits(4);
    if (v == 7) {
      EXPECT_EQ(r.rc(), uint8_t(vp.render_mode));
    }
    EXPECT_EQ(r.rd(), vp.lower_left[0]);
    r.rd();
    EXPECT_EQ(r.rd(), vp.upper_right[0]);
    r.rd();
    r.bits(1);
    EXPECT_EQ(r.bs(), vp.circle_zoom);
    r.bits(4);
    EXPECT_EQ(r.rd(), vp.grid_spacing[0]);
    r.rd();
    r.bits(2);
    EXPECT_EQ(r.bs(), vp.snap_isopair);
    EXPECT_EQ(r.bd(), vp.snap_rotation);
    for (int i = 0; i < 4; ++i) r.rd();
    if (v == 7) {
      EXPECT_EQ(r.bits(1), 0u);
      r.bits(1);
      // Ten values here, origin, two axes and elevation, before the orthographic type.
      for (int i = 0; i < 10; ++i) r.bd();
      EXPECT_EQ(r.bs(), vp.ortho_type);
    }
    EXPECT_EQ(size, r.pos);
  }
}

// Dimension style: the R2000 order with block handles; the R13/R14 order with the combined
// fit value, the unconverted unit and the block names.
TEST_F(DwgTableTest, DimensionStyleRecord)
{
  dimstyle_record s = d_->dimstyles[0];
  s.dimtol = 1;
  // The neighbouring flags are cleared so that the packed bits read below have one known value.
  s.dimlim = s.dimtih = s.dimtoh = s.dimse1 = s.dimse2 = s.dimalt = 0;
  s.dimtofl = 1;
  s.dimatfit = 2;
  s.dimtmove = 1;
  s.dimlunit = 4;
  s.dimfrac = 2;
  s.dimasz = 0.25;
  s.dimgap = 0.625;
  s.dimclrt = 5;
  s.dimlwe = -2;
  // Release 7 stores the handle as it is, found or not; the earlier releases look up the block's
  // name and need a fallback when there is none.
  s.dimblk = 0x9999;   // no such block: an empty name
  s.dimblk1 = 0;
  s.dimblk2 = 0;
  s.dimldrblk = 0x77;
  s.dimtxsty = d_->styles[0].base.handle;
  std::strcpy(s.dimpost, "<>mm");
  for (int16_t v : {6, 7}) {
    SCOPED_TRACE(v);
    save_target* t = open(v);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(dwg_write_dimstyle(d_, t, &s, 0, nullptr, nullptr), 1);
    uint32_t size = 0;
    reader r = finish(t, v, 69, s.base.handle, &size);
    r.bl();
    r.t();
    r.bits(1);
    r.bs();
    r.bits(1);
    uint8_t first;
    if (v == 7) {
      EXPECT_EQ(r.t(), "<>mm");
      r.t();
      r.bd();
      EXPECT_EQ(r.bd(), 0.25);
      for (int i = 0; i < 7; ++i) r.bd();
      // Six flags read together, so a set first one gives binary 100000, which is 0x20.
      EXPECT_EQ(r.bits(6), 0x20u);   // DIMTOL first
      for (int i = 0; i < 3; ++i) r.bs();
      for (int i = 0; i < 7; ++i) r.bd();
      EXPECT_EQ(r.bd(), 0.625);
      r.bd();
      r.bits(1);
      r.bs();
      EXPECT_EQ(r.bits(1), 1u);   // DIMTOFL
      r.bits(3);
      r.bs();
      r.bs();
      EXPECT_EQ(r.bs(), 5);       // DIMCLRT
      for (int i = 0; i < 7; ++i) r.bs();
      EXPECT_EQ(r.bs(), 4);       // DIMLUNIT
      r.bs();
      EXPECT_EQ(r.bs(), 1);       // DIMTMOVE
      r.bs();
      r.bits(2);
      for (int i = 0; i < 4; ++i) r.bs();
      r.bits(1);
      EXPECT_EQ(r.bs(), 2);       // DIMATFIT
      r.bs();
      EXPECT_EQ(r.bs(), -2);      // DIMLWE
    } else {
      // Here the flags fill a whole byte: the first and last of eight set make 10000001, which is
      // 0x81.
      EXPECT_EQ(r.rc(), 0x81);    // DIMTOL high bit ... DIMTOFL low bit
      r.bits(3);
      r.rc();
      r.rc();
      r.bits(2);
      r.rc();
      r.rc();
      // Release 6 has one fit byte for both settings: 2 plus 1 gives 3. Release 7 keeps them
      // apart, as read above.
      EXPECT_EQ(r.rc(), 3);       // DIMATFIT + DIMTMOVE
      r.bits(1);
      for (int i = 0; i < 4; ++i) r.rc();
      EXPECT_EQ(r.bs(), 4);       // DIMUNIT: the stored DIMLUNIT
      for (int i = 0; i < 5; ++i) r.bs();
      r.bd();
      EXPECT_EQ(r.bd(), 0.25);
      for (int i = 0; i < 14; ++i) r.bd();
      EXPECT_EQ(r.bd(), 0.625);
      EXPECT_EQ(r.t(), "<>mm");
      r.t();
      EXPECT_EQ(r.t(), "");       // DIMBLK: block not found
      r.t();
      r.t();
      r.bs();
      r.bs();
      EXPECT_EQ(r.bs(), 5);
    }
    EXPECT_EQ(r.bits(1), 0u);
    EXPECT_EQ(size, r.pos);
    for (int i = 0; i < 3; ++i) r.h(&first);
    // The text style handle follows the three common ones in both releases; the block handles
    // after it exist only in release 7.
    EXPECT_EQ(r.h(&first), s.dimtxsty);
    if (v == 7) {
      // The leader block comes before the three arrow blocks.
      EXPECT_EQ(r.h(&first), 0x77u);
      EXPECT_EQ(r.h(&first), 0x9999u);
      r.h(&first);
      r.h(&first);
    }
    EXPECT_LT(r.b.size() * 8 - r.pos, 8u);
  }
}

TEST_F(DwgTableTest, ViewportEntityHeaderRecord)
{
  for (int current : {0, 1}) {
    save_target* t = open(7);
    ASSERT_NE(t, nullptr);
    dwg_map_pair p{};
    // The control is 0x800, one below the record's 0x801, which makes the shortest handle form
    // possible. The current header also gets a link to 0x802, the other a null one.
    ASSERT_EQ(dwg_write_vp_header(t, 0x801, 0x800, 1 | 16, current, 0x1234, current ? 0x802 : 0, &p), 1);
    EXPECT_EQ(p.handle, 0x801u);
    uint32_t size = 0;
    reader r = finish(t, 7, 71, 0x801, &size);
    EXPECT_EQ(r.bl(), 0);
    // The name depends on the current state alone: "1" when current, empty otherwise.
    EXPECT_EQ(r.t(), current ? "1" : "");
    EXPECT_EQ(r.bits(1), 0u);
    EXPECT_EQ(r.bs(), 0);
    EXPECT_EQ(r.bits(2), 3u);   // xref dependent, on
    EXPECT_EQ(size, r.pos);
    uint8_t first;
    r.h(&first);
    EXPECT_EQ(first, 0x80);     // control = own handle minus one
    r.h(&first);
    EXPECT_EQ(first, 0x30);
    r.h(&first);
    EXPECT_EQ(first, 0x50);
    EXPECT_EQ(r.h(&first), 0x1234u);
    EXPECT_EQ(first >> 4, 4);
    EXPECT_EQ(r.h(&first), current ? 0x802u : 0u);
    EXPECT_EQ(first >> 4, 5);
    EXPECT_LT(r.b.size() * 8 - r.pos, 8u);
  }
}

namespace {

// Value initialisation clears every other field, so a test entity differs only in type and handle.
entity_record ent(int16_t type, tk_handle h)
{
  entity_record e = entity_record();
  e.hdr.type = type;
  e.hdr.handle = h;
  return e;
}

}  // namespace

// Block records: anonymous names shortened, first and last entity links, xrefs without them,
// and an empty space block with null links.
TEST_F(DwgTableTest, BlockHeaderRecords)
{
  block_record b;
  init_block_record(&b);
  b.base.handle = 0x900;
  std::strcpy(b.base.name, "*D12");
  b.base.flags = 1;
  // The polyline is last among the drawn entities, yet its vertex and sequence end follow it in
  // the list, so taking the entry before ENDBLK would give the wrong link.
  b.entities = {ent(ET_BLOCK, 0x901), ent(ET_LINE, 0x902), ent(ET_POLYLINE, 0x903), ent(ET_VERTEX, 0x904),
                ent(ET_SEQEND, 0x905), ent(ET_ENDBLK, 0x906)};
  b.block_refs = {0xA01, 0xA02};
  b.layout = 0xB01;
  const double base[3] = {1, 2, 0};
  struct row {
    int16_t v;
    uint8_t flags;
    const char* name;
  };
  // Flag 1 marks an anonymous block, flag 4 an external reference; each row overwrites the flags
  // and name set above.
  const row rows[] = {{7, 1, "*D12"}, {6, 1, "*D12"}, {7, 4, "XREFBLK"}};
  for (const row& w : rows) {
    SCOPED_TRACE(std::string(w.name) + std::to_string(w.v));
    b.base.flags = w.flags;
    std::strcpy(b.base.name, w.name);
    save_target* t = open(w.v);
    ASSERT_NE(t, nullptr);
    // The two zero handles leave the writer to take BLOCK and ENDBLK from the entity list.
    ASSERT_EQ(dwg_write_block_header(d_, t, &b, 0, 0, 0, base, w.flags & 4 ? "x.dwg" : "", nullptr, nullptr), 1);
    uint32_t size = 0;
    reader r = finish(t, w.v, 49, 0x900, &size);
    r.bl();
    std::string name = r.t();
    // The number of an anonymous name is dropped: "*D12" is stored as "*D".
    EXPECT_EQ(name, w.flags & 1 ? "*D" : w.name);
    r.bits(1);
    r.bs();
    r.bits(1);
    // Four separate flags: the first is anonymous, giving binary 1000, and the third external
    // reference, giving 0010.
    EXPECT_EQ(r.bits(4), w.flags & 1 ? 8u : 2u);
    if (w.v == 7) r.bits(1);
    EXPECT_EQ(r.bd(), 1.0);
    EXPECT_EQ(r.bd(), 2.0);
    EXPECT_EQ(r.bd(), 0.0);
    EXPECT_EQ(r.t(), w.flags & 4 ? "x.dwg" : "");
    if (w.v == 7) {
      // One nonzero byte per reference, closed by a zero byte: two references read as 1, 1, 0. The
      // same number of handles follows in the handle part.
      EXPECT_EQ(r.rc(), 1);
      EXPECT_EQ(r.rc(), 1);
      EXPECT_EQ(r.rc(), 0);
      r.t();
      EXPECT_EQ(r.bl(), 0);
    }
    EXPECT_EQ(size, r.pos);
    uint8_t first;
    for (int i = 0; i < 3; ++i) r.h(&first);
    EXPECT_EQ(r.h(&first), 0x901u);
    EXPECT_EQ(first >> 4, 3);
    // An external reference goes straight from the BLOCK handle to ENDBLK, without even null links
    // between them.
    if (!(w.flags & 4)) {
      EXPECT_EQ(r.h(&first), 0x902u);
      EXPECT_EQ(r.h(&first), 0x903u);   // the polyline, not its vertex or sequence end
    }
    EXPECT_EQ(r.h(&first), 0x906u);
    EXPECT_EQ(first >> 4, 3);
    if (w.v == 7) {
      EXPECT_EQ(r.h(&first), 0xA01u);
      EXPECT_EQ(r.h(&first), 0xA02u);
      EXPECT_EQ(r.h(&first), 0xB01u);
    }
    EXPECT_LT(r.b.size() * 8 - r.pos, 8u);
  }
  // The model-space block of a new drawing: no entities, the save's own BLOCK and ENDBLK.
  block_record* ms = find_block_by_handle(d_, d_->model_space);
  ASSERT_NE(ms, nullptr);
  ASSERT_TRUE(ms->entities.empty());
  const double zero[3] = {0, 0, 0};
  save_target* t = open(7);
  ASSERT_NE(t, nullptr);
  // With no entities in the list, BLOCK and ENDBLK have to be handed in, here as 0x7001 and
  // 0x7002.
  ASSERT_EQ(dwg_write_block_header(d_, t, ms, 0, 0x7001, 0x7002, zero, "", nullptr, nullptr), 1);
  uint32_t size = 0;
  reader r = finish(t, 7, 49, ms->base.handle, &size);
  r.bl();
  EXPECT_EQ(r.t(), "*MODEL_SPACE");
  // Jumps to the handle part; the data fields were checked in the rows above.
  r.pos = size;
  uint8_t first;
  for (int i = 0; i < 3; ++i) r.h(&first);
  EXPECT_EQ(r.h(&first), 0x7001u);
  // An empty block keeps both entity links as null soft pointers, unlike an external reference, so
  // ENDBLK stays in its usual place.
  EXPECT_EQ(r.h(&first), 0u);
  EXPECT_EQ(first, 0x40);
  EXPECT_EQ(r.h(&first), 0u);
  EXPECT_EQ(first, 0x40);
  EXPECT_EQ(r.h(&first), 0x7002u);
}

}  // namespace
