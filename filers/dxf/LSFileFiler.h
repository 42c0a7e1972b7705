// LSFileFiler: the text DXF filer of layer-state files. A layer state in a file names its
// layers and linetypes instead of pointing at them, so ids are neither written nor read, and
// the file's one record ends where the file ends.
#pragma once
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"

class LSFileFiler : public OdDbAsciiDxfFilerImpl
{
public:
  KIT_RX_DECLARE(LSFileFiler);
  // The multiline-style files' kind (-1): a library file, not a drawing.
  FilerType filerKind() const override;
  // Also true at the end of the stream.
  bool atEndOfObjectData() override;
  // The null id, whatever the group holds.
  OdDbObjectId readObjectId() override;
  // Writes nothing.
  void writeObjectId(int code, const OdDbObjectId& id) override;

protected:
  LSFileFiler();
  ~LSFileFiler() override;
};
