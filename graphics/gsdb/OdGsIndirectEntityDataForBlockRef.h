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
  // dictionary, walked as the reference's own draw walks it (the same boundary, none where the
  // draw clips nothing), except that a link of another class raises the wrong-class error.
  std::unique_ptr<OdGiClipBoundary> clipBoundary(const OdRxObject* reference, bool plot) const override;
  // A plain reference to a block of the database that is neither annotative nor oriented to
  // the layout, nor an external reference whose draw shows the stand-in.
  bool drawsAsData(const OdRxObject* reference) const override;
  void arrayParams(const OdRxObject* reference, double& rowSpacing, double& columnSpacing, OdUInt16& rows,
                   OdUInt16& columns) const override;
};
