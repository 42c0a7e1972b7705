// The File: reading, writing in the version read, clearing.
#include "modeler/acis/AcisFile.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFileReader.h"
#include "modeler/acis/AcisTokenText.h"
#include "modeler/acis/AcisTokenWriter.h"

namespace ACIS {

File::File() { clear(); }

void File::clear()
{
  clearBrep();
  m_source.clear();
  m_ownText.clear();
  m_tokens.clear();
  m_byReadNumber.clear();
  m_entities.clear();
  m_entities.reserve(512);
  m_headerEnd = m_trailerBegin = m_scaleBegin = m_scaleEnd = 0;
  m_addedAsmHeader = m_binary = m_numbered = m_readFromData = false;
  m_version = 400;
  m_recordCount = 0;
  m_bodyCount = 1;
  m_flags = 0;
  m_productId.clear();
  m_acisVersion.clear();
  m_date.clear();
  m_unitScale = m_readUnitScale = 1.0;
  m_normalTolerance = 1e-10;
  m_absTolerance = 1e-7;
  m_faceNumbers.clear();
  m_edgeNumbers.clear();
  m_vertexNumbers.clear();
  m_subtypes.clear();
  m_subtypesIndexed = false;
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
    m_readGeometryCounts = m_geometryCounts;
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

bool File::hasGeometryCount(const Entity& entity)
{
  const RecordCategory category = recordCategory(entity.kind);
  return category == RecordCategory::kCurve || category == RecordCategory::kSurface;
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

std::int32_t File::refIndex(const Token& token) const
{
  const char* bytes = m_source.data() + token.offset;
  return m_binary ? tokentext::le32(bytes + 1) : tokentext::satRefIndex(bytes, token.length);
}

bool File::subtypeAt(std::int32_t number, const Entity** record, std::uint32_t* token) const
{
  indexSubtypes();
  if (number < 0 || std::size_t(number) >= m_subtypes.size()) return false;
  *record = m_subtypes[std::size_t(number)].record;
  *token = m_subtypes[std::size_t(number)].token;
  return true;
}

std::int32_t File::subtypesBefore(std::uint32_t token) const
{
  indexSubtypes();
  const auto at = std::lower_bound(m_subtypes.begin(), m_subtypes.end(), token,
                                   [](const SubtypeAt& s, std::uint32_t t) { return s.token < t; });
  return std::int32_t(at - m_subtypes.begin());
}

std::string File::subtypeName(std::uint32_t token) const
{
  if (token + 1 >= m_tokens.size()) return std::string();
  std::string name = tokenBytes(m_tokens[token + 1]);
  if (m_binary) name = name.size() >= 2 ? name.substr(2) : std::string();
  return name;
}

std::uint32_t File::subtypeEnd(std::int32_t number) const
{
  indexSubtypes();
  return number < 0 || std::size_t(number) >= m_subtypes.size() ? 0 : m_subtypes[std::size_t(number)].end;
}

void File::indexSubtypes() const
{
  if (!m_subtypesIndexed) {
    // Every "{" whose name is not "ref", in the order of the data set, with its matching "}"
    // (the record's end for one left open).
    m_subtypesIndexed = true;
    std::vector<std::size_t> open;
    const std::size_t none = std::size_t(-1);
    for (const std::unique_ptr<Entity>& e : m_entities) {
      open.clear();
      for (std::uint32_t t = e->fieldBegin; t + 1 < e->tokenEnd; ++t) {
        if (m_tokens[t].kind == Token::kSubEnd && !open.empty()) {
          if (open.back() != none) m_subtypes[open.back()].end = t;
          open.pop_back();
        }
        if (m_tokens[t].kind != Token::kSubBegin) continue;
        if (tokentext::equalsIgnoringCase(subtypeName(t), "ref")) {
          open.push_back(none);
          continue;
        }
        open.push_back(m_subtypes.size());
        m_subtypes.push_back(SubtypeAt{t, e->tokenEnd, e.get()});
      }
    }
    std::sort(m_subtypes.begin(), m_subtypes.end(), [](const SubtypeAt& a, const SubtypeAt& b) { return a.token < b.token; });
  }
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
  if (version != m_version || binary != m_binary || m_geometryCounts != m_readGeometryCounts) {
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
  writeAsRead(out, numbered, nullptr);
  return true;
}

bool File::setUnitScale(double scale)
{
  // (-1: the data gives no unit.)
  if (scale != -1.0 && (!std::isfinite(scale) || scale <= 0)) return false;
  m_unitScale = scale;
  return true;
}

void File::appendHeaderFrom(std::string& out, std::size_t from) const
{
  if (m_scaleEnd <= m_scaleBegin || m_unitScale == m_readUnitScale || from > m_scaleBegin) {
    out.append(m_source, from, m_headerEnd - from);
    return;
  }
  out.append(m_source, from, m_scaleBegin - from);
  std::string scale;
  TokenWriter w(scale, m_binary, m_version, m_absTolerance);
  w.writeDouble(m_unitScale);
  if (!m_binary && !scale.empty() && scale.back() == ' ') scale.pop_back();
  out += scale;
  out.append(m_source, m_scaleEnd, m_headerEnd - m_scaleEnd);
}

void File::writeAsRead(std::string& out, bool numbered, const std::vector<std::uint8_t>* keep, const TokenEdits* edits) const
{
  out.clear();
  out.reserve(m_source.size() + 64);
  // The asmheader this reader placed first (not read) is not written; one read is, whatever
  // the version (the record count counted it).
  const bool skipHeader = m_addedAsmHeader;
  std::vector<std::int32_t> numbers(m_entities.size(), -1);
  std::int32_t count = 0, lastBody = -1;
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    const Entity& e = *m_entities[i];
    if ((skipHeader && e.kind == RecordKind::kAsmHeader && i == 0) || (keep && !(*keep)[i])) continue;
    if (e.kind == RecordKind::kBody) lastBody = count;
    numbers[i] = count++;
  }
  // A SAT count larger than the records read (the reader went on to the end marker) is written
  // as the number of records, so that the data set written takes no count it cannot hold.
  const std::int32_t read = std::int32_t(m_entities.size()) - (m_addedAsmHeader ? 1 : 0);
  const bool countMatches = m_binary || m_recordCount == 0 || m_recordCount == read;
  if (edits) count += std::int32_t(edits->appended.size());
  if (!keep && countMatches && (!edits || edits->appended.empty())) {
    appendHeaderFrom(out, 0);
  } else if (m_binary) {
    out.append(m_source, 0, 15);
    for (std::int32_t v : {m_version, 0, lastBody + 1, m_flags})
      for (int b = 0; b < 4; ++b) out += char((std::uint32_t(v) >> (8 * b)) & 0xFF);
    appendHeaderFrom(out, 31);
  } else {
    char counts[64];
    const std::int32_t bodies = keep ? lastBody + 1 : m_bodyCount;
    std::snprintf(counts, sizeof(counts), "%d %d %d %d ", int(m_version), int(m_recordCount ? count : 0), int(bodies), int(m_flags));
    out += counts;
    appendHeaderFrom(out, m_countsEnd);
  }
  writeRecordsAsRead(out, numbers, numbered, edits);
  out.append(m_source, m_trailerBegin, std::string::npos);
}

void File::writeRecordsAsRead(std::string& out, const std::vector<std::int32_t>& numbers, bool numbered, const TokenEdits* edits) const
{
  char text[32];
  std::int32_t written = -1;
  // Appended records are numbered after the records written.
  std::int32_t appendedBase = 0;
  for (std::int32_t n : numbers) appendedBase = std::max(appendedBase, n + 1);
  for (std::size_t k = 0; k < m_entities.size(); ++k) {
    if (numbers[k] < 0) continue;
    const Entity* e = m_entities[k].get();
    written = numbers[k];
    // Record numbers as the word asks: the ones read are dropped or renumbered, missing ones
    // are put in front.
    if (numbered && (e->tokenBegin == e->tokenEnd || m_tokens[e->tokenBegin].kind != Token::kSatRecordNumber)) {
      std::snprintf(text, sizeof(text), "-%d ", int(written));
      out += text;
    }
    for (std::uint32_t i = e->tokenBegin; i < e->tokenEnd; ++i) {
      const Token& t = m_tokens[i];
      const char* bytes = m_source.data() + t.offset;
      if (edits) {
        const auto replaced = edits->bytes.find(i);
        if (replaced != edits->bytes.end()) {
          out += replaced->second;
          continue;
        }
      }
      if (t.kind == Token::kRef) {
        const std::int32_t read = refIndex(t);
        const Entity* entity = read >= 0 && std::size_t(read) < m_byReadNumber.size() ? m_byReadNumber[std::size_t(read)] : nullptr;
        bool moved = false;
        std::int32_t appended = -1;
        if (edits) {
          const auto edit = edits->refs.find(i);
          moved = edit != edits->refs.end();
          if (moved) entity = edit->second;
          const auto toAppended = edits->toAppended.find(i);
          if (toAppended != edits->toAppended.end()) appended = appendedBase + toAppended->second;
        }
        // A record not written is referred to as none, as is none given by an edit.
        const std::int32_t target = appended >= 0 ? appended : entity ? numbers[std::size_t(entity->number)] : moved ? -1 : read;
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
  }
  if (!edits) return;
  const auto linked = [&](const Link& link) {
    return link.entity ? numbers[std::size_t(link.entity->number)] : link.appended >= 0 ? appendedBase + link.appended : -1;
  };
  for (std::size_t k = 0; k < edits->appended.size(); ++k) {
    const AppendedAttribute& a = edits->appended[k];
    if (numbered && !m_binary) {
      std::snprintf(text, sizeof(text), "-%d ", int(appendedBase + std::int32_t(k)));
      out += text;
    }
    TokenWriter w(out, m_binary, m_version, m_absTolerance);
    w.writeKeyword(a.keyword);
    w.writePointer(-1);
    if (m_version >= 700) w.writeLong(-1);
    w.writePointer(linked(a.next));
    w.writePointer(linked(a.previous));
    w.writePointer(a.owner ? numbers[std::size_t(a.owner->number)] : -1);
    for (std::int32_t v : a.integers) w.writeLong(v);
    for (double v : a.reals) w.writeDouble(v);
    w.writeTerminator();
  }
}

}  // namespace ACIS
