// Inserting one drawing into another: as a new block, or into the current space under a
// transformation. The members OdDbDatabase::insert forward here.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdDbBlockTableRecord;
class OdDbDatabase;
class OdGeMatrix3d;

// The inserted drawing's model space becomes a new block of the receiving one under the name
// (a block of that name keeps its id and entities and receives the inserted ones after
// them); its id goes to blockId, which is cleared first. 122 without an inserted drawing.
void odDbInsertAsNewBlock(OdDbDatabase* receiving, const OdString& blockName, OdDbDatabase* inserted,
                          OdDbObjectId& blockId);
// The named block of the inserted drawing becomes a block of the receiving one under the
// destination name; 64, with blockId untouched, when the inserted drawing has no block of
// that name.
void odDbInsertBlockAsNewBlock(OdDbDatabase* receiving, const OdString& sourceBlockName,
                               const OdString& destinationBlockName, OdDbDatabase* inserted, OdDbObjectId& blockId);
// The inserted drawing's model space goes into the receiving drawing's current space (model
// space with TILEMODE on, else its paper space).
void odDbInsertIntoCurrentSpace(OdDbDatabase* receiving, const OdGeMatrix3d& transform, OdDbDatabase* inserted);

// The common body of the two block forms: a new block record of the name in the receiving
// drawing filled with the source block's contents; 108 when another block of the inserted
// drawing already bears the name.
OdDbObjectId odDbInsertAsBlock(OdDbDatabase* receiving, const OdString& blockName, const OdDbObjectId& sourceBlockId);
// The core of every form: tables and dictionaries merged, the source block's entities into the
// receiving block, every other block of the inserted drawing into the receiving block table,
// all through one id map (context 10, existing records kept). With copyExtensionDictionary the
// source block's extension dictionary comes along.
void odDbInsertBlockContents(OdDbBlockTableRecord* receivingBlock, const OdDbBlockTableRecord* sourceBlock,
                             const OdGeMatrix3d& transform, bool copyExtensionDictionary);
