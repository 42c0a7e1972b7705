// OdProxy2OrigDxfFiler: reads or writes the DXF-coded data of one proxy record. Its streams
// are a proxy filer of the record's own (the record's version, so that texts are coded as the
// record's data was made): texts in the record's string stream from version 26 on, inline
// before; ids in the record's reference list.
#pragma once
#include "filers/dwg/OdProxyDxfFiler.h"

class OdDwgProxyFiler;

class OdProxy2OrigDxfFiler : public OdProxyDxfFiler
{
public:
  OdProxy2OrigDxfFiler();
  ~OdProxy2OrigDxfFiler() override;

  // The low half of the record's version word, the high half in maintenance.
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override;

  // Reading the record's data (its dataBits bits) and, when it has any, its strings; the
  // references from the first.
  void openForRead(OdDbDatabase* database, OdProxyStuff* record);
  // Writing into the record's data, strings and references (emptied first).
  void openForWrite(OdDbDatabase* database, OdProxyStuff* record);
  // Writing: the end mark, then the bit and byte lengths of data and strings go into the
  // record (no strings when they went inline). Reading: the streams end.
  void finish() override;
  // Bits of the data stream not read yet (0 when not reading).
  OdUInt64 bitsLeft() const;

private:
  OdProxyStuff* m_pRecord = nullptr;
  OdSmartPtr<OdDwgProxyFiler> m_pStreams;
  bool m_bStringsApart = false;
};
