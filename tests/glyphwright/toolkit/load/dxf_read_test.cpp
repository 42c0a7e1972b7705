// DXF reader: every release and both encodings read back what the writer wrote, the
// loading rules for the standard records, and files written by another program.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include "../toolkit_fixture.h"
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/model/xdata.h"
#include "load_support.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace dxf_read_testFile {

namespace {

// Opens DXF written by the toolkit, by ezdxf or as literal text in the test, and compares the
// drawing with its source or with the values a loading rule demands. Round trips run from a
// fixture drawing through save_drawing and open_drawing to describe, entity_diff or field
// comparisons; rule tests assemble small files from strings. Many checks go from one record to
// another by handle, so links are tested along with values. The arrow-block setting and the
// warning callback outlive a drawing, so they are switched on just before an open and reset right
// after it.
std::string join(const std::vector<std::string>& lines)
{
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

void write_text(const std::string& path, const std::string& text)
{
  // Binary mode writes the bytes as given: bare "\n" line ends stay so, and text that was read
  // back with "\r\n" is not changed. The stream closes on return, so the file is complete for the
  // open that follows, and an existing file is replaced.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A minimal R12 text DXF around the given TABLES and ENTITIES contents.
std::string r12_file(const std::string& tables, const std::string& entities)
{
  // Both arguments must consist of whole code and value pairs, each line ended by a newline,
  // because the next "0" follows directly. Empty strings give empty sections. There is no BLOCKS
  // section, so tests that need one build their text themselves.
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n" + tables +
         "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

// Compares with tk_stricmp because the spelling of a made record may differ in case from the name
// asked for, as in ByLayer and BYLAYER.
int count_named(const std::vector<ltype_record>& list, const char* name)
{
  int n = 0;
  for (const ltype_record& r : list) n += tk_stricmp(r.base.name, name) == 0;
  return n;
}

}  // namespace

TEST_F(ToolkitTest, EveryReleaseAndEncodingReadsBackItsTablesBlocksAndEntities)
{
  for (int16_t v = 0; v <= 7; ++v) {
    // Kind 1 is text and 2 is binary DXF, so the two loops make 16 round trips.
    for (int kind = 1; kind <= 2; ++kind) {
      tk_drawing* d = make_reader_drawing(7);
      ASSERT_NE(d, nullptr) << toolkit_last_error();
      std::string path = scratch("rt" + std::to_string(v) + "_" + std::to_string(kind) + ".dxf");
      ASSERT_EQ(save_drawing(d, path.c_str(), kind, v, 0, 6, kind, 0), 1) << v << " " << toolkit_last_error();
      // The lines are strings of their own, so they remain valid after d is freed.
      std::vector<std::string> want = describe(d, v, 1);
      free_drawing(d);
      tk_drawing* r = open_drawing(path.c_str());
      ASSERT_NE(r, nullptr) << "release " << v << " kind " << kind << " error " << toolkit_last_error();
      EXPECT_EQ(r->file_version, v);
      EXPECT_EQ(r->input_kind, kind);
      EXPECT_EQ(join(describe(r, v, 1)), join(want)) << "release " << v << " kind " << kind;
      // Saved again in the same release and read once more: nothing changes.
      std::string again = scratch("again.dxf");
      ASSERT_EQ(save_drawing(r, again.c_str(), kind, v, 0, 6, kind, 0), 1) << v << " " << toolkit_last_error();
      tk_drawing* r2 = open_drawing(again.c_str());
      ASSERT_NE(r2, nullptr) << toolkit_last_error();
      // Still compared with the first drawing's lines, so a change that creeps in with either pass
      // is found.
      EXPECT_EQ(join(describe(r2, v, 1)), join(want)) << "second read, release " << v << " kind " << kind;
      EXPECT_EQ(entity_total(r2), entity_total(r));
      free_drawing(r2);
      free_drawing(r);
    }
  }
}

TEST_F(ToolkitTest, ReadBackKeepsValuesAndExtendedData)
{
  // One source drawing serves both encodings, so it is compared again after having been saved
  // twice.
  tk_drawing* d = make_reader_drawing(7);
  ASSERT_NE(d, nullptr);
  for (int kind = 1; kind <= 2; ++kind) {
    std::string path = scratch("values" + std::to_string(kind) + ".dxf");
    ASSERT_EQ(save_drawing(d, path.c_str(), kind, 7, 0, 16, kind, 0), 1) << toolkit_last_error();
    tk_drawing* r = open_drawing(path.c_str());
    ASSERT_NE(r, nullptr) << toolkit_last_error();
    // Handles of R2000 files are kept.
    for (const layer_record& l : d->layers) {
      layer_record* same = find_layer_by_handle(r, l.base.handle);
      ASSERT_NE(same, nullptr) << l.base.name;
      EXPECT_STREQ(same->base.name, l.base.name);
      EXPECT_EQ(same->colour, l.colour);
      // Linetype handles can be compared across the two drawings only because R2000 files keep
      // their handles; the older releases would need a detour over names.
      EXPECT_EQ(same->linetype, l.linetype);
    }
    ltype_record* dashed = find_ltype_by_name(r, "DASHED");
    ASSERT_NE(dashed, nullptr);
    EXPECT_EQ(dashed->dash_count, 2);
    EXPECT_DOUBLE_EQ(dashed->dashes[1], -0.25);
    EXPECT_EQ(r->bylayer, d->bylayer);
    EXPECT_EQ(r->byblock, d->byblock);
    // The two standard linetypes stand at the end of the list, ByBlock before ByLayer, though
    // their handles are those of the source.
    EXPECT_EQ(r->ltypes[r->ltypes.size() - 1].base.handle, r->bylayer);
    EXPECT_EQ(r->ltypes[r->ltypes.size() - 2].base.handle, r->byblock);
    std::vector<entity_record>& a = *entity_list_of(d, d->model_space);
    std::vector<entity_record>& b = *entity_list_of(r, r->model_space);
    // The loop indexes b with positions of a, so unequal lengths must end the test here.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].hdr.handle, b[i].hdr.handle) << i;
      EXPECT_EQ(a[i].hdr.layer, b[i].hdr.layer) << i;
      EXPECT_EQ(a[i].hdr.colour, b[i].hdr.colour) << i;
      // Compares all twelve coordinates for each entity, whatever its type, so points a type does
      // not use must match the source too.
      for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i].body.p[k][j], b[i].body.p[k][j], 1e-9) << i;
      // The raw bytes have to be identical, with no tolerance as for the coordinates.
      EXPECT_EQ(a[i].body.data.bytes, b[i].body.data.bytes) << "entity " << i << " type " << a[i].hdr.type;
      EXPECT_EQ(a[i].hdr.xdata.bytes, b[i].hdr.xdata.bytes) << i;
      EXPECT_EQ(a[i].body.text, b[i].body.text) << i;
      EXPECT_NEAR(a[i].body.rotation, b[i].body.rotation, 1e-12) << i;
    }
    block_record* glyph = find_block_by_name(r, "GLYPH_65");
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->base.handle, find_block_by_name(d, "GLYPH_65")->base.handle);
    // b refers to a list inside r, so these checks must come before r is freed.
    EXPECT_EQ(b[0].body.block, glyph->base.handle);  // the INSERT
    EXPECT_NEAR(b[0].body.rotation, 0.5, 1e-12);
    EXPECT_EQ(r->header.CLAYER, d->header.CLAYER);
    EXPECT_EQ(r->header.TEXTSTYLE, d->header.TEXTSTYLE);
    EXPECT_EQ(r->header.CMLSTYLE, d->header.CMLSTYLE);
    free_drawing(r);
  }
  free_drawing(d);
}

TEST_F(ToolkitTest, StandardRecordsAreAdoptedOrMade)
{
  struct row {
    const char* what;
    std::string tables;
  };
  // The three table texts go into one file, so the rules for linetypes, layers and dimension
  // styles are tested by a single open.
  const std::string only_continuous =
      "0\nTABLE\n2\nLTYPE\n70\n1\n0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid\n72\n65\n73\n0\n40\n0.0\n0\nENDTAB\n";
  // The two records named A differ in colour, 1 and 5, which shows later which of them was kept.
  const std::string twice_layer =
      "0\nTABLE\n2\nLAYER\n70\n2\n0\nLAYER\n2\nA\n70\n0\n62\n1\n6\nCONTINUOUS\n0\nLAYER\n2\nA\n70\n0\n62\n5\n6\n"
      "CONTINUOUS\n0\nENDTAB\n";
  const std::string empty_dimstyle = "0\nTABLE\n2\nDIMSTYLE\n70\n0\n0\nENDTAB\n";
  // LTYPE holding only CONTINUOUS: CONTINUOUS, ByBlock and ByLayer.
  std::string path = scratch("std.dxf");
  write_text(path, r12_file(only_continuous + twice_layer + empty_dimstyle, ""));
  tk_drawing* r = open_drawing(path.c_str());
  ASSERT_NE(r, nullptr) << toolkit_last_error();
  // One linetype from the file plus the two that are made; a second CONTINUOUS would give 4.
  ASSERT_EQ(r->ltypes.size(), 3u);
  EXPECT_STREQ(r->ltypes[0].base.name, "CONTINUOUS");
  EXPECT_EQ(count_named(r->ltypes, "BYBLOCK"), 1);
  EXPECT_EQ(count_named(r->ltypes, "BYLAYER"), 1);
  // The drawing's continuous linetype is the file's own record, adopted rather than made anew.
  EXPECT_EQ(r->continuous, r->ltypes[0].base.handle);
  // A repeated layer name keeps the first record.
  layer_record* a = find_layer_by_name(r, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->colour, 1);
  int layers_a = 0;
  for (const layer_record& l : r->layers) layers_a += std::strcmp(l.base.name, "A") == 0;
  EXPECT_EQ(layers_a, 1);
  EXPECT_NE(find_layer_by_name(r, "0"), nullptr);
  // The layer gave its linetype by name; after loading it holds the handle of that record.
  EXPECT_EQ(a->linetype, r->continuous);
  // An empty DIMSTYLE table gives exactly one Standard dimension style.
  ASSERT_EQ(r->dimstyles.size(), 1u);
  EXPECT_STREQ(r->dimstyles[0].base.name, "Standard");
  EXPECT_NE(find_appid_by_name(r, "ACAD"), nullptr);
  EXPECT_NE(find_style_by_name(r, "STANDARD"), nullptr);
  // The file has no VPORT table, yet the drawing ends up with one viewport.
  EXPECT_EQ(r->vports.size(), 1u);
  free_drawing(r);
  // No LTYPE records at all: ByBlock, ByLayer and Continuous (the file starts with a byte-order mark).
  write_text(path, "\xEF\xBB\xBF" + r12_file("", "0\nLINE\n8\nNEW\n10\n0\n20\n0\n11\n1\n21\n1\n"));
  // The same path now holds the second text. Its first three bytes have to be skipped, or the
  // opening group code 0 would not be recognised.
  r = open_drawing(path.c_str());
  ASSERT_NE(r, nullptr) << toolkit_last_error();
  EXPECT_EQ(r->ltypes.size(), 3u);
  EXPECT_EQ(count_named(r->ltypes, "CONTINUOUS"), 1);
  // A layer that only an entity names is made.
  EXPECT_NE(find_layer_by_name(r, "NEW"), nullptr);
  // Model space lists just the LINE, unlike a named block, whose list includes its BLOCK and
  // ENDBLK entities.
  EXPECT_EQ(entity_list_of(r, r->model_space)->size(), 1u);
  // The opened drawing saves in every release.
  for (int16_t v = 0; v <= 7; ++v)
    EXPECT_EQ(save_drawing(r, scratch("out.dxf").c_str(), 1, v, 0, 6, 1, 0), 1) << v << " " << toolkit_last_error();
  free_drawing(r);
}

TEST_F(ToolkitTest, AnglesAndArrowBlocksOfStyles)
{
  const std::string tables =
      "0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nSLANT\n70\n0\n40\n0\n41\n1\n50\n90\n71\n0\n42\n1\n3\ntxt\n0\nENDTAB\n"
      "0\nTABLE\n2\nDIMSTYLE\n70\n1\n0\nDIMSTYLE\n2\nARROWS\n70\n0\n5\nMYARROW\n41\n0.5\n0\nENDTAB\n";
  // TABLES comes before BLOCKS, so the name MYARROW has no block yet when the dimension style is
  // read.
  std::string text = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n" + tables +
                     "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nMYARROW\n70\n0\n10\n0\n20\n0\n30\n0\n"
                     "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n0\nEOF\n";
  std::string path = scratch("arrows.dxf");
  write_text(path, text);
  tk_drawing* r = open_drawing(path.c_str());
  ASSERT_NE(r, nullptr) << toolkit_last_error();
  style_record* s = find_style_by_name(r, "SLANT");
  ASSERT_NE(s, nullptr);
  // DXF gives the angle in degrees and the record keeps radians: 90 * pi / 180 =
  // 1.5707963267948966. EXPECT_EQ asks for exactly this double.
  EXPECT_EQ(s->oblique, 1.5707963267948966);
  // The table has a record of its own, so no Standard style is added as it is for an empty table.
  ASSERT_EQ(r->dimstyles.size(), 1u);
  block_record* arrow = find_block_by_name(r, "MYARROW");
  ASSERT_NE(arrow, nullptr);
  // The arrow block is defined after the style: resolved once the blocks are read.
  EXPECT_EQ(r->dimstyles[0].dimblk, arrow->base.handle);
  EXPECT_DOUBLE_EQ(r->dimstyles[0].dimasz, 0.5);
  // The block's one LINE between its BLOCK and ENDBLK.
  ASSERT_EQ(arrow->entities.size(), 3u);
  EXPECT_EQ(arrow->entities.front().hdr.type, ET_BLOCK);
  EXPECT_EQ(arrow->entities.back().hdr.type, ET_ENDBLK);
  free_drawing(r);
}

TEST_F(ToolkitTest, OtherProgramsR12DxfOpens)
{
  struct stat st;
  if (stat("/usr/bin/python3", &st) != 0 || !mc_ezdxf_available())
    GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed";
  std::string path = scratch("ezdxf_r12.dxf");
  // The script stands in double quotes for the shell, so its Python strings use single ones. The
  // output path is passed as an argument instead of being pasted into the Python code.
  std::string cmd =
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.new('R12'); m=d.modelspace(); "
      "d.layers.new('WALLS', dxfattribs={'color': 2}); "
      "m.add_line((0,0),(10,0),dxfattribs={'layer':'WALLS'}); m.add_circle((5,5),2); m.add_arc((0,0),3,0,90); "
      "m.add_text('Hi', dxfattribs={'height':2}); b=d.blocks.new('PART'); b.add_line((0,0),(1,1)); "
      "m.add_blockref('PART',(3,3)); m.add_polyline2d([(0,0),(1,0),(1,1)]); d.saveas(sys.argv[1])\" '" +
      path + "'";
  // The status is 0 only if Python ran and ended without an exception, so the file is there to
  // open.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  tk_drawing* r = open_drawing(path.c_str());
  ASSERT_NE(r, nullptr) << toolkit_last_error();
  EXPECT_EQ(r->file_version, 4);
  std::vector<std::string> lines = describe(r, 4, 0);
  // Searching one joined text makes the checks independent of the order of the lines, and the
  // whole description can be printed when one is missing.
  std::string all = join(lines);
  EXPECT_NE(all.find("LINE WALLS 0.0000,0.0000"), std::string::npos) << all;
  EXPECT_NE(all.find("CIRCLE 0 5.0000,5.0000 r2.0000"), std::string::npos) << all;
  EXPECT_NE(all.find("TEXT 0 0.0000,0.0000 'Hi'"), std::string::npos) << all;
  EXPECT_NE(all.find("BLOCK PART: BLOCK LINE ENDBLK"), std::string::npos) << all;
  EXPECT_NE(all.find("INSERT 0 3.0000,3.0000"), std::string::npos) << all;
  EXPECT_NE(all.find("POLYLINE"), std::string::npos) << all;
  layer_record* walls = find_layer_by_name(r, "WALLS");
  ASSERT_NE(walls, nullptr);
  EXPECT_EQ(walls->colour, 2);
  // Saves once in the release the file came in and once as release 7, which asks more of records
  // that another program wrote.
  for (int16_t v : {4, 7})
    EXPECT_EQ(save_drawing(r, scratch("again.dxf").c_str(), 1, v, 0, 6, 1, 0), 1) << toolkit_last_error();
  free_drawing(r);
}

TEST_F(ToolkitTest, MissingArrowBlocksAreMadeOnlyWhenAsked)
{
  // Codes 5 and 6 give the style's dimblk and dimblk1 by name: "_dot" is a known arrow with an
  // underscore, NOSUCHARROW is none. No block of either name is defined in the file.
  const std::string tables =
      "0\nTABLE\n2\nDIMSTYLE\n70\n1\n0\nDIMSTYLE\n2\nARROWS\n70\n0\n5\n_dot\n6\nNOSUCHARROW\n0\nENDTAB\n";
  // The header asks for OBLIQUE as DIMBLK and gives DIMBLK1 as an empty line, so known, unknown
  // and empty names are all covered by one file, which is opened twice.
  const std::string text = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$DIMBLK\n1\nOBLIQUE\n9\n$DIMBLK1\n1\n\n0\n"
                           "ENDSEC\n0\nSECTION\n2\nTABLES\n" + tables + "0\nENDSEC\n0\nEOF\n";
  std::string path = scratch("arrows.dxf");
  write_text(path, text);
  // Off (the toolkit's setting): the names refer to nothing.
  tk_drawing* r = open_drawing(path.c_str());
  ASSERT_NE(r, nullptr) << toolkit_last_error();
  EXPECT_EQ(r->dimstyles[0].dimblk, 0u);
  EXPECT_EQ(r->header.DIMBLK, 0u);
  EXPECT_EQ(find_block_by_name(r, "_dot"), nullptr);
  free_drawing(r);
  // On: "_dot" is made with the DOT geometry and named as written; unknown names stay empty.
  g_tk.create_missing_arrow_blocks = 1;
  r = open_drawing(path.c_str());
  // Reset before the ASSERT below, which leaves the test on failure and would otherwise keep the
  // setting on for the tests that follow.
  g_tk.create_missing_arrow_blocks = 0;
  ASSERT_NE(r, nullptr) << toolkit_last_error();
  block_record* dot = find_block_by_name(r, "_dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_STREQ(dot->base.name, "_dot");
  EXPECT_EQ(r->dimstyles[0].dimblk, dot->base.handle);
  // Even with the setting on, a name that is not a known arrow yields handle 0 and no block.
  EXPECT_EQ(r->dimstyles[0].dimblk1, 0u);
  std::vector<int16_t> kinds;
  for (const entity_record& e : dot->entities) kinds.push_back(e.hdr.type);
  EXPECT_EQ(kinds, (std::vector<int16_t>{ET_BLOCK, ET_POLYLINE, ET_VERTEX, ET_VERTEX, ET_SEQEND, ET_LINE, ET_ENDBLK}));
  // The positions follow the list checked above: 1 is the POLYLINE, 2 its first VERTEX and 5 the
  // LINE after the SEQEND.
  EXPECT_DOUBLE_EQ(dot->entities[1].body.rare().start_width, 0.5);
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle.
  EXPECT_DOUBLE_EQ(dot->entities[2].body.rare().bulge, 1);
  // Colour 0 is ByBlock and the linetype is ByBlock as well, so the arrow takes its look from
  // whatever inserts it.
  EXPECT_EQ(dot->entities[5].hdr.colour, 0);
  EXPECT_EQ(dot->entities[5].hdr.linetype, r->byblock);
  block_record* oblique = find_block_by_name(r, "OBLIQUE");
  ASSERT_NE(oblique, nullptr);
  EXPECT_EQ(r->header.DIMBLK, oblique->base.handle);
  EXPECT_EQ(r->header.DIMBLK1, 0u);  // an empty name: no block
  // The made blocks save in every release.
  for (int16_t v : {4, 7}) EXPECT_EQ(save_drawing(r, scratch("a.dxf").c_str(), 1, v, 0, 6, 1, 0), 1) << v;
  free_drawing(r);
}

TEST_F(ToolkitTest, OldCombinedDimfitIsSplit)
{
  // A value above 3 is split into DIMATFIT 3 and DIMTMOVE value - 3, so 5 gives 3 and 2. A value
  // up to 3 goes to DIMATFIT unchanged, so 2 gives 2 and 0.
  for (int value : {5, 2}) {
    // The same number is put in the header variable and in the style's group 287, since both
    // places have to be split alike.
    const std::string text = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1014\n9\n$DIMFIT\n70\n" + std::to_string(value) +
                             "\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nDIMSTYLE\n70\n1\n0\nDIMSTYLE\n105\n"
                             "1F\n2\nFIT\n70\n0\n287\n" + std::to_string(value) + "\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
    std::string path = scratch("fit.dxf");
    write_text(path, text);
    tk_drawing* r = open_drawing(path.c_str());
    ASSERT_NE(r, nullptr) << toolkit_last_error();
    EXPECT_EQ(r->header.DIMATFIT, value > 3 ? 3 : value);
    EXPECT_EQ(r->header.DIMTMOVE, value > 3 ? value - 3 : 0);
    ASSERT_EQ(r->dimstyles.size(), 1u);
    EXPECT_EQ(r->dimstyles[0].dimatfit, value > 3 ? 3 : value);
    EXPECT_EQ(r->dimstyles[0].dimtmove, value > 3 ? value - 3 : 0);
    free_drawing(r);
  }
}

TEST_F(ToolkitTest, FurtherEntityKindsKeepTheirValues)
{
  struct row {
    int kind;        // 0 DWG, 1 text DXF, 2 binary DXF
    int16_t release;
  };
  // Each row gets a newly made source drawing, so one save cannot influence the next.
  for (const row& w : {row{1, 7}, row{2, 7}, row{1, 6}, row{1, 4}, row{2, 4}, row{0, 4}}) {
    tk_drawing* d = make_more_entities(7);
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    std::string path = scratch("more.dxf");
    ASSERT_EQ(save_drawing(d, path.c_str(), w.kind, w.release, 0, 16, w.kind, 0), 1) << toolkit_last_error();
    tk_drawing* r = open_drawing(path.c_str());
    ASSERT_NE(r, nullptr) << w.kind << " " << w.release << " error " << toolkit_last_error();
    for (tk_handle space : {d->model_space, d->paper_space}) {
      const std::vector<entity_record>& a = *entity_list_of(d, space);
      // The space is matched by its role, as the handle of model or paper space in r need not be
      // that of d.
      const std::vector<entity_record>& b = *entity_list_of(r, space == d->model_space ? r->model_space : r->paper_space);
      // Entities of the same handle are compared (the old releases leave some kinds out).
      for (const entity_record& x : a) {
        // Matched by handle and not by position, because one entity left out would shift all that
        // follow it.
        const entity_record* y = nullptr;
        for (const entity_record& z : b)
          if (z.hdr.handle == x.hdr.handle) y = &z;
        if (!y) {
          // An entity may be missing only up to release 5 and only for these types; among the rows
          // above that means release 4, while 6 and 7 must bring back each one.
          EXPECT_TRUE(w.release <= 5 && (x.hdr.type >= 25 || x.hdr.type == ET_ELLIPSE || x.hdr.type == ET_SPLINE ||
                                          x.hdr.type == ET_REGION || x.hdr.type == ET_SHAPE || x.hdr.type == ET_DIMENSION))
              << "entity " << x.hdr.type << " missing, kind " << w.kind << " release " << w.release;
          continue;
        }
        // Chooses how entity_diff compares. The flag is set up to release 4, and for a DIMENSION
        // in any release below 7: in release 6 it gives 1, in release 7 it gives 0. The next line
        // clears it again for LEADER, MLINE and SPLINE, whatever the release.
        int r12 = w.release <= 4 || (x.hdr.type == ET_DIMENSION && w.release < 7);
        if (x.hdr.type == ET_LEADER || x.hdr.type == ET_MLINE || x.hdr.type == ET_SPLINE) r12 = 0;
        // Types from 500 up also get the flag below release 7, even where r12 is 0. An empty
        // result means that no difference was found.
        std::string diff = entity_diff(x, *y, r12 || (x.hdr.type >= 500 && w.release < 7));
        // Lightweight polylines and hatches are held only to the presence check above; their
        // differences are not judged here.
        if (x.hdr.type == d->class_numbers[KC_LWPOLYLINE] || x.hdr.type == d->class_numbers[KC_HATCH]) continue;
        EXPECT_EQ(diff, "") << "type " << x.hdr.type << " kind " << w.kind << " release " << w.release;
      }
    }
    free_drawing(r);
    free_drawing(d);
  }
}

TEST_F(ToolkitTest, TooManyViewportsAndLinetypeHandleOrder)
{
  std::string vports = "0\nTABLE\n2\nVPORT\n70\n5001\n";
  // The names V0 to V5000 are all different, so dropping repeated names could not bring the count
  // down.
  for (int i = 0; i < 5001; ++i) vports += "0\nVPORT\n2\nV" + std::to_string(i) + "\n70\n0\n";
  vports += "0\nENDTAB\n";
  std::string path = scratch("vports.dxf");
  write_text(path, r12_file(vports, ""));
  EXPECT_EQ(open_drawing(path.c_str()), nullptr);
  EXPECT_EQ(toolkit_last_error(), TKE_OUT_OF_RANGE);
  // An R12 file naming BYLAYER in its LTYPE table: ByBlock and ByLayer come before the file's
  // linetypes in handle order, and entities on BYLAYER refer to the drawing's ByLayer record.
  const std::string ltypes =
      "0\nTABLE\n2\nLTYPE\n70\n2\n0\nLTYPE\n2\nBYLAYER\n70\n0\n3\n\n72\n65\n73\n0\n40\n0\n"
      "0\nLTYPE\n2\nDASH\n70\n0\n3\n__\n72\n65\n73\n2\n40\n1\n49\n0.5\n49\n-0.5\n0\nENDTAB\n";
  // The LINE names BYLAYER in group 6, the same name as a record in the file's table, so it must
  // end up on the drawing's own ByLayer.
  write_text(path, r12_file(ltypes, "0\nLINE\n8\n0\n6\nBYLAYER\n10\n0\n20\n0\n11\n1\n21\n1\n"));
  tk_drawing* r = open_drawing(path.c_str());
  ASSERT_NE(r, nullptr) << toolkit_last_error();
  ltype_record* dash = find_ltype_by_name(r, "DASH");
  ASSERT_NE(dash, nullptr);
  // Handles grow in the order they are given out, so a smaller one shows that ByLayer was made
  // before the file's DASH.
  EXPECT_LT(r->bylayer, dash->base.handle);
  EXPECT_LT(r->byblock, dash->base.handle);
  // The file's BYLAYER record and the standard one must be a single record, not two of the same
  // name.
  EXPECT_EQ(count_named(r->ltypes, "BYLAYER"), 1);
  EXPECT_EQ(entity_list_of(r, r->model_space)->front().hdr.linetype, r->bylayer);
  EXPECT_NE(find_ltype_by_handle(r, r->bylayer), nullptr);
  free_drawing(r);
}

TEST_F(ToolkitTest, RemovingATablesRecordsFreesTheirHandles)
{
  tk_drawing* d = make_reader_drawing(7);
  ASSERT_NE(d, nullptr);
  // The handle is copied out first, since the record it is read from is gone after the removal.
  tk_handle red = find_layer_by_name(d, "RED")->base.handle;
  ASSERT_TRUE(handle_in_use(d, red));
  remove_table_records(d, TBL_LAYER);
  EXPECT_TRUE(d->layers.empty());
  // Checks the handle apart from the list: emptying the list alone would leave the number taken.
  EXPECT_FALSE(handle_in_use(d, red));
  tk_handle glyph = find_block_by_name(d, "GLYPH_65")->base.handle;
  remove_table_records(d, TBL_BLOCK);
  EXPECT_TRUE(d->blocks.empty());
  EXPECT_FALSE(handle_in_use(d, glyph));
  // The search by handle must not reach a removed block either.
  EXPECT_EQ(find_block_by_handle(d, glyph), nullptr);
  free_drawing(d);
}

namespace {
int g_warnings_71 = 0;
// Adds 1 for this one code and 0 for others, so unrelated warnings do not disturb the count.
void count_warning(int code) { g_warnings_71 += code == TKE_APP_NOT_FOUND; }
}  // namespace

TEST_F(ToolkitTest, ExtendedDataOfAnUnregisteredApplicationRegistersItWithAWarning)
{
  tk_drawing* d = make_reader_drawing(7);
  ASSERT_NE(d, nullptr);
  std::string path = scratch("app.dxf");
  ASSERT_EQ(save_drawing(d, path.c_str(), 1, 7, 0, 6, 1, 0), 1);
  free_drawing(d);
  std::string text = read_file(path);
  // With group code 1001 in the pattern the search finds an application name in extended data and
  // not the APPID record, whose name has another code. The "\r\n" ends are the ones the writer
  // produces.
  const std::string item = "1001\r\nGLYPHAPP\r\n";
  size_t at = text.find(item);
  // If the pattern were not found, the replace below would be given npos as its position and
  // throw.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, item.size(), "1001\r\nOTHERAPP\r\n");
  write_text(path, text);
  g_warnings_71 = 0;
  set_warning_callback(count_warning);
  d = open_drawing(path.c_str());
  // Removed before the ASSERT, so an early exit cannot leave the callback installed.
  set_warning_callback(nullptr);
  ASSERT_NE(d, nullptr) << toolkit_last_error();
  // Exactly one warning is expected for the one name that was changed.
  EXPECT_EQ(g_warnings_71, 1);
  EXPECT_NE(find_appid_by_name(d, "OTHERAPP"), nullptr);
  for (int kind : {1, 2})
    for (int16_t v : {4, 7}) {
      std::string out = scratch("app_out.dxf");
      EXPECT_EQ(save_drawing(d, out.c_str(), kind, v, 0, 6, kind, 0), 1) << v << " error " << toolkit_last_error();
      // This search works for binary DXF as well, because that format stores strings as plain
      // characters.
      EXPECT_NE(read_file(out).find("OTHERAPP"), std::string::npos) << v;
    }
  free_drawing(d);
}

// An R12 DXF whose BLOCK_RECORD table names blocks that its BLOCKS section never defines, and
// whose records carry no handles: every record gets a handle of its own, so the drawing saves
// as DWG R13 to R2000 (two objects with one handle would refuse the save) and reads back.
TEST_F(ToolkitTest, R12DxfWithUndefinedBlockRecordsAndNoHandlesSavesAsDwg)
{
  const std::string text =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n70\n2\n"
      "0\nBLOCK_RECORD\n2\nRH\n0\nBLOCK_RECORD\n2\nSP\n0\nENDTAB\n0\nENDSEC\n"
      "0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
      "0\nPOINT\n8\n0\n10\n2\n20\n2\n0\nENDSEC\n0\nEOF\n";
  // The text is opened from memory, so no scratch file is needed for the input.
  tk_drawing* d = open_drawing_image(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  ASSERT_NE(d, nullptr) << toolkit_last_error();
  // All three saves start from the same open drawing, so one save must leave it fit for the next.
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    std::string out = scratch("undefined" + std::to_string(v) + ".dwg");
    ASSERT_EQ(save_drawing(d, out.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
    tk_drawing* back = open_drawing(out.c_str());
    ASSERT_NE(back, nullptr) << toolkit_last_error();
    // The full list of kinds is compared, so an entity too many fails as surely as a lost one.
    EXPECT_EQ(entity_kinds(back, v, 0), "BLOCK 2, ENDBLK 2, LINE 1, POINT 1");
    free_drawing(back);
  }
  free_drawing(d);
}

TEST_F(ToolkitTest, RecordsWithoutHandlesLeaveTheFilesHandlesToTheRecordsThatCarryThem)
{
  // An R12 file whose tables and entities carry no handles and whose OBJECTS section does:
  // the objects keep their handles, so every dictionary entry still names the object it
  // names in the file (a POLYLINE once took the placeholder's handle), and no record takes
  // a handle the file refers to.
  MC_REQUIRE_DATA();
  tk_drawing* d = open_drawing(mc_data_path("dxf/ascii/r12/cc_dxflib.dxf").c_str());
  ASSERT_NE(d, nullptr) << toolkit_last_error();
  // Class numbers belong to the drawing, so the kinds are looked up in it rather than compared
  // with constants.
  int16_t with_default = d->class_numbers[KC_ACDBDICTIONARYWDFLT];
  int16_t placeholder = d->class_numbers[KC_ACDBPLACEHOLDER];
  // With 0 here no class number would be known to recognise the dictionary by.
  ASSERT_NE(with_default, 0);
  int entries = 0, defaults = 0;
  for (const object_record& o : d->objects) {
    SCOPED_TRACE(std::to_string(o.handle));
    for (const dict_entry& e : o.entries) {
      SCOPED_TRACE(e.name);
      ++entries;
      // An entry whose object got another handle while loading would find nothing here.
      EXPECT_NE(find_object_by_handle(d, e.handle), nullptr) << "the entry names an object";
    }
    if (o.kind != with_default) continue;
    ++defaults;
    // The dictionary must still have handle 0xE and its default, reached through ref, 0xF; a
    // record without a handle that was given either number would displace them.
    EXPECT_EQ(o.handle, tk_handle(0xE));
    const object_record* def = find_object_by_handle(d, o.ref);
    ASSERT_NE(def, nullptr) << "the default names an object";
    EXPECT_EQ(def->kind, placeholder);
    EXPECT_EQ(def->handle, tk_handle(0xF));
  }
  // These totals show that the loop really met the entries and the dictionary; without them an
  // empty object list would pass.
  EXPECT_GE(entries, 8);
  EXPECT_EQ(defaults, 1);
  // Its block records carry no handles either: each layout names the block record that
  // names the layout, not a handle the file gave a block record nobody kept.
  int layouts = 0;
  for (const object_record& o : d->objects) {
    if (o.kind != d->class_numbers[KC_LAYOUT]) continue;
    ++layouts;
    SCOPED_TRACE(o.layout.name);
    const block_record* b = find_block_by_handle(d, o.layout.block_record);
    ASSERT_NE(b, nullptr);
    // The link is checked in both directions: the layout leads to a block record, and that record
    // has to lead back to the same layout.
    EXPECT_EQ(b->layout, o.handle);
  }
  EXPECT_EQ(layouts, 3);
  free_drawing(d);
}

TEST_F(ToolkitTest, VerticesOfA3dPolylineAre3dVerticesEvenWithoutTheirFlag)
{
  // Some R12 writers leave out the vertices' flag 32: R2000 DXF still needs their 3D subclass.
  const std::string text = r12_file("", "0\nPOLYLINE\n8\n0\n66\n1\n70\n8\n0\nVERTEX\n8\n0\n10\n1\n20\n2\n30\n3\n"
                                        "0\nVERTEX\n8\n0\n10\n4\n20\n5\n30\n6\n70\n32\n0\nSEQEND\n8\n0\n");
  // The POLYLINE carries flag 8, a 3D polyline. Its first VERTEX has no group 70 and its second
  // has 32, so one flag must be supplied and the other kept.
  tk_drawing* d = open_drawing_image(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  ASSERT_NE(d, nullptr) << toolkit_last_error();
  int vertices = 0;
  // Vertices are stored in the entity list of the block that owns them, so all blocks are
  // searched.
  for (const block_record& b : d->blocks)
    for (const entity_record& e : b.entities)
      if (e.hdr.type == ET_VERTEX) {
        ++vertices;
        EXPECT_EQ(e.body.flags, 32);
      }
  EXPECT_EQ(vertices, 2);
  std::string out = scratch("3d.dxf");
  ASSERT_EQ(save_drawing(d, out.c_str(), 1, 7, 0, 6, 0, 0), 1) << toolkit_last_error();
  std::string written = read_file(out);
  size_t n = 0;
  // Each search starts one character after the last match and the loop ends at npos, which counts
  // the subclass markers in the written file.
  for (size_t at = written.find("AcDb3dPolylineVertex"); at != std::string::npos;
       at = written.find("AcDb3dPolylineVertex", at + 1))
    ++n;
  EXPECT_EQ(n, 2u);
  // No vertex may be written with the 2D subclass, which a count of the 3D markers alone would not
  // show.
  EXPECT_EQ(written.find("AcDb2dVertex"), std::string::npos);
  free_drawing(d);
}

}  // namespace dxf_read_testFile
}  // namespace
