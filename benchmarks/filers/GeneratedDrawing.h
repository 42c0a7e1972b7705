// The drawings the filer benchmarks save: a new drawing with layers, lines in model space and
// dictionaries of xrecords under the named-objects dictionary, made on the kit the benchmark
// run starts once (with linesOnLayers the lines take the layers in turn, else all lie on 0);
// and a drawing of block references, the blocks inserted many times each.
#pragma once
#include <string>
#include <vector>
#include "benchmarks/filers/BenchKit.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"

// The index is appended in plain decimal without padding, so different indices under one prefix
// give different names: prefix "Layer" with 12 gives "Layer12".
inline OdString numbered(const char* prefix, int i) { return OdString(prefix) + OdString(std::to_string(i).c_str()); }

// A count of zero leaves its part out. linesOnLayers has no effect when layers is 0, and
// xrecordsEach counts per dictionary, so 20 dictionaries of 500 make 10,000 records.
inline OdDbDatabasePtr generatedDrawing(int layers, int lines, int dictionaries, int xrecordsEach,
                                        bool linesOnLayers = false)
{
  OdDbDatabasePtr db = benchStartKit()->createDatabase(true, 0);
  std::vector<OdDbObjectId> layerIds;
  {
    // The inner scope lets go of the layer table before model space is opened; only the ids are
    // carried on.
    OdDbLayerTablePtr table = OdDbLayerTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    for (int i = 0; i < layers; ++i) {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(numbered("Layer", i));
      layerIds.push_back(table->add(layer.get()));
    }
  }
  if (lines) {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    for (int i = 0; i < lines; ++i) {
      OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(i * 0.5, i * 0.25, 0));
      line->setEndPoint(OdGePoint3d(i * 0.5 + 10.125, i * 0.25 - 3.5, 1.0 / 3));
      space->appendEntity(line.get());
      if (linesOnLayers && !layerIds.empty()) line->setLayer(layerIds[size_t(i) % layerIds.size()]);
    }
  }
  OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  for (int d = 0; d < dictionaries; ++d) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
    root->setAt(numbered("BENCH_", d), dictionary.get());
    for (int x = 0; x < xrecordsEach; ++x) {
      OdDbXrecordPtr record = OdDbXrecord::createObject();
      // Each record holds a chain of three items, string, integer and real: for x = 3 they are
      // "value 3", 21 and 0.75. Only the head is passed to the record, so the links must be set
      // before setFromRbChain.
      OdResBufPtr chain = OdResBuf::newRb(1);
      chain->setString(numbered("value ", x));
      OdResBufPtr number = OdResBuf::newRb(90);
      number->setInt32(x * 7);
      chain->setNext(number.get());
      OdResBufPtr real = OdResBuf::newRb(40);
      real->setDouble(x * 0.25);
      number->setNext(real.get());
      record->setFromRbChain(chain.get(), db.get());
      dictionary->setAt(numbered("X", x), record.get());
    }
  }
  return db;
}

// `blocks` blocks of one line each and `references` references in model space taking them in turn.
inline OdDbDatabasePtr blockReferenceDrawing(int blocks, int references)
{
  // blocks must be above zero whenever references is, since the block of a reference is picked by
  // a remainder.
  OdDbDatabasePtr db = benchStartKit()->createDatabase(true, 0);
  std::vector<OdDbObjectId> blockIds;
  {
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    for (int i = 0; i < blocks; ++i) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(numbered("PART", i));
      // Ids are kept in creation order, so index i is the block "PART" plus i.
      blockIds.push_back(table->add(block.get()));
      OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
      // The end point moves with i, so that no two blocks have the same line.
      line->setEndPoint(OdGePoint3d(1.0 + i, 0.5, 0));
      block->appendEntity(line.get());
    }
  }
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  for (int i = 0; i < references; ++i) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockIds[size_t(i % blocks)]);
    // References fill a grid, 200 to a row and 2 units apart; the integer division gives the row.
    // Reference 450 lands at (100, 4).
    reference->setPosition(OdGePoint3d((i % 200) * 2.0, (i / 200) * 2.0, 0));
    space->appendEntity(reference.get());
  }
  return db;
}
