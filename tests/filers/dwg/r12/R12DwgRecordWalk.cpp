// The entity records of an R12 DWG file walked by their lengths.
#include "tests/filers/dwg/r12/R12DwgRecordWalk.h"
#include <cstdint>

namespace {
uint32_t headerField(const std::string& b, size_t at)
{
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
  return v;
}

std::string walkRecords(const std::string& file, uint32_t from, uint32_t to)
{
  uint32_t at = from;
  while (at < to) {
    if (to - at < 4) return "a record cut off at " + std::to_string(at);
    const uint32_t length = uint8_t(file[at + 2]) | (uint32_t(uint8_t(file[at + 3])) << 8);
    if (length < 8) return "a record of length " + std::to_string(length) + " at " + std::to_string(at);
    at += length;
  }
  if (at != to) return "the records pass their section's end " + std::to_string(to);
  return std::string();
}
}  // namespace

std::string r12RecordChainFault(const std::string& file)
{
  if (file.size() < 0x2C) return "no header";
  const uint32_t entitiesStart = headerField(file, 0x14), entitiesEnd = headerField(file, 0x18);
  const uint32_t blocksStart = headerField(file, 0x1C), blocksSize = headerField(file, 0x20) & 0x3FFFFFFF;
  if (entitiesStart > entitiesEnd || entitiesEnd > file.size() || uint64_t(blocksStart) + blocksSize > file.size())
    return "sections past the end of the file";
  const std::string entities = walkRecords(file, entitiesStart, entitiesEnd);
  if (!entities.empty()) return "entities: " + entities;
  const std::string blocks = walkRecords(file, blocksStart, blocksStart + blocksSize);
  return blocks.empty() ? blocks : "blocks: " + blocks;
}
