// What a written drawing holds, read from its bytes alone (no object of the database made): the
// records of a DWG of R13 to 2018 by handle, each with its kind, from the file's own object map
// and class list, and the records of a DXF by their record names. A record's kind is its DXF
// name: the fixed type's (VERTEX for the vertex types, DIMENSION for the dimension types,
// TABLE for a table's control object) or, from 500 on, the DXF name the class list gives it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "filers/dwg/OdDwgR21Stream.h"
#include "filers/dwg/OdDwgStream.h"
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/DwgTestSupport.h"

namespace written_kinds
{
using Bytes = std::vector<OdUInt8>;

// One record of a DWG: its kind and its bytes after the size (in 2010 and later, after the
// size of the handle stream too, which handleBits holds).
struct Record
{
  std::string kind;
  Bytes data;
  OdUInt64 handleBits = 0;
  size_t typeEnd = 0;  // bit of data after the object type
  bool entity = false;
  // Of an object (not an entity) read with its data: the handle of its owner (0 when not read),
  // and of a dictionary its entries in the order of the file (name, handle).
  OdUInt64 owner = 0;
  std::vector<std::pair<std::string, OdUInt64>> entries;
  std::string name;  // of a table's record
};

// What the file holds: the DWG records by handle (empty for DXF), its kinds and their counts,
// and what stopped the reading ("" when all was read).
struct Written
{
  std::map<OdUInt64, Record> records;
  std::map<std::string, int> kinds;
  // The proxy records by the class each stands for: of a DXF every proxy's (its group 91, the
  // class's place in the CLASSES section from 500 on), of a DWG the proxy objects' (the class
  // number after the common part, proxyObjectClass); a proxy entity of a DWG is not counted.
  std::map<std::string, int> proxiesOf;
  std::string fault;
};

inline const char* fixedKind(unsigned type)
{
  switch (type) {
  case 1: return "TEXT";
  case 2: return "ATTRIB";
  case 3: return "ATTDEF";
  case 4: return "BLOCK";
  case 5: return "ENDBLK";
  case 6: return "SEQEND";
  case 7: case 8: return "INSERT";
  case 10: case 11: case 12: case 13: case 14: return "VERTEX";
  case 15: case 16: case 29: case 30: return "POLYLINE";
  case 17: return "ARC";
  case 18: return "CIRCLE";
  case 19: return "LINE";
  case 20: case 21: case 22: case 23: case 24: case 25: case 26: return "DIMENSION";
  case 27: return "POINT";
  case 28: return "3DFACE";
  case 31: return "SOLID";
  case 32: return "TRACE";
  case 33: return "SHAPE";
  case 34: return "VIEWPORT";
  case 35: return "ELLIPSE";
  case 36: return "SPLINE";
  case 37: return "REGION";
  case 38: return "3DSOLID";
  case 39: return "BODY";
  case 40: return "RAY";
  case 41: return "XLINE";
  case 42: return "DICTIONARY";
  case 43: return "OLEFRAME";
  case 44: return "MTEXT";
  case 45: return "LEADER";
  case 46: return "TOLERANCE";
  case 47: return "MLINE";
  case 48: case 50: case 52: case 54: case 56: case 58: case 60: case 62: case 64: case 66: case 68: case 70:
    return "TABLE";
  case 49: return "BLOCK_RECORD";
  case 51: return "LAYER";
  case 53: return "STYLE";
  case 57: return "LTYPE";
  case 61: return "VIEW";
  case 63: return "UCS";
  case 65: return "VPORT";
  case 67: return "APPID";
  case 69: return "DIMSTYLE";
  case 71: return "VX_TABLE_RECORD";
  case 72: return "GROUP";
  case 73: return "MLINESTYLE";
  case 74: return "OLE2FRAME";
  case 76: return "LONG_TRANSACTION";
  case 77: return "LWPOLYLINE";
  case 78: return "HATCH";
  case 79: return "XRECORD";
  case 80: return "ACDBPLACEHOLDER";
  case 81: return "VBA_PROJECT";
  case 82: return "LAYOUT";
  case 498: return "ACAD_PROXY_ENTITY";
  case 499: return "ACAD_PROXY_OBJECT";
  default: return nullptr;
  }
}

// Whether the fixed type is an entity's.
inline bool fixedEntity(unsigned type)
{
  return (type >= 1 && type <= 41) || (type >= 43 && type <= 47) || type == 74 || type == 77 || type == 78 ||
         type == 498;
}

// Whether the kind is one of a fixed type (not a class of the file's list).
inline bool fixedKindNamed(const std::string& kind)
{
  for (unsigned type = 0; type < 500; ++type)
    if (const char* fixed = fixedKind(type))
      if (kind == fixed) return true;
  return false;
}

inline OdBinaryData binary(const Bytes& bytes)
{
  OdBinaryData out;
  out.resize(OdUInt32(bytes.size()));
  if (!bytes.empty()) std::memcpy(out.begin(), bytes.data(), bytes.size());
  return out;
}

inline std::string narrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += char(text[i]);
  return out;
}

inline OdUInt32 le32(const Bytes& b, size_t at)
{
  if (at + 4 > b.size()) throw OdError(eInvalidInput);
  return OdUInt32(b[at]) | OdUInt32(b[at + 1]) << 8 | OdUInt32(b[at + 2]) << 16 | OdUInt32(b[at + 3]) << 24;
}

// The version number of a DWG file's bytes (21 R13 and R14, 23 R2000, 25 2004, 27 2007, 29
// 2010 and later).
inline int dwgVersion(const Bytes& file)
{
  const int release = file.size() < 6 ? 0 : std::atoi(std::string(file.begin() + 2, file.begin() + 6).c_str());
  return release <= 1014 ? 21 : release == 1015 ? 23 : release == 1018 ? 25 : release == 1021 ? 27 : 29;
}

// The MS size at pos; pos moves past it.
inline OdUInt32 modularShort(const Bytes& b, size_t& pos)
{
  OdUInt32 size = 0;
  for (int shift = 0; pos + 2 <= b.size(); shift += 15) {
    const OdUInt16 word = OdUInt16(b[pos] | b[pos + 1] << 8);
    pos += 2;
    size |= OdUInt32(word & 0x7FFF) << shift;
    if (!(word & 0x8000) || shift > 30) break;
  }
  return size;
}

// The object map: (handle, offset) pairs of its pages (big-endian page size, then modular
// deltas), up to the empty page or the end.
inline std::vector<std::pair<OdUInt64, OdInt64>> objectMap(const Bytes& b, size_t at, size_t end)
{
  std::vector<std::pair<OdUInt64, OdInt64>> entries;
  while (at + 2 <= end) {
    const size_t pageSize = size_t(b[at]) << 8 | b[at + 1];
    if (pageSize <= 2 || at + pageSize > end) break;
    dwgMapPageEntries(b.data() + at + 2, b.data() + at + pageSize, entries);
    at += pageSize + 2;
  }
  return entries;
}

// The class list of a classes section (from its start sentinel): DXF name by number. version
// is the file's (21 R13/R14, 23 R2000, 25 2004, 27 2007, 29 2010 and later).
inline std::map<unsigned, std::string> classList(const Bytes& section, int version, int maintenance,
                                                 std::set<unsigned>* entities = nullptr)
{
  std::map<unsigned, std::string> out;
  size_t at = 16;
  const OdUInt32 size = le32(section, at);
  at += 4;
  if (version > 27 && maintenance > 3) at += 4;
  if (size == 0) return out;
  if (at + size > section.size()) throw OdError(eInvalidInput);
  const Bytes body(section.begin() + long(at), section.begin() + long(at + size));
  const OdBinaryData data = binary(body);
  OdStaticRxObject<OdDwgStream> s;
  OdStaticRxObject<OdDwgR21Stream> strings;
  s.openForReadBytes(data);
  OdUInt64 end = OdUInt64(size - 1) * 8;
  OdDwgStream* text = &s;
  if (version > 25) {
    const OdUInt64 bits = s.readRawLong();
    strings.openForReadBytes(data);
    OdUInt64 trailer = 0, stringBits = 0;
    odDwgReadStringTrailer(strings, bits, trailer, stringBits);
    strings.openForReadBytes(data);
    strings.setEndBits(trailer);
    strings.seek(OdInt64(trailer - stringBits), 0);
    end = trailer - stringBits;
    text = &strings;
  }
  if (version > 23) {
    s.readInt32();
    s.readBool();
  }
  while (s.tellBits() < end) {
    const unsigned number = s.readBitShort();
    s.readBitShort();
    text->readString();
    text->readString();
    const OdString dxfName = text->readString();
    s.readBool();
    // 0x1F2 an entity's class, 0x1F3 an object's.
    if (s.readBitShort() == 0x1F2 && entities) entities->insert(number);
    if (version > 23)
      for (int i = 0; i < 5; ++i) s.readInt32();
    out[number] = written_kinds::narrow(dxfName);  // tests/database/objects has a narrow of its own
  }
  return out;
}

inline Bytes sectionBytes(OdStreamBuf* section)
{
  Bytes out;
  if (!section) return out;
  out.resize(size_t(section->length()));
  section->seek(0, kOdSeekFromStart);
  if (!out.empty()) section->getBytes(out.data(), OdUInt32(out.size()));
  return out;
}

// The classes, object map and objects sections of a paged file (2004 and later) through the
// file controller of its format.
template <class Controller>
void pagedSections(const Bytes& file, Bytes& classes, Bytes& handles, Bytes& objects)
{
  Bytes copy = file;
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(copy.data(), copy.size());
  Controller controller;
  controller.setFileStream(stream.get());
  controller.readStructure();
  classes = sectionBytes(controller.findSection(OdString(u"AcDb:Classes")));
  handles = sectionBytes(controller.findSection(OdString(u"AcDb:Handles")));
  objects = sectionBytes(controller.findSection(OdString(u"AcDb:AcDbObjects")));
}

// The handle a reference of the record names: absolute (codes 2 to 5) or against the record's
// own handle (6 one more, 8 one less, 10 and 12 more and less by the value).
inline OdUInt64 referenced(OdDwgStream& s, OdUInt64 self)
{
  OdUInt64 value = 0;
  switch (s.readHandleRefCode(value)) {
  case 6: return self + 1;
  case 8: return self - 1;
  case 10: return self + value;
  case 12: return self - value;
  default: return value;
  }
}

// The owner of an object's record (not an entity's) and, of a dictionary, its entries, read
// from its common part as the file's release lays it out (version as dwgVersion gives it,
// release the file's AC number): the type; R2000 to 2007 the data's size in bits (where the
// references start); the handle and extended data; R13 and R14 the data's size; the reactor
// count; from 2004 the flag of no extension dictionary. 2010 and later start the references at
// the handle stream's size before the end, 2007 and later take the texts from the string
// stream before the references. A dictionary's data: its entry count, from R2000 its merge
// style, from R14 its ownership flag, the entry names; the references: owner, reactors, the
// extension dictionary, the entries. False when the record does not read that far.
// The common part of an object's record (not an entity's), read from the stream set at the
// record's start: where the references start (in bits), the reactor count and, from 2004, the
// flag of no extension dictionary. The stream stands at the object's own data after it.
struct CommonPart
{
  OdUInt64 start = 0;
  OdUInt32 reactors = 0;
  bool noExtension = false;
};

inline CommonPart readCommonPart(OdDwgStream& s, const Record& r, int version)
{
  CommonPart c;
  s.seek(OdInt64(r.typeEnd), 0);
  c.start = version >= 29 ? OdUInt64(r.data.size()) * 8 - r.handleBits : 0;
  if (version >= 23 && version <= 27) c.start = s.readRawLong();
  s.readHandle();
  for (OdUInt16 size = s.readBitShort(); size; size = s.readBitShort()) {
    s.readHandle();
    if (size > s.bytesLeft()) throw OdError(eInvalidInput);
    s.seek(OdInt64(size) * 8, 1);
  }
  if (version == 21) c.start = s.readRawLong();
  c.reactors = OdUInt32(s.readInt32());
  c.noExtension = version >= 25 && s.readBool();
  if (c.start == 0 || c.start > OdUInt64(r.data.size()) * 8) throw OdError(eInvalidInput);
  return c;
}

inline bool readLinks(Record& r, OdUInt64 self, int version, int release)
{
  const OdBinaryData data = binary(r.data);
  OdStaticRxObject<OdDwgStream> s, handles;
  OdStaticRxObject<OdDwgR21Stream> strings;
  s.openForReadBytes(data);
  handles.openForReadBytes(data);
  try {
    const CommonPart common = readCommonPart(s, r, version);
    const OdUInt64 start = common.start;
    const OdUInt32 reactors = common.reactors;
    const bool noExtension = common.noExtension;
    handles.seek(OdInt64(start), 0);
    r.owner = referenced(handles, self);
    const bool dictionary = r.kind == "DICTIONARY" || r.kind == "ACDBDICTIONARYWDFLT";
    static const std::set<std::string> tableRecords = {"BLOCK_RECORD", "LAYER", "STYLE", "LTYPE",    "VIEW",
                                                       "UCS",          "VPORT", "APPID", "DIMSTYLE", "VX_TABLE_RECORD"};
    const bool named = tableRecords.count(r.kind) != 0;
    if (!dictionary && !named) return true;
    OdDwgStream* text = &s;
    if (version >= 27) {
      strings.openForReadBytes(data);
      OdUInt64 trailer = 0, stringBits = 0;
      odDwgReadStringTrailer(strings, start, trailer, stringBits);
      strings.setEndBits(trailer);
      strings.seek(OdInt64(trailer - stringBits), 0);
      text = &strings;
    }
    if (named) {
      r.name = written_kinds::narrow(text->readString());
      return true;
    }
    const OdUInt32 count = OdUInt32(s.readInt32());
    if (count > r.data.size()) throw OdError(eInvalidInput);
    if (version >= 23) s.readBitShort();
    if (release >= 1014) s.readRawChar();
    for (OdUInt32 i = 0; i < reactors; ++i) referenced(handles, self);
    if (!noExtension) referenced(handles, self);
    for (OdUInt32 i = 0; i < count; ++i) {
      const std::string name = written_kinds::narrow(text->readString());
      r.entries.emplace_back(name, referenced(handles, self));
    }
  } catch (const OdError&) {
    return false;
  }
  return true;
}

// The packed data of an xrecord's record of a file of the version, as the file holds it (its
// items in the layout of the release: group code, then the value); empty, and fault set, when
// the record does not read that far.
inline Bytes xrecordData(const Record& r, int version, bool& fault)
{
  Bytes out;
  const OdBinaryData data = binary(r.data);
  OdStaticRxObject<OdDwgStream> s;
  s.openForReadBytes(data);
  try {
    readCommonPart(s, r, version);
    const OdUInt32 size = OdUInt32(s.readInt32());
    if (size > s.bytesLeft()) throw OdError(eInvalidInput);
    out.resize(size);
    for (OdUInt32 i = 0; i < size; ++i) out[i] = OdUInt8(s.readRawChar());
  } catch (const OdError&) {
    fault = true;
    out.clear();
  }
  return out;
}

// The class number a DWG's proxy object stands for: the first field after the common part
// (laid out as readLinks reads it); 0 when the record does not read that far.
inline unsigned proxyObjectClass(const Bytes& record, size_t typeEnd, int version)
{
  const OdBinaryData data = binary(record);
  OdStaticRxObject<OdDwgStream> s;
  s.openForReadBytes(data);
  try {
    s.seek(OdInt64(typeEnd), 0);
    if (version >= 23 && version <= 27) s.readRawLong();
    s.readHandle();
    for (OdUInt16 size = s.readBitShort(); size; size = s.readBitShort()) {
      s.readHandle();
      if (size > s.bytesLeft()) throw OdError(eInvalidInput);
      s.seek(OdInt64(size) * 8, 1);
    }
    if (version == 21) s.readRawLong();
    s.readInt32();
    if (version >= 25) s.readBool();
    return unsigned(s.readInt32());
  } catch (const OdError&) {
    return 0;
  }
}

// The path of a record read with its data, from the root down: each record by the key its
// owner dictionary gives it, a table's record by its name, any other record owned by an object
// (an extension dictionary, a table's record) by its kind in angle brackets; an entity ends
// the walk upward, as does an owner not in the file. The record's own kind closes the path, e.g.
// "<DICTIONARY>/ACAD_VISUALSTYLE/Realistic/<DICTIONARY>/ACAD_XREC_ROUNDTRIP XRECORD".
inline std::string pathOf(const std::map<OdUInt64, Record>& records, OdUInt64 handle)
{
  const auto at = records.find(handle);
  if (at == records.end()) return "?";
  std::string path;
  for (int depth = 0; depth < 32; ++depth) {
    const auto here = records.find(handle);
    if (here == records.end()) {
      path = "?" + path;
      break;
    }
    const Record& r = here->second;
    const auto owner = r.entity || !r.owner ? records.end() : records.find(r.owner);
    std::string part = "<" + r.kind + ">";
    if (!r.name.empty()) part = r.name;
    if (owner != records.end())
      for (const auto& entry : owner->second.entries)
        if (entry.second == handle) part = entry.first;
    path = "/" + part + path;
    if (owner == records.end()) break;
    handle = r.owner;
  }
  return path.substr(1) + " " + at->second.kind;
}

// The records of a DWG of R13 or later, read from its bytes. Without keepData a record keeps
// its kind alone (its type is read from its first bytes), which is all a count needs.
// The number of the file's records of the kind.
inline int countOf(const Written& file, const char* kind)
{
  const auto found = file.kinds.find(kind);
  return found == file.kinds.end() ? 0 : found->second;
}

inline Written readDwg(const Bytes& file, bool keepData = true)
{
  Written w;
  if (file.size() < 0x100 || file[0] != 'A' || file[1] != 'C') {
    w.fault = "no DWG of R13 or later";
    return w;
  }
  const int version = dwgVersion(file);
  const int release = std::atoi(std::string(file.begin() + 2, file.begin() + 6).c_str());
  const int maintenance = file[0x0B];
  Bytes classes, handles, objects;
  size_t mapAt = 0, mapEnd = 0;
  try {
    if (version <= 23) {
      const OdUInt32 count = le32(file, 0x15);
      OdUInt32 seekers[6] = {}, sizes[6] = {};
      for (OdUInt32 i = 0; i < count && i < 6; ++i) {
        const size_t at = 0x19 + 9 * i;
        if (at + 9 > file.size() || file[at] > 5) throw OdError(eInvalidInput);
        seekers[file[at]] = le32(file, at + 1);
        sizes[file[at]] = le32(file, at + 5);
      }
      if (size_t(seekers[1]) + sizes[1] > file.size() || size_t(seekers[2]) + sizes[2] > file.size())
        throw OdError(eInvalidInput);
      classes.assign(file.begin() + seekers[1], file.begin() + seekers[1] + sizes[1]);
      objects = file;
      mapAt = seekers[2];
      mapEnd = size_t(seekers[2]) + sizes[2];
      handles = file;
    } else if (version == 25 || version == 29) {
      pagedSections<OdDwgR18FileController>(file, classes, handles, objects);
      mapEnd = handles.size();
    } else {
      pagedSections<OdDwgR21FileController>(file, classes, handles, objects);
      mapEnd = handles.size();
    }
    std::set<unsigned> entityClasses;
    const std::map<unsigned, std::string> names = classList(classes, version, maintenance, &entityClasses);
    for (const auto& entry : objectMap(handles, mapAt, mapEnd)) {
      if (entry.second < 0 || size_t(entry.second) >= objects.size()) {
        w.fault = "a map entry outside the objects";
        continue;
      }
      size_t pos = size_t(entry.second);
      const OdUInt32 size = modularShort(objects, pos);
      Record r;
      if (version >= 29) {
        for (int shift = 0; pos < objects.size() && shift < 64; shift += 7) {
          const OdUInt8 b = objects[pos++];
          r.handleBits |= OdUInt64(b & 0x7F) << shift;
          if (!(b & 0x80)) break;
        }
      }
      if (pos + size > objects.size() || size == 0) {
        w.fault = "a record past the objects";
        continue;
      }
      if (keepData) r.data.assign(objects.begin() + long(pos), objects.begin() + long(pos + size));
      // The type, from the record's first bits (most significant first): 2010 and later a BB
      // (0 a char, 1 a char above 0x1F0, else a short), older releases a BS (0 a short, 1 a
      // char, 2 zero, 3 256).
      OdUInt32 head = 0;
      for (size_t i = 0; i < 4; ++i) head = head << 8 | (i < size ? objects[pos + i] : 0);
      const unsigned code = head >> 30, byte = (head >> 22) & 0xFF, word = (head >> 14) & 0xFFFF;
      const unsigned shortValue = (word >> 8) | (word & 0xFF) << 8;
      unsigned type = 0;
      if (version >= 29) {
        type = code == 0 ? byte : code == 1 ? byte + 0x1F0u : shortValue;
        r.typeEnd = code <= 1 ? 10 : 18;
      } else {
        type = code == 0 ? shortValue : code == 1 ? byte : code == 2 ? 0 : 256;
        r.typeEnd = code == 0 ? 18 : code == 1 ? 10 : 2;
      }
      const char* fixed = type < 500 ? fixedKind(type) : nullptr;
      const auto named = names.find(type);
      r.kind = fixed ? fixed : named != names.end() ? named->second : "type " + std::to_string(type);
      r.entity = type < 500 ? fixedEntity(type) : entityClasses.count(type) != 0;
      // R2000 names the data table's class after its C++ name; later releases "DATATABLE".
      if (r.kind == "ACDBDATATABLE") r.kind = "DATATABLE";
      ++w.kinds[r.kind];
      if (type == 499) {
        const Bytes record(objects.begin() + long(pos), objects.begin() + long(pos + size));
        const auto stood = names.find(proxyObjectClass(record, r.typeEnd, version));
        if (stood != names.end()) ++w.proxiesOf[stood->second == "ACDBDATATABLE" ? "DATATABLE" : stood->second];
      }
      if (keepData) {
        if (!r.entity && !readLinks(r, entry.first, version, release) && w.fault.empty())
          w.fault = "the links of a record do not read";
        w.records[entry.first] = std::move(r);
      }
    }
  } catch (const OdError& e) {
    w.fault = "read stopped: code " + std::to_string(int(e.code()));
  }
  return w;
}

// The stored graphics of an entity's record of a file of the version (21 R14 to 29 2010 and
// later), read past its type, handle and extended data; empty when it has none, and fault set
// when the record does not read that far.
inline Bytes entityGraphics(const Record& r, int version, bool& fault)
{
  fault = false;
  Bytes out;
  const OdBinaryData data = binary(r.data);
  OdStaticRxObject<OdDwgStream> s;
  s.openForReadBytes(data);
  try {
    s.seek(OdInt64(r.typeEnd), 0);
    if (version >= 23 && version <= 27) s.readRawLong();  // the data part's size in bits
    s.readHandle();
    for (OdUInt16 size = s.readBitShort(); size; size = s.readBitShort()) {
      s.readHandle();
      if (size > s.bytesLeft()) throw OdError(eInvalidInput);
      Bytes skipped(size);
      s.readBytes(skipped.data(), size);
    }
    if (!s.readBool()) return out;
    const OdUInt64 size = version > 27 ? OdUInt64(s.readInt64()) : s.readRawLong();
    if (size > s.bytesLeft()) throw OdError(eInvalidInput);
    out.resize(size_t(size));
    if (size) s.readBytes(out.data(), OdUInt32(size));
  } catch (const OdError&) {
    fault = true;
  }
  return out;
}

// The records of a text or binary DXF by their names, counted in the sections that hold
// records (TABLES with its TABLE heads, BLOCKS, ENTITIES, OBJECTS); a DWG-like count: the
// table heads as TABLE, BLOCK and ENDBLK as records.
inline Written readDxf(const Bytes& file)
{
  Written w;
  const std::string sentinel = "AutoCAD Binary DXF\r\n\x1a";
  const bool binaryForm = file.size() > 22 && std::string(file.begin(), file.begin() + 21) == sentinel;
  size_t at = binaryForm ? 22 : 0;
  // Binary R12 has one-byte codes (255, then two bytes, for larger ones); later releases two
  // bytes: their file starts "00 00 SECTION".
  const bool twoByteCodes =
      binaryForm && at + 2 < file.size() && file[at] == 0 && file[at + 1] == 0 && file[at + 2] == 'S';
  std::string section;
  bool named = false;
  // The CLASSES section's DXF names in order, and whether the record read is a class or a proxy
  // whose class number is still to come.
  std::vector<std::string> classes;
  bool inClass = false, inProxy = false;
  const auto proxyClass = [&](long number) {
    inProxy = false;
    const long place = number - 500;
    if (place >= 0 && size_t(place) < classes.size()) ++w.proxiesOf[classes[size_t(place)]];
  };
  const auto record = [&](int code, const std::string& value) {
    if (code == 1 && inClass) {
      classes.push_back(value);
      inClass = false;
    }
    if (code == 91 && inProxy) proxyClass(std::atol(value.c_str()));
    if (code != 0 && !(code == 2 && named)) return;
    if (code == 0) {
      inClass = section == "CLASSES" && value == "CLASS";
      inProxy = value == "ACAD_PROXY_OBJECT" || value == "ACAD_PROXY_ENTITY";
    }
    if (code == 2) {
      section = value;
      named = false;
      return;
    }
    if (value == "SECTION") {
      named = true;
      return;
    }
    if (value == "ENDSEC" || value == "EOF" || value == "ENDTAB") return;
    // R2000 names the data table's record after its class's C++ name, as in DWG.
    if (section == "TABLES" || section == "BLOCKS" || section == "ENTITIES" || section == "OBJECTS")
      ++w.kinds[value == "ACDBDATATABLE" ? "DATATABLE" : value];
  };
  if (!binaryForm) {
    // A group-code line, then its value line; only the values of codes 0 and 2 are looked at.
    const char* const start = reinterpret_cast<const char*>(file.data());
    const char* const end = start + file.size();
    const auto nextLine = [&](const char*& from, size_t& length) {
      const void* feed = std::memchr(from, '\n', size_t(end - from));
      const char* eol = feed ? static_cast<const char*>(feed) : end;
      length = size_t(eol - from);
      if (length && from[length - 1] == '\r') --length;
      const char* line = from;
      from = eol < end ? eol + 1 : end;
      return line;
    };
    for (const char* at = start; at < end;) {
      size_t codeLength = 0, valueLength = 0;
      const char* codeLine = nextLine(at, codeLength);
      if (at >= end) break;
      const char* value = nextLine(at, valueLength);
      size_t first = 0;
      while (first < codeLength && codeLine[first] == ' ') ++first;
      if (first + 1 == codeLength && (codeLine[first] == '0' || codeLine[first] == '1' || codeLine[first] == '2'))
        record(codeLine[first] - '0', std::string(value, valueLength));
      else if (inProxy && codeLength - first == 2 && codeLine[first] == '9' && codeLine[first + 1] == '1')
        record(91, std::string(value, valueLength));
    }
    return w;
  }
  // Binary: a code, then a value whose form the code gives.
  while (at < file.size()) {
    int code = 0;
    if (twoByteCodes) {
      if (at + 2 > file.size()) break;
      code = int(OdInt16(file[at] | file[at + 1] << 8));
      at += 2;
    } else {
      code = file[at++];
      if (code == 255) {
        if (at + 2 > file.size()) break;
        code = int(OdInt16(file[at] | file[at + 1] << 8));
        at += 2;
      }
    }
    const int g = code;
    const auto text = [&] {
      size_t end = at;
      while (end < file.size() && file[end]) ++end;
      std::string value(file.begin() + long(at), file.begin() + long(end));
      at = end + 1;
      return value;
    };
    if ((g >= 310 && g <= 319) || g == 1004) {
      if (at >= file.size()) break;
      at += 1 + file[at];
    } else if ((g >= 0 && g <= 9) || g == 100 || g == 102 || g == 105 || (g >= 300 && g <= 369) || (g >= 390 && g <= 399) ||
        (g >= 410 && g <= 419) || (g >= 430 && g <= 439) || (g >= 470 && g <= 481) || g == 999 ||
        (g >= 1000 && g <= 1009)) {
      if (g == 0 || g == 1 || g == 2) {
        record(g, text());
      } else {
        const void* zero = std::memchr(file.data() + at, 0, file.size() - at);
        at = zero ? size_t(static_cast<const OdUInt8*>(zero) - file.data()) + 1 : file.size();
      }
    } else if ((g >= 10 && g <= 59) || (g >= 110 && g <= 149) || (g >= 210 && g <= 239) || (g >= 460 && g <= 469) ||
               (g >= 1010 && g <= 1059)) {
      at += 8;
    } else if ((g >= 60 && g <= 79) || (g >= 170 && g <= 179) || (g >= 270 && g <= 289) || (g >= 370 && g <= 389) ||
               (g >= 400 && g <= 409) || g == 1060 || g == 1061 || g == 1062 || g == 1070) {
      at += 2;
    } else if ((g >= 90 && g <= 99) || (g >= 420 && g <= 429) || (g >= 440 && g <= 459) || g == 1071) {
      if (g == 91 && inProxy && at + 4 <= file.size()) proxyClass(long(OdInt32(le32(file, at))));
      at += 4;
    } else if (g >= 160 && g <= 169) {
      at += 8;
    } else if (g >= 290 && g <= 299) {
      at += 1;
    } else {
      w.fault = "binary group " + std::to_string(g);
      break;
    }
  }
  return w;
}

// The records of an R12 DWG (AC1009, or the older layouts from AC1006 on with their tables) by
// kind: the entities of the entities, blocks and extra sections, walked by their record lengths
// (an erased record, whose type has bit 7, and a jump are no entity), and the table records that
// are not marked deleted, named as their DXF records are (the block table's records are the
// BLOCK entities of the blocks section, and are not counted twice).
inline Written readR12Dwg(const Bytes& file)
{
  Written w;
  static const char* const kEntityNames[] = {nullptr,  "LINE",   "POINT",  "CIRCLE",  "SHAPE",    nullptr, nullptr,
                                             "TEXT",   "ARC",    "TRACE",  nullptr,   "SOLID",    "BLOCK", "ENDBLK",
                                             "INSERT", "ATTDEF", "ATTRIB", "SEQEND",  nullptr,    "POLYLINE",
                                             "VERTEX", "LINE",   "3DFACE", "DIMENSION", "VIEWPORT"};
  const auto le16 = [&](size_t at) {
    if (at + 2 > file.size()) throw OdError(eInvalidInput);
    return OdUInt32(file[at] | file[at + 1] << 8);
  };
  try {
    const auto entities = [&](size_t from, size_t to) {
      if (to > file.size() || from > to) throw OdError(eInvalidInput);
      for (size_t at = from; at + 4 <= to;) {
        const unsigned type = file[at];
        const OdUInt32 length = le16(at + 2);
        if (length < 4 || at + length > to) {
          w.fault = "an entity record past its section at " + std::to_string(at);
          return;
        }
        at += length;
        if (type & 0x80 || type == 18) continue;
        const char* name = type < sizeof kEntityNames / sizeof *kEntityNames ? kEntityNames[type] : nullptr;
        ++w.kinds[name ? name : "type " + std::to_string(type)];
      }
    };
    entities(le32(file, 0x14), le32(file, 0x18));
    const OdUInt32 blocks = le32(file, 0x1C);
    entities(blocks, size_t(blocks) + (le32(file, 0x20) & 0x3FFFFFFF));
    const OdUInt32 extras = le32(file, 0x24), extrasSize = le32(file, 0x28) & 0x3FFFFFFF;
    if (extrasSize && extras < file.size()) entities(extras, size_t(extras) + extrasSize);
    const int version = std::atoi(std::string(file.begin() + 2, file.begin() + 6).c_str());
    const struct
    {
      size_t at;
      const char* kind;
      int since;
    } tables[] = {{0x36, "LAYER", 0},    {0x40, "STYLE", 0},  {0x4A, "LTYPE", 0},     {0x54, "VIEW", 0},
                  {0x3EF, "UCS", 1006},  {0x500, "VPORT", 1006}, {0x512, "APPID", 1009}, {0x522, "DIMSTYLE", 1009},
                  {0x69F, "VX_TABLE_RECORD", 1009}};
    for (const auto& table : tables) {
      if (version < table.since) continue;
      const OdUInt32 size = le16(table.at), count = le32(file, table.at + 2) & 0xFFFF, at = le32(file, table.at + 6);
      if (!size || size_t(at) + size_t(size) * count > file.size()) throw OdError(eInvalidInput);
      for (OdUInt32 i = 0; i < count; ++i)
        if (!(file[at + size_t(size) * i] & 0x80)) ++w.kinds[table.kind];
    }
  } catch (const OdError& e) {
    w.fault = "read stopped: code " + std::to_string(int(e.code()));
  }
  return w;
}

// The file's bytes, read at once (empty when it cannot be read).
inline Bytes fileBytes(const std::string& path)
{
  Bytes out;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
  if (size <= 0) return out;
  out.resize(size_t(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(out.data()), size)) out.clear();
  return out;
}

// A written file of either format read from its bytes (the DWG records with their data when
// keepData).
inline Written read(const std::string& path, bool keepData = true)
{
  const Bytes bytes = fileBytes(path);
  if (bytes.size() >= 6 && bytes[0] == 'A' && bytes[1] == 'C' && bytes[2] == '1')
    return std::atoi(std::string(bytes.begin() + 2, bytes.begin() + 6).c_str()) <= 1009 ? readR12Dwg(bytes)
                                                                                     : readDwg(bytes, keepData);
  return readDxf(bytes);
}
}  // namespace written_kinds
