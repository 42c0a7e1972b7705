// The materials and visual styles of the sample drawings of 2004 to 2010 through saves: each
// drawing saved as DXF of its own release, of 2007, 2004 and 2000 is read by an independent
// reader (Debian's python3-ezdxf, a black box), which finds each object of the input with the
// fields that the release holds equal to the input's, or for a DWG input to those of its
// own-release DXF (a visual style of 2010 files shows as its groups, of older files as its
// fields: each is compared with a file of its form); saved as DWG of its own release, of 2004
// and of 2000 and read back by the kit, each object files as it did before the save, as far
// as DXF of that release holds it.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include "database/objects/OdDbDictionary.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace {

// The dictionaries of the named-objects dictionary whose entries are compared, and the DXF
// record of their objects.
const struct
{
  const char16_t* dictionary;
  const char* record;
} kKinds[] = {{u"ACAD_MATERIAL", "MATERIAL"}, {u"ACAD_VISUALSTYLE", "VISUALSTYLE"}};

// The material fields (as the reader names them) that DXF before 2007 does not hold.
const std::set<std::string> kFieldsSince2007 = {"translucence", "reflectivity", "illumination_model", "channel_flags"};
// The value of a field that a file leaves out at its default, as the reader gives it (other
// producers write every field); empty when the field has no default.
std::string defaultOf(const std::string& name)
{
  auto endsWith = [&name](const char* tail) {
    const size_t n = std::strlen(tail);
    return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
  };
  static const std::map<std::string, std::string> kExact = {
      {"refraction_map_source", "0"}, {"description", ""}, {"specular_gloss_factor", "0.5"}, {"opacity", "1"},
      {"refraction_index", "1"},      {"translucence", "0"}, {"reflectivity", "0"},         {"illumination_model", "0"},
      {"channel_flags", "127"}};
  auto exact = kExact.find(name);
  if (exact != kExact.end()) return exact->second;
  static const struct
  {
    const char* tail;
    const char* value;
  } kTails[] = {{"_color_factor", "1"},    {"_color_method", "0"},       {"_auto_transform_method", "1"},
                {"_blend_factor", "1"},    {"_file_name", ""},           {"_projection_method", "1"},
                {"_tiling_method", "1"},   {"_map_source", "1"}};
  for (const auto& tail : kTails)
    if (endsWith(tail.tail)) return tail.value;
  return "(none)";
}

typedef std::map<std::string, std::string> Fields;
typedef std::map<std::string, Fields> Objects;  // by "RECORD name"

// Each object of those dictionaries, by record and key, as the kit's DXF writer files it from
// its subclass marker on (the common part holds handles that a save may give anew).
std::map<std::string, std::string> kitObjects(OdDbDatabase* db, OdInt32 release = 29)
{
  std::map<std::string, std::string> out;
  OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject();
  for (const auto& kind : kKinds) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(root->openAt(OdString(kind.dictionary)).get());
    if (dictionary.isNull()) continue;
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
      OdDbObjectPtr object = it->objectId().openObject();
      if (object.isNull()) continue;
      std::string text;
      {
        TestFiling filing = makeAsciiFiling(release);
        object->writeDxfFields(filing.filer.get());
        for (char c : filing.bytes())
          if (c != '\r') text += c;
      }
      const size_t marker = text.find("100\nAcDb");
      out[std::string(kind.record) + " " + it->name().ansiChars()] =
          marker == std::string::npos ? text : text.substr(marker);
    }
  }
  return out;
}

// The reader's objects of one report.
Objects readerObjects(const std::string& report)
{
  Objects out;
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.compare(0, 7, "OBJECT ") != 0) continue;
    std::istringstream cells(line);
    std::string key, cell;
    std::getline(cells, key, '\t');
    bool compared = false;
    for (const auto& kind : kKinds) compared = compared || key.compare(7, std::strlen(kind.record) + 1, std::string(kind.record) + " ") == 0;
    if (!compared) continue;
    Fields& fields = out[key.substr(7)];
    while (std::getline(cells, cell, '\t')) {
      const size_t equals = cell.find('=');
      if (equals != std::string::npos) fields[cell.substr(0, equals)] = cell.substr(equals + 1);
    }
  }
  return out;
}

// What differs between the reference's objects and the output's, for a file of the release.
std::string readerDifferences(const Objects& reference, const Objects& output, OdInt32 release)
{
  std::string faults;
  for (const auto& object : reference) {
    auto found = output.find(object.first);
    if (found == output.end()) {
      faults += " " + object.first + " missing;";
      continue;
    }
    std::set<std::string> names;
    for (const auto& field : object.second) names.insert(field.first);
    for (const auto& field : found->second) names.insert(field.first);
    for (const std::string& name : names) {
      if (release <= 25 && object.first.compare(0, 9, "MATERIAL ") == 0 && kFieldsSince2007.count(name)) continue;
      // DXF of 2000 holds colour indexes only: the reader finds the mono colour in the true colour.
      if (release <= 23 && object.first.compare(0, 12, "VISUALSTYLE ") == 0 && name == "face_style_mono_color") continue;
      auto valueIn = [&name](const Fields& fields) {
        auto at = fields.find(name);
        return at != fields.end() ? at->second : defaultOf(name);
      };
      const std::string want = valueIn(object.second), got = valueIn(found->second);
      if (want != got) faults += " " + object.first + " " + name + ": " + want + " became " + got + ";";
    }
  }
  return faults;
}

// The 2004 to 2010 samples that hold materials or visual styles.
std::vector<std::string> samplesWithMaterials()
{
  std::vector<std::string> out;
  for (const std::string& relative :
       mc_sample_files({"dxf/ascii/r2004", "dxf/ascii/r2007", "dxf/ascii/r2010", "dxf/binary", "dwg/r2004",
                        "dwg/r2007", "dwg/r2010"},
                       {".dxf", ".dwg"})) {
    // The DWG of 2004 without a twin of a later release, and every DXF of 2004 or later that
    // names the classes (its $ACADVER, text or binary, is the first "AC10" after the name).
    const bool dwg = relative.find(".dwg") != std::string::npos;
    const std::string bytes = dwg ? std::string() : dxfFileBytes(mc_data_path(relative));
    const size_t name = bytes.find("$ACADVER");
    const size_t release = name == std::string::npos ? name : bytes.find("AC10", name);
    const bool later = release != std::string::npos && bytes.compare(release, 6, "AC1018") >= 0;
    if (dwg ? relative.find("r2004/") == std::string::npos || relative.find("material") != std::string::npos ||
                  relative.find("example") != std::string::npos
            : later && (bytes.find("AcDbMaterial") != std::string::npos || bytes.find("AcDbVisualStyle") != std::string::npos))
      out.push_back(relative);
  }
  if (out.empty()) out.push_back(std::string());
  return out;
}

class LaterObjectsRealFile : public DxfWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(LaterObjectsRealFile, LaterObjectsKeepTheirFieldsThroughDxfAndDwgSaves)
{
  MC_REQUIRE_DATA();
  if (GetParam().empty()) GTEST_SKIP() << "no sample";
  const std::string bytes = dxfFileBytes(mc_data_path(GetParam()));
  int code = 0;
  std::unique_ptr<RealDb> input = dbReadBytes(bytes, &code);
  ASSERT_TRUE(input) << "the kit reads the sample: " << code;
  OdDbDatabase* db = input->db();
  const OdInt32 own = db->originalFileVersion();
  if (own < 25) GTEST_SKIP() << "a drawing before 2004";
  const std::map<std::string, std::string> before = kitObjects(db);
  if (before.empty()) GTEST_SKIP() << "no material and no visual style";

  // DWG of each release, read back by the kit; compared as the release's DXF holds them (DWG
  // saves do not yet keep what the release cannot hold in round-trip xrecords).
  for (OdInt32 release : {own, OdInt32(25), OdInt32(23)}) {
    SCOPED_TRACE("DWG " + std::to_string(release));
    std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(db, 0, release), &code);
    ASSERT_TRUE(back) << code;
    const std::map<std::string, std::string> after = kitObjects(back->db(), release);
    // DWG has no place for the colour index of no meaning that some 2010 DXF files hold.
    auto withoutScratch = [](std::string text) {
      const size_t at = text.find("\n 62\n     5\n 63\n");
      if (at != std::string::npos) text.erase(at + 1, 11);
      return text;
    };
    for (const auto& object : kitObjects(db, release)) {
      // A generic texture's definition rides in an xrecord, which DWG saves do not yet make.
      if (object.second.find("\n277\n     2\n") != std::string::npos) continue;
      auto found = after.find(object.first);
      ASSERT_NE(after.end(), found) << object.first;
      if (release > 27) EXPECT_EQ(withoutScratch(object.second), withoutScratch(found->second)) << object.first;
      else EXPECT_EQ(object.second, found->second) << object.first;
    }
  }

  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the DXF written are not read";
  const bool dxfInput = GetParam().find(".dxf") != std::string::npos;
  std::set<OdInt32> releases = {own, OdInt32(25), OdInt32(23)};
  if (own > 27) releases.insert(27);
  std::map<std::string, std::string> files;
  if (dxfInput) files["input"] = bytes;
  for (OdInt32 release : releases) files["out" + std::to_string(release)] = dxfSave(db, release, false);
  const std::map<std::string, EzdxfReport> reports = ezdxfReadAll(files, "tests/filers/dxf/writer/ezdxf_objects.py");
  auto objectsOf = [&reports](const std::string& name) {
    auto found = reports.find(name);
    EXPECT_TRUE(found != reports.end() && found->second.ran) << name << ": " << (found == reports.end() ? "" : found->second.text);
    return found == reports.end() ? Objects() : readerObjects(found->second.text);
  };
  // The reference of each form: the input where it has that form, else the output of the
  // form's newest release written.
  auto newForm = [](OdInt32 release) { return release > 27; };
  auto referenceOf = [&](OdInt32 release) {
    if (dxfInput && newForm(own) == newForm(release)) return objectsOf("input");
    return objectsOf("out" + std::to_string(newForm(release) ? own : std::min<OdInt32>(own, 27)));
  };
  for (OdInt32 release : releases) {
    const std::string name = "out" + std::to_string(release);
    const Objects reference = referenceOf(release);
    EXPECT_FALSE(reference.empty()) << name;
    EXPECT_EQ("", readerDifferences(reference, objectsOf(name), release)) << "DXF " << release;
    EXPECT_EQ(0, reports.count(name) ? reports.at(name).errors : -1) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, LaterObjectsRealFile, ::testing::ValuesIn(samplesWithMaterials()), McSampleName());

}  // namespace
