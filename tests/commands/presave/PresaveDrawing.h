// What the pre-save pass tests share: a drawing made through the front end's kit (one kit
// for each test program), and the helpers that add entities, blocks and layers to it and
// count what a block holds.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "commands/presave/presave_pass.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdRxClass.h"

// Gives a test a fresh drawing and short calls to fill it, run the pass over it and look at the
// result. The front end's kit is made before a suite's first test and deleted after its last,
// while the drawing is made and released around each test, so the drawing has to go before the kit
// that made it. The helpers return object ids and not open objects, so that the pass can open the
// entities itself. A null block id means model space throughout.
class PresaveDrawing : public ::testing::Test
{
public:
  static FrontEndKit*& kit()
  {
    // The pointer lives inside the function so that the header can be included in several sources
    // and still give one shared variable. It is returned by reference because the suite's set-up
    // and tear-down assign to it.
    static FrontEndKit* s_kit = nullptr;
    return s_kit;
  }
  static void SetUpTestSuite() { kit() = new FrontEndKit; }
  static void TearDownTestSuite()
  {
    delete kit();
    // The next suite makes its own kit, and the null keeps the old address from being used in
    // between.
    kit() = nullptr;
  }
  // Tests that loop over cases call this again for an empty drawing; the assignment lets go of the
  // one before.
  void SetUp() override { db = kit()->host().createDatabase(true); }
  void TearDown() override { db.release(); }

  // The block of the id opened for write, model space for the null id.
  OdDbBlockTableRecordPtr blockOf(const OdDbObjectId& blockId)
  {
    const OdDbObjectId id = blockId.isNull() ? db->getModelSpaceId() : blockId;
    return OdDbBlockTableRecord::castFrom(id.openObject(OdDbObject::kForWrite).get());
  }
  OdDbBlockTableRecordPtr model() { return blockOf(OdDbObjectId()); }
  OdDbObjectId add(OdDbEntity* entity, const OdDbObjectId& blockId = OdDbObjectId())
  {
    // The defaults are written at this point, so a property that they set must be given its test
    // value after add, or it is overwritten.
    entity->setDatabaseDefaults(db.get());
    return blockOf(blockId)->appendEntity(entity);
  }
  OdDbObjectId line(const OdGePoint3d& a, const OdGePoint3d& b, const OdDbObjectId& blockId = OdDbObjectId())
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    return add(l.get(), blockId);
  }
  OdDbObjectId addRecord(const OdDbObjectId& tableId, OdDbSymbolTableRecord* record, const char* name)
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject(OdDbObject::kForWrite).get());
    // The name comes before add because a symbol table finds its records by name.
    record->setName(from_utf8(name));
    return table->add(record);
  }
  OdDbObjectId block(const char* name)
  {
    // The temporary smart pointer lives until the whole statement ends, so the bare pointer stays
    // valid while the record is named and added.
    return addRecord(db->getBlockTableId(), OdDbBlockTableRecord::createObject().get(), name);
  }
  OdDbObjectId insert(const OdDbObjectId& blockId, const OdDbObjectId& into = OdDbObjectId())
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    return add(reference.get(), into);
  }
  OdDbObjectId layer(const char* name)
  {
    return addRecord(db->getLayerTableId(), OdDbLayerTableRecord::createObject().get(), name);
  }
  // Entity kinds of a block by DXF name, counted.
  std::map<std::string, int> kinds(const OdDbObjectId& blockId = OdDbObjectId())
  {
    std::map<std::string, int> counts;
    for (const OdDbObjectId& id : ids(blockId)) ++counts[to_utf8(id.openObject()->isA()->getDxfClassName())];
    return counts;
  }
  std::vector<OdDbObjectId> ids(const OdDbObjectId& blockId = OdDbObjectId())
  {
    // The ids are collected before they are returned, so a caller can change the block while it
    // goes through the list.
    std::vector<OdDbObjectId> out;
    OdDbBlockTableRecordPtr b = blockOf(blockId);
    for (OdDbObjectIteratorPtr it = b->newIterator(); !it->done(); it->step()) out.push_back(it->objectId());
    return out;
  }
  // The 1000 and 1071 values of the application's extended data, as text.
  static std::vector<std::string> xdataOf(const OdDbObjectId& id, const char* app)
  {
    std::vector<std::string> values;
    OdResBufPtr item = id.openObject()->xData(from_utf8(app));
    // The chain starts with the application's name under 1001, which neither test matches. An
    // entity without data for the application gives a null chain and an empty list.
    for (; !item.isNull(); item = item->next()) {
      if (item->restype() == 1000) values.push_back(to_utf8(item->getString()));
      if (item->restype() == 1071) values.push_back(std::to_string(item->getInt32()));
    }
    return values;
  }
  void pass(const presave_options& o) { presave_entity_pass(db.get(), o); }
  static presave_options options(int explode = 0)
  {
    // Whatever is not set here keeps the default of presave_options.
    presave_options o;
    o.explode = explode;
    o.outputVersion = 23;
    return o;
  }

  OdDbDatabasePtr db;
};
