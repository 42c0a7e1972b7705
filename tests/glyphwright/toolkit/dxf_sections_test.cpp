// Whole sections, read back with the toolkit's own group reader.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "glyphwright/toolkit/glyph_blocks.h"
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"
#include "toolkit_fixture.h"

namespace {

// An owned copy of one group. The reader holds only its current group and lives inside
// read_groups, so the text has to be copied to outlast the next read.
struct read_group {
  int code;
  std::string text;
  double real;
  int32_t integer;
};

// Returns an empty list when the file can't be opened, so a caller comparing two lists must also
// check that they hold something. The release argument matters for binary input only.
std::vector<read_group> read_groups(const std::string& path, int16_t release = 7)
{
  std::vector<read_group> out;
  dxf_reader r;
  if (!dxf_reader_open(&r, path.c_str())) return out;
  // Set before the first group is read: binary DXF changed the width of its group codes between
  // releases, so the reader must know the release to find where each value starts.
  if (r.binary) r.release = release;
  while (dxf_read_group(&r)) {
    out.push_back(read_group{r.group.code, r.group.text, r.group.real_value, r.group.int_value});
    // The EOF group is stored before the loop ends, which makes it the last element of a complete
    // file. The code is tested too, because a string value elsewhere could also read "EOF".
    if (r.group.code == 0 && std::strcmp(r.group.text, "EOF") == 0) break;
  }
  dxf_reader_close(&r);
  return out;
}

// Names of the header variables written.
std::vector<std::string> header_vars(const std::vector<read_group>& g)
{
  std::vector<std::string> v;
  for (size_t i = 0; i < g.size(); ++i) {
    // Stops at the end of the first section, which is the header whenever one is written. Each
    // name has group code 9, and its value follows in the groups after it.
    if (g[i].code == 0 && g[i].text == "ENDSEC") break;
    if (g[i].code == 9) v.push_back(g[i].text);
  }
  return v;
}

bool has(const std::vector<std::string>& v, const char* name)
{
  for (const std::string& s : v)
    if (s == name) return true;
  return false;
}

// Kind 1 writes text and kind 2 binary. The path comes back so that a save can be nested in
// read_groups or read_file. A failure is recorded with EXPECT, since gtest allows ASSERT only in
// functions that return void.
std::string save(ToolkitTest*, tk_drawing* d, const std::string& path, int16_t v, int kind)
{
  EXPECT_EQ(save_drawing(d, path.c_str(), kind, v, 0, 6, kind, 0), 1) << toolkit_last_error();
  return path;
}

}  // namespace

class SectionsTest : public ToolkitTest {};

TEST_F(SectionsTest, TextAndBinaryFilesCarryTheSameGroups)
{
  for (int16_t v = 0; v <= 7; ++v) {
    tk_drawing* d = make_sample_drawing(7);
    ASSERT_NE(d, nullptr);
    std::vector<read_group> text = read_groups(save(this, d, scratch("t.dxf"), v, 1));
    // The binary file is read with the release it was saved in; the text file above needs no such
    // hint.
    std::vector<read_group> bin = read_groups(save(this, d, scratch("b.dxf"), v, 2), v);
    free_drawing(d);
    // Codes are compared over the common length before the sizes are. A group missing from one
    // file then shows up at the place where the two part, with the text of the group before it,
    // and not just as two different counts.
    for (size_t i = 0; i < text.size() && i < bin.size(); ++i)
      ASSERT_EQ(text[i].code, bin[i].code) << "release " << v << " group " << i << " " << text[i].text << " / "
                                           << (i ? text[i - 1].text : "");
    ASSERT_EQ(text.size(), bin.size()) << "release " << v;
    // Two files that failed to open would give two empty, equal lists; this bound rules that out.
    ASSERT_GT(text.size(), 50u);
    for (size_t i = 0; i < text.size(); ++i) {
      ASSERT_EQ(text[i].code, bin[i].code) << "release " << v << " group " << i;
      int c = text[i].code;
      // The code decides how a value is compared: these ranges hold reals, the next branch
      // integers, and the rest, such as 0, 2 and 5, must agree as exact strings.
      if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239)) {
        if (text[i].text.find('.') == std::string::npos) continue;  // dates are text in text DXF
        // The tolerance grows with the value, because text holds a rounded decimal form: 1e-6
        // around 0, about 0.001 around 1000.
        EXPECT_NEAR(text[i].real, bin[i].real, 1e-6 * (1 + std::fabs(bin[i].real))) << "group " << c;
      } else if ((c >= 60 && c <= 99) || (c >= 170 && c <= 179) || (c >= 270 && c <= 299) ||
                 (c >= 370 && c <= 389)) {
        // Compared as numbers, so the padding that text files put before integers doesn't count as
        // a difference.
        EXPECT_EQ(text[i].integer, bin[i].integer) << "group " << c;
      } else {
        EXPECT_EQ(text[i].text, bin[i].text) << "group " << c;
      }
    }
    EXPECT_EQ(text.back().text, "EOF");
  }
}

TEST_F(SectionsTest, HeaderVariablesFollowTheRelease)
{
  tk_drawing* d = make_sample_drawing(7);
  ASSERT_NE(d, nullptr);
  // Both values are set before the saves because the R13 file must merge them into the single
  // variable $DIMUNIT, checked further down.
  d->header.DIMLUNIT = 4;
  d->header.DIMFRAC = 2;
  // Version codes 4, 5, 6 and 7 stand for R12, R13, R14 and R2000. For R13 the groups themselves
  // are kept as well, since a value is needed later and header_vars returns names only.
  auto r12 = header_vars(read_groups(save(this, d, scratch("12.dxf"), 4, 1)));
  auto r13g = read_groups(save(this, d, scratch("13.dxf"), 5, 1));
  auto r13 = header_vars(r13g);
  auto r14 = header_vars(read_groups(save(this, d, scratch("14.dxf"), 6, 1)));
  auto r20 = header_vars(read_groups(save(this, d, scratch("20.dxf"), 7, 1)));
  EXPECT_EQ(r12.back(), "$VISRETAIN");
  EXPECT_FALSE(has(r12, "$PLINEGEN"));
  for (const char* n : {"$DIMFIT", "$DIMUNIT", "$SAVEIMAGES"}) EXPECT_TRUE(has(r13, n)) << n;
  EXPECT_FALSE(has(r13, "$PROXYGRAPHICS"));
  EXPECT_TRUE(has(r14, "$PROXYGRAPHICS"));
  EXPECT_TRUE(has(r14, "$DIMUNIT"));
  // $SAVEIMAGES is expected in R13 alone of these two releases, so a variable can't be handled as
  // "from R13 on" without looking at R14.
  EXPECT_FALSE(has(r14, "$SAVEIMAGES"));
  for (const char* n : {"$DIMLUNIT", "$DIMATFIT", "$DIMTMOVE"}) EXPECT_TRUE(has(r20, n)) << n;
  for (const char* n : {"$DIMFIT", "$DIMUNIT", "$DRAGMODE", "$OSMODE", "$COORDS", "$BLIPMODE", "$HANDLING", "$ATTDIA",
                        "$ATTREQ", "$PICKSTYLE", "$DELOBJ"})
    EXPECT_FALSE(has(r20, n)) << n;
  // $DIMUNIT converted from the R2000 form: 4 with fractions 2 gives 6.
  for (size_t i = 0; i + 1 < r13g.size(); ++i)
    if (r13g[i].code == 9 && r13g[i].text == "$DIMUNIT") {
      // The value is the group right after the name. If the name were absent this check would
      // never run, but the $DIMUNIT test on r13 above already covers that.
      EXPECT_EQ(r13g[i + 1].integer, 6);
    }
  // header_mode is global state shared by later saves, so it must go back to 0 before the test
  // ends. Mode 1 cuts the header to the version and the extents, mode 2 to the extents alone.
  g_tk.header_mode = 1;
  auto m1 = header_vars(read_groups(save(this, d, scratch("m1.dxf"), 6, 1)));
  EXPECT_EQ(m1, (std::vector<std::string>{"$ACADVER", "$ACADMAINTVER", "$EXTMIN", "$EXTMAX"}));
  g_tk.header_mode = 2;
  auto m2 = header_vars(read_groups(save(this, d, scratch("m2.dxf"), 6, 1)));
  EXPECT_EQ(m2, (std::vector<std::string>{"$EXTMIN", "$EXTMAX"}));
  g_tk.header_mode = 4;
  auto m4 = read_groups(save(this, d, scratch("m4.dxf"), 7, 1));
  ASSERT_GT(m4.size(), 2u);
  // Mode 4 writes no header. Group 0 of the file is the SECTION marker and group 1 the section's
  // name, so index 1 shows which section comes first.
  EXPECT_EQ(m4[1].text, "ENTITIES");
  g_tk.header_mode = 0;
  free_drawing(d);
}

TEST_F(SectionsTest, TablesClassesAndEntitiesByRelease)
{
  tk_drawing* d = make_sample_drawing(7);
  ASSERT_NE(d, nullptr);
  std::string r12 = read_file(save(this, d, scratch("12.dxf"), 4, 1));
  std::string r14 = read_file(save(this, d, scratch("14.dxf"), 6, 1));
  std::string r20 = read_file(save(this, d, scratch("20.dxf"), 7, 1));
  // The three strings hold complete file contents, so the drawing is no longer needed.
  free_drawing(d);
  EXPECT_EQ(r12.find("AcDbSymbolTableRecord"), std::string::npos);
  EXPECT_EQ(r12.find("CLASSES"), std::string::npos);
  EXPECT_EQ(r12.find("LWPOLYLINE"), std::string::npos);
  EXPECT_EQ(r12.find("BLOCK_RECORD"), std::string::npos);
  EXPECT_EQ(r12.find("BYBLOCK"), std::string::npos);  // R12 tables leave out ByBlock and ByLayer
  EXPECT_NE(r12.find("\r\nGLYPH_65\r\n"), std::string::npos);
  // The match covers exact bytes: codes are right-aligned to three columns, and the handle comes
  // before the two subclass markers and the layer name.
  EXPECT_NE(r14.find("  0\r\nLAYER\r\n  5\r\n14\r\n100\r\nAcDbSymbolTableRecord\r\n100\r\nAcDbLayerTableRecord\r\n  2\r\n0\r\n"),
            std::string::npos);
  // The class record of HATCH depends on the release, in both its application name and group 90.
  // Group 90 is padded to nine columns, while the 16-bit groups below take six.
  EXPECT_NE(r14.find("\r\nHATCH\r\n  2\r\nAcDbHatch\r\n  3\r\n\"ACAD_SEDONA\"\r\n 90\r\n        0\r\n"),
            std::string::npos);
  EXPECT_NE(r20.find("\r\nHATCH\r\n  2\r\nAcDbHatch\r\n  3\r\nAutoCAD 2000\r\n 90\r\n    32768\r\n"),
            std::string::npos);
  EXPECT_NE(r14.find("LWPOLYLINE"), std::string::npos);
  EXPECT_NE(r14.find("\r\nACAD_MLINESTYLE\r\n"), std::string::npos);
  // Model space first in BLOCKS, then paper space with 67 1.
  size_t ms = r20.find("*MODEL_SPACE\r\n 70"), ps = r20.find("*PAPER_SPACE\r\n 70");
  // Both positions are asserted first, because npos is the largest size_t and a missing paper
  // space would otherwise pass the order check.
  ASSERT_NE(ms, std::string::npos);
  ASSERT_NE(ps, std::string::npos);
  EXPECT_LT(ms, ps);
  // A closed lightweight polyline writes 70 1; the R2000 INSERT writes 43 before 50.
  EXPECT_NE(r20.find("AcDbPolyline\r\n 90\r\n        4\r\n 70\r\n     1\r\n"), std::string::npos);
  size_t ins = r20.find("AcDbBlockReference");
  ASSERT_NE(ins, std::string::npos);
  // The search runs from the first block reference to the end of the file, so a group 43 in a
  // later entity would fail this too.
  EXPECT_EQ(r20.find(" 43\r\n", ins), std::string::npos);  // Z scale 1 is left out
  EXPECT_NE(r20.find(" 41\r\n2.0\r\n", ins), std::string::npos);
}

TEST_F(SectionsTest, LineOnLayerZeroInR12HasOnlyLayerBeforeCoordinates)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 6);
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  ASSERT_EQ(tk_add_line(d, nullptr, a, b), 1);
  std::string r12 = read_file(save(this, d, scratch("l.dxf"), 4, 1));
  // Handle group 5 directly follows the layer, which proves that no colour or linetype group was
  // written for default properties. Version code 3 must give the same order.
  EXPECT_NE(r12.find("  0\r\nLINE\r\n  8\r\n0\r\n  5\r\n"), std::string::npos);
  std::string r10 = read_file(save(this, d, scratch("l10.dxf"), 3, 1));
  EXPECT_NE(r10.find("  0\r\nLINE\r\n  8\r\n0\r\n  5\r\n"), std::string::npos);
  free_drawing(d);
}

TEST_F(SectionsTest, ExtendedDataIsResolvedAndWritten)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  ASSERT_EQ(tk_add_line(d, nullptr, a, b), 1);
  entity_record& e = find_block_by_handle(d, d->model_space)->entities.back();
  // Each builder returns nonzero on success and the chain stops at the first failure. Brace 1
  // opens a list and 0 closes it, and the two must balance.
  ASSERT_TRUE(xdata_add_app(&e.hdr.xdata, "ACAD") && xdata_add_brace(&e.hdr.xdata, 1) &&
              xdata_add_string(&e.hdr.xdata, "a^b") && xdata_add_int16(&e.hdr.xdata, 7) &&
              xdata_add_layer(&e.hdr.xdata, "0") && xdata_add_layer(&e.hdr.xdata, "NOLAYER") &&
              xdata_add_point(&e.hdr.xdata, 1010, a) && xdata_add_brace(&e.hdr.xdata, 0));
  std::string s = read_file(save(this, d, scratch("x.dxf"), 7, 1));
  // The caret comes out as "^ ", the point is split into 1010, 1020 and 1030, and the layer the
  // drawing doesn't have leaves no 1003 group, yet the save succeeds.
  EXPECT_NE(s.find("1001\r\nACAD\r\n1002\r\n{\r\n1000\r\na^ b\r\n1070\r\n     7\r\n1003\r\n0\r\n1010\r\n0.0\r\n1020\r\n0.0\r\n1030\r\n0.0\r\n1002\r\n}\r\n"),
            std::string::npos);
  // An application the drawing does not register ends the save with 71; the old file stays.
  entity_record& f = find_block_by_handle(d, d->model_space)->entities.back();
  f.hdr.xdata.bytes.clear();
  xdata_add_app(&f.hdr.xdata, "NOAPP");
  // Saves to the same path as before on purpose, so that s can show that a failed save didn't
  // touch the existing file.
  EXPECT_EQ(save_drawing(d, scratch("x.dxf").c_str(), 1, 7, 0, 6, 1, 0), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_APP_NOT_FOUND);
  EXPECT_EQ(read_file(scratch("x.dxf")), s);
  free_drawing(d);
}

// The look-up of an entity's names fills the target's name buffers from one-entry caches;
// alternating records, and a leader without a style ("*UNNAMED") between two with one,
// give each entity its own names.
TEST_F(ToolkitTest, EntityNamesFollowEveryEntityThroughTheNameCaches)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(add_named_layer(d, "OTHER"), 1);
  dimstyle_record ds;
  init_dimstyle_record(d, &ds);
  tk_copy(ds.base.name, sizeof ds.base.name, "SECOND");
  // The handle is stored in ds itself before the style is added, since the table below looks the
  // style up by ds.base.handle.
  ASSERT_EQ(allocate_handle(d, &ds.base.handle), 1);
  ASSERT_EQ(add_dimstyle(d, &ds, ADD_LAST), 1);
  const tk_handle zero = find_layer_by_name(d, "0")->base.handle;
  const tk_handle other = find_layer_by_name(d, "OTHER")->base.handle;
  const tk_handle first_style = d->dimstyles.front().base.handle;
  const std::string first_name = d->dimstyles.front().base.name;
  // One target serves all the rows. Its caches therefore carry over from entity to entity, which
  // is the condition under test.
  save_target* t = save_target_open(scratch("names.dxf").c_str(), 7, OUT_TEXT_DXF);
  ASSERT_NE(t, nullptr);
  struct row {
    tk_handle layer, dimstyle;
    std::string layer_name, dimstyle_name;
  };
  // The second row repeats the first and can be answered from the cache. The third puts "*UNNAMED"
  // in the name buffer and the fourth returns to first_style, so a cache that compared handles
  // without refilling the buffer would leave the wrong name there.
  const row rows[] = {{zero, first_style, "0", first_name},
                      {zero, first_style, "0", first_name},
                      {other, 0, "OTHER", "*UNNAMED"},
                      {other, first_style, "OTHER", first_name},
                      {zero, ds.base.handle, "0", "SECOND"},
                      {zero, 0, "0", "*UNNAMED"},
                      {zero, ds.base.handle, "0", "SECOND"},
                      {other, first_style, "OTHER", first_name}};
  for (const row& r : rows) {
    // Header and body are new on each pass, so only the target can carry a name over.
    entity_header h;
    entity_body b;
    h.type = ET_LEADER;  // a leader names its dimension style and no block
    h.layer = r.layer;
    h.linetype = d->bylayer;
    b.dimstyle = r.dimstyle;
    ASSERT_EQ(dxf_resolve_entity_names(d, t, &h, &b), 1) << r.layer_name << " " << r.dimstyle_name;
    EXPECT_STREQ(t->ent_layer, r.layer_name.c_str());
    EXPECT_STREQ(t->ent_dimstyle, r.dimstyle_name.c_str());
    EXPECT_STREQ(t->ent_ltype, "ByLayer");
  }
  save_target_free(t);
  free_drawing(d);
}
