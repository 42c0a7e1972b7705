// The information report of every DWG and DXF sample, read back as an ini text and checked
// against the drawing as our reader sees it and, for DXF, as ezdxf (a black box) sees it: the
// header variables, the layers by name, every block's entities by handle, kind and layer, and
// radii and texts of the circles, arcs and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdCmColor.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "info_report_support.h"
#include "runtime/OdRxClass.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {
namespace infoRealFilesTestFile {

using infoReportSupport::ReportLine;
using infoReportSupport::reportLines;
using infoReportSupport::reportText;

// A text as the report holds it: in the ANSI code page.
std::string ansi(const OdString& text)
{
  return std::string(text.ansiChars(), size_t(text.getAnsiLength()));
}

std::string unescaped(const std::string& text)
{
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

std::string upper(std::string text)
{
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

// A real value text of the report within its four decimals (or the exponent form's five
// significant digits) of the value.
bool sameReal(const std::string& text, double value)
{
  char* end = nullptr;
  const double shown = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return false;
  if (std::isnan(value)) return std::isnan(shown);
  return std::fabs(shown - value) <= 0.000051 + 0.00005 * std::fabs(value);
}

bool samePoint(const std::string& text, const double* values, int count)
{
  std::istringstream parts(text);
  for (int i = 0; i < count; ++i) {
    std::string part;
    if (!std::getline(parts, part, ',') || !sameReal(part, values[i])) return false;
  }
  return true;
}

// One entity of the blocks section.
struct DumpedEntity
{
  std::string block, handle, kind;
  std::map<std::string, std::string> first;  // the first value of each key in its dump
  std::set<std::string> layers;             // its "Layer" values, of nested objects too
};

// The entities of a blocks section, in order. A block record starts with "Name" followed by
// "Anonymous"; an entity with its header line.
std::vector<DumpedEntity> dumpedEntities(const std::vector<ReportLine>& lines, const std::set<std::string>& entityHandles,
                                         std::map<std::string, int>& blocks)
{
  std::vector<DumpedEntity> entities;
  std::string block;
  bool nestedBefore = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const ReportLine& line = lines[i];
    if (line.key == "Name" && i + 1 < lines.size() && lines[i + 1].key == "Anonymous") {
      block = line.value;
      blocks[upper(block)] += 0;
      continue;
    }
    // The header lines a dump writes of the objects it refers to: objects that are no entities
    // of a block (an image's definition), a hatch's boundary objects after "Associated objects",
    // a leader's annotation after its "Dimension Style" and the entities of a dimension
    // associativity's paths after "Subentity Type".
    const bool header = infoReportSupport::isEntityHeader(line);
    const bool nested = header && (!entityHandles.count(line.value.substr(1, line.value.size() - 2)) ||
                                   (i > 0 && (lines[i - 1].key == "Associated objects" ||
                                              lines[i - 1].key == "Dimension Style" ||
                                              lines[i - 1].key == "Subentity Type" ||
                                              (infoReportSupport::isEntityHeader(lines[i - 1]) && nestedBefore))));
    nestedBefore = nested;
    if (header && !nested) {
      DumpedEntity made;
      made.block = block;
      made.handle = line.value.substr(1, line.value.size() - 2);
      made.kind = line.key;
      entities.push_back(made);
      ++blocks[upper(block)];
      continue;
    }
    if (entities.empty()) continue;
    entities.back().first.emplace(line.key, line.value);
    if (line.key == "Layer") entities.back().layers.insert(line.value);
  }
  return entities;
}

std::string headerValue(const std::vector<ReportLine>& lines, const char* name)
{
  for (const ReportLine& line : lines)
    if (line.key == name) return line.value;
  return "(absent)";
}

void checkHeader(OdDbDatabase* db, const std::vector<ReportLine>& header)
{
  ASSERT_FALSE(header.empty());
  EXPECT_TRUE(header[0].section && header[0].key == "Header");
  int failures = 0;
  auto check = [&](const char* name, bool ok) {
    if (!ok && failures++ < 5) ADD_FAILURE() << name << "=" << headerValue(header, name);
  };
#define INFO_HDR_R(NAME) check(#NAME, sameReal(headerValue(header, #NAME), double(db->get##NAME())));
#define INFO_HDR_B(NAME) check(#NAME, headerValue(header, #NAME) == (bool(db->get##NAME()) ? "true" : "false"));
#define INFO_HDR_I(NAME) check(#NAME, headerValue(header, #NAME) == std::to_string(int(db->get##NAME())));
#define INFO_HDR_C(NAME) check(#NAME, headerValue(header, #NAME) != "(absent)");
#define INFO_HDR_S(NAME)                                                                      \
  check(#NAME, headerValue(header, #NAME) ==                                                  \
                   (OdString(db->get##NAME()).isEmpty() ? std::string("\"\"") : ansi(db->get##NAME())));
#define INFO_HDR_O(NAME) check(#NAME, headerValue(header, #NAME) != "(absent)");
#define INFO_HDR_W(NAME) check(#NAME, headerValue(header, #NAME) != "(absent)");
#define INFO_HDR_P(NAME)                                                                      \
  {                                                                                           \
    const auto p = db->get##NAME();                                                           \
    const double v[3] = {p.x, p.y, p.z};                                                      \
    check(#NAME, samePoint(headerValue(header, #NAME), v, 3));                                \
  }
#define INFO_HDR_Q(NAME)                                                                      \
  {                                                                                           \
    const OdGePoint2d p = db->get##NAME();                                                    \
    const double v[2] = {p.x, p.y};                                                           \
    check(#NAME, samePoint(headerValue(header, #NAME), v, 2));                                \
  }
#define INFO_HDR(NAME, kind) INFO_HDR_##kind(NAME)
#include "frontend/info/InfoHeaderVars.def"
#undef INFO_HDR
  EXPECT_EQ(0, failures);
}

// What ezdxf saw of a DXF file.
struct EzdxfView
{
  bool read = false;
  std::set<std::string> layers;
  struct Entity
  {
    std::string type, layer;
    std::string block;  // upper case
  };
  std::map<std::string, Entity> entities;  // by handle
  std::map<std::string, std::map<std::string, std::string>> fields;     // handle: field, value
  std::map<std::string, double> header;
};

EzdxfView ezdxfView(const std::string& path)
{
  EzdxfView view;
  std::string text;
  const int code = mc_python_text(mc_source_dir() + "/tests/frontend/info/ezdxf_info.py", {path}, text);
  EXPECT_EQ(0, code) << text.substr(0, 500);
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t blank = line.find(' ');
    const std::string word = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    std::vector<std::string> parts;
    std::istringstream split(rest);
    for (std::string part; std::getline(split, part, '\t');) parts.push_back(unescaped(part));
    if (word == "FILE") view.read = true;
    if (word == "READFAIL") view.read = false;
    if (word == "LAYER" && parts.size() == 1) view.layers.insert(parts[0]);
    if (word == "ENT" && parts.size() == 4)
      view.entities[upper(parts[1])] = {parts[2], parts[3], upper(ansi(from_utf8(parts[0])))};
    if (word == "FIELD" && parts.size() == 3) view.fields[upper(parts[0])][parts[1]] = parts[2];
    if (word == "HDR" && parts.size() == 2) view.header[parts[0]] = std::atof(parts[1].c_str());
  }
  return view;
}

// A layer name without the reader's mark of a hidden layer.
std::string withoutHiddenMark(const std::string& name)
{
  return !name.empty() && name[0] == '*' ? name.substr(1) : name;
}

// Where our reader and ezdxf disagree about a file's content (the report shows what the reader
// holds): the sample, the value and what differs.
struct KnownDifference
{
  const char* sample;
  const char* value;
  const char* note;
};
const KnownDifference kReaderDifferences[] = {
    {"dxf/ascii/r13/v.dxf", "TEXTSIZE", "the reader holds 0.2 for the file's 0.1875"},
};

bool knownReaderDifference(const std::string& sample, const std::string& value)
{
  for (const KnownDifference& known : kReaderDifferences)
    if (sample == known.sample && value == known.value) return true;
  return false;
}

class InfoRealFile : public ::testing::TestWithParam<std::string>
{
};

TEST_P(InfoRealFile, TheReportReadsBackAsTheDrawing)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string path = mc_data_path(GetParam());
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  std::string loadError;
  try {
    db = kit.host().readFile(from_utf8(path));
  } catch (const OdError& e) {
    loadError = to_utf8(e.description());
  }
  // Only a drawing refused by design is passed over; an in-range one that does not load fails.
  MC_REQUIRE_LOADED(GetParam(), !db.isNull(), loadError);

  OdResult error = eOk;
  bool wellFormed = false;
  const std::string all = reportText(db.get(), 0x7FFF, &error);
  EXPECT_EQ(eOk, error) << "the whole report ended early";
  reportLines(all, &wellFormed);
  EXPECT_TRUE(wellFormed) << "every line ends with a carriage return and a line feed";

  checkHeader(db.get(), reportLines(reportText(db.get(), kInfoHeader)));

  // Layers by name, as our reader has them.
  std::set<std::string> reported, held;
  for (const ReportLine& line : reportLines(reportText(db.get(), kInfoLayers)))
    if (line.key == "Name") reported.insert(line.value);
  OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject().get());
  ASSERT_FALSE(layers.isNull());
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
    held.insert(ansi(OdDbSymbolTableRecord::castFrom(it->getRecordId().openObject().get())->getName()));
  EXPECT_EQ(held, reported);

  // Every block's entities by handle and class, in the reader's order, each with its layer.
  std::vector<std::string> expected, got;
  std::set<std::string> entityHandles;
  std::map<std::string, std::string> layerOf;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(e->objectId().openObject().get());
      if (entity.isNull()) continue;
      const std::string handle = upper(to_utf8(entity->objectId().getHandle().ascii()));
      entityHandles.insert(handle);
      expected.push_back(ansi(block->getName()) + " " + handle + " <" + to_utf8(entity->isA()->getClassName()) + ">");
      layerOf[handle] = entity->layer().isEmpty() ? std::string("\"\"") : ansi(entity->layer());
    }
  }
  std::map<std::string, int> blockCounts;
  const std::vector<DumpedEntity> dumped =
      dumpedEntities(reportLines(reportText(db.get(), kInfoBlocks)), entityHandles, blockCounts);
  for (const DumpedEntity& entity : dumped) got.push_back(entity.block + " " + entity.handle + " " + entity.kind);
  EXPECT_EQ(expected, got);
  int layerDifferences = 0;
  for (const DumpedEntity& entity : dumped)
    if (!entity.layers.count(layerOf[entity.handle]) && layerDifferences++ < 5)
      ADD_FAILURE() << entity.handle << " has no line Layer=" << layerOf[entity.handle];

  if (!mc_has_extension(path, {".dxf"})) return;
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: checked against our reader only";
  const EzdxfView view = ezdxfView(path);
  if (!view.read) GTEST_SKIP() << "ezdxf does not read the file: checked against our reader only";
  // Every layer of the report is one ezdxf reads from the file's table or finds on an entity
  // (our reader makes the layers entities name, marks hidden layers with a leading "*" and has
  // layer "0" in every drawing).
  std::set<std::string> ezdxfLayers;
  for (const std::string& name : view.layers) ezdxfLayers.insert(withoutHiddenMark(ansi(from_utf8(name))));
  for (const auto& entity : view.entities) ezdxfLayers.insert(withoutHiddenMark(ansi(from_utf8(entity.second.layer))));
  for (const std::string& name : reported)
    EXPECT_TRUE(name == "0" || ezdxfLayers.count(withoutHiddenMark(name))) << "layer " << name << " is not ezdxf's";
  const std::vector<ReportLine> header = reportLines(reportText(db.get(), kInfoHeader));
  for (const auto& [name, value] : view.header) {
    if (knownReaderDifference(GetParam(), name)) continue;
    const std::string shown = headerValue(header, name.c_str());
    EXPECT_TRUE(sameReal(shown, value)) << name << "=" << shown << ", ezdxf " << value;
  }
  int differences = 0;
  for (const DumpedEntity& entity : dumped) {
    const auto seen = view.entities.find(entity.handle);
    if (seen == view.entities.end()) continue;
    const std::string ezdxfLayer = withoutHiddenMark(ansi(from_utf8(seen->second.layer)));
    // The reader puts the per-scale copies of annotative objects (on layers "NAME @ SCALE")
    // back on their own layers.
    const bool scaleCopy = ezdxfLayer.find(" @ ") != std::string::npos;
    bool sameLayer = false;
    for (const std::string& layer : entity.layers) sameLayer = sameLayer || withoutHiddenMark(layer) == ezdxfLayer;
    if (!scaleCopy && !sameLayer && differences++ < 5)
      ADD_FAILURE() << entity.handle << " has no line Layer=" << ezdxfLayer << " (ezdxf's)";
    const auto fields = view.fields.find(entity.handle);
    if (fields == view.fields.end()) continue;
    for (const auto& [field, value] : fields->second) {
      if (field == "radius" && entity.first.count("Radius") &&
          !sameReal(entity.first.at("Radius"), std::atof(value.c_str())) && differences++ < 5)
        ADD_FAILURE() << entity.handle << " Radius=" << entity.first.at("Radius") << ", ezdxf " << value;
      if (field == "text" && entity.first.count("Text String") && differences++ < 5 &&
          entity.first.at("Text String") != (value.empty() ? std::string("\"\"") : ansi(from_utf8(value))))
        ADD_FAILURE() << entity.handle << " Text String=" << entity.first.at("Text String") << ", ezdxf " << value;
    }
  }
  // Every entity ezdxf finds in a block that the report has is reported (the reader makes some
  // anonymous blocks anew, R12 hatch blocks among them).
  std::set<std::string> dumpedHandles;
  for (const DumpedEntity& entity : dumped) dumpedHandles.insert(entity.handle);
  int missing = 0;
  for (const auto& [handle, seen] : view.entities)
    if (!dumpedHandles.count(handle) && blockCounts.count(seen.block) && missing++ < 5)
      ADD_FAILURE() << seen.type << " " << handle << " of ezdxf is not in the report";
}

INSTANTIATE_TEST_SUITE_P(Samples, InfoRealFile,
                         ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})), McSampleName());

}  // namespace infoRealFilesTestFile
}  // namespace
