// The read driver: format detection, loader choice and the reading sequence.
#include "database/core/io/OdDbReadDriver.h"
#include "database/layouts/OdDbLayoutUpdater.h"
#include "database/annotation/OdDbContextDataManager.h"
#include <cstring>
#include <map>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/core/convert/OdDbStandardStyles.h"
#include "database/core/audit/OdDbAuditController.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/filing/OdDbDxfFilerMaker.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

namespace
{
std::map<std::string, OdDbControllerFactory>& factories()
{
  static std::map<std::string, OdDbControllerFactory> table;
  return table;
}

const char kBinarySentinel[] = "AutoCAD Binary DXF";

bool startsWithSentinelAnyCase(const OdUInt8* bytes)
{
  for (int i = 0; i < 18; ++i) {
    char a = static_cast<char>(bytes[i]);
    char b = kBinarySentinel[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}
}  // namespace

void odDbRegisterControllerFactory(const char* className, OdDbControllerFactory factory)
{
  if (!className) return;
  if (factory)
    factories()[className] = factory;
  else
    factories().erase(className);
}

OdDbControllerFactory odDbControllerFactory(const char* className)
{
  auto found = className ? factories().find(className) : factories().end();
  return found == factories().end() ? nullptr : found->second;
}

OdDbFileSignature odDbProbeStream(OdStreamBuf* stream)
{
  if (!stream) throw OdError(eInvalidInput);
  OdUInt8 bytes[24];
  stream->seek(0, kOdSeekFromStart);
  stream->getBytes(bytes, sizeof bytes);
  stream->seek(0, kOdSeekFromStart);

  OdDbFileSignature signature;
  if (bytes[0] == 'A' && bytes[1] == 'C') {
    std::memcpy(signature.version, bytes, 6);
    signature.version[6] = '\0';
    signature.format = kDbFileDwg;
    signature.release = odDbReleaseCode(signature.version);
    if (signature.release == kDbReleaseUnknown) throw OdError(eInvalidFileVersion);
  } else if (startsWithSentinelAnyCase(bytes)) {
    signature.format = kDbFileBinaryDxf;
    signature.dxfCodeWidth = (bytes[22] == 0 && bytes[23] == 0) ? 2 : 1;
  } else {
    signature.format = kDbFileTextDxf;
  }
  return signature;
}

const char* odDbLoaderClassName(const OdDbFileSignature& signature, bool recover)
{
  if (signature.format != kDbFileDwg) return "OdDbDxfLoader";
  OdInt32 release = signature.release;
  if (release >= kDbRelease2004Early && recover) return "OdDwgPagedRecover";
  if (release > kDbRelease2007) return "OdDwgR24FileLoader";
  if (release >= kDbRelease2007Early) return "OdDwgR21FileLoader";
  if (release >= kDbRelease2004Early) return "OdDwgR18FileLoader";
  if (release >= kDbRelease13Early) return recover ? "OdDwgRecover" : "OdDwgFileLoader";
  return recover ? "OdDwgR12Recover" : "OdDwgR12Loader";
}

OdDbDatabaseFilerControllerPtr odDbCreateLoader(OdStreamBuf* stream, bool recover)
{
  OdDbFileSignature signature = odDbProbeStream(stream);
  const char* className = odDbLoaderClassName(signature, recover);
  OdDbControllerFactory factory = odDbControllerFactory(className);
  OdDbDatabaseFilerControllerPtr loader;
  if (signature.format == kDbFileDwg) {
    if (factory) loader = factory(nullptr);
    if (!loader.isNull()) loader->setDwgVersion(signature.release, 0);
  } else if (signature.format == kDbFileBinaryDxf) {
    OdDbDxfFilerPtr filer = odDbNewDxfFiler(kOdDbDxfBinaryFiler, signature.dxfCodeWidth);
    if (factory && !filer.isNull()) loader = factory(filer.get());
    if (!loader.isNull()) {
      stream->seek(22, kOdSeekFromStart);
      filer->setController(loader.get());
    }
  } else {
    OdDbDxfFilerPtr filer = odDbNewDxfFiler(kOdDbDxfTextFiler);
    if (factory && !filer.isNull()) loader = factory(filer.get());
    if (!loader.isNull()) filer->setController(loader.get());
  }
  if (loader.isNull()) {
    stream->seek(0, kOdSeekFromStart);
    throw OdError(eUnknownFileType);
  }
  loader->setControllerClassName(OdString(className, 0));
  loader->setStream(stream);
  return loader;
}

OdString odDbStreamFileName(OdStreamBuf* stream)
{
  if (!stream) return OdString();
  try {
    return stream->fileName();
  } catch (const OdError&) {
    return OdString();
  }
}

namespace
{
// Removes the recompose data a partial load leaves in the named-objects dictionary.
void removeRecomposeData(OdDbDatabaseImpl* impl)
{
  if (impl->m_namedObjectsDictionaryId.isNull()) return;
  OdDbObjectPtr root = impl->m_namedObjectsDictionaryId.openObject(OdDbObject::kForWrite);
  OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(root.get());
  if (!dictionary) return;
  // The list goes with its entry: left alone it would stay in the drawing, owned by nothing.
  const OdDbObjectId list = dictionary->getAt(OdString(u"ACDB_RECOMPOSE_DATA"));
  dictionary->remove(OdString(u"ACDB_RECOMPOSE_DATA"));
  if (OdDbObjectPtr gone = list.isNull() ? OdDbObjectPtr() : list.openObject(OdDbObject::kForWrite)) gone->erase();
}
}  // namespace

void odDbCloseFileController(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (!impl || impl->m_pFileController.isNull()) return;
  OdDbFilerControllerPtr keep = impl->m_pFileController;
  auto* controller = dynamic_cast<OdDbDatabaseFilerController*>(keep.get());
  const bool partial = controller && controller->isPartialLoad();
  if (controller) controller->finishLoading();
  if (!impl->m_pFileController.isNull()) impl->m_pFileController->setDatabase(nullptr);
  impl->m_pFileController = OdSmartPtr<OdDbFilerController>();
  impl->m_partialLoad = false;
  if (partial) removeRecomposeData(impl);
}

void odDbReadPreview(OdStreamBuf* stream, void* out)
{
  OdDbDatabaseFilerControllerPtr loader = odDbCreateLoader(stream, false);
  loader->readPreview(out);
}

namespace
{
bool isClass(const OdDbDatabaseFilerController* loader, const char* name)
{
  return loader->controllerClassName() == OdString(name, 0);
}

// The R13-and-later file loaders: the 2004, 2007 and 2010 loaders count as such.
bool isDwgFileLoader(const OdDbDatabaseFilerController* loader)
{
  return isClass(loader, "OdDwgFileLoader") || isClass(loader, "OdDwgRecover") || isClass(loader, "OdDwgPagedRecover") ||
         isClass(loader, "OdDwgR18FileLoader") || isClass(loader, "OdDwgR21FileLoader") ||
         isClass(loader, "OdDwgR24FileLoader");
}

// Runs the step with undo recording suspended.
template <class F>
void withoutUndo(OdDbDatabaseImpl* impl, F step)
{
  ++impl->m_undoSuppression;
  try {
    step();
  } catch (...) {
    --impl->m_undoSuppression;
    throw;
  }
  --impl->m_undoSuppression;
}

// The first entity of model space, or null.
OdDbObjectId firstModelSpaceEntity(OdDbDatabase* database)
{
  OdDbObjectPtr object = database->getModelSpaceId().openObject(OdDbObject::kForRead);
  OdDbBlockTableRecord* space = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  if (!space) return OdDbObjectId();
  OdDbBlockTableRecordImpl* block = implOf(space);
  if (block->m_pXrefDatabase) {
    OdDbObjectIteratorPtr it = space->newIterator();
    return it->done() ? OdDbObjectId() : it->objectId();
  }
  // The first live entry of the list itself: an iterator would copy the whole list to take it.
  block->adoptLinkedEntities();
  return block->firstSubentityId();
}

// The default materials, the built-in visual styles and a current table style ("Standard",
// made when missing) when the header names none. A drawing that holds them is not touched,
// so that it saves as it was read. A drawing whose named-objects dictionary is missing or no
// dictionary (a damaged file the audit could not mend) gets none.
void makeReadDefaults(OdDbDatabase* database)
{
  const OdDbObjectPtr root = database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  if (root.isNull() || !root->supportsClass(OdDbDictionary::desc())) return;
  odDbEnsureDefaultMaterials(database);
  odDbCreateDefaultVisualStyles(database);
  const OdDbObjectId current = database->getCTABLESTYLE();
  if (current.isNull() || current.isErased()) database->setCTABLESTYLE(odDbStandardTableStyleId(database));
}

void readStream(OdDbDatabase* database, OdStreamBuf* stream, bool allowPartial, OdDbAuditInfo* audit,
                const OdString& password, bool makeDefaults)
{
  if (!database || !stream) throw OdError(eInvalidInput);
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  impl->m_fileName = odDbStreamFileName(stream);
  if (impl->m_tableIds[kBlockTable].isNull()) {
    impl->setINSUNITS(0);
    if (odRuntimeIsRunning()) impl->setDWGCODEPAGE(odRuntimeSystemServices()->systemCodePage());
  }

  OdDbDatabaseFilerControllerPtr loader = odDbCreateLoader(stream, audit != nullptr);
  loader->setAuditInfo(audit);
  loader->setPassword(password);

  if (allowPartial && loader->isDwg() && !audit) {
    loader->setPartialLoad(true);
    odDbFirePartialOpenNotice(database);
  } else {
    loader->setPartialLoad(false);
    // A multi-threaded load would need a thread pool module; this kit has none, so the
    // thread count stays 1 and loading stays on this thread.
  }

  OdDbHostAppServices* services = database->appServices();
  OdDbHostAppProgressMeter* meter = services ? services->newProgressMeter() : nullptr;
  loader->attach(database, meter);
  impl->m_originalFileType = isClass(loader.get(), "OdDbDxfLoader") ? 1 : 0;
  loader->setSecondaryFlag(false);

  const OdInt32 release = loader->dwgVersion();
  const OdDbFormatConversions& conversions = odDbFormatConversions();
  if (loader->isDwg()) {
    if (meter) {
      meter->start(services->formatMessage(eResolvingHeaderRoundTripTo));
      meter->setLimit(static_cast<int>(database->idCount()));
    }
    // What the file's release lacks is filled in.
    if (release <= kDbRelease14 && conversions.fromR14) conversions.fromR14(database);
    if (release <= kDbRelease2000) {
      if (conversions.fromR2000) conversions.fromR2000(database, 0);
    } else if (conversions.from2004) {
      conversions.from2004(database);
    }
    if (release < kDbRelease2007 && conversions.fromBefore2007) conversions.fromBefore2007(database);
    if (meter) meter->stop();
  }

  if (!loader->isPartialLoad()) {
    odDbCloseFileController(database);
    if (OdDbBlockTableUpdate update = odDbBlockTableUpdate())
      update(database, impl->m_originalFileType != 1 && release > kDbRelease12);
  } else {
    impl->m_partialLoad = true;
  }
  if (services && meter) services->releaseProgressMeter(meter);

  // Before 2007 texts are stored in the drawing's code page; without its conversion table
  // they cannot be converted, which is worth a warning but no failure.
  if (loader->dwgVersion() < kDbRelease2007 && odRuntimeIsRunning()) {
    OdCodePageId codePage = static_cast<OdCodePageId>(impl->getDWGCODEPAGE());
    if (!OdCodePageMapper::isCodePageAvailable(codePage)) {
      OdString name;
      if (const OdChar* text = odCodePageNameText(codePage)) name = text;
      OdString message;
      message.format(odErrorMessageText(eCodePageConversionIsImpossibleBecauseConversion).c_str(), name.c_str());
      odRuntimeSystemServices()->reportWarning(message);
    }
  }

  // The drawing is brought to the in-memory release (2010, maintenance 6), with undo
  // recording off; drawings that were not read by a DWG file loader are audited when
  // audit information is given.
  bool converted = false;
  if (!isDwgFileLoader(loader.get())) {
    if (isClass(loader.get(), "OdDbDxfLoader")) {
      withoutUndo(impl, [&] {
        if (release > kDbRelease2000 && conversions.from2004) conversions.from2004(database);
        odDbConvertToVersion(database, kDbRelease2010, impl->m_originalFileType, 1);
      });
    } else if (isClass(loader.get(), "OdDwgR12Loader") || isClass(loader.get(), "OdDwgR12Recover")) {
      withoutUndo(impl, [&] { odDbConvertToVersion(database, kDbRelease2010, 0, 1); });
    } else {
      throw OdError(eUnknownFileType);
    }
    converted = true;
  } else {
    if (loader->isMTLoad()) {
      withoutUndo(impl, [&] { odDbConvertToVersion(database, kDbRelease2010, impl->m_originalFileType, 1); });
      converted = true;
    }
    impl->m_currentVersion = kDbRelease2010;
    impl->m_currentMaintenance = 6;
    if (OdDbLayoutsUpdate update = odDbLayoutsUpdate()) update(database);
  }
  // From now on the layouts follow the header.
  odDbAttachLayoutUpdater(database);
  // A drawing read by a 2004-and-later loader with audit information is audited with it as
  // well (the recovery readers audit their drawings themselves when they end).
  const bool paged = isClass(loader.get(), "OdDwgR18FileLoader") || isClass(loader.get(), "OdDwgR21FileLoader") ||
                     isClass(loader.get(), "OdDwgR24FileLoader");
  if ((converted || paged) && audit) {
    audit->printInfo(services ? services->formatMessage(eAuditRecoveredDatabase)
                              : odErrorMessageText(eAuditRecoveredDatabase));
    odDbAuditDatabase(database, audit);
  }

  if (!loader->isPartialLoad()) removeRecomposeData(impl);
  impl->m_loadFirstEntityId = firstModelSpaceEntity(database);
  impl->m_loadModelSpaceId = database->getModelSpaceId();
  impl->m_loadNextHandle = impl->nextHandle();

  // Every loaded drawing has a filled scale list and the defaults a new drawing has.
  OdDbObjectId& scales = impl->m_dictionaryIds[kScaleListDict];
  if (!scales.isNull() && scales.isErased()) scales = OdDbObjectId();
  database->getScaleListDictionaryId(true);
  if (makeDefaults) makeReadDefaults(database);
  // The context-data maps once every object is read and the scales are there.
  if (!loader->isPartialLoad()) odDbLoadContextDataMaps(database);
  // Undo recording starts once the drawing is read.
  if (impl->m_undoSuppression > 0) --impl->m_undoSuppression;
  odDbFireInitialDwgFileOpenComplete(database);
}

}  // namespace

void odDbReadStream(OdDbDatabase* database, OdStreamBuf* stream, bool allowPartial, OdDbAuditInfo* audit,
                    const OdString& password, bool)
{
  readStream(database, stream, allowPartial, audit, password, true);
}

void odDbReadStreamAsFiled(OdDbDatabase* database, OdStreamBuf* stream)
{
  readStream(database, stream, false, nullptr, OdString(), false);
}

void odDbReadFile(OdDbDatabase* database, const OdString& fileName, bool allowPartial, OdUInt32 shareMode,
                  const OdString& password, bool further)
{
  OdStreamBufPtr stream = odRuntimeSystemServices()->openFileStream(fileName, 0x80000000u, shareMode, 3);
  odDbReadStream(database, stream.get(), allowPartial, nullptr, password, further);
}
