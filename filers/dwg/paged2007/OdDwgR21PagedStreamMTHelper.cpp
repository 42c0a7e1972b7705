// OdDwgR21PagedStreamMTHelper: an own position over a shared section stream.
#include "filers/dwg/paged2007/OdDwgR21PagedStreamMTHelper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Gives one reader its own position over a section that others read too. Reads go to the section's
// readAt, which leaves the section's position alone, and the write calls throw.
KIT_RX_DEFINE_DYNAMIC(OdDwgR21PagedStreamMTHelper, OdStreamBuf);

OdDwgR21PagedStreamMTHelper::OdDwgR21PagedStreamMTHelper() = default;
OdDwgR21PagedStreamMTHelper::~OdDwgR21PagedStreamMTHelper() = default;

OdDwgR21PagedStreamMTHelperPtr OdDwgR21PagedStreamMTHelper::createNew(OdDwgR21PagedStream* section)
{
  if (!section) throw OdError(eInvalidInput);
  OdDwgR21PagedStreamMTHelperPtr helper = OdRxObjectImpl<OdDwgR21PagedStreamMTHelper>::createObject();
  helper->m_pSection = section;
  // Must happen before parallel reading begins: from here on the section drops no loaded page, so
  // the bytes one helper is copying cannot be released by another's read.
  section->shareWithReaders();
  return helper;
}

OdUInt64 OdDwgR21PagedStreamMTHelper::length() { return m_pSection->length(); }

OdUInt64 OdDwgR21PagedStreamMTHelper::seek(OdInt64 offset, OdInt32 origin)
{
  m_position = OdDwgR21PagedStream::seekTarget(offset, origin, m_position, length());
  return m_position;
}

OdUInt8 OdDwgR21PagedStreamMTHelper::getByte()
{
  OdUInt8 value = 0;
  getBytes(&value, 1);
  return value;
}

void OdDwgR21PagedStreamMTHelper::getBytes(void* buffer, OdUInt32 count)
{
  m_pSection->readAt(m_position, buffer, count);
  // Reached only when readAt succeeded, so a failed read leaves the position where it was.
  m_position += count;
}

void OdDwgR21PagedStreamMTHelper::putByte(OdUInt8) { throw OdError(eUnsupportedMethod); }
void OdDwgR21PagedStreamMTHelper::putBytes(const void*, OdUInt32) { throw OdError(eUnsupportedMethod); }
void OdDwgR21PagedStreamMTHelper::truncate() { throw OdError(eUnsupportedMethod); }
