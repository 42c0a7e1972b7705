// The write driver: preparation, writer choice, and taking the preparation back.
#include "database/core/io/OdDbWriteDriver.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/filing/OdDbDxfFilerMaker.h"
#include "database/objects/OdDbStub.h"
#include "platform/fs/fs.h"
#include "platform/fs/fs_replace.h"
#include "platform/fs/fs_side.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdError.h"
#include "runtime/OdError_FileException.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/time/OdDbDateTime.h"
#include <cstdio>
#include <string>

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

void odDbConvertToVersion(OdDbDatabase* database, OdInt32 release, int fileKind, int direction)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl) throw OdError(eInvalidInput);
  if (auto convert = odDbFormatConversions().toVersion) {
    convert(database, release, fileKind, direction);
    return;
  }
  impl->m_currentVersion = release;
  impl->m_currentMaintenance = odDbMaintenanceOfRelease(release);
}

namespace {
void clearDriverSaveMarks(OdDbDatabaseImpl* impl)
{
  if (impl->handleMap())
    impl->handleMap()->forEach([](OdDbStub* stub) { stub->setFlags(0x20 | 0x40, false); });
}

// Runs one writer over the stream.
void runWriter(OdDbDatabase* database, OdStreamBuf* stream, const OdDbSaveOptions& options, const void* previewData)
{
  const int saveType = options.saveType;
  const OdInt32 release = options.release;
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
    const bool text = saveType == kDbSaveDxf;
    OdDbDxfFilerPtr filer = odDbNewDxfFiler(text ? kOdDbDxfTextFiler : kOdDbDxfBinaryFiler);
    if (text && !filer.isNull()) filer->setPrecision(options.dxfPrecision);
    if (factory && !filer.isNull()) writer = factory(filer.get());
    if (writer.isNull()) throw OdError(eUnsupportedMethod);
    if (!text) stream->putBytes(kOdDbBinaryDxfSentinel, sizeof kOdDbBinaryDxfSentinel);
    filer->setController(writer.get());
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

namespace
{
// Tells the application's event reactors that a save begins, and when it goes out of
// scope that it ended or was aborted.
class OdDbSaveNotifier
{
public:
  OdDbSaveNotifier(OdDbDatabase* database, const OdString& fileName) : m_database(database)
  {
    odDbFireBeginSave(database, fileName);
  }
  ~OdDbSaveNotifier()
  {
    // A reactor's exception must not escape a destructor that may run during unwinding.
    try {
      if (m_aborted)
        odDbFireAbortSave(m_database);
      else
        odDbFireSaveComplete(m_database, m_finalName);
    } catch (...) {
    }
  }
  void finished(const OdString& finalName)
  {
    m_finalName = finalName;
    m_aborted = false;
  }

private:
  bool m_aborted = true;
  OdDbDatabase* m_database;
  OdString m_finalName;
};
} // namespace

void odDbWriteStream(OdDbDatabase* database, OdStreamBuf* stream, const OdDbSaveOptions& options)
{
  if (!database) throw OdError(eInvalidInput);
  const int saveType = options.saveType;
  const OdInt32 release = options.release;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  // The preview is kept only for DWG above R12 and DXF above R14.
  bool keepPreview = options.preview && ((saveType == kDbSaveDwg && release > kDbRelease12) || (saveType != kDbSaveDwg && release > kDbRelease14));
  const void* previewData = keepPreview ? static_cast<const void*>(&impl->m_previewBitmap) : nullptr;
  if (!stream) throw OdError(eInvalidInput);
  OdDbSaveNotifier notifier(database, odDbStreamFileName(stream));

  odDbCloseFileController(database);

  OdDbDateTime now;
  now.getUniversalTime();
  impl->setTDUUPDATE(now);

  // Preparation. The conversion to the target release ends in its format version; it is
  // taken back after writing.
  const OdInt32 previousVersion = impl->m_currentVersion;
  const OdInt32 previousMaintenance = impl->m_currentMaintenance;
  if (impl->m_transactionCounter != 0) {
    // The caller's transactions are aborted (their changes taken back); nothing is written.
    try {
      while (database->numActiveTransactions() > 0) database->abortTransaction();
    } catch (const OdError&) {
      impl->m_transactionCounter = 0;
    }
    clearDriverSaveMarks(impl);
    throw OdError(eTransactionIsActive);
  }
  // Each object is prepared once per save: the marks of an earlier save (a DXF write leaves
  // its own) go first.
  clearDriverSaveMarks(impl);
  try {
    odDbConvertToVersion(database, release, saveType, 0);
    if (release > kDbRelease2000)
      if (auto prepare = odDbFormatConversions().prepareAbove2000) prepare(database);
  } catch (...) {
    clearDriverSaveMarks(impl);
    if (auto takeBack = odDbFormatConversions().afterSave) takeBack(database);
    impl->m_currentVersion = previousVersion;
    impl->m_currentMaintenance = previousMaintenance;
    throw;
  }
  clearDriverSaveMarks(impl);

  bool failed = false;
  OdError kept(eOk);
  try {
    runWriter(database, stream, options, previewData);
    impl->m_lastSavedVersion = release;
    impl->m_lastSavedMaintenance = impl->m_currentMaintenance;
  } catch (const OdError& error) {
    clearDriverSaveMarks(impl);
    kept = error;
    failed = true;
  }
  impl->m_pFileController = OdSmartPtr<OdDbFilerController>();
  if (auto takeBack = odDbFormatConversions().afterSave) {
    try {
      takeBack(database);
    } catch (const OdError& error) {
      if (!failed) kept = error;
      failed = true;
    }
  }
  impl->m_currentVersion = previousVersion;
  impl->m_currentMaintenance = previousMaintenance;
  if (failed) throw kept;
  impl->m_fileName = odDbStreamFileName(stream);
  notifier.finished(impl->m_fileName);
}

namespace {
// The host form of a path: UTF-8 with slashes; empty when it does not fit.
std::string hostPathOf(const OdString& name)
{
  std::string utf8;
  OdCodePageMapper::encodeUtf8(name.c_str(), size_t(name.getLength()), utf8);
  std::string out(utf8.size() + 1, '\0');
  if (fs_native_path(utf8.c_str(), &out[0], out.size()) != 0) return std::string();
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}
}  // namespace

void odWriteFileThroughTemporary(const OdString& fileName, OdRxSystemServices* services,
                                 void (*write)(OdStreamBuf* stream, void* context), void* context)
{
  if (fileName.isEmpty()) throw OdError(eInvalidInput);
  OdRxSystemServices* system = services ? services : odRuntimeSystemServices();
  if (!system) throw OdError(eNotInitializedYet);
  const std::string hostTarget = hostPathOf(fileName);
  if (hostTarget.empty()) throw OdError(eInvalidInput);
  // A fresh temporary beside the target, created exclusively (never through a planted link),
  // flushed to the disk and renamed over the target: a failure leaves the target whole.
  std::string hostTemporary;
  OdStreamBufPtr stream;
  for (int attempt = 0; stream.isNull(); ++attempt) {
    char name[4096];
    if (fs_replace_temp_name(hostTarget.c_str(), name, sizeof name) != 0) throw OdError(eInvalidInput);
    hostTemporary = name;
    std::u16string wide;
    OdCodePageMapper::decodeUtf8(name, hostTemporary.size(), wide);
    try {
      // Write access, no sharing, created new.
      stream = system->openFileStream(OdString(wide.c_str()), 0x40000000u, 0, 1);
    } catch (const OdError&) {
      // Only a name already taken (a planted file or link) is worth another name.
      if (attempt >= 8 || (!fs_is_link(name) && !fs_is_file(name))) throw;
    }
  }
  try {
    write(stream.get(), context);
    stream->seek(0, kOdSeekFromStart);  // the last buffered bytes reach the file; a failure raises here
    stream.release();
    if (fs_replace_commit(-1, hostTemporary.c_str(), hostTarget.c_str(), 0) != 0)
      throw OdError_FileWriteError(fileName);
  } catch (...) {
    stream.release();
    fs_replace_abandon(-1, hostTemporary.c_str());
    // The side files written for this output (images beside a drawing) go with it.
    fs_side_abandon_all();
    throw;
  }
  // The output is in place: the side files written for it follow.
  fs_side_commit_all();
}

namespace {
struct DrawingSave
{
  OdDbDatabase* database;
  const OdDbSaveOptions& options;
};
void writeDrawing(OdStreamBuf* stream, void* context)
{
  const DrawingSave& save = *static_cast<const DrawingSave*>(context);
  odDbWriteStream(save.database, stream, save.options);
}
}  // namespace

void odDbWriteFile(OdDbDatabase* database, const OdString& fileName, const OdDbSaveOptions& options,
                   OdRxSystemServices* services)
{
  if (!database || fileName.isEmpty()) throw OdError(eInvalidInput);
  DrawingSave save = {database, options};
  odWriteFileThroughTemporary(fileName, services, writeDrawing, &save);
  OdDbDatabaseImpl::getImpl(database)->m_fileName = fileName;
}
