// ExPageController: pages in a temporary file.
#include "frontend/ExPageController.h"

#include <vector>

#include "runtime/OdMemoryStream.h"

ExPageController::ExPageController() : m_file(std::tmpfile()) {}

ExPageController::~ExPageController()
{
  if (m_file) std::fclose(m_file);
}

bool ExPageController::write(OdUInt32& key, OdStreamBuf* stream)
{
  if (!m_file || !stream) return false;
  OdUInt64 length = stream->length();
  if (std::fseek(m_file, 0, SEEK_END) != 0) return false;
  long position = std::ftell(m_file);
  if (position < 0 || OdUInt64(position) > 0xFFFFFFFFull || length > 0xFFFFFFFFull) return false;
  std::vector<OdUInt8> data{};
  data.resize(size_t(length));
  stream->seek(0, kOdSeekFromStart);
  if (length) stream->getBytes(data.data(), OdUInt32(length));
  OdUInt8 head[4] = {OdUInt8(length), OdUInt8(length >> 8), OdUInt8(length >> 16), OdUInt8(length >> 24)};
  if (std::fwrite(head, 1, 4, m_file) != 4 || (!data.empty() && std::fwrite(data.data(), 1, data.size(), m_file) != data.size()) ||
      std::fflush(m_file) != 0)
    return false;
  key = OdUInt32(position);
  return true;
}

OdStreamBufPtr ExPageController::read(OdUInt32 key)
{
  if (!m_file || std::fseek(m_file, 0, SEEK_END) != 0) return OdStreamBufPtr();
  long end = std::ftell(m_file);
  OdUInt8 head[4];
  if (end < 0 || OdUInt64(key) + 4 > OdUInt64(end) || std::fseek(m_file, long(key), SEEK_SET) != 0 ||
      std::fread(head, 1, 4, m_file) != 4)
    return OdStreamBufPtr();
  OdUInt32 length = OdUInt32(head[0]) | OdUInt32(head[1]) << 8 | OdUInt32(head[2]) << 16 | OdUInt32(head[3]) << 24;
  // The length is checked against what the file holds before anything is allocated.
  if (OdUInt64(key) + 4 + length > OdUInt64(end)) return OdStreamBufPtr();
  std::vector<OdUInt8> data(length);
  if (length && std::fread(data.data(), 1, length, m_file) != length) return OdStreamBufPtr();
  OdMemoryStreamPtr page = OdMemoryStream::createNew();
  if (length) page->putBytes(data.data(), length);
  page->rewind();
  return OdStreamBufPtr(page.get());
}
