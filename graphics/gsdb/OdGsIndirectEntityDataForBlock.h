// OdGsIndirectEntityDataForBlock: the block-record data of the drawing databases' accessor. It
// keeps no state.
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataForBlock.h"

class OdGsIndirectEntityDataForBlock : public OdGiIndirectEntityDataForBlock
{
public:
  int dataVersion() const override { return 1; }
  bool isDependent(const OdRxObject* block) const override;
  void loadXref(const OdRxObject* block) const override;
  bool isFromXrefAttach(const OdRxObject* block) const override;
  OdRxObject* xrefDatabase(const OdRxObject* block) const override;
  ObjectIteratorPtr newObjectIterator(const OdRxObject* block, bool skipErased) const override;
  bool isLayout(const OdRxObject* block) const override;
};
