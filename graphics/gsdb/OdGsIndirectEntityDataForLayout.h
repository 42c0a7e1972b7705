// OdGsIndirectEntityDataForLayout: the layout data of the drawing databases' accessor. It
// keeps no state.
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataForLayout.h"

class OdGsIndirectEntityDataForLayout : public OdGiIndirectEntityDataForLayout
{
public:
  int dataVersion() const override { return 1; }
  OdDbStub* blockTableRecordId(const OdRxObject* layout) const override;
  bool isModelLayout(const OdRxObject* layout) const override;
  bool psLtScale(const OdRxObject* layout) const override;
};
