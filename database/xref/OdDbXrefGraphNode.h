// OdDbXrefGraphNode: a node of the external-reference graph (OdDbXrefGraph): the name, block
// record and status of one external reference; its data is the reference's drawing (the host
// drawing for the root), null while that drawing is not loaded.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "database/xref/OdDbGraphNode.h"
#include "runtime/OdString.h"

class OdDbDatabase;

class OdDbXrefGraphNode : public OdDbGraphNode
{
public:
  KIT_RX_DECLARE(OdDbXrefGraphNode);

  OdDbXrefGraphNode();
  ~OdDbXrefGraphNode() override;

  OdString name() const { return m_name; }
  void setName(const OdString& name) { m_name = name; }
  // The external-reference block record; null for the root.
  OdDbObjectId btrId() const { return m_btrId; }
  void setBtrId(const OdDbObjectId& id) { m_btrId = id; }
  OdDbDatabase* database() const { return static_cast<OdDbDatabase*>(data()); }
  void setDatabase(OdDbDatabase* database) { setData(database); }
  // An OdDbBlockTableRecord::XrefStatus value; the root keeps 0.
  int xrefStatus() const { return m_status; }
  void setXrefStatus(int status) { m_status = status; }

private:
  OdString m_name;
  OdDbObjectId m_btrId;
  OdInt32 m_status = 0;
};
typedef OdSmartPtr<OdDbXrefGraphNode> OdDbXrefGraphNodePtr;
