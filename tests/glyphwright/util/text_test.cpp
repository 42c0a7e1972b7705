// Resource texts, code page conversions and the error report.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "glyphwright/util/gw_text.h"
#include "platform/ui/ui.h"

namespace {

const char* test_strings(int number)
{
  switch (number) {
  case 1: return "first";
  case 2: return "second";
  case 3: return "DXF files (*.dxf)|*.dxf|All files (*.*)|*.*|";
  case 4: return "caf\xe9";  // "café" in code page 1252
  default: return nullptr;
  }
}

class GwText : public ::testing::Test {
 protected:
  void SetUp() override
  {
    util_set_string_source(test_strings);
    ui_reset();
  }
  void TearDown() override { util_set_string_source(nullptr); }
};

TEST_F(GwText, MissingNumberGivesEmptyOrNewline)
{
  EXPECT_STREQ(res_text_nl(999), "\n");
  EXPECT_STREQ(res_text_a(999), "");
  EXPECT_EQ(std::u16string(res_wtext_nl(999)), u"\n");
  EXPECT_STREQ(res_text_nl(1), "\nfirst");
}

TEST_F(GwText, BuffersArePerFunction)
{
  const char* a1 = res_text_a(1);
  const char* a2 = res_text_a(2);
  EXPECT_EQ(a1, a2);
  EXPECT_STREQ(a1, "second");
  char out[64];
  std::snprintf(out, sizeof out, "%s+%s", res_text_a(1), res_text_b(2));
  EXPECT_STREQ(out, "first+second");
  EXPECT_EQ(std::u16string(res_wtext_a(4)), u"caf\u00e9");
}

TEST_F(GwText, FilterBarsBecomeNuls)
{
  char buf[1024];
  res_filter(buf, 3);
  const char* p = buf;
  const char* expected[] = {"DXF files (*.dxf)", "*.dxf", "All files (*.*)", "*.*"};
  for (const char* e : expected) {
    EXPECT_STREQ(p, e);
    p += std::strlen(p) + 1;
  }
  EXPECT_EQ(*p, 0);  // the double NUL the chooser expects
  std::strcpy(buf, "a|b|");
  res_filter(buf, 0);
  EXPECT_STREQ(buf, "a");
  EXPECT_STREQ(buf + 2, "b");
  EXPECT_EQ(buf[4], 0);
}

TEST_F(GwText, Cp1252RoundTrip)
{
  std::string all;
  for (int b = 1; b < 256; ++b) all += char(b);
  gw_wchar wide[300];
  ASSERT_EQ(a2w(all.c_str(), wide, 300), 256);
  EXPECT_EQ(wide[0x80 - 1], 0x20AC);  // the euro sign
  char back[300];
  ASSERT_EQ(wide_to_ansi_n(wide, back, 300), 255);
  EXPECT_EQ(std::string(back), all);
  EXPECT_EQ(is_ansi_safe_w(u"plain ASCII"), 0);
  EXPECT_NE(is_ansi_safe_w(u"\u4e2d"), 0);
  EXPECT_STREQ(w2a_a(u"x\u4e2dy"), "x?y");
  EXPECT_STREQ(w2a_b(u"\U0001F600"), "?");
}

TEST_F(GwText, TooLongConversionFails)
{
  std::string big(1023, 'a');
  gw_wchar small[8];
  EXPECT_EQ(a2w("12345678", small, 8), 0);
  EXPECT_EQ(small[0], 0);
  EXPECT_EQ(std::u16string(a2w_a(big.c_str())).size(), 1023u);
  big += 'b';
  EXPECT_EQ(a2w_b(big.c_str())[0], 0);
}

TEST_F(GwText, Utf8AndWide)
{
  gw_wchar w[16];
  EXPECT_EQ(utf8_to_wide("\xe2\x82\xac\xf0\x9f\x98\x80", w, 16), 3);
  EXPECT_EQ(w[0], 0x20AC);
  char u[16];
  EXPECT_EQ(wide_to_utf8(w, u, 16), 7);
  EXPECT_STREQ(u, "\xe2\x82\xac\xf0\x9f\x98\x80");
  char small[4];
  EXPECT_EQ(wide_to_utf8(w, small, 4), -1);
}

TEST_F(GwText, WarnUserBeepsAndShowsOnlyWithFlag)
{
  warn_user("quiet", 0);
  ASSERT_EQ(ui_log_count(), 1);
  EXPECT_EQ(ui_log_kind_at(0), UI_LOG_BEEP);
  warn_user("loud", 1);
  ASSERT_EQ(ui_log_count(), 3);
  EXPECT_EQ(ui_log_kind_at(2), UI_LOG_MESSAGE);
  EXPECT_STREQ(ui_log_text(2), "loud");
  EXPECT_STREQ(ui_log_caption(2), "Error--");
  EXPECT_EQ(ui_log_flags(2), UI_MB_ICONWARNING);
}

TEST_F(GwText, LibraryNamesShareOneBuffer)
{
  const char* a = wide_to_ansi(u"abc");
  EXPECT_EQ(a, wide_to_ansi_text(u"xyz"));
  EXPECT_STREQ(a, "xyz");
  EXPECT_EQ(std::u16string(ansi_to_wide_text("q")), u"q");
}

}  // namespace
