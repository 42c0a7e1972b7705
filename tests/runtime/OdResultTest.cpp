// Tests of the result-code message table.
#include "runtime/OdResult.h"

#include <gtest/gtest.h>

#include <string>

// A null from odResultMessage becomes the visible text "<null>", because building a std::u16string
// from a null pointer is undefined. A code without a message then shows up as a readable mismatch.
static std::u16string text(OdInt32 code)
{
  const OdChar* t = odResultMessage(code);
  return t ? std::u16string(t) : std::u16string(u"<null>");
}

TEST(OdResult, TableEndsAreTheFirstAndLastMessages)
{
  EXPECT_EQ(u"No error", text(eOk));
  EXPECT_EQ(u"Modeling operation error:\n%ls", text(826));
  EXPECT_EQ(u"Unknown message (code: %d)", std::u16string(kOdUnknownMessageFormat));
}

TEST(OdResult, CodesOutsideTheTableHaveNoMessage)
{
  // 827 is the first code after the last message at 826. The negative values check the lower
  // bound, which a test against the table size alone would miss for a signed code.
  for (OdInt32 code : {827, 828, 100000, -1, -827, INT32_MIN}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(nullptr, odResultMessage(code));
  }
}

TEST(OdResult, EnumeratorsNameTheirMessages)
{
  struct Row { OdResult code; OdInt32 value; const char16_t* message; };
  // The number stands beside the enumerator on purpose: a renumbered enumerator fails the value
  // check, while a shifted table row fails the message check.
  const Row rows[] = {
    {eInvalidInput, 5, u"Invalid input"},
    {eOutOfMemory, 9, u"Out of memory"},
    {eInvalidIndex, 28, u"Invalid index"},
    {eUnexpectedEndOfFile, 46, u"Unexpected end of file"},
    {eNotOpenedForWrite, 62, u"Not opened for write"},
    {eNotThatKindOfClass, 63, u"Not that kind of class"},
    {eNotInitializedYet, 254, u"Not initialized yet"},
    {eCodepageNotFound, 297, u"Codepage not found"},
    {eExtendedError, 312, u"Extended error"},
    {eCommandCanceled, 805, u"Command canceled."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(r.value, OdInt32(r.code));
    EXPECT_EQ(std::u16string(r.message), text(r.code));
  }
}

TEST(OdResult, StoredTextsKeepBlanksQuotesAndLineFeeds)
{
  // The trailing blanks belong to the stored text, so trimming the table changes what callers
  // receive.
  EXPECT_EQ(u"HttpProxyAuthorizationRequired ", text(365));
  EXPECT_EQ(u"DirectoryFull              ", text(344));
  EXPECT_EQ(u"Error unloading module \"%ls\"\nOdError: %ls", text(793));
  EXPECT_EQ(u"Object of class %ls can't be cast to %ls.", text(794));
  // Every status name of the file and internet layer is padded to one width but 365.
  for (OdInt32 code = 344; code <= 364; ++code) EXPECT_EQ(27u, text(code).size()) << code;
}

TEST(OdResult, EveryCodeInTheTableHasANonEmptyText)
{
  for (OdInt32 code = 0; code < kOdResultMessageCount; ++code)
    EXPECT_FALSE(text(code).empty()) << code;
}
