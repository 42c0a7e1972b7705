// SAB to SAT text straight over the bytes, for the data sets whose records need nothing but
// their own fields (and an edge's vertices) to be written.
#include "modeler/acis/AcisSabToSat.h"
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <vector>
#include "modeler/acis/AcisEntity.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisKeywordRegistry.h"
#include "modeler/acis/AcisRecordLayout.h"
#include "modeler/acis/AcisRefinement.h"
#include "modeler/acis/AcisTokenText.h"
#include "modeler/acis/AcisTokenWriter.h"
#include "platform/time/OdSystemTime.h"

namespace ACIS {

void writeConvertedHeader(TokenWriter& w, std::int32_t version, bool binary, std::int32_t records, std::int32_t bodies,
                          double unitScale, double absTolerance, double normalTolerance)
{
  const std::int32_t flags = version >= 21500 ? 24 : version >= 21200 ? 26 : 0;
  if (binary) {
    w.writeRaw("ACIS BinaryFile");
    for (std::int32_t v : {version, 0, bodies, flags}) w.writeRaw32(v);
  } else {
    char counts[64];
    std::snprintf(counts, sizeof(counts), "%d %d %d %d ", int(version), int(records), int(bodies), int(flags));
    w.writeRaw(counts);
    w.newLine();
  }
  if (version >= 200) {
    char acisVersion[48];
    std::snprintf(acisVersion, sizeof(acisVersion), "ACIS %d.%02d NT", int(version / 100), int(version % 100));
    // The clock of the save: SOURCE_DATE_EPOCH when set, so that two saves give the same bytes.
    OdInt64 fixed = 0;
    const std::time_t now = platform::fixedClockSeconds(fixed) ? std::time_t(fixed) : std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char date[64];
    std::strftime(date, sizeof(date), "%a %b %d %H:%M:%S %Y", &utc);
    w.writeString("Vizo Zedavi Zudaviza ACIS Builder");
    w.writeString(acisVersion);
    w.writeString(date);
    w.newLine();
    w.writeDouble(unitScale);
    w.writeDouble(absTolerance);
    w.writeDouble(normalTolerance);
    w.newLine();
  }
}

void writeConvertedRefinement(TokenWriter& w, const Refinement& values)
{
  if (w.version() < 107) {
    w.writeLong(values.oldLong[0]);
    w.writeLong(values.oldLong[1]);
    for (int field : {Refinement::kFlatness, Refinement::kDsil, Refinement::kStol, Refinement::kNtol, Refinement::kPixarea})
      w.writeDouble(values.value[field]);
    w.writeDouble(values.oldReal);
    w.writeLong(values.oldLast);
    return;
  }
  for (int field = 0; field < Refinement::kFieldCount; ++field) {
    w.writeString(Refinement::keyword(field));
    if (Refinement::isReal(field))
      w.writeDouble(values.value[field]);
    else
      w.writeLong(std::int32_t(values.value[field]));
  }
  w.writeString("end_fields");
}

namespace {

using tokentext::le32;
using tokentext::le64;

// Thrown inside the walk for whatever the transcoder does not take; the caller answers false.
struct NotTaken
{
};

[[noreturn]] void notTaken() { throw NotTaken(); }

// The classes whose layout the walk writes alone: every field one of the plain types.
bool takenKind(RecordKind kind)
{
  switch (kind) {
    case RecordKind::kAsmHeader: case RecordKind::kBody: case RecordKind::kLump: case RecordKind::kShell:
    case RecordKind::kSubshell: case RecordKind::kFace: case RecordKind::kLoop: case RecordKind::kCoedge:
    case RecordKind::kEdge: case RecordKind::kVertex: case RecordKind::kWire: case RecordKind::kPoint:
    case RecordKind::kTransform: case RecordKind::kStraight: case RecordKind::kEllipse: case RecordKind::kPlane:
    case RecordKind::kCone: case RecordKind::kSphere: case RecordKind::kTorus: case RecordKind::kAttrib:
    case RecordKind::kOther:
      return true;
    default:
      return false;
  }
}

bool takenField(FieldSpec::Type type)
{
  switch (type) {
    case FieldSpec::kRef: case FieldSpec::kLong: case FieldSpec::kReal: case FieldSpec::kLogical: case FieldSpec::kSense:
    case FieldSpec::kString: case FieldSpec::kPosition: case FieldSpec::kVector: case FieldSpec::kInterval:
    case FieldSpec::kEnum: case FieldSpec::kEndNumber: case FieldSpec::kTolerance: case FieldSpec::kToleranceCopy:
    case FieldSpec::kCountedLong: case FieldSpec::kRefinement: case FieldSpec::kLongList: case FieldSpec::kPositionList:
      return true;
    default:
      return false;
  }
}

// A keyword's class as the transcoder found it.
struct Keyword
{
  std::string bytes;  // the keyword's tagged parts as read
  std::string written;  // the keyword the record is written under
  Entity entity;      // its class (keyword, kind, registry key, layout)
  const FieldSpec* fields = nullptr;
  int count = 0;
  bool end = false;
};
// The keywords found so far on this thread, for data sets of one version (a drawing's bodies
// share their keywords), found by a hash of their bytes with open addressing.
const std::size_t kHashSize = 512;  // a power of 2, above kMaxKeywords
const std::size_t kMaxKeywords = 200;
struct KeywordCache
{
  std::int32_t version = -1;
  std::vector<Keyword> keywords;
  std::int16_t hash[kHashSize];
  void reset(std::int32_t forVersion)
  {
    version = forVersion;
    keywords.clear();
    for (std::int16_t& slot : hash) slot = -1;
  }
};

// On the heap, each thread's own: the library is opened into running programs, where the
// thread-local storage it may take is a few hundred bytes, and the cache is over a kilobyte.
KeywordCache& keywordCache()
{
  thread_local std::unique_ptr<KeywordCache> cache;
  if (!cache) cache.reset(new KeywordCache());
  return *cache;
}

class Transcoder
{
public:
  Transcoder(const char* data, std::uint32_t size) : m_data(data), m_size(size), m_cache(keywordCache()) {}

  void run(std::string& out)
  {
    readHeader();
    indexRecords();
    const std::size_t n = m_records.size();
    // The model puts an asmheader first (one it adds is written from version 20800 only, one
    // read is skipped before it) and the bodies after it: the data set is taken when that
    // leaves every record where it is, with one body.
    const bool asmFirst = n > 0 && kindOf(0) == RecordKind::kAsmHeader;
    if (asmFirst != (m_version >= 20800)) notTaken();
    const std::size_t bodyAt = asmFirst ? 1 : 0;
    if (bodyAt >= n || kindOf(bodyAt) != RecordKind::kBody) notTaken();
    for (std::size_t i = bodyAt + 1; i < n; ++i)
      if (kindOf(i) == RecordKind::kBody) notTaken();
    m_next.assign(n, -1);
    out.clear();
    out.reserve(std::size_t(m_size) * 2 + 256);
    TokenWriter w(out, false, m_version, m_absTolerance);
    writeConvertedHeader(w, m_version, false, std::int32_t(n), std::int32_t(bodyAt) + 1, m_unitScale, m_absTolerance,
                         m_normalTolerance);
    for (std::size_t i = 0; i < n; ++i) {
      const Keyword& k = m_cache.keywords[m_records[i].keyword];
      w.writeKeyword(k.written);
      std::int32_t slots[Entity::kSlotCount];
      walk(std::int32_t(i), &w, slots);
      w.writeTerminator();
    }
    w.writeKeyword("End-of-ACIS-data");
    w.newLine();
    checkChains();
  }

private:

  struct Record
  {
    std::uint32_t fields;  // offset of the first field
    std::uint16_t keyword;
  };

  RecordKind kindOf(std::size_t record) const { return m_cache.keywords[m_records[record].keyword].entity.kind; }

  void need(std::uint64_t bytes) const
  {
    if (std::uint64_t(m_pos) + bytes > m_size) notTaken();
  }
  unsigned char byteAt(std::uint32_t at) const { return static_cast<unsigned char>(m_data[at]); }

  void headerString()
  {
    need(1);
    const unsigned char tag = byteAt(m_pos++);
    std::uint64_t length = 0;
    if (tag == 7) {
      need(1);
      length = byteAt(m_pos);
      m_pos += 1;
    } else if (tag == 8) {
      need(2);
      length = std::uint64_t(byteAt(m_pos)) | std::uint64_t(byteAt(m_pos + 1)) << 8;
      m_pos += 2;
    } else if (tag == 9) {
      need(4);
      length = std::uint32_t(le32(m_data + m_pos));
      m_pos += 4;
    } else {
      notTaken();
    }
    need(length);
    m_pos += std::uint32_t(length);
  }
  double headerReal()
  {
    need(9);
    if (m_data[m_pos] != 6) notTaken();
    const double value = le64(m_data + m_pos + 1, nullptr);
    m_pos += 9;
    return value;
  }

  void readHeader()
  {
    static const char kMarker[] = "ACIS BinaryFile";
    if (m_size < 15 || std::memcmp(m_data, kMarker, 15) != 0) notTaken();
    m_pos = 15;
    need(16);
    std::int32_t counts[4];
    for (int i = 0; i < 4; ++i) counts[i] = le32(m_data + m_pos + 4 * i);
    m_pos += 16;
    m_version = counts[0];
    const std::int32_t v = m_version;
    if (!((v >= 105 && v <= 1100) || v == 20800 || v == 21200 || v == 21500)) notTaken();
    if (m_cache.version != v || m_cache.keywords.size() > kMaxKeywords / 2) m_cache.reset(v);
    if (v >= 200) {
      headerString();
      headerString();
      headerString();
      m_unitScale = headerReal();
      m_absTolerance = headerReal();
      m_normalTolerance = headerReal();
    }
    // The record count the reader checks against the bytes left.
    if (counts[1] < 0 || std::uint64_t(counts[1]) * 2 > std::uint64_t(m_size - m_pos)) notTaken();
  }

  // The number of bytes of the token at the cursor, tag included (false for a tag the
  // transcoder does not take).
  std::uint32_t tokenLength(unsigned char tag) const
  {
    std::uint64_t payload = 0;
    switch (tag) {
      case 4: case 12: case 21: payload = 4; break;
      case 6: payload = 8; break;
      case 19: case 20: payload = 24; break;
      case 10: case 11: case 17: payload = 0; break;
      case 7:
        need(2);
        payload = 1 + std::uint64_t(byteAt(m_pos + 1));
        break;
      case 8:
        need(3);
        payload = 2 + (std::uint64_t(byteAt(m_pos + 1)) | std::uint64_t(byteAt(m_pos + 2)) << 8);
        break;
      case 9:
        need(5);
        payload = 4 + std::uint64_t(std::uint32_t(le32(m_data + m_pos + 1)));
        break;
      default:
        notTaken();  // sub-types, literals, identifiers and 8-byte integers among the fields
    }
    need(1 + payload);
    return std::uint32_t(1 + payload);
  }

  // Each record's keyword class and the offset of its fields, to the end marker.
  void indexRecords()
  {
    while (true) {
      if (m_pos >= m_size) notTaken();
      const std::uint32_t start = m_pos;
      while (true) {
        need(2);
        const unsigned char tag = byteAt(m_pos);
        if (tag != 13 && tag != 14) notTaken();
        const std::uint32_t length = byteAt(m_pos + 1);
        m_pos += 2;
        need(length);
        m_pos += length;
        if (m_pos - start > 300) notTaken();
        if (tag == 13) break;
      }
      const std::uint16_t keyword = keywordAt(start, m_pos);
      if (m_cache.keywords[keyword].end) return;
      if (m_records.size() >= 0x7FFFFFF0u) notTaken();
      m_records.push_back(Record{m_pos, keyword});
      while (true) {
        need(1);
        const unsigned char tag = byteAt(m_pos);
        m_pos += tokenLength(tag);
        if (tag == 17) break;
      }
    }
  }

  // The class of the keyword whose tagged parts are [from, to), found once per keyword.
  std::uint16_t keywordAt(std::uint32_t from, std::uint32_t to)
  {
    const std::size_t length = to - from;
    // Found by a hash of the length and the first and last letters, open addressing (a data set
    // holds a few dozen keywords, each many times).
    std::size_t slot = (length * 31 + (length > 2 ? byteAt(from + 2) : 0) * 7 + byteAt(to - 1)) & (kHashSize - 1);
    for (; m_cache.hash[slot] >= 0; slot = (slot + 1) & (kHashSize - 1)) {
      const std::string& bytes = m_cache.keywords[std::size_t(m_cache.hash[slot])].bytes;
      if (bytes.size() == length && std::memcmp(bytes.data(), m_data + from, length) == 0) return std::uint16_t(m_cache.hash[slot]);
    }
    if (m_cache.keywords.size() >= kMaxKeywords) notTaken();
    Keyword k;
    k.bytes.assign(m_data + from, length);
    std::string word;
    for (std::uint32_t at = from; at < to;) {
      const unsigned char tag = byteAt(at);
      const std::uint32_t partLength = byteAt(at + 1);
      word.append(m_data + at + 2, partLength);
      at += 2 + partLength;
      if (tag == 14) word += '-';
    }
    word = tokentext::lowerCase(std::move(word));
    if (word.empty() || word.size() > 255) notTaken();
    for (char c : word)
      if (tokentext::isBlank(static_cast<unsigned char>(c)) || c == '#') notTaken();
    if (word == "end-of-acis-data" || word == "end-of-asm-data") {
      k.end = true;
    } else {
      // A history section, or a keyword in a record number's form, goes to the model.
      if (word[0] == '-' || word == "begin-of-acis-history-data") notTaken();
      const KeywordRegistry::Match match = KeywordRegistry::find(word);
      if (!match.unknownPrefix.empty() || !takenKind(match.kind)) notTaken();
      k.entity.keyword = word;
      k.entity.kind = match.kind;
      k.entity.registryKey = match.key;
      bool complete = false;
      k.fields = RecordLayout::fields(k.entity, &k.count, &complete);
      k.written = convertedKeyword(k.entity, m_version);
      if (!complete) notTaken();
      bool endParameter = false;
      for (int i = 0; i < k.count; ++i) {
        const FieldSpec& spec = k.fields[i];
        if (!takenField(spec.type)) notTaken();
        // A field the reader passes over in this version that the writer reads all the same.
        if (spec.type == FieldSpec::kTolerance && m_version < spec.since) notTaken();
        if ((spec.flags & FieldSpec::kEdgeEndParam) && m_version >= spec.since) endParameter = true;
      }
      // An edge whose parameters the writer works out from its curve.
      if (match.kind == RecordKind::kEdge && m_version >= 500 && !endParameter) notTaken();
    }
    m_cache.keywords.push_back(std::move(k));
    m_cache.hash[slot] = std::int16_t(m_cache.keywords.size() - 1);
    return std::uint16_t(m_cache.keywords.size() - 1);
  }

  // Field reads at the cursor.
  unsigned char tagHere()
  {
    need(1);
    return byteAt(m_pos);
  }
  std::int32_t ref()
  {
    if (tagHere() != 12) notTaken();
    need(5);
    const std::int32_t index = le32(m_data + m_pos + 1);
    m_pos += 5;
    if (index != -1 && (index < 0 || std::size_t(index) >= m_records.size())) notTaken();
    return index;
  }
  std::int32_t integer()
  {
    const unsigned char tag = tagHere();
    if (tag != 4 && tag != 21) notTaken();
    need(5);
    const std::int32_t value = le32(m_data + m_pos + 1);
    m_pos += 5;
    return value;
  }
  double real()
  {
    if (tagHere() != 6) notTaken();
    need(9);
    bool finite = true;
    const double value = le64(m_data + m_pos + 1, &finite);
    if (!finite) notTaken();
    m_pos += 9;
    return value;
  }
  bool logical()
  {
    const unsigned char tag = tagHere();
    if (tag == 10 || tag == 11) {
      ++m_pos;
      return tag == 10;
    }
    if (tag == 4) return integer() != 0;
    notTaken();
  }
  std::string string()
  {
    const unsigned char tag = tagHere();
    if (tag != 7 && tag != 8 && tag != 9) notTaken();
    const std::uint32_t length = tokenLength(tag);
    const std::uint32_t head = tag == 7 ? 2 : tag == 8 ? 3 : 5;
    std::string value(m_data + m_pos + head, length - head);
    m_pos += length;
    return value;
  }
  void position(double xyz[3])
  {
    const unsigned char tag = tagHere();
    if (tag == 19 || tag == 20) {
      need(25);
      for (int i = 0; i < 3; ++i) {
        bool finite = true;
        xyz[i] = le64(m_data + m_pos + 1 + 8 * i, &finite);
        if (!finite) notTaken();
      }
      m_pos += 25;
      return;
    }
    for (int i = 0; i < 3; ++i) xyz[i] = real();
  }

  // A mesh refinement's values: the old row before version 107, keyword and value pairs to
  // "end_fields" from it.
  void refinement(Refinement& values)
  {
    if (m_version < 107) {
      values.oldLong[0] = integer();
      values.oldLong[1] = integer();
      for (int field : {Refinement::kFlatness, Refinement::kDsil, Refinement::kStol, Refinement::kNtol, Refinement::kPixarea})
        values.value[field] = real();
      values.oldReal = real();
      values.oldLast = integer();
      return;
    }
    while (true) {
      const std::string word = string();
      const int field = Refinement::fieldOf(word.data(), word.size());
      if (field == -2) return;
      if (field == -1) notTaken();
      if (field == -3) {
        integer();
        continue;
      }
      values.value[field] = Refinement::isReal(field) ? real() : integer();
    }
  }

  // Whether the target record is of the kind the reference needs.
  bool expected(std::int32_t index, std::uint8_t expect) const
  {
    if (index < 0) return true;
    const RecordKind kind = kindOf(std::size_t(index));
    switch (expect) {
      case RecordLayout::kExpectAny: return true;
      case RecordLayout::kExpectCurve: return recordCategory(kind) == RecordCategory::kCurve;
      case RecordLayout::kExpectSurface: return recordCategory(kind) == RecordCategory::kSurface;
      case RecordLayout::kExpectLoopOrWire: return kind == RecordKind::kLoop || kind == RecordKind::kWire;
      default: return std::uint8_t(kind) == expect;
    }
  }

  // The record's fields as the model writes them (w null: read only), the references of its
  // slots in slots.
  void walk(std::int32_t record, TokenWriter* w, std::int32_t slots[Entity::kSlotCount])
  {
    for (int s = 0; s < Entity::kSlotCount; ++s) slots[s] = -1;
    const std::uint32_t saved = m_pos;
    const Record& r = m_records[std::size_t(record)];
    const Keyword& k = m_cache.keywords[r.keyword];
    const RecordKind kind = k.entity.kind;
    const std::int32_t v = m_version;
    m_pos = r.fields;
    // Head.
    const std::int32_t attribute = ref();
    if (w) w->writePointer(attribute);
    if (v >= 700) {
      const std::int32_t history = integer();
      if (w) w->writeLong(history);
    }
    if (RecordLayout::hasPattern(kind) && v >= 700) {
      const std::int32_t pattern = ref();
      if (w) w->writePointer(pattern);
    }
    if (kind == RecordKind::kTransform && w) w->beginTextBlock();
    bool doubleSided = false;
    for (int i = 0; i < k.count; ++i) {
      const FieldSpec& spec = k.fields[i];
      if ((spec.flags & FieldSpec::kIfDoubleSided) && !doubleSided) continue;
      if (v < spec.since) continue;
      if ((spec.flags & FieldSpec::kTolerant) && tagHere() != 10 && tagHere() != 11 && tagHere() != 4) notTaken();
      switch (spec.type) {
        case FieldSpec::kRef: {
          const std::int32_t target = ref();
          if (!expected(target, spec.expected)) notTaken();
          if (spec.slot >= 0) slots[spec.slot] = target;
          if (w) w->writePointer(target);
          break;
        }
        case FieldSpec::kLong: {
          const std::int32_t value = integer();
          if (w) w->writeLong(value);
          break;
        }
        case FieldSpec::kReal:
        case FieldSpec::kTolerance:
        case FieldSpec::kToleranceCopy: {
          const double value = real();
          if (w) w->writeDouble(value);
          break;
        }
        case FieldSpec::kCountedLong:
          break;  // geometry counts are neither read nor written by the model's File
        case FieldSpec::kLogical:
        case FieldSpec::kSense: {
          bool value = spec.type == FieldSpec::kSense && v < 202 ? integer() != 0 : logical();
          if (spec.flags & FieldSpec::kSidedness) doubleSided = value;
          if (spec.flags & FieldSpec::kIfDoubleSided) value = false;  // containment: "out"
          if (!w) break;
          if (spec.type == FieldSpec::kSense && v < 202)
            w->writeLong(value ? 1 : 0);
          else
            w->writeLogical(value, spec.trueName, spec.falseName);
          break;
        }
        case FieldSpec::kString: {
          const std::string value = string();
          if (w) w->writeString(value);
          break;
        }
        case FieldSpec::kPosition:
        case FieldSpec::kVector: {
          double xyz[3];
          position(xyz);
          if (!w) break;
          if (spec.type == FieldSpec::kPosition)
            w->writePosition(xyz);
          else
            w->writeVector(xyz);
          break;
        }
        case FieldSpec::kInterval: {
          double value = 0;
          bool bounded = true;
          if (v <= 105) {
            value = real();
          } else {
            bounded = logical();
            if (bounded) value = real();
          }
          if (w) w->writeBound(bounded, value);
          break;
        }
        case FieldSpec::kEnum: {
          if (tagHere() != 21) notTaken();
          const std::int32_t value = integer();
          if (w) w->writeEnum(value, spec.enumNames);
          break;
        }
        case FieldSpec::kRefinement: {
          Refinement values;
          refinement(values);
          if (w) writeConvertedRefinement(*w, values);
          break;
        }
        case FieldSpec::kLongList:
        case FieldSpec::kPositionList: {
          // A count and that many integers or positions (each of 5 or at least 25 bytes).
          const bool positions = spec.type == FieldSpec::kPositionList;
          const std::int32_t n = integer();
          if (n < 0 || std::uint64_t(n) * (positions ? 25 : 5) > std::uint64_t(m_size - m_pos)) notTaken();
          if (w) w->writeLong(n);
          for (std::int32_t j = 0; j < n; ++j) {
            if (!positions) {
              const std::int32_t value = integer();
              if (w) w->writeLong(value);
              continue;
            }
            double xyz[3];
            position(xyz);
            if (w) w->writePosition(xyz);
          }
          break;
        }
        case FieldSpec::kEndNumber: {
          integer();
          if (!w) break;
          // Which end of its edge the vertex is: the edge's start and end vertices read from
          // the edge's own record (its slot 0 refers to the edge; the layout's order puts it
          // first).
          const std::int32_t edge = slots[0];
          int end = 2;
          if (edge >= 0) {
            std::int32_t edgeSlots[Entity::kSlotCount];
            walk(edge, nullptr, edgeSlots);
            end = edgeSlots[0] == record ? 0 : edgeSlots[1] == record ? 1 : 2;
          }
          w->writeLong(end);
          break;
        }
        default:
          notTaken();
      }
    }
    // A record that holds more than its layout goes to the model.
    if (tagHere() != 17) notTaken();
    ++m_pos;
    switch (kind) {
      case RecordKind::kLump: case RecordKind::kShell: case RecordKind::kFace: case RecordKind::kLoop:
      case RecordKind::kWire:
        m_next[std::size_t(record)] = slots[0];
        break;
      case RecordKind::kSubshell:
        m_next[std::size_t(record)] = slots[1];
        break;
      default:
        break;
    }
    m_pos = w ? m_pos : saved;
  }

  // The next-chains the model refuses when one comes back to itself.
  void checkChains() const
  {
    std::vector<std::uint8_t> state(m_next.size(), 0);
    for (std::size_t start = 0; start < m_next.size(); ++start) {
      if (state[start] != 0) continue;
      std::int32_t e = std::int32_t(start);
      while (e >= 0 && state[std::size_t(e)] == 0) {
        state[std::size_t(e)] = 1;
        e = m_next[std::size_t(e)];
      }
      if (e >= 0 && state[std::size_t(e)] == 1) notTaken();
      for (e = std::int32_t(start); e >= 0 && state[std::size_t(e)] == 1; e = m_next[std::size_t(e)]) state[std::size_t(e)] = 2;
    }
  }

  const char* m_data;
  std::uint32_t m_size;
  std::uint32_t m_pos = 0;
  std::int32_t m_version = 0;
  double m_unitScale = 1.0, m_absTolerance = 1e-7, m_normalTolerance = 1e-10;
  KeywordCache& m_cache;
  std::vector<Record> m_records;
  std::vector<std::int32_t> m_next;  // a chain record's next one (-1: none or no chain)
};

}  // namespace

bool sabToSat(const char* data, std::size_t size, std::string& out)
{
  if (size < 15 || size > 0x7FFFFFF0u) return false;
  try {
    Transcoder(data, std::uint32_t(size)).run(out);
    return true;
  } catch (const NotTaken&) {
  } catch (const ABException&) {
  } catch (const std::bad_alloc&) {
  }
  out.clear();
  return false;
}

}  // namespace ACIS
