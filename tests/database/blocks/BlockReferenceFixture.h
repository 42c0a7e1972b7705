// What the block reference, attribute and sequence end tests share: a real drawing with a
// named block, and a DXF loader that makes the records it meets and lets them read
// themselves (queueing the load's resolvers).
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/objects/OdDbDictionary.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

// Reads "0 <type>", makes the entity of the type resident and lets it read its record;
// nothing made (and nothing read) for another type.
class EntityLoader : public OdDbFilerController, public OdDbDxfResolverQueue
{
public:
  TestDatabase* db = nullptr;
  OdSmartPtr<OdDbObject> loadDxfObject(OdDbDxfFiler* filer) override
  {
    if (filer->nextCode() != 0) return OdSmartPtr<OdDbObject>();
    const OdString type = filer->readString();
    OdDbObjectPtr object;
    if (type == OdString(OD_T("INSERT"))) object = OdDbBlockReference::createObject();
    else if (type == OdString(OD_T("ATTRIB"))) object = OdDbAttribute::createObject();
    else if (type.compareNoCase(OD_T("SEQEND")) == 0) object = OdDbSequenceEnd::createObject();
    else if (type == OdString(OD_T("LINE"))) object = OdDbLine::createObject();
    else {
      filer->pushBack();
      return OdSmartPtr<OdDbObject>();
    }
    db->add(object.get());
    object->readDxf(filer);
    return object;
  }
};

class BlockReferenceTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    db.reset(new TestDatabase(true));
    blockId = addBlock(OD_T("PART"));
  }
  void TearDown() override
  {
    db.reset();
    DbModuleTest::TearDown();
  }
  OdDbObjectId addBlock(const OdString& name)
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->database()->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
  OdDbBlockTableRecordPtr block(OdDbObject::OpenMode mode = OdDbObject::kForWrite)
  {
    return OdDbBlockTableRecord::castFrom(blockId.openObject(mode).get());
  }
  // A resident reference to the block.
  OdDbBlockReferencePtr reference()
  {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    db->add(ref.get());
    ref->setBlockTableRecord(blockId);
    return ref;
  }
  OdDbAttributePtr attribute(const OdString& tag)
  {
    OdDbAttributePtr made = OdDbAttribute::createObject();
    made->setTag(tag);
    return made;
  }
  // Puts a spatial filter (a triangle around the origin) under "ACAD_FILTER" / "SPATIAL" of
  // the reference's extension dictionary (the reference is open for write).
  OdDbSpatialFilterPtr addClip(OdDbBlockReference* ref, bool enabled)
  {
    ref->createExtensionDictionary();
    OdDbDictionaryPtr extension = OdDbDictionary::castFrom(ref->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    OdDbDictionaryPtr filters = OdDbDictionary::createObject();
    extension->setAt(OD_T("ACAD_FILTER"), filters.get());
    OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
    filters->setAt(OD_T("SPATIAL"), filter.get());
    OdGePoint2dArray points;
    points.append(OdGePoint2d(-1, -1));
    points.append(OdGePoint2d(2, -1));
    points.append(OdGePoint2d(-1, 2));
    filter->defineClip(points, OdGeVector3d(0, 0, 1), 0.0, OdDbSpatialFilter::kNoPlane, OdDbSpatialFilter::kNoPlane,
                       enabled);
    return filter;
  }
  // Reads the text through the loader into the object with its whole record.
  OdResult readRecord(OdDbObject* object, const std::string& text, int version, OdSmartPtr<EntityLoader>* keep = nullptr)
  {
    TestFiling in = asciiReading(text, version);
    OdSmartPtr<EntityLoader> loader = OdRxObjectImpl<EntityLoader>::createObject();
    loader->db = db.get();
    loader->setStream(in.stream.get());
    loader->setDwgVersion(version, 0);
    loader->setDatabase(db->database());
    in.filer->setController(loader.get());
    const OdResult result = object->readDxf(in.filer.get());
    lastNextCode = in.filer->nextCode();
    if (lastNextCode == 0) lastNextName = in.filer->readString();
    if (keep) *keep = loader;
    return result;
  }

  std::unique_ptr<TestDatabase> db;
  OdDbObjectId blockId;
  int lastNextCode = -1;
  OdString lastNextName;
};
