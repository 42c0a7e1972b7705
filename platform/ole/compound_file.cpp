// The compound file reader: header, allocation tables (with their extension chain), the mini
// stream and the directory tree of the root storage.
#include "platform/ole/compound_file.h"
#include "platform/ole/ole_bytes.h"

#include <algorithm>
#include <cstring>

namespace
{
using namespace ole_bytes;
const std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
const std::uint32_t kLastSpecial = 0xFFFFFFFA;  // numbers from here up end a chain or mark a sector
const std::uint32_t kNoEntry = 0xFFFFFFFF;


void appendNumbers(const std::vector<std::uint8_t>& bytes, std::vector<std::uint32_t>& numbers)
{
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) numbers.push_back(u32(&bytes[i]));
}
}  // namespace

bool ole_compound_file::readChain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t limit,
                                  const std::uint8_t* base, std::size_t baseSize, std::size_t unitSize,
                                  std::vector<std::uint8_t>& out) const
{
  // A chain visits each unit at most once: a unit met again is a cycle.
  std::vector<bool> visited(table.size(), false);
  std::uint32_t unit = start;
  while (out.size() < limit && unit < kLastSpecial) {
    if (unit >= table.size() || visited[unit]) return false;
    visited[unit] = true;
    const std::size_t offset = std::size_t(unit) * unitSize;
    if (offset >= baseSize) return false;
    const std::size_t take = std::min<std::size_t>(unitSize, baseSize - offset);
    out.insert(out.end(), base + offset, base + offset + take);
    unit = table[unit];
  }
  if (out.size() > limit) out.resize(std::size_t(limit));
  return true;
}

bool ole_compound_file::open(const std::uint8_t* data, std::size_t size)
{
  *this = ole_compound_file();
  if (!data || size < 512 || std::memcmp(data, kSignature, 8) != 0) return false;
  const unsigned major = u16(data + 26);
  const unsigned shift = u16(data + 30), miniShift = u16(data + 32);
  if (u16(data + 28) != 0xFFFE || (major == 3 && shift != 9) || (major == 4 && shift != 12) ||
      (major != 3 && major != 4) || miniShift != 6)
    return false;
  m_data = data;
  m_size = size;
  m_sectorSize = std::size_t(1) << shift;
  m_miniSectorSize = std::size_t(1) << miniShift;
  if (size < m_sectorSize) return false;
  const std::size_t sectors = (size - m_sectorSize + m_sectorSize - 1) / m_sectorSize;
  const std::uint8_t* body = data + m_sectorSize;
  const std::size_t bodySize = size - m_sectorSize;
  const std::uint32_t fatSectors = u32(data + 44), directoryStart = u32(data + 48);
  m_miniCutoff = u32(data + 56);
  const std::uint32_t miniFatStart = u32(data + 60), miniFatSectors = u32(data + 64);
  std::uint32_t difatSector = u32(data + 68);
  const std::uint32_t difatSectors = u32(data + 72);
  if (fatSectors > sectors || miniFatSectors > sectors || difatSectors > sectors) return false;

  // The allocation table's sectors: 109 in the header, the rest in the extension chain.
  std::vector<std::uint32_t> fatList;
  for (unsigned i = 0; i < 109 && fatList.size() < fatSectors; ++i) fatList.push_back(u32(data + 76 + 4 * i));
  const std::size_t perSector = m_sectorSize / 4 - 1;
  for (std::uint32_t n = 0; fatList.size() < fatSectors; ++n) {
    if (n >= difatSectors || difatSector >= sectors) return false;
    const std::uint8_t* p = body + std::size_t(difatSector) * m_sectorSize;
    if (std::size_t(difatSector + 1) * m_sectorSize > bodySize) return false;
    for (std::size_t i = 0; i < perSector && fatList.size() < fatSectors; ++i) fatList.push_back(u32(p + 4 * i));
    difatSector = u32(p + 4 * perSector);
  }
  m_fat.reserve(fatList.size() * (m_sectorSize / 4));
  for (std::uint32_t s : fatList) {
    if (s >= sectors || std::size_t(s + 1) * m_sectorSize > bodySize) return false;
    const std::uint8_t* p = body + std::size_t(s) * m_sectorSize;
    for (std::size_t i = 0; i < m_sectorSize / 4; ++i) m_fat.push_back(u32(p + 4 * i));
  }

  std::vector<std::uint8_t> directory;
  if (!readChain(m_fat, directoryStart, bodySize, body, bodySize, m_sectorSize, directory)) return false;
  for (std::size_t at = 0; at + 128 <= directory.size(); at += 128) {
    const std::uint8_t* p = &directory[at];
    entry e;
    const unsigned nameBytes = u16(p + 64);
    if (nameBytes > 64 || nameBytes % 2) return false;
    for (unsigned i = 0; i + 2 < nameBytes; i += 2) e.name.push_back(char16_t(u16(p + i)));
    e.type = p[66];
    e.left = u32(p + 68);
    e.right = u32(p + 72);
    e.child = u32(p + 76);
    e.start = u32(p + 116);
    // Version 3 files keep only the low half of the size (the high half may hold noise).
    e.size = major == 3 ? u32(p + 120) : (std::uint64_t(u32(p + 124)) << 32 | u32(p + 120));
    m_entries.push_back(e);
  }
  if (m_entries.empty() || m_entries[0].type != 5) return false;

  const entry& root = m_entries[0];
  if (root.size > bodySize) return false;
  if (!readChain(m_fat, root.start, root.size, body, bodySize, m_sectorSize, m_miniStream)) return false;
  if (miniFatSectors != 0) {
    std::vector<std::uint8_t> miniFatBytes;
    if (!readChain(m_fat, miniFatStart, std::uint64_t(miniFatSectors) * m_sectorSize, body, bodySize, m_sectorSize,
                   miniFatBytes))
      return false;
    appendNumbers(miniFatBytes, m_miniFat);
  }

  // The root storage's members: its tree of siblings, each entry visited once.
  std::vector<bool> seen(m_entries.size(), false);
  std::vector<std::uint32_t> pending{root.child};
  while (!pending.empty()) {
    const std::uint32_t n = pending.back();
    pending.pop_back();
    if (n == kNoEntry) continue;
    if (n >= m_entries.size() || seen[n]) return false;
    seen[n] = true;
    m_rootChildren.push_back(n);
    pending.push_back(m_entries[n].right);
    pending.push_back(m_entries[n].left);
  }
  return true;
}

std::vector<std::u16string> ole_compound_file::streamNames() const
{
  std::vector<std::u16string> names;
  for (std::uint32_t n : m_rootChildren)
    if (m_entries[n].type == 2) names.push_back(m_entries[n].name);
  return names;
}

const ole_compound_file::entry* ole_compound_file::findInRoot(const std::u16string& name) const
{
  for (std::uint32_t n : m_rootChildren)
    if (m_entries[n].type == 2 && m_entries[n].name == name) return &m_entries[n];
  return nullptr;
}

bool ole_compound_file::readStream(const std::u16string& name, std::vector<std::uint8_t>& out) const
{
  out.clear();
  const entry* e = findInRoot(name);
  if (!e) return false;
  bool read;
  if (e->size < m_miniCutoff) {
    if (e->size > m_miniStream.size()) return false;
    read = readChain(m_miniFat, e->start, e->size, m_miniStream.data(), m_miniStream.size(), m_miniSectorSize, out);
  } else {
    if (e->size > m_size) return false;
    read = readChain(m_fat, e->start, e->size, m_data + m_sectorSize, m_size - m_sectorSize, m_sectorSize, out);
  }
  if (!read || out.size() != e->size) {
    out.clear();
    return false;
  }
  return true;
}
