// The external-reference graph and its nodes, and the graph of a drawing built from its block
// table.
#include "database/xref/OdDbXrefGraph.h"

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Builds a graph of a drawing's external references: the drawing itself is the root, and block
// records attached as references, with those nested in them, become the other nodes.
// buildFromDatabase walks the block table twice, first to lower the has-live-references flag and
// then to add nodes and edges and raise the flag again where a live reference is found. Nodes are
// matched by block id, so a record met both as nested and in the table gets one node.
OdRxObjectPtr newXrefGraphNode()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdDbXrefGraphNode>::createObject().detach(), kOdRxObjAttach);
}

// The name part of a file name: no drive, folder or extension.
OdString drawingName(const OdString& fileName)
{
  OdString name = fileName;
  const int slash = name.reverseFind(u'/');
  const int backslash = name.reverseFind(u'\\');
  const int colon = name.reverseFind(u':');
  // The last of the three separators, or -1 when there is none, which makes mid start at 0 and
  // keep the whole name. "C:\dwg\plan.v2.dwg" gives 6, then "plan.v2.dwg", and cutting at the last
  // dot leaves "plan.v2".
  const int cut = slash > backslash ? (slash > colon ? slash : colon) : (backslash > colon ? backslash : colon);
  name = name.mid(cut + 1);
  const int dot = name.reverseFind(u'.');
  // A dot in first place is no extension: ".dwg" stays as it is.
  return dot > 0 ? name.left(dot) : name;
}

// The record as a block record; another class raises.
OdDbBlockTableRecordPtr asBlock(const OdDbObjectPtr& object)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
  // A null object is no error here and comes back as a null block, which callers have to expect.
  if (block.isNull() && !object.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  return block;
}

OdDbXrefGraphNode* addXrefNode(OdDbXrefGraph& graph, const OdDbBlockTableRecord* block)
{
  OdDbXrefGraphNodePtr node = OdDbXrefGraphNode::createObject();
  node->setXrefStatus(block->xrefStatus());
  node->setDatabase(block->xrefDatabase());
  node->setName(block->getName());
  node->setBtrId(block->objectId());
  graph.addNode(node.get());
  // The pointer outlives the local smart pointer because addNode took a reference for the graph.
  return node.get();
}

// Whether the block keeps a reference that is not erased; the block's has-live-references
// state follows. False, and the state left alone, when it keeps none at all.
bool noteLiveReferences(OdDbBlockTableRecord* block, bool& keepsAny)
{
  OdDbBlockTableRecordImpl* impl = implOf(block);
  keepsAny = !impl->m_blockRefIds.isEmpty();
  bool live = false;
  for (const OdDbObjectId& id : impl->m_blockRefIds) live = live || (!id.isNull() && !id.isErased());
  // Only raised here, never lowered: buildFromDatabase lowers it beforehand, and a nested block
  // may already have it from its parent.
  if (live) impl->setFlagBit(kOdDbBlockReferenced, true);
  return live;
}
}  // namespace

KIT_RX_DEFINE_CONS(OdDbXrefGraphNode, OdDbGraphNode, newXrefGraphNode)

OdDbXrefGraphNode::OdDbXrefGraphNode() = default;
OdDbXrefGraphNode::~OdDbXrefGraphNode() = default;

OdDbXrefGraph::OdDbXrefGraph() = default;
OdDbXrefGraph::~OdDbXrefGraph() = default;

OdDbXrefGraphNode* OdDbXrefGraph::xrefNodeByName(const OdString& name) const
{
  // Searches from the end, so among equal names the node added last wins and the root is tried
  // last.
  for (int i = numNodes() - 1; i >= 0; --i)
    if (xrefNode(i)->name() == name) return xrefNode(i);
  return nullptr;
}

OdDbXrefGraphNode* OdDbXrefGraph::xrefNodeByBlockId(const OdDbObjectId& id) const
{
  for (int i = numNodes() - 1; i >= 0; --i)
    if (xrefNode(i)->btrId() == id) return xrefNode(i);
  return nullptr;
}

OdDbXrefGraphNode* OdDbXrefGraph::xrefNodeByDatabase(const OdDbDatabase* database) const
{
  // Null is compared like any other value and finds a node whose database is null.
  for (int i = numNodes() - 1; i >= 0; --i)
    if (xrefNode(i)->database() == database) return xrefNode(i);
  return nullptr;
}

void OdDbXrefGraph::buildFromDatabase(OdDbDatabase* database, OdDbXrefGraph& graph)
{
  if (!database) throw OdError(eNoDatabase);
  graph.clearAll();
  OdDbXrefGraphNodePtr root = OdDbXrefGraphNode::createObject();
  root->setDatabase(database);
  root->setName(drawingName(database->getFilename()));
  // Added before the others because rootNode is the first in the list, and edges from it give the
  // first-level mark.
  graph.addNode(root.get());

  OdDbObjectPtr tableObject = database->getBlockTableId().openObject(OdDbObject::kForRead);
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(tableObject.get());
  if (table.isNull()) {
    // No table to open leaves a graph of just the root.
    if (tableObject.isNull()) return;
    throw OdError_NotThatKindOfClass(tableObject->isA(), OdDbBlockTable::desc());
  }
  // A pass of its own: the next one raises the flag on nested blocks that may come later in the
  // table, and lowering it there would undo that.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbBlockTableRecordPtr block = asBlock(it->getRecord(OdDbObject::kForRead));
    if (!block.isNull() && block->isFromXrefAttach()) implOf(block.get())->setFlagBit(kOdDbBlockReferenced, false);
  }
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbBlockTableRecordPtr block = asBlock(it->getRecord(OdDbObject::kForRead));
    if (block.isNull() || !block->isFromXrefAttach()) continue;
    // An earlier record may have listed this block as nested and added its node already.
    OdDbXrefGraphNode* node = graph.xrefNodeByBlockId(block->objectId());
    if (!node) node = addXrefNode(graph, block.get());
    bool keepsAny = false;
    const bool live = noteLiveReferences(block.get(), keepsAny);
    if (keepsAny) {
      node->setXrefStatus(block->xrefStatus());
      // A resolved reference hangs from the root only if one of its block references is live; in
      // any other status, erased ones are enough. With no entries in the list there is no root
      // edge, though the node stays in the graph.
      if (node->xrefStatus() != OdDbBlockTableRecord::kXrfResolved || live) root->addReferenceTo(node);
    }
    OdArray<OdDbObjectId> nested;
    block->getNestedXrefIds(nested);
    for (const OdDbObjectId& id : nested) {
      OdDbXrefGraphNode* child = graph.xrefNodeByBlockId(id);
      if (!child) {
        OdDbObjectPtr object;
        // A nested id that cannot be opened is skipped and the rest are still added.
        if (id.openObjectResult(object, OdDbObject::kForRead) != eOk) continue;
        OdDbBlockTableRecordPtr nestedBlock = asBlock(object);
        // Liveness passes down from the parent, since the nested block may have no live reference
        // of its own.
        if (live) implOf(nestedBlock.get())->setFlagBit(kOdDbBlockReferenced, true);
        child = addXrefNode(graph, nestedBlock.get());
      }
      // References that lead back to one another become a cycle here, which findCycles can report.
      node->addReferenceTo(child);
    }
  }
}
