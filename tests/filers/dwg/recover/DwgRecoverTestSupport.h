// Helpers of the recovery tests: a recovery through the read driver with an audit object that
// keeps its lines, the count of objects the drawing then holds, and the check that the result
// audits clean, saves as DWG and reads back.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "database/core/audit/OdDbAuditController.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/symtab/OdDbVXTable.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "tests/database/core/audit/AuditTestSupport.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

// Keeps every error line (AuditLines) and every information line reported to it.
class DwgRecordingAudit : public AuditLines
{
public:
  void printInfo(const OdString& text) override
  {
    infos.push_back(auditText(text));
    if (infos.back() == "Audit recovered Database.") recoveryErrors = lines.size();
  }
  bool hasError(const std::string& part) const { return !containing(part).empty(); }
  bool hasInfo(const std::string& part) const
  {
    for (const std::string& line : infos)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> infos;
  size_t recoveryErrors = 0;  // the error lines of the recovery itself, before the audit's
};

// The object map of an R13-R2000 file: (handle, offset) in the map's order.
typedef std::vector<std::pair<OdUInt64, OdInt64>> DwgMapEntries;
inline DwgMapEntries dwgMapEntries(const DwgWrittenFile& file)
{
  return dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size);
}

// The entry of the handle, or end.
inline DwgMapEntries::iterator dwgMapEntry(DwgMapEntries& entries, OdUInt64 handle)
{
  return std::find_if(entries.begin(), entries.end(),
                      [&](const std::pair<OdUInt64, OdInt64>& e) { return e.first == handle; });
}

// Where the record of the handle lies in an R13-R2000 file: its offset, the offset of its
// data (past the size words) and the data's size; found false when the map does not list the
// handle or the record does not fit in the file.
struct DwgRecordPlace
{
  bool found = false;
  size_t offset = 0;
  size_t data = 0;
  size_t size = 0;
};

inline DwgRecordPlace dwgRecordPlace(const DwgWrittenFile& file, OdUInt64 handle)
{
  DwgRecordPlace place;
  DwgMapEntries entries = dwgMapEntries(file);
  const DwgMapEntries::iterator entry = dwgMapEntry(entries, handle);
  if (entry == entries.end()) return place;
  size_t end = 0;
  place.offset = size_t(entry->second);
  const DwgBytes data = dwgRecordAt(file, place.offset, &end);
  if (data.empty()) return place;
  place.size = data.size();
  place.data = end - 2 - place.size;
  place.found = true;
  return place;
}

// The record's CRC written again after an edit of its data.
inline void dwgResealRecord(DwgBytes& bytes, const DwgRecordPlace& place)
{
  const OdUInt16 crc = dwgCrc16(0xC0C1, bytes, place.offset, place.data - place.offset + place.size);
  bytes[place.data + place.size] = OdUInt8(crc);
  bytes[place.data + place.size + 1] = OdUInt8(crc >> 8);
}

// Makes the object record of the handle in an R13-R2000 file unreadable: the BS type that opens
// its data becomes 0 (code bits 10), which names no class. The record's CRC no longer holds.
// False when the object map lists no such record.
inline bool dwgMakeRecordTypeless(DwgBytes& bytes, OdUInt64 handle)
{
  const DwgRecordPlace place = dwgRecordPlace(dwgParse(bytes), handle);
  if (!place.found) return false;
  bytes[place.data] = OdUInt8((bytes[place.data] & 0x3F) | 0x80);
  return true;
}

// The objects a drawing holds (resident and not erased); with onlyVx, only the VX table and
// its records among them.
inline OdUInt32 dwgResidentObjects(OdDbDatabase* db, bool onlyVx = false)
{
  OdUInt32 count = 0;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
    if (!stub->object() || stub->flagsSet(kOdDbStubNotLoaded1) || stub->flagsSet(kOdDbStubErasedMask)) return;
    const OdRxClass* cls = stub->object()->isA();
    if (!onlyVx || cls->isDerivedFrom(OdDbVXTable::desc()) || cls->isDerivedFrom(OdDbVXTableRecord::desc())) ++count;
  });
  return count;
}

struct DwgRecoverOutcome
{
  OdResult code = eOk;        // of the recovery
  OdUInt32 objects = 0;       // the drawing then holds
  OdUInt32 vxObjects = 0;     // of them the VX table and its records
  int auditErrors = -1;       // a second audit finds (-1: it failed)
  OdResult saveCode = eOk;    // saving as R2000 DWG
  OdResult rereadCode = eOk;  // reading that file back
  OdResult dxfCode = eOk;     // saving as DXF (when asked for)
  OdResult dxfRereadCode = eOk;
  std::string dxf;            // the DXF file written
  std::vector<std::string> layers;  // the names of the layer table's records
};

// Whether the drawing of the bytes, read without recovery, saves as R2000 DWG that reads back:
// a recovered drawing is asked to do what the undamaged one does.
inline bool dwgSavesAfterPlainLoad(DwgBytes bytes)
{
  RealDb db(false);
  if (dwgReadInto(db.db(), bytes) != eOk) return false;
  DwgBytes saved;
  if (dwgErrorOf([&] { saved = dwgSave(db.db(), 23); }) != eOk) return false;
  RealDb reread(false);
  return dwgReadInto(reread.db(), saved) == eOk;
}

// Recovers the bytes (the host's PLINETYPE as given); with check, audits the result again,
// saves it and reads it back.
inline DwgRecoverOutcome dwgRecover(DwgBytes bytes, bool check, DwgRecordingAudit* lines = nullptr,
                                    OdInt32 dxfRelease = 0, OdInt16 plinetype = 2)
{
  DwgRecoverOutcome out;
  RealDb db(false);
  db.host()->setPLINETYPE(plinetype);
  DwgRecordingAudit own;
  DwgRecordingAudit& audit = lines ? *lines : own;
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  out.code = dwgErrorOf([&] { odDbReadStream(db.db(), stream.get(), false, &audit, OdString(), false); });
  if (out.code != eOk) return out;
  out.objects = dwgResidentObjects(db.db());
  out.vxObjects = dwgResidentObjects(db.db(), true);
  {
    // Closed again before the save.
    OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(db.db()->getLayerTableId().openObject().get());
    if (!layers.isNull())
      for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
        out.layers.push_back(dwgNarrow(it->getRecord()->getName()));
  }
  if (!check) return out;
  OdDbAuditInfo again;
  again.setFixErrors(true);
  // An audit that fails counts as one that finds errors; the saves are tried all the same.
  if (dwgErrorOf([&] { odDbAuditDatabase(db.db(), &again); }) == eOk) out.auditErrors = again.numErrors();
  DwgBytes saved;
  out.saveCode = dwgErrorOf([&] { saved = dwgSave(db.db(), 23); });
  if (out.saveCode == eOk) {
    RealDb reread(false);
    out.rereadCode = dwgReadInto(reread.db(), saved);
  }
  // The DXF save is tried whatever the DWG save gave.
  if (!dxfRelease) return out;
  out.dxfCode = dwgErrorOf([&] { out.dxf = dxfSave(db.db(), dxfRelease, false); });
  if (out.dxfCode != eOk) return out;
  DwgBytes text(out.dxf.begin(), out.dxf.end());
  RealDb again2(false);
  out.dxfRereadCode = dwgReadInto(again2.db(), text);
  return out;
}

// Recovered, audits clean, and, when the undamaged drawing saves and reads back (saves), so
// does the recovered one as R2000 DWG.
inline void dwgExpectRecoveredClean(const DwgRecoverOutcome& out, bool saves = true)
{
  EXPECT_EQ(eOk, out.code);
  if (out.code != eOk) return;
  EXPECT_EQ(0, out.auditErrors);
  if (!saves) return;
  EXPECT_EQ(eOk, out.saveCode);
  EXPECT_EQ(eOk, out.rereadCode);
}

// A range of file bytes: offset and count.
struct DwgFileRange
{
  size_t offset = 0;
  size_t count = 0;
};

// The file bytes of the pages of a named section of a 2004, 2007 or 2010 file (for 2004 and
// 2010 the page data after the page header); empty when the structure does not read.
inline std::vector<DwgFileRange> dwgPagedSectionPages(DwgBytes bytes, const char16_t* name)
{
  std::vector<DwgFileRange> out;
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  const bool r21 = bytes.size() > 6 && bytes[4] == '2' && bytes[5] == '1';
  dwgErrorOf([&] {
    if (r21) {
      OdDwgR21FileController file;
      file.setFileStream(stream.get());
      file.readStructure();
      OdDwgR21FileSection* section = file.findSection(OdString(name));
      for (OdUInt32 i = 0; section && i < section->pageCount(); ++i) {
        if (!section->page(i).id) continue;
        const OdDwgR21FileController::PageEntry& page = file.pageById(section->page(i).id);
        out.push_back({size_t(page.offset + OdDwgR21FileController::kPageAreaOffset), size_t(page.size)});
      }
    } else {
      OdDwgR18FileController file;
      file.setFileStream(stream.get());
      file.readStructure();
      OdDwgR18PagedStream* section = file.findSection(OdString(name));
      for (OdUInt32 i = 0; section && i < section->pageRecordCount(); ++i) {
        if (!section->pageRecord(i).number) continue;
        const OdDwgR18FileController::PageRecord& page = file.page(section->pageRecord(i).number);
        const size_t head = OdDwgR18PagedStream::kPageHeaderSize;
        if (size_t(page.size) > head) out.push_back({size_t(page.address) + head, size_t(page.size) - head});
      }
      file.setFileStream(nullptr);
    }
  });
  for (DwgFileRange& range : out)
    range.count = range.offset < bytes.size() ? std::min(range.count, bytes.size() - range.offset) : 0;
  return out;
}

// Modular characters of the object map: unsigned, and signed (the last byte keeps six bits
// and the sign).
inline void dwgPutModularChar(DwgBytes& out, OdUInt64 value)
{
  do {
    const OdUInt8 low = OdUInt8(value & 0x7F);
    value >>= 7;
    out.push_back(value ? OdUInt8(low | 0x80) : low);
  } while (value);
}

inline void dwgPutSignedModularChar(DwgBytes& out, OdInt64 value)
{
  const bool negative = value < 0;
  OdUInt64 magnitude = OdUInt64(negative ? -value : value);
  // Seven bits a byte; the last byte keeps six and the sign.
  while (magnitude >= 0x40) {
    out.push_back(OdUInt8((magnitude & 0x7F) | 0x80));
    magnitude >>= 7;
  }
  out.push_back(OdUInt8(magnitude | (negative ? 0x40 : 0)));
}

// The object map of the file written again in place with the entries given: pages of at most
// 2032 bytes, each with its CRC, then the empty page; the rest of the old map zeroed. False
// when the new map does not fit.
inline bool dwgRewriteObjectMap(DwgBytes& bytes, const std::vector<std::pair<OdUInt64, OdInt64>>& entries)
{
  const DwgWrittenFile file = dwgParse(bytes);
  const size_t at = file.locators[2].seeker, room = file.locators[2].size;
  DwgBytes map;
  size_t next = 0;
  while (true) {
    DwgBytes page = {0, 0};
    OdUInt64 handle = 0;
    OdInt64 offset = 0;
    for (; next < entries.size() && page.size() < 2032 - 16; ++next) {
      dwgPutModularChar(page, entries[next].first - handle);
      dwgPutSignedModularChar(page, entries[next].second - offset);
      handle = entries[next].first;
      offset = entries[next].second;
    }
    page[0] = OdUInt8(page.size() >> 8);
    page[1] = OdUInt8(page.size());
    const OdUInt16 crc = odCrc16Update(0xC0C1, page.data(), OdUInt32(page.size()));
    page.push_back(OdUInt8(crc >> 8));
    page.push_back(OdUInt8(crc));
    map.insert(map.end(), page.begin(), page.end());
    if (page.size() == 4) break;
  }
  if (map.size() > room) return false;
  map.resize(room, 0);
  std::copy(map.begin(), map.end(), bytes.begin() + at);
  return true;
}
