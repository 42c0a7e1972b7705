// A protected DWG (2004, 2007 and 2010, saved with a password by the kit) read through the
// conversion: the host asks for its password through the prompter (the tests' seam of the
// terminal's prompt), and the drawing converts with the right one; wrong answers are asked
// three times and then fail with the reason, no answer fails at once, and neither goes through
// recovery.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbPasswordParams.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "platform/ui/ui_prompt.h"
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/in_process_run.h"
#include "tests/support/test_data.h"

namespace {
namespace passwordTestFile {

// Answers every prompt with the same text (or none), counting the prompts and keeping the
// hidden flag of the last one.
struct Answers
{
  const char* text = nullptr;
  int asked = 0;
  int hidden = -1;
};

int answer(const char*, const char*, char* out, int capacity, int hidden, void* user)
{
  Answers& a = *static_cast<Answers*>(user);
  ++a.asked;
  a.hidden = hidden;
  if (!a.text) return 0;
  snprintf(out, size_t(capacity), "%s", a.text);
  return 1;
}

class Password : public InProcessRun
{
protected:
  Password() : InProcessRun("fepwd") {}
  void TearDown() override
  {
    ui_set_prompter(nullptr, nullptr);
    InProcessRun::TearDown();
  }
  // The sample saved by the kit in the release with the password.
  bool saveProtected(const std::string& to, OdInt32 release)
  {
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    try {
      OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path("dwg/r2000/Line.dwg")));
      OdDbPasswordParams p;
      p.flags = 1;
      p.password = OdString(u"SESAME");
      p.providerType = 1;
      p.providerName = OdString(u"Microsoft Base Cryptographic Provider v1.0");
      db->setSecurityParameters(p);
      OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(to), 0x40000000u, 0x40, 2);
      db->writeStream(stream.get(), kDbSaveDwg, release, false, 16);
      return true;
    } catch (const OdError& e) {
      ADD_FAILURE() << "cannot save " << to << ": " << e.code();
      return false;
    }
  }
  bool exists(const std::string& path)
  {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
  }
};

TEST_F(Password, AProtectedDrawingAsksForItsPassword)
{
  MC_REQUIRE_DATA();
  for (OdInt32 release : {kDbRelease2004, kDbRelease2007, kDbRelease2010}) {
    SCOPED_TRACE(release);
    const std::string input = dir + "protected.dwg";
    ASSERT_TRUE(saveProtected(input, release));
    for (const char* made : {"out.dxf", "wrong.dxf", "none.dxf"}) std::remove((dir + made).c_str());
    // No password: the plain read alone fails with its reason.
    {
      const int result = convert(input, dir + "out.dxf", "");
      EXPECT_EQ(-100 - int(eDwgFileIsEncrypted), result) << printed;
      EXPECT_NE(std::string::npos, printed.find("(305) .dwg file is encrypted")) << printed;
      EXPECT_EQ(std::string::npos, printed.find("Recover")) << printed;
      EXPECT_FALSE(exists(dir + "out.dxf"));
    }
    // The right one, typed in lower case: the host gives it upper-cased, as the kit keeps it.
    Answers right;
    right.text = "sesame";
    ui_set_prompter(answer, &right);
    // DXF holds no password: the output is unprotected, and the run says so.
    EXPECT_EQ(2, convert(input, dir + "out.dxf", "")) << printed;
    EXPECT_NE(std::string::npos, printed.find("the drawing's password left out of the save: DXF holds none")) << printed;
    EXPECT_EQ(1, right.asked);
    EXPECT_EQ(1, right.hidden);
    EXPECT_TRUE(exists(dir + "out.dxf"));
    // A wrong one: asked three times, then the reason, and no recovery.
    Answers wrong;
    wrong.text = "open";
    ui_set_prompter(answer, &wrong);
    EXPECT_EQ(-100 - int(eThePasswordIsIncorrect), convert(input, dir + "wrong.dxf", "")) << printed;
    EXPECT_EQ(3, wrong.asked);
    EXPECT_NE(std::string::npos, printed.find("(306) The password is incorrect")) << printed;
    EXPECT_EQ(std::string::npos, printed.find("Recover")) << printed;
    EXPECT_FALSE(exists(dir + "wrong.dxf"));
    // No answer (no terminal): at once, with /RECOVER too, which keeps the reason.
    Answers none;
    ui_set_prompter(answer, &none);
    EXPECT_EQ(-100 - int(eDwgFileIsEncrypted), convert(input, dir + "none.dxf", "/RECOVER")) << printed;
    EXPECT_EQ(1, none.asked);
    EXPECT_NE(std::string::npos, printed.find("(305) .dwg file is encrypted")) << printed;
    // Recovery does not read a protected drawing: nothing of its attempt is said.
    EXPECT_EQ(std::string::npos, printed.find("Recover")) << printed;
    EXPECT_FALSE(exists(dir + "none.dxf"));
    ui_set_prompter(nullptr, nullptr);
  }
}

// A protected drawing saved as DWG keeps its password from 2004 on; a release before 2004 has
// none to keep, and the run says that the output is unprotected.
TEST_F(Password, ASaveWithoutRoomForThePasswordSaysSo)
{
  MC_REQUIRE_DATA();
  const std::string input = dir + "protected.dwg";
  ASSERT_TRUE(saveProtected(input, kDbRelease2004));
  Answers right;
  right.text = "SESAME";
  ui_set_prompter(answer, &right);
  const char* const kLine = "the drawing's password left out of the save: DWG before 2004 holds none";
  EXPECT_EQ(2, convert(input, dir + "out2000.dwg", "/2000")) << printed;
  EXPECT_NE(std::string::npos, printed.find(kLine)) << printed;
  EXPECT_EQ(0, convert(input, dir + "out2007.dwg", "/2007")) << printed;
  EXPECT_EQ(std::string::npos, printed.find("password left out")) << printed;
  ui_set_prompter(nullptr, nullptr);
}

}  // namespace passwordTestFile
}  // namespace
