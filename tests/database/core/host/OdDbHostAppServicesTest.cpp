#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#include "database/core/host/OdDbHostAppServices.h"
#include "platform/ui/ui_prompt.h"
#include "runtime/OdStaticRxObject.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbHostAppServicesTestFile {

namespace
{
// Host whose file system is a set of names; every probe is recorded in order.
class ProbeHost : public OdDbHostAppServices2
{
public:
  std::set<std::u16string> present;
  std::vector<std::u16string> probes;

protected:
  bool fileExists(const OdString& name) override
  {
    std::u16string text(name.c_str(), static_cast<size_t>(name.getLength()));
    probes.push_back(text);
    return present.count(text) != 0;
  }
};
typedef OdStaticRxObject<ProbeHost> Host;

std::u16string find(Host& host, const char16_t* name, int hint)
{
  OdString out;
  OdString result = host.findFile(out, OdString(name), nullptr, hint);
  EXPECT_EQ(result, out);
  return std::u16string(result.c_str(), static_cast<size_t>(result.getLength()));
}

// Sets or clears ACAD for one test.
class AcadVariable
{
public:
  explicit AcadVariable(const char* value)
  {
    const char* old = std::getenv("ACAD");
    m_had = old != nullptr;
    if (old) m_old = old;
    if (value)
      setenv("ACAD", value, 1);
    else
      unsetenv("ACAD");
  }
  ~AcadVariable()
  {
    if (m_had)
      setenv("ACAD", m_old.c_str(), 1);
    else
      unsetenv("ACAD");
  }

private:
  bool m_had = false;
  std::string m_old;
};
}  // namespace

TEST(DbHostAppServices, ShapeFileSearchOrder)
{
  AcadVariable acad("/a;;/b\\");
  Host host;
  host.setSystemFolder(OdString());
  EXPECT_TRUE(find(host, u"fonts/romans", 2).empty());
  const std::vector<std::u16string> expected = {u"fonts\\romans.shx", u"romans.shx", u"/a\\romans.shx",
                                                u"\\romans.shx", u"/b\\romans.shx"};
  EXPECT_EQ(expected, host.probes);

  host.probes.clear();
  host.present.insert(u"/b\\romans.shx");
  EXPECT_EQ(u"/b\\romans.shx", find(host, u"fonts/romans", 2));
}

TEST(DbHostAppServices, TrueTypeAndFontSearchEndInTheSystemFonts)
{
  AcadVariable acad(nullptr);
  Host host;
  host.setSystemFolder(OdString(u"/sys"));
  EXPECT_TRUE(find(host, u"arial", 3).empty());
  std::vector<std::u16string> expected = {u"arial.ttf", u"/sys\\fonts\\arial.ttf"};
  EXPECT_EQ(expected, host.probes);

  // A font without extension: ".shx" on the bare name, then ".ttf" after it in the fonts.
  host.probes.clear();
  EXPECT_TRUE(find(host, u"txt", 1).empty());
  expected = {u"txt", u"/sys\\fonts\\txt.shx.ttf"};
  EXPECT_EQ(expected, host.probes);
}

TEST(DbHostAppServices, ExtensionRulesAndPlainHints)
{
  AcadVariable acad(nullptr);
  Host host;
  // Three characters never count as an extension; a dot elsewhere does not either.
  EXPECT_TRUE(find(host, u"a.b", 2).empty());
  EXPECT_EQ(u"a.b.shx", host.probes.front());
  host.probes.clear();
  find(host, u"x.shp1", 2);
  EXPECT_EQ(u"x.shp1.shx", host.probes.front());
  host.probes.clear();
  // Hints 0 and 5 without a database: the name as given and its bare name only.
  EXPECT_TRUE(find(host, u"dir/sub/x.dwg", 5).empty());
  const std::vector<std::u16string> expected = {u"dir\\sub\\x.dwg", u"x.dwg"};
  EXPECT_EQ(expected, host.probes);
  host.probes.clear();
  host.present.insert(u"x.dwg");
  EXPECT_EQ(u"x.dwg", find(host, u"dir/sub/x.dwg", 0));
}

TEST(DbHostAppServices, FontSubstitutionFollowsFontalt)
{
  Host host;
  OdString out;
  EXPECT_TRUE(host.substituteFont(out, OdString(u"GDT.SHX"), 1).isEmpty());
  EXPECT_EQ(OdString(u"simplex.shx"), host.substituteFont(out, OdString(u"gdt"), 2));
  EXPECT_TRUE(host.substituteFont(out, OdString(u"romans"), 3).isEmpty());
  EXPECT_TRUE(host.substituteFont(out, OdString(u"romans"), 4).isEmpty());
  host.setFONTALT(OdString(u"txt.shx"));
  EXPECT_EQ(OdString(u"txt.shx"), host.substituteFont(out, OdString(u"romans"), 1));
  EXPECT_EQ(OdString(u"txt.shx"), host.alternateFontName());
  EXPECT_TRUE(host.mappedFontName(out, OdString(u"romans"), 1).isEmpty());
}

TEST(DbHostAppServices, ProductTextsAndVariables)
{
  Host host;
  EXPECT_EQ(OdString(u"3.05"), host.releaseText());
  EXPECT_EQ(host.releaseText(), host.versionText());
  EXPECT_EQ(host.productName(), host.programName());
  EXPECT_EQ(OdString(u"Vidizu\u00AE for .dwg files"), host.productName());
  EXPECT_EQ(OdString(u"Vizo Zedavi Zudaviza"), host.companyName());
  EXPECT_EQ(3, host.productNumber());
  EXPECT_EQ(OdString(u"*unsupported*"), host.unsupportedRequest(1, 2, nullptr, nullptr, nullptr));
  EXPECT_TRUE(host.fullCrcCheck());
  EXPECT_EQ(37, host.getOSMODE());
  EXPECT_EQ(0.55, host.getLWDISPSCALE());
  EXPECT_EQ(1000000, host.getMAXHATCHDENSITY());
  EXPECT_FALSE(host.getDxfTextAdjustAlignment());
  host.setOSMODE(-7);  // stored unchanged, no range check
  EXPECT_EQ(-7, host.getOSMODE());
  OdDbHostAppProgressMeter* meter = host.newProgressMeter();
  ASSERT_NE(nullptr, meter);
  meter->start();
  meter->setLimit(3);
  meter->meterProgress();
  meter->stop();
  EXPECT_EQ(meter, host.newProgressMeter());  // one shared meter
}

namespace
{
int answerSecret(const char*, const char* request, char* out, int capacity, int hidden, void*)
{
  if (!hidden || std::strcmp(request, "a.dwg") != 0) return 0;
  std::strncpy(out, "s\xC3\xA9", static_cast<size_t>(capacity));
  return 1;
}
}  // namespace

TEST(DbHostAppServices, PasswordThroughThePromptSeam)
{
  Host host;
  OdString password;
  EXPECT_FALSE(host.getPassword(OdString(u"a.dwg"), false, password));
  ui_set_prompter(answerSecret, nullptr);
  EXPECT_TRUE(host.getPassword(OdString(u"a.dwg"), false, password));
  EXPECT_EQ(OdString(u"s\u00e9"), password);
  ui_set_prompter(nullptr, nullptr);
}

}  // namespace odDbHostAppServicesTestFile
}  // namespace
