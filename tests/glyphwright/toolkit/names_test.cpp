// Old-release names and the save target's release.
#include <cstring>
#include "glyphwright/toolkit/save/save_target.h"
#include "toolkit_fixture.h"

// Checks how a long or free-form name becomes an R12 name, and how a save target takes on a
// release. format_r12_name upper-cases the text, turns characters such as spaces and brackets into
// underscores, and puts the number at the end only when the name is too long. With a limit of 26,
// the number 7 leaves 25 characters of the name and 123 leaves 23.
TEST_F(ToolkitTest, FormatR12Name)
{
  char out[64];
  format_r12_name(nullptr, "My Layer (1)", 3, 26, out);
  EXPECT_STREQ(out, "MY_LAYER__1_");
  std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  format_r12_name(nullptr, thirty.c_str(), 7, 26, out);
  EXPECT_EQ(std::string(out), "ABCDEFGHIJKLMNOPQRSTUVWXY7");
  format_r12_name(nullptr, thirty.c_str(), 123, 26, out);
  EXPECT_EQ(std::string(out), "ABCDEFGHIJKLMNOPQRSTUVW123");
  // The literal is split because the b would otherwise be read as another digit of the hex escape.
  format_r12_name(nullptr, "[a]\xBD" "b", 0, 26, out);
  EXPECT_STREQ(out, "_A__B");
  format_r12_name(nullptr, "xref|inner name", 1, 26, out);
  EXPECT_STREQ(out, "XREF|INNER_NAME");
}

// A long name of escaped characters is cut between two escapes, never inside one.
TEST_F(ToolkitTest, FormatR12NameKeepsEscapesWhole)
{
  char out[64];
  // Each escape takes 7 characters and the number one of the 26, so three fit (21) and a fourth
  // would reach 28.
  format_r12_name(nullptr, "\\U+039B\\U+0391\\U+0393\\U+00C4\\U+00D6", 1, 26, out);
  EXPECT_STREQ(out, "\\U+039B\\U+0391\\U+03931");
  format_r12_name(nullptr, "AB\\M+18140\\M+18141\\M+18142\\M+18143", 2, 26, out);
  EXPECT_STREQ(out, "AB\\M+18140\\M+181412");
  // A backslash that starts no escape is one character like any other.
  format_r12_name(nullptr, "\\U+03ZZabcdefghijklmnopqrstuvwxyz", 3, 26, out);
  EXPECT_STREQ(out, "\\U+03ZZABCDEFGHIJKLMNOPQR3");
}

TEST_F(ToolkitTest, SaveTargetRelease)
{
  save_target* t = save_target_open(scratch("t.dxf").c_str(), 4, OUT_TEXT_DXF);
  ASSERT_NE(t, nullptr);
  header_record h = header_record();
  std::strcpy(h.ACADVER, "AC1012");
  // Release 9 is stored in the target, but the header keeps the version string it had.
  save_target_set_release(t, 9, &h);
  EXPECT_EQ(t->file_version, 9);
  EXPECT_STREQ(h.ACADVER, "AC1012");
  save_target_set_release(t, 3, &h);
  EXPECT_STREQ(h.ACADVER, "AC1006");
  EXPECT_EQ(t->special_bylayer, 256);
  EXPECT_EQ(t->r12_sizes[4], 149);
  save_target_set_release(t, 4, &h);
  EXPECT_EQ(t->special_bylayer, 32767);
  EXPECT_EQ(t->special_byblock, 32766);
  save_target_set_release(t, 7, &h);
  EXPECT_STREQ(h.ACADVER, "AC1015");
  save_target_free(t);
  EXPECT_EQ(save_target_open(scratch("no/such/dir/t.dxf").c_str(), 4, OUT_TEXT_DXF), nullptr);
  EXPECT_EQ(toolkit_last_error(), TKE_OPEN_FAILED);
}
