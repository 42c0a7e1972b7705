// New drawings: standard records, handles, linetype order, class list, initialisation file.
#include <cstdio>
#include "glyphwright/toolkit/model/new_drawing.h"
#include "toolkit_fixture.h"

// Checks what create_drawing builds: the standard table records and their handles, the header
// fields that refer to them, the class list, and the defaults read by toolkit_init. The first test
// uses default handles and the second supplies its own. Later tests change the class option or
// shut the toolkit down, since a drawing can only be created after a successful initialisation.
TEST_F(ToolkitTest, NewDrawingHasStandardRecordsWithHandles11To18)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 6);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->ltypes.size(), 3u);
  EXPECT_STREQ(d->ltypes[0].base.name, "Continuous");
  EXPECT_STREQ(d->ltypes[1].base.name, "ByBlock");
  EXPECT_STREQ(d->ltypes[2].base.name, "ByLayer");
  EXPECT_STREQ(d->ltypes[0].description, "Solid line");
  // Handles do not follow the order in the list: Continuous comes first in ltypes but is numbered
  // third, after ByBlock and ByLayer. Code that needs one of these linetypes must not derive its
  // handle from its position.
  EXPECT_EQ(d->ltypes[1].base.handle, 0x11u);
  EXPECT_EQ(d->ltypes[2].base.handle, 0x12u);
  EXPECT_EQ(d->ltypes[0].base.handle, 0x13u);
  EXPECT_EQ(d->layers[0].base.handle, 0x14u);
  EXPECT_EQ(d->vports[0].base.handle, 0x15u);
  EXPECT_EQ(d->appids[0].base.handle, 0x16u);
  EXPECT_EQ(d->styles[0].base.handle, 0x17u);
  EXPECT_EQ(d->dimstyles[0].base.handle, 0x18u);
  EXPECT_EQ(d->layers[0].linetype, d->ltypes[0].base.handle);
  EXPECT_EQ(d->layers[0].colour, 7);
  EXPECT_EQ(d->dimstyles[0].dimtxsty, d->styles[0].base.handle);
  EXPECT_STREQ(d->styles[0].font, "txt");
  EXPECT_STREQ(d->vports[0].base.name, "*ACTIVE");
  EXPECT_DOUBLE_EQ(d->vports[0].height, d->header.VIEWSIZE);
  EXPECT_EQ(d->vports[0].base.dependency, -1);
  // The two space blocks are the last two block records; the header points at the first records.
  ASSERT_EQ(d->blocks.size(), 2u);
  EXPECT_STREQ(d->blocks[0].base.name, "*MODEL_SPACE");
  EXPECT_STREQ(d->blocks[1].base.name, "*PAPER_SPACE");
  // The current layer, linetype, text style and dimension style are held as handles, so they must
  // equal those of the records above; a UCSNAME of 0 means that no record is named.
  EXPECT_EQ(d->header.CLAYER, 0x14u);
  EXPECT_EQ(d->header.CELTYPE, 0x13u);
  EXPECT_EQ(d->header.TEXTSTYLE, 0x17u);
  EXPECT_EQ(d->header.DIMSTYLE, 0x18u);
  EXPECT_EQ(d->header.UCSNAME, 0u);
  EXPECT_EQ(d->header.HANDLING, 1);
  EXPECT_EQ(d->header.HANDSEED, d->handle_seed);
  EXPECT_EQ(d->header.DWGCODEPAGE, 30);
  // Defaults from the initialisation file.
  EXPECT_DOUBLE_EQ(d->header.CELTSCALE, 1.0);
  EXPECT_EQ(d->header.DIMTDEC, 4);
  EXPECT_EQ(d->header.EXTNAMES, 1);
  EXPECT_DOUBLE_EQ(d->header.DIMALTF, 25.4);
  EXPECT_STREQ(d->header.MENU, "acad");
  EXPECT_STREQ(d->header.ACADVER, "AC1012");
  free_drawing(d);
}

TEST_F(ToolkitTest, StandardHandlesRecordIsUsed)
{
  // Value initialisation zeroes the fields not set below, so only five records get a handle chosen
  // by the caller.
  standard_handles sh = standard_handles();
  sh.byblock = 0x100;
  sh.bylayer = 0x101;
  sh.continuous = 0x102;
  sh.layer0 = 0x103;
  sh.style_standard = 0x200;
  tk_drawing* d = create_drawing(&sh, nullptr, 0, 7);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->byblock, 0x100u);
  EXPECT_EQ(d->bylayer, 0x101u);
  EXPECT_EQ(d->continuous, 0x102u);
  EXPECT_EQ(find_layer_by_name(d, "0")->base.handle, 0x103u);
  EXPECT_EQ(d->styles[0].base.handle, 0x200u);
  free_drawing(d);
  // A handle given twice makes the creation fail with 172 and leaves nothing behind.
  sh.bylayer = 0x100;
  EXPECT_EQ(create_drawing(&sh, nullptr, 0, 7), nullptr);
  EXPECT_EQ(toolkit_last_error(), TKE_DUPLICATE_HANDLE);
}

TEST_F(ToolkitTest, ClassListNumbersAndOption)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 6);
  ASSERT_NE(d, nullptr);
  // The numbers run from 500 without gaps, so 24 classes end at 523.
  EXPECT_EQ(class_list_count(d), 24);
  EXPECT_EQ(d->classes.back().number, 523);
  EXPECT_EQ(d->class_numbers[KC_LWPOLYLINE], 500);
  EXPECT_EQ(d->class_numbers[KC_HATCH], 503);
  EXPECT_EQ(d->class_numbers[KC_ARCALIGNEDTEXT], 523);
  size_t before = d->classes.size();
  // The name matches the existing HATCH class despite its case, so the call returns 1 and the list
  // does not grow.
  EXPECT_EQ(add_class(d, "hatch", "AcDbHatch", "x", 0, 498, 0), 1);
  EXPECT_EQ(d->classes.size(), before);
  class_record c;
  EXPECT_EQ(find_class_by_name(d, "ole2frame", &c), 1);
  EXPECT_STREQ(c.class_name, "AcDbOle2Frame");
  // The record still holds the class found just before, so the 0 in its number shows that a failed
  // search clears it.
  EXPECT_EQ(find_class_by_name(d, "NOPE", &c), 0);
  EXPECT_EQ(c.number, 0);
  free_drawing(d);

  // The option takes effect when a drawing is created, hence the second create_drawing. Five
  // classes fewer leave 19, ending at 518, and a class left out has the number 0.
  g_tk.use_extra_classes = 0;
  d = create_drawing(nullptr, nullptr, 0, 6);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(class_list_count(d), 19);
  EXPECT_STREQ(d->classes.back().dxf_name, "ACDBPLACEHOLDER");
  EXPECT_EQ(d->classes.back().number, 518);
  EXPECT_EQ(d->class_numbers[KC_WIPEOUT], 0);
  d->classes.clear();
  // With the list empty, numbering starts again at 500.
  EXPECT_EQ(next_class_number(d), 500);
  free_drawing(d);
}

TEST_F(ToolkitTest, InitialisationFileErrors)
{
  // The defaults loaded earlier must go first, or create_drawing below could still succeed with
  // them after the failed toolkit_init.
  toolkit_term();
  int32_t err = 0;
  EXPECT_EQ(toolkit_init(scratch("missing.dat").c_str(), &err), 0);
  EXPECT_EQ(err, TKE_NO_INIT_FILE);
  EXPECT_EQ(create_drawing(nullptr, nullptr, 0, 6), nullptr);
  // One fault per text: a wrong first word, an unknown variable, a value of 99999 for $LUNITS, two
  // coordinates where $EXTMIN needs three, and an unknown code page.
  const char* bad[] = {"NOT ADINIT\n", "ADINIT 1\n$NOSUCHVAR 1\n", "ADINIT 1\n$LUNITS 99999\n",
                       "ADINIT 1\n$EXTMIN 1 2\n", "ADINIT 1\nCODEPAGE 77\n"};
  for (const char* text : bad) {
    std::string path = scratch("bad.dat");
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(text, f);
    std::fclose(f);
    EXPECT_EQ(toolkit_init(path.c_str(), &err), 0) << text;
    EXPECT_EQ(err, TKE_BAD_INIT_FILE) << text;
  }
  // Ends with a good file, so the toolkit is initialised again after the failures.
  EXPECT_EQ(toolkit_init(GW_TOOLKIT_DATA_DIR "/adinit26.dat", &err), 1);
}

TEST_F(ToolkitTest, ErrorTextsAndLineweights)
{
  EXPECT_STREQ(toolkit_error_text(27), "Disk full");
  EXPECT_STREQ(toolkit_error_text(309), "Error number out of range");
  EXPECT_STREQ(toolkit_error_text(0x8001), "Error number out of range");
  EXPECT_EQ(lineweight_index(0), 0);
  // The 24 real widths, 0 to 211 hundredths of a millimetre, take the indexes 0 to 23; the
  // negative special values have indexes above them, and a width outside the standard set, such as
  // 7, gives -1.
  EXPECT_EQ(lineweight_index(211), 23);
  EXPECT_EQ(lineweight_index(-1), 28);
  EXPECT_EQ(lineweight_index(-2), 30);
  EXPECT_EQ(lineweight_index(-3), 31);
  EXPECT_EQ(lineweight_index(7), -1);
  EXPECT_EQ(release_code_of("AC1015"), 7);
  EXPECT_EQ(release_code_of("AC1009"), 4);
  EXPECT_EQ(release_code_of("AC9999"), -1);
}
