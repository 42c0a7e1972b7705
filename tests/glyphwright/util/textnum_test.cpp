// Text, number and time helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "glyphwright/util/gw_textnum.h"

namespace {

TEST(GwTextNum, TrimTable)
{
  struct {
    const char* in;
    const char* r_out;
    int r_len;
    const char* l_out;
    int l_len;
  } cases[] = {{"   ", "", 0, "", 0}, {"  ab", "  ab", 4, "ab", 2}, {"ab  ", "ab", 2, "ab  ", 4}, {"ab", "ab", 2, "ab", 2},
               {"", "", 0, "", 0}};
  for (const auto& c : cases) {
    char t[32];
    std::strcpy(t, c.in);
    EXPECT_EQ(rtrim(t), c.r_len);
    EXPECT_STREQ(t, c.r_out);
    std::strcpy(t, c.in);
    EXPECT_EQ(ltrim(t), c.l_len);
    EXPECT_STREQ(t, c.l_out);
  }
  char t[32] = " \t \t";
  EXPECT_EQ(trim_chars_left(t, " \t"), 0);
  EXPECT_STREQ(t, "");
  std::strcpy(t, "  mid  ");
  EXPECT_EQ(trim_blanks(t), 3);
  EXPECT_STREQ(t, "mid");
  gw_wchar w[8] = {' ', 'x', ' ', 0};
  EXPECT_EQ(ltrim_w(w), 2);
  EXPECT_EQ(rtrim_w(w), 1);
}

TEST(GwTextNum, SplitAndLists)
{
  char head[32], tail[32];
  split_at("key=value", head, tail, '=');
  EXPECT_STREQ(head, "key");
  EXPECT_STREQ(tail, "value");
  split_at("novalue", head, tail, '=');
  EXPECT_STREQ(head, "novalue");
  EXPECT_STREQ(tail, "");
  char words[] = "a,,b,c";
  char slots[2][256];
  EXPECT_EQ(split_words(words, slots, 2), 2);
  EXPECT_STREQ(slots[1], "b");
  char nums[] = "1, 2\tx 3\n-4";
  int v[8];
  ASSERT_EQ(parse_int_list(nums, v, 8), 4);
  EXPECT_EQ(v[3], -4);
  char out[16];
  EXPECT_EQ(letters_only("a1-B_c", out), 3);
  EXPECT_STREQ(out, "aBc");
}

TEST(GwTextNum, ReplaceTable)
{
  struct {
    const char* text;
    const char* search;
    const char* repl;
    int match_case;
    int all;
    const char* expected;
    int result;
  } cases[] = {
      {"abcABc", "ab", "x", 0, 1, "xcxc", 1},      {"abcABc", "ab", "x", 1, 1, "xcABc", 1},
      {"AbC", "zz", "y", 0, 0, "AbC", 0},          {"AbC", "b", "XYZ", 0, 0, "AXYZC", 1},
      {"", "a", "b", 0, 0, "", 0},                 {"aaa", "a", "aa", 0, 1, "aaa", 0},
  };
  for (const auto& c : cases) {
    char t[128];
    std::strcpy(t, c.text);
    int r = c.all ? replace_all(t, c.search, c.repl, c.match_case) : replace_once(t, c.search, c.repl, c.match_case);
    EXPECT_EQ(r, c.result) << c.text;
    EXPECT_STREQ(t, c.expected) << c.text;
  }
  char t[16] = "a.b.c";
  EXPECT_TRUE(replace_all_text(t, ".", "--", sizeof t));
  EXPECT_STREQ(t, "a--b--c");
  char small[8] = "aaaa";
  EXPECT_TRUE(replace_all_text(small, "a", "bb", sizeof small));
  EXPECT_LT(std::strlen(small), sizeof small);
  char f[32] = "one two one";
  replace_first(f, "one", "1");
  EXPECT_STREQ(f, "1 two one");
}

TEST(GwTextNum, NumberFormatsTable)
{
  struct {
    const char* in;
    int decimals, strip, keep;
    const char* out;
  } fixed[] = {{"2.50000", 3, 1, 0, "2.5"}, {"2.0", 2, 1, 1, "2.0"}, {"2.0", 2, 1, 0, "2"}, {"1.23456", 2, 0, 0, "1.23"},
               {"-0.5", 0, 0, 0, "-0"}};
  for (const auto& c : fixed) {
    char t[64];
    std::strcpy(t, c.in);
    format_fixed(t, c.decimals, c.strip, c.keep);
    EXPECT_STREQ(t, c.out) << c.in;
  }
  struct {
    const char* in;
    const char* zeros;
    const char* number;
  } trims[] = {{"0.000", "0.0", "0"}, {"1200", "1200", "1200"}, {"12.00", "12.0", "12"}, {"12.50", "12.5", "12.5"}};
  for (const auto& c : trims) {
    char t[32];
    std::strcpy(t, c.in);
    trim_zeros(t);
    EXPECT_STREQ(t, c.zeros) << c.in;
    std::strcpy(t, c.in);
    trim_number(t);
    EXPECT_STREQ(t, c.number) << c.in;
  }
}

TEST(GwTextNum, RangesWriteThenRead)
{
  int values[] = {1, 2, 3, 5, 7, 8};
  char text[64];
  format_ranges(text, values, 6);
  EXPECT_STREQ(text, "1-3,5,7-8");
  int four = 4;
  format_ranges(text, &four, 1);
  EXPECT_STREQ(text, "4");
  int back[10];
  EXPECT_EQ(parse_ranges("1-3,5,7-8", back, 10), 6);
  EXPECT_EQ(std::vector<int>(back, back + 6), std::vector<int>(values, values + 6));
  EXPECT_EQ(parse_ranges("1-3,5,20", back, 10), 4);
  EXPECT_EQ(back[4], 0);
  EXPECT_EQ(parse_ranges("-3", back, 10), 3);  // a leading dash starts at 1
  EXPECT_EQ(parse_ranges("1-100", back, 10), 1);  // the end lies beyond the capacity
  EXPECT_EQ(parse_ranges("2-9999999999999", back, 10), 1);
}

TEST(GwTextNum, SmallNumberHelpers)
{
  EXPECT_EQ(parse_unicode_escape("\\U+0041"), 65);
  EXPECT_EQ(parse_unicode_escape("\\u+00e9x"), 233);
  EXPECT_EQ(parse_unicode_escape("\\U+12G4"), 0);
  EXPECT_EQ(parse_unicode_escape("\\U+004"), 0);
  EXPECT_EQ(gcd(12, 18), 6);
  EXPECT_EQ(gcd(18, 12), 6);
  EXPECT_EQ(lcm(4, 6), 12);
  EXPECT_EQ(swap_bytes16(0x1234), 0x3412);
  EXPECT_EQ(build_year(), 2012);
  uint16_t arr[4] = {2, 5};
  EXPECT_EQ(sorted_insert_u16(3, arr, 2), 3);
  EXPECT_EQ(sorted_insert_u16(3, arr, 3), 3);
  EXPECT_EQ(arr[1], 3);
  EXPECT_EQ(hex_digit_value('F'), 15);
  EXPECT_EQ(is_hex_digit('g'), 0);
}

TEST(GwTextNum, TimeHelpers)
{
  EXPECT_EQ(tick_ms_at(819936001, 250), 1250);
  char text[32];
  now_text(text);
  EXPECT_EQ(std::strlen(text), 25u);
  EXPECT_EQ(text[24], '\n');
  int y, m, d;
  today_ymd(&y, &m, &d);
  EXPECT_GT(y, 100);
  EXPECT_GE(m, 1);
  gw_wchar buf[8];
  EXPECT_EQ(format_w(buf, 8, "%d-%s", 12, "ab"), 5);
  EXPECT_EQ(std::u16string(buf), u"12-ab");
  EXPECT_EQ(format_w(buf, 4, "%s", "abcdef"), -1);
  EXPECT_EQ(std::u16string(buf), u"abc");
}

TEST(GwTextNum, SeenBeforeRing)
{
  seen_reset();
  EXPECT_EQ(seen_before("ROMANS"), 0);
  EXPECT_EQ(seen_before("romans"), 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(seen_before(("font" + std::to_string(i)).c_str()), 0);
  EXPECT_EQ(seen_before("ROMANS"), 0);
  EXPECT_EQ(seen_before_w(u"A"), 0);
  EXPECT_EQ(seen_before_w(u"a"), 1);
}

}  // namespace
