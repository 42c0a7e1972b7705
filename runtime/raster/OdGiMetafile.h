// OdGiMetafile: a Windows or enhanced metafile handed to the conveyor's metafile operation, as
// the bytes of its file form. An implementation holding the bytes in memory gives them in place;
// one that does not answers a null data() and copies them on request.
#pragma once
#include "runtime/OdRxObject.h"

class OdGiMetafile : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiMetafile);
  // The byte count of the metafile.
  virtual OdUInt32 dataSize() const = 0;
  // The bytes in memory (dataSize() of them), or null when they are not held so.
  virtual const OdUInt8* data() const = 0;
  // Copies the dataSize() bytes into the buffer.
  virtual void copyData(OdUInt8* buffer) const = 0;
};
typedef OdSmartPtr<OdGiMetafile> OdGiMetafilePtr;
