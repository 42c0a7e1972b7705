// Decoration codes of fragments turned into single-line text, and the argument format codes.
#include <gtest/gtest.h>

#include <vector>

#include "database/blocks/MTextFragment.h"
#include "database/classes/OdDbAttributeTextCodes.h"
#include "runtime/OdString.h"

namespace
{
MTextFragment fragment(const char16_t* text, bool underlined, bool overlined, bool lineBreak = false)
{
  MTextFragment f;
  f.text = text;
  f.underlined = underlined;
  f.overlined = overlined;
  f.lineBreak = lineBreak;
  return f;
}

// What the attribute conversion does with the writer: one string per line of the multiline text.
std::vector<OdString> toLines(const std::vector<MTextFragment>& fragments)
{
  // There is always at least one line, and each line break opens another. A break on the last
  // fragment therefore leaves an empty string at the end.
  std::vector<OdString> lines(1);
  OdDbFragmentLineWriter writer;
  // The loop takes references because the writer keeps a pointer to the fragment it was last
  // given. A copy made per turn would be gone by the next one.
  for (const MTextFragment& f : fragments)
  {
    OdString text = lines.back();
    writer.appendDecoratedFragment(text, f);
    lines.back() = text;
    // The fragment is recorded only after its text is written. Recorded earlier, it would be
    // compared with itself and get no codes at all.
    writer.fragmentAppended(f);
    if (f.lineBreak)
      lines.emplace_back();
  }
  return lines;
}
}  // namespace

TEST(OdDbFragmentLineWriter, CodesForEveryStateChange)
{
  struct Case
  {
    bool u, o;    // the fragment
    bool pU, pO;  // the previous fragment
    const char16_t* codes;
  };
  // The rows cover all 16 combinations. A capital letter switches a decoration on, a small one
  // switches it off, and an unchanged state writes nothing. Switching off comes before switching
  // on, and underline before overline within each: plain underline after plain overline gives
  // %%o%%U.
  const Case cases[] = {
      {true, true, false, false, u"%%U%%O"}, {true, true, false, true, u"%%U"},
      {true, true, true, false, u"%%O"},     {true, true, true, true, u""},
      {true, false, false, false, u"%%U"},   {true, false, false, true, u"%%o%%U"},
      {true, false, true, false, u""},       {true, false, true, true, u"%%o"},
      {false, true, false, false, u"%%O"},   {false, true, false, true, u""},
      {false, true, true, false, u"%%u%%O"}, {false, true, true, true, u"%%u"},
      {false, false, false, false, u""},     {false, false, false, true, u"%%o"},
      {false, false, true, false, u"%%u"},   {false, false, true, true, u"%%u%%o"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "fragment " << c.u << c.o << " previous " << c.pU << c.pO);
    const MTextFragment previous = fragment(u"ab", c.pU, c.pO);
    const MTextFragment current = fragment(u"cd", c.u, c.o);
    OdDbFragmentLineWriter writer;
    OdString text(u"ab");
    // Recording a fragment writes no text, so any previous state can be set up without going
    // through appendDecoratedFragment.
    writer.fragmentAppended(previous);
    writer.appendDecoratedFragment(text, current);
    EXPECT_EQ(OdString(u"ab") + OdString(c.codes) + OdString(u"cd"), text);
    // No previous fragment is the same as a plain one.
    if (!c.pU && !c.pO)
    {
      // A writer that has recorded nothing treats both decorations as off, so its codes must match
      // the rows with a plain previous fragment.
      OdDbFragmentLineWriter fresh;
      OdString first;
      fresh.appendDecoratedFragment(first, current);
      EXPECT_EQ(OdString(c.codes) + OdString(u"cd"), first);
    }
  }
}

TEST(OdDbFragmentLineWriter, LinesOfFragments)
{
  struct Case
  {
    const char* name;
    std::vector<MTextFragment> fragments;
    std::vector<OdString> lines;
  };
  const Case cases[] = {
      {"first fragment decorated", {fragment(u"ab", true, true)}, {u"%%U%%Oab"}},
      {"same decoration adds nothing",
       {fragment(u"ab", true, false), fragment(u"cd", true, false)},
       {u"%%Uabcd"}},
      {"overline ends", {fragment(u"ab", true, true), fragment(u"cd", true, false)}, {u"%%U%%Oab%%ocd"}},
      {"plain after overlined", {fragment(u"ab", false, true), fragment(u"cd", false, false)}, {u"%%Oab%%ocd"}},
      {"plain after plain", {fragment(u"ab", false, false), fragment(u"cd", false, false)}, {u"abcd"}},
      // A decoration still on at a line end is not switched off, and the next line starts afresh.
      {"line end resets",
       {fragment(u"ab", true, false, true), fragment(u"cd", true, false), fragment(u"ef", false, false, true),
        fragment(u"gh", false, false)},
       {u"%%Uab", u"%%Ucd%%uef", u"gh"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.lines, toLines(c.fragments));
  }
}

TEST(OdDbFragmentLineWriter, PreviousFragmentFollowsLineEnds)
{
  const MTextFragment inLine = fragment(u"a", true, false);
  const MTextFragment lineEnd = fragment(u"b", true, false, true);
  OdDbFragmentLineWriter writer;
  EXPECT_EQ(nullptr, writer.previousFragment());
  writer.fragmentAppended(inLine);
  // The address is compared, not the content: the writer holds a pointer to the caller's fragment,
  // which must outlive its use.
  EXPECT_EQ(&inLine, writer.previousFragment());
  writer.fragmentAppended(lineEnd);
  // A fragment that ends its line leaves no previous one, so the next line writes its codes again
  // from a plain state.
  EXPECT_EQ(nullptr, writer.previousFragment());
  writer.fragmentAppended(inLine);
  // startLine() forgets the previous fragment without needing a line break.
  writer.startLine();
  EXPECT_EQ(nullptr, writer.previousFragment());
}

TEST(IsArgumentFormatCode, ExactlyTheTwelveLetters)
{
  const std::u16string letters = u"ACHQTWachqtw";
  // The counter is wider than 16 bits on purpose: a 16-bit one would wrap from 0xFFFF to 0 and the
  // loop would never end.
  for (unsigned v = 0; v <= 0xFFFF; ++v)
  {
    const OdChar c = static_cast<OdChar>(v);
    ASSERT_EQ(letters.find(c) != std::u16string::npos, isArgumentFormatCode(c)) << "character " << v;
  }
  // Spot checks: letters of codes without an argument, and a high byte that is not 0.
  EXPECT_TRUE(isArgumentFormatCode(u'h'));
  EXPECT_TRUE(isArgumentFormatCode(u'W'));
  // 0x0141 and 0xFF57 have the low bytes of A and W, so a check that cut the character down to one
  // byte would wrongly accept them.
  for (OdChar c : {u'L', u'O', u'P', u'S', static_cast<OdChar>(0x0141), static_cast<OdChar>(0xFF57)})
    EXPECT_FALSE(isArgumentFormatCode(c));
}
