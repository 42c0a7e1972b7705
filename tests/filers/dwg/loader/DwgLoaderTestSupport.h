// Helpers of the DWG loader tests: loading file bytes into a database through the loader the
// read driver picks (with or without the final load), and the records of a written file by
// handle, so that a drawing saved, loaded and saved again can be compared record by record.
#pragma once
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>
#include "database/core/database/OdDbHandleMap.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbStub.h"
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

// The whole read as the read driver does it (conversions of what the release lacks included).
inline OdResult dwgReadInto(OdDbDatabase* db, DwgBytes& bytes)
{
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  return dwgErrorOf([&] { odDbReadStream(db, stream.get(), false, nullptr, OdString(), false); });
}

// Writes the database as it stands (no conversion to the release before): the loaded form
// of a file written again, by the writer of the release.
template <class Writer = OdDwgFileWriter>
inline DwgBytes dwgWriteAsLoaded(OdDbDatabase* db, OdInt32 release, OdInt32 maintenance)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  const OdInt32 previous = impl->m_currentVersion, previousMaintenance = impl->m_currentMaintenance;
  impl->m_currentVersion = release;
  impl->m_currentMaintenance = maintenance;
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  OdSmartPtr<Writer> writer = OdRxObjectImpl<Writer>::createObject();
  writer->setStream(stream.get());
  const OdResult code = dwgErrorOf([&] { writer->writeFile(db); });
  impl->m_currentVersion = previous;
  impl->m_currentMaintenance = previousMaintenance;
  EXPECT_EQ(eOk, code) << "writing the loaded drawing";
  return dwgStreamBytes(stream.get());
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
  std::ifstream in(path, std::ios::binary);
  return DwgBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
  for (const OdDbObjectId& id : ids) {
    if (!id.stub()->flagsSet(kOdDbStubNotLoaded1)) {
      ++counts.objects;  // loaded meanwhile as another object's reference
      continue;
    }
    try {
      OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, true);
      if (object.isNull()) {
        ++counts.empty;
        continue;
      }
      ++counts.objects;
      if (OdProxyStuff* data = OdDbObjectImpl::getImpl(object.get())->proxyStuff()) {
        ++counts.proxies;
        counts.proxyClasses[data->m_pOriginalClass.isNull() ? std::string("?")
                                                            : dwgNarrow(data->m_pOriginalClass->getClassName())]++;
      }
    } catch (const OdError& e) {
      ++counts.errors[int(e.code())];
    }
  }
  return counts;
}
