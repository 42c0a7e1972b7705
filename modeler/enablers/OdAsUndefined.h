// OdAsUndefined: the AutoSurf surface record of the undefined type (code 0).
#pragma once
#include "modeler/enablers/OdAsSurface.h"

class OdAsUndefined : public OdAsSurface
{
public:
  OdInt16 type() const override { return kAsUndefined; }
  OdResult readDwg(OdDbDwgFiler* filer) override;
  void writeDwg(OdDbDwgFiler* filer) const override;
  OdResult readDxf(OdDbDxfFiler* filer) override;
  void writeDxf(OdDbDxfFiler* filer) const override;

  OdInt16 int74 = 0;
  OdInt16 int75 = 0;
  double val41 = 0.0;
};
