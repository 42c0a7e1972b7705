// OdDbMInsertBlock: the insert of a block in rows and columns.
#pragma once
#include "database/blocks/OdDbBlockReference.h"

class OdDbMInsertBlock : public OdDbBlockReference
{
public:
  KIT_RX_DECLARE(OdDbMInsertBlock);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbMInsertBlock(OdDbObjectImpl* impl);
  ~OdDbMInsertBlock() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMInsertBlock> OdDbMInsertBlockPtr;
