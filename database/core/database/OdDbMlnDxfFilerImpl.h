// OdDbMlnDxfFilerImpl: the text DXF filer of multiline-style definition files, whose string
// values may start with blanks that are not part of the value.
#pragma once
#include "database/filers/OdDbAsciiDxfFilerImpl.h"

class OdDbMlnDxfFilerImpl : public OdDbAsciiDxfFilerImpl
{
public:
  static OdSmartPtr<OdDbMlnDxfFilerImpl> createObject();
  // The text filer's string without its leading blanks; trailing blanks stay.
  void readString(OdString& value) override;
  using OdDbAsciiDxfFilerImpl::readString;
};
typedef OdSmartPtr<OdDbMlnDxfFilerImpl> OdDbMlnDxfFilerImplPtr;
