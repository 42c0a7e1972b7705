// The dictionaries and xrecords of an R13 to 2000 DWG read from its bytes alone (no object of
// the database made): each with its place in the drawing's tree as a path of dictionary keys
// and owners ("ACAD_VISUALSTYLE/Realistic{X}/ACAD_XREC_ROUNDTRIP": the entry Realistic of the
// named dictionary ACAD_VISUALSTYLE, its extension dictionary, that dictionary's entry), so
// that two files whose handles differ are compared record by record. A symbol table record
// stands in a path as its kind and name ("LAYER:0{X}"), an entity as its kind.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/frontend/written_kinds.h"

namespace written_tree
{
using written_kinds::Bytes;

// A record of the tree: its path and, of an xrecord, its data bytes.
struct Node
{
  std::string kind;  // DICTIONARY or XRECORD
  std::string path;
  Bytes data;
};

struct Tree
{
  std::vector<Node> nodes;
  std::string fault;  // "" when every dictionary and xrecord was read
};

namespace detail
{
inline bool symbolRecord(const std::string& kind)
{
  static const std::set<std::string> kinds = {"BLOCK_RECORD", "LAYER", "STYLE",    "LTYPE",          "VIEW",
                                              "UCS",          "VPORT", "APPID",    "DIMSTYLE",       "VX_TABLE_RECORD"};
  return kinds.count(kind) > 0;
}

// The objects whose handle stream starts with their owner, as a dictionary's does; other
// records (entities among them) end a path.
inline bool ownedObject(const std::string& kind)
{
  static const std::set<std::string> kinds = {"DICTIONARY", "XRECORD",     "LAYOUT",       "MLINESTYLE",    "GROUP",
                                              "VISUALSTYLE", "MATERIAL",   "SCALE",        "TABLESTYLE",    "MLEADERSTYLE",
                                              "DICTIONARYVAR", "ACDBPLACEHOLDER", "CELLSTYLEMAP", "DATATABLE"};
  return kinds.count(kind) > 0;
}

struct Object
{
  std::string kind, name;
  OdUInt64 owner = 0;
  std::vector<std::pair<std::string, OdUInt64>> entries;
  Bytes data;
  bool read = false;
};

// A handle reference of the record's handle stream: the absolute ones as they stand, the
// relative codes (6, 8, 10, 12) from the record's own handle.
inline OdUInt64 reference(OdDwgStream& s, OdUInt64 self)
{
  OdUInt64 h = 0;
  switch (s.readHandleRefCode(h)) {
  case 6: return self + 1;
  case 8: return self - 1;
  case 0xA: return self + h;
  case 0xC: return self - h;
  default: return h;
  }
}

// A record of an R13 to 2000 file: the common part (type, the data size in bits before the
// handle from 2000 on, after the extended data before that), then a dictionary's count,
// ownership flags and keys, a symbol record's name or an xrecord's data; the handle stream
// (at the data size) gives the owner, the reactors, the extension dictionary and a
// dictionary's entries.
inline Object readObject(const written_kinds::Record& r, OdUInt64 self, int version)
{
  Object o;
  o.kind = r.kind;
  if (!symbolRecord(o.kind) && !ownedObject(o.kind)) return o;
  const OdBinaryData data = written_kinds::binary(r.data);
  OdStaticRxObject<OdDwgStream> s;
  s.openForReadBytes(data);
  try {
    s.seek(OdInt64(r.typeEnd), 0);
    OdUInt64 size = version >= kDbRelease2000 ? s.readRawLong() : 0;
    s.readHandle();
    for (OdUInt16 n = s.readBitShort(); n; n = s.readBitShort()) {
      s.readHandle();
      if (n > s.bytesLeft()) return o;
      Bytes skipped(n);
      s.readBytes(skipped.data(), n);
    }
    if (version < kDbRelease2000) size = s.readRawLong();
    const OdUInt32 reactors = OdUInt32(s.readInt32());
    std::vector<std::string> keys;
    if (o.kind == "DICTIONARY") {
      const OdUInt32 count = OdUInt32(s.readInt32());
      if (version >= kDbRelease2000) s.readInt16();
      if (version >= kDbRelease14) s.readUInt8();
      for (OdUInt32 i = 0; i < count && s.bytesLeft(); ++i) keys.push_back(written_kinds::narrow(s.readString()));
      if (keys.size() != count) return o;
    } else if (symbolRecord(o.kind)) {
      o.name = written_kinds::narrow(s.readString());
    } else if (o.kind == "XRECORD") {
      const OdUInt32 n = OdUInt32(s.readInt32());
      if (n > s.bytesLeft()) return o;
      o.data.resize(n);
      if (n) s.readBytes(o.data.data(), n);
    }
    s.seek(OdInt64(size), 0);
    o.owner = reference(s, self);
    for (OdUInt32 i = 0; i < reactors; ++i) reference(s, self);
    reference(s, self);  // the extension dictionary
    for (const std::string& key : keys) o.entries.emplace_back(key, reference(s, self));
    o.read = true;
  } catch (const OdError&) {
  }
  return o;
}
}  // namespace detail

// The tree of the DWG's bytes (R13 to 2000; another release gives a fault).
inline Tree read(const Bytes& file)
{
  Tree tree;
  const int version = written_kinds::dwgVersion(file);
  if (version < kDbRelease13 || version > kDbRelease2000) {
    tree.fault = "no DWG of R13 to 2000";
    return tree;
  }
  const written_kinds::Written w = written_kinds::readDwg(file);
  tree.fault = w.fault;
  std::map<OdUInt64, detail::Object> objects;
  for (const auto& record : w.records) objects[record.first] = detail::readObject(record.second, record.first, version);
  std::function<std::string(OdUInt64, int)> pathOf = [&](OdUInt64 handle, int depth) -> std::string {
    const auto at = objects.find(handle);
    if (at == objects.end()) return "?";
    const detail::Object& o = at->second;
    if (detail::symbolRecord(o.kind)) return o.kind + ":" + o.name;
    if (!o.read || depth > 16) return o.kind;
    if (o.owner == 0) return "";
    const auto owner = objects.find(o.owner);
    if (owner == objects.end()) return o.kind + "<?>";
    const std::string above = pathOf(o.owner, depth + 1);
    for (const auto& entry : owner->second.entries)
      if (entry.second == handle) return above.empty() ? entry.first : above + "/" + entry.first;
    return above + "{X}";
  };
  for (const auto& entry : objects) {
    const detail::Object& o = entry.second;
    if (o.kind != "DICTIONARY" && o.kind != "XRECORD") continue;
    if (!o.read && tree.fault.empty()) tree.fault = "a " + o.kind + " not read";
    tree.nodes.push_back({o.kind, pathOf(entry.first, 0), o.data});
  }
  return tree;
}

// The 102 markers of an xrecord's data ("{ACAD_XREC_ROUNDTRIP" and the like: a round-trip
// record's runs), in order; items of a group code the walk does not know end it.
inline std::vector<std::string> markers(const Bytes& b)
{
  std::vector<std::string> found;
  size_t p = 0;
  auto text = [&](size_t at, size_t& next) {
    if (at + 3 > b.size()) return std::string();
    const size_t length = size_t(b[at] | b[at + 1] << 8);
    next = at + 3 + length;
    return std::string(b.begin() + long(at + 3), b.begin() + long(std::min(b.size(), next)));
  };
  while (p + 2 <= b.size()) {
    const int code = b[p] | b[p + 1] << 8;
    p += 2;
    size_t next = p;
    if (code == 102) found.push_back(text(p, next));
    else if ((code >= 0 && code < 10) || (code >= 300 && code < 310) || (code >= 410 && code < 420) || (code >= 1000 && code < 1010))
      text(p, next);
    else if (code < 40) next = p + 24;
    else if (code < 60 || (code >= 140 && code < 150) || (code >= 160 && code < 170) || (code >= 330 && code < 370) ||
             (code >= 390 && code < 400) || (code >= 460 && code < 470) || (code >= 1040 && code < 1060))
      next = p + 8;
    else if ((code >= 60 && code < 80) || (code >= 170 && code < 180) || (code >= 370 && code < 390) ||
             (code >= 400 && code < 410) || (code >= 1060 && code < 1071))
      next = p + 2;
    else if ((code >= 90 && code < 100) || (code >= 420 && code < 430) || (code >= 440 && code < 460) || code == 1071)
      next = p + 4;
    else if ((code >= 270 && code < 300)) next = p + 1;
    else if (code >= 210 && code < 240) next = p + 24;
    else if (code >= 1010 && code < 1040) next = p + 24;
    else if (code == 310 || code == 1004) next = p + 1 + (p < b.size() ? b[p] : 0);
    else break;
    p = next;
  }
  return found;
}
}  // namespace written_tree
