/*
 * Checks how a drawing's kind and release are told from its first bytes, and which loader is then
 * made for it. Small memory streams go through odDbProbeStream, and odDbLoaderClassName turns the
 * resulting signature into a loader name; odDbCreateLoader goes from the stream to a loader made
 * by the factory registered under such a name. The factories here are the test's own and stay
 * registered only while a LoaderRegistry lives, so tests without one see the refusals. The last
 * test probes the heads of sample files and takes the expected answers from their folder names.
 */
#include <gtest/gtest.h>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "database/core/io/OdDbReadDriver.h"
#include "database/filing/OdDbFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/core/support/CoreTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbReadDriverTestFile {

namespace
{
// Hands the stream back at position 0, like a file just opened. An empty string skips the write
// and gives a stream of length 0.
OdMemoryStreamPtr streamOf(const std::string& bytes)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  if (!bytes.empty()) stream->putBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
  stream->rewind();
  return stream;
}

// Forty blanks carry a short start past the 24 bytes the probe looks at: AC1015 becomes 46 bytes
// long.
std::string padded(std::string start) { return start + std::string(40, ' '); }

// The first bytes of a file in memory.
OdMemoryStreamPtr headOfFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::string bytes(64, '\0');
  in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
  // A file shorter than 64 bytes keeps just what was read, so no zero padding hides its real
  // length. A file that cannot be opened ends as an empty stream.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return streamOf(bytes);
}

// Walks the folder tree and appends to out without clearing it, so several calls can fill one
// list. A folder that cannot be opened adds nothing and raises nothing.
void listFiles(const std::string& folder, std::vector<std::string>& out)
{
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    // Following these two entries would send the recursion back into the same folder or its parent
    // without end.
    if (name == "." || name == "..") continue;
    std::string path = folder + "/" + name;
    if (entry->d_type == DT_DIR)
      listFiles(path, out);
    else if (mc_has_extension(name, {".dwg", ".dxf", ".dxfb"}))
      out.push_back(path);
  }
  closedir(dir);
}

// Gives the code of the OdError that the action raises, or 0 when it returns normally. Exceptions
// of other types pass through.
int expectCode(const std::function<void()>& action)
{
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return 0;
}

// A loader of the test's own that records what it was made over.
class TestLoader : public OdDbDatabaseFilerController
{
public:
  OdSmartPtr<OdDbFiler> filer;
  bool isDwg() const override { return filer.isNull(); }
};
// Owns nothing: the loader's smart pointer keeps the filer alive, so this is followed only while
// that loader exists.
OdDbFiler* g_lastFiler = nullptr;
OdDbDatabaseFilerControllerPtr makeTestLoader(OdDbFiler* filer)
{
  g_lastFiler = filer;
  OdSmartPtr<TestLoader> loader = OdRxObjectImpl<TestLoader>::createObject();
  loader->filer = filer;
  return OdDbDatabaseFilerControllerPtr(loader.get());
}

const char* const kLoaderNames[] = {"OdDwgR24FileLoader", "OdDwgR21FileLoader", "OdDwgR18FileLoader",
                                    "OdDwgFileLoader",    "OdDwgRecover",       "OdDwgR12Loader",
                                    "OdDwgR12Recover",    "OdDbDxfLoader",      "OdDwgPagedRecover"};

class LoaderRegistry
{
public:
  LoaderRegistry()
  {
    coreRegisterClasses();
    for (const char* name : kLoaderNames) odDbRegisterControllerFactory(name, makeTestLoader);
  }
  // Null under the same names takes the factories away again.
  ~LoaderRegistry()
  {
    for (const char* name : kLoaderNames) odDbRegisterControllerFactory(name, nullptr);
  }
};
}  // namespace

TEST(DbReadDriver, LoaderChoiceByFirstBytes)
{
  // Starts may share a release or a loader: AC1018 and AC402b both give 25, while AC701a gives 26
  // and still takes the R21 loader. AC1.40 counts as DWG with release 0 and falls to the R12 pair.
  struct Case { const char* start; const char* normal; const char* recover; OdInt32 release; };
  const Case cases[] = {
      {"AC1024", "OdDwgR24FileLoader", "OdDwgPagedRecover", 29},
      {"AC1021", "OdDwgR21FileLoader", "OdDwgPagedRecover", 27},
      {"AC701a", "OdDwgR21FileLoader", "OdDwgPagedRecover", 26},
      {"AC1018", "OdDwgR18FileLoader", "OdDwgPagedRecover", 25},
      {"AC402b", "OdDwgR18FileLoader", "OdDwgPagedRecover", 25},
      {"AC1015", "OdDwgFileLoader", "OdDwgRecover", 23},
      {"AC1012", "OdDwgFileLoader", "OdDwgRecover", 19},
      {"AC1009", "OdDwgR12Loader", "OdDwgR12Recover", 16},
      {"AC1.40", "OdDwgR12Loader", "OdDwgR12Recover", 0},
  };
  for (const Case& c : cases) {
    OdDbFileSignature signature = odDbProbeStream(streamOf(padded(c.start)).get());
    EXPECT_EQ(kDbFileDwg, signature.format) << c.start;
    EXPECT_EQ(c.release, signature.release) << c.start;
    EXPECT_STREQ(c.normal, odDbLoaderClassName(signature, false)) << c.start;
    EXPECT_STREQ(c.recover, odDbLoaderClassName(signature, true)) << c.start;
  }
  // The version is cut after six characters.
  EXPECT_EQ(23, odDbProbeStream(streamOf(padded("AC1015XYZ")).get()).release);
}

TEST(DbReadDriver, DxfSignaturesAndBadStarts)
{
  // The 21 bytes are 18 characters of text, CR, LF and 0x1A; the zero added next makes 22. The
  // lower case shows that the match ignores case.
  std::string sentinel("autocad binary dxf\r\n\x1a", 21);
  sentinel.push_back('\0');
  // The two bytes behind the sentinel settle the width of group codes: 00 00 gives two bytes, 00
  // 02 gives one. The explicit length is needed because a plain literal would end at its first
  // zero.
  OdDbFileSignature binary = odDbProbeStream(streamOf(sentinel + std::string("\0\0", 2) + "xx").get());
  EXPECT_EQ(kDbFileBinaryDxf, binary.format);
  EXPECT_EQ(2, binary.dxfCodeWidth);
  binary = odDbProbeStream(streamOf(sentinel + std::string("\x00\x02", 2) + "xx").get());
  EXPECT_EQ(1, binary.dxfCodeWidth);
  EXPECT_EQ(kDbFileTextDxf, odDbProbeStream(streamOf(padded("  0\r\nSECTION")).get()).format);

  EXPECT_EQ(eInvalidFileVersion, expectCode([] { odDbProbeStream(streamOf(padded("AC9999")).get()); }));
  EXPECT_EQ(eInvalidFileVersion, expectCode([] { odDbCreateLoader(streamOf(padded("AC1032")).get(), false); }));
  // Shorter than the 24 bytes looked at: the stream's own end-of-file error.
  EXPECT_EQ(eUnexpectedEndOfFile, expectCode([] { odDbProbeStream(streamOf("AC1015").get()); }));
  EXPECT_EQ(eUnexpectedEndOfFile, expectCode([] { odDbProbeStream(streamOf("").get()); }));
  // No loader of the needed class: unknown file type.
  EXPECT_EQ(eUnknownFileType, expectCode([] { odDbCreateLoader(streamOf(padded("AC1015")).get(), false); }));
}

TEST(DbReadDriver, CreatedLoaderHoldsStreamReleaseAndFiler)
{
  // Declared first so that it is destroyed last, after the loaders and streams made below.
  LoaderRegistry registry;
  OdMemoryStreamPtr dwg = streamOf(padded("AC1015"));
  OdDbDatabaseFilerControllerPtr loader = odDbCreateLoader(dwg.get(), true);
  EXPECT_EQ(OdString(u"OdDwgRecover"), loader->controllerClassName());
  EXPECT_EQ(23, loader->dwgVersion());
  EXPECT_EQ(dwg.get(), loader->stream());
  // Probing has consumed no input: the DWG loader gets its stream at the start, unlike the DXF
  // loader below.
  EXPECT_EQ(0u, dwg->tell());

  std::string sentinel("AutoCAD Binary DXF\r\n\x1a", 21);
  sentinel.push_back('\0');
  OdMemoryStreamPtr dxb = streamOf(sentinel + std::string("\0\0", 2) + "SECTION");
  loader = odDbCreateLoader(dxb.get(), false);
  EXPECT_EQ(OdString(u"OdDbDxfLoader"), loader->controllerClassName());
  ASSERT_NE(nullptr, g_lastFiler);
  EXPECT_EQ(loader.get(), g_lastFiler->controller());
  EXPECT_EQ(22u, dxb->tell());  // past the sentinel
  EXPECT_FALSE(loader->isDwg());
}

TEST(DbReadDriver, EverySampleFileIsRecognisedByItsFirstBytes)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files;
  listFiles(mc_data_path("dwg"), files);
  listFiles(mc_data_path("dxf"), files);
  // listFiles is silent about a missing folder, so an empty list must stop the test here;
  // otherwise the loop would check nothing.
  ASSERT_FALSE(files.empty());
  int dwgCount = 0, dxfCount = 0;
  for (const std::string& path : files) {
    OdMemoryStreamPtr stream = headOfFile(path);
    const bool isDwg = path.find("/dwg/") != std::string::npos;
    if (isDwg) {
      ++dwgCount;
      const bool newer = path.find("/newer/") != std::string::npos;
      if (newer) {
        // 2013 and 2018 drawings are newer than every release the kit reads.
        EXPECT_EQ(eInvalidFileVersion, expectCode([&] { odDbProbeStream(stream.get()); })) << path;
        continue;
      }
      OdDbFileSignature signature = odDbProbeStream(stream.get());
      EXPECT_EQ(kDbFileDwg, signature.format) << path;
      struct Folder { const char* part; OdInt32 low; OdInt32 high; };
      // Both bounds are inclusive. The leading slash keeps "/r12/" from matching inside
      // "/pre-r12/".
      const Folder folders[] = {{"/pre-r12/", 0, 15}, {"/r12/", 16, 16},     {"/r13/", 19, 19},
                                {"/r14/", 21, 21},    {"/r2000/", 23, 23},   {"/r2004/", 25, 25},
                                {"/r2007/", 27, 27},  {"/r2010/", 29, 29}};
      for (const Folder& folder : folders)
        if (path.find(folder.part) != std::string::npos) {
          EXPECT_GE(signature.release, folder.low) << path;
          EXPECT_LE(signature.release, folder.high) << path;
        }
      // Older than R13 goes to the R12 loaders, which refuse what they cannot read.
      if (signature.release <= 16) {
        EXPECT_STREQ("OdDwgR12Loader", odDbLoaderClassName(signature, false)) << path;
      }
    } else {
      ++dxfCount;
      OdDbFileSignature signature = odDbProbeStream(stream.get());
      const bool binary = path.find("/binary/") != std::string::npos;
      EXPECT_EQ(binary ? kDbFileBinaryDxf : kDbFileTextDxf, signature.format) << path;
    }
  }
  // Files under /newer/ are included, since the counter rises before the continue. The floors
  // catch a listing that lost a large part of the samples.
  EXPECT_GT(dwgCount, 80);
  EXPECT_GT(dxfCount, 60);
}

}  // namespace odDbReadDriverTestFile
}  // namespace
