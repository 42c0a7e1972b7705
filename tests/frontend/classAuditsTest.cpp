// The audits of single classes through the converter: a small drawing made here holds exactly
// one kind of damage, and "/AUDIT" (and "/RECOVER", whose audit is the same) reports it on the
// class's line, counts it, and repairs it in the saved output; a run that repairs nothing says
// what it could not keep.
#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbPolyline.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/filing/OdResBuf.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "frontend/command/sheetmill_help.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/in_process_run.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace classAuditsTestFile {

using Build = std::function<void(OdDbDatabase*, OdDbBlockTableRecord*)>;

// One kind of damage: what makes it, the lines the audit prints for it (the text after the
// object's class and handle), and what the output holds afterwards.
struct Case
{
  const char* what;
  Build build;
  std::vector<std::string> lines;  // "AcDbHatch: No Hatch pattern definition (Invalid; Removed)"
  std::function<void(OdDbDatabase*)> repaired;
  // When set: the drawing is saved as a DXF, whose text this changes.
  std::function<void(std::string&)> edit = nullptr;
  int release = kDbRelease2000;
};

// The text without the first record of the entity kind (its groups up to the next record).
void removeRecord(std::string& text, const std::string& kind)
{
  const size_t at = text.find("\r\n  0\r\n" + kind + "\r\n");
  ASSERT_NE(std::string::npos, at) << kind;
  const size_t next = text.find("\r\n  0\r\n", at + 1);
  ASSERT_NE(std::string::npos, next);
  text.erase(at, next - at);
}

class ClassAudits : public InProcessRun
{
protected:
  ClassAudits() : InProcessRun("feaudc") {}

  // A new drawing with what build adds to model space, saved as a DWG of the release, or with
  // an edit as a DXF that the edit changes.
  void save(const std::string& path, const Build& build, const std::function<void(std::string&)>& edit = nullptr,
            int release = kDbRelease2000)
  {
    {
      FrontEndKit kit;
      kit.host().meter().setQuiet(true);
      OdDbDatabasePtr db = kit.host().createDatabase(true, 0);
      {
        OdDbBlockTableRecordPtr model =
            OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
        if (build) build(db.get(), model.get());
      }
      OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(path), 0x40000000u, 0x40, 2);
      db->writeStream(stream.get(), edit ? kDbSaveDxf : kDbSaveDwg, release, false, 16);
    }
    if (!edit) return;
    std::string text;
    {
      std::ifstream in(path, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    edit(text);
    std::ofstream(path, std::ios::binary) << text;
  }

  // The lines of the step that name an object of the class (with its handle) and then say the
  // rest; a "%" in the rest stands for another handle.
  int linesOf(const std::string& step, const std::string& line) const
  {
    const size_t colon = line.find(": ");
    std::string pattern = "^" + step + ": " + line.substr(0, colon) + "\\([0-9A-F]+\\): ";
    for (char ch : line.substr(colon + 2)) {
      if (ch == '%') pattern += "[0-9A-F]+";
      else if (std::isalnum(static_cast<unsigned char>(ch)) || ch == ' ') pattern += ch;
      else pattern += std::string("\\") + ch;
    }
    const std::regex wanted(pattern + "$");
    int count = 0;
    std::istringstream in(printed);
    for (std::string each; std::getline(in, each);)
      if (std::regex_search(each, wanted)) ++count;
    return count;
  }

  // The audit's total of errors found, from its line; -1 without one.
  int totalFound(const std::string& step) const
  {
    const std::string head = step + ": Total errors found during audit ";
    const size_t at = printed.find(head);
    return at == std::string::npos ? -1 : std::atoi(printed.c_str() + at + head.size());
  }

  // Runs the case's drawing and a clean one through the step and checks the lines, the count
  // above the clean drawing's and the repair in the output.
  void check(const Case& c)
  {
    SCOPED_TRACE(c.what);
    const std::string kind = c.edit ? ".dxf" : ".dwg";
    const std::string clean = dir + "clean-in" + kind, damaged = dir + "damaged" + kind;
    save(clean, Build(), c.edit ? [](std::string&) {} : std::function<void(std::string&)>(), c.release);
    save(damaged, c.build, c.edit, c.release);
    for (const char* step : {"Audit", "Recover"}) {
      SCOPED_TRACE(step);
      const std::string switches = std::string("/") + (step[0] == 'A' ? "AUDIT" : "RECOVER");
      // A recovery that repaired something says so in its result.
      ASSERT_EQ(0, convert(clean, dir + "clean.dxf", switches)) << printed;
      const int cleanFound = totalFound(step);
      ASSERT_GE(cleanFound, 0) << printed;
      // An audit that erased an entity ("(Invalid; Removed)") says the output lacks it (result 2).
      const bool erases = std::any_of(c.lines.begin(), c.lines.end(), [](const std::string& line) {
        return line.find("(Invalid; Removed)") != std::string::npos;
      });
      ASSERT_EQ(step[0] == 'A' ? (erases ? 2 : 0) : kResultRecovered, convert(damaged, dir + "out.dxf", switches))
          << printed;
      if (erases && step[0] == 'A') {
        EXPECT_NE(std::string::npos, printed.find("entities of kind HATCH erased by the audit")) << printed;
      }
      for (const std::string& line : c.lines) EXPECT_EQ(1, linesOf(step, line)) << line << "\n" << printed;
      EXPECT_EQ(cleanFound + int(c.lines.size()), totalFound(step)) << printed;
      FrontEndKit kit;
      kit.host().meter().setQuiet(true);
      OdDbDatabasePtr out = kit.host().readFile(from_utf8(dir + "out.dxf"));
      c.repaired(out.get());
    }
  }
  static const int kResultRecovered = 1;
};

// The entities of model space of the class.
template <class T>
std::vector<OdSmartPtr<T>> entitiesOf(OdDbDatabase* db)
{
  std::vector<OdSmartPtr<T>> found;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdSmartPtr<T> entity = T::castFrom(it->objectId().openObject().get());
    if (!entity.isNull()) found.push_back(entity);
  }
  return found;
}

OdArray<OdGePoint2d> points(std::initializer_list<OdGePoint2d> list)
{
  OdArray<OdGePoint2d> array;
  for (const OdGePoint2d& p : list) array.append(p);
  return array;
}

const OdArray<OdGePoint2d> kSquare = points({OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)});

// A square outline in model space.
OdDbObjectId addSquare(OdDbBlockTableRecord* model)
{
  OdDbPolylinePtr square = OdDbPolyline::createObject();
  for (unsigned i = 0; i < kSquare.size(); ++i) square->addVertexAt(i, kSquare[i]);
  square->setClosed(true);
  return model->appendEntity(square.get());
}

// A solid hatch in model space, not associative, with the loop given (none when empty).
OdDbHatchPtr addHatch(OdDbBlockTableRecord* model, const OdArray<OdGePoint2d>& loop = kSquare,
                      const OdArray<double>& bulges = OdArray<double>())
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setAssociative(false);
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  if (!loop.isEmpty()) {
    EXPECT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, loop, bulges));
  }
  model->appendEntity(hatch.get());
  return hatch;
}

// The associative hatch of the square outline: the two hold each other.
OdDbObjectId addAssociativeHatch(OdDbBlockTableRecord* model, OdDbObjectId& boundary)
{
  boundary = addSquare(model);
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  const OdDbObjectId id = model->appendEntity(hatch.get());
  OdDbObjectIdArray ids;
  ids.append(boundary);
  EXPECT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal, ids));
  return id;
}

void expectHatches(OdDbDatabase* db, size_t count)
{
  EXPECT_EQ(count, entitiesOf<OdDbHatch>(db).size());
}

// The hatch audit: boundary objects that do not stand for the associativity, the flag without
// any, a pattern without lines, repeated polyline vertices and a hatch without loops.
TEST_F(ClassAudits, HatchAuditReportsAndRepairsEachFinding)
{
  const Case cases[] = {
      {"a boundary object that does not notify the hatch",
       [](OdDbDatabase*, OdDbBlockTableRecord* model) {
         OdDbObjectId boundary;
         const OdDbObjectId hatch = addAssociativeHatch(model, boundary);
         boundary.openObject(OdDbObject::kForWrite)->removePersistentReactor(hatch);
       },
       {"AcDbHatch: Associative entity AcDbPolyline(%) missing Hatch as reactor (Invalid; Associativity removed)",
        "AcDbHatch: Associative flag is true but associative entities are missing (Invalid; Set to False)"},
       [](OdDbDatabase* db) {
         auto hatches = entitiesOf<OdDbHatch>(db);
         ASSERT_EQ(1u, hatches.size());
         EXPECT_FALSE(hatches[0]->associative());
         OdArray<OdDbObjectId> ids;
         hatches[0]->getAssocObjIds(ids);
         EXPECT_TRUE(ids.isEmpty());
       }},
      {"a boundary object that is a hatch",
       [](OdDbDatabase*, OdDbBlockTableRecord* model) {
         OdDbObjectId boundary;
         const OdDbObjectId hatch = addAssociativeHatch(model, boundary);
         OdDbObjectIdArray ids;
         ids.append(boundary);
         ids.append(addHatch(model)->objectId());
         OdDbHatch::castFrom(hatch.openObject(OdDbObject::kForWrite).get())->setAssocObjIdsAt(0, ids);
       },
       {"AcDbHatch: Associative entity AcDbHatch(%) is Hatch (Invalid; Associativity removed)"},
       [](OdDbDatabase* db) {
         auto hatches = entitiesOf<OdDbHatch>(db);
         ASSERT_EQ(2u, hatches.size());
         EXPECT_TRUE(hatches[0]->associative());
         OdArray<OdDbObjectId> ids;
         hatches[0]->getAssocObjIds(ids);
         ASSERT_EQ(1u, ids.size());
         EXPECT_FALSE(OdDbPolyline::castFrom(ids[0].openObject().get()).isNull());
       }},
      {"a boundary object that is not in the file",
       [](OdDbDatabase*, OdDbBlockTableRecord* model) {
         OdDbObjectId boundary;
         addAssociativeHatch(model, boundary);
       },
       {"AcDbHatch: Associative entity (%) (Invalid; Associativity removed)",
        "AcDbHatch: Associative flag is true but associative entities are missing (Invalid; Set to False)"},
       [](OdDbDatabase* db) {
         auto hatches = entitiesOf<OdDbHatch>(db);
         ASSERT_EQ(1u, hatches.size());
         EXPECT_FALSE(hatches[0]->associative());
       },
       [](std::string& text) { removeRecord(text, "LWPOLYLINE"); }},
      {"the associative flag without boundary objects",
       [](OdDbDatabase*, OdDbBlockTableRecord* model) { addHatch(model)->setAssociative(true); },
       {"AcDbHatch: Associative flag is true but associative entities are missing (Invalid; Set to False)"},
       [](OdDbDatabase* db) {
         auto hatches = entitiesOf<OdDbHatch>(db);
         ASSERT_EQ(1u, hatches.size());
         EXPECT_FALSE(hatches[0]->associative());
       }},
      {"a pattern without lines",
       [](OdDbDatabase*, OdDbBlockTableRecord* model) {
         addHatch(model)->setPatternDefinition(OdDbHatch::kCustomDefined, OD_T("NOLINES"), 0.0, 1.0,
                                               OdArray<OdHatchPatternLine>(), OdGePoint2d());
       },
       {"AcDbHatch: No Hatch pattern definition (Invalid; Removed)"},
       [](OdDbDatabase* db) { expectHatches(db, 0); }},
      {"repeated polyline vertices: the first of each pair goes with its bulge",
       [](OdDbDatabase*, OdDbBlockTableRecord* model) {
         const OdArray<OdGePoint2d> loop = points({OdGePoint2d(0, 0), OdGePoint2d(0, 0), OdGePoint2d(10, 0),
                                                   OdGePoint2d(10, 10), OdGePoint2d(10, 10), OdGePoint2d(10, 10),
                                                   OdGePoint2d(0, 10)});
         OdArray<double> bulges;
         for (double b : {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}) bulges.append(b);
         addHatch(model, loop, bulges);
       },
       {"AcDbHatch: Hatch has invalid boundary data (Polyline Hatch boundary has duplicated vertices; Removed)"},
       [](OdDbDatabase* db) {
         auto hatches = entitiesOf<OdDbHatch>(db);
         ASSERT_EQ(1u, hatches.size());
         OdArray<OdGePoint2d> vertices;
         OdArray<double> bulges;
         ASSERT_EQ(eOk, hatches[0]->getLoopAt(0, vertices, bulges));
         EXPECT_EQ(kSquare, vertices);
         ASSERT_EQ(4u, bulges.size());
         EXPECT_EQ(0.2, bulges[0]);
         EXPECT_EQ(0.3, bulges[1]);
         EXPECT_EQ(0.6, bulges[2]);
         EXPECT_EQ(0.7, bulges[3]);
       }},
      {"no loop", [](OdDbDatabase*, OdDbBlockTableRecord* model) { addHatch(model, OdArray<OdGePoint2d>()); },
       {"AcDbHatch: No Closed Hatch Boundary Loops (Invalid; Removed)"},
       [](OdDbDatabase* db) { expectHatches(db, 0); }},
  };
  for (const Case& c : cases) check(c);
}

// Without the audit a hatch without loops stays in a DWG; a DXF, which cannot hold it, names it
// as left out and the result says so.
TEST_F(ClassAudits, AHatchWithoutLoopsIsKeptOrNamedAsLeftOut)
{
  save(dir + "in.dwg", [](OdDbDatabase*, OdDbBlockTableRecord* model) { addHatch(model, OdArray<OdGePoint2d>()); });
  EXPECT_EQ(0, convert(dir + "in.dwg", dir + "out.dwg", "")) << printed;
  {
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    expectHatches(kit.host().readFile(from_utf8(dir + "out.dwg")).get(), 1);
  }
  EXPECT_EQ(kSheetmillResultRecordsLeftOut, convert(dir + "in.dwg", dir + "out.dxf", "")) << printed;
  EXPECT_NE(std::string::npos, printed.find("\nWarning: 1 hatches left out of the save: ")) << printed;
}

// The text of the first record of the kind: from its "  0" line to the next record's.
std::pair<size_t, size_t> recordOf(const std::string& text, const std::string& kind)
{
  const size_t at = text.find("\r\n  0\r\n" + kind + "\r\n  5\r\n");
  const size_t end = at == std::string::npos ? at : text.find("\r\n  0\r\n", at + 1);
  return {at, end};
}

// A rotated dimension in model space with the drawing's settings and, when given, one override
// (the variable's group code and its value item) in its "ACAD" extended data.
OdDbObjectId addDimension(OdDbDatabase* db, OdDbBlockTableRecord* model, int code = 0,
                          const OdResBufPtr& value = OdResBufPtr())
{
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setDatabaseDefaults(db);
  dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
  dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
  dimension->setDimLinePoint(OdGePoint3d(5, 3, 0));
  const OdDbObjectId id = model->appendEntity(dimension.get());
  if (!code) return id;
  OdResBufPtr data = OdResBuf::newRb(1001);
  data->setString(OD_T("ACAD"));
  OdResBufPtr last = data;
  auto append = [&last](int group, const OdString& text) {
    OdResBufPtr item = OdResBuf::newRb(group);
    item->setString(text);
    last = last->setNext(item.get());
  };
  append(1000, OD_T("DSTYLE"));
  append(1002, OD_T("{"));
  OdResBufPtr key = OdResBuf::newRb(1070);
  key->setInt16(OdInt16(code));
  last = last->setNext(key.get());
  last = last->setNext(value.get());
  append(1002, OD_T("}"));
  dimension->setXData(data.get());
  return id;
}

OdResBufPtr handleItem(const OdDbObjectId& id)
{
  OdResBufPtr item = OdResBuf::newRb(1005);
  item->setObjectId(id);
  return item;
}

// The one dimension of model space, with its effective text style: the drawing's first.
OdSmartPtr<OdDbRotatedDimension> onlyDimension(OdDbDatabase* db)
{
  auto dimensions = entitiesOf<OdDbRotatedDimension>(db);
  EXPECT_EQ(1u, dimensions.size());
  if (dimensions.empty()) return OdSmartPtr<OdDbRotatedDimension>();
  EXPECT_EQ(db->getFirstTextStyleId(), dimensions[0]->dimtxsty());
  return dimensions[0];
}

// The dimension audit: the style (and the drawing's variables as overrides under the new one),
// the overrides' values and the effective text style.
TEST_F(ClassAudits, DimensionAuditReportsAndRepairsEachFinding)
{
  const Case cases[] = {
      {"a style id that names a layer: the drawing's variables become the overrides",
       [](OdDbDatabase* db, OdDbBlockTableRecord* model) {
         db->setDIMASZ(0.5);
         OdDbRotatedDimension::castFrom(addDimension(db, model).openObject(OdDbObject::kForWrite).get())
             ->setDimensionStyle(db->getLayerZeroId());
       },
       {"AcDbRotatedDimension: DimensionStyle (%) (Invalid; Standard)"},
       [](OdDbDatabase* db) {
         auto dimension = onlyDimension(db);
         ASSERT_FALSE(dimension.isNull());
         EXPECT_EQ(db->getFirstDimStyleId(), dimension->dimensionStyle());
         EXPECT_EQ(0.5, dimension->dimasz());
       }},
      {"an override of a real that holds a text",
       [](OdDbDatabase* db, OdDbBlockTableRecord* model) {
         OdResBufPtr text = OdResBuf::newRb(1000);
         text->setString(OD_T("large"));
         addDimension(db, model, 40, text);
       },
       {"AcDbRotatedDimension: Dimension overrides data with group code 40 (Invalid; Set to Default)"},
       [](OdDbDatabase* db) {
         auto dimension = onlyDimension(db);
         ASSERT_FALSE(dimension.isNull());
         EXPECT_EQ(1.0, dimension->dimscale());
         // The override holds the real now.
         bool real = false, text = false;
         for (OdResBufPtr item = dimension->xData(OD_T("ACAD")); !item.isNull(); item = item->next()) {
           if (item->restype() != 1070 || item->getInt16() != 40 || item->next().isNull()) continue;
           real = item->next()->restype() == 1040 && item->next()->getDouble() == 1.0;
           text = item->next()->restype() == 1000;
         }
         EXPECT_TRUE(real);
         EXPECT_FALSE(text);
       }},
      {"a text style override that names layer 0",
       [](OdDbDatabase* db, OdDbBlockTableRecord* model) { addDimension(db, model, 340, handleItem(db->getLayerZeroId())); },
       {"AcDbRotatedDimension: Dimension TextStyleTableRecord (Invalid; Set to Default)"},
       [this](OdDbDatabase* db) {
         onlyDimension(db);
         // No override in the DXF names the layer for another reader to take.
         std::ifstream in(dir + "out.dxf", std::ios::binary);
         const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         const auto record = recordOf(text, "DIMENSION");
         ASSERT_NE(std::string::npos, record.second);
         const std::string layer = "\r\n1005\r\n" + to_utf8(db->getLayerZeroId().getHandle().ascii()) + "\r\n";
         EXPECT_EQ(std::string::npos, text.substr(record.first, record.second - record.first).find(layer));
       }},
      {"a text style override without a handle",
       [](OdDbDatabase* db, OdDbBlockTableRecord* model) { addDimension(db, model, 340, handleItem(OdDbObjectId())); },
       {"AcDbRotatedDimension: Dimension TextStyle Id is Null (Invalid; Set to Default)"},
       [](OdDbDatabase* db) { onlyDimension(db); }},
  };
  for (const Case& c : cases) check(c);
}

// The leader audit's style step, from a DWG (a DXF read names its style by name and sets an
// unknown one back to Standard itself): a style handle that names a layer.
TEST_F(ClassAudits, LeaderAuditRepairsAStyleThatIsNoDimensionStyle)
{
  check({"a leader whose style names a layer",
         [](OdDbDatabase* db, OdDbBlockTableRecord* model) {
           OdDbLeaderPtr leader = OdDbLeader::createObject();
           leader->setDatabaseDefaults(db);
           leader->appendVertex(OdGePoint3d(0, 0, 0));
           leader->appendVertex(OdGePoint3d(5, 5, 0));
           model->appendEntity(leader.get());
           leader->setDimensionStyle(db->getLayerZeroId());
         },
         {"AcDbLeader: DimensionStyle (%) (Invalid; Standard)"},
         [](OdDbDatabase* db) {
           auto leaders = entitiesOf<OdDbLeader>(db);
           ASSERT_EQ(1u, leaders.size());
           EXPECT_EQ(db->getFirstDimStyleId(), leaders[0]->dimensionStyle());
         }});
  // The DXF names that style in the leader's record.
  std::ifstream in(dir + "out.dxf", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t leader = text.find("\r\n  0\r\nLEADER\r\n");
  ASSERT_NE(std::string::npos, leader);
  const size_t style = text.find("\r\n  3\r\n", leader), next = text.find("\r\n  0\r\n", leader + 1);
  ASSERT_LT(style, next);
  const std::string named = "\r\n  3\r\nStandard\r\n";
  EXPECT_EQ(named, text.substr(style, named.size()));
}

// A layer "DAMAGED" whose plot style or material is the layer "0".
OdDbLayerTableRecordPtr addLayer(OdDbDatabase* db)
{
  OdDbLayerTablePtr layers = OdDbLayerTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(OD_T("DAMAGED"));
  layers->add(layer.get());
  return layer;
}

OdDbLayerTableRecordPtr damagedLayer(OdDbDatabase* db)
{
  OdDbLayerTablePtr layers = OdDbLayerTable::castFrom(db->getLayerTableId().openObject().get());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(layers->getAt(OD_T("DAMAGED")).openObject().get());
  EXPECT_FALSE(layer.isNull());
  return layer;
}

// The layer audit's plot style and material: ids that name objects of another kind.
TEST_F(ClassAudits, LayerAuditResetsAPlotStyleAndAMaterialOfAnotherKind)
{
  Case plotStyle{"a plot style that is a layer",
                 [](OdDbDatabase* db, OdDbBlockTableRecord*) { addLayer(db)->setPlotStyleNameId(db->getLayerZeroId()); },
                 {"AcDbLayerTableRecord: PlotStyleName Id (%) (Invalid; Set to Null)"},
                 [](OdDbDatabase* db) {
                   OdDbLayerTableRecordPtr layer = damagedLayer(db);
                   ASSERT_FALSE(layer.isNull());
                   // The default entry of the plot-style-name dictionary, as layer "0" has.
                   OdDbLayerTableRecordPtr zero =
                       OdDbLayerTableRecord::castFrom(db->getLayerZeroId().openObject().get());
                   EXPECT_FALSE(zero->plotStyleNameId().isNull());
                   EXPECT_EQ(zero->plotStyleNameId(), layer->plotStyleNameId());
                 }};
  Case material{"a material that is a layer",
                [](OdDbDatabase* db, OdDbBlockTableRecord*) { addLayer(db)->setMaterialId(db->getLayerZeroId()); },
                {"AcDbLayerTableRecord: Material Id (%) (Invalid; Set to Global)"},
                [](OdDbDatabase* db) {
                  OdDbLayerTableRecordPtr layer = damagedLayer(db);
                  ASSERT_FALSE(layer.isNull());
                  EXPECT_EQ(db->globalMaterial(), layer->materialId());
                }};
  material.release = kDbRelease2007;
  check(plotStyle);
  check(material);
}

// An image of a definition in the drawing's image dictionary (its file need not be there).
OdDbObjectId addImage(OdDbDatabase* db, OdDbBlockTableRecord* model)
{
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  OdDbDictionaryPtr images = OdDbDictionary::castFrom(
      OdDbRasterImageDef::getOrCreateImageDictionaryId(db).openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId defId = images->setAt(OD_T("PICTURE"), def.get());
  def->setSourcePath(OD_T("picture.png"));
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  const OdDbObjectId id = model->appendEntity(image.get());
  image->setDefinitionId(defId);
  image->setPlacement(OdGePoint3d(0, 0, 0), OdGeVector3d(40, 0, 0), OdGeVector3d(0, 40, 0));
  return id;
}

// In the record of the kind, the value of the first group of the code changed.
void setGroup(std::string& text, const std::string& kind, const std::string& code, const std::string& value)
{
  const auto record = recordOf(text, kind);
  ASSERT_NE(std::string::npos, record.second) << kind;
  const std::string group = "\r\n" + code + "\r\n";
  const size_t at = text.find(group, record.first + 1);
  ASSERT_LT(at, record.second) << kind << " " << code;
  const size_t start = at + group.size(), end = text.find("\r\n", start);
  text.replace(start, end - start, value);
}

// The image audit's clip boundary and reactor, the image definition audit's class version.
TEST_F(ClassAudits, ImageAndImageDefinitionAuditsRepairEachFinding)
{
  auto onlyImage = [](OdDbDatabase* db) {
    auto images = entitiesOf<OdDbRasterImage>(db);
    EXPECT_EQ(1u, images.size());
    return images.empty() ? OdDbRasterImagePtr() : images[0];
  };
  Case clip{"a clip boundary of one point",
            [](OdDbDatabase* db, OdDbBlockTableRecord* model) { addImage(db, model); },
            {"AcDbRasterImage: Number of points in clipping boundary 1 (Not >= 2; Set to Default)"},
            [&](OdDbDatabase* db) {
              OdDbRasterImagePtr image = onlyImage(db);
              ASSERT_FALSE(image.isNull());
              EXPECT_EQ(points({OdGePoint2d(-0.5, -0.5), OdGePoint2d(0.5, 0.5)}), image->clipBoundary());
            },
            [](std::string& text) {
              // One point left: the count and the points from the boundary's count on.
              const auto record = recordOf(text, "IMAGE");
              ASSERT_NE(std::string::npos, record.second);
              const size_t count = text.find("\r\n 91\r\n", record.first);
              ASSERT_LT(count, record.second);
              text.replace(count, record.second - count, "\r\n 91\r\n1\r\n 14\r\n-0.5\r\n 24\r\n-0.5");
            }};
  Case reactor{"a reactor that is a layer",
               [](OdDbDatabase* db, OdDbBlockTableRecord* model) {
                 const OdDbObjectId id = addImage(db, model);
                 OdDbRasterImage::castFrom(id.openObject(OdDbObject::kForWrite).get())
                     ->setDefinitionReactorId(db->getLayerZeroId());
               },
               {"AcDbRasterImage: An image entity's reactor \"AcDbLayerTableRecord(%)\" (Invalid; Set to Null)"},
               [&](OdDbDatabase* db) {
                 OdDbRasterImagePtr image = onlyImage(db);
                 ASSERT_FALSE(image.isNull());
                 EXPECT_TRUE(image->definitionReactorId().isNull());
               }};
  Case version{"an image definition of class version 200",
               [](OdDbDatabase* db, OdDbBlockTableRecord* model) { addImage(db, model); },
               {"AcDbRasterImageDef: Class version 200 (Invalid; Set to 0)"},
               [this](OdDbDatabase*) {
                 std::ifstream in(dir + "out.dxf", std::ios::binary);
                 const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                 const auto record = recordOf(text, "IMAGEDEF");
                 ASSERT_NE(std::string::npos, record.second);
                 const size_t at = text.find("\r\n 90\r\n", record.first);
                 ASSERT_LT(at, record.second);
                 EXPECT_EQ(0, std::atoi(text.c_str() + at + 8));
               },
               [](std::string& text) { setGroup(text, "IMAGEDEF", " 90", "200"); }};
  for (const Case* c : {&clip, &reactor, &version}) check(*c);
}

}  // namespace classAuditsTestFile
}  // namespace
