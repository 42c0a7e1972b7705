// A new drawing's built-in visual styles and default materials, and a block's layer index (with
// the id buffers it owns), its layer filter, a spatial index and a tree of layer filters
// through whole saves: DWG of 2010, 2007 and 2000 and DXF of 2010 and
// 2000, read back by the kit, and the DXF files by an independent reader (Debian's
// python3-ezdxf, a black box) with no audit errors. The layer index and filter come back with
// their fields; the spatial index is written but drops out of the drawing that reads it.
#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>
#include <map>
#include <memory>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbIdBuffer.h"
#include "database/objects/filters/OdDbLayerFilter.h"
#include "database/objects/filters/OdDbLayerIndex.h"
#include "database/objects/filters/OdDbSpatialIndex.h"
#include "database/objects/filters/OdLyLayerFilter.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfRecordCounts.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace filterObjectsSaveTestFile {

namespace
{
// The block opened in the given mode. The opened object is cast to a block table record, and the
// returned smart pointer holds the reference, so a caller that opened for write lets it go before
// the block is opened again.
OdSmartPtr<OdDbBlockTableRecord> modelSpace(OdDbDatabase* db, OdDbObject::OpenMode mode)
{
  return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(mode).get());
}

// Appends a new line to the open block and returns its id. The layer must already be in the
// drawing: a refused name is recorded as a test failure, but the line is still appended.
OdDbObjectId addLine(OdDbDatabase* db, OdDbBlockTableRecord* block, const OdString& layer)
{
  OdDbLinePtr line = OdDbLine::createObject();
  // The defaults come first, because they set the layer too and would undo a setLayer() made
  // before them.
  line->setDatabaseDefaults(db);
  EXPECT_EQ(eOk, line->setLayer(layer));
  return block->appendEntity(line.get());
}

// Model space of the drawing: lines on Walls (two) and Doors (one), the layer index listing
// them, a layer filter Doors then Walls, a spatial index, and a stored tree of layer filters.
void fill(RealDb& source)
{
  OdDbDatabase* db = source.db();
  // The layers are made before the lines that name them, since addLine() expects setLayer() to
  // find each one.
  source.addLayer(OD_T("Walls"));
  source.addLayer(OD_T("Doors"));
  OdSmartPtr<OdDbBlockTableRecord> block = modelSpace(db, OdDbObject::kForWrite);
  const OdDbObjectId w1 = addLine(db, block.get(), OD_T("Walls")), w2 = addLine(db, block.get(), OD_T("Walls"));
  const OdDbObjectId d1 = addLine(db, block.get(), OD_T("Doors"));
  OdDbLayerIndexPtr index = OdDbLayerIndex::createObject();
  // The index joins the block before the loop, because the loop passes index->objectId() as the
  // owner of each id buffer and the index needs an id of its own by then.
  odDbAddIndex(block.get(), index.get());
  for (const auto& layer : {std::make_pair(OdString(OD_T("Walls")), std::vector<OdDbObjectId>{w1, w2}),
                            std::make_pair(OdString(OD_T("Doors")), std::vector<OdDbObjectId>{d1})}) {
    // Each layer gets a buffer of its own holding the ids of its lines. The entry then keeps the
    // layer name, the buffer's id and a separate count, so Walls is stored with a count of 2 and a
    // buffer of two ids. contents() prints both the count and the ids, which shows a save that
    // keeps one and loses the other.
    OdDbIdBufferPtr buffer = OdDbIdBuffer::createObject();
    const OdDbObjectId bufferId = db->addObject(buffer.get(), index->objectId());
    for (const OdDbObjectId& id : layer.second) buffer->addId(id);
    index->addEntry(layer.first, bufferId, OdUInt32(layer.second.size()));
  }
  OdDbDateTime stamp;
  // A fixed day and time, so the expected text can name them: 43200000 ms is half of the 86400000
  // ms of a day, that is noon.
  stamp.setJulianDate(2460000, 43200000);
  index->setTimeStamp(stamp);
  // The references to the index, the filter and the block are dropped as soon as each is filled,
  // so none opened for write is still held when contents() opens the same objects for read.
  index.release();
  OdDbLayerFilterPtr filter = OdDbLayerFilter::createObject();
  filter->addLayer(OD_T("Doors"));
  filter->addLayer(OD_T("Walls"));
  odDbAddFilter(block.get(), filter.get());
  filter.release();
  odDbAddIndex(block.get(), OdDbSpatialIndex::createObject().get());
  block.release();

  OdLyLayerFilterManagerPtr manager = newLayerFilterManager(db);
  OdLyLayerFilterPtr root, current;
  // A failed assertion returns from fill() alone, which is why it is void. The test goes on and
  // then fails where it compares the contents. The root loaded here already holds one nested
  // filter, so the one added below becomes the second.
  ASSERT_EQ(eOk, manager->loadFilters(root, current));
  OdLyLayerFilterPtr byName = OdLyLayerFilter::createObject();
  byName->setName(OD_T("Named W"));
  byName->setFilterExpression(OD_T("NAME==\"W*\""));
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  group->setName(OD_T("Openings"));
  // Doors exists by now; addLayer() is called again for the id it returns, as the group lists
  // layers by id and not by name.
  group->addLayerId(source.addLayer(OD_T("Doors")));
  root->addNestedFilter(byName.get());
  // The group hangs under the named filter and not under the root, so the tree is two levels deep
  // and a save that flattens it shows in the nested count.
  byName->addNestedFilter(group.get());
  // The group is passed as the current filter, which contents() reports as "current group".
  manager->saveFilters(root.get(), group.get());
}

// What the drawing holds of them, as text.
std::string contents(OdDbDatabase* db)
{
  // The text is built part by part, and a part whose object is not found is left out. A loss then
  // shows as a difference between two strings, not as a failed access.
  std::string out;
  OdSmartPtr<OdDbBlockTableRecord> block = modelSpace(db, OdDbObject::kForRead);
  out += "indexes " + std::to_string(odDbIndexCount(block.get()));
  OdDbIndexPtr found = odDbGetIndexByClass(block.get(), OdDbLayerIndex::desc());
  if (const OdDbLayerIndex* index = dynamic_cast<const OdDbLayerIndex*>(found.get())) {
    out += " stamp " + std::to_string(index->timeStamp().julianDay()) + "/" +
           std::to_string(index->timeStamp().msecsPastMidnight());
    // One word per entry: layer name, stored count, then one letter per id in the buffer. Walls
    // with two lines gives "Walls:2=LL". The names are plain ASCII, so narrowing each character to
    // char loses nothing.
    for (OdUInt32 i = 0; i < index->numEntries(); ++i) {
      out += " ";
      for (int c = 0; c < index->layerAt(i).getLength(); ++c) out += char(index->layerAt(i)[c]);
      out += ":" + std::to_string(index->idCountAt(i)) + "=";
      OdDbIdBufferPtr buffer = OdDbIdBuffer::castFrom(index->bufferIdAt(i).openObject(OdDbObject::kForRead).get());
      if (buffer.isNull()) {
        out += "no buffer";
        continue;
      }
      for (OdDbIdBufferIteratorPtr it = buffer->newIterator(); !it->done(); it->next()) {
        OdDbObjectPtr entity = it->id().openObject(OdDbObject::kForRead);
        // "L" is a line, "x" an object of another class, and "?" an id that opens nothing, so an
        // id that was translated wrongly on load differs from a good one.
        out += entity.isNull() ? "?" : std::string(entity->isA() == OdDbLine::desc() ? "L" : "x");
      }
    }
  }
  OdSmartPtr<OdDbFilter> filterFound = odDbGetFilterByClass(block.get(), OdDbLayerFilter::desc());
  if (const OdDbLayerFilter* filter = dynamic_cast<const OdDbLayerFilter*>(filterFound.get())) {
    out += " filter";
    // Layers of the filter are given by the length of their names: Doors and Walls print as "5 5".
    for (OdUInt32 i = 0; i < filter->layerCount(); ++i) out += " " + std::to_string(filter->layerAt(i).getLength());
  }
  OdLyLayerFilterPtr root, current;
  // A new manager loads the tree from the drawing, so the text tells what was stored and not what
  // the manager used in fill() still holds.
  if (newLayerFilterManager(db)->loadFilters(root, current) == eOk) {
    out += " tree " + std::to_string(root->nestedFilters().size());
    // The filter made by fill() is the second under the root, after the one that was there at
    // load, so the size is checked before index 1 is used.
    if (root->nestedFilters().size() > 1) {
      const OdLyLayerFilter* byName = root->nestedFilters()[1].get();
      out += byName->filterExpression() == OdString(OD_T("NAME==\"W*\"")) ? " expression" : " lost";
      out += " nested " + std::to_string(byName->nestedFilters().size());
    }
    out += current->isLayerGroup() ? " current group" : " current other";
  }
  return out;
}

TEST_F(DxfWriterTest, LayerIndexesFiltersAndFilterTreesKeepThroughSaves)
{
  RealDb source;
  fill(source);
  OdDbDatabase* db = source.db();
  // The text expected after a load, with one index left on the block. The drawing in memory still
  // has two: substr(9) cuts the nine characters of "indexes 1" so that "indexes 2" can take their
  // place.
  const std::string want = "indexes 1 stamp 2460000/43200000 Walls:2=LL Doors:1=L filter 5 5 tree 2 expression nested 1 "
                           "current group";
  EXPECT_EQ("indexes 2" + want.substr(9), contents(db)) << "the spatial index is in memory";

  const struct
  {
    const char* name;
    int saveType;
    int release;
  } cases[] = {{"dwg2010", kDbSaveDwg, 29}, {"dwg2007", kDbSaveDwg, 27}, {"dwg2000", kDbSaveDwg, 23},
               {"dxf2010", kDbSaveDxf, 29}, {"dxf2000", kDbSaveDxf, 23}};
  std::map<std::string, std::string> dxfFiles;
  const std::vector<const char*> kRecords = {"LAYER_INDEX", "LAYER_FILTER", "SPATIAL_INDEX", "IDBUFFER"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = dbSaveBytes(db, c.saveType, c.release);
    if (c.saveType == kDbSaveDxf) {
      dxfFiles[c.name] = bytes;
      const std::map<std::string, int> written = dxfRecordCounts(bytes, kRecords);
      // Two id buffers, one for each layer of the index. The spatial index is counted here because
      // the file does hold its record; it is the load that drops it.
      EXPECT_EQ((std::map<std::string, int>{{"IDBUFFER", 2}, {"LAYER_FILTER", 1}, {"LAYER_INDEX", 1}, {"SPATIAL_INDEX", 1}}),
                written);
    }
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    EXPECT_EQ(want, contents(read->db()));
    // Saved again from what was read: the same once more, without the spatial index.
    std::unique_ptr<RealDb> twice = dbReadBytes(dbSaveBytes(read->db(), c.saveType, c.release), &code);
    ASSERT_NE(nullptr, twice) << "code " << code;
    EXPECT_EQ(want, contents(twice->db()));
    // Counted in a 2010 DXF whatever the form of the case, so that the DWG cases can be counted by
    // record name too. The spatial index stands in the expected map with 0, as the counts hold an
    // entry for each name asked for.
    const std::map<std::string, int> again = dxfRecordCounts(dxfSave(twice->db(), 29, false), kRecords);
    EXPECT_EQ((std::map<std::string, int>{{"IDBUFFER", 2}, {"LAYER_FILTER", 1}, {"LAYER_INDEX", 1}, {"SPATIAL_INDEX", 0}}), again);
  }

  // The skip comes after the checks made by the kit itself, so those run on a machine without
  // ezdxf as well.
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  // The same counts serve both releases, so the name is ignored. These files were saved from the
  // drawing in memory, hence the one spatial index.
  dxfExpectEzdxfObjectCounts(dxfFiles, [](const std::string&) {
    return std::map<std::string, int>{{"LAYER_INDEX", 1}, {"LAYER_FILTER", 1}, {"SPATIAL_INDEX", 1}, {"IDBUFFER", 2}};
  });
}
}  // namespace

namespace
{
const std::vector<const char*> kStyleRecords = {"VISUALSTYLE", "MATERIAL"};
// The 19 names expected below, by record type: 3 materials and 16 visual styles.
const std::map<std::string, int> kNewDrawingStyles = {{"MATERIAL", 3}, {"VISUALSTYLE", 16}};

// The names of the drawing's materials and visual styles, sorted, as "MATERIAL ByBlock" ...
std::vector<std::string> styleNames(OdDbDatabase* db)
{
  std::vector<std::string> names;
  OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  for (const char* key : {"ACAD_MATERIAL", "ACAD_VISUALSTYLE"}) {
    OdDbDictionaryPtr dictionary = root->getAt(OdString(key)).openObject(OdDbObject::kForRead);
    // A drawing without the dictionary gives no names of that kind, and the comparison with the
    // full list then fails.
    if (dictionary.isNull()) continue;
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
      std::string name;
      for (int i = 0; i < it->name().getLength(); ++i) name += char(it->name()[i]);
      // The character after "ACAD_" tells the two keys apart: 'M' for materials, 'V' for visual
      // styles.
      names.push_back(std::string(key[5] == 'M' ? "MATERIAL " : "VISUALSTYLE ") + name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TEST_F(DxfWriterTest, ANewDrawingHasTheBuiltInVisualStylesAndDefaultMaterials)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  // In the byte order that std::sort gives, so a new name must go in its sorted place: "3D Hidden"
  // stands before "3dWireframe" because capitals sort before small letters.
  const std::vector<std::string> want = {
      "MATERIAL ByBlock",          "MATERIAL ByLayer",       "MATERIAL Global",          "VISUALSTYLE 2dWireframe",
      "VISUALSTYLE 3D Hidden",     "VISUALSTYLE 3dWireframe", "VISUALSTYLE Basic",       "VISUALSTYLE Brighten",
      "VISUALSTYLE ColorChange",   "VISUALSTYLE Conceptual",  "VISUALSTYLE Dim",         "VISUALSTYLE Facepattern",
      "VISUALSTYLE Flat",          "VISUALSTYLE FlatWithEdges", "VISUALSTYLE Gouraud",   "VISUALSTYLE GouraudWithEdges",
      "VISUALSTYLE Linepattern",   "VISUALSTYLE Realistic",   "VISUALSTYLE Thicken"};
  EXPECT_EQ(want, styleNames(db));
  EXPECT_EQ(db->getMaterialByLayerId(), db->getCMATERIAL());
  EXPECT_FALSE(db->getMaterialGlobalId().isNull());

  // Saved in each release that holds them, read back by the kit with the same names.
  const struct
  {
    const char* name;
    int saveType;
    int release;
  } cases[] = {{"dwg2010", kDbSaveDwg, 29}, {"dwg2007", kDbSaveDwg, 27}, {"dwg2004", kDbSaveDwg, 25},
               {"dwg2000", kDbSaveDwg, 23}, {"dxf2010", kDbSaveDxf, 29}, {"dxf2007", kDbSaveDxf, 27},
               {"dxf2004", kDbSaveDxf, 25}, {"dxf2000", kDbSaveDxf, 23}};
  std::map<std::string, std::string> dxfFiles;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = dbSaveBytes(db, c.saveType, c.release);
    if (c.saveType == kDbSaveDxf) dxfFiles[c.name] = bytes;
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    EXPECT_EQ(want, styleNames(read->db()));
    // Saving what was read as a 2010 DXF counts the records themselves, so a style written twice
    // or lying outside the dictionaries would show here though the names agree.
    EXPECT_EQ(kNewDrawingStyles, dxfRecordCounts(dxfSave(read->db(), 29, false), kStyleRecords));
  }
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  const std::map<std::string, EzdxfReport> reports = ezdxfReadAll(dxfFiles, "tests/filers/dxf/writer/ezdxf_objects.py");
  for (const auto& file : dxfFiles) {
    SCOPED_TRACE(file.first);
    auto report = reports.find(file.first);
    ASSERT_NE(reports.end(), report);
    ASSERT_TRUE(report->second.ran) << report->second.text;
    EXPECT_EQ(0, report->second.errors) << report->second.text;
    // "OBJECT <type> <name>\t..." per material and visual style.
    std::vector<std::string> seen;
    std::istringstream lines(report->second.text);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("OBJECT ", 0) == 0) seen.push_back(line.substr(7, line.find('\t') - 7));
    // Sorted like styleNames(), so the order of the records in the file does not matter.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(want, seen) << report->second.text.substr(0, 2000);
  }
}

}  // namespace filterObjectsSaveTestFile
}  // namespace
