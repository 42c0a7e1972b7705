// OdDwgR12FileWriter: the table records, entity records, sections and header of an R12 file.
#include "filers/dwg/r12/OdDwgR12FileWriter.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/entities/OdDbEntity.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdErrorWithDetail.h"
#include "database/symtab/OdDbVXTableRebuild.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleVars.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/filing/OdDbPlainHeader.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "filers/dwg/r12/OdDwgR12FileLoader.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdAnsiString.h"

namespace {
// Little-endian values appended to a byte string.
struct Out
{
  // A reference, so a temporary such as Out{body} appends straight to the caller's string. That
  // string must outlive the chain of calls.
  std::string& b;
  // Keeps the low eight bits, so negative values come out in two's complement: -1 gives FF.
  Out& u8(int v)
  {
    b += char(v & 0xFF);
    return *this;
  }
  // Low byte first: 0x1234 gives 34 12. Negative and unsigned 16-bit values share this path, so -1
  // and 0xFFFF both give FF FF.
  Out& i16(int v) { return u8(v).u8(v >> 8); }
  // Takes 64 bits so that unsigned values with bit 31 set, such as the 0x80000000 of the header,
  // pass through unchanged. The bits above 32 are dropped without a check, so callers test the
  // range first.
  Out& i32(OdInt64 v) { return i16(int(v & 0xFFFF)).i16(int((v >> 16) & 0xFFFF)); }
  // Copies the double as the host stores it, which relies on a host with little-endian doubles of
  // eight bytes.
  Out& f64(double v)
  {
    char raw[8];
    std::memcpy(raw, &v, 8);
    b.append(raw, 8);
    return *this;
  }
  Out& p2(const OdGePoint2d& p) { return f64(p.x).f64(p.y); }
  Out& p3(const OdGePoint3d& p) { return f64(p.x).f64(p.y).f64(p.z); }
  Out& v3(const OdGeVector3d& v) { return f64(v.x).f64(v.y).f64(v.z); }
  // Unlike the integers above, a handle goes out high byte first and in full width: 0x1A2B gives
  // 00 00 00 00 00 00 1A 2B.
  Out& handle(OdUInt64 h)
  {
    for (int i = 7; i >= 0; --i) u8(int(h >> (8 * i)));
    return *this;
  }
  Out& zeros(size_t n)
  {
    b.append(n, '\0');
    return *this;
  }
};

// The length of the result counts bytes of the code page, not characters. The limits of the file's
// fields are checked against this number.
std::string narrow(const OdString& text, int codePage)
{
  const OdAnsiString bytes(text, codePage);
  return std::string(bytes.c_str(), size_t(bytes.getLength()));
}

// The narrow bytes of the longest leading part of the text that takes at most limit bytes,
// cut between characters (a surrogate pair stays whole). The bytes of a leading part grow
// with its length, so the length is found by halving.
std::string narrowPrefix(const OdString& text, int codePage, size_t limit)
{
  std::string bytes = narrow(text, codePage);
  if (bytes.size() <= limit) return bytes;
  // The first low characters are known to fit at every step, as zero characters do. Rounding mid
  // up makes low = mid advance, or the loop would not end. With "abcde" and a limit of 3, mid is 3
  // (fits), then 4 (too long), which leaves low = high = 3 and "abc".
  int low = 0, high = text.getLength();
  while (low < high) {
    const int mid = low + (high - low + 1) / 2;
    if (narrow(text.left(mid), codePage).size() <= limit) low = mid;
    else high = mid - 1;
  }
  // When the last unit kept is the first half of a surrogate pair, its other half was cut off, so
  // it is dropped too.
  if (low > 0 && text[low - 1] >= 0xD800 && text[low - 1] <= 0xDBFF) --low;
  return narrow(text.left(low), codePage);
}

// The largest cap c for which the lengths, each cut to c, sum to at most room.
size_t shareRoom(const std::vector<size_t>& lengths, size_t room)
{
  // Halving over the cap. Lengths 10, 4 and 20 with room 24 give cap 10, since 10 + 4 + 10 = 24
  // while a cap of 11 would need 25. Short lengths stay whole and the longest pay first. No
  // lengths, or no room, give 0.
  size_t low = 0, high = 0;
  for (size_t l : lengths) high = std::max(high, l);
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    size_t sum = 0;
    for (size_t l : lengths) sum += std::min(l, mid);
    if (sum <= room) low = mid;
    else high = mid - 1;
  }
  return low;
}

// What the record's fields can carry: a counted string's signed 16-bit length, the whole
// record's 16-bit length, and the records of a table, named by signed 16-bit indexes (in the
// linetype table the two highest stand for BYBLOCK and BYLAYER).
const size_t kCountedStringMax = 0x7FFF;
// Counts the whole record: type, flags, the length field itself, the data and the CRC.
const size_t kRecordLengthMax = 0xFFFF;
// Indexes 0 to 0x7FFF, the non-negative range of a signed 16-bit field.
const size_t kTableRecordsMax = 0x8000;
// Indexes 0 to 0x7FFD, which leaves 0x7FFE for BYBLOCK and 0x7FFF for BYLAYER. A real linetype
// with one of those indexes would be read as the special one.
const size_t kLinetypeRecordsMax = 0x7FFE;
// File offsets are signed 32-bit fields (a set bit 31 marks an offset from the extras
// section), a block's address counts 26 bits from blocks start, the blocks size 30 bits.
const OdUInt64 kFileOffsetMax = 0x7FFFFFFF;
// Staying within 26 bits keeps the address clear of the 0x40000000 bit that writeFile adds to it.
const OdUInt64 kBlockAddressMax = 0x3FFFFFF;
// Staying within 30 bits keeps the size clear of the 0x40000000 bit that writeHeader adds to it.
const OdUInt64 kBlocksSizeMax = 0x3FFFFFFF;

// The stream's position when an offset field can carry it; OdError eOutOfRange "Out of range" when
// the file has grown past what the field can address, naming what the field places (`what`).
OdUInt32 offsetWithin(OdStreamBuf* s, OdUInt64 from, OdUInt64 largest, const OdString& what)
{
  // The result is relative to from: 0 gives a plain file offset, while the start of the blocks
  // section gives an address inside that section.
  const OdUInt64 at = s->tell();
  // Both values are unsigned, so a position before from would wrap to a huge distance in the
  // subtraction below.
  if (at < from) throw OdError(eOutOfRange);
  if (at - from > largest) {
    OdString detail;
    detail.format(OD_T(": %ls at %llu bytes, past the %llu an R12 DWG addresses"), what.c_str(),
                  (unsigned long long)(at - from), (unsigned long long)largest);
    throw odErrorWithDetail(eOutOfRange, detail);
  }
  return OdUInt32(at - from);
}

// OdError eInvalidIndex naming the table, the records it holds and the most an R12 DWG table
// can hold, e.g. "Invalid index: the layer table holds 40000 records; R12 DWG holds at most 32768".
OdError tooManyRecords(int t, OdDbSymbolTable* table, size_t most)
{
  // Indexed by the table numbers of OdDwgR12Table, so entry 0 stays empty.
  static const char16_t* const kNames[11] = {u"",     u"block",    u"linetype", u"layer",     u"text style", u"view",
                                             u"UCS",  u"viewport", u"registered application", u"dimension style",
                                             u"viewport entity header"};
  // Counted afresh from the database table, because m_records stops growing at the limit. The
  // count takes in records that tableRecord leaves out of the file, such as model space.
  size_t held = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ++held;
  OdString detail;
  detail.format(OD_T(": the %ls table holds %d records; R12 DWG holds at most %d"), kNames[t], int(held), int(most));
  return odErrorWithDetail(eInvalidIndex, detail);
}

// Indexed by table number, in bytes, with the two CRC bytes included. A block record is 1 flag
// byte + 32 name bytes + 2 + 4 + 4 + 2 CRC bytes = 45. A field added in tableRecord without a
// change here would be cut off by the resize in writeFile.
const int kRecordSize[11] = {0, 45, 191, 41, 198, 153, 109, 253, 37, 324, 43};
// Indexed by table number. The value is XORed into the CRC of each record of that table just
// before the record goes to the file.
const OdUInt16 kCrcXor[11] = {0, 37312, 62673, 50861, 31188, 43693, 46304, 33791, 56769, 13304, 49916};
// The second header numbers the tables differently from the loader: layer, table 3 here, has code
// 2, and linetype, table 2 here, has code 5.
const int kSecondHeaderCode[11] = {0, 1, 5, 2, 3, 6, 7, 8, 9, 10, 11};
// The tables in the order the file holds them (and the second header lists them).
const int kFileTableOrder[10] = {kR12BlockTable, kR12LayerTable,    kR12TextStyleTable, kR12LinetypeTable,
                                 kR12ViewTable,  kR12UcsTable,      kR12ViewportTable,  kR12RegAppTable,
                                 kR12DimStyleTable, kR12VxTable};
// What follows the records of each table: its end sentinel, then the start sentinel of the
// next table in file order (after VX, of the block section). The entity section's end
// sentinel is followed by the BLOCK table's start sentinel.
const OdUInt8 kTableSentinel[11][32] = {
    {},
    {36, 16, 76, 15, 56, 193, 146, 89, 54, 73, 219, 163, 179, 144, 205, 52, 14, 196, 100, 111, 187, 29, 211, 139, 0, 73, 194, 239, 24, 234, 111, 251},
    {83, 111, 229, 53, 227, 66, 106, 234, 233, 233, 179, 235, 49, 231, 119, 80, 193, 60, 170, 86, 104, 244, 180, 30, 75, 116, 244, 8, 66, 77, 191, 165},
    {241, 59, 155, 144, 68, 226, 44, 116, 255, 182, 61, 16, 231, 21, 144, 4, 226, 62, 193, 130, 67, 159, 97, 119, 80, 171, 199, 102, 150, 0, 6, 24},
    {29, 193, 62, 125, 188, 96, 158, 136, 175, 84, 56, 153, 105, 255, 249, 231, 172, 144, 26, 202, 28, 189, 149, 21, 22, 22, 76, 20, 206, 24, 136, 175},
    {62, 195, 85, 169, 151, 11, 75, 225, 180, 139, 11, 247, 189, 178, 64, 90, 96, 74, 250, 61, 132, 144, 204, 91, 239, 231, 214, 165, 127, 30, 97, 205},
    {159, 181, 5, 194, 123, 111, 51, 164, 16, 24, 41, 90, 128, 225, 158, 50, 246, 237, 68, 97, 42, 220, 228, 123, 78, 185, 43, 187, 102, 96, 99, 141},
    {9, 18, 187, 158, 213, 35, 27, 132, 177, 70, 212, 68, 153, 159, 156, 114, 225, 37, 194, 80, 54, 104, 108, 12, 59, 211, 93, 86, 193, 121, 28, 58},
    {30, 218, 61, 175, 201, 151, 147, 243, 196, 44, 162, 169, 62, 134, 227, 197, 180, 24, 62, 66, 201, 159, 255, 229, 182, 226, 203, 179, 117, 195, 195, 176},
    {75, 231, 193, 189, 54, 96, 0, 26, 73, 29, 52, 76, 138, 60, 60, 79, 224, 202, 54, 124, 206, 231, 88, 111, 43, 125, 116, 85, 5, 241, 68, 127},
    {31, 53, 201, 131, 49, 24, 167, 144, 212, 130, 139, 170, 250, 14, 187, 128, 114, 43, 125, 236, 62, 140, 136, 108, 122, 114, 10, 253, 200, 108, 132, 38}};
// Closes the second header, right after its CRC.
const OdUInt8 kSecondEnd[16] = {214, 114, 46, 182, 86, 140, 224, 21, 102, 33, 205, 6, 178, 245, 31, 230};


// The view mode of a VIEW or VPORT record as stored: bit 0x10 inverted.
int viewMode(const OdDbAbstractViewTableRecord* v)
{
  // Returns bit 0x10 as it stands, set when the front clip is at the eye; the inversion is done by
  // the callers with ^ 0x10. Perspective with the front clip at the eye gives 0x11 here and 0x01
  // in the file.
  return ((v->perspectiveEnabled() ? 1 : 0) | (v->frontClipEnabled() ? 2 : 0) | (v->backClipEnabled() ? 4 : 0) |
          (v->frontClipAtEye() ? 0x10 : 0));
}

// A null id matches nothing, so a database that lacks the ByBlock or ByLayer linetype does not
// make a record with a null id look like one.
bool id_is(const OdDbObject* object, const OdDbObjectId& id) { return !id.isNull() && object->objectId() == id; }

void putFile(OdStreamBuf* s, const std::string& bytes)
{
  // Empty strings are skipped, so the stream is not asked to write zero bytes.
  if (!bytes.empty()) s->putBytes(bytes.data(), OdUInt32(bytes.size()));
}
}  // namespace

// ---- bookkeeping ---------------------------------------------------------------------------------

bool OdDwgR12FileWriter::r12RecordId(int, int, OdDbObjectId&) { return false; }

// The index is the record's place in the file, not in the database table, because left-out records
// take no index; -1 when the file does not hold the record.
int OdDwgR12FileWriter::r12RecordIndex(int table, const OdDbObjectId& id) const { return tableIndexOf(table, id); }

// Set by writeBlockEntities while the sub-entities and the sequence end of one owner are written,
// and null again after them.
const OdDbEntity* OdDwgR12FileWriter::r12SequenceOwner() const { return m_sequenceOwner; }

// Set by writeFile from a block's BLOCK record to its ENDBLK record, and reset to null after it,
// so the sequences of those two records can find their block.
OdDbBlockTableRecord* OdDwgR12FileWriter::r12Block() const { return m_block; }

// Assigned in writeEntity before the class sequence of a viewport runs, so the sequence reads its
// own number.
OdInt16 OdDwgR12FileWriter::r12ViewportNumber() const { return m_viewportNumber; }

// Describes the head record written last. writeEntity updates these values after a record is
// built, so the record that ends a sequence can still read its head here before the values are
// cleared.
OdDbR12DwgContext::SequenceHead OdDwgR12FileWriter::r12SequenceHead() const
{
  SequenceHead head;
  head.offset = m_sequenceOwnerAt;
  head.elevation = m_sequenceElevation;
  return head;
}

// Writes a counted string into the record being built. It is called back by the class sequences
// during writeEntity, which sets m_textCap and uses m_texts to decide how to shorten a record that
// came out too long.
void OdDwgR12FileWriter::r12String(std::string& body, const OdString& value, OdDbDatabase*)
{
  const int codePage = OdDbPlainHeader(database()).getDWGCODEPAGE();
  std::string bytes = narrow(value, codePage);
  if (bytes.size() > m_textCap) {
    // Keeps the longest length met before cutting, which the warning of writeEntity reports.
    m_textCutFrom = std::max(m_textCutFrom, bytes.size());
    bytes = narrowPrefix(value, codePage, m_textCap), m_textCut = true;
  }
  // The length after cutting is kept, since writeEntity shares out the bytes that the record
  // really holds.
  m_texts.push_back(bytes.size());
  Out{body}.i16(int(bytes.size()));
  body += bytes;
}

namespace
{
// Shared by all writers of the process, hence atomic.
std::atomic<OdUInt64> s_recordIdComparisons{0};
}

int OdDwgR12FileWriter::tableIndexOf(int table, const OdDbObjectId& id) const
{
  // Slot 0 of the arrays belongs to no table, so table numbers outside 1 to 10 are turned away
  // with null ids.
  if (id.isNull() || table < 1 || table > 10) return -1;
  ++s_recordIdComparisons;
  // The lookup by stub answers the usual case without a search. An id of this database that is
  // missing from the map has no record in the file, so the slow comparison below is left to ids of
  // other databases.
  const auto found = m_indexOfStub[table].find(id.stub());
  if (found != m_indexOfStub[table].end()) return found->second;
  // An id of another database (an external reference's) names a record through the stub it
  // redirects to: it is compared as ids compare.
  if (id.stub()->database() == database()) return -1;
  // Each id compared here adds to the counter, so odDwgR12RecordIdComparisons shows how much
  // linear searching a save did.
  for (size_t i = 0; i < m_ids[table].size(); ++i, ++s_recordIdComparisons)
    if (m_ids[table][i] == id) return int(i);
  return -1;
}

OdUInt64 odDwgR12RecordIdComparisons() { return s_recordIdComparisons; }

void OdDwgR12FileWriter::addTableEntry(int table, const OdDbObjectId& id, const OdString&)
{
  // The index is taken before the push below, so it equals the position the id gets there.
  // writeFile appends to m_records in the same step; the two lists must keep the same order, as
  // one index serves both.
  if (!id.isNull()) m_indexOfStub[table].emplace(id.stub(), int(m_ids[table].size()));
  m_ids[table].push_back(id);
}

// Appends exactly width bytes whatever the text, which keeps all later fields of the record in
// place. A text that fills the width has no closing zero: a name of 32 bytes in a 32-byte field
// takes it all.
void OdDwgR12FileWriter::writeFixedString(std::string& out, const OdString& text, size_t width)
{
  std::string bytes = narrow(text, OdDbPlainHeader(database()).getDWGCODEPAGE());
  if (bytes.size() > width) {
    // The string, its length and the room the field has, so that the loss can be found.
    OdString said;
    said.format(OD_T("%ls: \"%ls\" (%d bytes) cut to %d bytes"), odErrorMessageText(eStringTooLong).c_str(),
                text.c_str(), int(bytes.size()), int(width));
    bytes.resize(width);
    OdDbAccess::warning(database(), said);
  }
  bytes.resize(width, '\0');
  out += bytes;
}

// Problems leave as exceptions from writeFile, so a normal return means that the whole file was
// written.
OdResult OdDwgR12FileWriter::execute()
{
  writeFile(stream(), database());
  return eOk;
}

// ---- table records --------------------------------------------------------------------------------

bool OdDwgR12FileWriter::tableRecord(int table, const OdDbSymbolTableRecord* record, std::string& b)
{
  // A false result means that the record has no place in the file and takes no index. The fields
  // are appended without the CRC, which writeFile adds once the late values are filled in.
  OdDbDatabase* db = database();
  Out o{b};
  OdString name = record->getName();
  if (table == kR12BlockTable) {
    // Model and paper space get no block record; their entities go to the entities section. Block
    // indexes therefore count the other blocks alone.
    const OdDbObjectId id = record->objectId();
    if (id == db->getModelSpaceId() || id == db->getPaperSpaceId()) return false;
  }
  // These two linetypes are named by the fixed values 0x7FFE and 0x7FFF and need no record.
  if (table == kR12LinetypeTable && (id_is(record, OdDbAccess::linetypeByBlockId(db)) || id_is(record, OdDbAccess::linetypeByLayerId(db))))
    return false;
  // Bits 0x20 and 0x80 of the stored flags are not written.
  OdUInt8 flags = OdUInt8(OdDbLoaderAccess::recordFlags(record) & 0x5F);
  // A block record of a genuine R12 file has bit 0x40 set, whatever the block holds.
  if (table == kR12BlockTable) flags = OdUInt8((flags & 0x1F) | 0x40);
  o.u8(flags);
  writeFixedString(b, name, 32);
  // The flag byte, the name and this field make the same first 35 bytes in the records of all ten
  // tables.
  o.i16(-1);
  switch (table) {
  case kR12BlockTable:
    // The address is unknown until the definition is written, so the place of the field is noted
    // and 0 holds it. Entry n of m_blockAddress belongs to block record n, and writeFile patches
    // the field through it.
    m_blockAddress.push_back(b.size());
    o.i32(0);
    // The field after the address holds -1 in genuine files.
    o.i32(-1);
    break;
  case kR12LinetypeTable: {
    const auto* lt = static_cast<const OdDbLinetypeTableRecord*>(record);
    writeFixedString(b, lt->description(), 48);
    o.u8('A');
    // The record has room for twelve dashes. Three dashes give three lengths and nine zeros;
    // dashes past the twelfth are dropped, while the pattern length is written as the linetype
    // gives it.
    const int dashes = std::min(lt->numDashes(), 12);
    o.u8(dashes).f64(lt->patternLength());
    for (int i = 0; i < 12; ++i) o.f64(i < dashes ? lt->dashLengthAt(i) : 0.0);
    break;
  }
  case kR12LayerTable: {
    const auto* layer = static_cast<const OdDbLayerTableRecord*>(record);
    OdInt16 color = layer->colorIndex();
    // An off layer is stored as a negative colour: colour 7 becomes -7.
    if (layer->isOff()) color = OdInt16(-color);
    o.i16(color);
    const OdDbObjectId lt = layer->linetypeObjectId();
    // Works because writeFile collects the linetype table (2) before the layer table (3), so the
    // linetype indexes exist by now.
    const int index = tableIndexOf(kR12LinetypeTable, lt);
    // 32766 is BYBLOCK and 32767 is BYLAYER. A linetype that the file does not hold also ends as
    // 32767.
    o.i16(lt == OdDbAccess::linetypeByBlockId(db) ? 32766 : index >= 0 ? index : 32767);
    break;
  }
  case kR12TextStyleTable: {
    const auto* style = static_cast<const OdDbTextStyleTableRecord*>(record);
    o.f64(style->textSize()).f64(style->xScale()).f64(style->obliquingAngle());
    // Bit 2 marks backwards text and bit 4 upside-down text.
    o.u8((style->isBackwards() ? 2 : 0) | (style->isUpsideDown() ? 4 : 0));
    o.f64(style->priorSize());
    writeFixedString(b, style->fileName(), 64);
    writeFixedString(b, style->bigFontFileName(), 64);
    break;
  }
  case kR12ViewTable: {
    const auto* v = static_cast<const OdDbViewTableRecord*>(record);
    o.f64(v->height()).p2(v->centerPoint()).f64(v->width()).v3(v->viewDirection());
    const int mode = viewMode(v);
    o.i16(mode ^ 0x10).p3(v->target()).f64(v->lensLength()).f64(v->viewTwist());
    o.f64(v->frontClipDistance()).f64(v->backClipDistance()).i16(v->renderMode());
    break;
  }
  case kR12UcsTable: {
    const auto* u = static_cast<const OdDbUCSTableRecord*>(record);
    o.p3(u->origin()).v3(u->xAxis()).v3(u->yAxis());
    break;
  }
  case kR12ViewportTable: {
    const auto* v = static_cast<const OdDbViewportTableRecord*>(record);
    o.p2(v->lowerLeftCorner()).p2(v->upperRightCorner()).p3(v->target()).v3(v->viewDirection());
    o.f64(v->viewTwist()).f64(v->height()).p2(v->centerPoint());
    // Height over width, so a view 20 wide and 10 high gives 0.5. A width of almost zero gives 1.0
    // instead of a division by zero.
    o.f64(std::fabs(v->width()) > 1e-10 ? v->height() / v->width() : 1.0);
    o.f64(v->lensLength()).f64(v->frontClipDistance()).f64(v->backClipDistance());
    const int mode = viewMode(v);
    o.i16(mode ^ 0x10).i16(v->circleSides()).i16(v->fastZoomsEnabled() ? 1 : 0);
    // Bit 1 shows the UCS icon and bit 2 places it at the origin. writeHeader packs the same two
    // bits for the active viewport.
    o.i16((v->iconEnabled() ? 1 : 0) | (v->iconAtOrigin() ? 2 : 0));
    o.i16(v->snapEnabled() ? 1 : 0).i16(v->gridEnabled() ? 1 : 0).i16(v->isometricSnapEnabled() ? 1 : 0);
    o.i16(v->snapPair()).f64(v->snapAngle()).p2(v->snapBase()).p2(v->snapIncrements()).p2(v->gridIncrements());
    break;
  }
  case kR12RegAppTable:
    break;
  case kR12DimStyleTable: {
    const OdDimensionInfo& d = odDbDimVarsOf(static_cast<const OdDbDimStyleTableRecord*>(record));
    o.f64(d.dimscale()).f64(d.dimasz()).f64(d.dimexo()).f64(d.dimdli()).f64(d.dimexe()).f64(d.dimrnd());
    o.f64(d.dimdle()).f64(d.dimtp()).f64(d.dimtm()).f64(d.dimtxt()).f64(d.dimcen()).f64(d.dimtsz());
    o.f64(d.dimaltf()).f64(d.dimlfac()).f64(d.dimtvp());
    o.u8(d.dimtol()).u8(d.dimlim()).u8(d.dimtih()).u8(d.dimtoh()).u8(d.dimse1()).u8(d.dimse2()).u8(d.dimtad());
    o.u8(d.dimzin()).u8(d.dimalt()).u8(d.dimaltd()).u8(d.dimtofl()).u8(d.dimsah()).u8(d.dimtix()).u8(d.dimsoxd());
    writeFixedString(b, d.dimpost(), 16);
    writeFixedString(b, d.dimapost(), 16);
    // The arrow blocks are stored by name, not by index, in three fields of 33 bytes. A null or
    // erased block gives a field of zeros.
    for (int which = 0; which < 3; ++which) {
      const OdDbObjectId arrow = odDbArrowBlockOf(d, which);
      OdString arrowName;
      if (!arrow.isNull() && !arrow.isErased()) {
        OdDbSymbolTableRecordPtr block = OdDbSymbolTableRecord::castFrom(arrow.openObject().get());
        if (!block.isNull()) arrowName = block->getName();
      }
      writeFixedString(b, arrowName, 33);
    }
    o.i16(d.dimclrd().colorIndex()).i16(d.dimclre().colorIndex()).i16(d.dimclrt().colorIndex());
    o.f64(d.dimtfac()).f64(d.dimgap());
    break;
  }
  case kR12VxTable: {
    const auto* vx = static_cast<const OdDbVXTableRecord*>(record);
    const OdDbObjectId viewport = vx->viewportId();
    OdDbObjectPtr entity = viewport.isNull() ? OdDbObjectPtr() : viewport.openObject();
    // An id that is set but leads neither to a viewport nor to a kept viewport record fails the
    // save.
    if (!viewport.isNull() && OdDbViewport::castFrom(entity.get()).isNull()) {
      // A viewport kept as its loaded record is not written as a VIEWPORT (R12 gets what its
      // graphics draw): the record names no viewport entity of the file.
      const OdRxClass* kept = entity.isNull() ? nullptr : OdDbLoaderAccess::proxyOriginalClass(entity.get());
      const bool keptViewport = kept && kept->isDerivedFrom(OdDbViewport::desc());
      if (!keptViewport) throw OdError(eNotThatKindOfClass);
      // Sends the kept viewport down the same path as a record without a viewport.
      entity = nullptr;
    }
    if (entity.isNull()) {
      // Offset -1 and link 0 are final here: no VxLink is made, so neither writeEntity nor
      // writeFile patches this record.
      o.i32(-1).i16(0);
      break;
    }
    VxLink link;
    link.viewport = viewport;
    link.linked = vx->nextId();
    // The index this record is about to get, since writeFile appends it to m_records right after
    // this call.
    link.record = m_records[kR12VxTable].size();
    link.at = b.size();
    m_vxLinks.push_back(link);
    // Two placeholders. writeEntity fills the four-byte offset when the viewport's record is
    // written, and writeFile fills the two-byte index of the next VX record once the whole table
    // is collected.
    o.i32(0).i16(0);
    break;
  }
  }
  return true;
}

// ---- entity records -------------------------------------------------------------------------------

bool OdDwgR12FileWriter::writeEntity(const OdDbEntity* entity)
{
  // False means that nothing went to the file. writeBlockEntities relies on this to leave out the
  // sub-entities of an owner that was not written.
  if (!entity) return false;
  // A class without an R12 row has no record type in this format, so its entity is left out.
  const OdDbR12DwgClass* row = odDbR12DwgClassOf(entity->isA());
  if (!row) return false;
  const int type = row->type;
  OdDbDatabase* db = database();
  meterProgress();
  std::string body, common;
  int flags = 0, options = 0;
  double elevation = 0.0, thickness = 0.0;
  m_textCap = kCountedStringMax;
  m_textCut = false;
  m_textCutFrom = 0;
  // Each pass builds the whole record again with the current text cap and stops when the record
  // fits its length field. Most of the state is therefore reset at the top of the pass; m_textCut
  // and m_textCutFrom stay, so the warning after the loop can tell of the cut.
  for (int pass = 0;; ++pass) {
    body.clear();
    common.clear();
    m_texts.clear();
    flags = options = 0;
    elevation = thickness = 0.0;
    if (!row->write) return false;
    // The class's R12 sequence fills the body and the common part's options, elevation and
    // thickness.
    if (type == 24) m_viewportNumber = m_viewportCount++;
    OdDbR12DwgRecord fields;
    fields.type = type;
    // The sequence writes into body and fields, and reaches back into this object, as its R12
    // context, for record indexes, strings and the sequence head.
    R12DwgWriter io(body, fields, *this, db);
    row->write(entity, io);
    // A sequence that names a record the file does not hold (an insert of a missing block)
    // is not written.
    if (io.status() != eOk) return false;
    // An insert with attributes heads a sequence.
    if (type == 14 && !OdDbLoaderAccess::subEntityIds(entity).isEmpty()) flags |= 0x80;
    // A polyline's vertices follow.
    if (type == 19) flags |= 0x80;
    options = fields.options;
    // The points of a line, point or face given as x and y alone (flags 0x04 then stands for
    // no z, not for an elevation).
    if (type == 1 || type == 2 || type == 21 || type == 22) flags |= fields.flags & 0x04;
    elevation = fields.elevation;
    thickness = fields.thickness;
    if (type == 24) {
      // The first viewport whose VX record heads the drawing's chain (any viewport when the
      // drawing names none) is the current one.
      const OdDbObjectId current = odDbFirstVxRecordId(db);
      if (!m_currentViewport && (current.isNull() || OdDbLoaderAccess::viewportEntityHeaderId(entity) == current))
        m_currentViewport = m_viewportNumber;
    }

    // The common part: layer and options, then what the flags announce.
    Out c{common};
    // A layer that the file does not hold becomes index 0 below.
    const int layer = tableIndexOf(kR12LayerTable, entity->layerId());
    const OdUInt16 color = entity->colorIndex();
    const OdDbObjectId lt = entity->linetypeId();
    const int ltIndex = tableIndexOf(kR12LinetypeTable, lt);
    const bool byBlockLt = lt == OdDbAccess::linetypeByBlockId(db);
    const OdUInt64 handle = OdUInt64(entity->objectId().getHandle());
    const std::string xdata = r12XData(entity);
    // Bit 0x02 announces extended data and bit 0x04 paper space. The byte itself is written only
    // when one of them is set, which flag 0x40 tells the reader.
    const int extension = (xdata.empty() ? 0 : 0x02) | (m_paperSpace ? 0x04 : 0);
    // Colour 256 is BYLAYER, which is expressed by leaving the field out.
    if (color != 256) flags |= 0x01;
    // BYLAYER, or a linetype that is not in the file, has index -1 and gets no field.
    if (byBlockLt || ltIndex >= 0) flags |= 0x02;
    // For types 1, 2, 21 and 22 this bit has the other meaning set above, so their elevation must
    // not touch it.
    if (elevation != 0.0 && type != 1 && type != 2 && type != 21 && type != 22) flags |= 0x04;
    if (thickness != 0.0) flags |= 0x08;
    if (handle && !m_withoutHandles) flags |= 0x20;
    if (extension) flags |= 0x40;
    // The fields have no tags, so a reader finds them by the flags and this order: layer, options,
    // extension byte, extended data, colour, linetype, elevation, thickness, handle, paper space
    // mark. Moving one would shift all that follow.
    c.i16(layer >= 0 ? layer : 0).i16(options);
    if (extension) c.u8(extension);
    if (!xdata.empty()) {
      c.i16(int(xdata.size()));
      common += xdata;
    }
    if (flags & 0x01) c.u8(color);
    if (flags & 0x02) c.i16(byBlockLt ? 0x7FFE : ltIndex);
    const bool flatPoints = type == 1 || type == 2 || type == 21 || type == 22;
    if ((flags & 0x04) && !flatPoints) c.f64(elevation);
    if (flags & 0x08) c.f64(thickness);
    if (flags & 0x20) {
      // Leading zero bytes are dropped and the count goes first, then the bytes from the high end:
      // handle 0x1A3 gives 02 01 A3.
      int n = 8;
      while (n > 1 && !(handle >> (8 * (n - 1)))) --n;
      c.u8(n);
      for (int i = n - 1; i >= 0; --i) c.u8(int(handle >> (8 * i)));
    }
    if (m_paperSpace) c.i16(1);


    // The six bytes are type (1), flags (1), length (2) and the closing CRC (2).
    const size_t length = common.size() + body.size() + 6;
    if (length <= kRecordLengthMax) break;
    // Too long for its length field: the counted strings give up the bytes too many, the
    // longest first. Only texts can make a record this long (the extended data takes at most
    // 32767 bytes, every other field is small).
    const size_t over = length - kRecordLengthMax;
    size_t written = 0;
    for (size_t l : m_texts) written += l;
    // When emptying all texts would still not free enough bytes, or a fifth pass is still too
    // long, the save fails rather than write a length that wraps.
    if (pass >= 4 || written <= over) throw OdError(eInvalidInput);
    // The cap can only fall. Texts of 30000, 30000 and 10000 bytes in a record of 70100 are 4565
    // bytes over, so they share 65435: the cap becomes 27717, and the short text stays whole.
    m_textCap = std::min(m_textCap, shareRoom(m_texts, written - over));
  }
  // Reported after the loop, so an entity that took several passes gives one warning.
  if (m_textCut) {
    // The entity, and how long its longest text was and became.
    OdString said;
    said.format(OD_T("%ls: a text of %ls (%ls) of %d bytes cut to %d bytes"), odErrorMessageText(eStringTooLong).c_str(),
                entity->isA()->getDxfClassName().c_str(), entity->objectId().getHandle().ascii().c_str(),
                int(m_textCutFrom), int(m_textCap));
    OdDbAccess::warning(db, said);
  }

  std::string record;
  Out r{record};
  // The length is the sum tested in the loop, so it counts the CRC that is not appended yet.
  r.u8(type).u8(flags).i16(int(common.size() + body.size() + 6));
  record += common;
  record += body;
  // Covers everything from the type byte to the end of the body, starting from 0xC0C1. It must
  // come after the last change to the record.
  const OdUInt16 crc = odCrc16Update(0xC0C1, reinterpret_cast<const OdUInt8*>(record.data()), OdUInt32(record.size()));
  r.i16(crc);
  // A type 17 record ends the sequence, so the head is forgotten once that record is built.
  if (type == 17) {
    m_sequenceOwnerAt = -1;
    m_sequenceElevation = 0.0;
  } else if (flags & 0x80) {
    // The stream still stands where this record will begin, as putFile comes later. Inside the
    // blocks section the head's offset counts from the start of that section, elsewhere from the
    // start of the file.
    const OdInt64 at = OdInt64(m_out->tell());
    m_sequenceOwnerAt = m_inBlocks ? at - OdInt64(m_blocksStart) : at;
    // Only a polyline hands its elevation on to the records that follow; an insert leaves 0.
    m_sequenceElevation = type == 19 ? elevation : 0.0;
  }
  if (type == 24) {
    // The VX records of this viewport point to its record.
    std::string offset;
    // Also taken before putFile, so it is the offset of the viewport record's first byte. The VX
    // records are still in memory at this point, so patching them costs no seek.
    Out{offset}.i32(OdInt64(m_out->tell()));
    for (const VxLink& link : m_vxLinks)
      if (link.viewport == entity->objectId())
        std::memcpy(&m_records[kR12VxTable][link.record][link.at], offset.data(), 4);
  }
  putFile(m_out, record);
  return true;
}

std::string OdDwgR12FileWriter::r12XData(const OdDbEntity* entity)
{
  OdResBufPtr chain = entity->xData();
  if (chain.isNull()) return std::string();
  OdDbDatabase* db = database();
  const int codePage = OdDbPlainHeader(db).getDWGCODEPAGE();
  // Extended data names applications and layers by text, while the file wants indexes. These two
  // tables turn a name into an id, and tableIndexOf turns the id into an index.
  OdDbSymbolTablePtr apps = OdDbSymbolTable::castFrom(db->getRegAppTableId().openObject().get());
  OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject().get());
  // The string group gathers the data of one application and joins all when that application ends,
  // so an application is kept or dropped as a whole.
  std::string all, group;
  bool inGroup = false;
  const auto close = [&] {
    // The byte count is a signed 16-bit field: an application that would pass it is left out.
    if (inGroup && all.size() + group.size() <= kCountedStringMax) all += group;
    else if (inGroup) OdDbAccess::warning(db, odErrorMessageText(eXDataSizeExceeded));
    group.clear();
    inGroup = false;
  };
  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next()) {
    const int code = rb->restype();
    // Code 1001 opens the data of a new application and so closes the one before it.
    if (code == 1001) {
      close();
      const OdDbObjectId app = apps.isNull() ? OdDbObjectId() : apps->getAt(rb->getString());
      const int index = tableIndexOf(kR12RegAppTable, app);
      // An application the file does not list has no index to name it: its data goes.
      if (index < 0) continue;
      inGroup = true;
      Out{group}.u8(1).i16(index > 0x7FFF ? 0 : index);
      continue;
    }
    // Items before the first kept application, and codes outside 1000 to 1071, have no place in
    // the record.
    if (!inGroup || code < 1000 || code > 1071) continue;
    std::string item;
    Out o{item};
    // The code is stored in one byte as its distance from 1000: 1040 gives 40. The 1 written for
    // an application above follows the same rule.
    o.u8(code - 1000);
    if (code == 1000 || code == 1004) {
      std::string bytes;
      // One length byte: a text is cut between characters, binary data at 255 bytes.
      if (code == 1000) bytes = narrowPrefix(rb->getString(), codePage, 255);
      else bytes.assign(reinterpret_cast<const char*>(rb->getBinaryChunk().getPtr()), rb->getBinaryChunk().size());
      if (bytes.size() > 255) bytes.resize(255);
      o.u8(int(bytes.size()));
      item += bytes;
    } else if (code == 1002) {
      // An opening brace is 0 and a closing brace is 1. An empty string counts as opening.
      o.u8(rb->getString().getLength() > 0 && rb->getString()[0] == '}' ? 1 : 0);
    } else if (code == 1003) {
      const int index = tableIndexOf(kR12LayerTable, layers.isNull() ? OdDbObjectId() : layers->getAt(rb->getString()));
      // The item is dropped whole: its code byte is in item, which joins the group only at the end
      // of the loop.
      if (index < 0 || index > 0x7FFF) continue;
      o.i16(index);
    } else if (code == 1005) {
      // Eight bytes, high byte first, unlike the shortened handle in the entity's common part.
      o.handle(rb->getHandle());
    } else if (code >= 1010 && code <= 1013) {
      o.p3(rb->getPoint3d());
    } else if (code >= 1020 && code <= 1059) {
      // Codes 1020 to 1059 are written as one double each.
      o.f64(rb->getDouble());
    } else if (code < 1060) {
      // Catches what the branches above left over below 1060, such as 1006 or 1014.
      continue;
    } else if (code <= 1070) {
      // 1060 to 1070 are 16-bit integers; the single code that is left, 1071, takes 32 bits below.
      o.i16(rb->getInt16());
    } else {
      o.i32(rb->getInt32());
    }
    group += item;
  }
  // The last application has no 1001 after it to close it.
  close();
  return all;
}

void OdDwgR12FileWriter::writeBlockEntities(const OdDbBlockTableRecord* block)
{
  // Writes the entities of one block in its own order, and after an owner its sub-entities and a
  // sequence end. The records carry no owner, so their order in the file is what ties them
  // together.
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    if (it->objectId().isNull() || it->objectId().isErased()) continue;
    OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject().get());
    // If the owner was not written, its sub-entities are skipped too, since they would attach to
    // the wrong record.
    if (entity.isNull() || !writeEntity(entity.get())) continue;
    const OdArray<OdDbObjectId> subEntities = OdDbLoaderAccess::subEntityIds(entity.get());
    if (subEntities.isEmpty()) continue;
    // Must be set before the sub-entities are written, as their sequences ask for it through
    // r12SequenceOwner.
    m_sequenceOwner = entity.get();
    for (const OdDbObjectId& id : subEntities) {
      if (id.isNull() || id.isErased()) continue;
      OdDbEntityPtr sub = OdDbEntity::castFrom(id.openObject().get());
      if (!sub.isNull()) writeEntity(sub.get());
    }
    OdDbEntityPtr end;
    // The stored sequence end is used when there is one, so that it keeps its handle. Otherwise a
    // new one is made for this record, so that the sequence is closed.
    const OdDbObjectId endId = OdDbLoaderAccess::sequenceEndId(entity.get());
    if (!endId.isNull()) end = OdDbEntity::castFrom(endId.openObject().get());
    if (end.isNull()) end = OdDbEntity::castFrom(odRuntimeCreateFromClassName(OD_T("AcDbSequenceEnd")).get());
    writeEntity(end.get());
    m_sequenceOwner = nullptr;
  }
}

// ---- the file ------------------------------------------------------------------------------------

void OdDwgR12FileWriter::writeFile(OdStreamBuf* output, OdDbDatabase* db)
{
  if (!output || !db) throw OdError(eInvalidInput);
  // Must come before the first use of database(), which the string and index helpers call.
  setDatabase(db);
  // A drawing read from an R12 DWG without handles is written without them, as it was read
  // (the handling variable off, no seed, no entity handles); every other drawing keeps its
  // handles, which its extended data and groups may name.
  m_withoutHandles = OdDbPlainHeader(db).r12WithoutHandles();
  // m_out is a plain pointer; the local crc keeps the stream alive until this function returns.
  OdStreamWithCrc16Ptr crc = createCrc16Stream(output);
  m_out = crc.get();
  startMeter(db, odErrorMessageText(eSavingToTo));

  // Tables in memory, so that entity records can name records by index.
  for (int t = 1; t <= 10; ++t) {
    // A drawing of a later release may have no VX table: it then has no records.
    const OdDbObjectId tableId = odDwgR12TableId(db, t);
    if (tableId.isNull()) continue;
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
    if (table.isNull()) throw OdError(eNotThatKindOfClass);
    // The ten tables are collected in number order, which lets layers find their linetypes. The
    // order in the file is a different one, given by kFileTableOrder.
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbSymbolTableRecordPtr record = it->getRecord();
      if (record.isNull()) continue;
      std::string bytes;
      const size_t addresses = m_blockAddress.size();
      if (!tableRecord(t, record.get(), bytes)) {
        // Keeps m_blockAddress in step with m_records when a record is left out.
        m_blockAddress.resize(addresses);
        continue;
      }
      // Brings the record to its fixed size less the two CRC bytes, padding with zeros if it is
      // shorter.
      bytes.resize(size_t(kRecordSize[t] - 2), '\0');
      const size_t most = t == kR12LinetypeTable ? kLinetypeRecordsMax : kTableRecordsMax;
      // Tested before the record is added, so no record gets an index that its field cannot hold.
      if (m_records[t].size() >= most) throw tooManyRecords(t, table.get(), most);
      m_records[t].push_back(bytes);
      addTableEntry(t, record->objectId(), record->getName());
    }
  }
  // Each VX record names the index of the record it links to.
  for (const VxLink& link : m_vxLinks) {
    const int linked = tableIndexOf(kR12VxTable, link.linked);
    if (linked < 0) continue;
    if (linked > 0x7FFF) throw OdError(eInvalidIndex);
    std::string index;
    Out{index}.i16(linked);
    // The index lies four bytes after the start of the link, behind the viewport offset.
    std::memcpy(&m_records[kR12VxTable][link.record][link.at + 4], index.data(), 2);
  }

  // Holds the place of the header, which needs offsets known only at the end: 1725 bytes of fields
  // and 2 of CRC, the size that writeHeader checks.
  const std::string header(1727, '\0');
  putFile(m_out, header);
  putFile(m_out, std::string(reinterpret_cast<const char*>(kOdDwgR12EntitiesBegin), 16));
  m_entitiesStart = OdUInt32(m_out->tell());
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  if (!model.isNull()) writeBlockEntities(model.get());
  // Model and paper space share one section. This flag makes writeEntity mark the records that
  // belong to paper space.
  m_paperSpace = true;
  if (!paper.isNull()) writeBlockEntities(paper.get());
  m_paperSpace = false;
  m_entitiesEnd = offsetWithin(m_out, 0, kFileOffsetMax, OD_T("the end of the entities section"));
  putFile(m_out, std::string(reinterpret_cast<const char*>(kOdDwgR12EntitiesEnd), 32));

  const OdUInt32 tablesAt = OdUInt32(m_out->tell());
  // The area is reserved with zeros because block addresses and viewport offsets are still to be
  // patched. Its size is already final: no records are added after this point, and each table
  // takes its records plus a 32-byte sentinel.
  size_t tableBytes = 0;
  for (int t = 1; t <= 10; ++t) tableBytes += 32 + m_records[t].size() * size_t(kRecordSize[t]);
  putFile(m_out, std::string(tableBytes, '\0'));

  m_blocksStart = offsetWithin(m_out, 0, kFileOffsetMax, OD_T("the start of the blocks section"));
  // From here on, sequence heads are placed relative to m_blocksStart, so that value must be set
  // first.
  m_inBlocks = true;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  if (blocks.isNull()) throw OdError(eNotThatKindOfClass);
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull() || block->objectId() == db->getModelSpaceId() || block->objectId() == db->getPaperSpaceId()) continue;
    const int index = tableIndexOf(kR12BlockTable, block->objectId());
    if (index < 0) continue;
    std::string& record = m_records[kR12BlockTable][size_t(index)];
    // The definition starts at the current position. With the section at 0x5000 and the definition
    // at 0x5200, the field holds 0x40000200.
    const OdUInt32 address =
        offsetWithin(m_out, m_blocksStart, kBlockAddressMax,
                     OD_T("the block record ") + block->getName() + OD_T(", its definition from the blocks section's start")) |
        0x40000000u;
    std::string field;
    Out(Out{field}).i32(address);
    std::memcpy(&record[m_blockAddress[size_t(index)]], field.data(), 4);
    m_block = block.get();
    OdDbEntityPtr begin = OdDbEntity::castFrom(block->openBlockBegin().get());
    // A block without a stored BLOCK entity gets a new one, so that the definition still has its
    // opening record. ENDBLK is treated alike below.
    if (begin.isNull()) begin = OdDbEntity::castFrom(odRuntimeCreateFromClassName(OD_T("AcDbBlockBegin")).get());
    writeEntity(begin.get());
    // A block from an external reference gets its BLOCK and ENDBLK records with nothing between
    // them.
    if (!block->isFromExternalReference()) writeBlockEntities(block.get());
    OdDbEntityPtr end = OdDbEntity::castFrom(block->openBlockEnd().get());
    if (end.isNull()) end = OdDbEntity::castFrom(odRuntimeCreateFromClassName(OD_T("AcDbBlockEnd")).get());
    writeEntity(end.get());
    m_block = nullptr;
  }
  // Measured before the sentinels that follow, so the size covers the definitions alone.
  m_blocksSize = offsetWithin(m_out, m_blocksStart, kBlocksSizeMax, OD_T("the end of the blocks section"));
  m_inBlocks = false;

  // The second header.
  putFile(m_out, std::string(reinterpret_cast<const char*>(kOdDwgR12SecondHeaderBegin), 64));
  const OdUInt32 after = offsetWithin(m_out, 0, kFileOffsetMax, OD_T("the end of the second header"));
  // The table offsets are known once the table area is laid out.
  OdUInt32 at = tablesAt;
  // Walks the tables in the order in which they are written later, or the offsets would point into
  // the wrong table. With two block records, the layer table starts 2 * 45 + 32 = 122 bytes after
  // the block table.
  for (int t : kFileTableOrder) {
    m_tableOffset[t] = at;
    at += OdUInt32(m_records[t].size()) * OdUInt32(kRecordSize[t]) + 32;
  }
  // A drawing kept without handles gets seed 0, which also switches the handling flag off in both
  // headers.
  const OdUInt64 seed = m_withoutHandles ? 0 : OdDbPlainHeader(db).getHandseed();
  std::string second;
  Out h{second};
  // 138 is the length of this block with its CRC: 20 bytes here, 12 on the next line, ten tables
  // of 10 bytes, 4 for the last offset and 2 for the CRC.
  h.i16(16).i16(138).i32(m_entitiesStart).i32(m_entitiesEnd).i32(m_blocksStart).i32(after - 32);
  h.i16(seed ? 1 : 0).handle(seed).i16(10);
  for (int t : kFileTableOrder)
    h.i16(kSecondHeaderCode[t]).i16(kRecordSize[t]).i16(int(m_records[t].size())).i32(m_tableOffset[t]);
  h.i32(after - 16);
  const OdUInt16 secondCrc = odCrc16Update(0, reinterpret_cast<const OdUInt8*>(second.data()), OdUInt32(second.size()));
  h.i16(secondCrc ^ 0xA904);
  putFile(m_out, second);
  putFile(m_out, std::string(reinterpret_cast<const char*>(kSecondEnd), 16));

  // The tables into their place.
  m_out->seek(OdInt64(tablesAt), kOdSeekFromStart);
  for (int t : kFileTableOrder) {
    for (const std::string& record : m_records[t]) {
      std::string whole = record;
      const OdUInt16 recordCrc = odCrc16Update(0, reinterpret_cast<const OdUInt8*>(whole.data()), OdUInt32(whole.size()));
      // The CRC takes the last two bytes, which brings the record to the full kRecordSize.
      Out(Out{whole}).i16(recordCrc ^ kCrcXor[t]);
      putFile(m_out, whole);
    }
    putFile(m_out, std::string(reinterpret_cast<const char*>(kTableSentinel[t]), 32));
  }
  m_out->seek(0, kOdSeekFromStart);
  // Needs the section bounds, the table offsets and the current viewport, so it runs last, over
  // the zeros reserved at the start.
  writeHeader();
  // Leaves the stream at the end of the file instead of after the header.
  m_out->seek(0, kOdSeekFromEnd);
  stopMeter();
  m_out = nullptr;
}

// ---- header -------------------------------------------------------------------------------------

void OdDwgR12FileWriter::writeHeader()
{
  OdDbDatabase* db = database();
  OdDbPlainHeader header(db);
  std::string b;
  Out o{b};
  const auto table = [&](int t) {
    // Ten bytes for each table: record size, record count and offset of the first record. The ten
    // tables are not listed together but stand at fixed places among the header variables.
    o.i16(kRecordSize[t]).i32(OdInt64(m_records[t].size())).i32(m_tableOffset[t]);
  };
  // A current record that was not written: 28, as no index can name it.
  const auto index = [&](int t, const OdDbObjectId& id, bool nullAllowed) {
    const int i = tableIndexOf(t, id);
    if (i >= 0) return i;
    // 0xFFFF stands for no record. Only the two UCS names allow it; the current layer, text style
    // and dimension style must be in the file.
    if (nullAllowed && id.isNull()) return 0xFFFF;
    throw OdError(eInvalidIndex);
  };
  // A date takes eight bytes: the Julian day, then the milliseconds since midnight.
  const auto date = [&](const OdDbDateTime& d) { o.i32(d.julianDay()).i32(d.msecsPastMidnight()); };
  OdDbObjectPtr active = OdDbObjectPtr();
  OdDbViewportTableRecordPtr vp;
  {
    OdDbSymbolTablePtr vports = OdDbSymbolTable::castFrom(db->getViewportTableId().openObject().get());
    if (!vports.isNull()) vp = OdDbViewportTableRecord::castFrom(vports->getAt(OD_T("*Active")).openObject().get());
  }
  // Without an active viewport, a new record supplies its default values, so the view fields below
  // need no null checks.
  if (vp.isNull()) vp = OdDbViewportTableRecord::createObject();

  b += "AC1009";
  const OdUInt8 fixed[11] = {0, 0, 0, 0, 0, 0, 1, 3, 0, 5, 0};
  b.append(reinterpret_cast<const char*>(fixed), 11);
  o.i16(205).u8(0);
  // The extras section, empty, lies between the block section's end sentinel and its own.
  const OdInt64 extrasAt = OdInt64(m_blocksStart) + m_blocksSize + 32;
  // The blocks size carries the bit 0x40000000, and the size of the empty extras section is 0 with
  // bit 31 set.
  o.i32(m_entitiesStart).i32(m_entitiesEnd).i32(m_blocksStart).i32(OdInt64(m_blocksSize | 0x40000000u)).i32(extrasAt).i32(0x80000000LL);
  table(kR12BlockTable);
  table(kR12LayerTable);
  table(kR12TextStyleTable);
  table(kR12LinetypeTable);
  table(kR12ViewTable);
  o.p3(header.getINSBASE()).i16(header.getPLINEGEN() ? 1 : 0).p3(header.getEXTMIN()).p3(header.getEXTMAX());
  o.p2(header.getLIMMIN()).p2(header.getLIMMAX()).p2(vp->centerPoint()).f64(0).f64(vp->height());
  o.i16(vp->snapEnabled()).p2(vp->snapIncrements()).p2(vp->snapBase()).f64(vp->snapAngle());
  o.i16(vp->isometricSnapEnabled()).i16(vp->snapPair()).i16(vp->gridEnabled()).p2(vp->gridIncrements());
  o.i16(header.getORTHOMODE()).i16(header.getREGENMODE()).i16(header.getFILLMODE()).i16(header.getQTEXTMODE()).i16(0);
  o.f64(header.getLTSCALE()).f64(header.getTEXTSIZE()).f64(header.getTRACEWID());
  o.i16(index(kR12LayerTable, header.getCLAYER(), false)).zeros(10);
  o.u8(header.getPSLTSCALE()).u8(0).i16(header.getTREEDEPTH()).zeros(10);
  o.i16(header.getLUNITS()).i16(header.getLUPREC()).i16(0).zeros(16).f64(header.getSKETCHINC()).f64(header.getFILLETRAD());
  o.i16(header.getAUNITS()).i16(header.getAUPREC()).i16(index(kR12TextStyleTable, header.getTEXTSTYLE(), false)).i16(0);
  o.i16(header.getATTMODE());
  const OdString menu = header.getMENUNAME();
  // The menu name is split over two fields, 15 characters here and the rest in the 45-byte field
  // further on. A name of 20 characters puts 5 into the second.
  writeFixedString(b, menu.left(15), 15);
  o.f64(header.dimscale()).f64(header.dimasz()).f64(header.dimexo()).f64(header.dimdli()).f64(header.dimexe());
  o.f64(header.dimtp()).f64(header.dimtm()).f64(header.dimtxt()).f64(header.dimcen()).f64(header.dimtsz());
  o.u8(header.dimtol()).u8(header.dimlim()).u8(header.dimtih()).u8(header.dimtoh()).u8(header.dimse1()).u8(header.dimse2());
  o.u8(header.dimtad()).i16(header.getLIMCHECK());
  writeFixedString(b, menu.getLength() > 15 ? menu.mid(15) : OdString(), 45);
  o.f64(header.getELEVATION()).f64(header.getTHICKNESS()).v3(vp->viewDirection()).zeros(146).i16(0);
  o.u8(header.dimzin()).f64(header.dimrnd()).f64(header.dimdle());
  const auto arrowName = [&](int which) {
    const OdDbObjectId arrow = which == 0 ? header.dimblk() : (which == 1 ? header.dimblk1() : header.dimblk2());
    if (arrow.isNull() || arrow.isErased()) return OdString();
    OdDbSymbolTableRecordPtr block = OdDbSymbolTableRecord::castFrom(arrow.openObject().get());
    return block.isNull() ? OdString() : block->getName();
  };
  writeFixedString(b, arrowName(0), 31);
  o.zeros(4).i16(0).i16(header.getCECOLOR().colorIndex());
  {
    OdDbObjectId lt = header.getCELTYPE();
    // Starts as BYLAYER, so a current linetype that the file does not hold falls back to it
    // instead of failing the save.
    int celtype = 0x7FFF;
    if (lt == OdDbAccess::linetypeByBlockId(db)) celtype = 0x7FFE;
    else if (tableIndexOf(kR12LinetypeTable, lt) >= 0) celtype = tableIndexOf(kR12LinetypeTable, lt);
    o.i16(celtype);
  }
  date(header.getTDUCREATE());
  date(header.getTDUUPDATE());
  date(header.getTDINDWG());
  date(header.getTDUSRTIMER());
  o.i16(header.getUSRTIMER()).i16(vp->fastZoomsEnabled()).i16(header.getSKPOLY()).zeros(14);
  o.f64(header.getANGBASE()).i16(header.getANGDIR()).i16(header.getPDMODE()).f64(header.getPDSIZE()).f64(header.getPLINEWID());
  o.i16(header.getUSERI1()).i16(header.getUSERI2()).i16(header.getUSERI3()).i16(header.getUSERI4()).i16(header.getUSERI5());
  o.f64(header.getUSERR1()).f64(header.getUSERR2()).f64(header.getUSERR3()).f64(header.getUSERR4()).f64(header.getUSERR5());
  o.u8(header.dimalt()).u8(header.dimaltd()).u8(header.getDIMASO()).u8(header.getDIMSHO());
  writeFixedString(b, header.dimpost(), 16);
  writeFixedString(b, header.dimapost(), 16);
  o.f64(header.dimaltf()).f64(header.dimlfac());
  o.i16(header.getSPLINESEGS()).i16(header.getSPLFRAME()).zeros(4).f64(header.getCHAMFERA()).f64(header.getCHAMFERB());
  o.i16(header.getMIRRTEXT());
  table(kR12UcsTable);
  const OdInt32 codePage = header.getDWGCODEPAGE();
  // Code page numbers outside 1 to 44 are stored as 0.
  o.i16(codePage >= 1 && codePage <= 44 ? codePage : 0);
  o.p3(header.getUCSORG()).v3(header.getUCSXDIR()).v3(header.getUCSYDIR());
  o.p3(vp->target()).f64(vp->lensLength()).f64(vp->viewTwist()).f64(vp->frontClipDistance()).f64(vp->backClipDistance());
  o.i16(0).u8(header.dimtofl());
  writeFixedString(b, arrowName(1), 32);
  o.u8(0);
  writeFixedString(b, arrowName(2), 32);
  o.u8(0).u8(header.dimsah()).u8(header.dimtix()).u8(header.dimsoxd()).f64(header.dimtvp()).zeros(33);
  const OdUInt64 seed = m_withoutHandles ? 0 : header.getHandseed();
  o.i16(seed ? 1 : 0).handle(seed);
  o.i16(header.getSURFU()).i16(header.getSURFV()).i16(header.getSURFTYPE()).i16(header.getSURFTAB1()).i16(header.getSURFTAB2());
  table(kR12ViewportTable);
  o.i16(0).i16(header.getSPLINETYPE()).i16((vp->iconEnabled() ? 1 : 0) | (vp->iconAtOrigin() ? 2 : 0));
  o.i16(index(kR12UcsTable, header.getUCSNAME(), true));
  table(kR12RegAppTable);
  o.i16(0).zeros(4);
  table(kR12DimStyleTable);
  o.i16(index(kR12DimStyleTable, header.getDIMSTYLE(), false)).zeros(3);
  o.i16(header.dimclrd().colorIndex()).i16(header.dimclre().colorIndex()).i16(header.dimclrt().colorIndex());
  o.i16(header.getSHADEDGE()).i16(header.getSHADEDIF()).i16(header.getUNITMODE()).i16(0);
  const OdBinaryData& unitData = header.r12UnitData();
  // The unit data goes back as it was kept when it has the full 160 bytes (four factors of 8 and
  // four names of 32). Any other size would shift the fields after it, so zeros are written
  // instead.
  if (unitData.size() == kOdDwgR12UnitDataSize)
    b.append(reinterpret_cast<const char*>(unitData.getPtr()), kOdDwgR12UnitDataSize);
  else
    o.zeros(kOdDwgR12UnitDataSize);
  o.f64(header.dimtfac());
  o.p3(header.getPUCSORG()).v3(header.getPUCSXDIR()).v3(header.getPUCSYDIR()).i16(index(kR12UcsTable, header.getPUCSNAME(), true));
  // m_currentViewport is chosen while the viewport entities are written, one more reason why the
  // header comes last.
  o.i16(header.getTILEMODE()).i16(header.getPLIMCHECK()).i16(m_currentViewport);
  o.p3(header.getPEXTMIN()).p3(header.getPEXTMAX()).p2(header.getPLIMMIN()).p2(header.getPLIMMAX()).p3(header.getPINSBASE());
  table(kR12VxTable);
  o.i16(header.getMAXACTVP()).f64(header.dimgap()).f64(header.getPELEVATION()).i16(header.getVISRETAIN());
  // 0x6BD is 1725, the fixed size of the fields. A field added, dropped or resized above is caught
  // here, before the header could run into the entities sentinel or leave a gap.
  if (b.size() != 0x6BD) throw OdError(eInvalidInput);
  const OdUInt16 crc = odCrc16Update(0, reinterpret_cast<const OdUInt8*>(b.data()), OdUInt32(b.size()));
  // The CRC starts from 0 and is XORed with a constant of its own, different from those of the
  // tables and the second header.
  o.i16(crc ^ 0x6718);
  putFile(m_out, b);
  (void)active;
}

// ---- registration ---------------------------------------------------------------------------------

OdDbDatabaseFilerControllerPtr odDwgNewR12FileWriter(OdDbFiler*)
{
  // The factory ignores its argument and hands back a new writer at each call, so no state passes
  // from one save to the next.
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgR12FileWriter>::createObject().get());
}
