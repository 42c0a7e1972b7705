// A DWG bit stream that files as a drawing file of the given version, for the tests of
// DWG records.
#pragma once
#include "database/objects/OdDbObject.h"
#include "filers/dwg/OdDwgStream.h"
#include "runtime/OdStaticRxObject.h"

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

// The object's DWG fields written as a file of the version into bytes; the bits written.
inline OdUInt32 writeFileBits(const OdDbObject* object, int version, OdBinaryData& bytes)
{
  OdStaticRxObject<FileBitStream> out;
  out.m_version = version;
  out.openForWrite(bytes);
  object->writeDwgFields(&out);
  return OdUInt32(out.tellBits());
}

// The object's DWG fields written as a file of the version and read into the twin.
inline OdResult readFileBitsInto(const OdDbObject* from, OdDbObject* to, int version)
{
  OdBinaryData bytes;
  const OdUInt32 bits = writeFileBits(from, version, bytes);
  OdStaticRxObject<FileBitStream> in;
  in.m_version = version;
  in.openForRead(bytes, bits);
  return to->readDwgFields(&in);
}
