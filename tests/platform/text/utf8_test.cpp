// Tests of the UTF-8 and UTF-16 conversion for operating-system text.
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

using namespace platform;

// Converts text between UTF-8 and UTF-16 through two helpers that return the result as a string.
// Valid text must survive the round trip, and malformed input on either side must turn into U+FFFD
// without losing the valid characters after it.
static std::u16string wide(const std::string& s)
{
  std::u16string out;
  utf8ToUtf16(s.data(), s.size(), out);
  return out;
}

static std::string narrow(const std::u16string& s)
{
  std::string out;
  utf16ToUtf8(s.data(), s.size(), out);
  return out;
}

TEST(Utf8, RoundTripOfEveryRange)
{
  const std::u16string text = u"A\u00e9\u07ff\u0800\u4e00\uffff\U00010000\U0010FFFF";
  EXPECT_EQ(text, wide(narrow(text)));
  EXPECT_EQ("\xf0\x90\x80\x80", narrow(u"\U00010000"));
}

TEST(Utf8, MalformedInputBecomesReplacementCharacters)
{
  struct Case { const char* name; std::string bytes; std::u16string expected; };
  // The two bytes of the short overlong form are replaced one by one, the longer bad sequences as
  // a whole.
  const Case cases[] = {
    {"lone continuation", "\x80x", u"\ufffdx"},
    {"truncated at end", "a\xe4\xb8", u"a\ufffd"},
    {"truncated before ascii", "\xe4z", u"\ufffdz"},
    {"overlong two bytes", "\xc0\xaf", u"\ufffd\ufffd"},
    {"overlong three bytes", "\xe0\x80\xaf", u"\ufffd"},
    {"encoded surrogate", "\xed\xa0\x80", u"\ufffd"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd"},
    {"invalid lead", "\xff", u"\ufffd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, wide(c.bytes));
  }
  // The literal is split because the hex escape would otherwise take the "a" as another digit.
  EXPECT_EQ("\xef\xbf\xbd" "a", narrow(std::u16string(1, char16_t(0xD800)) + u"a"));
  EXPECT_EQ("\xef\xbf\xbd", narrow(std::u16string(1, char16_t(0xDC00))));
}
