// Entities that a file of R2000 or older leaves out of its blocks' chains: each block gives
// only its first and last entity and each entity names the next, so a writer that names no
// neighbour (a zero handle) or a wrong one cuts the chain. The entities cut off still name
// their block as owner: they are given back to it.
#pragma once
#include "platform/PlatformTypes.h"

class OdDbDatabase;
class OdDbAuditInfo;

// Walks the chain of every block of the database whose chain is pending. Where a chain ends
// before its last entity or skips entities (an entity names another one before it than the
// one whose link led to it), loads the objects not yet loaded (through load, once) and
// appends to each block, in handle order, every entity that names the block as owner and is
// in no block's list (one that a broken chain led to while it names another block goes to
// that block). Each such block is reported through the audit information (found and fixed)
// or, with none, noted as a repair of the read. The number of entities given back.
OdUInt32 odDbAdoptUnchainedEntities(OdDbDatabase* database, OdDbAuditInfo* audit);
