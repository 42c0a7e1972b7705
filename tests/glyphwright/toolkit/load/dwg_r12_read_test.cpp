// R12-family DWG reader: the toolkit's own files of every release read back, the real R12
// files of the sample folder open and save again with their entity counts.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <string>
#include <vector>
#include "../toolkit_fixture.h"
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/load/read_helpers.h"
#include "load_support.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {

// Saves drawings as DWG releases 0 to 4, or takes sample files, and compares what comes back
// through description lines, entity counts, error codes and warnings. The round trips run from
// save_drawing over a scratch file to open_drawing and then to describe, entity_total or census,
// while the damage tests pass altered bytes to open_drawing_image straight from memory. The last
// error is shared state, so a test reads it right after the call that failed. Warnings arrive
// through one callback that collects codes in g_damage_warnings and is set back to null at the
// end.
std::string join(const std::vector<std::string>& lines)
{
  // One string with a line break after each item lets a failed EXPECT_EQ show which lines differ;
  // an empty list gives an empty string.
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

}  // namespace

TEST_F(ToolkitTest, R12FamilyDwgOfEveryReleaseReadsBack)
{
  for (int16_t v = 0; v <= 4; ++v) {
    tk_drawing* d = make_reader_drawing(7);
    ASSERT_NE(d, nullptr);
    std::string path = scratch("r" + std::to_string(v) + ".dwg");
    ASSERT_EQ(save_drawing(d, path.c_str(), 0, v, 0, 6, 0, 0), 1) << v << " " << toolkit_last_error();
    // The source was made with 7 but is described for release v, so both sides of the comparison
    // are put in terms of the release in the file.
    std::vector<std::string> want = describe(d, v, 1);
    tk_drawing* r = open_drawing(path.c_str());
    ASSERT_NE(r, nullptr) << "release " << v << " error " << toolkit_last_error();
    EXPECT_EQ(r->file_version, v);
    EXPECT_EQ(r->input_kind, LOAD_DWG);
    EXPECT_EQ(join(describe(r, v, 1)), join(want)) << "release " << v;
    // ByBlock and ByLayer are made with new handles; the header keeps its values.
    EXPECT_NE(find_ltype_by_handle(r, r->bylayer), nullptr);
    EXPECT_NE(find_ltype_by_handle(r, r->byblock), nullptr);
    EXPECT_DOUBLE_EQ(r->header.LTSCALE, d->header.LTSCALE);
    EXPECT_EQ(r->header.CECOLOR, d->header.CECOLOR);
    layer_record* red = find_layer_by_name(r, "RED");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->colour, 1);
    // Follows the handle stored in the layer instead of looking up "DASHED" by name, so a layer
    // whose link was not resolved inside r fails here.
    ltype_record* dashed = find_ltype_by_handle(r, red->linetype);
    ASSERT_NE(dashed, nullptr);
    EXPECT_STREQ(dashed->base.name, "DASHED");
    EXPECT_EQ(dashed->dash_count, 2);
    std::vector<entity_record>& ms = *entity_list_of(r, r->model_space);
    // Guards ms[0] and ms[1], which are indexed below.
    ASSERT_GE(ms.size(), 2u);
    EXPECT_EQ(ms[0].hdr.type, ET_INSERT);
    // The block is looked up by name in r itself: the test asks that the INSERT points at r's own
    // record, not that handles equal those of d.
    EXPECT_EQ(ms[0].body.block, find_block_by_name(r, "GLYPH_65")->base.handle);
    EXPECT_NEAR(ms[0].body.rotation, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(ms[0].body.scale[0], 2);
    if (v == 4) {
      // Extended data comes back in the drawing's DXF item form.
      EXPECT_EQ(ms[1].hdr.xdata.bytes, entity_list_of(d, d->model_space)->at(1).hdr.xdata.bytes);
    }
    // Saved again as DWG of the same release and as DXF: same description.
    std::string again = scratch("again.dwg");
    // Saves r, not d, so the writer has to cope with what the reader built.
    ASSERT_EQ(save_drawing(r, again.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
    tk_drawing* r2 = open_drawing(again.c_str());
    ASSERT_NE(r2, nullptr) << toolkit_last_error();
    // Compared with the description of d rather than of r, so a loss in either of the two passes
    // shows.
    EXPECT_EQ(join(describe(r2, v, 1)), join(want)) << "second read, release " << v;
    ASSERT_EQ(save_drawing(r2, scratch("again.dxf").c_str(), 1, 7, 0, 6, 1, 0), 1) << toolkit_last_error();
    free_drawing(r2);
    free_drawing(r);
    free_drawing(d);
  }
}

TEST_F(ToolkitTest, RealR12DwgFilesOpenAndKeepTheirEntityCounts)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files;
  for (const std::string& relative : mc_sample_files({"dwg/r12"}, {".dwg"})) files.push_back(mc_data_path(relative));
  // Without a minimum an empty sample list would let the loop pass with hardly any file opened.
  ASSERT_GE(files.size(), 10u);
  // The older releases of the sample folder that carry a version code of the table.
  for (const char* f : {"r2.6-entities.dwg", "r9-entities.dwg", "r10-entities.dwg"})
    files.push_back(mc_data_path(std::string("dwg/pre-r12/") + f));
  std::string written;
  for (const std::string& path : files) {
    tk_drawing* d = open_drawing(path.c_str());
    ASSERT_NE(d, nullptr) << path << " error " << toolkit_last_error();
    // Saving in the release the file came in keeps conversion between releases out of the
    // comparison.
    int16_t v = d->file_version;
    size_t count = entity_total_kept(d, v);
    // Files with BLANK or UM1 in their path may hold no entities; they are still saved, and a
    // count of 0 must come back as 0.
    if (path.find("BLANK") == std::string::npos && path.find("UM1") == std::string::npos) {
      EXPECT_GT(count, 0u) << path;
    }
    std::string out = scratch("real.dwg");
    ASSERT_EQ(save_drawing(d, out.c_str(), 0, v, 0, 6, 0, 0), 1) << path << " error " << toolkit_last_error();
    tk_drawing* again = open_drawing(out.c_str());
    ASSERT_NE(again, nullptr) << path << " error " << toolkit_last_error();
    // JUMP1.DWG, r9-entities.dwg and r10-entities.dwg reach a polyline through a jump record:
    // it comes back with its vertices like every other.
    EXPECT_EQ(entity_total(again), count) << path;
    EXPECT_EQ(again->layers.size(), d->layers.size()) << path;
    // The length of the argument list serves as a unique number, because the list grows with each
    // file: the first is real0.dxf, and after a 20-character path and a 15-character DXF name it
    // is 41. The names must differ since the checker reads these files after the loop, whereas
    // real.dwg can be overwritten.
    std::string dxf = scratch("real" + std::to_string(written.size()) + ".dxf");
    EXPECT_EQ(save_drawing(d, dxf.c_str(), 1, 7, 0, 6, 1, 0), 1) << path << " " << toolkit_last_error();
    written += " '" + path + "' '" + dxf + "'";
    free_drawing(again);
    free_drawing(d);
  }
  // Tested only after the loop, so the round trips above run even where Python or ezdxf is absent.
  struct stat st;
  if (stat("/usr/bin/python3", &st) != 0 || !mc_ezdxf_available())
    GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed";
  // The checker's own status decides: 0 when every file passed its audit.
  std::string report = scratch("ezdxf.txt");
  std::string cmd = "/usr/bin/python3 '" + mc_source_dir() + "/tests/glyphwright/toolkit/load/ezdxf_audit.py'" +
                    written + " >'" + report + "' 2>&1";
  // std::system returns a wait status, not an exit code: WEXITSTATUS means something only once
  // WIFEXITED holds, hence the ASSERT.
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc)) << read_file(report);
  EXPECT_EQ(WEXITSTATUS(rc), 0) << "ezdxf rejected DXF written from a real DWG file:\n" << read_file(report);
}

TEST_F(ToolkitTest, DwgReleasesOutsideTheTableAreRefused)
{
  MC_REQUIRE_DATA();
  for (const char* f : {"dwg/pre-r12/r1.4-entities.dwg", "dwg/pre-r12/r2.10-entities.dwg", "dwg/r2004/Arc.dwg"}) {
    EXPECT_EQ(open_drawing(mc_data_path(f).c_str()), nullptr) << f;
    // Belongs directly after the open, before another toolkit call can replace the last error.
    EXPECT_EQ(toolkit_last_error(), TKE_BAD_RELEASE) << f;
  }
}

namespace {

// The shape-file styles of a drawing (flags bit 0) and the SHAPE entities of model space that
// point at one of them.
struct shape_census {
  // shapes_on_shape_styles cannot exceed shapes; when the two are equal, each SHAPE counted
  // reaches a shape-file style.
  size_t shape_styles = 0, shapes = 0, shapes_on_shape_styles = 0;
};

// Counts the styles first, passing over deleted ones, then follows each SHAPE's style handle. A
// handle that finds no style, or one without bit 0, raises shapes but not shapes_on_shape_styles.
shape_census census(tk_drawing* d)
{
  shape_census c;
  for (const style_record& s : d->styles)
    if (!s.base.deleted && (s.base.flags & 1)) ++c.shape_styles;
  for (const entity_record& e : *entity_list_of(d, d->model_space)) {
    if (e.hdr.type != ET_SHAPE) continue;
    ++c.shapes;
    style_record* s = find_style_by_handle(d, e.body.style);
    if (s && (s->base.flags & 1)) ++c.shapes_on_shape_styles;
  }
  return c;
}

}  // namespace

TEST_F(ToolkitTest, R12DwgKeepsUnnamedShapeFileStylesAndTheirShapesOverTwoSaves)
{
  MC_REQUIRE_DATA();
  tk_drawing* d = open_drawing(mc_data_path("dwg/r12/SHAPE1.DWG").c_str());
  ASSERT_NE(d, nullptr) << toolkit_last_error();
  shape_census want = census(d);
  EXPECT_EQ(want.shape_styles, 1u);
  // With no shapes the equality below would hold as 0 == 0 and prove nothing.
  ASSERT_GT(want.shapes, 0u);
  EXPECT_EQ(want.shapes_on_shape_styles, want.shapes);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    std::string path = scratch("shape" + std::to_string(round) + ".dwg");
    ASSERT_EQ(save_drawing(d, path.c_str(), 0, 4, 0, 6, 0, 0), 1) << toolkit_last_error();
    // The copy replaces the drawing, so round 2 saves what round 1 read and losses would add up.
    // The expected census was taken before this and stays that of the sample file; the writers
    // after the loop start from the second copy.
    free_drawing(d);
    d = open_drawing(path.c_str());
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    shape_census got = census(d);
    EXPECT_EQ(got.shape_styles, want.shape_styles);
    EXPECT_EQ(got.shapes, want.shapes);
    EXPECT_EQ(got.shapes_on_shape_styles, want.shapes);
  }
  // The other writers keep the styles too.
  struct out {
    int dxf;
    int16_t v;
  } outs[] = {{1, 4}, {1, 7}, {0, 5}, {0, 7}};
  for (const out& o : outs) {
    // Release and format in one number: {1, 4} traces as 14, {0, 7} as 7.
    SCOPED_TRACE(o.dxf * 10 + o.v);
    std::string path = scratch(std::string("shape_out") + (o.dxf ? ".dxf" : ".dwg"));
    ASSERT_EQ(save_drawing(d, path.c_str(), o.dxf, o.v, 0, 6, o.dxf, 0), 1) << toolkit_last_error();
    tk_drawing* r = open_drawing(path.c_str());
    ASSERT_NE(r, nullptr) << toolkit_last_error();
    shape_census got = census(r);
    EXPECT_EQ(got.shape_styles, want.shape_styles);
    // DXF names a SHAPE's shape, not its style: the link comes back from DWG only.
    if (!o.dxf) {
      EXPECT_EQ(got.shapes_on_shape_styles, want.shapes);
    }
    free_drawing(r);
  }
  free_drawing(d);
}

namespace {

std::vector<int> g_damage_warnings;

void note_damage_warning(int code) { g_damage_warnings.push_back(code); }

// Reads four bytes with the lowest first: 10 00 02 00 gives 0x00020010. The uint8_t cast stops a
// negative char from filling the upper bits through sign extension. The caller must make sure that
// at + 4 lies within the string.
uint32_t u32_at(const std::string& b, size_t at)
{
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
  return v;
}

}  // namespace

TEST_F(ToolkitTest, OneBadByteInAnR12FamilyDwgCostsOneRecordWithAWarning)
{
  MC_REQUIRE_DATA();
  set_warning_callback(note_damage_warning);
  for (const char* f : {"dwg/r12/entities-2d.dwg", "dwg/r12/DIM1.DWG", "dwg/r12/INSERT1.DWG",
                        "dwg/pre-r12/r10-entities.dwg", "dwg/pre-r12/r9-entities.dwg",
                        "dwg/pre-r12/r2.6-entities.dwg"}) {
    SCOPED_TRACE(f);
    std::string good = read_file(mc_data_path(f));
    tk_drawing* d = open_drawing_image(reinterpret_cast<const uint8_t*>(good.data()), good.size());
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    int16_t v = d->file_version;
    size_t want = entity_total(d);
    free_drawing(d);
    // Start and end of the two byte ranges to damage. The first pair holds two offsets; the second
    // holds an offset and a size, of which only the low 30 bits count, so 0x40000100 means 0x100
    // bytes.
    size_t sections[2][2] = {{u32_at(good, 0x14), u32_at(good, 0x18)},
                             {u32_at(good, 0x1C), u32_at(good, 0x1C) + (u32_at(good, 0x20) & 0x3FFFFFFF)}};
    for (const auto& sec : sections) {
      for (size_t at = sec[0]; at < sec[1]; ++at) {
        std::string bad = good;
        // XOR with a nonzero value changes the byte whatever it was: 0x00 becomes 0x55 and 0xFF
        // becomes 0xAA. Starting from a fresh copy keeps it the only difference.
        bad[at] = char(bad[at] ^ 0x55);
        g_damage_warnings.clear();
        d = open_drawing_image(reinterpret_cast<const uint8_t*>(bad.data()), bad.size());
        ASSERT_NE(d, nullptr) << "byte " << at << " error " << toolkit_error_text(toolkit_last_error());
        size_t got = entity_total(d);
        free_drawing(d);
        if (v < 4) continue;   // without record CRCs a changed value may go unnoticed
        // The damaged record is the only one lost, a BLOCK record's block keeps its definition.
        EXPECT_GE(got + 1, want) << "byte " << at;
        // The list was cleared before the open, so its size counts this image alone; the ASSERT
        // also protects the index 0 below.
        ASSERT_EQ(g_damage_warnings.size(), 1u) << "byte " << at;
        // The address of sec tells which range is being damaged, which works only because the loop
        // takes the pairs by reference.
        EXPECT_EQ(g_damage_warnings[0], &sec == &sections[0] ? TKE_R12_ENTITY : TKE_R12_BLOCK_ENTITY) << at;
      }
    }
  }
  set_warning_callback(nullptr);
}

TEST_F(ToolkitTest, R12FamilyDwgErrorsNameTheReleaseFoundAndWhereTheDamageIs)
{
  MC_REQUIRE_DATA();
  std::string r12 = read_file(mc_data_path("dwg/r12/entities-2d.dwg"));
  std::string r10 = read_file(mc_data_path("dwg/pre-r12/r10-entities.dwg"));
  // Makes sure that the cuts at 2500 and 1000 bytes really shorten the file.
  ASSERT_GT(r12.size(), 3000u);
  std::string crc = r12, layer = r12;
  crc[0x100] = char(crc[0x100] ^ 0x40);
  // The table's offset comes from the file's own header, and the expected message below is built
  // from the same value.
  size_t layers = u32_at(r12, 0x36 + 6);
  layer[layers + 3] = char(layer[layers + 3] ^ 0x20);
  struct row
  {
    const char* what;
    std::string image;
    int32_t error;
    std::vector<std::string> parts;  // the base text first, then what the detail must name
  } rows[] = {
      {"R1.4",
       read_file(mc_data_path("dwg/pre-r12/r1.4-entities.dwg")),
       300,
       {"Release not supported (", "AC1.40"}},
      {"R2.10",
       read_file(mc_data_path("dwg/pre-r12/r2.10-entities.dwg")),
       300,
       {"Release not supported (", "AC2.10"}},
      {"R12 cut short", r12.substr(0, 2500), 186, {"Bad DWG info (", "AC1009", "section", "2500 bytes"}},
      {"R10 cut short", r10.substr(0, 1500), 186, {"Bad DWG info (", "AC1006", "1500 bytes"}},
      {"R12 header only", r12.substr(0, 1000), 184, {"Header size invalid (", "AC1009", "1000 bytes"}},
      {"header CRC", crc, 185, {"Error in header (", "AC1009", "offset 1725"}},
      {"layer record",
       layer,
       189,
       {"Layer record invalid (", "AC1009", "LAYER record 0 at offset " + std::to_string(layers)}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    tk_drawing* d = open_drawing_image(reinterpret_cast<const uint8_t*>(r.image.data()), r.image.size());
    EXPECT_EQ(d, nullptr);
    free_drawing(d);
    ASSERT_EQ(toolkit_last_error(), r.error);
    std::string text = toolkit_error_text(r.error);
    // rfind with position 0 tests whether the text begins with the base message.
    EXPECT_EQ(text.rfind(r.parts[0], 0), 0u) << text;
    for (const std::string& p : r.parts) EXPECT_NE(text.find(p), std::string::npos) << text;
  }
  // The file check names the failing item (1 to 5 the sections, 7 to 16 the tables).
  std::vector<uint8_t> cut(r12.begin(), r12.begin() + 2500);
  ASSERT_EQ(r12_check_image(cut, 0), 1);
  std::string text = toolkit_error_text(toolkit_last_error());
  EXPECT_EQ(text.rfind("Bad DWG info (AC1009 file, item ", 0), 0u) << text;
  // A failure without a detail keeps the bare text.
  tk_fail(186);
  // The earlier failures left details in brackets after this same base text; a new failure without
  // one must not show them.
  EXPECT_STREQ(toolkit_error_text(186), "Bad DWG info");
}
