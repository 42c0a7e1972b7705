// The DXF loader through the read driver: small files made here, one behaviour each.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbEntity.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "filers/dxf/loader/OdDbDxfLoader.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"

namespace
{
const char kR12Lines[] =
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
    "  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.0\n"
    "  0\nENDSEC\n  0\nEOF\n";
}  // namespace

namespace
{
// The record of the name in the table, opened for read; null when the table has none.
template <class Record>
OdSmartPtr<Record> recordOf(const OdDbObjectId& tableId, const OdChar* name)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
  if (table.isNull()) return OdSmartPtr<Record>();
  return Record::castFrom(table->getAt(name).openObject().get());
}
}  // namespace

TEST_F(DxfLoadTest, AnR12FileWithOnlyEntitiesGetsItsDefaultRecords)
{
  ASSERT_EQ(0, load(kR12Lines)) << warnings();
  auto counts = entityCounts();
  EXPECT_EQ(1, counts["AcDbLine"]);
  EXPECT_EQ(1, counts["AcDbCircle"]);
  // The records an R12 file may lack: layer 0, text style Standard on the font "txt", the
  // application ACAD, linetype Continuous described "Solid line" (the drawing's Continuous),
  // and dimension style Standard on that text style, which DIMSTYLE names.
  OdDbDatabase* db = drawing->db();
  EXPECT_FALSE(recordOf<OdDbLayerTableRecord>(db->getLayerTableId(), OD_T("0")).isNull());
  OdDbTextStyleTableRecordPtr style = recordOf<OdDbTextStyleTableRecord>(db->getTextStyleTableId(), OD_T("Standard"));
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(OdString(OD_T("txt")), style->fileName());
  EXPECT_FALSE(recordOf<OdDbRegAppTableRecord>(db->getRegAppTableId(), OD_T("ACAD")).isNull());
  OdDbLinetypeTableRecordPtr continuous = recordOf<OdDbLinetypeTableRecord>(db->getLinetypeTableId(), OD_T("Continuous"));
  ASSERT_FALSE(continuous.isNull());
  EXPECT_EQ(OdString(OD_T("Solid line")), continuous->description());
  EXPECT_EQ(continuous->objectId(), db->getLinetypeContinuousId());
  OdDbDimStyleTableRecordPtr dimStyle = recordOf<OdDbDimStyleTableRecord>(db->getDimStyleTableId(), OD_T("Standard"));
  ASSERT_FALSE(dimStyle.isNull());
  EXPECT_EQ(dimStyle->objectId(), db->getDIMSTYLE());
  EXPECT_EQ(style->objectId(), dimStyle->dimtxsty());
  // The R12 step makes them before the drawing's repair looks: the audit of the load finds
  // missing only what that step does not make (the active viewport and the two space blocks'
  // begin and end), none of its records.
  ASSERT_EQ(0, load(kR12Lines, true)) << warnings();
  const std::vector<std::string> repaired = {"Viewport *Active missing |  | Created", "BlockBegin Id | Invalid | Created",
                                             "BlockEnd Id | Invalid | Created", "BlockBegin Id | Invalid | Created",
                                             "BlockEnd Id | Invalid | Created"};
  EXPECT_EQ(repaired, drawing->printed);
}

// A record the file has is kept: a Continuous of its own keeps its description and becomes the
// drawing's Continuous.
TEST_F(DxfLoadTest, AnR12FileKeepsTheContinuousLinetypeItHas)
{
  const std::string tables =
      "  0\nSECTION\n  2\nTABLES\n"
      "  0\nTABLE\n  2\nLTYPE\n 70\n1\n  0\nLTYPE\n  2\nCONTINUOUS\n 70\n0\n  3\nMy own line\n 72\n65\n 73\n0\n"
      " 40\n0.0\n  0\nENDTAB\n"
      "  0\nENDSEC\n";
  ASSERT_EQ(0, load(tables + kR12Lines)) << warnings();
  OdDbDatabase* db = drawing->db();
  OdDbLinetypeTableRecordPtr continuous = recordOf<OdDbLinetypeTableRecord>(db->getLinetypeTableId(), OD_T("Continuous"));
  ASSERT_FALSE(continuous.isNull());
  EXPECT_EQ(OdString(OD_T("My own line")), continuous->description());
  EXPECT_EQ(continuous->objectId(), db->getLinetypeContinuousId());
}

namespace
{
// A 2000 text file whose last section is a preview of the bytes 01 02 03 04 05.
std::string fileWithPreview()
{
  std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n";
  text += "  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < 40; ++i) text += "999\nA comment line that makes the file longer than one window\n";
  text += "  0\nENDSEC\n  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n5\n310\n0102030405\n  0\nENDSEC\n  0\nEOF\n";
  return text;
}
}  // namespace

TEST_F(DxfLoadTest, PreviewOnlyReadFindsTheLastSection)
{
  drawing.reset(new RealDb(false));
  const std::string text = fileWithPreview();
  ASSERT_GT(text.size(), 1024u);
  OdBinaryData preview;
  EXPECT_EQ(0, readPreviewOf(text, preview));
  ASSERT_EQ(5u, preview.size());
  EXPECT_EQ(1, preview[0]);
  EXPECT_EQ(5, preview[4]);

  // An R14 file keeps no preview in a THUMBNAILIMAGE section.
  std::string r14 = text;
  r14.replace(r14.find("AC1015"), 6, "AC1014");
  OdBinaryData none;
  EXPECT_EQ(0, readPreviewOf(r14, none));
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(DxfLoadTest, TheLoadKeepsThePreviewOnlyWhenAsked)
{
  ASSERT_EQ(0, load(fileWithPreview()));
  EXPECT_TRUE(OdDbDatabaseImpl::getImpl(drawing->db())->m_previewBitmap.isEmpty());
  ASSERT_EQ(0, load(fileWithPreview(), false, true));
  EXPECT_EQ(5u, OdDbDatabaseImpl::getImpl(drawing->db())->m_previewBitmap.size());
}

namespace
{
std::string r12Entities(const std::string& records)
{
  return "  0\nSECTION\n  2\nENTITIES\n" + records + "  0\nENDSEC\n  0\nEOF\n";
}

const char kR12Vertex[] = "  0\nVERTEX\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n";
const char kSeqEnd[] = "  0\nSEQEND\n  8\n0\n";

struct ClassCase
{
  const char* name;
  std::string bytes;
  const char* className;  // the one entity of model space
};

const ClassCase kClassCases[] = {
    {"R12 polyline 64 is a polyface mesh",
     r12Entities("  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n64\n" + std::string(kR12Vertex) + "192\n" + kR12Vertex +
                 "192\n" + kR12Vertex + "192\n" + kR12Vertex + "128\n" + kSeqEnd),
     "AcDbPolyFaceMesh"},
    {"R12 polyline 8 is a 3D polyline",
     r12Entities("  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n8\n" + std::string(kR12Vertex) + "0\n" + kR12Vertex + "0\n" +
                 kSeqEnd),
     "AcDb3dPolyline"},
    {"R12 polyline 16 and 8 is a polygon mesh",
     r12Entities("  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n24\n" + std::string(kR12Vertex) + "64\n" + kSeqEnd),
     "AcDbPolygonMesh"},
    {"R12 polyline 0 is a 2D polyline",
     r12Entities("  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n0\n" + std::string(kR12Vertex) + "0\n" + kSeqEnd),
     "AcDb2dPolyline"},
    {"R12 insert with a column count is a multiple insert",
     r12Entities("  0\nINSERT\n  8\n0\n  2\nB\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n1\n"), "AcDbMInsertBlock"},
    {"R12 insert without counts is a block reference",
     r12Entities("  0\nINSERT\n  8\n0\n  2\nB\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"), "AcDbBlockReference"},
    {"R12 dimension 38 is an ordinate dimension",
     r12Entities("  0\nDIMENSION\n  8\n0\n  2\n*D1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n38\n"),
     "AcDbOrdinateDimension"},
    {"R12 dimension 1 is an aligned dimension",
     r12Entities("  0\nDIMENSION\n  8\n0\n  2\n*D1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n1\n"), "AcDbAlignedDimension"},
    {"3DLINE reads as a line", r12Entities("  0\n3DLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n0.0\n 31\n0.0\n"),
     "AcDbLine"},
};
}  // namespace

TEST_F(DxfLoadTest, FamilyRecordsBecomeTheClassTheirFlagsName)
{
  for (const ClassCase& c : kClassCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(0, load(c.bytes)) << warnings();
    const auto counts = entityCounts();
    ASSERT_EQ(1u, counts.size()) << warnings();
    EXPECT_EQ(c.className, counts.begin()->first);
    EXPECT_EQ(std::string::npos, warnings().find("invalid data")) << warnings();
    EXPECT_EQ(std::string::npos, warnings().find("subentity")) << warnings();
  }
}

TEST_F(DxfLoadTest, ADimensionOfAnUnknownTypeIsDroppedWithAWarning)
{
  ASSERT_EQ(0, load(r12Entities("  0\nDIMENSION\n  8\n0\n  2\n*D1\n 70\n7\n" + std::string(kClassCases[0].bytes.substr(0, 0)) +
                                "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n0.0\n 31\n0.0\n")));
  EXPECT_EQ(1, entityCounts()["AcDbLine"]);
  EXPECT_EQ(1u, entityCounts().size());
  EXPECT_NE(std::string::npos, warnings().find("has invalid data")) << warnings();
}

TEST_F(DxfLoadTest, ALayerRecordInEntitiesEndsTheRead)
{
  EXPECT_EQ(eNotThatKindOfClass,
            load("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                 "  0\nLAYER\n  5\n2A\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nL1\n 70\n0\n"
                 "  0\nENDSEC\n  0\nEOF\n"));
}

TEST_F(DxfLoadTest, RecordTypesWithoutAClassAreSkippedAndNamed)
{
  ASSERT_EQ(0, load(r12Entities("  0\nNOSUCHTHING\n  8\n0\n 10\n1.0\n" + std::string(kR12Lines).substr(0, 0) +
                                "  0\nPOINT\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n")));
  EXPECT_EQ(1, entityCounts()["AcDbPoint"]);
  EXPECT_NE(std::string::npos, warnings().find("NOSUCHTHING 1")) << warnings();
}

TEST_F(DxfLoadTest, AnUnknownTableIsSkippedAndCountedUnderAudit)
{
  const std::string bytes = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nNOSUCH\n 70\n1\n  0\nNOSUCH\n  2\nX\n"
                            "  0\nENDTAB\n  0\nENDSEC\n" + r12Entities("  0\nPOINT\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n");
  ASSERT_EQ(0, load(bytes, true)) << warnings();
  EXPECT_EQ(1, entityCounts()["AcDbPoint"]);
  bool reported = false;
  for (const std::string& line : drawing->printed) reported |= line.find("Unknown Symbol Table NOSUCH") != std::string::npos;
  EXPECT_TRUE(reported);
}

namespace
{
class DxfInLog : public OdRxEventReactor
{
public:
  void beginDxfIn(OdDbDatabase*) override { log += "begin "; }
  void abortDxfIn(OdDbDatabase*) override { log += "abort "; }
  void dxfInComplete(OdDbDatabase*) override { log += "complete "; }
  std::string log;
};
}  // namespace

// Reactors hear a DXF read begin, and complete or abort: a file cut inside a record ends the
// read with 46 and the abort.
TEST_F(DxfLoadTest, ReactorsHearTheReadBeginAndCompleteOrAbort)
{
  const bool started = odRxEvent().isNull();
  if (started) odRxEventInit();
  OdRxEventPtr service = odRxEvent();
  ASSERT_FALSE(service.isNull());
  OdStaticRxObject<DxfInLog> reactor;
  service->addReactor(&reactor);
  EXPECT_EQ(0, load(kR12Lines)) << warnings();
  EXPECT_EQ("begin complete ", reactor.log);
  reactor.log.clear();
  const std::string cut(kR12Lines, std::string(kR12Lines).find(" 40\n"));
  EXPECT_EQ(int(eUnexpectedEndOfFile), load(cut));
  EXPECT_EQ("begin abort ", reactor.log);
  service->removeReactor(&reactor);
  service.release();
  if (started) odRxEventUninit();
}

namespace
{
// An R12 file with the layers Walls and Doors (or those given, as written) and LINEs on the
// layers named, in order.
std::string linesOnLayers(const std::vector<std::string>& layers,
                          const std::vector<std::string>& records = {"Walls", "Doors"})
{
  std::string text = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n2\n";
  for (const std::string& name : records)
    text += std::string("  0\nLAYER\n  2\n") + name + "\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n";
  text += "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  for (const std::string& layer : layers)
    text += "  0\nLINE\n  8\n" + layer + "\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n";
  return text + "  0\nENDSEC\n  0\nEOF\n";
}
}  // namespace

// Every entity is on the layer its name finds (letter case aside; an unknown name gets a layer
// made after the file), and a run of entities on one layer looks its name up in the table once.
TEST_F(DxfLoadTest, EntitiesTakeTheLayersTheirNamesFindAndARunLooksItUpOnce)
{
  std::vector<std::string> names = {"Walls", "WALLS", "Doors", "Roof", "Walls", "doors", "Roof"};
  for (int i = 0; i < 1000; ++i) names.push_back("Walls");
  ASSERT_EQ(0, load(linesOnLayers(names))) << warnings();
  OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(drawing->db()->getLayerTableId().openObject().get());
  ASSERT_FALSE(layers.isNull());
  std::vector<std::string> found;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr e = space->newIterator(); !e->done(); e->step()) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(e->objectId().openObject().get());
    ASSERT_FALSE(entity.isNull());
    found.push_back(std::string(entity->layer().ansiChars()));
  }
  ASSERT_EQ(names.size(), found.size());
  const char* expected[] = {"Walls", "Walls", "Doors", "Roof", "Walls", "Doors", "Roof"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(i < 7 ? expected[i] : "Walls", found[i]) << i;
  // The table's name comparisons over the whole load: a few for each record added and each of
  // the first eight entities, none for the rest of the run (a lookup each would be thousands).
  EXPECT_LT(layers->tableImpl()->m_nameComparisons, OdUInt64(200));
}

// Entities that take several layers in turn look each name up in the table once: the load
// remembers every layer it has found, not only the last.
TEST_F(DxfLoadTest, EntitiesTakingLayersInTurnLookEachNameUpOnce)
{
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back(i % 2 ? "Doors" : "Walls");
  ASSERT_EQ(0, load(linesOnLayers(names))) << warnings();
  OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(drawing->db()->getLayerTableId().openObject().get());
  ASSERT_FALSE(layers.isNull());
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
  size_t i = 0;
  for (OdDbObjectIteratorPtr e = space->newIterator(); !e->done(); e->step(), ++i) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(e->objectId().openObject().get());
    ASSERT_FALSE(entity.isNull());
    ASSERT_LT(i, names.size());
    EXPECT_EQ(names[i], std::string(entity->layer().ansiChars())) << i;
  }
  EXPECT_EQ(names.size(), i);
  EXPECT_LT(layers->tableImpl()->m_nameComparisons, OdUInt64(200));
}

// The load remembers the layers entities named, and takes a name again from its bytes when
// they are its own characters: a name written with escapes finds the layer it decodes to, and
// bytes that decode to another name never find the layer those bytes would name as they stand.
TEST_F(DxfLoadTest, LayerNamesWrittenWithEscapesFindTheLayersTheyDecodeTo)
{
  // "A^ aB" is the layer A^aB; an entity's "A^aB" is A!B (a caret and a: 0x61 - 64).
  const std::vector<std::string> names = {"A^ aB", "A^aB", "Walls", "\\U+0057alls", "A^ aB", "A^aB", "Walls"};
  ASSERT_EQ(0, load(linesOnLayers(names, {"Walls", "A^ aB"}))) << warnings();
  const auto layersOfLines = [this]() {
    std::vector<OdString> found;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr e = space->newIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(e->objectId().openObject().get());
      if (!entity.isNull()) found.push_back(entity->layer());
    }
    return found;
  };
  const std::vector<OdString> found = layersOfLines();
  ASSERT_EQ(names.size(), found.size());
  const OdString caret(OD_T("A^aB")), walls(OD_T("Walls"));
  const int expected[] = {0, -1, 1, 1, 0, -1, 1};  // 0 A^aB, 1 Walls, -1 neither
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i] == 0, found[i] == caret);
    EXPECT_EQ(expected[i] == 1, found[i] == walls);
  }
  EXPECT_TRUE(found[1] == OdString(OD_T("A!B")));
  EXPECT_TRUE(found[5] == found[1]);
  // Read back from text and binary DXF of 2000, every line keeps its layer.
  for (const int type : {int(kDbSaveDxf), int(kDbSaveBinaryDxf)}) {
    SCOPED_TRACE(type);
    int code = 0;
    const std::string bytes = saved(type, 23, code);
    ASSERT_EQ(0, code);
    ASSERT_EQ(0, load(bytes)) << warnings();
    EXPECT_TRUE(layersOfLines() == found);
  }
}

namespace
{
// An R12 file of the blocks PartA (a line and a reference to Later, defined after it), PartB
// and Later, and references in model space to the blocks named, in order (a name with "#" last
// is a multiple insert of two columns).
std::string referencesToBlocks(const std::vector<std::string>& names)
{
  const auto block = [](const std::string& name, const std::string& entities) {
    return "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n" + name + "\n" +
           entities + "  0\nENDBLK\n  8\n0\n";
  };
  const auto insert = [](std::string name, double x) {
    const bool columns = !name.empty() && name.back() == '#';
    if (columns) name.pop_back();
    return "  0\nINSERT\n  8\n0\n  2\n" + name + "\n 10\n" + std::to_string(x) + "\n 20\n0.0\n 30\n0.0\n" +
           (columns ? " 70\n2\n 44\n5.0\n" : "");
  };
  std::string text = "  0\nSECTION\n  2\nBLOCKS\n" +
                     block("PartA", "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n" +
                                        insert("Later", 3.0)) +
                     block("PartB", "  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.0\n") +
                     block("Later", "  0\nPOINT\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n") +
                     "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  for (size_t i = 0; i < names.size(); ++i) text += insert(names[i], double(i));
  return text + "  0\nENDSEC\n  0\nEOF\n";
}

// A block reference as the test compares it: class, block name, handle, owner's handle.
struct ReadReference
{
  std::string cls, block, handle, owner;
  bool operator==(const ReadReference& o) const
  {
    return cls == o.cls && block == o.block && handle == o.handle && owner == o.owner;
  }
};

std::string blockNameOf(const OdDbObjectId& id)
{
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(id.openObject().get());
  return record.isNull() ? std::string("(none)") : std::string(record->getName().ansiChars());
}

// The references of a block record, in order.
std::vector<ReadReference> referencesIn(const OdDbObjectId& spaceId)
{
  std::vector<ReadReference> found;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(spaceId.openObject().get());
  for (OdDbObjectIteratorPtr e = space->newIterator(); !e->done(); e->step()) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(e->objectId().openObject().get());
    if (reference.isNull()) continue;
    found.push_back({std::string(reference->isA()->getClassName().ansiChars()), blockNameOf(reference->blockTableRecord()),
                     std::string(reference->objectId().getHandle().ascii().ansiChars()),
                     std::string(reference->ownerId().getHandle().ascii().ansiChars())});
  }
  return found;
}
}  // namespace

// Block references take the blocks their names find, each spelling looked up once a section,
// a name of a block defined later settled after the read; read back from DXF of 2000 (text
// and binary), where INSERT records choose their class by their subclass markers, every
// reference keeps its class, block, handle and owner, and each block lists its references.
TEST_F(DxfLoadTest, BlockReferencesTakeTheBlocksTheirNamesFind)
{
  const std::vector<std::string> names = {"PartA", "parta", "PartB", "PARTB#", "PartA", "PartB", "Later", "partb#"};
  ASSERT_EQ(0, load(referencesToBlocks(names))) << warnings();
  const auto checkFirst = [&](const std::vector<ReadReference>& found) {
    const char* blocks[] = {"PartA", "PartA", "PartB", "PartB", "PartA", "PartB", "Later", "PartB"};
    ASSERT_EQ(names.size(), found.size());
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(blocks[i], found[i].block);
      EXPECT_EQ(names[i].back() == '#' ? "AcDbMInsertBlock" : "AcDbBlockReference", found[i].cls);
    }
  };
  const auto partA = [this]() {
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(drawing->db()->getBlockTableId().openObject().get());
    return blocks->getAt(OD_T("PartA"));
  };
  const auto referenceCounts = [this]() {
    std::map<std::string, unsigned> counts;
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(drawing->db()->getBlockTableId().openObject().get());
    for (const char* name : {"PartA", "PartB", "Later"}) {
      OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(blocks->getAt(OdString(name)).openObject().get());
      if (record.isNull()) continue;
      OdArray<OdDbObjectId> ids;
      record->getBlockReferenceIds(ids);
      counts[name] = ids.size();
    }
    return counts;
  };
  const std::map<std::string, unsigned> expectedCounts = {{"PartA", 3u}, {"PartB", 4u}, {"Later", 2u}};
  checkFirst(referencesIn(drawing->db()->getModelSpaceId()));
  ASSERT_EQ(1u, referencesIn(partA()).size());
  EXPECT_EQ("Later", referencesIn(partA())[0].block);
  EXPECT_TRUE(referenceCounts() == expectedCounts);
  int code = 0;
  const std::string text = saved(kDbSaveDxf, 23, code);
  ASSERT_EQ(0, code);
  const std::string binary = saved(kDbSaveBinaryDxf, 23, code);
  ASSERT_EQ(0, code);
  ASSERT_EQ(0, load(text)) << warnings();
  const std::vector<ReadReference> model = referencesIn(drawing->db()->getModelSpaceId());
  const std::vector<ReadReference> inBlock = referencesIn(partA());
  checkFirst(model);
  EXPECT_TRUE(referenceCounts() == expectedCounts);
  const std::string modelHandle(drawing->db()->getModelSpaceId().getHandle().ascii().ansiChars());
  for (const ReadReference& r : model) EXPECT_EQ(modelHandle, r.owner);
  ASSERT_EQ(0, load(binary)) << warnings();
  EXPECT_TRUE(referencesIn(drawing->db()->getModelSpaceId()) == model);
  EXPECT_TRUE(referencesIn(partA()) == inBlock);
  EXPECT_TRUE(referenceCounts() == expectedCounts);
}

// How a class makes its records is found once per class in a load: an R2000 file of a
// thousand lines asks whether a class files its own fields a few times, not once a record.
TEST_F(DxfLoadTest, ALoadAsksHowAClassMakesItsRecordsOncePerClass)
{
  std::vector<std::string> names(1000, "Walls");
  ASSERT_EQ(0, load(linesOnLayers(names))) << warnings();
  int code = 0;
  const std::string r2000 = saved(kDbSaveDxf, 23, code);
  ASSERT_EQ(0, code);
  const unsigned long before = odDbClassFilingPendingLookups();
  ASSERT_EQ(0, load(r2000)) << warnings();
  const unsigned long asked = odDbClassFilingPendingLookups() - before;
  EXPECT_EQ(names.size(), entityCounts()["AcDbLine"]);
  EXPECT_LE(1ul, asked);
  EXPECT_GT(100ul, asked) << "asked per record";
}

// A type name finds its class without regard to letter case, and a new binding of the name
// is what the next record of that type finds, however often the name was asked before.
TEST_F(DxfLoadTest, ATypeNameFindsTheClassBoundToItLast)
{
  OdDbDxfLoaderPtr loader = OdDbDxfLoader::createObject();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(OdDbLine::desc(), loader->classByDxfName(OD_T("LINE")));
  EXPECT_EQ(OdDbLine::desc(), loader->classByDxfName(OD_T("line")));
  EXPECT_EQ(nullptr, loader->classByDxfName(OD_T("NO_SUCH_TYPE")));
  loader->setClassForDxfName(OD_T("LINE"), OdDbCircle::desc());
  EXPECT_EQ(OdDbCircle::desc(), loader->classByDxfName(OD_T("LINE")));
  loader->setClassForDxfName(OD_T("LINE"), nullptr);
  EXPECT_EQ(nullptr, loader->classByDxfName(OD_T("LINE")));
  EXPECT_EQ(nullptr, loader->classByDxfName(OD_T("line")));
}
