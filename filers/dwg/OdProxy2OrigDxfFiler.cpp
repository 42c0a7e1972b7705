// OdProxy2OrigDxfFiler: DXF groups in a proxy record.
#include "filers/dwg/OdProxy2OrigDxfFiler.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dwg/OdDwgProxyFiler.h"
#include "runtime/OdRxObjectImpl.h"

OdProxy2OrigDxfFiler::OdProxy2OrigDxfFiler() = default;

OdProxy2OrigDxfFiler::~OdProxy2OrigDxfFiler() = default;

OdInt32 OdProxy2OrigDxfFiler::fileVersion(OdInt32* maintenance) const
{
  const OdUInt32 word = m_pRecord ? m_pRecord->m_versionWord : 0;
  if (maintenance) *maintenance = OdInt32(word >> 16);
  return OdInt32(word & 0xFFFF);
}

void OdProxy2OrigDxfFiler::openForRead(OdDbDatabase* database, OdProxyStuff* record)
{
  m_pRecord = record;
  m_pStreams = OdRxObjectImpl<OdDwgProxyFiler>::createObject(database, record);
  m_bStringsApart = !record->m_strings.isEmpty();
  m_pStreams->openForRead(record->m_data, record->m_dataBits, m_bStringsApart ? &record->m_strings : nullptr,
                          record->m_stringBits);
  OdDwgStream* strings = m_pStreams->stringStream();
  open(database, m_pStreams.get(), strings ? strings : m_pStreams.get(), &record->m_references, kCodeNext);
}

void OdProxy2OrigDxfFiler::openForWrite(OdDbDatabase* database, OdProxyStuff* record)
{
  m_pRecord = record;
  m_pStreams = OdRxObjectImpl<OdDwgProxyFiler>::createObject(database, record);
  m_bStringsApart = (record->m_versionWord & 0xFFFF) >= kDbRelease2007Early;
  m_pStreams->openForWrite(record->m_data, m_bStringsApart ? &record->m_strings : nullptr);
  record->m_references.clear();
  OdDwgStream* strings = m_pStreams->stringStream();
  open(database, m_pStreams.get(), strings ? strings : m_pStreams.get(), &record->m_references, kWriting);
}

void OdProxy2OrigDxfFiler::finish()
{
  if (m_pStreams.isNull()) return;
  const bool writing = state() == kWriting;
  OdProxyDxfFiler::finish();
  OdUInt32 dataBits = 0, stringBits = 0;
  m_pStreams->end(&dataBits, &stringBits);
  if (writing) {
    // The streams leave their buffers at the bytes they used.
    m_pRecord->m_dataBits = dataBits;
    m_pRecord->m_stringBits = m_bStringsApart ? stringBits : 0;
    if (!m_bStringsApart) m_pRecord->m_strings.clear();
  }
  close();
  m_pStreams.release();
}

OdUInt64 OdProxy2OrigDxfFiler::bitsLeft() const
{
  if (m_pStreams.isNull() || state() == kWriting) return 0;
  const OdUInt64 at = m_pStreams->tellBits(), end = m_pStreams->endBits();
  return end > at ? end - at : 0;
}
