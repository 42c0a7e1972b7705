// OdGsIndirectEntityDataForBlockRef: the block-reference data of the drawing databases'
// accessor, for block references and multiple inserts alike. It keeps no state.
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataForMInsert.h"

class OdGsIndirectEntityDataForBlockRef : public OdGiIndirectEntityDataForMInsert
{
public:
  int dataVersion() const override { return 1; }
  OdDbStub* blockTableRecordId(const OdRxObject* reference) const override;
  OdGeMatrix3d blockTransform(const OdRxObject* reference) const override;
  AttribIteratorPtr newAttribIterator(const OdRxObject* reference, bool skipErased) const override;
  // From the "SPATIAL" filter in the "ACAD_FILTER" dictionary of the reference's extension
  // dictionary.
  std::unique_ptr<OdGiClipBoundary> clipBoundary(const OdRxObject* reference, bool plot) const override;
  void arrayParams(const OdRxObject* reference, double& rowSpacing, double& columnSpacing, OdUInt16& rows,
                   OdUInt16& columns) const override;
};
