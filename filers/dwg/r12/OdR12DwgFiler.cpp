// OdR12DwgFiler: reads of R12 DWG files.
#include "filers/dwg/r12/OdR12DwgFiler.h"
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbPlainHeader.h"
#include "filers/dwg/OdError_DwgObjectImproperlyRead.h"
#include "filers/dwg/r12/OdDwgR12FileLoader.h"
#include "runtime/OdError.h"

void OdR12DwgFiler::attach(OdStreamBuf* stream, OdDwgR12FileLoader* loader)
{
  // The loader is kept as a plain pointer, so it must outlive the filer's use.
  if (!stream || !loader) throw OdError(eInvalidInput);
  setStream(stream);
  m_loader = loader;
}

OdDbFilerController* OdR12DwgFiler::controller() const { return m_loader; }
OdDbDatabase* OdR12DwgFiler::database() const { return m_loader ? m_loader->database() : nullptr; }

OdInt32 OdR12DwgFiler::fileVersion(OdInt32* maintenance) const
{
  if (maintenance) *maintenance = 0;
  return m_loader ? m_loader->version() : 0;
}

OdString OdR12DwgFiler::decode(const char* bytes, int count) const
{
  int codePage = 0;
  // The code page is looked up for each text, so a change in the drawing's header applies from the
  // next string on; without a database it is 0.
  if (OdDbDatabase* db = database()) codePage = OdDbPlainHeader(db).getDWGCODEPAGE();
  return OdString(bytes, count, codePage);
}

OdString OdR12DwgFiler::readString()
{
  const OdInt16 count = readInt16();
  // Tested before the cast to size_t, where a negative count would turn into a huge allocation.
  if (count < 0) throw OdError_DwgObjectImproperlyRead();
  if (!count) return OdString();
  std::string bytes(size_t(count), '\0');
  readBytes(&bytes[0], OdUInt32(count));
  return decode(bytes.data(), count);
}

OdString OdR12DwgFiler::readFixedString(OdUInt32 n)
{
  std::string bytes(n, '\0');
  // All n bytes are consumed even if the text ends early, which keeps the next field aligned: a
  // 32-byte field holding "A" and zeros gives one character and moves on by 32.
  if (n) readBytes(&bytes[0], n);
  const size_t end = bytes.find('\0');
  const int count = int(end == std::string::npos ? n : end);
  return count ? decode(bytes.data(), count) : OdString();
}

void OdR12DwgFiler::skip(OdUInt32 n)
{
  // The bytes are read in pieces, not jumped over, so 150 bytes go as 64, 64 and 22.
  OdUInt8 scratch[64];
  while (n) {
    const OdUInt32 part = n < sizeof scratch ? n : OdUInt32(sizeof scratch);
    readBytes(scratch, part);
    n -= part;
  }
}

void OdR12DwgFiler::readDate(OdInt32& day, OdInt32& msec)
{
  day = readInt32();
  msec = readInt32();
  if (msec >= 86400000) msec = 86399999;
}
