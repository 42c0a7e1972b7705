// Helpers of the DWG loader tests: loading file bytes into a database through the loader the
// read driver picks (with or without the final load), and the records of a written file by
// handle, so that a drawing saved, loaded and saved again can be compared record by record.
#pragma once
#include <map>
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
// of a file written again.
inline DwgBytes dwgWriteAsLoaded(OdDbDatabase* db, OdInt32 release, OdInt32 maintenance)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db);
  const OdInt32 previous = impl->m_currentVersion, previousMaintenance = impl->m_currentMaintenance;
  impl->m_currentVersion = release;
  impl->m_currentMaintenance = maintenance;
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  OdSmartPtr<OdDwgFileWriter> writer = OdRxObjectImpl<OdDwgFileWriter>::createObject();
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
