// The other operations on external references of a host drawing: attaching a new one,
// unloading (the drawing goes, the reference stays), detaching (the reference goes with its
// block references, its dependent records and the nested references no one else uses), and
// the helpers for dependent records. Detaching reports a result code; the rest raise OdError.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"

class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbSymbolTableRecord;
template <class T>
class OdSmartPtr;

// A new external-reference block record of the path under the name, added to the block table
// (handle 0: the next free one); the password goes to the host's password cache.
OdSmartPtr<OdDbBlockTableRecord> attachXref(OdDbDatabase* database, const OdString& pathName, const OdString& blockName,
                                            bool overlay, const OdString& password = OdString(), OdUInt64 handle = 0);

// Drops the reference's drawing and marks it unloaded; unless VISRETAIN is set the records
// that depend on it go too. OdError eNoDatabase for a record outside a drawing.
void unloadXref(OdDbBlockTableRecord* block);
void unloadAllXrefs(OdDbDatabase* database);
void unloadXrefs(const OdArray<OdDbObjectId>& ids);
// Erases every live record of the table that depends on the reference.
void eraseDependentRecords(const OdDbObjectId& tableId, const OdDbObjectId& xrefBlockId);

// 105 for a block that is no external reference, 122 without a drawing, 107 for one that is
// only nested in other references; else 0 and the reference is gone.
OdResult detachXref(OdDbBlockTableRecord* block);

// Makes a resolved reference (open for write) an ordinary block of the host: its drawing's
// model space is copied into it, and the records that depended on it become the host's own,
// named "BLOCK$N$NAME" (the smallest N free) or, with insertNames, by their names in the
// referenced drawing (a record the host has of that name takes their place). Nested
// references are bound after it, in the order met. 105 for a block that is no reference, 57
// for one not resolved (the host is warned: "Cannot bind Xref ..."); an error while binding
// takes back everything the bind did and is returned (the host is warned with its text).
OdResult bindXref(OdDbBlockTableRecord* block, bool insertNames);

// eBlockIsNotAnExternalReferenceDefinition when the record is no external reference.
void setOverlaid(OdDbBlockTableRecord* block, bool overlaid);
void nestedXrefIds(const OdDbBlockTableRecord* block, OdArray<OdDbObjectId>& ids);
OdDbObjectId xrefBlockIdOf(const OdDbSymbolTableRecord* record);

// Names that only the drawing's own records may bear, compared without letter case.
bool isByBlock(const OdString& name);
bool isByLayer(const OdString& name);
bool isContinuous(const OdString& name);

// A record "BLOCK|NAME" that depends on the reference, added to its table. OdError
// eBlockIsNotAnExternalReferenceDefinition for a block that is no reference, eNullObjectPointer
// for one outside a drawing, eBadLayerName for "0" and "Defpoints", eBadLineTypeName for
// "Continuous", "ByLayer" and "ByBlock"; a text style without a name is the shape-file style
// "SHAPE|REF".
OdDbObjectId createDependentLayer(OdDbBlockTableRecord* block, const OdString& name);
OdDbObjectId createDependentLinetype(OdDbBlockTableRecord* block, const OdString& name);
OdDbObjectId createDependentTextStyle(OdDbBlockTableRecord* block, const OdString& name);
