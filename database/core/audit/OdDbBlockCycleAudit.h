// The search for block references that make a block contain itself, directly or through
// other blocks. The search runs over a graph of block nodes and reference nodes: a block
// points to each reference it contains, a reference to the block it inserts. What the
// layouts reach is taken out first; a reference that leads back to a block on the current
// path closes a cycle. Every node is finished once, so a cycle is never followed forever.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"

class OdDbDatabase;
class OdDbAuditInfo;

// What the search needs to know about a drawing's blocks.
class OdDbBlockGraphSource
{
public:
  virtual ~OdDbBlockGraphSource();
  // The block table records in table order, erased ones left out.
  virtual OdArray<OdDbObjectId> blocks() const = 0;
  // The references that insert the block directly.
  virtual OdArray<OdDbObjectId> referencesTo(const OdDbObjectId& block) const = 0;
  // The block a reference inserts and the block that contains it; null when either does
  // not open (the reference then has no node).
  virtual OdDbObjectId insertedBlock(const OdDbObjectId& reference) const = 0;
  virtual OdDbObjectId ownerBlock(const OdDbObjectId& reference) const = 0;
  // The block records of the layouts, in the layouts dictionary's order.
  virtual OdArray<OdDbObjectId> layoutBlocks() const = 0;
};

// The references that close a cycle, in the order found.
OdArray<OdDbObjectId> odDbFindBlockReferenceCycles(const OdDbBlockGraphSource& source);

// The search with its reports: each closing reference counts one error, is reported with
// "Reference to Block %ls is cyclic" (the inserted block's name), "Invalid" and "Removed",
// and is erased when fixing. Returns the number found.
int odDbAuditBlockReferenceCycles(OdDbDatabase* database, OdDbAuditInfo* info, const OdDbBlockGraphSource& source);
