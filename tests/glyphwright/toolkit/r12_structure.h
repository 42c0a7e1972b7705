// A structural check of DWG files of the releases R2.5 to R12, written from their record
// layout alone (no code of the toolkit's reader): the sections and tables lie in the file,
// every entity record decodes within its length, handles are unique, not null and below the
// handle seed (and, in files of ours, off those other readers take for their own records),
// polylines and attributed inserts are followed by their vertices or attributes and a SEQEND
// that names their head (a head that a jump record leads to by the jump's place), jump
// records lead into their sections, nothing of a sequence stands outside one, block addresses
// name BLOCK records (with the flag 0x40 from R10 on), and AC1009 records carry their CRCs.
// Each fault found is a line.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "glyphwright/toolkit/format/dwg_format.h"

namespace r12_structure {

struct reader
{
  const std::vector<uint8_t>& b;
  bool in(size_t at, size_t n) const { return at + n <= b.size(); }
  int32_t s16(size_t at) const { return in(at, 2) ? int16_t(b[at] | (b[at + 1] << 8)) : 0; }
  uint32_t u16(size_t at) const { return in(at, 2) ? uint32_t(b[at] | (b[at + 1] << 8)) : 0; }
  int32_t s32(size_t at) const
  {
    return in(at, 4) ? int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                               uint32_t(b[at + 3]) << 24)
                     : 0;
  }
};

inline int version_of(const std::vector<uint8_t>& b)
{
  static const char* const names[5] = {"AC1002", "AC1003", "AC1004", "AC1006", "AC1009"};
  for (int v = 0; v < 5; ++v)
    if (b.size() >= 6 && std::memcmp(b.data(), names[v], 6) == 0) return v;
  return -1;
}

// Whether the flags byte's bit 0x04 announces an elevation: from AC1006 on LINE, POINT,
// 3DLINE and 3DFACE use the bit for their omitted z instead (the releases' own files give a
// SEQEND its polyline's elevation too).
inline bool has_elevation(int type, int v)
{
  return v < 3 || (type != 1 && type != 2 && type != 21 && type != 22);
}

struct record
{
  size_t at;
  int type;  // without the erased bit 0x80
  int flags;
  size_t length;
  size_t body;  // where the type-specific fields start
  size_t named_at;  // the place a SEQEND names for it: the jump record's that led to it, else its own
};

struct result
{
  std::vector<std::string> faults;
  size_t entities = 0;  // records of the entities section
  size_t block_records = 0;
  size_t handles = 0;
  std::map<int, long> entity_kinds, block_kinds;  // records by type (jump records not among them)
  std::map<std::string, std::map<int, long>> kinds_by_block;  // by the BLOCK table's name
};

// The sections' bounds: a jump record (type 18) leads from one to another.
struct sections
{
  size_t es, ee, bs, be, xs, xe;  // entities, blocks, the extra entity section
};

// Reads the records of [start, end), following jump records; offsets of a SEQEND are relative
// to `base`. A jump's long gives the offset in its low 26 bits, in the extra section when bit
// 31 is set; in the entities section from the file's start (the extra section's with bit 31),
// in the blocks section from its start, reaching into the extra section when that follows it.
inline void walk(const reader& r, int v, size_t start, size_t end, size_t base, const char* where,
                 result* out, std::set<uint64_t>* handles, uint64_t seed, std::vector<record>* list,
                 const sections& s)
{
  size_t at = start, jumped_from = SIZE_MAX;
  std::set<size_t> seen;
  const bool in_blocks = base != 0;
  while (at < end) {
    record rec{at, r.b[at] & 0x7F, r.b[at + 1], r.u16(at + 2), 0, jumped_from == SIZE_MAX ? at : jumped_from};
    std::string place = std::string(where) + " record at " + std::to_string(at);
    if (!seen.insert(at).second) {
      out->faults.push_back(place + ": read twice through jumps");
      return;
    }
    if (rec.type == 18 && rec.length >= 8 && at + 8 <= end) {
      uint32_t target = uint32_t(r.s32(at + 4));
      size_t offset = target & 0x3FFFFFF;
      bool extra = (target & 0x80000000u) != 0;
      size_t next = in_blocks ? s.bs + offset : extra ? s.xs + offset : offset;
      size_t from = in_blocks ? s.bs : extra ? s.xs : s.es;
      end = in_blocks ? (extra && s.be == s.xs ? s.xe : s.be) : extra ? s.xe : s.ee;
      if (next < from || next > end) {
        out->faults.push_back(place + ": a jump outside its section");
        return;
      }
      if (jumped_from == SIZE_MAX) jumped_from = at;
      at = next;
      continue;
    }
    jumped_from = SIZE_MAX;
    if (rec.length < 8 || at + rec.length > end || (rec.type < 1 || rec.type > 24)) {
      out->faults.push_back(place + ": type " + std::to_string(rec.type) + ", length " +
                            std::to_string(rec.length) + " does not decode");
      return;
    }
    if (v >= 4 && (r.b[at] & 0x80) == 0 &&
        uint16_t(dwg_crc16(0xC0C1, &r.b[at], rec.length - 2)) != uint16_t(r.u16(at + rec.length - 2)))
      out->faults.push_back(place + ": CRC differs");
    size_t p = at + 8, last = at + rec.length - (v >= 4 ? 2 : 0);
    bool extra_flags = false;  // a short that follows the handle
    if (v >= 4 && (rec.flags & 0x40)) {
      int extra = r.b[p++];
      if (extra & 2) p += 2 + size_t(r.u16(p));
      extra_flags = (extra & 4) != 0;
    }
    if (rec.flags & 1) p += 1;
    if (rec.flags & 2) p += v >= 4 ? 2 : 1;
    if ((rec.flags & 4) && has_elevation(rec.type, v)) p += 8;
    if (rec.flags & 8) p += 8;
    if ((rec.flags & 0x20) && v >= 3) {
      size_t n = p < last ? r.b[p] : 99;
      if (n > 8 || p + 1 + n > last) {
        out->faults.push_back(place + ": handle does not fit its record");
      } else if ((r.b[at] & 0x80) == 0) {
        uint64_t h = 0;
        for (size_t i = 0; i < n; ++i) h = h << 8 | r.b[p + 1 + i];
        if (!h) out->faults.push_back(place + ": the null handle");
        if (h && !handles->insert(h).second)
          out->faults.push_back(place + ": handle " + std::to_string(h) + " twice");
        if (h >= seed) out->faults.push_back(place + ": handle " + std::to_string(h) + " not below the seed");
        ++out->handles;
      }
      p += 1 + n;
    }
    if (extra_flags) p += 2;
    if (p > last) out->faults.push_back(place + ": common fields pass its length");
    rec.body = p;
    if ((r.b[at] & 0x80) == 0) {
      list->push_back(rec);
      ++(in_blocks ? out->block_kinds : out->entity_kinds)[rec.type];
    }
    at += rec.length;
  }
}

// Polylines and attributed inserts with what follows them, in one section's records.
inline void sequences(const reader& r, int v, const std::vector<record>& list, size_t base, const char* where,
                      result* out)
{
  int open = 0;  // 19 or 14 while a sequence is open
  size_t head = 0;
  for (const record& rec : list) {
    std::string place = std::string(where) + " record at " + std::to_string(rec.at);
    int t = rec.type;
    if (open && t != 17 && t != (open == 14 ? 16 : 20))
      out->faults.push_back(place + ": type " + std::to_string(t) + " inside the sequence of the record at " +
                            std::to_string(head));
    if (!open && (t == 20 || t == 16 || t == 17)) {
      out->faults.push_back(place + ": type " + std::to_string(t) + " outside a sequence");
      continue;
    }
    if (t == 19) {
      if (!(rec.flags & 0x80)) out->faults.push_back(place + ": a polyline without the flag of its vertices");
      open = 19;
      head = rec.named_at;
    } else if (t == 14 && (rec.flags & 0x80)) {
      open = 14;
      head = rec.named_at;
    } else if (t == 17 && open) {
      size_t last = rec.at + rec.length - (v >= 4 ? 2 : 0);
      if (rec.body + 4 > last || size_t(r.s32(rec.body)) + base != head)
        out->faults.push_back(place + ": SEQEND does not name its head at " + std::to_string(head));
      open = 0;
    }
  }
  if (open) out->faults.push_back(std::string(where) + ": a sequence that does not end");
}

// `ours`: a file this toolkit wrote, held also to the form its writer gives every file (the
// marks some other writers put in the header are not in it).
inline result check(const std::vector<uint8_t>& b, bool ours = true)
{
  result out;
  reader r{b};
  int v = version_of(b);
  if (v < 0) {
    out.faults.push_back("not a DWG of R2.5 to R12");
    return out;
  }
  static const size_t header_size[5] = {929, 981, 1007, 1310, 1727};
  if (b.size() < header_size[v]) {
    out.faults.push_back("shorter than its header");
    return out;
  }
  size_t es = size_t(r.s32(0x14)), ee = size_t(r.s32(0x18)), bs = size_t(r.s32(0x1C));
  size_t be = bs + size_t(r.s32(0x20) & 0x3FFFFFFF);
  if (es < 0x6C || es > ee || ee > b.size() || bs > be || be > b.size()) {
    out.faults.push_back("sections outside the file");
    return out;
  }
  // Nothing follows the blocks section before R11, and the long at 0x28 announces nothing.
  if (ours && uint32_t(r.s32(0x28)) != 0x80000000u) out.faults.push_back("the long at 0x28 is not 0x80000000");
  if (ours && v < 4 && (be != b.size() || size_t(r.s32(0x24)) != be))
    out.faults.push_back("the file does not end where its blocks section ends");
  uint64_t seed = ~uint64_t(0);
  if (v >= 3 && r.s16(0x4EC)) {
    seed = 0;
    for (int i = 0; i < 8; ++i) seed = seed << 8 | b[0x4EE + size_t(i)];
  }
  if (v >= 4 && uint16_t(dwg_crc16(0, b.data(), 0x6BD) ^ 0x6718) != uint16_t(r.u16(0x6BD)))
    out.faults.push_back("header CRC differs");
  std::set<uint64_t> handles;
  std::vector<record> ents, blks;
  // The extra section where the long at 0x24 puts it, right after the blocks section when that
  // is 0; its size is the long at 0x28 without its two high bits.
  size_t xs = size_t(uint32_t(r.s32(0x24)));
  if (xs == 0) xs = be;
  size_t xe = xs + (size_t(uint32_t(r.s32(0x28))) & 0x3FFFFFFF);
  if (xs > xe || xe > b.size()) xs = xe = 0;
  const sections s{es, ee, bs, be, xs, xe};
  walk(r, v, es, ee, 0, "entities", &out, &handles, seed, &ents, s);
  walk(r, v, bs, be, bs, "blocks", &out, &handles, seed, &blks, s);
  out.entities = ents.size();
  out.block_records = blks.size();
  // Other readers give every file of these releases a model-space block record and table
  // controls of their own with these handles: no entity of ours holds one.
  if (ours)
    for (uint64_t h : {0x1Fu, 0x24u, 0x25u, 0x26u})
      if (handles.count(h)) out.faults.push_back("an entity holds handle " + std::to_string(h) + ", which readers take for their own records");
  sequences(r, v, ents, 0, "entities", &out);
  sequences(r, v, blks, bs, "blocks", &out);
  // Tables: each of the release's tables lies in the file with the record size of its
  // layout, which leaves no room for a handle: table records carry none in these releases.
  // The BLOCK records name BLOCK entities of the blocks section.
  static const size_t descriptor[10] = {0x2C, 0x36, 0x40, 0x4A, 0x54, 0x3EF, 0x500, 0x512, 0x522, 0x69F};
  static const int record_size[5][10] = {{38, 38, 194, 188, 92},
                                         {38, 38, 194, 188, 92},
                                         {37, 37, 194, 187, 91},
                                         {37, 37, 194, 187, 149, 105, 249},
                                         {45, 41, 198, 191, 153, 109, 253, 37, 324, 43}};
  for (int i = 0; i < (v < 3 ? 5 : v < 4 ? 7 : 10); ++i) {
    size_t d = descriptor[i];
    size_t size = size_t(r.s16(d)), count = size_t(r.s32(d + 2) & 0xFFFF), addr = size_t(r.s32(d + 6));
    if (ours && uint32_t(r.s32(d + 2)) >> 16) out.faults.push_back("table " + std::to_string(i) + "'s count has a high word");
    if (addr + size * count > b.size())
      out.faults.push_back("table " + std::to_string(i) + " outside the file");
    if (int(size) != record_size[v][i])
      out.faults.push_back("table " + std::to_string(i) + " has records of " + std::to_string(size) +
                           " bytes");
  }
  std::set<size_t> block_starts;
  for (const record& rec : blks)
    if (rec.type == 12) block_starts.insert(rec.at);
  size_t size = size_t(r.s16(0x2C)), count = size_t(r.s32(0x2E) & 0xFFFF), addr = size_t(r.s32(0x32));
  std::map<size_t, std::string> names;  // BLOCK record place -> its table name
  for (size_t i = 0; i < count && addr + (i + 1) * size <= b.size(); ++i) {
    size_t at = addr + i * size;
    if (b[at] & 0x80) continue;  // a deleted record
    size_t a = size_t(r.s32(at + (v >= 4 ? 35 : 33)) & 0x3FFFFFF);
    if (!block_starts.count(bs + a))
      out.faults.push_back("block " + std::to_string(i) + " names no BLOCK record");
    // From R10 on every BLOCK record of genuine files has the flag 0x40; other readers read a
    // block without it as empty.
    if (v >= 3 && !(b[at] & 0x40)) out.faults.push_back("block " + std::to_string(i) + " lacks the flag 0x40");
    names[bs + a] = std::string(reinterpret_cast<const char*>(&b[at + 1]), strnlen(reinterpret_cast<const char*>(&b[at + 1]), 31));
  }
  // The records from each BLOCK to its ENDBLK, by the name of the block they define.
  std::map<int, long>* current = nullptr;
  for (const record& rec : blks) {
    if (rec.type == 12) {
      auto n = names.find(rec.at);
      current = n == names.end() ? nullptr : &out.kinds_by_block[n->second];
      continue;
    }
    if (rec.type == 13) current = nullptr;
    else if (current) ++(*current)[rec.type];
  }
  return out;
}

}  // namespace r12_structure
