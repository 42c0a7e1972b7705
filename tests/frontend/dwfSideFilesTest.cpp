// The images of a DWF input written beside the output: images of equal bytes share one file, a
// save writes at most a bounded number of them and says what it left out (exit 3); a refused
// side file is said also when the load warned already, and the report of a DWF read in part
// exits 3 as its conversions do.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "export/dwftoolkit/DwfW2dWriter.h"
#include "export/dwftoolkit/DwfZipWriter.h"
#include "frontend/command/sheetmill_help.h"
#include "frontend/sheetmill.h"
#include "import/dwf/DwfEventReactor.h"
#include "tests/frontend/in_process_run.h"

namespace
{
class DwfSideFiles : public InProcessRun
{
protected:
  DwfSideFiles() : InProcessRun("mc-dwfside") {}
  // The files of the test's folder whose names end so.
  int filesEndingIn(const std::string& end) const
  {
    int count = 0;
    DIR* folder = opendir(dir.c_str());
    if (!folder) return -1;
    while (dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0) ++count;
    }
    closedir(folder);
    return count;
  }
  // A DWF 6 package of one sheet whose stream holds `distinct` RGB images of 2 x 2 pixels, each
  // of its own colour, then `repeated` more of the first one's pixels (each image of its own
  // identifier); with `missing` the manifest also names a stream the package lacks.
  std::string writePackage(const std::string& name, int distinct, int repeated, bool missing) const
  {
    DwfW2dWriter w(600, true);
    for (int i = 0; i < distinct + repeated; ++i) {
      DwfImage image;
      image.format = DwfImage::kRgb;
      image.columns = 2, image.rows = 2;
      const int colour = i < distinct ? i : 0;
      image.data.clear();
      for (int p = 0; p < 4; ++p) image.data += char(colour & 0xFF), image.data += char(colour >> 8), image.data += '\x40';
      image.minCorner = {0, 0};
      image.maxCorner = {100, 100};
      image.identifier = std::uint32_t(i + 1);
      w.image(image);
    }
    w.close();
    DwfZipWriter zip("(DWF V06.00)");
    std::string manifest =
        "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"><dwf:Sections><dwf:Section "
        "type=\"com.autodesk.dwf.ePlot\" name=\"s1\" title=\"Sheet\"><dwf:Toc><dwf:Resource role=\"2d streaming "
        "graphics\" mime=\"application/x-w2d\" href=\"s1\\a.w2d\"/>";
    if (missing) manifest += "<dwf:Resource role=\"2d vector overlay\" mime=\"application/x-w2d\" href=\"s1\\gone.w2d\"/>";
    zip.add("s1\\a.w2d", w.bytes());
    zip.add("manifest.xml", manifest + "</dwf:Toc></dwf:Section></dwf:Sections></dwf:Manifest>");
    const std::string path = dir + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return std::string();
    const std::string& bytes = zip.finish();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
};

// 5 images of 2 pixels' colours and 20 more of the first one's: 5 files; more distinct images
// than a save writes: that many files, a line naming what is left out, exit 3.
TEST_F(DwfSideFiles, EqualPicturesShareAFileAndASaveWritesABoundedNumber)
{
  const std::string few = writePackage("few.dwf", 5, 20, false);
  ASSERT_FALSE(few.empty());
  ASSERT_EQ(0, convert(few, dir + "few.dxf", "")) << printed;
  EXPECT_EQ(5, filesEndingIn(".bmp")) << printed;

  const int cap = int(DwfEventReactor::kMaxSideFiles);
  const std::string many = writePackage("many.dwf", cap + 7, 3, false);
  ASSERT_FALSE(many.empty());
  ASSERT_EQ(kSheetmillResultRecordsLeftOut, convert(many, dir + "many.dxf", "")) << printed;
  EXPECT_EQ(5 + cap, filesEndingIn(".bmp")) << printed;
  EXPECT_NE(std::string::npos, printed.find("Warning: 7 image(s) left out of the save: a save writes at most " +
                                            std::to_string(cap) + " image files beside its output"))
      << printed;
}

// A link at an image's place is left as it is and said, though the load warned already (a
// stream the package lacks); the report of that package exits 3 as well.
TEST_F(DwfSideFiles, ARefusedImageIsSaidAfterTheLoadsWarningsAndTheReportOfAPartlyReadPackageExits3)
{
  const std::string input = writePackage("part.dwf", 1, 0, true);
  ASSERT_FALSE(input.empty());
  ASSERT_EQ(kSheetmillResultRecordsLeftOut, convert(input, dir + "first.dxf", "")) << printed;
  ASSERT_NE(std::string::npos, printed.find("not everything brought in")) << printed;
  // The image's file name, as the first save wrote it.
  std::string image;
  DIR* folder = opendir(dir.c_str());
  ASSERT_NE(nullptr, folder);
  while (dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.compare(0, 6, "first_") == 0) image = name;
  }
  closedir(folder);
  ASSERT_FALSE(image.empty()) << "the first save wrote its image";
  const std::string linked = "link" + image.substr(5);
  ASSERT_EQ(0, symlink((dir + "victim.txt").c_str(), (dir + linked).c_str()));
  EXPECT_EQ(kSheetmillResultRecordsLeftOut, convert(input, dir + "link.dxf", "")) << printed;
  EXPECT_NE(std::string::npos, printed.find("the output " + dir + linked + " is a symbolic link and is not replaced"))
      << printed;
  EXPECT_NE(std::string::npos, printed.find("1 file(s) beside the output not written")) << printed;

  EXPECT_EQ(kSheetmillResultRecordsLeftOut, convert(input, dir + "report.txt", "/INFO")) << printed;
}
}  // namespace
