// A DWG bit stream that files as a drawing file of the given version, for the tests of
// DWG records.
#pragma once
#include "filers/dwg/OdDwgStream.h"

class FileBitStream : public OdDwgStream
{
public:
  int m_version = 23;
  FilerType filerKind() const override { return kFileFiler; }
  OdInt32 fileVersion(OdInt32* maintenance) const override
  {
    if (maintenance) *maintenance = 0;
    return m_version;
  }
};
