// OdDbMlnDxfFilerImpl: the text DXF filer of the multiline-style library files, whose strings
// lose their trailing blanks.
#pragma once
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"

class OdDbMlnDxfFilerImpl : public OdDbAsciiDxfFilerImpl
{
public:
  KIT_RX_DECLARE(OdDbMlnDxfFilerImpl);
  void readString(OdString& value) override;
  using OdDbDxfFiler::readString;

protected:
  OdDbMlnDxfFilerImpl();
  ~OdDbMlnDxfFilerImpl() override;
};
