// OdDwgR12Recover: the reporting and skipping around the loader's steps.
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dwg/r12/OdDwgR12Recover.h"
#include <algorithm>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbEntity.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/r12/OdR12DwgFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"

namespace {
// A handle as recovery texts show it: upper-case hexadecimal in parentheses.
OdString handleText(OdUInt64 handle)
{
  // The value is printed without leading zeros, so handle 0x1A2 gives "(1A2)" and a null handle
  // "(0)".
  OdString text;
  text.format(OD_T("(%llX)"), (unsigned long long)handle);
  return text;
}

OdString wide(const char* text) { return OdString(text, 0); }
}  // namespace

OdString OdDwgR12Recover::text(OdResult code) const
{
  // Messages come from the host's own texts when there is a database with a host; before that, or
  // without a host, the built-in text of the code is used, so reporting works at any stage.
  OdDbHostAppServices* host = database() ? database()->appServices() : nullptr;
  return host ? host->formatMessage(code) : odErrorMessageText(code);
}

void OdDwgR12Recover::reportError(const OdString& value, const OdString& validation, const OdString& defaultValue)
{
  // The count rises even when no audit is attached, so errorCount() and the closing total do not
  // depend on anyone listening.
  ++m_errors;
  if (OdDbAuditInfo* audit = auditInfo()) audit->printError(text(eDwgFile), value, validation, defaultValue);
}

void OdDwgR12Recover::setAuditInfo(OdDbAuditInfo* audit)
{
  if (!audit) throw OdError(eNullObjectPointer);
  OdDwgR12FileLoader::setAuditInfo(audit);
}

void OdDwgR12Recover::startDbLoading(OdDbDatabase* database)
{
  // findNextEntity() accepts a record only by its CRC and checkCrc() compares nothing without a
  // CRC-16 stream, so the input is wrapped in one unless it has it already. This comes before the
  // loader's own start, and input keeps hold of the plain stream while setStream() replaces it.
  if (stream() && !findCrc16Stream(this)) {
    OdStreamBufPtr input(stream());
    OdStreamWithCrc16Ptr crc = createCrc16Stream(input.get());
    setStream(crc.get());
  }
  OdDwgR12FileLoader::startDbLoading(database);
  if (OdDbAuditInfo* audit = auditInfo()) {
    audit->setFixErrors(true);
    audit->printInfo(text(eRecoverDwgFile));
  }
}

void OdDwgR12Recover::loadAllObjects()
{
  OdDbHostAppProgressMeter* meter = progressMeter();
  if (meter) {
    meter->start(text(eRecoveringDwgFileTo));
    meter->setLimit(100);
  }
  // Only failures that no step's own handler absorbed arrive here. The meter is stopped on both
  // paths; the total of errors is printed only when loading got through, while a failure prints
  // its own line and is passed on to the caller.
  try {
    OdDwgR12FileLoader::loadAllObjects();
  } catch (const OdError&) {
    if (meter) meter->stop();
    if (OdDbAuditInfo* audit = auditInfo()) audit->printInfo(text(eRecoveryFailed725));
    throw;
  }
  if (meter) meter->stop();
  if (OdDbAuditInfo* audit = auditInfo()) {
    OdString total;
    total.format(text(eTotalErrorsFoundDuringRecover).c_str(), int(m_errors));
    audit->printInfo(total);
  }
}

// ---- header -----------------------------------------------------------------------------------

void OdDwgR12Recover::readHeader()
{
  // The check for misplaced sections runs inside the same try, so an error that escapes it is also
  // reported as a header error and leads to the second header. Values the damaged header did
  // deliver stay, because readSecondHeader() fills in only those that are still zero.
  try {
    OdDwgR12FileLoader::readHeader();
    takeMisplacedSectionsFromSecondHeader();
    return;
  } catch (const OdError&) {
    reportError(text(eFileHeaderHasErrors), OdString(), text(eSkip));
  }
  if (version() < kDbRelease11Early) return;
  try {
    readSecondHeader();
  } catch (const OdError&) {
    reportError(text(eSecondFileHeaderHasErrors), OdString(), text(eSkip));
    findEntitySentinels();
  }
}

// A header that reads whole can still name sections that lie outside the file (its offsets
// damaged, not its length). Those values are taken from the second header, or the entity
// section's sentinels when the second header does not read; a value that neither gives back
// stays as the header had it.
void OdDwgR12Recover::takeMisplacedSectionsFromSecondHeader()
{
  if (version() < kDbRelease11Early) return;
  const OdUInt64 length = fileLength();
  // An offset equal to the file length still counts as inside, the same limit that seekSection()
  // applies.
  const auto outside = [length](OdUInt64 offset) { return offset > length; };
  OdUInt32* const sections[] = {&entitiesStart, &entitiesEnd, &blocksStart, &extrasStart};
  OdUInt32 kept[4];
  bool misplaced = entitiesEnd < entitiesStart;
  for (int i = 0; i < 4; ++i) {
    kept[i] = *sections[i];
    misplaced = misplaced || outside(kept[i]);
  }
  DwgR12TableHeader keptTables[11];
  bool tableMisplaced[11] = {};
  for (int t = 1; t <= 10; ++t) {
    const DwgR12TableHeader& h = tables[t];
    keptTables[t] = h;
    // The order of the tests matters: negative values are ruled out before the casts to unsigned,
    // and the offset is known to be inside the file before it is subtracted from the length, which
    // could otherwise wrap round. In a file of 1000 bytes, a table at 900 with 5 records of 40
    // bytes needs 200 bytes where 100 are left, so it is misplaced; with 2 records it needs 80 and
    // stays.
    tableMisplaced[t] = h.count < 0 || h.offset < 0 || h.recordSize < 0 || outside(OdUInt64(h.offset)) ||
                        OdUInt64(h.count) * OdUInt64(h.recordSize) > length - OdUInt64(h.offset);
    misplaced = misplaced || tableMisplaced[t];
  }
  if (!misplaced) return;
  reportError(text(eFileHeaderHasErrors), OdString(), text(eSkip));
  // Taken before the loop below, which changes both values. With a start of 5000 and an end of
  // 3000 nothing tells which one is wrong, so both are given up even if both lie inside the file.
  const bool bothEnds = entitiesEnd < entitiesStart;
  // Zero marks a value as wanted: readSecondHeader() and findEntitySentinels() leave everything
  // else alone, so sections that were in place are not overwritten.
  for (int i = 0; i < 4; ++i)
    if (outside(*sections[i]) || (bothEnds && i < 2)) *sections[i] = 0;
  for (int t = 1; t <= 10; ++t)
    if (tableMisplaced[t]) tables[t] = DwgR12TableHeader();
  try {
    readSecondHeader();
  } catch (const OdError&) {
    reportError(text(eSecondFileHeaderHasErrors), OdString(), text(eSkip));
    findEntitySentinels();
  }
  for (int i = 0; i < 4; ++i)
    if (!*sections[i]) *sections[i] = kept[i];
  // The old table header comes back only if all three of its values are still zero; a partly
  // filled one is kept as the second header gave it, so that values from the two sources are not
  // mixed.
  for (int t = 1; t <= 10; ++t)
    if (tableMisplaced[t] && !tables[t].offset && !tables[t].count && !tables[t].recordSize) tables[t] = keptTables[t];
}

void OdDwgR12Recover::readSecondHeader()
{
  // The second header is found by its sentinel, not by an address, so it can be reached when the
  // first header is useless. Without a sentinel the method returns quietly and changes nothing.
  const OdUInt64 at = findPattern(kOdDwgR12SecondHeaderBegin, sizeof kOdDwgR12SecondHeaderBegin);
  if (!at) return;
  if (!seekSection(OdUInt32(at + sizeof kOdDwgR12SecondHeaderBegin), "Second header")) return;
  OdStaticRxObject<OdR12DwgFiler> f;
  f.attach(&source(), this);
  // These two values are read only to move past them.
  f.readInt16();
  f.readInt16();
  OdUInt32 values[4];
  for (OdUInt32& value : values) value = OdUInt32(f.readInt32());
  if (!entitiesStart) entitiesStart = values[0];
  if (!entitiesEnd) entitiesEnd = values[1];
  if (!blocksStart) blocksStart = values[2];
  if (!extrasStart) extrasStart = values[3];
  // The seed is read whatever the handling flag says, since the record count follows it. It is
  // used only when the flag's low byte is not zero and the database has no seed yet.
  const OdInt16 handling = f.readInt16();
  const OdUInt64 seed = f.readHandle();
  if (OdDbLoaderAccess::handseed(database()) == 0 && (handling & 0xFF) != 0)
    OdDbLoaderAccess::setHandseed(database(), seed);
  const OdInt16 count = f.readInt16();
  // Indexed by the code that the file gives a table, yielding the loader's table number; codes 0
  // and 4 have no table here and give 0.
  static const int kinds[] = {0, kR12BlockTable, kR12LayerTable, kR12TextStyleTable, 0, kR12LinetypeTable,
                              kR12ViewTable, kR12UcsTable, kR12ViewportTable, kR12RegAppTable, kR12DimStyleTable,
                              kR12VxTable};
  for (int i = 0; i < count; ++i) {
    const OdInt16 code = f.readInt16();
    const OdInt16 size = f.readInt16();
    const OdInt16 records = f.readInt16();
    const OdInt32 offset = f.readInt32();
    // An unknown code is passed over only after its whole entry of 10 bytes has been read, so the
    // next entry starts in the right place.
    if (code < 1 || code > 11 || !kinds[code]) continue;
    DwgR12TableHeader& h = tables[kinds[code]];
    if (!h.recordSize) h.recordSize = size;
    // The count is taken as unsigned: 40000 records arrive as the int16 value -25536 and become
    // 40000 again.
    if (!h.count) h.count = OdUInt16(records);
    if (!h.offset) h.offset = offset;
  }
}

void OdDwgR12Recover::findEntitySentinels()
{
  if (!entitiesStart) {
    const OdUInt64 at = findPattern(kOdDwgR12EntitiesBegin, sizeof kOdDwgR12EntitiesBegin);
    if (at) entitiesStart = OdUInt32(at + sizeof kOdDwgR12EntitiesBegin);
  }
  if (!entitiesEnd) {
    const OdUInt64 at = findPattern(kOdDwgR12EntitiesEnd, sizeof kOdDwgR12EntitiesEnd);
    if (at) entitiesEnd = OdUInt32(at + sizeof kOdDwgR12EntitiesEnd);
  }
}

OdUInt64 OdDwgR12Recover::findPattern(const OdUInt8* bytes, size_t count)
{
  // The input is copied once and the stream put back where it was, so searches do not disturb a
  // read in progress. On an empty input m_copied stays false, and each further call reports and
  // throws again.
  if (!m_copied) {
    OdStreamBuf& s = source();
    const OdUInt64 length = s.length();
    if (length == 0) {
      reportError(text(eFileTooShort), OdString(), text(eFailed));
      throw OdError(eRecoveryFailed);
    }
    const OdUInt64 position = s.tell();
    m_file.resize(size_t(length));
    s.seek(0, kOdSeekFromStart);
    s.getBytes(m_file.data(), OdUInt32(length));
    s.seek(OdInt64(position), kOdSeekFromStart);
    m_copied = true;
  }
  auto found = std::search(m_file.begin(), m_file.end(), bytes, bytes + count);
  return found == m_file.end() ? 0 : OdUInt64(found - m_file.begin());
}

// ---- tables -----------------------------------------------------------------------------------

void OdDwgR12Recover::loadTable(int table)
{
  try {
    OdDwgR12FileLoader::loadTable(table);
  } catch (const OdError&) {
    OdString value;
    value.format(text(eTableRecordsSectionHasErrorS).c_str(), wide(odDwgR12RecordClassName(table)).c_str());
    reportError(value, OdString(), text(eSkip));
  }
}

void OdDwgR12Recover::loadTableRecord(int table, OdR12DwgFiler& filer, OdDbSymbolTable* symbols, int index)
{
  // Caught for each record, so that a bad one costs only itself; the same error reaching
  // loadTable() would end the whole table.
  try {
    OdDwgR12FileLoader::loadTableRecord(table, filer, symbols, index);
  } catch (const OdError& e) {
    OdString value;
    value.format(text(eRecordIndexHasError).c_str(), wide(odDwgR12RecordClassName(table)).c_str(), index,
                 text(e.code()).c_str());
    reportError(value, OdString(), text(eSkip));
  }
}

// ---- entities -----------------------------------------------------------------------------------

bool OdDwgR12Recover::readEntity(OdDbEntityPtr& out)
{
  try {
    return OdDwgR12FileLoader::readEntity(out);
  } catch (const OdError&) {
    OdString value;
    value.format(text(eLoadEntityOnAddressError).c_str(), odDwgR12EntityName(m_record.type).c_str(),
                 unsigned(m_record.start));
    reportError(value, OdString(), text(eSkip));
    // An entity that already has an object id has entered the database half read, so it is erased
    // rather than just let go.
    if (!m_building.isNull() && !m_building->objectId().isNull()) m_building->erase();
    m_building = OdDbEntityPtr();
    out = OdDbEntityPtr();
    // The record yields no entity: a list passes over it, a run of sub-entities ends.
    m_record.failed = true;
    // True with a null out means that the stream stands at another record and the list can go on;
    // false ends the list.
    return findNextEntity();
  }
}

void OdDwgR12Recover::walkDamaged(const OdString& what, const OdString& action) { reportError(what, OdString(), action); }

bool OdDwgR12Recover::findNextEntity()
{
  const OdUInt32 start = m_record.start;
  const OdUInt32 length = m_record.length;
  // The record's own framing is tried first: a record at 4096 of length 60 leads to 4156. Only if
  // start or length is zero, or the sum lies outside the file, does the search below begin, from
  // the current stream position.
  if (start && length && seekSection(start + length, "NextEntity")) return true;
  // The search relies on the record CRC, so for release 10 and older the list ends here instead.
  if (version() <= kDbRelease10) return false;
  OdStreamBuf& s = source();
  OdStreamWithCrc16* crc = findCrc16Stream(this);
  const OdUInt64 end = std::min<OdUInt64>(m_sectionEnd, s.length());
  OdUInt64 at = s.tell();
  // Each candidate is tested once; the scan only moves forward.
  while (at < end) {
    s.seek(OdInt64(at), kOdSeekFromStart);
    const OdUInt8 type = s.getByte();
    ++at;
    // at is already one past the type byte, so at + 3 is the end of the four framing bytes, which
    // must lie inside the section. Without a CRC stream no candidate can be proved, and none is
    // accepted.
    if (!odDwgR12ValidEntityType(type) || !crc || at + 3 > end) continue;
    s.seek(OdInt64(at - 1), kOdSeekFromStart);
    // The CRC is seeded at the record's first byte; run over the whole record with its stored CRC
    // at the end, it comes to 0 when the bytes are intact.
    crc->setCrc(0xC0C1);
    OdUInt8 frame[4];
    s.getBytes(frame, 4);
    // The length is little-endian and counts the record from its type byte: bytes 34 01
    // (hexadecimal) mean 0x134, or 308 bytes, of which 4 are already read.
    const OdUInt32 recordLength = OdUInt32(frame[2] | (frame[3] << 8));
    if (recordLength > 4 && at - 1 + recordLength <= end) {
      std::vector<OdUInt8> rest(recordLength - 4);
      s.getBytes(rest.data(), OdUInt32(rest.size()));
      if (crc->crc() == 0) {
        // Back to the type byte, because the next read starts with the record's framing.
        s.seek(OdInt64(at - 1), kOdSeekFromStart);
        return true;
      }
    }
  }
  return false;
}

void OdDwgR12Recover::addEntity(OdDbEntity* entity, OdUInt64 handle)
{
  try {
    OdDwgR12FileLoader::addEntity(entity, handle);
  } catch (const OdError&) {
    // Handle 0 lets the database choose one. The new handle can be reported only after this call,
    // and an error from this second attempt is not caught here.
    OdDwgR12FileLoader::addEntity(entity, 0);
    const OdString made = handleText(OdUInt64(entity->objectId().getHandle()));
    OdString value;
    value.format(text(eDuplicateOrInvalidHandle).c_str(), handleText(handle).c_str());
    reportError(value, made, made);
  }
}

bool OdDwgR12Recover::seekSection(OdUInt32 offset, const char* sectionName)
{
  OdStreamBuf& s = source();
  const OdUInt64 length = s.length();
  // Offset 0 counts as missing. Failure is reported and returned as false rather than thrown, so
  // callers must test the result before reading.
  if (offset != 0 && OdUInt64(offset) <= length) {
    s.seek(OdInt64(offset), kOdSeekFromStart);
    return true;
  }
  OdString value;
  value.format(text(eAddress).c_str(), wide(sectionName).c_str(), unsigned(offset));
  reportError(value, OdString(), text(eSkip));
  // A stream already at its end is rewound, so that a caller which goes on has bytes to read;
  // otherwise the position is left alone.
  if (s.tell() >= length) s.seek(0, kOdSeekFromStart);
  return false;
}

void OdDwgR12Recover::checkCrc(const char* sectionName)
{
  // The running CRC has taken in the section's stored one, so an intact section leaves 0. A
  // mismatch is only reported, and the data read is kept.
  if (findCrc16Stream(this) && getCrc16(this) != 0) {
    OdString value;
    value.format(text(eCRCDoesNotMatchIn).c_str(), wide(sectionName).c_str());
    reportError(value, OdString(), OdString());
  }
}

bool OdDwgR12Recover::recordIdFromIndex(int table, int index, OdDbObjectId& id)
{
  // Negative indices take the repair path too. The generated record is not entered in indexList,
  // so the same bad index comes here, and is counted, each time it is used.
  if (index >= 0 && size_t(index) < indexList[table].size()) return OdDwgR12FileLoader::recordIdFromIndex(table, index, id);
  OdDbHostAppServices* host = database()->appServices();
  const OdString generated = host ? host->formatMessage(eTDAUDITGENERATED) : OdString(OD_T("$TD_AUDIT_GENERATED"));
  OdString name;
  // The name is built from the index, which makes the repair repeatable: without a host, index 57
  // gives "$TD_AUDIT_GENERATED_57", and a later use of 57 in the same table finds that record
  // through getAt() instead of adding a second one.
  name.format(OD_T("%ls_%d"), generated.c_str(), index);
  OdString value;
  value.format(text(eInvalidRecordIndex).c_str(), index);
  reportError(value, name, name);
  OdDbObjectPtr object = odDwgR12TableId(database(), table).openObject(OdDbObject::kForWrite);
  OdDbSymbolTablePtr symbols = OdDbSymbolTable::castFrom(object.get());
  if (symbols.isNull()) throw OdError_NotThatKindOfClass(object.isNull() ? nullptr : object->isA(), OdDbSymbolTable::desc());
  id = symbols->getAt(name);
  if (!id.isNull()) return true;
  OdRxObjectPtr made = odRuntimeCreateFromClassName(wide(odDwgR12RecordClassName(table)));
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(made.get());
  if (record.isNull()) throw OdError(eNotThatKindOfClass);
  record->setName(name);
  id = symbols->add(record.get());
  return true;
}

OdDbDatabaseFilerControllerPtr odDwgNewR12Recover(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgR12Recover>::createObject().get());
}
