// OLE extraction of the pre-save pass: the sample's Paintbrush frame becomes a raster image of
// a bitmap written beside the output, named with the counter and the group number; a frame
// without a picture or whose bitmap cannot be written stays and a line says why.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "commands/presave/presave_pass.h"
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/objects/OdDbDictionary.h"
#include "platform/fs/fs_side.h"
#include "runtime/OdMemoryStream.h"
#include "tests/commands/presave/PresaveDrawing.h"
#include "tests/support/test_data.h"

namespace {
// The vector is a function static, so keepLine can reach it without a fixture pointer. It outlives
// a test, which is why SetUp and the case loop further down clear it before counting lines.
std::vector<std::string>& lines()
{
  static std::vector<std::string> s_lines;
  return s_lines;
}
void keepLine(const char* line) { lines().push_back(line); }

// Gives each test a temporary folder of its own for the bitmaps and points the pass at it through
// oleOptions. Tests that need a real frame swap the drawing in db for the sample with readSample.
class OleExtract : public PresaveDrawing
{
public:
  void SetUp() override
  {
    PresaveDrawing::SetUp();
    // mkdtemp writes the chosen name over the X letters, so the pattern has to be a writable array
    // and is copied to folder afterwards.
    char pattern[] = "/tmp/mc-ole-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    folder = pattern;
    lines().clear();
  }
  void TearDown() override
  {
    // rmdir removes an empty folder only, so the bitmaps go first. A name that the test did not
    // write fails to be removed, and that result is ignored.
    for (const char* name : {"plan_OLE_001.bmp", "plan_OLE_007001.bmp"}) std::remove((folder + "/" + name).c_str());
    rmdir(folder.c_str());
    PresaveDrawing::TearDown();
  }
  // An empty base means "plan" in the temporary folder. Group 0 adds no digits to the file name,
  // so the first bitmap is plan_OLE_001.bmp.
  presave_options oleOptions(int group = 0, const std::string& base = std::string())
  {
    presave_options o = options();
    o.run = kRunExtractOle;
    o.oleBase = from_utf8(base.empty() ? folder + "/plan" : base);
    o.oleGroup = group;
    o.report = keepLine;
    return o;
  }
  bool readSample()
  {
    OdDbDatabasePtr sample = kit()->host().readFile(from_utf8(mc_data_path("dxf/ascii/r2000/TS1.dxf").c_str()));
    if (sample.isNull()) return false;
    db = sample;
    return true;
  }
  // Width and height of a bitmap file; 0 0 when it is none.
  static std::pair<int, int> bitmapSize(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[26] = {};
    // A missing or short file fails the read and gives 0 0 as well, so the same helper shows that
    // a bitmap is not there yet.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' || header[1] != 'M') return {0, 0};
    // The fields are little-endian, and the bytes are unsigned, so none is sign-extended. A height
    // stored as A7 02 00 00 gives 167 + 2 * 256 = 679.
    auto i32 = [&](int at) { return int(header[at] | header[at + 1] << 8 | header[at + 2] << 16 | header[at + 3] << 24); };
    return {i32(18), i32(22)};
  }
  std::string folder;
};

TEST_F(OleExtract, TheSampleFrameBecomesAnImageOfItsPresentation)
{
  MC_REQUIRE_DATA();
  ASSERT_TRUE(readSample());
  ASSERT_EQ(1, kinds()["OLE2FRAME"]);
  // The corners are read before the pass because the frame is gone after it. Their order is upper
  // left, upper right, lower left, lower right.
  OdGePoint3d corners[4];
  for (const OdDbObjectId& id : ids())
    if (OdDbOle2FramePtr frame = OdDbOle2Frame::castFrom(id.openObject().get())) frame->position(corners);
  pass(oleOptions());
  EXPECT_EQ(0, kinds()["OLE2FRAME"]);
  // The bitmap is a side file of the output: in place once the output is (its save commits it).
  EXPECT_EQ((std::pair<int, int>(0, 0)), bitmapSize(folder + "/plan_OLE_001.bmp"));
  EXPECT_EQ(1u, fs_side_pending());
  EXPECT_EQ(0, fs_side_commit_all());
  EXPECT_EQ((std::pair<int, int>(1024, 679)), bitmapSize(folder + "/plan_OLE_001.bmp"));
  OdDbDictionaryPtr dictionary =
      OdDbDictionary::castFrom(OdDbRasterImageDef::imageDictionaryId(db.get()).openObject().get());
  ASSERT_FALSE(dictionary.isNull());
  OdDbRasterImageDefPtr definition = OdDbRasterImageDef::castFrom(dictionary->getAt(OdString(u"OLE_001")).openObject().get());
  ASSERT_FALSE(definition.isNull());
  EXPECT_EQ(from_utf8(folder + "/plan_OLE_001.bmp"), definition->sourcePath());
  EXPECT_EQ(OdGeVector2d(1024, 679), definition->sizeInPixels());
  const double width = corners[1].x - corners[0].x;  // upper left to upper right
  EXPECT_NEAR(width / 1024, definition->pixelSize().x, 1e-12);
  int images = 0;
  for (const OdDbObjectId& id : ids()) {
    OdDbRasterImagePtr image = OdDbRasterImage::castFrom(id.openObject().get());
    // Images that the sample may hold besides the new one are skipped by comparing their
    // definition.
    if (image.isNull() || image->definitionId() != definition->objectId()) continue;
    ++images;
    OdGePoint3d origin;
    OdGeVector3d u, v;
    image->placement(origin, u, v);
    EXPECT_TRUE(origin.isEqualTo(corners[2])) << "the frame's lower-left corner";
    EXPECT_NEAR(width, u.x, 1e-9);
    // The height follows from the width and the pixel counts, not from the frame's own height, so
    // pixels stay square: a width of 1024 would give a height of 679.
    EXPECT_NEAR(679 * width / 1024, v.y, 1e-9);
    EXPECT_TRUE(image->hasDisplayFlag(OdDbRasterImage::kShow));
    EXPECT_TRUE(image->hasDisplayFlag(OdDbRasterImage::kShowUnAligned));
  }
  EXPECT_EQ(1, images);
  OdSmartPtr<OdDbRasterVariables> variables = OdDbRasterVariables::openImageVariables(db.get(), OdDbObject::kForRead, false);
  ASSERT_FALSE(variables.isNull());
  EXPECT_EQ(0, variables->imageFrame());
  db.release();
}

TEST_F(OleExtract, AGroupNumberGoesBeforeTheCounter)
{
  MC_REQUIRE_DATA();
  ASSERT_TRUE(readSample());
  // Group 7 is padded to three digits and put before the counter: 007 and 001 give 007001.
  pass(oleOptions(7));
  EXPECT_EQ(0, fs_side_commit_all());
  EXPECT_EQ(1024, bitmapSize(folder + "/plan_OLE_007001.bmp").first);
  EXPECT_EQ(0, kinds()["OLE2FRAME"]);
  db.release();
}

TEST_F(OleExtract, ABitmapThatCannotBeWrittenLeavesTheFrame)
{
  MC_REQUIRE_DATA();
  ASSERT_TRUE(readSample());
  const int images = kinds()["IMAGE"];
  // The folder "missing" is never created, so the bitmap has no place to go.
  pass(oleOptions(0, folder + "/missing/plan"));
  EXPECT_EQ(1, kinds()["OLE2FRAME"]);
  EXPECT_EQ(images, kinds()["IMAGE"]) << "no image replaces a kept frame";
  ASSERT_EQ(1u, lines().size());
  EXPECT_NE(std::string::npos, lines()[0].find("cannot be written")) << lines()[0];
  // No definition may be left behind either: there is no image dictionary, or it has no entry
  // OLE_001. The order matters, as the dictionary is opened only when its id is not null.
  EXPECT_TRUE(OdDbRasterImageDef::imageDictionaryId(db.get()).isNull() ||
              OdDbDictionary::castFrom(OdDbRasterImageDef::imageDictionaryId(db.get()).openObject().get())
                  ->getAt(OdString(u"OLE_001"))
                  .isNull());
  db.release();
}

TEST_F(OleExtract, FramesWithoutAPictureAreKeptAndCounted)
{
  struct Case
  {
    const char* what;
    std::string document;
    const char* line;
  } cases[] = {
      {"bytes of no compound file", "not a compound file", "no readable compound file"},
      {"no document", "", "no readable compound file"},
  };
  for (const Case& c : cases) {
    lines().clear();
    db = kit()->host().createDatabase(true);
    OdDbOle2FramePtr frame = OdDbOle2Frame::createObject();
    // An upright frame of 20 by 10, so its document is the reason that it is kept.
    const OdGePoint3d corners[4] = {OdGePoint3d(0, 10, 0), OdGePoint3d(20, 10, 0), OdGePoint3d(0, 0, 0),
                                    OdGePoint3d(20, 0, 0)};
    frame->setPosition(corners);
    OdMemoryStreamPtr bytes = OdMemoryStream::createNew(256);
    if (!c.document.empty()) bytes->putBytes(c.document.data(), OdUInt32(c.document.size()));
    // Writing left the position behind the last byte; the stream has to start at the beginning for
    // the frame to read it.
    bytes->rewind();
    frame->setCompoundDocument(OdUInt32(c.document.size()), bytes.get());
    add(frame.get());
    OdDbOle2FramePtr turned = OdDbOle2Frame::createObject();
    // The top edge climbs from 0,10 to 10,20, so it is not parallel to the x axis. This frame gets
    // no document, yet its line speaks of the axes.
    const OdGePoint3d tilted[4] = {OdGePoint3d(0, 10, 0), OdGePoint3d(10, 20, 0), OdGePoint3d(0, 0, 0),
                                   OdGePoint3d(10, 10, 0)};
    turned->setPosition(tilted);
    add(turned.get());
    pass(oleOptions());
    EXPECT_EQ(2, kinds()["OLE2FRAME"]) << c.what;
    // One line for each kept frame, in the order in which they were added.
    ASSERT_EQ(2u, lines().size()) << c.what;
    EXPECT_NE(std::string::npos, lines()[0].find(c.line)) << lines()[0];
    EXPECT_NE(std::string::npos, lines()[1].find("turned off the axes")) << lines()[1];
    EXPECT_TRUE(OdDbRasterVariables::openImageVariables(db.get(), OdDbObject::kForRead, false).isNull())
        << "raster variables stay as they were";
  }
}
}  // namespace
