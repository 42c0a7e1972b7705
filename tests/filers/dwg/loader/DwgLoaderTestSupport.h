// Helpers of the DWG loader tests: loading file bytes into a database through the loader the
// read driver picks (with or without the final load), and the records of a written file by
// handle, so that a drawing saved, loaded and saved again can be compared record by record.
#pragma once
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>
#include "tests/support/test_data.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxKitState.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/io/OdDbReadDriver.h"
#include "filers/dwg/loader/OdDwgFileLoader.h"
#include "filers/dwg/writer/OdDwgFileWriter.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdFlatMemStream.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"

// A stream over the bytes (which must outlive it).
inline OdStreamBufPtr dwgStreamOver(DwgBytes& bytes)
{
  return OdStreamBufPtr(OdFlatMemStream::createNew(bytes.data(), bytes.size()).get());
}

// Attaches the driver's loader for the bytes to the database (which reads file header, map,
// classes and header variables); with loadAll the loader then loads what the queue reaches
// and is detached. The code of the OdError thrown on the way, eOk when none.
inline OdResult dwgLoadInto(OdDbDatabase* db, DwgBytes& bytes, bool loadAll = true)
{
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  return dwgErrorOf([&] {
    OdDbDatabaseFilerControllerPtr loader = odDbCreateLoader(stream.get(), false);
    loader->attach(db, nullptr);
    if (loadAll) odDbCloseFileController(db);
  });
}

// The whole read as the read driver does it (conversions of what the release lacks included);
// asFiled leaves out the defaults the driver gives every read drawing.
inline OdResult dwgReadInto(OdDbDatabase* db, DwgBytes& bytes, bool asFiled = false)
{
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  return dwgErrorOf([&] {
    if (asFiled)
      odDbReadStreamAsFiled(db, stream.get());
    else
      odDbReadStream(db, stream.get(), false, nullptr, OdString(), false);
  });
}

// Writes the database as it stands (no conversion to the release before) with the writer:
// the loaded form of a file written again.
inline DwgBytes dwgWriteAsLoaded(OdDbDatabase* db, OdInt32 release, OdInt32 maintenance,
                                 OdSmartPtr<OdDwgFileWriter> writer)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  const OdInt32 previous = impl->m_currentVersion, previousMaintenance = impl->m_currentMaintenance;
  impl->m_currentVersion = release;
  impl->m_currentMaintenance = maintenance;
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  writer->setStream(stream.get());
  const OdResult code = dwgErrorOf([&] { writer->writeFile(db); });
  impl->m_currentVersion = previous;
  impl->m_currentMaintenance = previousMaintenance;
  EXPECT_EQ(eOk, code) << "writing the loaded drawing";
  return dwgStreamBytes(stream.get());
}

// The same by the writer of the class given (the R13 to R2000 one by default).
template <class Writer = OdDwgFileWriter>
inline DwgBytes dwgWriteAsLoaded(OdDbDatabase* db, OdInt32 release, OdInt32 maintenance)
{
  return dwgWriteAsLoaded(db, release, maintenance, OdSmartPtr<OdDwgFileWriter>(OdRxObjectImpl<Writer>::createObject().get()));
}

// The file's object records by handle.
inline std::map<OdUInt64, DwgBytes> dwgRecordsByHandle(const DwgWrittenFile& file)
{
  std::map<OdUInt64, DwgBytes> records;
  for (const auto& entry : dwgObjectMap(file, file.locators[2].seeker, file.locators[2].size))
    records[entry.first] = dwgRecordAt(file, size_t(entry.second));
  return records;
}

// The loader attached to the database, or null.
inline OdDwgFileLoader* dwgAttachedLoader(OdDbDatabase* db)
{
  return dynamic_cast<OdDwgFileLoader*>(OdDbDatabaseImpl::getImpl(db)->m_pFileController.get());
}

// The bytes of a file (empty when it cannot be read).
inline DwgBytes dwgFileBytes(const std::string& path)
{
  const std::vector<unsigned char> bytes = mc_read_bytes(path);
  return DwgBytes(bytes.begin(), bytes.end());
}

// What opening every deferred id of a loaded (attached, not yet finished) drawing gave: ids
// read into objects, of them proxies (by represented class name), ids that gave no object,
// and the codes of the errors thrown (by code).
struct DwgOpenCounts
{
  OdUInt32 objects = 0;
  OdUInt32 proxies = 0;
  OdUInt32 empty = 0;
  std::map<std::string, OdUInt32> proxyClasses;
  std::map<int, OdUInt32> errors;
  std::map<std::string, OdUInt32> errorClasses;
};

inline std::string dwgNarrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += char(text[i]);
  return out;
}

inline DwgOpenCounts dwgOpenEveryObject(OdDbDatabase* db)
{
  DwgOpenCounts counts;
  std::vector<OdDbObjectId> ids;
  // Objects the load read already (R14 and older blocks follow their entities' links) count
  // with those still waiting.
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
    if (stub->flagsSet(kOdDbStubNotLoaded1)) ids.push_back(OdDbObjectId(stub));
    else if (stub->object()) ++counts.objects;
  });
  // A proxy counts whether it was read in its own turn or as another object's reference, so
  // that the count does not hang on the order of reading.
  const auto countProxy = [&counts](const OdDbObject* object) {
    if (OdProxyStuff* data = OdDbObjectImpl::getImpl(object)->proxyStuff()) {
      ++counts.proxies;
      counts.proxyClasses[data->m_pOriginalClass.isNull() ? std::string("?")
                                                          : dwgNarrow(data->m_pOriginalClass->getClassName())]++;
    }
  };
  for (const OdDbObjectId& id : ids) {
    if (!id.stub()->flagsSet(kOdDbStubNotLoaded1)) {
      ++counts.objects;  // loaded meanwhile as another object's reference
      if (const OdDbObject* object = dynamic_cast<const OdDbObject*>(id.stub()->object())) countProxy(object);
      continue;
    }
    try {
      OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, true);
      if (object.isNull()) {
        ++counts.empty;
        continue;
      }
      ++counts.objects;
      countProxy(object.get());
    } catch (const OdError& e) {
      ++counts.errors[int(e.code())];
    }
  }
  return counts;
}

// The drawing saved as a file of the release without its visual styles, materials and table
// styles. A save to an older release converts them (proxies, round-trip records) and the read driver's
// conversion takes that back, so a drawing loaded by the loader alone and written again as
// loaded differs in them; the byte-for-byte comparisons of such rewrites use drawings without
// them. The dictionary entries taken out stay as holes in memory (a file drops them), so the
// bytes are those of the drawing read back once, without the defaults the read driver makes,
// and saved again (its TEXTSIZE, which the read takes from the current text style, set back
// first). *handseed: that drawing's HANDSEED after the save.
inline DwgBytes dwgSavedWithoutReleaseConvertedObjects(OdDbDatabase* db, OdInt32 release, OdUInt64* handseed = nullptr)
{
  OdDbDatabaseImpl::getImpl(db)->setCMATERIAL(OdDbObjectId());
  // Saved as a drawing of the release: an R2000 save gives a drawing of another release the
  // layouts' shaded-plot round-trip records, which the read takes back.
  OdDbDatabaseImpl::getImpl(db)->m_originalVersion = release;
  {
    OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    for (const char16_t* key : {u"ACAD_VISUALSTYLE", u"ACAD_MATERIAL", u"ACAD_TABLESTYLE"}) {
      OdDbObjectPtr dictionary = root->getAt(OdString(key)).openObject(OdDbObject::kForWrite);
      if (dictionary.isNull()) continue;
      if (OdDbDictionary* entries = dynamic_cast<OdDbDictionary*>(dictionary.get()))
        for (OdDbDictionaryIteratorPtr it = entries->newIterator(); !it->done(); it->next()) {
          OdDbObjectPtr entry = it->getObject(OdDbObject::kForWrite);
          if (!entry.isNull()) entry->erase();
        }
      root->remove(OdString(key));
      dictionary->erase();
    }
  }
  DwgBytes once = dwgSave(db, release);
  RealDb reread(false);
  EXPECT_EQ(eOk, dwgReadInto(reread.db(), once, true));
  OdDbDatabaseImpl::getImpl(reread.db())->setTEXTSIZE(db->getTEXTSIZE());
  DwgBytes again = dwgSave(reread.db(), release);
  if (handseed) *handseed = OdUInt64(OdDbDatabaseImpl::getImpl(reread.db())->getHandseed());
  return again;
}

// A drawing with a record of every kind the writer files today: table records, a nested
// dictionary, an xrecord with data, and header values away from their defaults.
struct DwgSampleDrawing
{
  RealDb rdb;
  OdDbObjectId layer, xrecord, dictionary;

  explicit DwgSampleDrawing(const OdString& layerName = OdString(u"Walls"))
  {
    OdDbDatabase* db = rdb.db();
    layer = rdb.addLayer(layerName);
    rdb.addRegApp(OdString(u"MILLCORE_TEST"));
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
    impl->setLTSCALE(2.5);
    impl->setTEXTSIZE(0.75);
    OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    OdDbDictionaryPtr inner = OdDbDictionary::createObject();
    dictionary = root->setAt(OdString(u"MC_INNER"), inner.get());
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    xrecord = inner->setAt(OdString(u"MC_DATA"), record.get());
    OdResBufPtr text = OdResBuf::newRb(1);
    text->setString(OdString(u"kept text"));
    OdResBufPtr number = OdResBuf::newRb(40);
    number->setDouble(12.5);
    text->setNext(number.get());
    record->appendRbChain(text.get(), db);
  }
};

// Host services that do not ask for CRC checks, so that damage reaches the parsers.
class DwgUncheckedHost : public OdDbHostAppServices2
{
public:
  bool fullCrcCheck() override { return false; }
};

inline OdDbDatabasePtr dwgUncheckedDatabase()
{
  static OdStaticRxObject<DwgUncheckedHost> host;
  return host.createDatabase(false, 0);
}

// The result of a full load of the bytes into a new database (CRCs checked or not).
inline OdResult dwgLoadCode(DwgBytes bytes, bool checked)
{
  if (checked) {
    RealDb db(false);
    return dwgLoadInto(db.db(), bytes);
  }
  OdDbDatabasePtr db = dwgUncheckedDatabase();
  return dwgLoadInto(db.get(), bytes);
}

// The size words of an object record claiming 2^31 bytes (three modular-short words).
const OdUInt8 kDwgRecordSize2To31[6] = {0x00, 0x80, 0x00, 0x80, 0x02, 0x00};

// Attaches a loader to the bytes (CRCs checked or not), lets change alter what the attached
// loader holds in memory, then loads every object: the first failure's code.
template <class Change>
OdResult dwgLoadChanged(DwgBytes& bytes, bool checked, Change change)
{
  RealDb checkedDb(false);
  OdDbDatabasePtr uncheckedDb = dwgUncheckedDatabase();
  OdDbDatabase* db = checked ? checkedDb.db() : uncheckedDb.get();
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  return dwgErrorOf([&] {
    OdDbDatabaseFilerControllerPtr loader = odDbCreateLoader(stream.get(), false);
    loader->attach(db, nullptr);
    change(loader.get());
    loader.release();
    odDbCloseFileController(db);
  });
}

// The offset of the handle's record in an object map (the handles section); -1 when absent.
inline OdInt64 dwgRecordOffset(const DwgBytes& handlesSection, const OdDbObjectId& id)
{
  DwgFileBytes handles;
  handles.bytes = handlesSection;
  for (const auto& entry : dwgObjectMap(handles, 0, handles.bytes.size()))
    if (entry.first == OdUInt64(id.getHandle())) return entry.second;
  return -1;
}

// Whether the kit can make objects of the class of that name and file their fields.
inline bool dwgKitBuilds(const std::string& name)
{
  OdRxDictionary* classes = odKitClassDictionary();
  OdRxObjectPtr entry = classes ? classes->valueByKey(OdString(name.c_str(), 0)) : OdRxObjectPtr();
  OdRxClass* cls = dynamic_cast<OdRxClass*>(entry.get());
  if (!cls || !cls->getConstructor() || odDbClassFilingPending(cls)) return false;
  // The wrapper and DXF-zombie classes make proxies: their records are proxies by design.
  OdRxObjectPtr made = cls->createInstance();
  OdDbObject* object = dynamic_cast<OdDbObject*>(made.get());
  return object && !OdDbObjectImpl::getImpl(object)->proxyStuff();
}

// Every id of the map of a drawing loaded from the bytes opens: the objects as counted, no
// errors and no empty ids, proxies only of classes the kit has not built. The counts.
inline DwgOpenCounts dwgExpectEveryObjectOpens(DwgBytes& bytes, OdUInt32 objects)
{
  RealDb loaded(false);
  DwgOpenCounts counts;
  EXPECT_EQ(eOk, dwgLoadInto(loaded.db(), bytes, false));
  counts = dwgOpenEveryObject(loaded.db());
  EXPECT_EQ(objects, counts.objects);
  EXPECT_EQ(0u, counts.empty);
  for (const auto& e : counts.errors) ADD_FAILURE() << "error " << e.first << " x " << e.second;
  for (const auto& p : counts.proxyClasses)
    EXPECT_FALSE(dwgKitBuilds(p.first)) << p.first << " is built but came back as " << p.second << " proxies";
  odDbCloseFileController(loaded.db());
  return counts;
}

// Every record of the first map comes back byte-equal in the second, and no record is added.
inline void dwgExpectSameRecords(const std::map<OdUInt64, DwgBytes>& first, const std::map<OdUInt64, DwgBytes>& second)
{
  EXPECT_EQ(first.size(), second.size());
  for (const auto& record : first) {
    auto found = second.find(record.first);
    if (found == second.end()) {
      ADD_FAILURE() << "record of handle " << std::hex << record.first << " missing after the load";
      continue;
    }
    EXPECT_EQ(record.second, found->second) << "record of handle " << std::hex << record.first;
  }
}

// The sample drawing's dictionary and xrecord, read back into the loaded database, hold what
// the sample put there.
inline void dwgExpectSampleDictionaryAndXrecord(const DwgSampleDrawing& sample, RealDb& loaded)
{
  const auto open = [&](const OdDbObjectId& original) {
    return loaded.stubOf(OdUInt64(original.getHandle()), false).openObject(OdDbObject::kForRead);
  };
  OdDbDictionaryPtr inner = OdDbDictionary::castFrom(open(sample.dictionary).get());
  ASSERT_FALSE(inner.isNull());
  EXPECT_EQ(sample.xrecord.getHandle(), inner->getAt(OdString(u"MC_DATA")).getHandle());
  OdDbXrecordPtr record = OdDbXrecord::castFrom(open(sample.xrecord).get());
  ASSERT_FALSE(record.isNull());
  OdResBufPtr chain = record->rbChain(loaded.db());
  ASSERT_FALSE(chain.isNull());
  EXPECT_EQ(1, chain->restype());
  EXPECT_EQ(OdString(u"kept text"), chain->getString());
  ASSERT_FALSE(chain->next().isNull());
  EXPECT_EQ(12.5, chain->next()->getDouble());
}

// Helpers of the damaged-file tests: a little-endian long put into the bytes, the file
// header's CRC stored again for its bytes as they are now, and where locator record `number`
// lies in the file header.
inline void dwgPutLong(DwgBytes& bytes, size_t at, OdUInt32 value)
{
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = OdUInt8(value >> (8 * i));
}

inline void dwgResealFileHeader(DwgBytes& bytes)
{
  const DwgWrittenFile file = dwgParse(bytes);
  const OdUInt16 crc = OdUInt16(dwgCrc16(0, bytes, 0, file.headerEnd) ^ odDwgLocatorCrcConstant(file.count));
  bytes[file.headerEnd] = OdUInt8(crc);
  bytes[file.headerEnd + 1] = OdUInt8(crc >> 8);
}

inline size_t dwgLocatorAt(const DwgBytes& bytes, int number)
{
  const DwgWrittenFile file = dwgParse(bytes);
  for (OdUInt32 i = 0; i < file.count; ++i)
    if (bytes[0x19 + 9 * i] == number) return 0x19 + 9 * i;
  ADD_FAILURE() << "no locator " << number;
  return 0;
}

// Calls FN with every entity of every block of the drawing, block by block.
template <class Fn>
void dwgForEachBlockEntity(OdDbDatabase* db, Fn fn)
{
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  if (blocks.isNull()) {
    ADD_FAILURE() << "no block table";
    return;
  }
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) fn(e->entity().get());
  }
}
