// OdDbDatabaseSummaryInfo and its implementation: the custom pairs, the copy a drawing keeps,
// and the "DWGPROPS" xrecord of R2000 and older files.
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbSummaryInfoImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/time/OdDbDateTime.h"

// Keeps a drawing's document properties in memory and moves them to and from the DWGPROPS xrecord.
// The drawing holds one object in its implementation's m_pSummaryInfo; odDbGetSummaryInfo hands
// out a separate copy linked to the drawing, and edits reach the drawing when odDbPutSummaryInfo
// copies them back through that link. copyFrom serves both directions, walking the texts by
// enumeration value and then the custom pairs in order. odDbSaveDwgProps turns the kept object
// into a chain of group codes under the named-objects dictionary, and odDbLoadDwgProps reads such
// a chain into the kept object, then takes the record out of the drawing.
KIT_RX_DEFINE(OdDbDatabaseSummaryInfo, OdRxObject)
KIT_RX_DEFINE_DYNAMIC(OdDbSummaryInfoImpl, OdDbDatabaseSummaryInfo)

namespace
{
// Valid indices run from 0 to count - 1, so an empty list rejects every index. The sign is tested
// before the cast, since a negative int cast to size_t would become a huge number.
void checkIndex(int index, size_t count)
{
  if (index < 0 || size_t(index) >= count) throw OdError(eInvalidIndex);
}
}  // namespace

void OdDbSummaryInfoImpl::addCustomInfo(const OdString& key, const OdString& value) { m_custom.emplace_back(key, value); }

bool OdDbSummaryInfoImpl::removeCustomInfo(const OdString& key)
{
  for (auto it = m_custom.begin(); it != m_custom.end(); ++it)
    if (it->first == key) {
      // Erasing invalidates the iterator, so the method returns at once; a later pair with the
      // same key stays.
      m_custom.erase(it);
      return true;
    }
  return false;
}

void OdDbSummaryInfoImpl::removeCustomInfoAt(int index)
{
  checkIndex(index, m_custom.size());
  m_custom.erase(m_custom.begin() + index);
}

bool OdDbSummaryInfoImpl::customInfo(const OdString& key, OdString& value) const
{
  for (const auto& pair : m_custom)
    if (pair.first == key) {
      value = pair.second;
      return true;
    }
  value = OdString();
  return false;
}

void OdDbSummaryInfoImpl::customInfoAt(int index, OdString& key, OdString& value) const
{
  checkIndex(index, m_custom.size());
  key = m_custom[size_t(index)].first;
  value = m_custom[size_t(index)].second;
}

void OdDbSummaryInfoImpl::setCustomInfo(const OdString& key, const OdString& value)
{
  for (auto& pair : m_custom)
    if (pair.first == key) {
      pair.second = value;
      return;
    }
  m_custom.emplace_back(key, value);
}

void OdDbSummaryInfoImpl::setCustomInfoAt(int index, const OdString& key, const OdString& value)
{
  if (index < 0) throw OdError(eInvalidIndex);
  // With two pairs kept, index 4 grows the list to five: places 2 and 3 become pairs of empty
  // strings and place 4 takes the new pair.
  if (size_t(index) >= m_custom.size()) m_custom.resize(size_t(index) + 1);
  m_custom[size_t(index)] = {key, value};
}

void OdDbSummaryInfoImpl::copyFrom(const OdRxObject* other)
{
  const OdDbSummaryInfoImpl* source = dynamic_cast<const OdDbSummaryInfoImpl*>(other);
  // A null or an object of another implementation leaves this one unchanged, without an error.
  // dynamic_cast answers null for a null pointer, so other is dereferenced only once source is
  // known to be set.
  if (!source || !other->isA() || !other->isA()->isDerivedFrom(OdDbSummaryInfoImpl::desc())) return;
  for (int i = 0; i < kSummaryTextCount; ++i)
    odDbSetSummaryText(*this, OdDbSummaryText(i), odDbSummaryText(*source, OdDbSummaryText(i)));
  // The texts were overwritten one by one, but addCustomInfo appends; without the clear, the old
  // pairs would stay in front of the copied ones.
  m_custom.clear();
  for (int i = 0; i < source->customInfoCount(); ++i) {
    OdString key, value;
    source->customInfoAt(i, key, value);
    addCustomInfo(key, value);
  }
}

// This switch and the one in odDbSetSummaryText must cover the same enumerators. copyFrom runs
// through all values below kSummaryTextCount, so an enumerator added without a case in both would
// make each copy throw.
OdString odDbSummaryText(const OdDbDatabaseSummaryInfo& info, OdDbSummaryText which)
{
  switch (which) {
  case kSummaryTitle: return info.title();
  case kSummarySubject: return info.subject();
  case kSummaryAuthor: return info.author();
  case kSummaryKeywords: return info.keywords();
  case kSummaryComments: return info.comments();
  case kSummaryLastSavedBy: return info.lastSavedBy();
  case kSummaryRevisionNumber: return info.revisionNumber();
  case kSummaryHyperlinkBase: return info.hyperlinkBase();
  default: throw OdError(eInvalidIndex);
  }
}

void odDbSetSummaryText(OdDbDatabaseSummaryInfo& info, OdDbSummaryText which, const OdString& value)
{
  switch (which) {
  case kSummaryTitle: info.setTitle(value); break;
  case kSummarySubject: info.setSubject(value); break;
  case kSummaryAuthor: info.setAuthor(value); break;
  case kSummaryKeywords: info.setKeywords(value); break;
  case kSummaryComments: info.setComments(value); break;
  case kSummaryLastSavedBy: info.setLastSavedBy(value); break;
  case kSummaryRevisionNumber: info.setRevisionNumber(value); break;
  case kSummaryHyperlinkBase: info.setHyperlinkBase(value); break;
  default: throw OdError(eInvalidIndex);
  }
}

// ---- the copy a drawing keeps ------------------------------------------------------------------

namespace
{
// The object is made through the runtime class, so the class must be registered first; a missing
// class and an instance of the wrong kind both end in eNotInitializedYet. The result is therefore
// not null.
OdDbDatabaseSummaryInfoPtr newInfo()
{
  OdRxClass* cls = OdDbSummaryInfoImpl::desc();
  if (!cls) throw OdError(eNotInitializedYet);
  OdDbDatabaseSummaryInfoPtr info = OdDbDatabaseSummaryInfo::castFrom(cls->createInstance().get());
  if (info.isNull()) throw OdError(eNotInitializedYet);
  return info;
}

OdDbDatabaseSummaryInfo* keptInfo(OdDbDatabase* database)
{
  return static_cast<OdDbDatabaseSummaryInfo*>(OdDbDatabaseImpl::getImpl(database)->m_pSummaryInfo.get());
}

// The kept information, made and kept first when the drawing has none.
OdDbDatabaseSummaryInfo* keptOrNewInfo(OdDbDatabase* database)
{
  if (OdDbDatabaseSummaryInfo* kept = keptInfo(database)) return kept;
  OdDbDatabaseSummaryInfoPtr made = newInfo();
  made->setDatabase(database);
  // The drawing's member takes its own reference before made goes out of scope; that reference
  // keeps the returned raw pointer valid.
  OdDbDatabaseImpl::getImpl(database)->m_pSummaryInfo = made.get();
  return made.get();
}
}  // namespace

OdDbDatabaseSummaryInfoPtr odDbGetSummaryInfo(OdDbDatabase* database)
{
  if (!database) throw OdError(eNullObjectPointer);
  OdDbDatabaseSummaryInfoPtr info = newInfo();
  info->setDatabase(database);
  // A drawing that keeps nothing yields an empty copy, and nothing is stored in the drawing by
  // asking.
  if (OdDbDatabaseSummaryInfo* kept = keptInfo(database)) info->copyFrom(kept);
  return info;
}

void odDbPutSummaryInfo(const OdDbDatabaseSummaryInfo* info)
{
  if (!info) throw OdError(eNullObjectPointer);
  OdDbDatabase* database = info->database();
  if (!database) throw OdError(eNoDatabase);
  // The caller's object is copied, not kept, so later edits to it stay out of the drawing until
  // the next put.
  keptOrNewInfo(database)->copyFrom(info);
}

bool odDbHasSummaryInfo(OdDbDatabase* database)
{
  return database && OdDbDatabaseImpl::getImpl(database) && keptInfo(database);
}

// ---- the DWGPROPS xrecord ----------------------------------------------------------------------

namespace
{
const OdString kDwgPropsKey(u"DWGPROPS");
// The slots use the group codes 300 to 309; the save and the load both derive their range from
// this number.
const int kCustomSlots = 10;

// Appends a buffer of the code to the chain's tail and returns it.
OdResBuf* append(OdResBufPtr& head, OdResBuf*& tail, int code)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  if (tail) tail->setNext(item.get());
  else head = item;
  tail = item.get();
  return tail;
}

// Joins day number and time of day into one real: day 2451545 with 43200000 ms, half of the
// 86400000 ms in a day, gives 2451545.5.
double julian(const OdDbDateTime& date) { return date.julianDay() + date.msecsPastMidnight() / 86400000.0; }

OdDbDictionaryPtr namedObjects(OdDbDatabase* database, OdDbObject::OpenMode mode)
{
  OdDbObjectPtr object = database->getNamedObjectsDictionaryId().openObject(mode);
  if (object.isNull()) return OdDbDictionaryPtr();
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(object.get());
  if (named.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  return named;
}
}  // namespace

void odDbSaveDwgProps(OdDbDatabase* database)
{
  if (!database) throw OdError(eNullObjectPointer);
  const OdDbDatabaseSummaryInfo* info = keptInfo(database);
  if (!info) return;
  OdResBufPtr head;
  OdResBuf* tail = nullptr;
  // Code 1 occurs twice in the chain: here for the cookie and near the end for the hyperlink base.
  // The load tells them apart by position, so the cookie must stay first.
  append(head, tail, 1)->setString(OdString(u"DWGPROPS COOKIE"));
  append(head, tail, 2)->setString(info->title());
  append(head, tail, 3)->setString(info->subject());
  append(head, tail, 4)->setString(info->author());
  append(head, tail, 6)->setString(info->comments());
  append(head, tail, 7)->setString(info->keywords());
  append(head, tail, 8)->setString(info->lastSavedBy());
  append(head, tail, 9)->setString(info->revisionNumber());
  const int written = info->customInfoCount() < kCustomSlots ? info->customInfoCount() : kCustomSlots;
  // The properties past the record's ten slots are named, so that the save says what it lost.
  if (info->customInfoCount() > written) {
    OdString names;
    for (int i = written; i < info->customInfoCount(); ++i) {
      OdString key, value;
      info->customInfoAt(i, key, value);
      names += (i > written ? OdString(u", \"") : OdString(u"\"")) + key + OdString(u"\"");
    }
    OdString text;
    text.format(OD_T("%d custom properties left out of the save: the release holds %d (%ls)"),
                info->customInfoCount() - written, kCustomSlots, names.c_str());
    OdDbAccess::warning(database, text);
  }
  // All ten slots are written whatever the count. With three pairs, 300 to 302 hold "key=value"
  // and 303 to 309 hold a bare "=", which the load passes over.
  for (int i = 0; i < kCustomSlots; ++i) {
    OdString key, value;
    if (i < written) info->customInfoAt(i, key, value);
    append(head, tail, 300 + i)->setString(key + OdString(u"=") + value);
  }
  append(head, tail, 40)->setDouble(0.0);
  append(head, tail, 41)->setDouble(julian(database->getTDUCREATE()));
  append(head, tail, 42)->setDouble(julian(database->getTDUUPDATE()));
  append(head, tail, 1)->setString(info->hyperlinkBase());
  append(head, tail, 90)->setInt32(written);

  // Read access is enough when the xrecord exists already; the dictionary is upgraded to write
  // further down, only when a key has to be added.
  OdDbDictionaryPtr named = namedObjects(database, OdDbObject::kForRead);
  if (named.isNull()) return;
  const OdDbObjectId existing = named->getAt(kDwgPropsKey);
  if (!existing.isNull()) {
    OdDbObjectPtr object = existing.openObject(OdDbObject::kForWrite);
    if (!object.isNull()) {
      OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(object.get());
      // An entry of another class under this key stops the save instead of being overwritten.
      if (xrecord.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbXrecord::desc());
      xrecord->setFromRbChain(head.get(), database);
      return;
    }
  }
  OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
  named->upgradeOpen();
  // The new xrecord joins the drawing through setAt before its chain is set against the same
  // database.
  named->setAt(kDwgPropsKey, xrecord.get());
  xrecord->setFromRbChain(head.get(), database);
}

void odDbLoadDwgProps(OdDbDatabase* database)
{
  if (!database) throw OdError(eNullObjectPointer);
  OdDbDictionaryPtr named = namedObjects(database, OdDbObject::kForWrite);
  if (named.isNull()) return;
  const OdDbObjectId id = named->getAt(kDwgPropsKey);
  if (id.isNull()) return;
  OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
  // An entry that is not an xrecord is not read, but it is still erased and its key removed below.
  if (OdDbXrecord* xrecord = dynamic_cast<OdDbXrecord*>(object.get())) {
    OdDbDatabaseSummaryInfo* info = keptOrNewInfo(database);
    info->setDatabase(database);
    OdResBufPtr item = xrecord->rbChain(database);
    // The first item, whatever its text, is the cookie.
    if (!item.isNull() && item->restype() == 1) item = item->next();
    for (; !item.isNull(); item = item->next()) {
      const int code = item->restype();
      switch (code) {
      case 1: info->setHyperlinkBase(item->getString()); break;
      case 2: info->setTitle(item->getString()); break;
      case 3: info->setSubject(item->getString()); break;
      case 4: info->setAuthor(item->getString()); break;
      case 6: info->setComments(item->getString()); break;
      case 7: info->setKeywords(item->getString()); break;
      case 8: info->setLastSavedBy(item->getString()); break;
      case 9: info->setRevisionNumber(item->getString()); break;
      default:
        if (code >= 300 && code < 300 + kCustomSlots) {
          const OdString text = item->getString();
          const int equals = text.find(OdChar(u'='));
          // The first equals sign divides the text, so a value may contain more of them:
          // "Scale=1=50" gives the key "Scale" and the value "1=50". A text without the sign is
          // dropped, and the length test drops the bare "=" of an unused slot.
          if (equals >= 0 && text.getLength() > 1) info->addCustomInfo(text.left(equals), text.mid(equals + 1));
        }
        break;
      }
    }
  }
  // Erasing may already have taken the entry out, when the dictionary hears of it as a reactor;
  // remove then finds no key and does nothing. An entry that could not be opened loses its key all
  // the same.
  if (!object.isNull()) object->erase();
  object.release();
  named->remove(kDwgPropsKey);
}
