// OdDummyModelerGeometry: the kept ACIS bytes of a body read, and written back.
#include "database/modeler/OdDummyModelerGeometry.h"
#include <cstring>
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"

KIT_RX_DEFINE_DYNAMIC(OdDummyModelerGeometry, OdModelerGeometry);

namespace {
const char kPlaceholderSabSignature[] = "ACIS BinaryFile";

// Copies the stream into the bytes up to and with the SAB end marker; false when the stream
// ends first. A byte that does not go on with the word in progress, or a separator that is
// not "-", 13 or 14, starts the search at "End" again with the next byte.
bool copySabToEndMarker(OdStreamBuf* stream, std::string& bytes)
{
  static const char* const kWords[4] = {"End", "of", "ACIS", "data"};
  int word = 0;
  size_t at = 0;
  bool separator = false;  // a word is done and the next one's separator is due
  while (!stream->isEof()) {
    const char c = char(stream->getByte());
    bytes.push_back(c);
    if (separator) {
      separator = false;
      if (c == 13 || c == 14) {
        if (stream->isEof()) return false;
        bytes.push_back(char(stream->getByte()));  // the length byte, whatever it is
      } else if (c != '-') {
        word = 0;
      }
      at = 0;
      continue;
    }
    if (c != kWords[word][at]) {
      word = 0;
      at = 0;
      continue;
    }
    if (kWords[word][++at] != 0) continue;
    if (word == 3) return true;
    ++word;
    separator = true;
  }
  return false;
}
}  // namespace

OdResult OdDummyModelerGeometry::in(OdStreamBuf* stream, OdInt32* typeVersion, bool)
{
  if (stream) {
    m_rawData.clear();
    m_typeVersion = 0;
    if (stream->length() - stream->tell() >= 15) {
      char header[15];
      stream->getBytes(header, 15);
      m_rawData.assign(header, 15);
      if (std::memcmp(header, kPlaceholderSabSignature, 15) == 0) {
        OdUInt8 word[4] = {0, 0, 0, 0};
        for (OdUInt8& b : word)
          if (!stream->isEof()) b = stream->getByte();
        m_rawData.append(reinterpret_cast<const char*>(word), 4);
        const OdUInt32 version = OdUInt32(word[0]) | OdUInt32(word[1]) << 8 | OdUInt32(word[2]) << 16 |
                                 OdUInt32(word[3]) << 24;
        if (!copySabToEndMarker(stream, m_rawData)) {
          if (typeVersion) *typeVersion = 0;
          throw OdError(eObjectImproperlyRead);
        }
        m_typeVersion = OdInt32(kSab | (version & kVersionMask));
      } else {
        OdUInt32 version = 0;
        int digits = 0;
        for (; digits < 15 && header[digits] >= '0' && header[digits] <= '9'; ++digits)
          version = version * 10 + OdUInt32(header[digits] - '0');
        if (digits == 0) version = kVersionMask;
        while (!stream->isEof()) m_rawData.push_back(char(stream->getByte()));
        m_typeVersion = OdInt32(kSat | (version & kVersionMask));
      }
    }
  }
  if (typeVersion) *typeVersion = m_typeVersion;
  return eOk;
}

OdResult OdDummyModelerGeometry::out(OdStreamBuf* stream, OdInt32 typeVersion, bool) const
{
  const OdUInt32 form = OdUInt32(typeVersion) & ~kVersionMask;
  if (form != 0 && form != (OdUInt32(m_typeVersion) & ~kVersionMask)) return eOk;
  if (stream && !m_rawData.empty()) stream->putBytes(m_rawData.data(), OdUInt32(m_rawData.size()));
  return eOk;
}

bool OdDummyModelerGeometry::asksKeptForm(OdUInt32 word) const
{
  const OdUInt32 kept = OdUInt32(m_typeVersion);
  const OdUInt32 form = word & ~kVersionMask, version = word & kVersionMask;
  return (form == 0 || form == (kept & ~kVersionMask)) && (version == 0 || version == (kept & kVersionMask));
}

int OdDummyModelerGeometry::acisVersion() const
{
  return m_typeVersion > 0 ? int(OdUInt32(m_typeVersion) & kVersionMask) : 0;
}

bool OdDummyModelerGeometry::writeAcis(OdUInt32 word, std::string& out, std::string& reason) const
{
  if (m_typeVersion <= 0 || m_rawData.empty()) {
    reason = "the placeholder holds no body";
    return false;
  }
  if (!asksKeptForm(word)) {
    reason = "the placeholder keeps the body only in the form and version it was read in";
    return false;
  }
  out = m_rawData;
  return true;
}

int OdDummyModelerGeometry::edges(OdArray<OdModelerEdge>&) const { return 0; }

OdResult OdDummyModelerGeometry::dropObject(OdRxObjectPtr object)
{
  object.release();
  return eNotImplementedYet;
}
