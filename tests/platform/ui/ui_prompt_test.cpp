/*
 * Runs ui_prompt_text without a prompter, with one installed, and again after its removal. The
 * stub prompter copies the hidden flag to its user pointer and declines only the request "none",
 * so return value, buffer and flag together show which path was taken.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "platform/ui/ui_prompt.h"

namespace
{
int fillAnswer(const char*, const char* request, char* out, int capacity, int hidden, void* user)
{
  *static_cast<int*>(user) = hidden;
  if (std::strcmp(request, "none") == 0) return 0;
  std::memset(out, 'x', static_cast<size_t>(capacity));  // overfills on purpose
  return 1;
}
}  // namespace

TEST(UiPrompt, NonInteractiveByDefaultAndInstalledPrompterAnswers)
{
  char buffer[8] = "old";
  EXPECT_EQ(0, ui_prompt_text("t", "password", buffer, sizeof buffer, 1));
  EXPECT_STREQ("", buffer);
  EXPECT_EQ(0, ui_prompt_text("t", "password", nullptr, 8, 1));

  int hidden = -1;
  ui_set_prompter(fillAnswer, &hidden);
  EXPECT_EQ(1, ui_prompt_text("t", "password", buffer, sizeof buffer, 1));
  EXPECT_EQ(1, hidden);
  EXPECT_EQ(7u, std::strlen(buffer));  // always terminated inside the buffer
  EXPECT_EQ(0, ui_prompt_text("t", "none", buffer, sizeof buffer, 0));
  EXPECT_STREQ("", buffer);
  // Removed before hidden goes out of scope, since the installed prompter writes through its
  // address.
  ui_set_prompter(nullptr, nullptr);
  EXPECT_EQ(0, ui_prompt_text("t", "password", buffer, sizeof buffer, 0));
}
