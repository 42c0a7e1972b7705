// A drawing built in memory with every kind of the basic entities (lines, circles, arcs,
// ellipses, points, texts, block references with attributes, attribute definitions,
// lightweight and 2D polylines) written as DXF of every release, text and binary, and read
// by an independent reader (Debian's python3-ezdxf as a black box): its audit finds no error
// and each entity is where the drawing has it.
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbText.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbPolyline.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace {
OdDbObjectId appendToBlock(const OdDbObjectId& blockId, OdDbEntity* entity)
{
  OdSmartPtr<OdDbBlockTableRecord> block = blockId.openObject(OdDbObject::kForWrite);
  return block->appendEntity(entity);
}

// A block "TAG" with a circle and an attribute definition "NAME", and in model space one of
// each entity kind; the reference to "TAG" carries its attribute.
void everyKindDrawing(OdDbDatabase* db)
{
  const OdDbObjectId ms = db->getModelSpaceId();
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(4, 1, 0));
  appendToBlock(ms, line.get());

  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(3, 3, 0));
  circle->setRadius(2);
  appendToBlock(ms, circle.get());

  OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(10, 0, 0));
  arc->setRadius(1.5);
  arc->setStartAngle(0.25);
  arc->setEndAngle(2.5);
  appendToBlock(ms, arc.get());

  OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::createObject();
  ellipse->set(OdGePoint3d(20, 5, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5, 0.0, 4.0);
  appendToBlock(ms, ellipse.get());

  OdSmartPtr<OdDbPoint> point = OdDbPoint::createObject();
  point->setPosition(OdGePoint3d(7, 7, 0));
  appendToBlock(ms, point.get());

  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setDatabaseDefaults(db);
  text->setTextString(OdString(u"Centred"));
  text->setHeight(0.5);
  text->setHorizontalMode(OdDb::kTextCenter);
  text->setAlignmentPoint(OdGePoint3d(5, 10, 0));
  appendToBlock(ms, text.get());

  OdSmartPtr<OdDbPolyline> light = OdDbPolyline::createObject();
  light->addVertexAt(0, OdGePoint2d(0, 20), 0.0, 0.1, 0.2);
  light->addVertexAt(1, OdGePoint2d(5, 20), 1.0);
  light->addVertexAt(2, OdGePoint2d(5, 25));
  light->setClosed(true);
  appendToBlock(ms, light.get());

  OdSmartPtr<OdDb2dPolyline> heavy = OdDb2dPolyline::createObject();
  heavy->setDefaultStartWidth(0.25);
  appendToBlock(ms, heavy.get());
  for (int i = 0; i < 3; ++i) {
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
    vertex->setPosition(OdGePoint3d(10 + i, 20 + (i % 2), 0));
    if (i == 0) vertex->setBulge(0.5);
    heavy->appendVertex(vertex.get());
  }
  heavy.release();

  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"TAG"));
  OdSmartPtr<OdDbSymbolTable> table = db->getBlockTableId().openObject(OdDbObject::kForWrite);
  const OdDbObjectId blockId = table->add(block.get());
  block.release();
  table.release();
  OdSmartPtr<OdDbCircle> inside = OdDbCircle::createObject();
  inside->setRadius(1);
  appendToBlock(blockId, inside.get());
  OdSmartPtr<OdDbAttributeDefinition> definition = OdDbAttributeDefinition::createObject();
  definition->setDatabaseDefaults(db);
  definition->setTag(OdString(u"NAME"));
  definition->setPrompt(OdString(u"Name?"));
  definition->setTextString(OdString(u"none"));
  definition->setHeight(0.25);
  appendToBlock(blockId, definition.get());

  OdSmartPtr<OdDbBlockReference> reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(OdGePoint3d(30, 30, 0));
  reference->setScaleFactors(OdGeScale3d(2, 2, 2));
  reference->setRotation(0.5);
  appendToBlock(ms, reference.get());
  OdSmartPtr<OdDbAttribute> attribute = OdDbAttribute::createObject();
  attribute->setDatabaseDefaults(db);
  attribute->setTag(OdString(u"NAME"));
  attribute->setTextString(OdString(u"Pump 7"));
  attribute->setHeight(0.5);
  attribute->setPosition(OdGePoint3d(30, 29, 0));
  reference->appendAttribute(attribute.get());
  attribute.release();
  reference.release();
}
}  // namespace

TEST_F(DxfWriterTest, EzdxfAuditsEveryBasicEntityKindInEveryRelease)
{
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  everyKindDrawing(db);
  std::map<std::string, std::string> files;
  for (OdInt32 release : {16, 19, 21, 23, 25, 27, 29})
    for (bool binary : {false, true})
      files[std::to_string(release) + (binary ? "b" : "t")] = dxfSave(db, release, binary);
  const std::map<std::string, EzdxfReport> reports = ezdxfReadAll(files);
  for (const auto& [name, report] : reports) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(report.ran) << report.text;
    EXPECT_EQ(0, report.errors) << report.text;
    const auto countOf = [&](const std::string& key) {
      auto it = report.counts.find(key);
      return it == report.counts.end() ? 0 : it->second;
    };
    const bool r12 = name.compare(0, 2, "16") == 0;
    // R13 and older have no lightweight polylines: they go out as 2D polylines.
    const bool noLight = r12 || name.compare(0, 2, "19") == 0;
    EXPECT_EQ(1, countOf("MODEL LINE")) << report.text;
    EXPECT_EQ(1, countOf("MODEL CIRCLE")) << report.text;
    EXPECT_EQ(1, countOf("MODEL ARC")) << report.text;
    EXPECT_EQ(1, countOf("MODEL POINT")) << report.text;
    EXPECT_EQ(1, countOf("MODEL TEXT")) << report.text;
    EXPECT_EQ(1, countOf("BLOCK ATTDEF")) << report.text;
    EXPECT_EQ(noLight ? 0 : 1, countOf("MODEL LWPOLYLINE")) << report.text;
    // R12 has no ellipses: the ellipse goes out as a 2D polyline through its samples.
    EXPECT_EQ(r12 ? 3 : noLight ? 2 : 1, countOf("MODEL POLYLINE")) << report.text;
    EXPECT_EQ(r12 ? 0 : 1, countOf("MODEL ELLIPSE")) << report.text;
    EXPECT_EQ(1, countOf("MODEL INSERT")) << report.text;
  }
}
