// What the DWG file readers and writers ask of a database beyond its public interface.
#include "database/core/database/OdDbFileAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbVbaProject.h"
#include "database/objects/OdDbVbaProjectImpl.h"

// Each function fetches the implementation object behind a database or object and reads or writes
// its fields directly, keeping no state of its own. Of the functions that take a database, only
// this one tests it for null; the others pass the pointer straight on, so their callers must have
// a database. Preview parts go in through odDbSetFilePreview and are lent out by odDbFilePreview.
OdDbFilerController* odDbFileController(const OdDbDatabase* database)
{
  const OdDbDatabaseImpl* impl = database ? OdDbDatabaseImpl::getImpl(database) : nullptr;
  return impl ? impl->m_pFileController.get() : nullptr;
}

void odDbReleaseFileController(OdDbDatabase* database)
{
  // Assigning an empty pointer drops the database's reference, so a pointer borrowed earlier from
  // odDbFileController must not be relied on afterwards.
  OdDbDatabaseImpl::getImpl(database)->m_pFileController = OdSmartPtr<OdDbFilerController>();
}

void odDbSetHeaderWriteCount(OdDbDatabase* database, OdUInt32 count)
{
  OdDbDatabaseImpl::getImpl(database)->m_headerWriteCount = count;
}

OdUInt64 odDbPreviewBytes(const OdDbDatabase* database)
{
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  // Widening the first length makes the whole sum 64-bit: parts of 80, 2000 and 0 bytes give 2080.
  return OdUInt64(impl->m_previewHeader.length()) + impl->m_previewBitmap.length() + impl->m_previewOther.length();
}

void odDbFilePreview(const OdDbDatabase* database, const OdBinaryData*& header, const OdBinaryData*& bitmap,
                     const OdBinaryData*& other)
{
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  // These point at the database's own members, so they are never null, and a later
  // odDbSetFilePreview changes what they show.
  header = &impl->m_previewHeader;
  bitmap = &impl->m_previewBitmap;
  other = &impl->m_previewOther;
}

void odDbSetFileWriterVersion(OdDbDatabase* database, OdInt32 version, OdInt32 maintenance)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  impl->m_writerVersion = version;
  impl->m_writerMaintenance = maintenance;
}

void odDbSetSavedByVersion(OdDbDatabase* database, OdUInt32 version)
{
  OdDbDatabaseImpl::getImpl(database)->m_savedByVersion = version;
}

OdDbObjectId odDbVxTableId(const OdDbDatabase* database)
{
  return OdDbDatabaseImpl::getImpl(database)->m_tableIds[kVXTable];
}

bool odDbRetainsFilePreview(const OdDbDatabase* database)
{
  return OdDbDatabaseImpl::getImpl(database)->stateFlag(kDbRetainPreview);
}

void odDbSetFilePreview(OdDbDatabase* database, const OdBinaryData& header, const OdBinaryData& bitmap,
                        const OdBinaryData& other)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  // All three parts are replaced together; an empty argument clears the old part.
  impl->m_previewHeader = header;
  impl->m_previewBitmap = bitmap;
  impl->m_previewOther = other;
}

void odDbMarkLoadedClosed(OdDbObject* object)
{
  // Only the two flags change here; no close call is made on the object.
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  impl->setFlag(kOdDbImplReadEnabled, false);
  impl->setFlag(kOdDbImplWriteEnabled, false);
}

const OdBinaryData& odDbVbaProjectData(const OdDbVbaProject* project)
{
  // The cast is unchecked and relies on a project's implementation being an OdDbVbaProjectImpl.
  return static_cast<const OdDbVbaProjectImpl*>(OdDbObjectImpl::getImpl(project))->m_projectData;
}
