// The DWF import's drawing events: the names of the image files beside a saved drawing, the
// files each save writes with the definitions pointed at them, and the reactor leaving with its
// drawing.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/objects/OdDbDictionary.h"
#include "export/dwftoolkit/DwfGraphicsStream.h"
#include "export/dwftoolkit/DwfPngEncoder.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "import/dwf/DwfEventReactor.h"
#include "import/dwf/w2d/DwfImageCache.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "tests/export/dwf/DwfTestSupport.h"

namespace {

TEST(DwfEventReactor, ImageFilesAreNamedAfterTheDrawingBesideIt)
{
  const auto none = [](const OdString&) { return false; };
  const struct
  {
    const char* save;
    const char* name;
    const char* file;
  } cases[] = {
      {"F/site.old.dwg", "Image3", "F/site_Image3.png"},      // the name stops at the first dot
      {"F\\G/site.dwg", "Image1", "F\\G/site_Image1.png"},    // the later of the two separators
      {"a\\b\\plan.dwg", "Image2", "a\\b\\plan_Image2.png"},  // backslashes only
      {"plan.dwg", "Image1", "plan_Image1.png"},              // no folder
      {"F/.plan.dwg~1234.tmp", "Image1", "F/plan_Image1.png"},  // the hidden temporary of a save
      {"F/plan.dwg", "", "F/image0.png"},                     // no name: numbered
      {"", "Image1", ""},                                     // no path: nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save);
    EXPECT_EQ(c.file, to_utf8(DwfEventReactor::imageFileName(from_utf8(c.save), from_utf8(c.name), OD_T(".png"), none)));
  }
  // Numbered names skip the files there.
  std::set<std::string> there = {"F/image0.png", "F/image1.png"};
  EXPECT_EQ("F/image2.png", to_utf8(DwfEventReactor::imageFileName(OD_T("F/x.dwg"), OdString(), OD_T(".png"),
                                                                    [&](const OdString& f) { return there.count(to_utf8(f)) > 0; })));
  // The images of one save go on from the number after the last one given: 2,000 names ask
  // about 2,002 files, not about two million.
  int next = 0, asked = 0;
  std::string last;
  for (int i = 0; i < 2000; ++i)
    last = to_utf8(DwfEventReactor::imageFileName(
        OD_T("F/x.dwg"), OdString(), OD_T(".png"),
        [&](const OdString& f) { return ++asked, there.count(to_utf8(f)) > 0; }, &next));
  EXPECT_EQ("F/image2001.png", last);
  EXPECT_EQ(2002, asked);
}

// A drawing with one image definition kept by its reactor, as the import leaves it.
class DwfImageSave : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdDbObjectId m_definition;
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
  }
  void keepImage(bool stableNames)
  {
    DwfImage pixels;
    pixels.format = DwfImage::kRgb;
    pixels.columns = 4, pixels.rows = 3;
    pixels.data = std::string(36, '\x55');
    DwfImage png = pixels;
    png.format = DwfImage::kPng;
    png.data = dwfEncodePng(pixels);
    DwfImageCache cache(m_db.get(), stableNames);
    m_definition = cache.definitionFor(png);
  }
  std::string folder()
  {
    const std::string probe = dwftest::tempPath("probe");
    return probe.substr(0, probe.rfind('/') + 1) + "saves/";
  }
  std::string save(const std::string& name)
  {
    const std::string path = folder() + name;
    odDbWriteFile(m_db.get(), from_utf8(path), {kDbSaveDwg, kDbRelease2010, false, 16}, &m_kit.system());
    return path;
  }
  OdString sourcePath()
  {
    return OdDbRasterImageDef::castFrom(m_definition.openObject().get())->sourcePath();
  }
};

TEST_F(DwfImageSave, EachSaveWritesTheImageBesideTheDrawing)
{
  ASSERT_EQ(0, std::system(("rm -rf '" + folder() + "' && mkdir -p '" + folder() + "'").c_str()));
  keepImage(true);
  ASSERT_FALSE(DwfEventReactor::forDatabase(m_db.get()).isNull());
  EXPECT_EQ(1u, DwfEventReactor::forDatabase(m_db.get())->imageCount());
  save("site.old.dwg");
  const std::string file = folder() + "site_Image1.png";
  dwftest::Picture picture;
  ASSERT_TRUE(dwftest::readPng(file, picture)) << file;
  EXPECT_EQ(4, picture.width);
  EXPECT_EQ(3, picture.height);
  EXPECT_EQ(file, to_utf8(sourcePath()));
  // The saved drawing names the file.
  OdDbDatabasePtr read = m_kit.host().readFile(from_utf8(folder() + "site.old.dwg"));
  OdDbDictionaryPtr dict = OdDbDictionary::castFrom(OdDbRasterImageDef::imageDictionaryId(read.get()).openObject().get());
  ASSERT_FALSE(dict.isNull());
  OdDbRasterImageDefPtr back = OdDbRasterImageDef::castFrom(dict->getAt(OD_T("Image1")).openObject().get());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(file, to_utf8(back->sourcePath()));
}

TEST_F(DwfImageSave, WithoutStableNamesEverySaveTakesTheNextNumber)
{
  ASSERT_EQ(0, std::system(("rm -rf '" + folder() + "' && mkdir -p '" + folder() + "'").c_str()));
  keepImage(false);
  save("a.dwg");
  EXPECT_EQ(folder() + "image0.png", to_utf8(sourcePath()));
  save("a.dwg");
  EXPECT_EQ(folder() + "image1.png", to_utf8(sourcePath()));
  dwftest::Picture picture;
  EXPECT_TRUE(dwftest::readPng(folder() + "image0.png", picture));
  EXPECT_TRUE(dwftest::readPng(folder() + "image1.png", picture));
}

// The image beside a saved drawing is written as the drawing is: a link at its place is left as
// it is and its target untouched, a FIFO there blocks nothing, each with the output's words;
// a save that fails leaves neither the image nor a temporary behind.
TEST_F(DwfImageSave, AnImageIsWrittenAsSafelyAsTheDrawing)
{
  const std::string dir = folder();
  ASSERT_EQ(0, std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()));
  keepImage(true);
  std::FILE* victim = std::fopen((dir + "victim.txt").c_str(), "w");
  ASSERT_NE(nullptr, victim);
  std::fputs("kept", victim);
  std::fclose(victim);
  ASSERT_EQ(0, symlink((dir + "victim.txt").c_str(), (dir + "link_Image1.png").c_str()));
  ASSERT_EQ(0, mkfifo((dir + "fifo_Image1.png").c_str(), 0600));
  ASSERT_EQ(0, mkdir((dir + "folder.dwg").c_str(), 0700));
  m_kit.host().takeWarnings();
  const struct
  {
    const char* drawing;
    const char* kind;
  } refused[] = {{"link.dwg", "a symbolic link"}, {"fifo.dwg", "a FIFO"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.drawing);
    save(c.drawing);
    const std::string image = dir + std::string(c.drawing).substr(0, std::string(c.drawing).find('.')) + "_Image1.png";
    bool warned = false;
    for (const auto& w : m_kit.host().takeWarnings())
      warned = warned || to_utf8(w.first) == "the output " + image + " is " + c.kind + " and is not replaced";
    EXPECT_TRUE(warned) << image;
    struct stat st;
    ASSERT_EQ(0, lstat(image.c_str(), &st));
    EXPECT_FALSE(S_ISREG(st.st_mode));
  }
  std::FILE* back = std::fopen((dir + "victim.txt").c_str(), "r");
  ASSERT_NE(nullptr, back);
  char text[16] = {};
  EXPECT_EQ(4u, std::fread(text, 1, sizeof text, back));
  std::fclose(back);
  EXPECT_STREQ("kept", text);
  // The drawing cannot take its place (a folder holds it): no image, no temporary.
  EXPECT_ANY_THROW(save("folder.dwg"));
  struct stat st;
  EXPECT_NE(0, lstat((dir + "folder_Image1.png").c_str(), &st));
  std::string left;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] == '.' && std::string(e->d_name) != "." && std::string(e->d_name) != "..") left += e->d_name;
    closedir(d);
  }
  EXPECT_EQ("", left) << "temporaries left behind";
}

TEST_F(DwfImageSave, TheReactorLeavesWithItsDrawing)
{
  const std::size_t before = DwfEventReactor::count();
  keepImage(true);
  EXPECT_EQ(before + 1, DwfEventReactor::count());
  m_definition = OdDbObjectId();
  m_db.release();
  EXPECT_EQ(before, DwfEventReactor::count());
}

}  // namespace
