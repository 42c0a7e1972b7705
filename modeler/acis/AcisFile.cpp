// The File: reading, writing in the version read, clearing.
#include "modeler/acis/AcisFile.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFileReader.h"

namespace ACIS {

File::File() { clear(); }

File::~File() = default;

void File::clear()
{
  m_source.clear();
  m_ownText.clear();
  m_tokens.clear();
  m_byReadNumber.clear();
  m_entities.clear();
  m_entities.reserve(512);
  m_headerEnd = m_trailerBegin = 0;
  m_addedAsmHeader = m_binary = m_numbered = m_readFromData = false;
  m_version = 400;
  m_recordCount = 0;
  m_bodyCount = 1;
  m_flags = 0;
  m_productId.clear();
  m_acisVersion.clear();
  m_date.clear();
  m_unitScale = 1.0;
  m_normalTolerance = 1e-10;
  m_absTolerance = 1e-7;
  m_faceNumbers.clear();
  m_edgeNumbers.clear();
  m_vertexNumbers.clear();
}

void File::setEntityNumbersToPositions()
{
  for (std::size_t i = 0; i < m_entities.size(); ++i) m_entities[i]->number = std::int32_t(i);
}

bool File::read(const void* data, std::size_t size, std::uint32_t* word, bool singleBody)
{
  clear();
  m_errorCode = 0;
  m_error.clear();
  if (size < 15) return true;
  try {
    if (size > 0x7FFFFFF0u) throw ABException(ABException::kNotSupported, "a data set of 2 GB or more");
    m_source.assign(static_cast<const char*>(data), size);
    FileReader(*this, singleBody).read();
    m_readFromData = true;
    rebuildSubentityLists();
  } catch (const ABException& e) {
    clear();
    m_errorCode = e.code();
    m_error = e.what();
    return false;
  } catch (const std::bad_alloc&) {
    clear();
    m_errorCode = ABException::kNotEnoughMemory;
    m_error = ABException::message(m_errorCode);
    return false;
  }
  if (word) *word = (m_binary ? kSab : kSat) | (std::uint32_t(m_version) & kVersionMask);
  return true;
}

Entity* File::entityAt(std::int64_t position) const
{
  if (position < 0 || std::uint64_t(position) >= m_entities.size()) return nullptr;
  return m_entities[std::size_t(position)].get();
}

Entity* File::firstBody() const
{
  for (const auto& e : m_entities)
    if (e->kind == RecordKind::kBody) return e.get();
  return nullptr;
}

std::string File::tokenBytes(const Token& token) const
{
  const std::string& text = token.ownText ? m_ownText : m_source;
  return text.substr(token.offset, token.length);
}

bool File::write(std::string& out, std::uint32_t word) const
{
  m_errorCode = 0;
  m_error.clear();
  const std::int32_t version = (word & kVersionMask) ? std::int32_t(word & kVersionMask) : m_version;
  const bool binary = (word & kSab) != 0;
  const bool numbered = !binary && (word & kNumbered) != 0;
  if (!m_readFromData) {
    m_errorCode = ABException::kNotSupported;
    m_error = std::string(ABException::message(m_errorCode)) + ": writing a model that was not read";
    return false;
  }
  if (version != m_version || binary != m_binary) {
    try {
      return writeConverted(out, version, binary, numbered);
    } catch (const ABException& e) {
      out.clear();
      m_errorCode = e.code();
      m_error = e.what();
      return false;
    } catch (const std::bad_alloc&) {
      out.clear();
      m_errorCode = ABException::kNotEnoughMemory;
      m_error = ABException::message(m_errorCode);
      return false;
    }
  }
  out.clear();
  out.reserve(m_source.size() + 64);
  out.append(m_source, 0, m_headerEnd);
  // The asmheader this reader placed first (not read) is not written; neither is one below
  // version 20800.
  const bool skipHeader = m_addedAsmHeader || m_version < 20800;
  const std::int32_t shift = skipHeader ? 1 : 0;
  std::int32_t written = 0;
  char text[32];
  for (const auto& e : m_entities) {
    if (skipHeader && e->kind == RecordKind::kAsmHeader && e->number == 0) continue;
    // Record numbers as the word asks: the ones read are dropped or renumbered, missing ones
    // are put in front.
    if (numbered && (e->tokenBegin == e->tokenEnd || m_tokens[e->tokenBegin].kind != Token::kSatRecordNumber)) {
      std::snprintf(text, sizeof(text), "-%d ", int(written));
      out += text;
    }
    for (std::uint32_t i = e->tokenBegin; i < e->tokenEnd; ++i) {
      const Token& t = m_tokens[i];
      const char* bytes = m_source.data() + t.offset;
      if (t.kind == Token::kRef) {
        const std::int32_t read = m_binary ? std::int32_t(std::uint32_t(static_cast<unsigned char>(bytes[1])) |
                                                          std::uint32_t(static_cast<unsigned char>(bytes[2])) << 8 |
                                                          std::uint32_t(static_cast<unsigned char>(bytes[3])) << 16 |
                                                          std::uint32_t(static_cast<unsigned char>(bytes[4])) << 24)
                                           : std::int32_t(std::strtol(bytes + 1, nullptr, 10));
        const Entity* entity = read >= 0 && std::size_t(read) < m_byReadNumber.size() ? m_byReadNumber[std::size_t(read)] : nullptr;
        const std::int32_t target = entity ? entity->number - shift : read;
        if (target != read) {
          if (m_binary) {
            out += char(Token::kRef);
            for (int b = 0; b < 4; ++b) out += char((std::uint32_t(target) >> (8 * b)) & 0xFF);
          } else {
            std::snprintf(text, sizeof(text), "$%d", int(target));
            out += text;
            out.append(bytes + t.length, t.sepLength);
          }
          continue;
        }
      } else if (t.kind == Token::kSatRecordNumber && !numbered) {
        continue;
      } else if (t.kind == Token::kSatRecordNumber && std::strtol(bytes + 1, nullptr, 10) != written) {
        std::snprintf(text, sizeof(text), "-%d", int(written));
        out += text;
        out.append(bytes + t.length, t.sepLength);
        continue;
      }
      out.append(bytes, t.length + t.sepLength);
    }
    ++written;
  }
  out.append(m_source, m_trailerBegin, std::string::npos);
  return true;
}

}  // namespace ACIS
