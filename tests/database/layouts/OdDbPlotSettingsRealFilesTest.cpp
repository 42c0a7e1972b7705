// The page setups and layouts of every sample drawing through saves of every release that keeps
// them: each keeps its shaded-plot fields and what its extension dictionary holds (entries by
// key and class, xrecords with their group codes), and no layout is left an erased dictionary
// or an entry that names nothing.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettingsImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxClass.h"
#include "tests/database/layouts/SampleDrawingTest.h"
#include "tests/filers/dwg/sweep/GdalCheck.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace odDbPlotSettingsRealFilesTestFile
{
std::string hexOf(const OdDbObjectId& id)
{
  if (id.isNull()) return "0";
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(OdUInt64(id.getHandle())));
  return text;
}

std::string narrow(const OdString& text) { return OdAnsiString(text, 0).c_str(); }

// What an extension dictionary holds: key, class and, for an xrecord, its group codes. An entry
// that does not open, or a dictionary id left erased, is marked as such.
std::string extensionOf(const OdDbObject* object)
{
  const OdDbObjectId raw = OdDbObjectImpl::getImpl(object)->m_extensionDictionary;
  if (raw.isNull()) return "";
  if (raw.isErased()) return "<erased dictionary>";
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(raw.openObject().get());
  if (dictionary.isNull()) return "<no dictionary>";
  std::string text;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
    text += narrow(it->name()) + "=";
    OdDbObjectPtr entry = it->objectId().openObject();
    if (entry.isNull()) {
      text += "<nothing> ";
      continue;
    }
    text += narrow(entry->isA()->getClassName());
    // Group codes in runs ("310*180"), markers with their texts.
    if (OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(entry.get())) {
      int last = -1, count = 0;
      const auto flush = [&] {
        if (count) text += ":" + std::to_string(last) + (count > 1 ? "*" + std::to_string(count) : std::string());
        count = 0;
      };
      for (OdResBufPtr item = xrecord->rbChain(); !item.isNull(); item = item->next()) {
        if (item->restype() == 102) {
          flush();
          text += ":102(" + narrow(item->getString()) + ")";
          continue;
        }
        if (item->restype() != last) flush();
        last = item->restype();
        ++count;
      }
      flush();
    }
    text += " ";
  }
  return text.empty() ? "<empty dictionary>" : text;
}

// Page setups and layouts by handle: their shaded-plot fields and extension dictionaries.
std::map<std::string, std::string> setupsOf(OdDbDatabase* db)
{
  std::map<std::string, std::string> setups;
  for (const OdDbObjectId& owner : {db->getLayoutDictionaryId(false), db->getPlotSettingsDictionaryId(false)}) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(owner.openObject().get());
    if (dictionary.isNull()) continue;
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
      OdDbPlotSettingsPtr settings = OdDbPlotSettings::castFrom(it->getObject().get());
      if (settings.isNull()) continue;
      setups[hexOf(it->objectId())] = narrow(it->name()) + " shade " + std::to_string(settings->shadePlot()) + "/" +
                                      std::to_string(settings->shadePlotResLevel()) + "/" +
                                      std::to_string(settings->shadePlotCustomDPI()) + " id " +
                                      hexOf(settings->shadePlotId()) + " ext [" + extensionOf(settings.get()) + "]";
    }
  }
  return setups;
}

std::string sampleBytes(const std::string& path)
{
  return mc_read_file(path);
}

bool problem(const std::string& text)
{
  return text.find("<erased") != std::string::npos || text.find("<nothing>") != std::string::npos ||
         text.find("<no dictionary>") != std::string::npos;
}
}  // namespace odDbPlotSettingsRealFilesTestFile
using namespace odDbPlotSettingsRealFilesTestFile;

class PlotSettingsRealFiles : public SampleDrawingTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(PlotSettingsRealFiles, ShadedPlotAndExtensionDictionariesKeptThroughSaves)
{
  MC_REQUIRE_SAMPLE(GetParam());
  OdResult code = eOk;
  OdDbDatabase* db = read(sampleBytes(mc_data_path(GetParam())), code);
  MC_REQUIRE_LOADED(GetParam(), db != nullptr, "code " + std::to_string(code));
  const std::map<std::string, std::string> original = setupsOf(db);
  for (const auto& setup : original) {
    std::printf("SETUP %s %s\n", setup.first.c_str(), setup.second.c_str());
    EXPECT_FALSE(problem(setup.second)) << setup.first << " " << setup.second;
  }
  const struct
  {
    const char* name;
    int type, version;
  } kSaves[] = {{"R14 DWG", kDbSaveDwg, 21},  {"R2000 DWG", kDbSaveDwg, 23}, {"2004 DWG", kDbSaveDwg, 25},
                {"2007 DWG", kDbSaveDwg, 27}, {"2010 DWG", kDbSaveDwg, 29},  {"R2000 DXF", kDbSaveDxf, 23},
                {"2010 DXF", kDbSaveDxf, 29}};
  for (const auto& save : kSaves) {
    SCOPED_TRACE(save.name);
    const std::string bytes = saved(db, save.type, save.version, code);
    ASSERT_EQ(eOk, code);
    // The save leaves the drawing as it was.
    EXPECT_EQ(original, setupsOf(db));
    OdDbDatabase* back = read(bytes, code);
    ASSERT_NE(nullptr, back) << "reading back (code " << code << ")";
    // An R2000 save of a drawing of another release puts each layout's shaded-plot runs in its
    // extension dictionary; the read takes them out and releases a dictionary left empty, so an
    // empty one comes back as none, as from the original program's R2000 files.
    std::map<std::string, std::string> expected = original;
    const int release = db->originalFileVersion();
    if (save.version == 23 && release != 22 && release != 23)
      for (auto& setup : expected) {
        const size_t at = setup.second.find("ext [<empty dictionary>]");
        if (at != std::string::npos) setup.second.replace(at, std::string::npos, "ext []");
      }
    EXPECT_EQ(expected, setupsOf(back));
    if (save.type == kDbSaveDwg && save.version == 23 && gdalAvailable()) {
      const std::string input = sampleBytes(mc_data_path(GetParam()));
      expectGdalReadsR2000(GetParam(), std::vector<unsigned char>(input.begin(), input.end()),
                           std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }
  }
  if (!gdalAvailable()) GTEST_SKIP() << kOgrinfo << " is absent: the saves came back, the R2000 DWG is not read independently";
}

INSTANTIATE_TEST_SUITE_P(Samples, PlotSettingsRealFiles,
                         ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})), McSampleName());
