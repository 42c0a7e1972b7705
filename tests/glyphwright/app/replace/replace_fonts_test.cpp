// Replace fonts: the drawing's fonts and the listing, the text decoder with its dialog, the
// traversal that makes glyph blocks, and the driver with its dialogs and failure paths.
#include "tests/glyphwright/app/replace/replace_support.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

#include "glyphwright/app/dialog_ids.h"
#include "glyphwright/app/dialogs/main_dialog.h"
#include "glyphwright/app/dialogs/replace_dialogs.h"
#include "glyphwright/app/replace/replace_internal.h"
#include "glyphwright/app/bridge/millcore_bridge.h"
#include "glyphwright/util/gw_files.h"

namespace {

// Limits the size of files this process writes while it lives (SIGXFSZ ignored, so a write
// past the limit fails instead of ending the process).
class file_size_limit {
 public:
  // Only the soft limit is lowered. The hard limit keeps its old value, which lets the destructor
  // raise the soft one again without special rights. The signal is ignored before the limit
  // changes, so no write can meet the new limit with the default action still in place.
  explicit file_size_limit(rlim_t bytes)
  {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  // Undoes the two steps in reverse order: the limit goes back up while SIGXFSZ is still ignored,
  // and only then does the old handler return.
  ~file_size_limit()
  {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_;
  void (*old_handler_)(int);
};

// The panel's text with its CR LF line ends back to LF.
std::string panel_lf(void)
{
  std::string out;
  // Each CR is dropped wherever it stands, so expected texts can be written with plain line feeds.
  for (const char* p = panel_text(); *p; ++p)
    if (*p != '\r') out += *p;
  return out;
}

// Matches anywhere in the panel, also across lines. A caller that needs a whole line end puts the
// line feed into its text.
bool panel_has(const char* text) { return panel_lf().find(text) != std::string::npos; }

// --- Fonts of a drawing ---------------------------------------------------------------

TEST_F(ReplaceTest, StylesEnterTheirFontsOnceWithEveryUser)
{
  // Each style stands for one case: the same font in two spellings, a TrueType font, a primary
  // font with a bigfont, a name without extension, and a shape file marked by the last value, 1.
  g_glue.dwghandle = make_drawing({{"A1", "romans.shx", "", 0},
                                   {"A2", "ROMANS.SHX", "", 0},
                                   {"TT", "arial.ttf", "", 0},
                                   {"BIG", "txt.shx", "gbcbig.shx", 0},
                                   {"PLAIN", "txt", "", 0},
                                   {"SHP", "shapes.shx", "", 1}});
  ASSERT_NE(g_glue.dwghandle, nullptr);
  g_settings.replace_ttf_fonts = 1;
  int styles = collect_drawing_fonts();
  // The expected count is read from the drawing, not written as six, because a made drawing also
  // carries a STANDARD style.
  EXPECT_EQ(styles, int(g_glue.dwghandle->styles.size()));
  // Compares names exactly, case included, and gives -1 when there is no entry. That lets the test
  // tell which spelling of a font was kept.
  auto entry = [](const char* name) {
    for (int i = 0; i < g_replace.font_count; ++i)
      if (g_replace.fonts[i].name == name) return i;
    return -1;
  };
  int romans = entry("romans.shx");
  ASSERT_GE(romans, 0);
  // The first spelling met names the entry; the second one only adds its style to it.
  EXPECT_EQ(entry("ROMANS.SHX"), -1);
  // A1 and A2 share one entry, so both styles are listed as its users.
  EXPECT_EQ(g_replace.fonts[romans].styles.size(), 2u);
  EXPECT_GE(entry("simplex.shx"), 0) << "a TrueType style enters simplex.shx";
  EXPECT_EQ(entry("arial.ttf"), -1);
  ASSERT_GE(entry("gbcbig.shx"), 0);
  EXPECT_EQ(g_replace.fonts[entry("gbcbig.shx")].status, RF_BIGFONT);
  // txt.shx is the primary font of a bigfont style and, as "txt", of a plain one.
  ASSERT_GE(entry("txt.shx"), 0);
  EXPECT_EQ(g_replace.fonts[entry("txt.shx")].status, RF_PRIMARY_OF_BIG);
  EXPECT_EQ(g_replace.fonts[entry("txt")].status, RF_TEXT_FONT);
  EXPECT_EQ(g_replace.fonts[entry("shapes.shx")].status, RF_SHAPE_FILE);
  ASSERT_EQ(g_replace.shape_fonts.size(), 1u);
  bool renamed = false, kept_ttf = false;
  // The two flags ask only that some row has the name or the font, not which row. The TrueType
  // name must survive in original_font although the style was entered under simplex.shx.
  for (int i = 0; i < g_replace.style_count; ++i) {
    renamed = renamed || std::strcmp(g_replace.styles[i].name, "x_dum_x") == 0;
    kept_ttf = kept_ttf || std::strcmp(g_replace.styles[i].original_font, "arial.ttf") == 0;
  }
  EXPECT_TRUE(renamed);
  EXPECT_TRUE(kept_ttf);

  std::string listing = font_listing_text("/x/drawing.dxf");
  // Position 0 makes rfind a prefix test, so the heading and its rule of 57 dashes must open the
  // listing.
  EXPECT_EQ(listing.rfind("Fonts for drawing /x/drawing.dxf\n" + std::string(57, '-') + "\n\n", 0), 0u);
  EXPECT_NE(listing.find("Font                        Bigfont\n" + std::string(55, '-') + "\n"), std::string::npos);
  char bigline[128];
  // Both names are padded to 27 characters and followed by a blank. txt.shx has 7 characters, so
  // 20 blanks and the separator put the bigfont name at offset 28. The trailing blank is part of
  // the match.
  std::snprintf(bigline, sizeof bigline, "%-27s %-27s \n", "txt.shx", "gbcbig.shx");
  EXPECT_NE(listing.find(bigline), std::string::npos) << listing;
  EXPECT_NE(listing.find("\ntxt.shx\n"), std::string::npos) << "a name without extension is listed with .shx";
}

TEST_F(ReplaceTest, AStyleTableOfMoreThan128RowsKeepsTheFirst128)
{
  std::vector<style_spec> many;
  std::vector<std::string> names;
  // All names are built before the first c_str() is taken. A push_back that grows the vector can
  // move its strings, which would leave earlier pointers dangling.
  for (int i = 0; i < 130; ++i) names.push_back("S" + std::to_string(i));
  for (int i = 0; i < 130; ++i) many.push_back({names[size_t(i)].c_str(), "txt", "", 0});
  g_glue.dwghandle = make_drawing(many);
  ASSERT_NE(g_glue.dwghandle, nullptr);
  // The return value is the number of rows kept, not the number in the drawing, so it stops at the
  // table's size.
  EXPECT_EQ(collect_drawing_fonts(), GW_REPLACE_MAX_STYLES);
}

// --- Text decoding --------------------------------------------------------------------

class DecodeTest : public ReplaceTest {
 protected:
  // Fills the font table by hand instead of collecting it from a drawing. Two index spaces meet
  // here: the tests pass entry 0 of g_replace.fonts, and that entry's engine_slot leads to the
  // loaded font in g_fonts. The font has to be compiled first because the loader reads the file.
  void SetUp() override
  {
    ReplaceTest::SetUp();
    ASSERT_TRUE(compile_font_file(test_text_font_source(), fonts_ + "/t10.shx"));
    g_replace.font_count = 1;
    g_replace.fonts[0].name = "t10.shx";
    g_replace.fonts[0].status = RF_TEXT_FONT;
    int slot = fonts_list_add(&g_fonts, "t10.shx");
    ASSERT_EQ(load_shx_font(&g_fonts, slot, (fonts_ + "/t10.shx").c_str()), 0);
    g_replace.fonts[0].engine_slot = slot;
  }
  // Runs the decoder to its end and gathers the codes. The release is set before the start because
  // it decides whether escapes such as \U+ are decoded or kept as plain characters. The loop ends
  // on any result other than 1.
  std::vector<unsigned> codes(const char* text, int release)
  {
    g_replace.release = release;
    text_decoder d;
    decoder_start(&d, text);
    std::vector<unsigned> out;
    int glyph, entry, db;
    unsigned code;
    while (next_glyph(&d, &glyph, &code, &entry, 0, -1, 0, 1, &db) == 1) out.push_back(code);
    return out;
  }
};

TEST_F(DecodeTest, ControlSequencesGiveTheirCodes)
{
  // The codes of %%d, %%p and %%c depend on the kind of font, so the loaded font is relabelled
  // here. Only codes are compared, so its glyphs do not matter.
  g_fonts.slots[g_replace.fonts[0].engine_slot].shx_type = GW_SHX_SHAPES;
  // Some rows traced: %%1a stops reading digits at the letter and gives 1 and a; %%% gives one
  // percent sign, 37. \U+00B0 stays seven characters in release 4 and becomes B0 hex, 176, in
  // release 7. In \M+18140 the first digit is not part of the code, which is 8140 hex. A caret
  // before J gives 10, a caret before a blank gives the caret itself, 94. An unknown letter, as in
  // %%x, leaves all three characters standing.
  struct row {
    const char* text;
    int release;
    std::vector<unsigned> want;
  } rows[] = {
      {"%%d%%D", 4, {127, 127}},             // degree of a shapes 1.0 font
      {"%%p%%c", 4, {128, 129}},
      {"%%123", 4, {123}},                   // up to three digits
      {"%%1a", 4, {1, 'a'}},
      {"%%%", 4, {37}},
      {"a%%ub%%Oc", 4, {'a', 'b', 'c'}},     // underline and overline switches draw nothing
      {"\\U+00B0", 4, {'\\', 'U', '+', '0', '0', 'B', '0'}},
      {"\\U+00B0", 7, {176}},
      {"\\M+18140", 7, {0x8140}},
      {"^J^ ", 4, {10, 94}},
      {"%%x", 4, {'%', '%', 'x'}},
  };
  for (const row& r : rows) EXPECT_EQ(codes(r.text, r.release), r.want) << r.text << " release " << r.release;
}

TEST_F(DecodeTest, SpecialCodesFollowTheFontKind)
{
  // A reference, not a copy: the changes below must reach the slot that special_code looks up
  // through entry 0.
  font_slot& f = g_fonts.slots[g_replace.fonts[0].engine_slot];
  f.shx_type = GW_SHX_SHAPES;
  EXPECT_EQ(special_code(0, 0), 127u);
  f.unifont = true;
  // The type is still GW_SHX_SHAPES here, so the unifont flag is tested first and wins: the degree
  // sign is its Unicode value 176 and no longer 127.
  EXPECT_EQ(special_code(0, 0), 176u);
  // 8709 is U+2205, the empty set sign, which serves as the diameter sign in a Unicode font.
  EXPECT_EQ(special_code(0, 2), 8709u);
  f.unifont = false;
  f.shx_type = GW_SHX_OTHER;
  // The second argument counts degree, plus-minus and diameter from 0. A font of this type numbers
  // them from 256, so plus-minus is 257.
  EXPECT_EQ(special_code(0, 1), 257u);
}

TEST_F(DecodeTest, MissingCodesFallBackToTheirUnicodePlaceOrAsk)
{
  // 138 is S with caron in Windows code page 1252 and 352 is its Unicode value. The font has the
  // glyph under 352, and the lookup by 138 must end there.
  EXPECT_EQ(glyph_index(0, 138), glyph_index(0, 352));
  // Without this check the line above would also pass if both lookups gave -1.
  EXPECT_GE(glyph_index(0, 138), 0);
  // Z has no glyph in this font, which is why the tests below use it as the unresolved character.
  EXPECT_EQ(glyph_index(0, 'Z'), -1);

  // "ZAZZ": OK for the first Z, "OK to All" for the second, none for the third.
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_BAD_GLYPH, GW_BAD_GLYPH_OK, nullptr, nullptr, nullptr);
  // This answer is remembered in g_replace.ok_to_all beyond the end of decode_text, so the flag is
  // cleared before the cancel case below; otherwise no dialog would open there.
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_BAD_GLYPH, GW_BAD_GLYPH_OK_TO_ALL, nullptr, nullptr, nullptr);
  std::vector<decoded_glyph> glyphs;
  ASSERT_EQ(decode_text("ZAZZ", 0, -1, 0, &glyphs), 0);
  // An unresolved character is left out of the result and no substitute takes its place: of four
  // characters only the A remains.
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_EQ(glyphs[0].code, unsigned('A'));
  // The count includes the third Z, for which no dialog was shown.
  EXPECT_EQ(g_replace.unresolved, 3);
  int dialogs = 0;
  for (int i = 0; i < ui_log_count(); ++i) dialogs += ui_log_kind_at(i) == UI_LOG_DIALOG;
  EXPECT_EQ(dialogs, 2);
  // No scripted answer may be left over, which shows that each one met its dialog.
  EXPECT_EQ(ui_script_pending(), 0);

  // Cancel Translation ends the decoding.
  g_replace.ok_to_all = 0;
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_BAD_GLYPH, GW_BAD_GLYPH_CANCEL, nullptr, nullptr, nullptr);
  // One unresolved character and a cancel give -1 although the A before it was decoded.
  EXPECT_EQ(decode_text("AZ", 0, -1, 0, &glyphs), -1);
}

// After each answer of the dialog the owner gets its short wait (the modal-wait timer fires
// once), also when the answer cancels.
TEST_F(DecodeTest, EachUnresolvedCharacterDialogIsFollowedByTheShortWait)
{
  // The counter is static because a lambda used as a plain function pointer cannot capture locals.
  // It is set to zero separately, since a static keeps its value when the test is repeated in one
  // process.
  static int s_waits;
  s_waits = 0;
  ui_window owner = ui_create_window("", 0, 0, 10, 10, [](ui_window w, const ui_event* e) -> long long {
    if (e->kind == UI_EV_TIMER && e->id == GW_TIMER_MODAL_WAIT) ++s_waits;
    // Each event is passed on after counting, so the main dialog's own handling still runs;
    // modal_wait is expected to be back at 0 afterwards.
    return main_dialog_hook(w, e);
  });
  g_replace.owner = owner;
  std::vector<decoded_glyph> glyphs;
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_BAD_GLYPH, GW_BAD_GLYPH_OK, nullptr, nullptr, nullptr);
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_BAD_GLYPH, GW_BAD_GLYPH_CANCEL, nullptr, nullptr, nullptr);
  EXPECT_EQ(decode_text("ZAZ", 0, -1, 0, &glyphs), -1);
  EXPECT_EQ(s_waits, 2);
  EXPECT_EQ(g_main.modal_wait, 0);
  // The owner is taken out of the shared state before its window goes, so no later dialog gets a
  // destroyed window as its owner.
  g_replace.owner = nullptr;
  ui_destroy_window(owner);
}

TEST_F(DecodeTest, TheDialogShowsTheFontTheCodeAndTheText)
{
  struct seen { std::string font, hex, dec, text; } s;
  // The function runs while the dialog is open, reads its controls and returns the button to
  // press. It cannot capture, so the result structure travels through the user pointer, the last
  // argument.
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_BAD_GLYPH, 0, nullptr,
                 [](ui_window w, void* user) {
                   seen* s = static_cast<seen*>(user);
                   char b[256];
                   ui_item_get_text(w, GW_BAD_GLYPH_FONT, b, sizeof b); s->font = b;
                   ui_item_get_text(w, GW_BAD_GLYPH_HEX, b, sizeof b); s->hex = b;
                   ui_item_get_text(w, GW_BAD_GLYPH_DECIMAL, b, sizeof b); s->dec = b;
                   ui_item_get_text(w, GW_BAD_GLYPH_TEXT, b, sizeof b); s->text = b;
                   return GW_BAD_GLYPH_OK;
                 },
                 &s);
  std::vector<decoded_glyph> glyphs;
  ASSERT_EQ(decode_text("AZ", 0, -1, 0, &glyphs), 0);
  EXPECT_EQ(s.font, "t10.shx");
  // Z is 90, which is 5A hex, filled up to four digits.
  EXPECT_EQ(s.hex, "005A");
  EXPECT_EQ(s.dec, "90");
  // The dialog shows the whole text, not just the character that failed.
  EXPECT_EQ(s.text, "AZ");
  // Escaped and code-page characters are shown as the characters they are.
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_BAD_GLYPH, 0, nullptr,
                 [](ui_window w, void* user) {
                   char b[256];
                   ui_item_get_text(w, GW_BAD_GLYPH_TEXT, b, sizeof b);
                   static_cast<seen*>(user)->text = b;
                   // With this answer one scripted dialog is enough, however many characters of
                   // the text have no glyph.
                   return GW_BAD_GLYPH_OK_TO_ALL;
                 },
                 &s);
  ASSERT_EQ(decode_text("\\U+039B\\U+0391 \xC4Z", 0, -1, 0, &glyphs), 0);
  // The dialog text is UTF-8: U+039B becomes CE 9B, U+0391 becomes CE 91, and the single byte C4
  // is read as U+00C4 and becomes C3 84.
  EXPECT_EQ(s.text, "\xCE\x9B\xCE\x91 \xC3\x84Z");
}

TEST_F(DecodeTest, MeasureRunsFromTheFirstInkToTheLastInk)
{
  double width = 0, height = 1, left = 0;
  ASSERT_EQ(measure_text("AB", 0, -1, 0, &width, &height, &left), 0);
  // A: advance 8 of 8 units, ink 0..6; B: ink 0..4 (bulges out to x = 4 of a radius 4 half circle... of 2).
  const font_slot* f = &g_fonts.slots[g_replace.fonts[0].engine_slot];
  // The expected box comes from the test support and the loaded glyphs, so the measured width is
  // compared with a separate calculation. The zeros ask for a left-aligned text on its baseline.
  box2 expected = expected_text_box(f, "AB", 0, 0);
  EXPECT_NEAR(width, expected.x1 - expected.x0, 1e-9);
  // The ink of A begins at the pen, so there is no left bearing to report.
  EXPECT_NEAR(left, 0, 1e-12);
  height = 1;
  ASSERT_EQ(measure_text("A^JA", 0, -1, 0, &width, &height, &left), 0);
  // The line height is 12 units and the text height 8, so a second line adds 1.5 and the total is
  // 2.5.
  EXPECT_NEAR(height, 1 + 12.0 / 8, 1e-9) << "a line feed adds the font's line height";
}

TEST_F(DecodeTest, ABigfontTakesTheBytesOfItsEscapeRangesInPairs)
{
  // The header gives two ranges of lead bytes, 81 to 9F and E0 to FC hex. A byte inside them is
  // joined with the next one into a single code.
  const char* big = "*BIGFONT 5,2,081,09F,0E0,0FC\n*0,4,Test Bigfont\n12,2,0,0\n"
                    "*08140,4,\n1,0C0,2,0\n*0E040,5,\n1,0A2,2,02E,0\n";
  ASSERT_TRUE(compile_font_file(big, fonts_ + "/big.shx"));
  // The pair takes two entries, the primary font at 0 and the bigfont at 1; these are the entry
  // numbers the decoder reports below.
  g_replace.font_count = 2;
  g_replace.fonts[1].name = "big.shx";
  g_replace.fonts[1].status = RF_BIGFONT;
  g_replace.fonts[1].bigfont = 1;
  int slot = fonts_list_add(&g_fonts, "big.shx");
  ASSERT_EQ(load_shx_font(&g_fonts, slot, (fonts_ + "/big.shx").c_str()), 0);
  g_replace.fonts[1].engine_slot = slot;
  g_replace.release = 4;
  text_decoder d;
  // Byte 41 lies outside both ranges and stands alone, 81 40 becomes 8140 and E0 40 becomes E040.
  // The closing \U+0041 is read as one A here although the release is 4, where the table of
  // control sequences above, run without a bigfont, keeps such an escape as plain characters.
  decoder_start(&d, "A\x81\x40\xE0\x40\\U+0041");
  std::vector<std::pair<unsigned, int>> got;
  int glyph, entry, db;
  unsigned code;
  while (next_glyph(&d, &glyph, &code, &entry, 0, 1, 1, 0, &db) == 1) got.push_back({code, entry});
  std::vector<std::pair<unsigned, int>> want = {{'A', 0}, {0x8140, 1}, {0xE040, 1}, {'A', 0}};
  EXPECT_EQ(got, want) << "codes above 258 come from the bigfont, the others from the primary font";
}

// --- Replacing texts and shapes -------------------------------------------------------

class ReplaceRunTest : public ReplaceTest {
 protected:
  // The compiled files get the names that the styles of write_input ask for, so a run finds both
  // fonts in the fonts_ folder without a question.
  void SetUp() override
  {
    ReplaceTest::SetUp();
    ASSERT_TRUE(compile_font_file(test_text_font_source(), fonts_ + "/romans.shx"));
    ASSERT_TRUE(compile_font_file(test_shape_file_source(), fonts_ + "/shapes.shx"));
    input_ = m_tmp.file("in.dxf");
    output_ = m_tmp.file("out.dxf");
  }

  // Builds the drawing of the run and saves it as the input (R12 DXF).
  void write_input(int16_t release = 4, const char* font = "romans")
  {
    // The text font can be chosen by the caller, which is how the missing-font and TrueType tests
    // arise. The shape style has the last value 1, the mark of a shape file.
    tk_drawing* d = make_drawing({{"ROMANS", font, "", 0}, {"SHP", "shapes.shx", "", 1}});
    ASSERT_NE(d, nullptr);
    style_record* standard = find_style_by_name(d, "STANDARD");
    ASSERT_NE(standard, nullptr);
    // STANDARD would otherwise bring in txt.shx, a font that has no file here, and the run would
    // have to ask for it. Sharing the font with ROMANS leaves one text font and one shape file.
    tk_copy(standard->font, sizeof standard->font, font);
    tk_handle romans = style_handle(d, "ROMANS"), shp = style_handle(d, "SHP");
    // Some tests call write_input more than once, and the handles of an earlier drawing must not
    // mix with the new ones.
    texts_.clear();
    // Adds one text and remembers what went into it. The two points, (10,20) and (30,40), differ
    // in both coordinates, so the output shows which of them was used for the alignment.
    auto text = [&](const char* s, int hj, int vj, double rot, int gen) {
      tk_handle h = add_model_entity(d, ET_TEXT, [&](entity_body* b) {
        b->text = s;
        b->height = 2.5;
        b->width_factor = 0.8;
        b->rotation = rot;
        b->hjust = int16_t(hj);
        b->vjust = int16_t(vj);
        b->gen_flags = int16_t(gen);
        b->p[0][0] = 10; b->p[0][1] = 20;
        b->p[1][0] = 30; b->p[1][1] = 40;
        b->style = romans;
      });
      // The handle is kept because an INSERT takes over the handle of the text it replaces; that
      // is how the tests find it again in the output.
      texts_.push_back({h, s, hj, vj, rot, gen});
    };
    // The five texts cover left alignment on the first point, centring with a blank and a
    // rotation, right and top alignment drawn backward, middle alignment, and a control sequence
    // in a text that is aligned only vertically.
    text("AB", 0, 0, 0, 0);
    text("BA B", 1, 0, 0.5, 0);
    text("AAB", 2, 3, 0, 2);
    text("BB", 4, 0, 1.0, 0);
    text("A%%dA", 0, 2, 0, 0);
    shape_ = add_model_entity(d, ET_SHAPE, [&](entity_body* b) {
      b->rare().shape_number = 3;
      b->rare().shape_name = "BULGES";
      // The shape is expected as an INSERT with this height as its scale and its name, BULGES, as
      // the block's name.
      b->height = 2;
      b->width_factor = 1;
      b->p[0][0] = 5;
      b->style = shp;
    });
    // A block that already has the name the first text would take, with an ATTDEF.
    double origin[3] = {0, 0, 0};
    tk_handle block = 0;
    // With TEXT1 taken, the first replaced text has to move on to TEXT2.
    ASSERT_TRUE(tk_begin_block(d, "TEXT1", origin, &block));
    // An attribute definition uses the same style as the texts but must not be replaced, so it is
    // not part of the expected count.
    attdef_ = add_model_entity(d, ET_ATTDEF, [&](entity_body* b) {
      b->text = "AB";
      b->rare().tag = "T";
      b->height = 1;
      b->style = romans;
    }, block);
    ASSERT_NE(attdef_, 0u);
    ASSERT_TRUE(tk_end_block(d));
    ASSERT_TRUE(save_drawing(d, input_.c_str(), 1, release, 0, 12, 1, 0));
    // The run works from the saved file, so the drawing in memory is not needed any longer.
    free_drawing(d);
  }

  // What was put into each text, from which the tests work out the expected INSERT. The handles
  // belong to the drawing of the latest write_input.
  struct text_row {
    tk_handle handle;
    std::string text;
    int hjust, vjust;
    double rotation;
    int gen;
  };
  std::string input_, output_;
  std::vector<text_row> texts_;
  tk_handle shape_ = 0, attdef_ = 0;
};

// A font whose glyph starts right of the pen (a left bearing of 2 units of 8): a centred
// text's ink centres on its point and a right-aligned one's ends there; only a left-aligned
// text keeps the bearing after its point.
TEST_F(ReplaceRunTest, CentredAndRightAlignedTextsAlignTheirInkNotThePen)
{
  // The one glyph moves 2 units with the pen up, draws 3 right and 8 up, then 3 right and 8 down,
  // and moves 2 more. The pen has then gone 10 units although the ink is only 6 wide.
  ASSERT_TRUE(
      compile_font_file("*0,4,Bearing\n8,2,0,0\n*65,16,ua\n2,8,(2,0),1,8,(3,8),8,(3,-8),2,8,(2,0),0\n",
                        fonts_ + "/bearing.shx"));
  tk_drawing* d = make_drawing({{"BEAR", "bearing", "", 0}});
  ASSERT_NE(d, nullptr);
  style_record* standard = find_style_by_name(d, "STANDARD");
  ASSERT_NE(standard, nullptr);
  tk_copy(standard->font, sizeof standard->font, "bearing");
  tk_handle bear = style_handle(d, "BEAR");
  const struct
  {
    int hjust;
    // The second A starts at 10, so the ink of AA runs from 2 to 18. Left-aligned that is 2/8 to
    // 18/8. Centred, its 16 units lie 8 to each side, -1 to 1; right-aligned they end at the
    // point, -2 to 0.
    double ink_start, ink_end;  // in text heights (8 units) from the point
  } cases[] = {// Each "A": 2 units of bearing, 6 of ink, 2 more to the next; "AA" has 16 units of ink.
               {0, 2.0 / 8, 18.0 / 8},
               {1, -1, 1},
               {2, -2, 0},
               {4, -1, 1}};
  std::vector<tk_handle> handles;
  for (const auto& c : cases)
    handles.push_back(add_model_entity(d, ET_TEXT, [&](entity_body* b) {
      b->text = "AA";
      b->height = 1;
      b->width_factor = 1;
      b->hjust = int16_t(c.hjust);
      b->p[1][0] = 30;
      b->p[1][1] = 40;
      b->style = bear;
    }));
  ASSERT_TRUE(save_drawing(d, input_.c_str(), 1, 4, 0, 12, 1, 0));
  free_drawing(d);
  set_paths(input_, output_);
  ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  d = open_drawing(output_.c_str());
  ASSERT_NE(d, nullptr) << toolkit_error_text(toolkit_last_error());
  for (size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(cases[i].hjust);
    const entity_record* e = find_entity(d, d->model_space, handles[i]);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->hdr.type, ET_INSERT);
    // The box is taken from the block's own geometry, before the INSERT moves it, so the point
    // (30,40) does not enter the expected numbers.
    box2 got = block_geometry_box(d, find_block_by_handle(d, e->body.block));
    ASSERT_FALSE(got.empty());
    EXPECT_NEAR(got.x0, cases[i].ink_start, 1e-9);
    EXPECT_NEAR(got.x1, cases[i].ink_end, 1e-9);
  }
  free_drawing(d);
}

TEST_F(ReplaceRunTest, EveryTextBecomesAnInsertOfItsGlyphs)
{
  // One input is written in several releases and in both formats. The input is saved once, before
  // the loop, so only the output differs from row to row.
  struct row {
    int16_t release;
    const char* output;
  } rows[] = {{4, "out.dxf"}, {7, "out.dxf"}, {4, "out.dwg"}, {6, "out.dwg"}, {7, "out.dwg"}};
  write_input();
  for (const row& w : rows) {
    SCOPED_TRACE(std::to_string(w.release) + " " + w.output);
    int16_t release = w.release;
    output_ = m_tmp.file(w.output);
    set_paths(input_, output_);
    g_settings.ver_dxf = release;
    std::string before = read_file(input_);
    ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
    EXPECT_EQ(read_file(input_), before) << "the input is never changed";
    // The one on top of the texts is the shape.
    EXPECT_EQ(g_replace.replaced, long(texts_.size()) + 1);

    tk_drawing* d = open_drawing(output_.c_str());
    ASSERT_NE(d, nullptr) << toolkit_error_text(toolkit_last_error());
    font_slot font;
    font_slot_clear(&font);
    std::string image = read_file(fonts_ + "/romans.shx");
    std::string error;
    // The font is parsed a second time into a slot of the test's own, so the expected boxes do not
    // depend on the slots the run filled.
    ASSERT_EQ(parse_shx_image(reinterpret_cast<const uint8_t*>(image.data()), image.size(), &font, 1, &error), 0);
    std::vector<std::string> names;
    const std::vector<entity_record>& model = *entity_list_of(d, d->model_space);
    for (size_t i = 0; i < texts_.size(); ++i) {
      const text_row& t = texts_[i];
      SCOPED_TRACE(t.text);
      const entity_record* e = find_entity(d, d->model_space, t.handle);
      // An R12 DWG moves an entity off the handles other readers take for their own records
      // (1F, 24, 25, 26): its INSERT stands at the text's place in model space instead.
      const bool moved = release <= 4 && std::string(w.output) == "out.dwg" &&
                         (t.handle == 0x1F || (t.handle >= 0x24 && t.handle <= 0x26));
      if (moved) {
        EXPECT_EQ(e, nullptr) << "handle " << t.handle << " is not written";
        ASSERT_LT(i, model.size());
        // The index works because the texts were the first entities added to model space and
        // texts_ has the same order.
        e = &model[i];
        EXPECT_GE(e->hdr.handle, 0x27u);
      }
      ASSERT_NE(e, nullptr);
      ASSERT_EQ(e->hdr.type, ET_INSERT);
      block_record* b = find_block_by_handle(d, e->body.block);
      ASSERT_NE(b, nullptr);
      names.push_back(b->base.name);
      // The x scale is height times width factor, 2.5 * 0.8 = 2, and a backward text, generation
      // 2, gets -2. The mirror lies in the INSERT and not in the block's glyphs.
      double sx = 2.5 * 0.8 * (t.gen == 2 ? -1 : 1);
      EXPECT_NEAR(e->body.scale[0], sx, 1e-9);
      EXPECT_NEAR(e->body.scale[1], 2.5, 1e-9);
      EXPECT_NEAR(e->body.rotation, t.rotation, 1e-9);
      // A left-aligned text on its baseline stands on the first point. The other alignments used
      // here stand on the second, also the one that is left-aligned but has a vertical alignment,
      // as A%%dA with 0 and 2 does.
      bool second = t.hjust == 1 || t.hjust == 2 || t.hjust == 4 || (t.hjust == 0 && t.vjust >= 2);
      EXPECT_NEAR(e->body.p[0][0], second ? 30 : 10, 1e-9);
      std::vector<unsigned> codes;
      // Going through unsigned char keeps a byte above 127 from turning into a huge code.
      for (unsigned char c : t.text) codes.push_back(c);
      if (t.text == "A%%dA") codes = {'A', 256, 'A'};  // the degree sign of a "shapes 1.1" font
      // Both boxes are in glyph units, before the INSERT's scale, which is why neither 2.5 nor 0.8
      // appears here.
      box2 want = expected_text_box(&font, codes, t.hjust, t.vjust), got = block_geometry_box(d, b);
      ASSERT_FALSE(got.empty());
      EXPECT_NEAR(got.x0, want.x0, 1e-6);
      EXPECT_NEAR(got.y0, want.y0, 1e-6);
      EXPECT_NEAR(got.x1, want.x1, 1e-6);
      EXPECT_NEAR(got.y1, want.y1, 1e-6);
    }
    EXPECT_EQ(names.front(), "TEXT2") << "TEXT1 was taken by the drawing";
    const entity_record* s = find_entity(d, d->model_space, shape_);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->hdr.type, ET_INSERT);
    block_record* sb = find_block_by_handle(d, s->body.block);
    ASSERT_NE(sb, nullptr);
    EXPECT_STREQ(sb->base.name, "BULGES");
    EXPECT_NEAR(s->body.scale[0], 2, 1e-9);
    // The attribute definition of block TEXT1 stays.
    block_record* t1 = find_block_by_name(d, "TEXT1");
    ASSERT_NE(t1, nullptr);
    bool attdef = false;
    for (const entity_record& e : t1->entities) attdef = attdef || e.hdr.type == ET_ATTDEF;
    EXPECT_TRUE(attdef);
    free_drawing(d);
    // The run leaves its drawing and its counters in shared state. Both are cleared so that the
    // next row starts from nothing.
    close_drawing();
    replace_state_reset();
  }
}

// Entities the output's release has no record for are named by kind and count, and the run
// says it was not whole; a release that holds them all keeps them without a word.
TEST_F(ReplaceRunTest, EntitiesTheOutputCannotHoldAreCounted)
{
  tk_drawing* d = make_drawing({{"ROMANS", "romans", "", 0}}, 7);
  ASSERT_NE(d, nullptr);
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(add_model_entity(d, i < 2 ? ET_RAY : ET_XLINE, [&](entity_body* b) {
                b->p[0][0] = i;
                b->p[1][0] = 1;
              }),
              0u);
  // The result is the total over the kinds, 2 rays and 1 construction line, while the panel gets a
  // line for each kind.
  EXPECT_EQ(report_entities_not_kept(d, 4, 1), 3);
  EXPECT_TRUE(panel_has("2 entities of kind RAY could not be kept\n")) << panel_text();
  EXPECT_TRUE(panel_has("1 entities of kind XLINE could not be kept\n")) << panel_text();
  // The panel keeps old lines, and those of the first call would make the check below fail.
  panel_clear();
  EXPECT_EQ(report_entities_not_kept(d, 7, 1), 0);
  EXPECT_FALSE(panel_has("could not be kept")) << panel_text();
  free_drawing(d);
}

#ifdef GW_STANDIN_FULL
// A whole run on a newer drawing whose R2000 copy holds entities R12 has no record for: the
// R12 output is written without them, and the run says so in its result.
TEST_F(ReplaceRunTest, ARunThatLeavesEntitiesOutSaysSo)
{
  std::string program = m_tmp.file("prog") + "/", made = m_tmp.file("made.dxf");
  ASSERT_EQ(std::system(("mkdir -p '" + program + "'").c_str()), 0);
  // The folder must end in a slash because the library's name is appended to it directly.
  std::snprintf(g_paths.program_folder, GW_MAX_PATH, "%s", program.c_str());
  ASSERT_EQ(symlink(GW_STANDIN_FULL, (program + "libmillcore.so").c_str()), 0);
  write_input(7);
  // The three entities go into a second file, made.dxf, and not into the input. Their turning up
  // in the report therefore proves that the run read the copy the library supplied.
  tk_drawing* d = open_drawing(input_.c_str());
  ASSERT_NE(d, nullptr) << toolkit_error_text(toolkit_last_error());
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(add_model_entity(d, i < 2 ? ET_RAY : ET_XLINE, [&](entity_body* b) {
                b->p[0][0] = i;
                b->p[1][0] = 1;
              }),
              0u);
  ASSERT_TRUE(save_drawing(d, made.c_str(), 1, 7, 0, 12, 1, 0));
  free_drawing(d);
  // The library takes the contents of its R2000 copy from the file named here.
  setenv("GW_STANDIN_COPY", made.c_str(), 1);
  set_paths(input_, output_);
  g_settings.ver_dxf = 4;
  // A result other than 0 does not mean that nothing was written; the output is opened below.
  EXPECT_EQ(replace_fonts_in_drawing(nullptr), GW_REPLACE_NOT_KEPT) << panel_text();
  EXPECT_TRUE(panel_has("2 entities of kind RAY could not be kept\n")) << panel_text();
  EXPECT_TRUE(panel_has("Written without 3 entities or layouts as they were (the lines above name them)\n"))
      << panel_text();
  d = open_drawing(output_.c_str());
  EXPECT_NE(d, nullptr) << "the output is written all the same";
  if (d) free_drawing(d);
  panel_clear();
  // The same copy is used again. Release 7 has records for both kinds, so the run now counts as
  // whole.
  g_settings.ver_dxf = 7;
  EXPECT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  EXPECT_FALSE(panel_has("could not be kept")) << panel_text();
  // The environment belongs to the process, so the variable would otherwise reach later tests.
  unsetenv("GW_STANDIN_COPY");
  g_paths.program_folder[0] = 0;
}
#endif

// World points of the lines and polyline vertices of an INSERT's block.
std::vector<std::pair<double, double>> insert_points(tk_drawing* d, const entity_record& insert)
{
  std::vector<std::pair<double, double>> out;
  const block_record* b = find_block_by_handle(d, insert.body.block);
  // An INSERT without its block gives an empty list, so callers check for that before they compare
  // points.
  if (!b) return out;
  double c = std::cos(insert.body.rotation), s = std::sin(insert.body.rotation);
  // Scales first, then rotates, then moves. With unequal scales, rotating first would shear the
  // glyphs. A point (1,0) with x scale 2, no rotation and the insertion point (10,20) lands on
  // (12,20). The block's base point is taken as the origin.
  auto add = [&](const double* p) {
    double x = p[0] * insert.body.scale[0], y = p[1] * insert.body.scale[1];
    out.emplace_back(insert.body.p[0][0] + x * c - y * s, insert.body.p[0][1] + x * s + y * c);
  };
  // The vertices of a polyline are entities of their own in the list, so one flat pass is enough;
  // other kinds are left out.
  for (const entity_record& e : b->entities) {
    if (e.hdr.type == ET_LINE) {
      add(e.body.p[0]);
      add(e.body.p[1]);
    } else if (e.hdr.type == ET_VERTEX) {
      add(e.body.p[0]);
    }
  }
  return out;
}

// Aligned and fitted texts run from their first point to their second, oblique ones lean,
// upside-down and backward ones are mirrored: each INSERT's glyphs stand where the text
// draws them itself (the direction vector along the baseline carries height, width factor
// and backward mirror, the up vector height, upside-down mirror and slant), point by point.
TEST_F(ReplaceRunTest, TextGeometryFollowsEveryTextOption)
{
  const double pi = 3.14159265358979323846, a30 = pi / 6;
  // The second point lies 7 units from the first at 30 degrees, and aligned and fitted texts have
  // to fill that length.
  const double p0[2] = {10, 20}, p1[2] = {10 + 7 * std::cos(a30), 20 + 7 * std::sin(a30)};
  // "AA": the glyph A strokes (0,0)-(3/8,1)-(3/4,0) in glyph units, advance 1; the text
  // spans 1.75 from its start to the right edge of its last glyph.
  const struct {
    const char* what;
    int hjust, gen;
    double oblique;
    // An aligned text scales as a whole: 7 / 1.75 gives height 4 with factor 1. A fitted one keeps
    // its height and stretches: 7 / (1.75 * 2.5) gives factor 1.6. The aligned backward text is
    // turned by half a circle, which its mirror cancels along the baseline, so it still runs from
    // the first point to the second.
    double height, factor, rotation;  // what the text draws with
  } cases[] = {
      {"aligned", 3, 0, 0, 7 / 1.75, 1, a30},
      {"fit", 5, 0, 0, 2.5, 7 / (1.75 * 2.5), a30},
      {"aligned backward", 3, 2, 0, 7 / 1.75, 1, a30 + pi},
      {"oblique", 0, 0, a30, 2.5, 0.8, 0},
      {"upside down", 0, 4, 0, 2.5, 0.8, 0},
      {"backward", 0, 2, 0, 2.5, 0.8, 0},
      {"upside down and backward, oblique", 0, 6, -a30 / 2, 2.5, 0.8, 0},
  };
  tk_drawing* d = make_drawing({{"ROMANS", "romans", "", 0}});
  ASSERT_NE(d, nullptr);
  style_record* standard = find_style_by_name(d, "STANDARD");
  ASSERT_NE(standard, nullptr);
  tk_copy(standard->font, sizeof standard->font, "romans");
  tk_handle romans = style_handle(d, "ROMANS");
  std::vector<tk_handle> handles;
  for (const auto& c : cases)
    handles.push_back(add_model_entity(d, ET_TEXT, [&](entity_body* b) {
      b->text = "AA";
      b->height = 2.5;
      b->width_factor = 0.8;
      b->oblique = c.oblique;
      b->hjust = int16_t(c.hjust);
      b->gen_flags = int16_t(c.gen);
      b->p[0][0] = p0[0], b->p[0][1] = p0[1];
      // A plain left-aligned text gets no second point, since it is placed by the first alone.
      if (c.hjust) b->p[1][0] = p1[0], b->p[1][1] = p1[1];
      b->style = romans;
    }));
  ASSERT_TRUE(save_drawing(d, input_.c_str(), 1, 4, 0, 12, 1, 0));
  free_drawing(d);
  set_paths(input_, output_);
  ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  d = open_drawing(output_.c_str());
  ASSERT_NE(d, nullptr);
  // Three points for each A; the second glyph is the first one moved by its advance of 1, so the
  // last point is at 1.75.
  const double glyph[6][2] = {{0, 0}, {0.375, 1}, {0.75, 0}, {1, 0}, {1.375, 1}, {1.75, 0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.what);
    const entity_record* e = find_entity(d, d->model_space, handles[i]);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->hdr.type, ET_INSERT);
    bool backward = c.gen & 2, upside_down = c.gen & 4;
    // The direction vector is one glyph unit along the baseline. For the fitted text its length is
    // 2.5 * 1.6 = 4, and 1.75 of those make the 7 units between the points.
    double dir[2] = {std::cos(c.rotation) * c.height * c.factor, std::sin(c.rotation) * c.height * c.factor};
    if (backward) dir[0] = -dir[0], dir[1] = -dir[1];
    double up[2] = {-std::sin(c.rotation) * c.height, std::cos(c.rotation) * c.height};
    if (upside_down) up[0] = -up[0], up[1] = -up[1];
    // The lean must be height times the tangent, but it is added along dir, whose length also
    // contains the width factor; the division takes that out. For 30 degrees, height 2.5 and
    // factor 0.8 the lean is 2 * 0.577 / 0.8 = 1.443, the same as 2.5 * 0.577.
    double slant = std::tan(c.oblique) / c.factor;
    // dir has already been mirrored at this point, so the lean of a backward text turns round with
    // it.
    up[0] += dir[0] * slant, up[1] += dir[1] * slant;
    std::vector<std::pair<double, double>> got = insert_points(d, *e);
    ASSERT_FALSE(got.empty());
    for (const auto& g : glyph) {
      double x = p0[0] + g[0] * dir[0] + g[1] * up[0], y = p0[1] + g[0] * dir[1] + g[1] * up[1];
      bool found = false;
      // An expected point may match any point of the block. The test thus asks that none is
      // missing and does not object to further ones.
      for (const auto& p : got) found = found || (std::fabs(p.first - x) < 1e-6 && std::fabs(p.second - y) < 1e-6);
      EXPECT_TRUE(found) << "no glyph point at " << x << ", " << y;
    }
    // This tests the expected numbers rather than the output: if a height or factor in the table
    // were wrong, the text would not end on its second point.
    if (c.hjust) {
      // The last glyph's right edge stands on the second point.
      EXPECT_NEAR(p0[0] + 1.75 * dir[0], p1[0], 1e-9);
      EXPECT_NEAR(p0[1] + 1.75 * dir[1], p1[1], 1e-9);
    }
  }
  free_drawing(d);
}

TEST_F(ReplaceRunTest, AttachedAttributesHoldTheTextDefinition)
{
  write_input();
  set_paths(input_, output_);
  // With this setting each INSERT carries the definition of its text in attributes that follow it.
  g_settings.attach_attribs = 1;
  ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  tk_drawing* d = open_drawing(output_.c_str());
  ASSERT_NE(d, nullptr);
  std::vector<entity_record>& list = *entity_list_of(d, d->model_space);
  size_t at = 0;
  while (at < list.size() && list[at].hdr.handle != texts_[0].handle) ++at;
  // The sequence takes 16 places: the INSERT, 14 attributes and the closing SEQEND at offset 15.
  ASSERT_LT(at + 15, list.size());
  EXPECT_EQ(list[at].body.rare().attribs_follow, 1);
  const char* tags[14] = {"TEXTSTRING", "SIZE", "WIDTHSCALE", "OBLIQUE", "GENERATION", "ALIGNMENT", "VERTALIGN",
                          "XP1", "YP1", "XP2", "YP2", "ANGLE", "STYLE", "FONT"};
  // The second point is blank although the drawing had one, because a left-aligned text on its
  // baseline does not use it. The font is given with its extension although the style names it
  // without.
  const char* values[14] = {"AB", "2.500000", "0.800000", "0.000000", "NORMAL", "LEFT", "BASELINE",
                            "10.000000", "20.000000", " ", " ", "0.000000", "ROMANS", "romans.shx"};
  for (int i = 0; i < 14; ++i) {
    const entity_record& a = list[at + 1 + size_t(i)];
    ASSERT_EQ(a.hdr.type, ET_ATTRIB) << i;
    EXPECT_EQ(a.body.rare().tag, tags[i]);
    EXPECT_EQ(a.body.text, values[i]) << tags[i];
    // The first bit of an attribute's flags hides it, so the drawing looks the same with the
    // attributes attached.
    EXPECT_EQ(a.body.flags & 1, 1) << "invisible";
  }
  EXPECT_EQ(list[at + 15].hdr.type, ET_SEQEND);
  // The backward text has a negative width scale.
  at = 0;
  while (at < list.size() && list[at].hdr.handle != texts_[2].handle) ++at;
  ASSERT_LT(at + 3, list.size());
  // Offsets count from the INSERT, so tag i is at i + 1: offset 3 is WIDTHSCALE, 5 GENERATION, 6
  // ALIGNMENT and 7 VERTALIGN.
  EXPECT_EQ(list[at + 3].body.text, "-0.800000");
  EXPECT_EQ(list[at + 5].body.text, "BACKWARD");
  EXPECT_EQ(list[at + 6].body.text, "RIGHT");
  EXPECT_EQ(list[at + 7].body.text, "TOP");
  free_drawing(d);
}

TEST_F(ReplaceRunTest, ShapesOnlyLeavesTheTexts)
{
  write_input();
  set_paths(input_, output_);
  g_settings.replace_shapes_only = 1;
  ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  tk_drawing* d = open_drawing(output_.c_str());
  ASSERT_NE(d, nullptr);
  // The texts are looked up by their old handles and must still be texts, not just present.
  for (const text_row& t : texts_) EXPECT_EQ(find_entity(d, d->model_space, t.handle)->hdr.type, ET_TEXT);
  EXPECT_EQ(find_entity(d, d->model_space, shape_)->hdr.type, ET_INSERT);
  free_drawing(d);
}

TEST_F(ReplaceRunTest, TheListButtonWritesTheListingBesideTheSettings)
{
  write_input();
  std::string ini = m_tmp.file("Glyphforge.ini");
  // The listing goes into the folder of this settings file. Only the path is used here; the file
  // itself is not created by the test.
  std::snprintf(g_paths.settings_file, GW_MAX_PATH, "%s", ini.c_str());
  // No program to open the listing with: nothing is started, the file is still written.
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", m_tmp.file("no-programs").c_str(), 1);
  int rc = list_drawing_fonts(nullptr, input_.c_str());
  // PATH is put back before the first check, since a failed ASSERT leaves the test at once.
  setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(rc, 0) << panel_text();
  std::string listing = read_file(m_tmp.file(GW_LISTING_FILE));
  EXPECT_EQ(listing.rfind("Fonts for drawing " + input_ + "\n", 0), 0u) << listing;
  // STANDARD and ROMANS share romans, so the drawing's styles come down to two fonts.
  EXPECT_NE(listing.find("Number of fonts = 2\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\nromans.shx\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\nshapes.shx\n"), std::string::npos) << listing;
  EXPECT_EQ(g_glue.dwghandle, nullptr) << "the drawing is closed again";
  g_paths.settings_file[0] = 0;
}

TEST_F(ReplaceRunTest, AnAttributeGetsItsInsertBehindItsSequence)
{
  tk_drawing* d = make_drawing({{"ROMANS", "romans", "", 0}});
  ASSERT_NE(d, nullptr);
  tk_handle romans = style_handle(d, "ROMANS");
  double origin[3] = {0, 0, 0};
  tk_handle block = 0;
  ASSERT_TRUE(tk_begin_block(d, "HOLDER", origin, &block));
  ASSERT_TRUE(tk_end_block(d));
  // The three entities are added in the order a sequence needs: the INSERT that announces
  // attributes, the attribute, then the SEQEND that closes them.
  tk_handle owner = add_model_entity(d, ET_INSERT, [&](entity_body* b) {
    b->block = block;
    b->rare().attribs_follow = 1;
    b->scale[0] = b->scale[1] = b->scale[2] = 1;
  });
  tk_handle attrib = add_model_entity(d, ET_ATTRIB, [&](entity_body* b) {
    b->text = "AB";
    b->rare().tag = "T";
    b->height = 1;
    b->style = romans;
  });
  tk_handle seqend = add_model_entity(d, ET_SEQEND, [](entity_body*) {});
  ASSERT_TRUE(owner && attrib && seqend);
  ASSERT_TRUE(save_drawing(d, input_.c_str(), 1, 4, 0, 12, 1, 0));
  free_drawing(d);
  set_paths(input_, output_);
  g_replace.no_dialogs = 1;  // the Standard style's txt.shx is skipped
  ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  g_replace.no_dialogs = 0;
  // Only the attribute counts. The INSERT that owns it was in the drawing before and is left
  // alone.
  EXPECT_EQ(g_replace.replaced, 1);
  d = open_drawing(output_.c_str());
  ASSERT_NE(d, nullptr);
  std::vector<entity_record>& list = *entity_list_of(d, d->model_space);
  size_t at = 0;
  while (at < list.size() && list[at].hdr.handle != owner) ++at;
  ASSERT_LT(at + 3, list.size());
  EXPECT_EQ(list[at + 1].hdr.type, ET_ATTRIB) << "the attribute stays inside its INSERT";
  EXPECT_EQ(list[at + 1].body.text, "AB");
  EXPECT_EQ(list[at + 2].hdr.type, ET_SEQEND);
  // The glyphs' INSERT comes after the SEQEND because anything between an INSERT and its SEQEND
  // would break the attribute sequence.
  ASSERT_EQ(list[at + 3].hdr.type, ET_INSERT);
  block_record* glyphs = find_block_by_handle(d, list[at + 3].body.block);
  ASSERT_NE(glyphs, nullptr);
  EXPECT_EQ(std::string(glyphs->base.name).rfind("TEXT", 0), 0u);
  free_drawing(d);
}

TEST_F(ReplaceRunTest, AVerticalStyleStacksItsGlyphsDownwards)
{
  // The last value, 4, marks the style as vertical.
  tk_drawing* d = make_drawing({{"VERT", "romans", "", 4}});
  ASSERT_NE(d, nullptr);
  tk_copy(find_style_by_name(d, "STANDARD")->font, 260, "romans");
  tk_handle vert = style_handle(d, "VERT");
  tk_handle text = add_model_entity(d, ET_TEXT, [&](entity_body* b) {
    b->text = "AB";
    b->height = 1;
    b->width_factor = 1;
    b->style = vert;
  });
  ASSERT_TRUE(save_drawing(d, input_.c_str(), 1, 4, 0, 12, 1, 0));
  free_drawing(d);
  set_paths(input_, output_);
  ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  d = open_drawing(output_.c_str());
  ASSERT_NE(d, nullptr);
  const entity_record* e = find_entity(d, d->model_space, text);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->hdr.type, ET_INSERT);
  // A (advance 1, ink 0 to 0.75, 0 to 1) is centred by half its width; B (ink 0 to 0.25)
  // stands one width lower.
  box2 got = block_geometry_box(d, find_block_by_handle(d, e->body.block));
  // For A, half the advance of 1 is taken off: its ink from 0 to 0.75 becomes -0.5 to 0.25. The
  // top at 1 is A's, the bottom at -1 is that of B one step below.
  EXPECT_NEAR(got.x0, -0.5, 1e-9);
  EXPECT_NEAR(got.x1, 0.25, 1e-9);
  EXPECT_NEAR(got.y0, -1, 1e-9);
  EXPECT_NEAR(got.y1, 1, 1e-9);
  free_drawing(d);
}

#ifdef GW_STANDIN_FULL
TEST_F(ReplaceRunTest, MillcoreResavesTheOutputAndConvertsNewerDrawings)
{
  std::string program = m_tmp.file("prog") + "/", record = m_tmp.file("record.txt");
  ASSERT_EQ(std::system(("mkdir -p '" + program + "'").c_str()), 0);
  std::snprintf(g_paths.program_folder, GW_MAX_PATH, "%s", program.c_str());
  setenv("GW_STANDIN_RECORD", record.c_str(), 1);
  write_input();
  set_paths(input_, output_);
  // This setting asks for the finished output to be saved once more by the library.
  g_settings.raw_output_shx_to_dxfdwg = 1;
  // Without the library the written file stays as the toolkit wrote it.
  ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  tk_drawing* d = open_drawing(output_.c_str());
  EXPECT_NE(d, nullptr);
  if (d) free_drawing(d);
  // An empty record means that the library was not called at all.
  EXPECT_EQ(read_file(record), "");
  // With it the output is re-saved in place.
  ASSERT_EQ(symlink(GW_STANDIN_FULL, (program + "libmillcore.so").c_str()), 0);
  ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  // The recorded call names one path as both source and target, together with /REPLACE; that is
  // the re-save in place.
  EXPECT_NE(read_file(record).find("1| \"" + output_ + "\" \"" + output_ + "\"  /0 /REPLACE /X=16|0"),
            std::string::npos)
      << read_file(record);
  // A newer drawing is converted to the temporary R2000 copy first; this library writes none,
  // so the drawing cannot be opened, even where an earlier run left a copy.
  const std::string tmpdir = m_tmp.file("tmp") + "/";
  ASSERT_EQ(mkdir(tmpdir.c_str(), 0700), 0);
  const char* old_tmpdir = std::getenv("TMPDIR");
  // The value is copied before setenv changes the variable, and old_tmpdir is used afterwards only
  // to tell an unset variable from an empty one.
  const std::string kept_tmpdir = old_tmpdir ? old_tmpdir : "";
  setenv("TMPDIR", tmpdir.c_str(), 1);
  char temp[GW_MAX_PATH];
  ASSERT_EQ(get_temp_folder("", temp), 0);
  // The folder comes back with its closing slash, so the copy's name can be appended directly.
  ASSERT_EQ(std::string(temp), tmpdir);
  const std::string copy = std::string(temp) + GW_R2000_COPY_NAME;
  // Plants a readable drawing under the copy's name. A run that picked it up would succeed, so the
  // failure below shows that an old copy is not used.
  ASSERT_EQ(std::rename(input_.c_str(), copy.c_str()), 0);
  // The record is started afresh so that the search below sees only the conversion.
  std::remove(record.c_str());
  // The input was moved away just now, so it is written again, this time in the release that needs
  // converting.
  write_input(7);
  EXPECT_EQ(replace_fonts_in_drawing(nullptr), GW_REPLACE_OPEN_FAILED);
  EXPECT_NE(read_file(record).find("/2000 /X=9569 /AUDIT /PURGE=2"), std::string::npos) << read_file(record);
  EXPECT_TRUE(panel_has("Unsupported DXF/DWG Version ( > AutoCAD 2012), or corrupt file.\n")) << panel_text();
  // The reason names the chosen drawing, not the copy that is gone again.
  EXPECT_TRUE(panel_has((input_ + ": its R2000 copy made by Millcore cannot be read: ").c_str())) << panel_text();
  // When the library writes the copy, the run reads it and then removes it.
  std::string made = m_tmp.file("made.dxf");
  write_input();
  ASSERT_EQ(std::rename(input_.c_str(), made.c_str()), 0);
  write_input(7);
  setenv("GW_STANDIN_COPY", made.c_str(), 1);
  EXPECT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  unsetenv("GW_STANDIN_COPY");
  // The copy of this run is gone with its folder; the one an earlier run left is not taken.
  std::vector<std::string> left;
  // The folder must hold exactly the planted file. A copy, or a folder for it, left by either run
  // would be a second entry.
  for (const auto& e : std::filesystem::directory_iterator(tmpdir)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{GW_R2000_COPY_NAME}) << "the R2000 copy is left behind";
  // An unset variable is not the same as an empty one, so each case is restored in its own way.
  if (old_tmpdir) setenv("TMPDIR", kept_tmpdir.c_str(), 1);
  else unsetenv("TMPDIR");
  unsetenv("GW_STANDIN_RECORD");
  g_paths.program_folder[0] = 0;
}
#endif

// --- The driver's questions -----------------------------------------------------------

int dialogs_shown(int id)
{
  // Counts the dialogs with this id; for a dialog entry the log keeps the id in its flags. The log
  // grows until ui_reset, so the number covers all runs since then.
  int n = 0;
  for (int i = 0; i < ui_log_count(); ++i) n += ui_log_kind_at(i) == UI_LOG_DIALOG && int(ui_log_flags(i)) == id;
  return n;
}


TEST_F(ReplaceRunTest, ConfirmationAnswersDecideWhichFontsTakePart)
{
  write_input();
  set_paths(input_, output_);
  // Without this setting the fonts take part unasked, as in the tests above.
  g_settings.flg_ask_replace = 1;
  struct row {
    // The drawing has two fonts, and the text font is asked about before the shape file. Replace
    // followed by Skip therefore replaces the texts and leaves the shape. The answers for all
    // fonts, and Cancel, end the questions after the first dialog.
    std::vector<int> answers;  // button ids pressed in order
    int result;
    int confirmations;
    bool texts_replaced, shape_replaced;
  } rows[] = {
      {{GW_CONFIRM_REPLACE_ALL}, 0, 1, true, true},
      {{GW_CONFIRM_REPLACE, GW_CONFIRM_SKIP}, 0, 2, true, false},
      {{GW_CONFIRM_SKIP_ALL}, -1, 1, false, false},
      {{GW_CONFIRM_CANCEL}, -1, 1, false, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.answers.front());
    // Clears the dialog log as well as the script, so that each row counts only its own
    // confirmations.
    ui_reset();
    panel_clear();
    // The output of an earlier row would otherwise be taken for one written by a cancelled run.
    std::remove(output_.c_str());
    for (int a : r.answers) ui_script_push(UI_ANSWER_DIALOG, GW_IDD_CONFIRM, a, nullptr, nullptr, nullptr);
    EXPECT_EQ(replace_fonts_in_drawing(nullptr), r.result) << panel_text();
    EXPECT_EQ(dialogs_shown(GW_IDD_CONFIRM), r.confirmations);
    if (r.result != 0) {
      EXPECT_TRUE(panel_has("User cancellation, or no fonts selected for replacement."));
      struct stat st;
      EXPECT_NE(stat(output_.c_str(), &st), 0) << "nothing is written";
      continue;
    }
    tk_drawing* d = open_drawing(output_.c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(find_entity(d, d->model_space, texts_[0].handle)->hdr.type == ET_INSERT, r.texts_replaced);
    const entity_record* s = find_entity(d, d->model_space, shape_);
    // A shape that is not found counts as not replaced.
    EXPECT_EQ(s && s->hdr.type == ET_INSERT, r.shape_replaced);
    free_drawing(d);
  }
}

TEST_F(ReplaceRunTest, AMissingFontIsAskedForAndCanBeSkippedOrLocated)
{
  // No simplex.shx was compiled into the fonts folder, so the text font cannot be found.
  write_input(4, "simplex");
  set_paths(input_, output_);
  // Skip: the texts stay, the shapes are still replaced.
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_UNRESOLVED, GW_NOT_FOUND_SKIP, nullptr, nullptr, nullptr);
  // Skipping a font is no failure: the run ends with 0 because the shapes can still be replaced.
  ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  EXPECT_EQ(dialogs_shown(GW_IDD_UNRESOLVED), 1);
  tk_drawing* d = open_drawing(output_.c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(find_entity(d, d->model_space, texts_[0].handle)->hdr.type, ET_TEXT);
  EXPECT_EQ(find_entity(d, d->model_space, shape_)->hdr.type, ET_INSERT);
  free_drawing(d);

  // Browse to romans.shx: a different base name is confirmed, its folder is offered as a
  // search path (declined), and the texts are drawn with it.
  ui_reset();
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_UNRESOLVED, GW_NOT_FOUND_BROWSE, nullptr, nullptr, nullptr);
  std::string chosen = fonts_ + "/romans.shx";
  // The chooser's answer is the full path of a font whose base name, romans, differs from the
  // simplex asked for.
  ui_script_push(UI_ANSWER_CHOOSER, 0, 1, chosen.c_str(), nullptr, nullptr);
  // Message answers are used up in the order they are pushed: Yes accepts the other name, No
  // declines the search path.
  ui_script_push(UI_ANSWER_MESSAGE, 0, UI_IDYES, nullptr, nullptr, nullptr);
  ui_script_push(UI_ANSWER_MESSAGE, 0, UI_IDNO, nullptr, nullptr, nullptr);
  // Without search paths the shape file is not found either: skipped.
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_UNRESOLVED, GW_NOT_FOUND_SKIP, nullptr, nullptr, nullptr);
  // With no search paths the folder of the chosen font is not among them, so there is something to
  // offer.
  g_settings.search_path_count = 0;
  ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  bool asked_sure = false, asked_path = false;
  for (int i = 0; i < ui_log_count(); ++i) {
    // The captions are checked as well, because the scripted answers alone do not say which
    // question each one met.
    asked_sure = asked_sure || std::strcmp(ui_log_caption(i), "Are you sure?") == 0;
    asked_path = asked_path || std::strcmp(ui_log_caption(i), "Add Search Path") == 0;
  }
  EXPECT_TRUE(asked_sure);
  EXPECT_TRUE(asked_path);
  d = open_drawing(output_.c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(find_entity(d, d->model_space, texts_[0].handle)->hdr.type, ET_INSERT);
  free_drawing(d);
}

TEST_F(ReplaceRunTest, TheMissingPrimaryFontOfABigfontStyleIsOnlyBrowsedFor)
{
  const char* big = "*BIGFONT 5,2,081,09F,0E0,0FC\n*0,4,Test Bigfont\n12,2,0,0\n*08140,4,\n1,0C0,2,0\n";
  ASSERT_TRUE(compile_font_file(big, fonts_ + "/big.shx"));
  tk_drawing* d = make_drawing({{"BIG", "lost.shx", "big.shx", 0}});
  ASSERT_NE(d, nullptr);
  // STANDARD gets a font that exists, so lost.shx is the only one missing.
  tk_copy(find_style_by_name(d, "STANDARD")->font, 260, "romans");
  ASSERT_TRUE(save_drawing(d, input_.c_str(), 1, 4, 0, 12, 1, 0));
  free_drawing(d);
  set_paths(input_, output_);
  g_settings.flg_ask_replace = 1;
  // romans and big.shx are confirmed; lost.shx is not asked about, and a cancelled chooser
  // for it cancels the run.
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_CONFIRM, GW_CONFIRM_REPLACE, nullptr, nullptr, nullptr);
  ui_script_push(UI_ANSWER_DIALOG, GW_IDD_CONFIRM, GW_CONFIRM_REPLACE, nullptr, nullptr, nullptr);
  // An answer of 0 without a path is a chooser closed without a choice.
  ui_script_push(UI_ANSWER_CHOOSER, 0, 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(replace_fonts_in_drawing(nullptr), -1);
  EXPECT_EQ(dialogs_shown(GW_IDD_CONFIRM), 2);
  // The dialog for an unresolved font offers Skip, which is not on offer for the primary font of a
  // bigfont style.
  EXPECT_EQ(dialogs_shown(GW_IDD_UNRESOLVED), 0);
  int choosers = 0;
  for (int i = 0; i < ui_log_count(); ++i) choosers += ui_log_kind_at(i) == UI_LOG_CHOOSER;
  EXPECT_EQ(choosers, 1);
  EXPECT_TRUE(panel_has("User cancellation, or no fonts selected for replacement."));
}

TEST_F(ReplaceRunTest, ATrueTypeFontOfTheSameNameIsSkippedWithoutAQuestion)
{
  write_input(4, "simplex");
  // The file stays empty: its name beside the missing SHX font is enough for the run to treat the
  // font as TrueType.
  std::FILE* f = std::fopen((fonts_ + "/simplex.ttf").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  set_paths(input_, output_);
  // The result is 0 because the shape file still takes part; the next test removes it too and gets
  // -1.
  ASSERT_EQ(replace_fonts_in_drawing(nullptr), 0) << panel_text();
  EXPECT_EQ(dialogs_shown(GW_IDD_UNRESOLVED), 0);
}

TEST_F(ReplaceRunTest, OnlyTrueTypeFontsMeanNothingToReplace)
{
  write_input(4, "arial.ttf");
  // With the text font a TrueType one and the shape file gone, no SHX font is left to take part.
  std::remove((fonts_ + "/shapes.shx").c_str());
  set_paths(input_, output_);
  // The missing shape file would otherwise be asked for. Here it is passed over, and the run must
  // report that it found nothing, not that the user cancelled.
  g_replace.no_dialogs = 1;
  EXPECT_EQ(replace_fonts_in_drawing(nullptr), -1);
  EXPECT_TRUE(panel_has("No shape font (SHX) of the drawing was found to replace"));
  EXPECT_TRUE(panel_has("File not translated.\n"));
  EXPECT_FALSE(panel_has("User cancellation"));
  g_replace.no_dialogs = 0;
}

// --- Bad input and failed writes ------------------------------------------------------

TEST_F(ReplaceRunTest, AnOutputThatCannotBeWrittenLeavesTheOldFileWhole)
{
  write_input();
  std::string old_output = m_tmp.file("old.dxf");
  std::FILE* f = std::fopen(old_output.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("old contents", f);
  std::fclose(f);
  set_paths(input_, old_output);
  {
    // Files may grow to 2,000 bytes only (whoever runs the test): the save fails part-way.
    file_size_limit limit(2000);
    // The limit holds for the whole process, so the braces keep it to this one call and lift it
    // before the checks.
    EXPECT_EQ(replace_fonts_in_drawing(nullptr), -1);
  }
  EXPECT_TRUE(panel_has("ERROR Saving file: ")) << panel_text();
  EXPECT_TRUE(panel_has(old_output.c_str()));
  // The old contents can survive a save that breaks off half-way only if the new file is written
  // under another name first.
  EXPECT_EQ(read_file(old_output), "old contents");
  std::string leftovers;
  // Only the file's own name is searched, since the path of the temporary folder might contain the
  // same letters.
  for (const auto& entry : std::filesystem::directory_iterator(m_tmp.path()))
    if (entry.path().filename().string().find("part") != std::string::npos ||
        entry.path().filename().string().find("~mc") != std::string::npos) leftovers += " " + entry.path().string();
  EXPECT_EQ(leftovers, "") << "no temporary file stays behind";

  // A folder that does not exist.
  panel_clear();
  std::string missing = m_tmp.file("no/such/folder/out.dxf");
  set_paths(input_, missing);
  EXPECT_EQ(replace_fonts_in_drawing(nullptr), -1);
  EXPECT_TRUE(panel_has("ERROR Saving file: ")) << panel_text();
  // The line ends with the system's reason, so a missing folder can be told from a failed write.
  EXPECT_TRUE(panel_has("No such file or directory")) << panel_text();
}

TEST_F(ReplaceRunTest, ANewerDrawingGoesThroughMillcoreAndSaysWhenThatFails)
{
  // Release 7 is what sends the input through the library instead of straight to the toolkit.
  write_input(7);
  // A program folder without libmillcore.so: the conversion cannot run.
  std::string program = m_tmp.file("prog") + "/";
  ASSERT_EQ(std::system(("mkdir -p '" + program + "'").c_str()), 0);
  std::snprintf(g_paths.program_folder, GW_MAX_PATH, "%s", program.c_str());
  set_paths(input_, output_);
  EXPECT_EQ(replace_fonts_in_drawing(nullptr), GW_REPLACE_OPEN_FAILED);
  // The message names both the drawing and the full path where the library was expected.
  EXPECT_TRUE(panel_has((input_ + ": libmillcore.so not found beside the program (" + program + "libmillcore.so)\n").c_str()))
      << panel_text();
  // The general version message would hide the real cause, so it is left out when a closer reason
  // is known.
  EXPECT_FALSE(panel_has("Unsupported DXF/DWG Version")) << panel_text();
  struct stat st;
  EXPECT_NE(stat(output_.c_str(), &st), 0);
#ifdef GW_STANDIN_FULL
  // A library that refuses the drawing: the stop line gives the reason its release shows.
  ASSERT_EQ(symlink(GW_STANDIN_FULL, (program + "libmillcore.so").c_str()), 0);
  // The library now returns -5 for each drawing. As the result is the same in all three cases, the
  // differing reasons must come from the first bytes of the file.
  setenv("GW_STANDIN_RESULT", "-5", 1);
  const struct {
    const char* name;
    // The length is passed with the literal because two of the texts contain zero bytes, at which
    // a plain conversion would stop.
    std::string bytes;
    const char* line;
  } cases[] = {
      {"r210.dwg", std::string("AC2.10\0\0\x01", 9), ": Millcore cannot convert it: its release \"AC2.10\" is too old (error -5)\n"},
      {"new.dwg", std::string("AC1040\0\0\x01", 9), ": Millcore cannot convert it: its release \"AC1040\" is too new (error -5)\n"},
      {"bad.dwg", std::string("AC1018\xff\xff", 8), ": Millcore cannot convert it: the file is damaged (error -5)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string drawing = m_tmp.file(c.name);
    write_file(drawing, c.bytes);
    // Lines of the case before would otherwise satisfy or spoil the checks of this one.
    panel_clear();
    set_paths(drawing, output_);
    EXPECT_EQ(replace_fonts_in_drawing(nullptr), GW_REPLACE_OPEN_FAILED);
    EXPECT_TRUE(panel_has((drawing + c.line).c_str())) << panel_text();
    EXPECT_FALSE(panel_has("( > AutoCAD 2012)")) << panel_text();
  }
  unsetenv("GW_STANDIN_RESULT");
#endif
  g_paths.program_folder[0] = 0;
}

TEST_F(ReplaceRunTest, TheInputIsNeverItsOwnOutput)
{
  write_input();
  std::string before = read_file(input_);
  // Both paths name the same file; the run must refuse before it writes anything, which the
  // comparison below confirms.
  set_paths(input_, input_);
  EXPECT_EQ(replace_fonts_in_drawing(nullptr), -1);
  EXPECT_EQ(read_file(input_), before);
}

TEST_F(ReplaceRunTest, ADrawingThatCannotBeOpenedGivesTheVersionMessage)
{
  std::string bad = m_tmp.file("bad.dxf");
  std::FILE* f = std::fopen(bad.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // A section is opened under an unknown name and the file ends inside it, so the toolkit cannot
  // read it as a drawing.
  std::fputs("  0\nSECTION\n  2\nNOTHING\n", f);
  std::fclose(f);
  set_paths(bad, output_);
  EXPECT_EQ(replace_fonts_in_drawing(nullptr), GW_REPLACE_OPEN_FAILED);
  // No conversion was tried for this file, so here the general message is the one expected,
  // together with the file's path.
  EXPECT_TRUE(panel_has("Unsupported DXF/DWG Version ( > AutoCAD 2012), or corrupt file.\n")) << panel_text();
  EXPECT_TRUE(panel_has(bad.c_str()));
}

}  // namespace
