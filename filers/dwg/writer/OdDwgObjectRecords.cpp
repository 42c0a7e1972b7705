// OdDwgFileWriter: every object as a framed record (size, bit-coded body, CRC) in the order of
// the ownership references met, and the object map of checksummed pages that finds a record
// by its handle.
#include <algorithm>
#include <deque>
#include "database/classes/OdDbDwgClassMap.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbClassNumbers.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdDbRecordFiling.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbStub.h"
#include "database/proxy/OdGrDataSaver.h"
#include "database/proxy/OdGrDataStream.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/objects/OdErrorWithDetail.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/writer/OdDwgFileWriter.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"

namespace {
// The stub mark of an object queued for this save (cleared when a save starts and ends).
const OdUInt32 kQueuedMark = 0x40;
const OdUInt32 kLargestRecord = 0x3FFFFFFF;
const OdUInt32 kMapPageLimit = 2032;
const size_t kPendingBytes = 256 * 1024;
// References of one record up to this many keep their room for the next record.
const OdUInt32 kKeptReferenceRoom = 4096;

OdUInt32 putUnsignedMC(OdUInt64 value, OdUInt8* out)
{
  OdUInt32 n = 0;
  while (value > 0x7F) {
    out[n++] = OdUInt8((value & 0x7F) | 0x80);
    value >>= 7;
  }
  out[n++] = OdUInt8(value);
  return n;
}

OdUInt32 putSignedMC(OdInt64 value, OdUInt8* out)
{
  const bool negative = value < 0;
  OdUInt64 magnitude = negative ? OdUInt64(0) - OdUInt64(value) : OdUInt64(value);
  OdUInt32 n = 0;
  while (magnitude > 0x3F) {
    out[n++] = OdUInt8((magnitude & 0x7F) | 0x80);
    magnitude >>= 7;
  }
  out[n++] = OdUInt8(magnitude | (negative ? 0x40 : 0));
  return n;
}
}  // namespace

OdUInt16 OdDwgFileWriter::objectTypeNumber(OdRxClass* cls) const
{
  if (needsClassNumber(cls)) return OdUInt16(numberOfClass(cls));
  return odDbGetDwgClassMap()->classNumber(cls);
}

bool OdDwgFileWriter::needsClassNumber(OdRxClass* cls) const
{
  const OdDbDwgClassMap* fixed = odDbGetDwgClassMap();
  const OdUInt32 type = fixed ? fixed->classNumber(cls) : 0;
  const OdInt32 v = version();
  const bool late = type <= 497;
  return type == 0 || (v <= kDbRelease14 && type >= 77 && late) || (v <= kDbRelease2000 && type >= 80 && late);
}

void OdDwgFileWriter::writeObjects()
{
  m_objectsStart = OdUInt32(position());
  if (version() > kDbRelease2000) putRL(0x0DCA);
  // Records are framed in memory and reach the output in large runs; the CRC of each is
  // taken here (0 when the output keeps no CRC-16, as the later formats' sections).
  const bool withCrc = findCrc16Stream(this) != nullptr;
  std::vector<OdUInt8> pending;
  pending.reserve(kPendingBytes + 4096);
  OdUInt64 flushed = position();
  // The CRCs are in the records already: the runs go past the running CRC, which every later
  // section seeds anew.
  OdStreamWithCrc16* crcStream = findCrc16Stream(this);
  OdStreamBuf& target = crcStream && crcStream->innerStream() ? *crcStream->innerStream() : out();
  const auto flush = [&]() {
    if (pending.empty()) return;
    target.putBytes(pending.data(), OdUInt32(pending.size()));
    flushed += pending.size();
    pending.clear();
  };

  // The queue in file order: what the header registered, then what each record registers.
  // It holds only what is still to be written: a block registers all its entities at once.
  std::deque<OdDbObjectId> queue;
  const auto takeRegistered = [&]() {
    const OdArray<TypedId>& registered = references();
    for (OdUInt32 i = 0; i < registered.size(); ++i) queue.push_back(registered[i].id());
    if (registered.size() <= kKeptReferenceRoom) {
      clearReferences();
    } else {
      // The room of a large block's references goes with them.
      OdArray<TypedId> room;
      takeReferences(room);
    }
  };
  takeRegistered();
  OdUInt8 frame[16];
  while (!queue.empty()) {
    const OdDbObjectId id = queue.front();
    queue.pop_front();
    OdDbStub* stub = id.stub();
    if (!stub || stub->flagsSet(kQueuedMark) || id.isErased()) continue;
    stub->setFlags(kQueuedMark, true);
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
    if (object.isNull()) continue;
    if (object->isModified()) throw OdError_WasOpenForWrite(id);

    m_pCurrent = object.get();
    openStream(true);
    OdDwgFileSplitStream& record = stream();
    record.setCurrentObject(id);
    try {
      writeObject(record);
    } catch (const OdError& e) {
      closeStream();
      m_pCurrent = nullptr;
      if (e.code() != eOutOfRange) throw;
      // A value beyond what its field holds: the message names the record, then what the
      // field refused.
      const OdString text = e.description(), plain = odErrorMessageText(eOutOfRange);
      const OdString why = text.left(plain.getLength()) == plain ? text.mid(plain.getLength()) : OdString();
      throw odErrorWithDetail(eOutOfRange, OdString(u": ") + odDbObjectToStr(object.get()) + why);
    } catch (...) {
      closeStream();
      m_pCurrent = nullptr;
      throw;
    }
    closeStream();
    m_pCurrent = nullptr;
    takeRegistered();

    const OdUInt32 n = m_section.length();
    if (n > kLargestRecord) throw OdError(eOutOfMemory);
    m_handleMap.emplace_back(OdUInt64(stub->handle()), flushed + pending.size());
    OdUInt32 k = encodeRecordSize(n, frame);
    if (version() > kDbRelease2007) k += putUnsignedMC(OdUInt64(n) * 8 - record.handleStart(), frame + k);
    if (n > kPendingBytes) {
      // A large record (a block's list of entities) goes to the output after what is pending,
      // without a copy.
      flush();
      OdUInt16 crc = 0;
      if (withCrc) crc = odCrc16Update(odCrc16Update(0xC0C1, frame, k), m_section.getPtr(), n);
      const OdUInt8 tail[2] = {OdUInt8(crc), OdUInt8(crc >> 8)};
      target.putBytes(frame, k);
      target.putBytes(m_section.getPtr(), n);
      target.putBytes(tail, 2);
      flushed += k + n + 2;
      // Its room goes too: kept, it would stay for the rest of the save.
      m_section = OdBinaryData();
      m_handles = OdBinaryData();
      continue;
    }
    const size_t start = pending.size();
    pending.insert(pending.end(), frame, frame + k);
    pending.insert(pending.end(), m_section.getPtr(), m_section.getPtr() + n);
    const OdUInt16 crc = withCrc ? odCrc16Update(0xC0C1, pending.data() + start, OdUInt32(pending.size() - start)) : 0;
    pending.push_back(OdUInt8(crc));
    pending.push_back(OdUInt8(crc >> 8));
    if (pending.size() >= kPendingBytes) flush();
  }
  flush();
  stream().setCurrentObject(OdDbObjectId());
}

void OdDwgFileWriter::writeObject(OdDwgFileSplitStream& s)
{
  OdDbObject* object = m_pCurrent;
  meterProgress();
  // A proxy that goes out as its original class is listed under that class.
  OdProxyStuff* proxy = OdDbRecordFiling::proxyData(object);
  if (proxy) proxy->checkSaveAsOriginal(&s, false);
  OdRxClass* cls = object->saveAsClass(object->isA());
  const OdUInt16 type = objectTypeNumber(cls);
  s.writeObjectType(type);
  const OdInt32 v = version();
  if (v >= kDbRelease2000Early && v <= kDbRelease2007) s.writeSizePlaceholder();
  s.writeHandle(OdUInt64(object->handle()));
  s.useHandleStream(false);
  OdDbRecordFiling::writeXData(object, &s);
  s.useHandleStream(true);
  const bool entity = OdDbEntity::desc() && object->isA() && object->isA()->isDerivedFrom(OdDbEntity::desc());
  if (entity) {
    // The kit's entities carry no graphics of their own; a proxy entity writes back what it keeps, and an
    // entity of an application's class its graphics recorded for the release. Graphics that
    // came as a bare header without a record (a light's) go back as the file had them, and so
    // do those of an entity that knows them current (a table as read).
    const OdDbEntity* entity = static_cast<OdDbEntity*>(object);
    OdBinaryData recorded;
    if (!proxy) odDbApplicationGrData(entity, recorded, v);
    const OdBinaryData& kept = OdDbRecordFiling::keptEntityGraphics(entity);
    if (!proxy && recorded.isEmpty() && v > kDbRelease14 && !kept.isEmpty() &&
        (kept.size() <= kGrDataHeaderSize || OdDbRecordFiling::keepsEntityGraphics(entity)))
      recorded = kept;
    // R13 and R14 graphics are not recorded anew: a file of the release the drawing was read
    // from takes them as they came (an image's or a wipeout's).
    OdDbDatabase* db = object->database();
    if (!proxy && recorded.isEmpty() && v > kDbRelease12 && v <= kDbRelease14 && !kept.isEmpty() && db && db->originalFileVersion() == v)
      recorded = kept;
    const OdBinaryData& graphics = proxy ? kept : recorded;
    const bool withGraphics = !graphics.isEmpty();
    s.writeBool(withGraphics);
    if (withGraphics) {
      if (v <= kDbRelease2007) s.writeRawLong(graphics.size());
      else s.writeInt64(OdInt64(graphics.size()));
      s.writeBytes(graphics.getPtr(), graphics.size());
    }
  }
  if (v <= kDbRelease14) s.writeSizePlaceholder();
  // The original program gives the owner of an associative object (an action, its body, a
  // dependency, a network) by its offset from the object's handle, from R2000 on; others
  // read either form.
  s.setOwnerRelative(v >= kDbRelease2000 && !entity && cls && cls->getClassName().left(9) == OdString(u"AcDbAssoc"));
  object->writeDwgFields(&s);
  s.setOwnerRelative(false);
}

OdUInt32 OdDwgFileWriter::encodeRecordSize(OdUInt32 size, OdUInt8* out)
{
  OdUInt32 k = 0;
  for (OdUInt32 rest = size;;) {
    OdUInt16 word = OdUInt16(rest & 0x7FFF);
    rest >>= 15;
    if (rest) word |= 0x8000;
    out[k++] = OdUInt8(word);
    out[k++] = OdUInt8(word >> 8);
    if (!rest) return k;
  }
}

OdUInt32 OdDwgFileWriter::encodeObjectMapEntry(OdUInt64 previousHandle, OdUInt64 previousOffset, OdUInt64 handle,
                                               OdUInt64 offset, OdUInt8* out)
{
  OdUInt32 n = putUnsignedMC(handle - previousHandle, out);
  n += putSignedMC(OdInt64(offset - previousOffset), out + n);
  return n;
}

void OdDwgFileWriter::writeObjectMapPage(const OdUInt8* bytes, OdUInt32 length)
{
  seedCrc(0xC0C1);
  const OdUInt32 size = length + 2;
  const OdUInt8 head[2] = {OdUInt8(size >> 8), OdUInt8(size)};
  putRaw(head, 2);
  if (length) putRaw(bytes, length);
  const OdUInt16 crc = runningCrc();
  const OdUInt8 tail[2] = {OdUInt8(crc >> 8), OdUInt8(crc)};
  putRaw(tail, 2);
}

void OdDwgFileWriter::writeObjectMap()
{
  Locator& record = m_locators[kObjectMapSection];
  const OdUInt64 start = position();
  record.seeker = OdUInt32(start);

  // Ascending handles; a handle written twice keeps its first offset (the offsets ascend in
  // the order written, so the pairs' own order keeps it first, and no buffer is needed).
  if (!std::is_sorted(m_handleMap.begin(), m_handleMap.end())) std::sort(m_handleMap.begin(), m_handleMap.end());
  m_handleMap.erase(std::unique(m_handleMap.begin(), m_handleMap.end(),
                                [](const std::pair<OdUInt64, OdUInt64>& a, const std::pair<OdUInt64, OdUInt64>& b) {
                                  return a.first == b.first;
                                }),
                    m_handleMap.end());
  if (m_handleMap.empty() || m_handleMap.front().first != 0) m_handleMap.insert(m_handleMap.begin(), {0, 0});

  OdUInt8 page[kMapPageLimit + 32];
  OdUInt32 k = 0;
  std::pair<OdUInt64, OdUInt64> previous = m_handleMap.front();
  for (size_t i = 1; i < m_handleMap.size(); ++i) {
    const std::pair<OdUInt64, OdUInt64>& entry = m_handleMap[i];
    OdUInt8 coded[32];
    OdUInt32 m = encodeObjectMapEntry(previous.first, previous.second, entry.first, entry.second, coded);
    if (k + m > kMapPageLimit) {
      writeObjectMapPage(page, k);
      previous = m_handleMap.front();
      m = encodeObjectMapEntry(previous.first, previous.second, entry.first, entry.second, coded);
      k = 0;
    }
    std::copy(coded, coded + m, page + k);
    k += m;
    previous = entry;
  }
  writeObjectMapPage(page, k);
  writeObjectMapPage(nullptr, 0);
  record.size = OdUInt32(position() - start);
}
