// Tests of the host application services of a run: the progress meter, the page store.
#include <fcntl.h>
#include <unistd.h>
#include "frontend/ExHostAppServices.h"
#include "frontend/kit.h"
#include "frontend/module_table.h"
#include "graphics/gs/OdGsDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frontend/ExPageController.h"
#include "platform/ui/ui_prompt.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace exHostAppServicesTestFile {

namespace
{
int countOf(const std::string& text, const std::string& part)
{
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
}  // namespace

namespace {
// What the meter wrote into a file that stands for a terminal (or not).
std::string meterOutput(bool terminal, bool quiet, int limit, int steps)
{
  std::FILE* file = std::tmpfile();
  if (!file) return "no temporary file";
  ExProgressMeter meter;
  meter.setOutput(file, terminal);
  meter.setQuiet(quiet);
  meter.start(OdString(u"Loading "));
  meter.setLimit(limit);
  for (int i = 0; i < steps; ++i) meter.meterProgress();
  meter.stop();
  std::string out;
  std::rewind(file);
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) out += char(c);
  std::fclose(file);
  return out;
}
}  // namespace

TEST(ExProgressMeter, OnATerminalOneLineShowsAPercentageWhenItGrewByMoreThanSevenTenths)
{
  const std::string out = meterOutput(true, false, 1024, 1024);
  EXPECT_EQ(0u, out.find("\rLoading Progress: 0.10%\x1b[K\rLoading Progress: 0.88%\x1b[K")) << out;
  // A step is 0.09765625%: seven steps are not more than 0.7, eight are, so steps 1, 9,
  // 17, ... 1017 are shown, each over the one before; the stop clears the line.
  EXPECT_EQ(128, countOf(out, "\rLoading Progress: "));
  EXPECT_EQ(std::string::npos, out.find('\n')) << out;
  EXPECT_EQ(out.size() - 4, out.rfind("\r\x1b[K"));
  // Not on a terminal, or quiet, it shows nothing; without a limit no percentage.
  EXPECT_EQ("", meterOutput(false, false, 1024, 1024));
  EXPECT_EQ("", meterOutput(true, true, 1024, 1024));
  EXPECT_EQ("", meterOutput(true, false, 0, 10));
}

TEST(ExHostAppServices, HandsOutItsOwnMeterAndPagesOnlyLargeInputs)
{
  OdStaticRxObject<ExHostAppServices> host;
  EXPECT_EQ(&host.meter(), host.newProgressMeter());
  host.releaseProgressMeter(host.newProgressMeter());
  host.warningText(OdString(u"dropped"));
  host.setInputLength(100, 160000000);
  EXPECT_EQ(nullptr, host.pageController());
  host.setInputLength(160000001, 160000000);
  OdRxObject* controller = host.pageController();
  ASSERT_NE(nullptr, controller);
  EXPECT_EQ(controller, host.pageController());
  EXPECT_NE(nullptr, dynamic_cast<ExPageController*>(controller));
}

TEST(ExHostAppServices, TheBitmapDeviceComesFromItsModuleWhenTheTableHasIt)
{
  FrontEndKit kit;
  bool listed = false;
  for (const OdStaticModuleEntry* row = frontend_static_modules(); row->name; ++row)
    if (OdString(row->name) == OdString(u"WinBitmap.txv")) listed = true;
  OdRxObjectPtr device = kit.host().gsBitmapDevice();
  if (!listed) {
    EXPECT_TRUE(device.isNull());
    GTEST_SKIP() << "the static module table has no \"WinBitmap.txv\": no bitmap device to make";
  }
  ASSERT_FALSE(device.isNull());
  EXPECT_NE(nullptr, dynamic_cast<OdGsDevice*>(device.get()));
}

TEST(ExPageController, PagesComeBackByTheirKeys)
{
  OdSmartPtr<ExPageController> pages = OdRxObjectImpl<ExPageController>::createObject();
  EXPECT_EQ(OdInt32(OdDbPageController::kPage), pages->pagingType());
  const std::string data[] = {"first page", "", std::string(5000, 'x') + "end"};
  OdUInt32 keys[3];
  for (int i = 0; i < 3; ++i) {
    OdMemoryStreamPtr page = OdMemoryStream::createNew();
    page->putBytes(data[i].data(), OdUInt32(data[i].size()));
    ASSERT_TRUE(pages->write(keys[i], page.get()));
  }
  EXPECT_EQ(0u, keys[0]);
  EXPECT_EQ(4u + 10u, keys[1]);
  for (int i = 2; i >= 0; --i) {
    OdStreamBufPtr page = pages->read(keys[i]);
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(data[i].size(), page->length());
    std::string back(data[i].size(), '\0');
    if (!back.empty()) page->getBytes(&back[0], OdUInt32(back.size()));
    EXPECT_EQ(data[i], back);
    EXPECT_EQ(0u, page->tell() - back.size());
  }
  // A key past the end, or one inside a page whose bytes do not make a length that fits.
  EXPECT_TRUE(pages->read(100000).isNull());
  EXPECT_TRUE(pages->read(keys[2] + 10).isNull());
  EXPECT_FALSE(pages->write(keys[0], nullptr));
}

namespace
{
int answerWith(const char*, const char*, char* out, int capacity, int, void* user)
{
  std::snprintf(out, size_t(capacity), "%s", static_cast<const char*>(user));
  return 1;
}
}  // namespace

TEST(ExHostAppServices, PasswordsAreUpperCasedAndAnEmptyAnswerIsNone)
{
  OdStaticRxObject<ExHostAppServices> host;
  OdString password;
  {
    // Nobody to ask: no prompter, and standard input is no terminal.
    const int saved = dup(STDIN_FILENO);
    const int null = open("/dev/null", O_RDONLY);
    ASSERT_TRUE(saved >= 0 && null >= 0);
    dup2(null, STDIN_FILENO);
    close(null);
    EXPECT_FALSE(host.getPassword(OdString(u"a.dwg"), false, password));
    dup2(saved, STDIN_FILENO);
    close(saved);
  }
  // A file that gave no answer is not asked again; the next file is.
  ui_set_prompter(answerWith, const_cast<char*>("Secret \xc3\xa9"));
  EXPECT_FALSE(host.getPassword(OdString(u"a.dwg"), false, password));
  host.setInputLength(0, 1);
  EXPECT_TRUE(host.getPassword(OdString(u"a.dwg"), false, password));
  EXPECT_EQ(OdString(u"SECRET \u00c9"), password);
  ui_set_prompter(answerWith, const_cast<char*>(""));
  EXPECT_FALSE(host.getPassword(OdString(u"a.dwg"), false, password));
  ui_set_prompter(nullptr, nullptr);
}

TEST(ExHostAppServices, TrueTypeFilesComeFromTheSystemsFontList)
{
  OdStaticRxObject<ExHostAppServices> host;
  OdString file(u"stale");
  EXPECT_FALSE(host.ttfFileNameByDescriptor(OdString(u"No Such Face 1234"), 0, file));
  EXPECT_TRUE(file.isEmpty());
  EXPECT_FALSE(host.ttfFileNameByDescriptor(OdString(), 0, file));
  const char16_t* faces[] = {u"DejaVu Sans", u"Liberation Sans", u"FreeSans"};
  const char16_t* found = nullptr;
  for (const char16_t* face : faces)
    if (host.ttfFileNameByDescriptor(OdString(face), 0, file)) {
      found = face;
      break;
    }
  if (!found) GTEST_SKIP() << "no common TrueType face is installed";
  EXPECT_FALSE(file.isEmpty());
  // A style that has no entry of its own falls back to the plain face.
  OdString styled;
  EXPECT_TRUE(host.ttfFileNameByDescriptor(OdString(found), 3, styled));
  EXPECT_FALSE(styled.isEmpty());
}

}  // namespace exHostAppServicesTestFile
}  // namespace
