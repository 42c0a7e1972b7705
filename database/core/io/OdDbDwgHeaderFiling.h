// DWG filing of the header variables: the header record of R13 and later files, written
// and read through a DWG filer field by field. The same record serves the copy, undo, id,
// purge and wblock-clone filers; the filer kind and the file version decide which fields
// are present.
#pragma once
#include "runtime/OdResult.h"
#include "runtime/OdString.h"
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;
class OdDbDatabaseImpl;
class OdDbDwgFiler;
struct OdDbDwgHeaderReserved;

// The arrowhead block names that R13 and R14 records hold instead of block references.
struct OdDbDimBlockNames
{
  OdString dimblk;
  OdString dimblk1;
  OdString dimblk2;
};

// Writes the header record from the database's values. Id and purge filers (kinds 7 and 8)
// receive only the references (and the font table id) plus the camera block of R2007 and
// later. A file filer (kind 0) also gets the block that closes the record in a file, from
// R14 on. OdError_NotThatKindOfClass when the named-objects dictionary id holds another
// class.
void odDbWriteDwgFields(OdDbDatabase* database, OdDbDwgFiler* filer);
// Reads the header record into the database; always eOk when it returns (filer errors
// raise). R13 and R14 arrowhead names are dropped.
OdResult odDbReadDwgFields(OdDbDatabase* database, OdDbDwgFiler* filer);
// Reads the header record into the implementation (with a file filer, the closing block
// too); R13 and R14 arrowhead names go into names for the caller to resolve.
OdResult odDbReadDwgHeader(OdDbDatabaseImpl* impl, OdDbDwgFiler* filer, OdDbDimBlockNames& names);
// The same into the database (OdError eInvalidInput without one).
OdResult odDbReadDwgHeader(OdDbDatabase* database, OdDbDwgFiler* filer, OdDbDimBlockNames& names);

// The values of the record that are no header variables, kept by the database.
OdDbDwgHeaderReserved& odDbDwgHeaderReserved(OdDbDatabaseImpl* impl);

// Line weight to the 5-bit index of the flags word and back (odDbLineWeightIndex,
// odDbLineWeightOfIndex).
#include "database/symtab/OdDbLineWeightIndex.h"

// The name of a block table record by id for the R13 and R14 arrowhead names; empty when
// it cannot be opened. The block table installs the query; without one every name is
// empty.
typedef OdString (*OdDbBlockNameQuery)(const OdDbObjectId& id);
void odDbSetBlockNameQuery(OdDbBlockNameQuery query);
