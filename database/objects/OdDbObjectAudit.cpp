// Audit of what every object has: its extension dictionary, its persistent reactors and its
// extended data. Problems are counted and reported; a fixing run repairs them.
#include <cmath>
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbXDataBuffer.h"
#include "database/objects/OdXDataIterator.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace {
// Walks the class chain from the object's own class up to the root, so classes derived from a
// dictionary count too. Either of the two class names is accepted.
bool isDictionary(const OdDbObject* object)
{
  for (OdRxClass* cls = object->isA(); cls; cls = cls->getParentClass())
    if (cls->getClassName() == OdString(OD_T("AcDbDictionary")) || cls->getClassName() == OdString(OD_T("OdDbDictionary")))
      return true;
  return false;
}

// The last argument is the text telling what a repair does. Only eSetTo takes a number, so setTo
// is ignored for the other codes.
void report(OdDbAuditInfo* info, OdDbObject* self, const OdString& value, OdResult defaultCode, double setTo = 0)
{
  OdString fallback = defaultCode == eSetTo ? odDbFormatMessage(eSetTo, setTo) : odDbFormatMessage(defaultCode);
  OdDbAccess::auditPrintError(info, self, value, odDbFormatMessage(eInvalid), fallback);
}

// A fixing run books all errors found as fixed, so callers must repair each error they count when
// fix is on.
void count(OdDbAuditInfo* info, int errors, bool fix)
{
  if (!errors) return;
  OdDbAccess::auditErrorsFound(info, errors);
  if (fix) OdDbAccess::auditErrorsFixed(info, errors);
}
}  // namespace

void OdDbObject::audit(OdDbAuditInfo* info)
{
  // A run that only reports needs read access. A fixing run may change the object and so passes
  // the write check first.
  if (!OdDbAccess::auditFixErrors(info)) {
    assertReadEnabled()->audit(info);
    return;
  }
  assertWriteEnabled();
  int before = OdDbAccess::auditNumErrors(info);
  m_pImpl->audit(info);
  // The write check has already recorded a change. When the error count has not moved, nothing was
  // repaired, and the modified flag is cleared.
  if (OdDbAccess::auditNumErrors(info) == before) m_pImpl->setModified(false);
}

void OdDbObjectImpl::audit(OdDbAuditInfo* info)
{
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  const bool fix = OdDbAccess::auditFixErrors(info);
  int errors = 0;
  // An erased extension dictionary is not an error and stays referenced.
  if (!m_extensionDictionary.isNull() && !m_extensionDictionary.isErased()) {
    OdDbObjectPtr dictionary = m_extensionDictionary.openObject(OdDbObject::kForRead);
    // The reference must open, be a dictionary, and not be the database's named objects
    // dictionary, which cannot serve as one object's extension dictionary.
    bool valid = !dictionary.isNull() && isDictionary(dictionary.get()) &&
                 m_extensionDictionary != OdDbAccess::namedObjectsDictionaryId(database());
    if (!valid) {
      ++errors;
      OdString what = dictionary.isNull() ? odDbObjectIdToStr(m_extensionDictionary) : odDbObjectToStr(dictionary.get());
      report(info, self.get(), odDbFormatMessage(eExtensionDictionaryId, what.c_str()), eSetToNull);
      if (fix) m_extensionDictionary.setNull();
    }
  }
  // The index moves only in the body, because removal shifts the next id into place: with ids A,
  // B, C and a bad B, removing index 1 puts C there, and index 1 is checked again. Null ids are
  // kept, and erased reactors still count as present.
  for (unsigned i = 0; i < m_persistentReactors.size();) {
    const OdDbObjectId id = m_persistentReactors[i];
    OdDbObjectPtr reactor;
    if (id.isNull() || id.openObjectResult(reactor, OdDbObject::kForRead, true) == eOk) {
      ++i;
      continue;
    }
    ++errors;
    report(info, self.get(), odDbFormatMessage(eReactorId, odDbObjectIdToStr(id).c_str()), eRemoved);
    if (fix) m_persistentReactors.removeAt(i);
    else ++i;
  }
  count(info, errors, fix);
  auditXData(info);
}

namespace {
void rebindXDataApp(OdDbXDataBuffer* buffer, OdDbDatabase* database, const OdDbXDataBuffer::Record& record)
{
  // An erased application comes back; otherwise the record goes to the application of its
  // name (registered when missing), or of "_APP" and the id's handle when it has no name.
  if (!record.appId.isNull() && record.appId.isErased()) {
    OdDbObjectPtr app = record.appId.openObject(OdDbObject::kForWrite, true);
    if (!app.isNull()) {
      app->erase(false);
      // Once un-erased, the application may be found under the record's name again; the record is
      // then right as it stands. Otherwise it is rewritten below.
      if (OdDbAccess::regAppId(database, record.name) == record.appId) return;
    }
  }
  // A nameless record whose application has the handle text 2F goes to "_APP2F", one with a null
  // id to "_APP0".
  OdString name = record.name;
  if (name.isEmpty()) {
    name = OD_T("_APP");
    name += record.appId.isNull() ? OdString(OD_T("0")) : record.appId.getHandle().ascii();
  }
  if (OdDbAccess::regAppId(database, name).isNull()) OdDbAccess::newRegApp(database, name);
  const OdDbObjectId appId = OdDbAccess::regAppId(database, name);
  if (appId.isNull()) return;
  // The item bytes are copied out before the record holding them is replaced.
  OdBinaryData items;
  const OdBinaryData& bytes = buffer->bytes();
  for (unsigned i = 0; i < record.dataSize; ++i) items.append(bytes[record.dataOffset + i]);
  buffer->replaceRecord(record.recordOffset, name, items, database, appId);
}
}  // namespace

void OdDbObjectImpl::auditXData(OdDbAuditInfo* info)
{
  if (!m_pXData) return;
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  const bool fix = OdDbAccess::auditFixErrors(info);
  if (!database()) throw OdError(eNoDatabase);
  int errors = 0;
  OdDbXDataBuffer::Record record;
  // nextRecord fills the record and moves the offset past it. Every rewrite below can change the
  // record's length, so the offset goes back to the record's start and reading resumes from there.
  for (unsigned offset = 0; m_pXData->nextRecord(offset, record);) {
    const unsigned at = record.recordOffset;
    OdDbObjectId appId =
        record.name.isEmpty() ? OdDbObjectId() : OdDbAccess::regAppId(database(), record.name);
    const bool byId = m_pXData->keepsAppsById();
    // A buffer keeping ids needs the stored id to equal the one registered under the name; one
    // keeping names only needs the name to be registered.
    if (byId ? (record.appId.isNull() || appId != record.appId) : appId.isNull()) {
      ++errors;
      report(info, self.get(),
             odDbFormatMessage(eXDataItemRegApp, odDbObjectIdToStr(byId ? record.appId : appId).c_str()), eCreated);
      if (fix && byId) {
        rebindXDataApp(m_pXData, database(), record);
        offset = at;
        // Read again because the name, id and data range may have changed; the item checks below
        // use the new values.
        m_pXData->nextRecord(offset, record);
      } else if (fix) {
        // Without a name there is nothing to register, so the record is replaced with no items and
        // the walk resumes at its offset.
        if (record.name.isEmpty()) {
          m_pXData->replaceRecord(at, record.name, OdBinaryData(), database());
          offset = at;
          continue;
        }
        OdDbAccess::newRegApp(database(), record.name);
      }
    }
    // The items, taken out in handles mode so that handles keep their values.
    OdBinaryData bytes = m_pXData->bytes();
    OdXDataIterator it(bytes, record.dataOffset, record.dataOffset + record.dataSize, m_pXData->isNarrow(), true);
    OdArray<OdResBufPtr> items;
    bool changed = false;
    bool invalid = false;
    while (!it.done()) {
      OdResBufPtr rb;
      // An item that cannot be decoded ends the scan and condemns the whole record, including
      // items already read.
      try {
        rb = it.getCurResbuf(database());
      } catch (const OdError&) {
        ++errors;
        report(info, self.get(), odDbFormatMessage(eXDataContainsInvalidGroupcode, it.curRestype()), eRemoved);
        invalid = true;
        break;
      }
      const int code = rb->restype();
      if (code >= 1010 && code <= 1013) {
        OdGePoint3d p = rb->getPoint3d();
        // Each coordinate is tested alone, but a point counts as one error: (1e100, 5, -2e120)
        // becomes (0, 5, 0).
        if (std::fabs(p.x) >= 1e100 || std::fabs(p.y) >= 1e100 || std::fabs(p.z) >= 1e100) {
          ++errors;
          report(info, self.get(), odDbFormatMessage(eXData, code, p.x, p.y, p.z), eSetTo, 0.0);
          if (std::fabs(p.x) >= 1e100) p.x = 0;
          if (std::fabs(p.y) >= 1e100) p.y = 0;
          if (std::fabs(p.z) >= 1e100) p.z = 0;
          rb->setPoint3d(p);
          changed = true;
        }
      } else if (code == 1003 || code == 1005) {
        OdUInt64 handle = rb->getHandle();
        OdDbObjectPtr target;
        // Handle 0 means no reference and passes. An erased target is accepted; one that cannot be
        // opened has its handle set to 0.
        if (handle != 0 && OdDbAccess::idFromHandle(database(), handle, false)
                                   .openObjectResult(target, OdDbObject::kForRead, true) != eOk) {
          ++errors;
          report(info, self.get(), odDbFormatMessage(eXDataHandle, OdDbHandle(handle).ascii().c_str()), eSetToNull);
          rb->setHandle(0);
          changed = true;
        }
      }
      items.append(rb);
    }
    if (invalid) {
      if (fix) {
        m_pXData->replaceRecord(at, record.name, OdBinaryData(), database());
        offset = at;
      }
      continue;
    }
    // Without fix the altered items are simply dropped. With it they are written back in the same
    // width and handles mode as they were read, and the record is read once more so that the
    // offset lands behind its new end.
    if (changed && fix) {
      OdBinaryData rebuilt;
      OdXDataIterator to(rebuilt, 0, 0, m_pXData->isNarrow(), true);
      for (unsigned i = 0; i < items.size(); ++i) to.setCurResbuf(items[i].get(), database());
      m_pXData->replaceRecord(at, record.name, rebuilt, database(), record.appId);
      offset = at;
      m_pXData->nextRecord(offset, record);
    }
  }
  // Repairs may have emptied the buffer. A null pointer stands for no extended data, as the test
  // at the top expects.
  if (m_pXData->isEmpty()) {
    delete m_pXData;
    m_pXData = nullptr;
  }
  count(info, errors, fix);
}
