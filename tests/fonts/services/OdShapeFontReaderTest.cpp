// The shape readers the font module gives the database: shape numbers and names of shape
// files on disk, loaded once into the font table; and the sample shape files read in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "fonts/core/OdFontClasses.h"
#include "fonts/services/OdDbFontServices.h"
#include "fonts/table/OdFontTable.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/support/test_data.h"

namespace {
// The module started around each test (the font classes are registered by it).
class ShapeFontReader : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureFontClasses();
    odFontsUninitClasses();
    odFontsModuleStart();
  }
  void TearDown() override
  {
    odFontsModuleStop();
    odFontsInitClasses();
    for (const std::string& path : m_written) std::remove(path.c_str());
  }
  // Writes the bytes to a new file of the test's temporary folder; its path.
  OdString writeFile(const std::string& name, const Bytes& bytes)
  {
    const std::string path = ::testing::TempDir() + "h23a_" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    EXPECT_TRUE(out.good()) << path;
    m_written.push_back(path);
    return OdString(path.c_str());
  }

private:
  std::vector<std::string> m_written;
};

OdString asOd(const std::string& text) { return OdString(text.c_str()); }

TEST_F(ShapeFontReader, AnswersNumbersAndNamesOfAShapeFile)
{
  const OdString path =
      writeFile("track.shx", buildShapesFile({{130, "BOX", {0x14, 0x10}}, {131, "TRACK1", {0x01, 0x24}}}));
  const struct
  {
    const char* name;
    unsigned number;
  } cases[] = {{"BOX", 130}, {"TRACK1", 131}, {"box", 0}, {"NONE", 0}, {"", 0}};
  for (const auto& c : cases) {
    OdUInt16 number = 99;
    EXPECT_EQ(eOk, odFontsShapeNumberOfName(path, asOd(c.name), number)) << c.name;
    EXPECT_EQ(c.number, number) << c.name;
  }
  OdString name;
  EXPECT_EQ(eOk, odFontsShapeNameOfNumber(path, 131, name));
  EXPECT_EQ(OdString(OD_T("TRACK1")), name);
  EXPECT_EQ(eOk, odFontsShapeNameOfNumber(path, 7, name));
  EXPECT_TRUE(name.isEmpty());
  // The file is loaded once: the table keeps it under its path.
  const OdUInt32 entries = OdFontTable::instance()->numEntries();
  OdUInt16 number = 0;
  EXPECT_EQ(eOk, odFontsShapeNumberOfName(path, OD_T("BOX"), number));
  EXPECT_EQ(entries, OdFontTable::instance()->numEntries());
}

TEST_F(ShapeFontReader, FilesThatAreNoShapeFilesAreRefused)
{
  const OdString text = writeFile("plain.shx", Bytes{'n', 'o', ' ', 's', 'h', 'x'});
  const OdString missing = asOd(::testing::TempDir() + "h23a_missing.shx");
  for (const OdString& path : {text, missing}) {
    OdUInt16 number = 5;
    EXPECT_EQ(eFileInternalError, odFontsShapeNumberOfName(path, OD_T("BOX"), number));
    EXPECT_EQ(0u, number);
    OdString name = OD_T("old");
    EXPECT_EQ(eFileInternalError, odFontsShapeNameOfNumber(path, 1, name));
    EXPECT_TRUE(name.isEmpty());
  }
}

TEST_F(ShapeFontReader, NeedsTheModuleStart)
{
  odFontsModuleStop();
  OdUInt16 number = 0;
  OdString name;
  EXPECT_EQ(eNotInitializedYet, odFontsShapeNumberOfName(OD_T("a.shx"), OD_T("A"), number));
  EXPECT_EQ(eNotInitializedYet, odFontsShapeNameOfNumber(OD_T("a.shx"), 1, name));
  odFontsModuleStart();
}

// Every named shape of the sample shape files answers its own number back.
TEST_F(ShapeFontReader, SampleShapeFilesNameTheirShapes)
{
  MC_REQUIRE_DATA();
  int named = 0;
  for (const std::string& file : sampleShxNames()) {
    const OdString path = asOd(mc_data_path("shx/" + file));
    OdSmartPtr<OdFont> font = loadFontBytes(readFileBytes(mc_data_path("shx/" + file)));
    OdShxFont* shapes = shx(font);
    if (!shapes) continue;
    OdArray<OdUInt16> codes;
    shapes->listCharacters(codes);
    for (unsigned i = 0; i < codes.size(); ++i) {
      OdString name;
      ASSERT_EQ(eOk, odFontsShapeNameOfNumber(path, codes[i], name)) << file;
      if (name.isEmpty()) continue;
      OdUInt16 number = 0;
      ASSERT_EQ(eOk, odFontsShapeNumberOfName(path, name, number)) << file;
      // Two shapes may share a name; the first of the name answers.
      EXPECT_EQ(shapes->shapeCode(name), number) << file << " " << name.ansiChars();
      ++named;
    }
  }
  if (named == 0) GTEST_SKIP() << "no sample shape file names its shapes";
}

}  // namespace
