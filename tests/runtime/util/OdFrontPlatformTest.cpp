// Registry look-ups, the password prompt and library release of the front-end routines.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/ui/ui.h"
#include "runtime/util/OdFrontUtil.h"

namespace {
const OdChar kFontsKey[] = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
const OdUInt32 kLocalMachine = 0x80000002u;

int typePassword(ui_window dialog, void* text)
{
  ui_item_set_text(dialog, kPasswordEditControl, static_cast<const char*>(text));
  ui_dialog_command(dialog, UI_IDOK, 0);
  return UI_IDOK;
}

class PasswordPrompt : public ::testing::Test
{
protected:
  void SetUp() override { ui_reset(); }
  void TearDown() override { ui_reset(); }
};
}  // namespace

TEST(OdFrontRegistry, OnlyTheFontsKeyExists)
{
  OdRegistryKey key = nullptr;
  EXPECT_FALSE(openRegistryKey(kLocalMachine, OdString(u"SOFTWARE\\Other"), key));
  EXPECT_EQ(nullptr, key);
  EXPECT_FALSE(openRegistryKey(0x80000001u, OdString(kFontsKey), key));  // wrong root
  ASSERT_TRUE(openRegistryKey(kLocalMachine, OdString(kFontsKey), key));
  OdUInt8 buffer[256];
  OdUInt32 type = 99;
  EXPECT_EQ(2, queryRegistryValue(key, OdString(u"No Such Face 8f2c (TrueType)"), type, buffer));
  EXPECT_EQ(2, queryRegistryValue(key, OdString(u"DejaVu Sans"), type, buffer));  // no suffix
  closeRegistryKey(key);
}

TEST(OdFrontRegistry, InstalledFaceAnswersItsFile)
{
  OdString file;
  if (!findTrueTypeFontFile(OdString(u"DejaVu Sans"), file)) GTEST_SKIP() << "DejaVu Sans not installed";
  OdRegistryKey key = nullptr;
  ASSERT_TRUE(openRegistryKey(kLocalMachine, OdString(kFontsKey), key));
  OdUInt8 buffer[256];
  OdUInt32 type = 0;
  ASSERT_EQ(0, queryRegistryValue(key, OdString(u"DejaVu Sans (TrueType)"), type, buffer));
  EXPECT_EQ(1u, type);  // a string value
  OdChar text[128];
  std::memcpy(text, buffer, sizeof text);
  EXPECT_EQ(file, OdString(text));
  closeRegistryKey(key);
}

namespace {
TEST_F(PasswordPrompt, TypedPasswordIsReturned)
{
  ui_script_push(UI_ANSWER_DIALOG, kPasswordDialogId, 0, nullptr, typePassword, (void*)"s\xC3\xA9same");
  OdString password;
  EXPECT_TRUE(odPromptPassword(password));
  EXPECT_EQ(OdString(u"s\u00e9same"), password);
  EXPECT_EQ(OdString(u"s\u00e9same"), OdString(g_passwordBuffer));
}

TEST_F(PasswordPrompt, NoInteractiveUserMeansNoPassword)
{
  OdString password(u"stale");
  EXPECT_FALSE(odPromptPassword(password));  // headless: the dialog is cancelled
  EXPECT_TRUE(password.isEmpty());
  ui_script_push(UI_ANSWER_DIALOG, kPasswordDialogId, UI_IDCANCEL, nullptr, nullptr, nullptr);
  EXPECT_FALSE(odPromptPassword(password));
}

TEST_F(PasswordPrompt, LongInputIsCutToTheBuffer)
{
  static std::string longText(700, 'x');
  ui_script_push(UI_ANSWER_DIALOG, kPasswordDialogId, 0, nullptr, typePassword, (void*)longText.c_str());
  OdString password;
  EXPECT_TRUE(odPromptPassword(password));
  EXPECT_EQ(kPasswordBufferSize - 1, password.getLength());
  ui_event other{UI_EV_TIMER, 1, 0, 0};
  EXPECT_EQ(0, passwordDialogProc(nullptr, &other));
}

TEST(OdFrontUtilLibrary, ReleaseLibrary)
{
  EXPECT_EQ(0, releaseLibrary(nullptr));
}

}  // namespace
