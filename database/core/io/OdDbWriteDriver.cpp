// The write driver: preparation, writer choice, and taking the preparation back.
#include "database/core/io/OdDbWriteDriver.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/filers/OdDbAsciiDxfFilerImpl.h"
#include "database/filers/OdDbBinaryDxfFilerImpl.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/time/OdDbDateTime.h"

const char* odDbDwgWriterClassName(OdInt32 release)
{
  switch (release) {
  case 16: return "OdDwgR12FileWriter";
  case 19:
  case 21:
  case 23: return "OdDwgFileWriter";
  case 25: return "OdDwgR18FileWriter";
  case 27: return "OdDwgR21FileWriter";
  case 29: return "OdDwgR24FileWriter";
  default: return nullptr;
  }
}

OdInt32 odDbMaintenanceOfRelease(OdInt32 release)
{
  switch (release) {
  case 21: return 9;
  case 23:
  case 29: return 6;
  case 27: return 25;
  default: return 0;
  }
}

namespace
{
void clearSaveMarks(OdDbDatabaseImpl* impl)
{
  if (impl->handleMap()) impl->handleMap()->forEach([](OdDbStub* stub) { stub->setFlags(0x20 | 0x40, false); });
}

// Runs one writer over the stream.
void runWriter(OdDbDatabase* database, OdStreamBuf* stream, int saveType, OdInt32 release, const void* previewData,
               int dxfPrecision)
{
  OdDbDatabaseFilerControllerPtr writer;
  if (saveType == kDbSaveDwg) {
    const char* className = odDbDwgWriterClassName(release);
    if (!className) throw OdError(eInvalidFileVersion);
    if (OdDbControllerFactory factory = odDbControllerFactory(className)) writer = factory(nullptr);
    if (writer.isNull()) throw OdError(eUnsupportedMethod);
    writer->setControllerClassName(OdString(className, 0));
    writer->setStreamAndPreview(stream, previewData);
  } else if (saveType == kDbSaveDxf || saveType == kDbSaveBinaryDxf) {
    OdDbControllerFactory factory = odDbControllerFactory("OdDbDxfWriter");
    if (saveType == kDbSaveDxf) {
      OdSmartPtr<OdDbAsciiDxfFilerImpl> filer = OdDbAsciiDxfFilerImpl::createObject();
      filer->setPrecision(dxfPrecision);
      if (factory) writer = factory(filer.get());
      if (writer.isNull()) throw OdError(eUnsupportedMethod);
      filer->setController(writer.get());
    } else {
      OdSmartPtr<OdDbBinaryDxfFilerImpl> filer = OdDbBinaryDxfFilerImpl::createObject();
      if (factory) writer = factory(filer.get());
      if (writer.isNull()) throw OdError(eUnsupportedMethod);
      stream->putBytes(OdDbBinaryDxfFilerImpl::kSentinel, sizeof OdDbBinaryDxfFilerImpl::kSentinel);
      filer->setController(writer.get());
    }
    writer->setControllerClassName(OdString("OdDbDxfWriter", 0));
    writer->setStreamAndPreview(stream, previewData);
  } else {
    throw OdError(eInvalidInput);
  }
  writer->setDatabase(database);
  OdResult result = writer->execute();
  if (result != eOk) throw OdError(result);
}
}  // namespace

void odDbWriteStream(OdDbDatabase* database, OdStreamBuf* stream, int saveType, OdInt32 release, bool preview,
                     int dxfPrecision)
{
  if (!database) throw OdError(eInvalidInput);
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  // The preview is kept only for DWG above R12 and DXF above R14; rendering it needs the
  // host's bitmap device, which this kit does not offer, so the stored preview stays.
  bool keepPreview = preview && ((saveType == kDbSaveDwg && release > 16) || (saveType != kDbSaveDwg && release > 21));
  const void* previewData = keepPreview ? static_cast<const void*>(&impl->m_previewBitmap) : nullptr;
  if (!stream) throw OdError(eInvalidInput);

  odDbCloseFileController(database);

  OdDbDateTime now;
  now.getUniversalTime();
  impl->setTDUUPDATE(now);

  // Preparation. The conversion to the target release ends in its format version; it is
  // taken back after writing.
  const OdInt32 previousVersion = impl->m_currentVersion;
  const OdInt32 previousMaintenance = impl->m_currentMaintenance;
  if (impl->m_transactionCounter != 0) {
    // The caller's transaction is aborted; nothing is written.
    impl->m_transactionCounter = 0;
    clearSaveMarks(impl);
    throw OdError(eTransactionIsActive);
  }
  impl->m_currentVersion = release;
  impl->m_currentMaintenance = odDbMaintenanceOfRelease(release);
  clearSaveMarks(impl);

  bool failed = false;
  OdError kept(eOk);
  try {
    runWriter(database, stream, saveType, release, previewData, dxfPrecision);
    impl->m_lastSavedVersion = release;
    impl->m_lastSavedMaintenance = impl->m_currentMaintenance;
  } catch (const OdError& error) {
    clearSaveMarks(impl);
    kept = error;
    failed = true;
  }
  impl->m_pFileController = OdSmartPtr<OdDbFilerController>();
  impl->m_currentVersion = previousVersion;
  impl->m_currentMaintenance = previousMaintenance;
  if (failed) throw kept;
  impl->m_fileName = odDbStreamFileName(stream);
}
