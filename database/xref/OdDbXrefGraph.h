// OdDbXrefGraph: the external-reference graph of a drawing: the drawing as the root, one node
// per external-reference block record, an edge from the root to each reference that is in use
// or not resolved, and from each reference to the nested references it holds. The resolution
// searches it for circular references; detaching asks it whether a reference is nested only.
#pragma once
#include "database/xref/OdDbGraph.h"
#include "database/xref/OdDbXrefGraphNode.h"

class OdDbXrefGraph : public OdDbGraph
{
public:
  OdDbXrefGraph();
  ~OdDbXrefGraph() override;

  int numXrefNodes() const { return numNodes(); }
  OdDbXrefGraphNode* xrefNode(int index) const { return static_cast<OdDbXrefGraphNode*>(node(index)); }
  OdDbXrefGraphNode* hostDwg() const { return static_cast<OdDbXrefGraphNode*>(rootNode()); }
  // The last node of that name (letter case counts), block record or drawing; null when none.
  // The graph keeps the node alive.
  OdDbXrefGraphNode* xrefNodeByName(const OdString& name) const;
  OdDbXrefGraphNode* xrefNodeByBlockId(const OdDbObjectId& id) const;
  OdDbXrefGraphNode* xrefNodeByDatabase(const OdDbDatabase* database) const;

  // Fills the graph from the drawing's block table, and sets or clears the has-live-references
  // state of every external-reference block record on the way. OdError eNoDatabase for null.
  static void buildFromDatabase(OdDbDatabase* database, OdDbXrefGraph& graph);
};
