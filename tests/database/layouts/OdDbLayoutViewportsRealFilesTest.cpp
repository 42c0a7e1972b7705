// The viewport lists of the layouts of every sample drawing: for a DXF file, each paper layout's
// active viewport and its viewports in the order of their numbers are those ezdxf reads from
// the file; saved as DWG and as DXF and read back, every layout keeps them, and ezdxf reads the
// same from the DXF written.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/layouts/SampleDrawingTest.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbLayoutViewportsRealFilesTestFile {

namespace
{
// One paper layout as the tests compare it: the handles of its viewports in list order and of
// its active viewport ("0" for none).
struct LayoutViews
{
  std::string viewports;
  std::string active;
  bool operator==(const LayoutViews& other) const { return viewports == other.viewports && active == other.active; }
};
typedef std::map<std::string, LayoutViews> DrawingViews;  // by layout name

std::string hex(const OdDbObjectId& id)
{
  if (id.isNull()) return "0";
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(OdUInt64(id.getHandle())));
  return text;
}

std::string name(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += text[i] == ' ' ? std::string("\\s") : std::string(1, char(text[i]));
  return out;
}

DrawingViews viewsOf(OdDbDatabase* db)
{
  DrawingViews views;
  OdDbDictionaryPtr layouts = OdDbDictionary::castFrom(db->getLayoutDictionaryId(false).openObject().get());
  if (layouts.isNull()) return views;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(it->getObject().get());
    if (layout.isNull() || layout->getBlockTableRecordId() == db->getModelSpaceId()) continue;
    OdArray<OdDbObjectId> ids;
    layout->getViewportArray(ids);
    LayoutViews entry;
    for (const OdDbObjectId& id : ids) entry.viewports += (entry.viewports.empty() ? "" : ",") + hex(id);
    if (entry.viewports.empty()) entry.viewports = "-";
    entry.active = hex(layout->activeViewportId());
    views[name(layout->getLayoutName())] = entry;
  }
  return views;
}

std::string fileBytes(const std::string& path)
{
  return mc_read_file(path);
}

bool isDxf(const std::string& path)
{
  const std::string tail = path.size() >= 5 ? path.substr(path.size() - 5) : path;
  return tail.find(".dxf") != std::string::npos || tail.find(".DXF") != std::string::npos;
}

// What ezdxf reads of the files, by file (files it cannot read and files too old to store
// layouts are left out); available is false when ezdxf is absent.
std::map<std::string, DrawingViews> ezdxfViews(const std::vector<std::string>& files, bool& available)
{
  std::map<std::string, DrawingViews> result;
  char list[] = "/tmp/mc-layout-views-XXXXXX";
  const int fd = mkstemp(list);
  available = false;
  if (fd < 0) return result;
  close(fd);
  {
    std::ofstream out(list);
    for (const std::string& file : files) out << file << "\n";
  }
  const std::string report = std::string(list) + ".out";
  const int status = mc_python(mc_source_dir() + "/tests/database/layouts/ezdxf_layout_viewports.py", {}, report, list);
  available = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::ifstream in(report);
  std::string line, file;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "FILE") {
      file = line.substr(5);
      result[file];
    } else if (kind == "LAYOUT") {
      std::string layout;
      LayoutViews views;
      words >> layout >> views.active >> views.viewports;
      result[file][layout] = views;
    } else if (kind == "ERROR" || kind == "OLDER") {
      result.erase(file);
    }
  }
  unlink(list);
  unlink(report.c_str());
  return result;
}

std::string describe(const DrawingViews& views)
{
  std::string text;
  for (const auto& entry : views) text += entry.first + " active " + entry.second.active + " [" + entry.second.viewports + "] ";
  return text;
}

// Differences between what the kit keeps and what a file or another reader says, by file
// (relative to the data folder), layout and step, with the reason. A row that stops happening
// fails.
struct KnownDifference
{
  const char* file;
  const char* layout;
  const char* step;  // "file": against ezdxf on the sample; "dwg", "dxf": read back; "ezdxf": ezdxf on the DXF written
  const char* reason;
};
const KnownDifference kKnown[] = {
    {"dxf/ascii/r13/example_r13.dxf", "Layout1", "file",
     "the layout names no active viewport (no group 331): its lists, rebuilt from the viewports' stored numbers and "
     "statuses, make the first viewport by status the active one"},
    {"dxf/ascii/r14/example_r14.dxf", "Layout1", "file",
     "the layout names no active viewport (no group 331): its lists, rebuilt from the viewports' stored numbers and "
     "statuses, make the first viewport by status the active one"},
};
}  // namespace

class LayoutViewportsRealFiles : public SampleDrawingTest, public ::testing::WithParamInterface<std::string>
{
protected:
  // Expects the views equal unless a row of the table names the difference.
  void expectSame(const std::string& file, const char* step, const DrawingViews& expected, const DrawingViews& actual)
  {
    std::set<std::string> layouts;
    for (const auto& e : expected) layouts.insert(e.first);
    for (const auto& e : actual) layouts.insert(e.first);
    for (const std::string& layout : layouts) {
      const auto a = expected.find(layout), b = actual.find(layout);
      const bool same = a != expected.end() && b != actual.end() && a->second == b->second;
      const KnownDifference* row = nullptr;
      for (const KnownDifference& k : kKnown)
        if (file == k.file && layout == k.layout && std::string(step) == k.step) row = &k;
      if (row) {
        EXPECT_FALSE(same) << "the known difference no longer happens: " << file << " " << layout << " " << step << " ("
                           << row->reason << ")";
        continue;
      }
      EXPECT_TRUE(same) << step << " " << layout << ": expected " << describe(expected) << "\n got " << describe(actual);
    }
  }

};

TEST_P(LayoutViewportsRealFiles, ListsAndActiveViewportAsStoredAndKeptThroughSaves)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string& relative = GetParam();
  const std::string path = mc_data_path(relative);
  OdResult code = eOk;
  OdDbDatabase* db = read(fileBytes(path), code);
  MC_REQUIRE_LOADED(relative, db != nullptr, "code " + std::to_string(code));
  const DrawingViews original = viewsOf(db);

  bool ezdxf = false;
  if (isDxf(path)) {
    const auto stored = ezdxfViews({path}, ezdxf);
    if (ezdxf && stored.count(path)) expectSame(relative, "file", stored.at(path), original);
  }

  const struct { const char* step; int type; int version; } kSaves[] = {{"dwg", kDbSaveDwg, 25}, {"dxf", kDbSaveDxf, 29}};
  for (const auto& save : kSaves) {
    SCOPED_TRACE(save.step);
    const std::string bytes = saved(db, save.type, save.version, code);
    ASSERT_EQ(eOk, code) << "saving as " << save.step;
    OdDbDatabase* back = read(bytes, code);
    ASSERT_NE(nullptr, back) << "reading back the " << save.step << " written (code " << code << ")";
    expectSame(relative, save.step, original, viewsOf(back));
    if (save.type != kDbSaveDxf || !ezdxf) continue;
    char written[] = "/tmp/mc-layout-written-XXXXXX";
    const int fd = mkstemp(written);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(written, std::ios::binary) << bytes;
    bool again = false;
    const auto readByEzdxf = ezdxfViews({written}, again);
    unlink(written);
    if (readByEzdxf.count(written)) expectSame(relative, "ezdxf", readByEzdxf.at(written), original);
    else ADD_FAILURE() << "ezdxf does not read the DXF written";
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, LayoutViewportsRealFiles,
                         ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf", ".dxfb"})), McSampleName());

}  // namespace odDbLayoutViewportsRealFilesTestFile
}  // namespace
