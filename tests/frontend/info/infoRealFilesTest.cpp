// The information report of every DWG and DXF sample, read back as an ini text and checked
// against the drawing as our reader sees it and, for DXF, as ezdxf (a black box) sees it: the
// header variables, the layers by name and their flags, every block's entities by handle, kind
// and layer, and every value the report writes of the points, lines, circles, arcs, texts,
// block references and lightweight polylines (points, angles, heights, flags, counts), each
// compared with ezdxf's reading or named in a table of the values left out with the reason.
#include <gtest/gtest.h>

#include <cctype>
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
  // The values of each key of its own lines, before the dump of an object it refers to.
  std::map<std::string, std::vector<std::string>> own;
  bool inNested = false;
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
      if (!entities.empty()) entities.back().inNested = true;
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
    if (nested && !entities.empty()) entities.back().inNested = true;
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
    // A line "<AcDbAttribute>=0" opens the dump of an object the entity holds (its attributes
    // by index): it is counted among the entity's own lines, what follows is that object's.
    const bool opensHeld = !line.key.empty() && line.key.front() == '<';
    if (!entities.back().inNested || opensHeld) entities.back().own[line.key].push_back(line.value);
    if (opensHeld) entities.back().inNested = true;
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

// A value ezdxf read under the key the report gives it, and how the two compare.
struct EzdxfField
{
  std::string key;
  char kind;  // R real, A angle in degrees, P point, B flag, S text, C text in any case, N count
  std::string value;
};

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
  std::map<std::string, std::vector<EzdxfField>> fields;       // by handle
  std::map<std::string, std::vector<EzdxfField>> layerFields;  // by layer name (UTF-8)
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
    if ((word == "FIELD" || word == "LAYERFIELD") && parts.size() == 4 && parts[2].size() == 1)
      (word == "FIELD" ? view.fields[upper(parts[0])] : view.layerFields[parts[0]])
          .push_back({parts[1], parts[2][0], parts[3]});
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

// The number texts of a report point "[x y z]" or of ezdxf's "x y z".
std::vector<std::string> numbersOf(std::string text)
{
  for (char& c : text)
    if (c == '[' || c == ']' || c == ',') c = ' ';
  std::istringstream parts(text);
  std::vector<std::string> out;
  for (std::string v; parts >> v;) out.push_back(v);
  return out;
}

// A real value text of the report within the precision it shows of the value: half a unit of
// its last decimal (the drawing's precision, one decimal or more), or five significant digits of
// the exponent form.
bool showsReal(const std::string& text, double value)
{
  char* end = nullptr;
  const double shown = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return false;
  const size_t dot = text.find('.');
  if (text.find_first_of("eE") != std::string::npos || dot == std::string::npos)
    return std::fabs(shown - value) <= 0.000051 * std::fabs(value) + 1e-12;
  size_t decimals = 0;
  while (dot + 1 + decimals < text.size() && std::isdigit(static_cast<unsigned char>(text[dot + 1 + decimals])))
    ++decimals;
  return std::fabs(shown - value) <= 0.5 * std::pow(10.0, -double(decimals)) * (1 + 1e-9) + 1e-9 * std::fabs(value);
}

// Whether the report's values of a key (all its lines in the entity's own dump) show ezdxf's.
bool showsField(const std::vector<std::string>& shown, const EzdxfField& field)
{
  if (field.kind == 'N') return shown.size() == size_t(std::atoi(field.value.c_str()));
  if (shown.empty()) return false;
  const std::string& text = shown.front();
  switch (field.kind) {
    case 'R':
      return showsReal(text, std::atof(field.value.c_str()));
    case 'A': {
      // Degrees with a "d"; a whole turn apart is the same angle.
      if (text.empty() || text.back() != 'd') return false;
      const double shown = std::atof(text.c_str());
      return showsReal(text.substr(0, text.size() - 1),
                       shown - std::remainder(shown - std::atof(field.value.c_str()), 360.0));
    }
    case 'P': {
      const std::vector<std::string> a = numbersOf(text), b = numbersOf(field.value);
      if (a.size() != b.size() || a.empty()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (!showsReal(a[i], std::atof(b[i].c_str()))) return false;
      return true;
    }
    case 'C':
      return upper(text) == upper(ansi(from_utf8(field.value)));
    default:
      return text == (field.value.empty() ? std::string("\"\"") : ansi(from_utf8(field.value)));
  }
}

// The values the report writes of the entities and layers that ezdxf reads that are not
// compared with it, each with the reason (an empty kind: of every kind).
struct NotCompared
{
  const char* kind;
  const char* key;
  const char* reason;
};
const NotCompared kNotCompared[] = {
    {"", "Layer", "compared above with the layer ezdxf reads, nested objects' layers among them"},
    {"", "Color", "the colour's name or RGB form; its index is compared"},
    {"", "Lineweight", "the line weight's enumeration name of the reader's value"},
    {"", "Plot Style", "the plot style's name from the drawing's dictionary, not a value of the entity"},
    {"", "Transparency Method", "the transparency's kind, not held by files before 2004"},
    {"", "Min Extents", "computed by the kit from the geometry"},
    {"", "Max Extents", "computed by the kit from the geometry"},
    {"", "Planar", "the kit's plane of the entity, computed"},
    {"", "Planarity", "the kit's plane of the entity, computed"},
    {"", "Origin", "the kit's plane of the entity, computed"},
    {"", "u-Axis", "the kit's plane of the entity, computed"},
    {"", "v-Axis", "the kit's plane of the entity, computed"},
    {"", "Closed", "a property of the curve, computed"},
    {"", "Periodic", "a property of the curve, computed"},
    {"", "Area", "a property of the curve, computed"},
    {"<AcDbCircle>", "Start Point", "the point at angle 0 of the circle's plane, computed"},
    {"<AcDbCircle>", "End Point", "the point at angle 0 of the circle's plane, computed"},
    {"<AcDbPolyline>", "Segment Type", "the segment's kind, made of the bulges and repeated points"},
    {"<AcDbText>", "TL Bounding Point", "the text's box, measured with the font"},
    {"<AcDbText>", "TR Bounding Point", "the text's box, measured with the font"},
    {"<AcDbText>", "BL Bounding Point", "the text's box, measured with the font"},
    {"<AcDbText>", "BR Bounding Point", "the text's box, measured with the font"},
    {"<AcDbText>", "Alignment Point", "compared where the text is aligned; otherwise the kit's copy of the position"},
    {"<AcDbText>", "Height", "compared except where the reader fits the text between its two points (aligned)"},
    {"<AcDbText>", "Rotation", "compared except where the reader fits the text between its two points (aligned, fitted)"},
    {"<AcDbText>", "Width Factor",
     "compared except where the reader fits the text between its two points (aligned, fitted)"},
    {"<AcDbText>", "Text Position",
     "compared where it places the text (left on the base line, aligned, fitted); otherwise the kit places it "
     "from the alignment point with the font"},
    {"", "In Use", "whether the drawing refers to the layer, found by the kit"},
    {"", "Name", "the name the layer is found by"},
    {"", "Plotstyle", "the plot style's name from the drawing's dictionary"},
    {"", "New VP Freeze", "a viewport default of the layer that ezdxf does not read"},
    {"", "Xref dependent", "found by the kit from the name and the external references"},
    {"<AcDbSpline>", "Start Point", "the curve evaluated at its first parameter"},
    {"<AcDbSpline>", "End Point", "the curve evaluated at its last parameter"},
    {"<AcDbSpline>", "Control Point Tolerance", "the tolerance the reader keeps with the spline"},
    {"<AcDbSpline>", "Knot Tolerance", "the tolerance the reader keeps with the spline"},
    {"<AcDbMText>", "Contents",
     "the reader's contents: the columns' texts joined into the first one, line breaks and paragraph codes as read, "
     "where ezdxf gives the first column's text with line breaks as \\P"},
    {"<AcDbMText>", "Tabs", "a paragraph's format, taken from the contents"},
    {"<AcDbMText>", "X-Direction", "the direction of the rotation, computed"},
    {"<AcDbMText>", "Horizontal Mode", "follows the attachment, which is compared"},
    {"<AcDbMText>", "Vertical Mode", "follows the attachment, which is compared"},
    {"<AcDbMText>", "Actual Height", "measured with the font"},
    {"<AcDbMText>", "Actual Width", "measured with the font"},
    {"<AcDbMText>", "TL Bounding Point", "the text's box, measured with the font"},
    {"<AcDbMText>", "TR Bounding Point", "the text's box, measured with the font"},
    {"<AcDbMText>", "BL Bounding Point", "the text's box, measured with the font"},
    {"<AcDbMText>", "BR Bounding Point", "the text's box, measured with the font"},
    {"<AcDbMText>", "Indent", "a paragraph's format, taken from the contents"},
    {"<AcDbMText>", "First Line", "a paragraph's format, taken from the contents"},
    {"<AcDbMText>", "Paragraph", "a paragraph's format, taken from the contents"},
    {"<AcDbMText>", "Background Fill Color", "the fill's colour name"},
    {"<AcDbMText>", "Background Scale Factor", "the fill's margin, kept by the reader from the fill's groups"},
    {"<AcDbMText>", "Background Transparency Method", "the fill's transparency kind"},
    {"<AcDbMText>", "Flow Direction", "compared where the file holds it; otherwise the reader's default"},
    {"<AcDbPolyline>", "Bulge", "one per vertex where any vertex has one: their count is compared"},
    {"<AcDbPolyline>", "Bulge Angle", "a value of each vertex, computed from its bulge"},
};

// The report's class of each kind whose values ezdxf_info.py gives.
const std::map<std::string, std::string> kReportKinds = {
    {"POINT", "<AcDbPoint>"}, {"LINE", "<AcDbLine>"},   {"CIRCLE", "<AcDbCircle>"},        {"ARC", "<AcDbArc>"},
    {"TEXT", "<AcDbText>"},   {"INSERT", "<AcDbBlockReference>"}, {"LWPOLYLINE", "<AcDbPolyline>"},
    {"SOLID", "<AcDbSolid>"}, {"3DFACE", "<AcDbFace>"},   {"SPLINE", "<AcDbSpline>"},        {"MTEXT", "<AcDbMText>"}};

bool notCompared(const std::string& kind, const std::string& key)
{
  // Extended data: a line per group, keyed by its group code.
  if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos) return true;
  // An object the entity holds, dumped after it (its extension dictionary, its annotation
  // scales' data); only the attributes of a block reference are counted.
  if (!key.empty() && key.front() == '<' && key != "<AcDbAttribute>") return true;
  for (const NotCompared& row : kNotCompared)
    if ((!*row.kind || kind == row.kind) && key == row.key) return true;
  return false;
}

// Where the report's value differs from ezdxf's reading of the file and the report is right to
// show what the reader holds: the sample, the entity's handle or "layer NAME", the key and why.
// A row that no longer happens fails.
struct KnownFieldDifference
{
  const char* sample;
  const char* where;
  const char* key;
  const char* note;
};
const std::vector<KnownFieldDifference> kFieldDifferences = {
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "9DA", "Background Fill On",
     "an R2000 file holds the fill in the text's extended data (ACAD_MTEXT_BBRT), which the reader takes and ezdxf does not"},
    {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "CDC", "Background Fill On",
     "an R2000 file holds the fill in the text's extended data (ACAD_MTEXT_BBRT), which the reader takes and ezdxf does not"},
};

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
  std::set<const KnownFieldDifference*> usedKnown;
  const auto knownField = [&](const std::string& where, const std::string& key) {
    for (const KnownFieldDifference& known : kFieldDifferences)
      if (GetParam() == known.sample && where == known.where && key == known.key) return usedKnown.insert(&known), true;
    return false;
  };
  // The report's values of one entity or layer (by key, every line of each) against ezdxf's
  // fields; every value the report writes is compared or left out for its reason.
  const auto compareFields = [&](const std::string& label, const std::string& where, const std::string& kind,
                                 const std::map<std::string, std::vector<std::string>>& shown,
                                 const std::vector<EzdxfField>& fields) {
    std::set<std::string> compared;
    const std::vector<std::string> none;
    for (const EzdxfField& field : fields) {
      compared.insert(field.key);
      const auto values = shown.find(field.key);
      if (showsField(values == shown.end() ? none : values->second, field) || knownField(where, field.key)) continue;
      if (differences++ < 5)
        ADD_FAILURE() << label << " " << field.key << "="
                      << (values == shown.end() ? std::string("(not written)") : values->second.front()) << ", ezdxf "
                      << field.value;
    }
    for (const auto& [key, values] : shown)
      if (!compared.count(key) && !notCompared(kind, key) && differences++ < 5)
        ADD_FAILURE() << label << ": the report's " << key << "=" << values.front()
                      << " is neither compared with ezdxf nor named as left out";
  };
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
    // The reader turns some records into another kind (an R12 hatch block's reference into a
    // hatch): the values are compared where both read the same kind.
    const auto kind = kReportKinds.find(seen->second.type);
    if (kind == kReportKinds.end() || kind->second != entity.kind) continue;
    compareFields(entity.kind + " " + entity.handle, entity.handle, entity.kind, entity.own, fields->second);
  }
  // The layers' values, by name, against ezdxf's reading of the layer table.
  std::map<std::string, std::map<std::string, std::vector<std::string>>> layerValues;
  std::string layerName;
  for (const ReportLine& line : reportLines(reportText(db.get(), kInfoLayers))) {
    if (line.key == "Name") layerName = line.value;
    layerValues[layerName][line.key].push_back(line.value);
  }
  for (const auto& [name, fields] : view.layerFields) {
    const auto shown = layerValues.find(ansi(from_utf8(name)));
    if (shown == layerValues.end()) continue;
    compareFields("layer " + shown->first, "layer " + shown->first, "", shown->second, fields);
  }
  for (const KnownFieldDifference& known : kFieldDifferences)
    if (GetParam() == known.sample && !usedKnown.count(&known))
      ADD_FAILURE() << known.where << " " << known.key << ": the known difference no longer happens (" << known.note
                    << "); remove its row";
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
