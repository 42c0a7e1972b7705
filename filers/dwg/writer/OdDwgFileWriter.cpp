// OdDwgFileWriter: the file layout of R13 to R2000 and its framed sections (file header with
// the section locators, auxiliary header, preview, header variables, classes, template,
// object free space and second header).
#include "filers/dwg/writer/OdDwgFileWriter.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dwg/OdDwgSentinels.h"
#include <cstring>
#include <new>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbFileAccess.h"
#include "database/core/io/OdDbClassNumbers.h"
#include "database/core/io/OdDbDwgHeaderFiling.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdDbPlainHeader.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/objects/OdDbProxyData.h"
#include "database/classes/OdDbReleaseDxfNames.h"
#include "filers/dwg/OdDwgWriterIdentification.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/time/OdDbDateTime.h"

namespace {
const OdUInt8 kFileHeaderSentinel[16] = {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                                         0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};
const OdUInt8 kPreviewSentinel[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                      0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
// The release's version string (six characters); null for releases without a DWG form here.
const char* versionString(OdInt32 version)
{
  switch (version) {
  case 19: return "AC1012";
  case 20: return "AC1013";
  case 21: return "AC1014";
  case 22: return "AC1500";
  case 23: return "AC1015";
  case 24:
  case 25: return "AC1018";
  case 26:
  case 27: return "AC1021";
  case 28:
  case 29: return "AC1024";
  default: return nullptr;
  }
}

// The end sentinel of a framed section: the start sentinel with every bit flipped.
void putEndSentinel(OdStreamBuf& out, const OdUInt8 (&start)[16])
{
  OdUInt8 end[16];
  for (int i = 0; i < 16; ++i) end[i] = OdUInt8(start[i] ^ 0xFF);
  out.putBytes(end, 16);
}

// The number of bytes that hold the handle's significant bits.
OdUInt8 significantBytes(OdUInt64 handle)
{
  OdUInt8 count = 0;
  while (count < 8 && handle >> (8 * count)) ++count;
  return count;
}

}  // namespace

OdDwgFileWriter::OdDwgFileWriter() = default;
OdDwgFileWriter::~OdDwgFileWriter() = default;

OdInt32 OdDwgFileWriter::maintenance() const
{
  OdInt32 value = 0;
  dwgVersion(&value);
  return value;
}

OdStreamBuf& OdDwgFileWriter::out() const
{
  OdStreamBuf* target = OdDbFilerController::stream();
  if (!target) throw OdError(eInvalidInput);
  return *target;
}

OdUInt64 OdDwgFileWriter::position() const { return out().tell(); }
void OdDwgFileWriter::putRaw(const void* bytes, OdUInt32 count) { out().putBytes(bytes, count); }

void OdDwgFileWriter::putRS(OdUInt16 value)
{
  const OdUInt8 bytes[2] = {OdUInt8(value), OdUInt8(value >> 8)};
  putRaw(bytes, 2);
}

void OdDwgFileWriter::putRL(OdUInt32 value)
{
  const OdUInt8 bytes[4] = {OdUInt8(value), OdUInt8(value >> 8), OdUInt8(value >> 16), OdUInt8(value >> 24)};
  putRaw(bytes, 4);
}

void OdDwgFileWriter::seedCrc(OdUInt16 seed) { setCrc16(this, seed); }
OdUInt16 OdDwgFileWriter::runningCrc() { return getCrc16(this); }

int OdDwgFileWriter::locatorCount() const
{
  int count = 0;
  for (const Locator& record : m_locators)
    if (record.size) ++count;
  return count;
}

void OdDwgFileWriter::patchLong(OdUInt64 saved, OdUInt32 value)
{
  const OdUInt64 here = position();
  out().seek(OdInt64(saved), kOdSeekFromStart);
  putRL(value);
  out().seek(OdInt64(here), kOdSeekFromStart);
}

// ---- the stream of section bodies and records ---------------------------------------------------

namespace {
// Zeroes a buffer for the next body and keeps its room, so that the stream need not set it up
// again (the padding bits of a body's last byte stay zero).
void reuse(OdBinaryData& buffer)
{
  if (!buffer.isEmpty()) std::memset(buffer.mutableData(), 0, buffer.length());
}
}  // namespace

void OdDwgFileWriter::openStream(bool objectRecord)
{
  reuse(m_section);
  if (objectRecord) {
    reuse(m_handles);
    m_split.openSplitForWrite(m_section, m_handles, this);
  } else {
    m_split.openForWrite(m_section, this);
  }
}

void OdDwgFileWriter::closeStream() { m_split.releaseBuffer(); }

// ---- the whole file -----------------------------------------------------------------------------

OdResult OdDwgFileWriter::execute()
{
  try {
    writeFile(database());
  } catch (const std::bad_alloc&) {
    throw OdError(eOutOfMemory);
  }
  return eOk;
}

void OdDwgFileWriter::writeFile(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  OdStreamBufPtr target(OdDbFilerController::stream());
  if (target.isNull()) throw OdError(eInvalidInput);
  // Every block's begin and end objects exist before the header takes the handle seed.
  odDbMakeBlockBrackets(database);
  beginWriting(database);
  OdMeasurementIo measure;
  try {
    if (!versionString(version())) throw OdError(eInvalidFileVersion);
    OdStreamWithCrc16Ptr crc = createCrc16Stream(target.get());
    setStream(crc.get());

    m_handleMap.clear();
    m_entityChains.clear();
    for (int i = 0; i < kLocatorCount; ++i) m_locators[i] = Locator();
    for (int i = kHeaderSection; i <= kTemplateSection; ++i) m_locators[i].size = 1;
    m_locators[kAuxHeaderSection].size = version() >= kDbRelease14Early ? 1 : 0;

    // The file header's length with its CRC, counted on a stream that stores nothing.
    setStream(&measure);
    writeFileHeader();
    putRS(0);
    const OdUInt32 headerLength = OdUInt32(measure.length());
    setStream(crc.get());

    static const OdUInt8 kZeros[64] = {};
    for (OdUInt32 left = headerLength; left;) {
      const OdUInt32 step = left < 64 ? left : 64;
      putRaw(kZeros, step);
      left -= step;
    }
    putRaw(kFileHeaderSentinel, 16);
    writeAuxHeaderSection();
    writePreviewSection(0);
    writeHeaderSection();
    writeClassesSection();
    if (version() == kDbRelease13) {
      writeTemplateSection();
      for (OdUInt32 i = m_locators[kTemplateSection].size; i < 128; ++i) putRL(0);
    } else {
      for (int i = 0; i < 128; ++i) putRL(0);
    }
    writeObjects();
    writeObjectMap();
    writeObjFreeSpaceSection();
    writeSecondHeader();
    if (version() > kDbRelease13) writeTemplateSection();

    // The file header again with the final locators; its CRC closes it.
    out().seek(0, kOdSeekFromStart);
    crc->setCrc(0);
    writeFileHeader();
    const OdUInt16 value = OdUInt16(crc->crc() ^ odDwgLocatorCrcConstant(OdUInt32(locatorCount())));
    crc->setCrc(value);
    putRS(value);
  } catch (...) {
    endSave(target.get());
    throw;
  }
  endSave(target.get());
}

// The stream goes back to the caller; the object queue and the meter end here.
void OdDwgFileWriter::endSave(OdStreamBuf* target)
{
  setStream(target);
  clearReferences();
  m_entityChains.clear();
  end();
}

void OdDwgFileWriter::writeFileHeader()
{
  putRaw(versionString(version()), 6);
  static const OdUInt8 kZeros[5] = {};
  putRaw(kZeros, 5);
  putRC(OdUInt8(maintenance()));
  putRC(1);
  putRL(m_imageSeeker);
  putRC(version() > kDbRelease14 ? 0x1D : 0);
  putRC(version() > kDbRelease14 ? 0x06 : 0);
  putRS(OdUInt16(database()->getDWGCODEPAGE()));
  writeSectionLocators();
}

void OdDwgFileWriter::writeSectionLocators()
{
  putRL(OdUInt32(locatorCount()));
  for (int i = 0; i < kLocatorCount; ++i) {
    if (!m_locators[i].size) continue;
    putRC(OdUInt8(i));
    putRL(m_locators[i].seeker);
    putRL(m_locators[i].size);
  }
}

void OdDwgFileWriter::writeAuxHeaderSection()
{
  if (version() < kDbRelease14Early) return;
  Locator& record = m_locators[kAuxHeaderSection];
  const OdUInt64 start = position();
  record.seeker = OdUInt32(start);
  const OdUInt16 release = OdUInt16(version());
  const OdUInt16 maint = OdUInt16(maintenance());

  putRC(0xFF);
  putRC(0x77);
  putRC(0x01);
  putRS(release);
  putRS(maint);
  const OdUInt32 saves = database()->headerWriteCount() + 1;
  odDbSetHeaderWriteCount(database(), saves);
  putRL(saves);
  putRL(0xFFFFFFFF);
  const OdUInt16 high = OdUInt16(saves > 0x7FFF ? saves - 0x7FFF : 0);
  const OdUInt16 low = OdUInt16(saves > 0x7FFF ? 0x7FFF : saves);
  putRS(low);
  putRS(high);
  putRL(0);
  for (int i = 0; i < 2; ++i) {
    putRS(release);
    putRS(maint);
  }
  static const OdUInt16 kFixed[6] = {5, 0x0893, 5, 0x0893, 0, 1};
  for (OdUInt16 value : kFixed) putRS(value);
  for (int i = 0; i < 5; ++i) putRL(0);
  const OdDbDateTime created = database()->getTDUCREATE();
  const OdDbDateTime updated = database()->getTDUUPDATE();
  putRL(OdUInt32(created.julianDay()));
  putRL(OdUInt32(created.msecsPastMidnight()));
  putRL(OdUInt32(updated.julianDay()));
  putRL(OdUInt32(updated.msecsPastMidnight()));
  const OdUInt64 seed = OdDbPlainHeader(database()).getHandseed();
  putRL(seed <= 0x7FFFFFFE ? OdUInt32(seed & 0x7FFFFFFF) : 0xFFFFFFFFu);
  // The stamp of the host services; this system's host answers 0 and no loaded stamp is kept.
  putRL(0);
  putRS(0);
  putRS(OdUInt16(low - high));
  for (int i = 0; i < 3; ++i) putRL(0);
  putRL(saves);
  for (int i = 0; i < 4; ++i) putRL(0);
  record.size = OdUInt32(position() - start);
}

void OdDwgFileWriter::writePreviewSection(OdUInt32 base)
{
  m_imageSeeker = OdUInt32(position() + base);
  putRaw(kPreviewSentinel, 16);
  const OdUInt64 overall = position();
  putRL(0xFFFFFFFF);

  // The parts in their order: header data (1), bitmap (2), metafile (3). The driver hands the
  // preview over only when one is to be saved; the database keeps the three parts.
  const OdBinaryData* parts[3] = {nullptr, nullptr, nullptr};
  if (preview()) {
    odDbFilePreview(database(), parts[0], parts[1], parts[2]);
  }
  OdUInt8 count = 0;
  for (const OdBinaryData* part : parts)
    if (part && !part->isEmpty()) ++count;
  // From 2007 on a drawing without a preview gets the header part alone (its 80 zero bytes),
  // as the original program's files always hold it: readers of those releases take the
  // header part for granted.
  OdBinaryData emptyHeaderPart;
  if (count == 0 && version() >= kDbRelease2007) {
    emptyHeaderPart.resize(80, 0);
    parts[0] = &emptyHeaderPart;
    count = 1;
  }
  putRC(count);
  OdUInt64 starts[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if (!parts[i] || parts[i]->isEmpty()) continue;
    putRC(OdUInt8(i + 1));
    starts[i] = position();
    putRL(0xFFFFFFFF);
    putRL(parts[i]->length());
  }
  for (int i = 0; i < 3; ++i) {
    if (!parts[i] || parts[i]->isEmpty()) continue;
    patchLong(starts[i], OdUInt32(position() + base));
    putRaw(parts[i]->getPtr(), parts[i]->length());
  }
  patchLong(overall, OdUInt32(position() - overall - 4));
  putEndSentinel(out(), kPreviewSentinel);
}

void OdDwgFileWriter::writeHeaderSection()
{
  // The database's header record closes with its fixed trailer when filed to a file stream.
  openStream(false);
  odDbWriteDwgFields(database(), &stream());
  closeStream();
  Locator& record = m_locators[kHeaderSection];
  const OdUInt64 start = position();
  const OdUInt16 crc = writeFramedSection(kOdDwgHeaderSentinel);
  record.seeker = OdUInt32(start);
  record.size = OdUInt32(position() - start);
  writeWriterMark(crc);
}

OdUInt16 OdDwgFileWriter::writeFramedSection(const OdUInt8 (&sentinel)[16])
{
  const OdUInt32 size = m_section.length();
  putRaw(sentinel, 16);
  seedCrc(0xC0C1);
  putRL(size);
  if (version() > kDbRelease2007 && maintenance() > 3) putRL(0);
  putRaw(m_section.getPtr(), size);
  const OdUInt16 crc = runningCrc();
  putRS(crc);
  putEndSentinel(out(), sentinel);
  return crc;
}

void OdDwgFileWriter::writeWriterMark(OdUInt16 crc) { odDwgWriteWriterIdentification(out(), crc); }

void OdDwgFileWriter::writeClassesSection()
{
  openStream(false);
  writeClassRecords();
  closeStream();
  Locator& record = m_locators[kClassesSection];
  const OdUInt64 start = position();
  record.seeker = OdUInt32(start);
  writeFramedSection(kOdDwgClassesSentinel);
  if (version() > kDbRelease2000) {
    putRL(0);
    putRL(0);
  }
  record.size = OdUInt32(position() - start);
}

void OdDwgFileWriter::writeClassRecords()
{
  OdDwgFileSplitStream& out = stream();
  // Place holders and layouts have type numbers of their own, yet 2004 and later files list
  // their classes as every drawing of those releases does (the R2000 conversion registers
  // them for R2000); recovery asks for them.
  if (version() > kDbRelease2000) {
    for (OdRxClass* cls : {OdDbPlaceHolder::desc(), OdDbLayout::desc()})
      if (cls) odDbAddClass(database(), cls, false);
  }
  OdRxDictionary* classes = database()->classDictionary();
  const OdUInt32 count = classes ? classes->entryCount() : 0;
  OdUInt32 last = 499 + count;
  if (version() > kDbRelease2000) {
    while (last >= 500 && classes->valueById(last - 500).isNull()) --last;
    out.writeBitShort(OdUInt16(last));
    out.writeRawChar(0);
    out.writeRawChar(0);
    out.writeBit(true);
  }
  OdRxDictionaryPtr registered = odRuntimeIsRunning() ? odRuntimeClassDictionary() : OdRxDictionaryPtr();
  const OdRxClass* entityClass = OdDbEntity::desc();
  for (OdUInt32 number = 500; number <= last; ++number) {
    OdRxObjectPtr entry = classes->valueById(number - 500);
    if (entry.isNull()) continue;
    OdRxClass* cls = static_cast<OdRxClass*>(entry.get());
    const OdProxyClass* listed = dynamic_cast<const OdProxyClass*>(cls);
    const OdString name = cls->getClassName();
    OdRxObjectPtr known = registered.isNull() ? OdRxObjectPtr() : registered->valueByKey(name);
    if (!known.isNull()) {
      OdRxClass* found = dynamic_cast<OdRxClass*>(known.get());
      if (!found) throw OdError_NotThatKindOfClass(known->isA(), OdRxClass::desc());
      cls = found;
    }
    OdUInt32 flags = cls->getProxyFlags();
    if (version() > kDbRelease13) flags &= ~0x8000u;
    out.writeBitShort(OdUInt16(number));
    out.writeBitShort(OdUInt16(flags));
    out.writeString(cls->getApplicationName());
    out.writeString(name);
    out.writeString(odDbDxfNameForRelease(cls, version()));
    // Was a zombie: a class no module registers, as the record read said (the original
    // program's files of 2000 on leave it clear for classes it knows).
    const bool zombie = known.isNull() && (!listed || listed->zombieFlagAsRead() != 0);
    out.writeBool(zombie);
    const bool producesEntities = entityClass && cls->inheritsFrom(entityClass);
    out.writeBitShort(producesEntities ? 0x1F2 : 0x1F3);
    if (version() > kDbRelease2000) {
      OdUInt32 maint = 0;
      const OdUInt32 dwgVersion = cls->getDwgVersion(&maint);
      out.writeInt32(1);
      out.writeInt32(OdInt32(dwgVersion));
      out.writeInt32(OdInt32(maint));
      out.writeInt32(0);
      out.writeInt32(0);
    }
  }
}

void OdDwgFileWriter::writeTemplateSection()
{
  Locator& record = m_locators[kTemplateSection];
  const OdUInt64 start = position();
  record.seeker = OdUInt32(start);
  // The description, never given: a zero length, from 2007 on the empty UTF-16 text (its
  // length 1 counts the terminating unit).
  if (version() > kDbRelease2004) writeTerminatedText(OdString());
  else putRS(0);
  putRS(OdUInt16(database()->getMEASUREMENT()));
  record.size = OdUInt32(position() - start);
}

void OdDwgFileWriter::writeObjFreeSpaceSection()
{
  Locator& record = m_locators[kFreeSpaceSection];
  const OdUInt64 start = position();
  record.seeker = OdUInt32(start);
  const OdDbDateTime updated = version() <= kDbRelease14 ? database()->getTDUUPDATE() : database()->getTDUPDATE();
  static const OdUInt32 kTail[8] = {0x32, 0, 0x64, 0, 0x200, 0, 0xFFFFFFFF, 0};
  const OdInt64 objects = OdInt64(database()->idCount());
  if (version() <= kDbRelease2007) {
    putRL(0);
    putRL(OdUInt32(objects));
    putRL(OdUInt32(updated.julianDay()));
    putRL(OdUInt32(updated.msecsPastMidnight()));
    putRL(m_objectsStart);
    putRC(4);
    for (OdUInt32 value : kTail) putRL(value);
  } else {
    putRL(0);
    putRL(0);
    putRL(OdUInt32(objects));
    putRL(OdUInt32(objects >> 32));
    putRL(OdUInt32(updated.julianDay()));
    putRL(OdUInt32(updated.msecsPastMidnight()));
    putRC(4);
    for (OdUInt32 value : kTail) {
      putRL(value);
      putRL(0);
    }
  }
  record.size = OdUInt32(position() - start);
}

void OdDwgFileWriter::writeSecondHeader()
{
  OdDbDatabase* db = database();
  OdStaticRxObject<OdDwgStream> bits;
  m_section.clear();
  bits.openForWrite(m_section);
  bits.writeInt32(OdInt32(position()));
  const char* name = versionString(version());
  for (int i = 0; i < 6; ++i) bits.writeRawChar(OdUInt8(name[i]));
  for (int i = 0; i < 5; ++i) bits.writeRawChar(0);
  bits.writeRawChar(OdUInt8(maintenance()));
  bits.writeRawChar(1);
  bits.writeBitShort(0x0617);
  bits.writeRawShort(OdUInt16(db->getDWGCODEPAGE()));
  bits.writeInt32(locatorCount());
  for (int i = 0; i < kLocatorCount; ++i) {
    if (!m_locators[i].size) continue;
    bits.writeRawChar(OdUInt8(i));
    bits.writeInt32(OdInt32(m_locators[i].seeker));
    bits.writeInt32(OdInt32(m_locators[i].size));
  }
  // The dictionaries are looked up, not made: a record made now would miss the file.
  const OdUInt64 handles[14] = {
      OdDbPlainHeader(db).getHandseed(),
      OdUInt64(db->getBlockTableId().getHandle()),
      OdUInt64(db->getLayerTableId().getHandle()),
      OdUInt64(db->getTextStyleTableId().getHandle()),
      OdUInt64(db->getLinetypeTableId().getHandle()),
      OdUInt64(db->getViewTableId().getHandle()),
      OdUInt64(db->getUCSTableId().getHandle()),
      OdUInt64(db->getViewportTableId().getHandle()),
      OdUInt64(db->getRegAppTableId().getHandle()),
      OdUInt64(db->getDimStyleTableId().getHandle()),
      OdUInt64(odDbVxTableId(db).getHandle()),
      OdUInt64(db->getNamedObjectsDictionaryId().getHandle()),
      OdUInt64(db->getMLineStyleDictionaryId(false).getHandle()),
      OdUInt64(db->getGroupDictionaryId(false).getHandle()),
  };
  bits.writeBitShort(14);
  for (int i = 0; i < 14; ++i) {
    const OdUInt8 count = significantBytes(handles[i]);
    bits.writeRawChar(count);
    bits.writeRawChar(OdUInt8(i));
    for (int b = count - 1; b >= 0; --b) bits.writeRawChar(OdUInt8(handles[i] >> (8 * b)));
  }
  const OdUInt32 size = bits.releaseBuffer();

  putRaw(kOdDwgSecondHeaderSentinel, 16);
  seedCrc(0xC0C1);
  putRL(size + (version() == kDbRelease13 ? 6 : 14));
  putRaw(m_section.getPtr(), size);
  putRS(runningCrc());
  if (version() > kDbRelease13) {
    putRL(0);
    putRL(0);
  }
  putEndSentinel(out(), kOdDwgSecondHeaderSentinel);
}

// ---- registration with the write driver ----------------------------------------------------------

OdDbDatabaseFilerControllerPtr odDwgNewFileWriter(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgFileWriter>::createObject().get());
}

void odDwgRegisterFileWriter() { odDbRegisterControllerFactory("OdDwgFileWriter", odDwgNewFileWriter); }
void odDwgUnregisterFileWriter() { odDbRegisterControllerFactory("OdDwgFileWriter", nullptr); }
