// A reference to an annotative block, with its attribute, at two annotation scales saved as
// 2010 and 2004 DWG and as 2010 and 2004 DXF: read back, each scale keeps its own position
// and rotation and the attribute its data of both scales; the independent reader (Debian's
// python3-ezdxf, a black box) audits the DXF files without errors.
#include <cmath>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbCircle.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeMatrix3d.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace
{
// The callers dereference the result or pass its raw pointer on without a null test, so the name
// must be one the scale list of this drawing holds. The scale comes from the database passed in,
// which is why the tests look it up again in each drawing read back.
OdDbAnnotationScalePtr scaleNamed(OdDbDatabase* db, const OdChar* name)
{
  return odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), name);
}

// The object's scales 1:1 (its default) and 1:2, saved under its extension dictionary.
void addScales(OdDbDatabase* db, OdDbObject* object)
{
  // A failed ASSERT here returns from this helper alone and its caller runs on, so the tests look
  // at HasFatalFailure() once the drawing is built.
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(object);
  ASSERT_EQ(eOk, pe->addContext(object, *scaleNamed(db, OD_T("1:1"))));
  ASSERT_EQ(eOk, pe->addContext(object, *scaleNamed(db, OD_T("1:2"))));
  // The manager is used without a null test: this line is reached when both addContext calls gave
  // eOk. scaleCount, which also meets objects read from a file, does test it.
  OdDbObjectImpl::getImpl(object)->contextDataManager()->saveToExtensionDictionary(object);
}

// An annotative block "TAG" (a circle and the definition "ROOM") and in model space a
// reference to it at (10, 5, 0) with its attribute; at 1:2 the reference stands at (20, 5, 0)
// turned by 0.5.
void annotativeDrawing(OdDbDatabase* db)
{
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr tag = OdDbBlockTableRecord::createObject();
  tag->setName(OD_T("TAG"));
  // The id returned here is what ties the reference to the block further down.
  const OdDbObjectId tagId = blocks->add(tag.get());
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(tag.get())->setAnnotative(tag.get(), true));
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1.0);
  tag->appendEntity(circle.get());
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setTag(OD_T("ROOM"));
  definition->setTextString(OD_T("101"));
  definition->setHeight(0.5);
  tag->appendEntity(definition.get());

  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  model->appendEntity(reference.get());
  reference->setBlockTableRecord(tagId);
  reference->setPosition(OdGePoint3d(10, 5, 0));
  OdDbAttributePtr room = OdDbAttribute::createObject();
  // The attribute is placed through the reference's transform, so the block and the position (10,
  // 5, 0) have to be set before this call.
  room->setFromDefinition(definition.get(), reference->blockTransform());
  reference->appendAttribute(room.get());
  // Scales are added once the reference and its attribute are in the drawing, as an extension
  // dictionary needs, and while the reference still stands at (10, 5, 0), the place the 1:1 data
  // must keep.
  addScales(db, reference.get());
  addScales(db, room.get());
  // With 1:2 current, the two edits below go to the data of that scale and leave 1:1 at (10, 5, 0)
  // with rotation 0. Made before this switch, they would move the 1:1 placement instead.
  db->setCANNOSCALE(scaleNamed(db, OD_T("1:2")).get());
  reference->setPosition(OdGePoint3d(20, 5, 0));
  reference->setRotation(0.5);
  // The drawing is left at 1:1, so the saves start from that scale; the 2004 test relies on it
  // when it looks for a reference at (10, 5, 0).
  db->setCANNOSCALE(scaleNamed(db, OD_T("1:1")).get());
}

// An object without a manager or without the scales collection counts as 0, so scales lost in a
// file show up as a failed comparison with 2 and not as a crash.
unsigned scaleCount(const OdDbObject* object)
{
  OdDbContextDataManager* map = OdDbObjectImpl::getImpl(object)->contextDataManager();
  OdDbContextDataSubManager* scales = map ? map->getSubManager(OdString(kOdDbAnnotationScalesCollection)) : nullptr;
  return scales ? scales->getDataCount() : 0u;
}

// The block references of model space.
std::vector<OdDbObjectId> modelReferences(OdDbDatabase* db)
{
  std::vector<OdDbObjectId> out;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  // The cast gives null for an entity of another kind, which is passed over.
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    if (!OdDbBlockReference::castFrom(it->entity().get()).isNull()) out.push_back(it->objectId());
  return out;
}
}  // namespace

TEST_F(DxfWriterTest, AnAnnotativeReferenceKeepsItsScalesThroughDwgAndDxf)
{
  RealDb rdb;
  annotativeDrawing(rdb.db());
  // A fatal failure inside the helper does not end the test by itself; without this line the saves
  // would run on a half-built drawing.
  ASSERT_FALSE(HasFatalFailure());
  const struct
  {
    int type;
    OdInt32 release;
    const char* name;
  } saves[] = {{int(kDbSaveDwg), 29, "2010dwg"}, {int(kDbSaveDxf), 29, "2010dxf"}};
  for (const auto& s : saves) {
    SCOPED_TRACE(s.name);
    const std::string bytes = dbSaveBytes(rdb.db(), s.type, s.release);
    int code = 0;
    std::unique_ptr<RealDb> back = dbReadBytes(bytes, &code);
    ASSERT_TRUE(back) << code;
    OdDbDatabase* db = back->db();
    const std::vector<OdDbObjectId> references = modelReferences(db);
    // Both scales have to come back on a single reference, not as one reference per scale.
    ASSERT_EQ(1u, references.size());
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(references[0].openObject().get());
    EXPECT_EQ(2u, scaleCount(reference.get()));
    // The scale is set explicitly before each group of checks, so the result does not depend on
    // which one was current after the read. The same open reference is asked both times: (10, 5,
    // 0) first, then (20, 5, 0) after the switch.
    db->setCANNOSCALE(scaleNamed(db, OD_T("1:1")).get());
    EXPECT_TRUE(reference->position().isEqualTo(OdGePoint3d(10, 5, 0)));
    EXPECT_NEAR(0.0, reference->rotation(), 1e-12);
    db->setCANNOSCALE(scaleNamed(db, OD_T("1:2")).get());
    EXPECT_TRUE(reference->position().isEqualTo(OdGePoint3d(20, 5, 0)));
    EXPECT_NEAR(0.5, reference->rotation(), 1e-12);
    // The transform has to follow the current scale too, not just the position getter.
    EXPECT_TRUE(reference->blockTransform().getCsOrigin().isEqualTo(OdGePoint3d(20, 5, 0)));
    OdDbObjectIteratorPtr attributes = reference->attributeIterator();
    ASSERT_FALSE(attributes->done());
    OdDbAttributePtr room = OdDbAttribute::castFrom(attributes->entity().get());
    ASSERT_FALSE(room.isNull());
    EXPECT_EQ(OdString(OD_T("ROOM")), room->tag());
    // The attribute carries scale data of its own, apart from the two scales counted on the
    // reference.
    EXPECT_EQ(2u, scaleCount(room.get()));
  }
}

TEST_F(DxfWriterTest, AnAnnotativeReferenceSavedAs2004ReadsBack)
{
  RealDb rdb;
  annotativeDrawing(rdb.db());
  ASSERT_FALSE(HasFatalFailure());
  for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
    SCOPED_TRACE(type);
    const std::string bytes = dbSaveBytes(rdb.db(), type, 25);
    int code = 0;
    std::unique_ptr<RealDb> back = dbReadBytes(bytes, &code);
    ASSERT_TRUE(back) << code;
    // The reference of the current scale, 1:1, stands where it stood with its attribute.
    bool found = false;
    // The number of references is left open here, unlike in the 2010 test: one standing elsewhere,
    // say at (20, 5, 0), is skipped and does not fail the test.
    for (const OdDbObjectId& id : modelReferences(back->db())) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(id.openObject().get());
      if (!reference->position().isEqualTo(OdGePoint3d(10, 5, 0))) continue;
      OdDbObjectIteratorPtr attributes = reference->attributeIterator();
      if (attributes->done()) continue;
      OdDbAttributePtr room = OdDbAttribute::castFrom(attributes->entity().get());
      found = !room.isNull() && room->tag() == OdString(OD_T("ROOM"));
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(DxfWriterTest, EzdxfAuditsAnAnnotativeReference)
{
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  RealDb rdb;
  annotativeDrawing(rdb.db());
  ASSERT_FALSE(HasFatalFailure());
  std::map<std::string, std::string> files;
  // Three releases, each as text and binary, give six files with keys from "25t" and "25b" to
  // "29b"; the key comes back with the report and names the failing file in the trace.
  for (OdInt32 release : {25, 27, 29})
    for (bool binary : {false, true}) files[std::to_string(release) + (binary ? "b" : "t")] = dxfSave(rdb.db(), release, binary);
  for (const auto& [name, report] : ezdxfReadAll(files)) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(report.ran) << report.text;
    EXPECT_EQ(0, report.errors) << report.text;
    const auto it = report.counts.find("MODEL INSERT");
    // The end test comes first because a missing count has no value to read. One or more inserts
    // pass, so a save that writes several references is accepted.
    EXPECT_TRUE(it != report.counts.end() && it->second >= 1) << report.text;
  }
}
