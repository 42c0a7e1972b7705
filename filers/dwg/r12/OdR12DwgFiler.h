// OdR12DwgFiler: the flat filer over which R12 DWG files and their records are read: raw
// little-endian values, doubles of an exponent field of 0 or 2047 read as 0.0, handles most
// significant byte first. It is a file filer whose controller is the loader that attached
// it; its texts are in the code page of the drawing being loaded.
#pragma once
#include "filers/dwg/OdFlatFiler.h"

class OdDwgR12FileLoader;

class OdR12DwgFiler : public OdFlatFiler
{
public:
  // OdError eInvalidInput for a null stream or loader.
  void attach(OdStreamBuf* stream, OdDwgR12FileLoader* loader);

  FilerType filerKind() const override { return kFileFiler; }
  OdDbFilerController* controller() const override;
  OdDbDatabase* database() const override;
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override;

  // int16 length and the bytes in the drawing's code page; 83 for a negative length.
  OdString readString() override;
  // n bytes; the text ends at the first zero byte.
  OdString readFixedString(OdUInt32 n);
  // Passes over n bytes.
  void skip(OdUInt32 n);
  // int32 Julian day and int32 milliseconds (86,400,000 and more taken as 86,399,999).
  void readDate(OdInt32& day, OdInt32& msec);

private:
  OdString decode(const char* bytes, int count) const;
  OdDwgR12FileLoader* m_loader = nullptr;
};
