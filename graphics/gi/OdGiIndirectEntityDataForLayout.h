// OdGiIndirectEntityDataForLayout: what the graphics system asks about a layout. The layout
// argument is the layout or a drawable that stands for it.
#pragma once
#include "graphics/gi/OdGiIndirectEntityDataBase.h"

class OdDbStub;
class OdRxObject;

class OdGiIndirectEntityDataForLayout : public OdGiIndirectEntityDataBase
{
public:
  // The layout's block (null for no layout).
  virtual OdDbStub* blockTableRecordId(const OdRxObject* layout) const = 0;
  // The layout's block is the model space of its drawing.
  virtual bool isModelLayout(const OdRxObject* layout) const = 0;
  // The layout scales linetypes by the viewports' scales (false for no layout).
  virtual bool psLtScale(const OdRxObject* layout) const = 0;
};
