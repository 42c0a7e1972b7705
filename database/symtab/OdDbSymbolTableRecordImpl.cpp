// The record implementation base (name rules, renaming through the owner table, external
// reference state and name forms, name audit) and the font, registered-application and
// viewport entity header records.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include <vector>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbLoadRepairs.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"

namespace
{
const OdChar kBar = OdChar('|');
const OdChar kBlank = OdChar(' ');
const OdChar kAsterisk = OdChar('*');

// Characters a name may not hold: each pair gives bounds that the forbidden characters lie
// strictly between, in ascending order; the last pair ends the scan.
const OdUInt16 kForbidden[][2] = {
    {0x0000, 0x0020}, {0x0021, 0x0023}, {0x0029, 0x002B}, {0x002B, 0x002D}, {0x002E, 0x0030},
    {0x0039, 0x0040}, {0x005B, 0x005D}, {0x005F, 0x0061}, {0x007E, 0x00A0}, {0x070E, 0x0710},
    {0x180A, 0x180F}, {0x200B, 0x2010}, {0x2029, 0x202F}, {0x2069, 0x2070}, {0x207E, 0x2080},
    {0x2101, 0x2103}, {0x2106, 0x2108}, {0x2109, 0x2114}, {0x2114, 0x2116}, {0x2118, 0x211E},
    {0x2123, 0x2125}, {0x2125, 0x2127}, {0x2127, 0x2129}, {0x2129, 0x212E}, {0x212E, 0x2132},
    {0x2132, 0x213A}, {0x215F, 0x2184}, {0xFEFE, 0xFF00}, {0xFFF8, 0xFFFC}, {0xFFFF, 0xFFFF},
};

bool isForbidden(OdChar c)
{
  for (const auto& pair : kForbidden) {
    if (!(pair[0] < c)) return false;
    if (c < pair[1]) return true;
  }
  return false;
}

OdDbObjectPtr openOwnTable(const OdDbObjectImpl* impl, OdDbObject::OpenMode mode)
{
  if (impl->m_id.isNull()) return OdDbObjectPtr();
  OdDbObjectPtr owner = impl->m_id.stub()->ownerId().openObject(mode, true);
  if (owner.isNull() || OdDbSymbolTable::castFrom(owner.get()).isNull()) return OdDbObjectPtr();
  return owner;
}

// One audit finding for the record: printed and counted as found (and fixed when fixing).
void recordReport(OdDbAuditInfo* info, const OdDbObjectId& id, const OdString& value,
                  const OdString& defaultValue)
{
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, true);
  OdDbAccess::auditPrintError(info, object.get(), value, odDbFormatMessage(eInvalid), defaultValue);
}
}  // namespace

int odDbInvalidNameCharIndex(const OdString& name)
{
  const int length = name.getLength();
  if (length > 65534) throw OdError(eInvalidInput);
  int start = 0;
  if (length > 0 && name[0] == kAsterisk) start = 1;  // anonymous names
  const int bodyLength = length - start;
  if (bodyLength <= 0) return -1;
  const OdChar first = name[start];
  if (first == kBlank || first == kBar) return start;
  if (bodyLength >= 2) {
    const OdChar last = name[length - 1];
    if (last == kBlank || last == kBar) return length - 1;
  }
  for (int i = start; i < length; ++i)
    if (isForbidden(name[i])) return i;
  return -1;
}

OdString odDbGeneratedRecordName(const OdDbObjectId& id)
{
  OdString text = odDbFormatMessage(eTDAUDITGENERATED);
  if (text.isEmpty()) text = OD_T("$TD_AUDIT_GENERATED");
  return text + OD_T("_") + odDbObjectIdToStr(id);
}

int odDbNameNamelessRecordsAfterLoad(OdDbDatabase* database)
{
  if (!database) return 0;
  OdDbLoadRepairNotes notes(database);
  const OdDbObjectId tables[] = {database->getLayerTableId(),   database->getLinetypeTableId(),
                                 database->getTextStyleTableId(), database->getViewTableId(),
                                 database->getUCSTableId(),     database->getViewportTableId(),
                                 database->getRegAppTableId(),  database->getDimStyleTableId()};
  int renamed = 0;
  for (const OdDbObjectId& tableId : tables) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject(OdDbObject::kForRead).get());
    if (table.isNull()) continue;
    std::vector<OdDbObjectId> nameless;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbObjectPtr record = it->getRecordId().openObject(OdDbObject::kForRead);
      OdDbSymbolTableRecordImpl* impl = odDbRecordImpl(record.get());
      if (impl && impl->name().isEmpty()) nameless.push_back(it->getRecordId());
    }
    table.release();
    for (const OdDbObjectId& id : nameless) {
      OdDbObjectPtr record = id.openObject(OdDbObject::kForRead);
      OdDbSymbolTableRecordImpl* impl = odDbRecordImpl(record.get());
      const int before = notes.numFixes();
      // The record's own name audit: a shape-file style passes it untouched.
      record.release();
      if (impl) impl->auditName(&notes);
      renamed += notes.numFixes() - before;
    }
  }
  return renamed;
}

OdDbSymbolTableRecordImpl* odDbRecordImpl(const OdDbObject* object)
{
  if (!object) return nullptr;
  return dynamic_cast<OdDbSymbolTableRecordImpl*>(OdDbObjectImpl::getImpl(object));
}

OdString odDbSymbolTableRecordName(const OdDbObjectId& id)
{
  // A name index reads many names for one look-up: a record in memory is read in place, as
  // an open for read would read it, without the open and close around it.
  if (const OdDbObject* loaded = odDbObjectInMemory(id)) {
    // A record class's objects hold the record implementation: no cast needs checking it.
    if (loaded->isA()->isDerivedFrom(OdDbSymbolTableRecord::desc()))
      return implOf(static_cast<const OdDbSymbolTableRecord*>(loaded))->name();
    const OdDbSymbolTableRecordImpl* record = odDbRecordImpl(loaded);
    return record ? record->name() : OdString();
  }
  OdSmartPtr<OdDbObject> object;
  try {
    if (id.openObjectResult(object, 0, true) != eOk || object.isNull()) return OdString();
  } catch (const OdError&) {
    return OdString();
  }
  const OdDbSymbolTableRecordImpl* record = odDbRecordImpl(object.get());
  return record ? record->name() : OdString();
}

// ---- the record base -------------------------------------------------------------------

bool OdDbSymbolTableRecordImpl::hasXDataFor(OdInt32 version) const
{
  return OdDbObjectImpl::hasXDataFor(version) && version > kDbRelease12;
}

bool OdDbSymbolTableRecordImpl::mayBeDroppedWhenErased() const
{
  OdDbObjectPtr owner = openOwnTable(this, OdDbObject::kForRead);
  if (OdDbSymbolTableImpl* table = OdDbSymbolTableImpl::getImpl(owner.get())) table->markIndexUnsorted();
  return true;
}

namespace
{
const OdChar* const kRoundTripKey = OD_T("ACAD_XREC_ROUNDTRIP");
const OdChar* const kExtNames = OD_T("EXTNAMES");

// Whether the code page holds the character: it converts there and back unchanged.
bool representable(OdChar c, OdCodePageId codePage)
{
  OdUInt16 code = 0;
  OdChar back = 0;
  return OdCodePageMapper::toMultiByteChar(c, codePage, code) == eOk &&
         OdCodePageMapper::toUnicodeChar(code, codePage, back) == eOk && back == c;
}

// Letters and digits: the ASCII ones, and beyond ASCII every character outside the Latin-1
// signs (0x80 to 0xBF, the multiplication and division signs) and the general punctuation,
// symbol and CJK punctuation blocks.
bool isLetterOrDigit(OdChar c)
{
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c < 0x2C00) return false;
  if (c >= 0x3000 && c < 0x3040) return false;
  return true;
}

// An old-style name: a leading asterisk kept, every other character that the code page cannot
// hold, or that is no letter or digit nor one of "$-_|", made "_", upper case.
OdString oldStyleName(const OdString& name, OdCodePageId codePage)
{
  OdString result;
  for (int i = 0; i < name.getLength(); ++i) {
    OdChar c = name[i];
    bool keep = i == 0 && c == kAsterisk;
    if (!keep && representable(c, codePage))
      keep = isLetterOrDigit(c) || c == '$' || c == '-' || c == '_' || c == '|';
    if (!keep) c = OdChar('_');
    const OdChar one[2] = {c, 0};
    result += one;
  }
  result.makeUpper();
  return result;
}

// Whether the id's stub carries the long-dependent-names mark.
bool hasLongDependentMark(const OdDbObjectId& id)
{
  return !id.isNull() && id.stub()->flagsSet(kOdDbStubLongDependentNames);
}

// The code page names are converted for: the drawing's, or the system's without a drawing.
OdCodePageId namesCodePage(OdDbDatabase* database)
{
  if (database) return OdCodePageId(OdDbAccess::codePage(database));
  OdRxSystemServices* services = odRuntimeSystemServices();
  return services ? OdCodePageId(services->systemCodePage()) : OdCodePageId(0);
}
}  // namespace

OdString OdSymbolTableDictionaryImpl::makeNameUnique(const OdString& candidate)
{
  OdString unique = candidate;
  for (int n = 0; n < 100000; ++n) {
    if (findId(unique, false).isNull()) return unique;
    OdString digits;
    digits.format(OD_T("%d"), n);
    if (candidate.getLength() + digits.getLength() > 25 && candidate.getLength() >= digits.getLength())
      unique = candidate.left(candidate.getLength() - digits.getLength()) + digits;
    else
      unique = candidate + digits;
  }
  return unique;
}

void OdDbSymbolTableRecordImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // The object part first: the records of the extension dictionary (a layer's reconciled mark,
  // an xrecord R14 DXF holds as a proxy) are prepared for the release as every object's are.
  if (object) OdDbObjectImpl::prepareForSave(object, saveType, version);
  if (version > kDbRelease14 || !object) return;
  if (!odDbRecordImpl(object)) throw OdError_NotThatKindOfClass(object->isA(), OdDbSymbolTableRecord::desc());
  const OdString current = name();
  const int bar = current.find(kBar);
  OdString candidate;
  if (bar <= 0) {
    // R14 DWG holds a name of up to 31 characters whole, as the original program's R14 files
    // do; a longer one, and a name of R13 or of DXF, is cut to 26.
    const bool whole = version == kDbRelease14 && saveType == 0 && current.getLength() <= 31;
    candidate = current.left(hasLongDependentMark(m_id) ? 4 : whole ? 31 : 26);
  } else if (bar <= 4) {
    candidate = current.left(31);
  } else {
    const OdString block = odDbSymbolTableRecordName(m_xrefBlockId);
    const OdString prefix =
        block.isEmpty() ? current.left(4) : block.left(hasLongDependentMark(m_xrefBlockId) ? 4 : 26);
    const int room = 30 - prefix.getLength() < 26 ? 30 - prefix.getLength() : 26;
    candidate = prefix + OD_T("|") + current.mid(bar + 1).left(room > 0 ? room : 0);
  }
  candidate = oldStyleName(candidate, namesCodePage(database()));
  OdString upper = current;
  upper.makeUpper();
  if (candidate == current) return;
  // The uniqueness step needs the owner to be a table.
  OdDbSymbolTableImpl* table = nullptr;
  OdDbObjectPtr owner;
  if (!m_id.isNull()) {
    owner = m_id.stub()->ownerId().openObject(OdDbObject::kForRead, true);
    table = OdDbSymbolTableImpl::getImpl(owner.get());
    if (!table && candidate != upper)
      throw OdError_NotThatKindOfClass(owner.isNull() ? nullptr : owner->isA(), OdDbSymbolTable::desc());
  }
  if (candidate != upper && table) candidate = table->makeNameUnique(candidate);
  if (candidate == current) return;
  OdDbSymbolTableRecord* record = static_cast<OdDbSymbolTableRecord*>(object);
  for (int attempt = 0;; ++attempt) {
    try {
      record->setName(candidate);
      break;
    } catch (const OdError& e) {
      // A numbered space block ("*Paper_Space0") is no name a block may be given, but it keeps
      // its old-style form for the older release as it stands.
      if (e.code() == eInvalidBlockName && candidate[0] == kAsterisk) {
        setNameField(candidate);
        if (table) table->markIndexUnsorted();
        break;
      }
      if (e.code() != eDuplicateRecordName || !table || attempt > 100) throw;
      candidate = table->makeNameUnique(candidate);
    }
  }
  if (saveType != 0 || version <= kDbRelease12 || !OdDbAccess::saveRoundTrip(database()) || m_id.isNull()) return;
  OdSmartPtr<OdDbXrecord> xrecord = object->getOrCreateXrecord(OdString(kRoundTripKey));
  if (xrecord.isNull()) return;
  OdResBufPtr head = OdResBuf::newRb(102);
  head->setString(OdString(kExtNames));
  OdResBufPtr shortName = OdResBuf::newRb(1);
  shortName->setString(candidate);
  OdResBufPtr longName = OdResBuf::newRb(2);
  longName->setString(current);
  head->setNext(shortName.get());
  shortName->setNext(longName.get());
  longName->setNext(xrecord->rbChain().get());
  xrecord->setFromRbChain(head.get());
}

void OdDbSymbolTableRecordImpl::noteOwnExtension()
{
  if (m_extensionDictionary.isNull() || m_extensionDictionary.isErased()) return;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(m_extensionDictionary.openObject().get());
  const OdDbObjectId xrecordId = dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(OdString(kRoundTripKey));
  if (xrecordId.isNull()) return;
  m_ownExtension = OdUInt64(xrecordId.getHandle()) != OdUInt64(m_extensionDictionary.getHandle()) + 1;
}

void OdDbSymbolTableRecordImpl::releaseEmptiedExtension(OdDbObject* object)
{
  if (!m_ownExtension) object->releaseExtensionDictionary();
}

void OdDbSymbolTableRecordImpl::completeLoad(OdDbObject* object, int, int version)
{
  if (!object || m_extensionDictionary.isNull()) return;
  if (version <= kDbRelease14) noteOwnExtension();
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(m_extensionDictionary.openObject(OdDbObject::kForWrite).get());
  if (dictionary.isNull()) return;
  const OdDbObjectId xrecordId = dictionary->getAt(OdString(kRoundTripKey));
  OdSmartPtr<OdDbXrecord> xrecord = OdDbXrecord::castFrom(xrecordId.openObject(OdDbObject::kForWrite).get());
  if (xrecord.isNull()) return;
  // The chain before "EXTNAMES", the triple, and what follows it.
  OdResBufPtr chain = xrecord->rbChain();
  OdResBufPtr before, marker;
  for (OdResBufPtr item = chain; !item.isNull(); before = item, item = item->next()) {
    if (item->restype() == 102 && item->getString() == OdString(kExtNames)) {
      marker = item;
      break;
    }
  }
  if (marker.isNull()) return;
  OdResBufPtr shortName = marker->next();
  OdResBufPtr longName = shortName.isNull() ? OdResBufPtr() : shortName->next();
  OdResBufPtr after;
  if (!shortName.isNull() && shortName->restype() == 1 && !longName.isNull() && longName->restype() == 2) {
    if (name() == shortName->getString()) {
      // A block takes the name through its own rules; a name another block holds leaves the
      // short one, and an anonymous name with its number (which the rules refuse from a
      // caller) is taken as it is. Other records take the long name as it is.
      if (OdDbBlockTableRecord::castFrom(object).get()) {
        try {
          setName(longName->getString());
        } catch (const OdError& e) {
          if (e.code() == eInvalidBlockName) setNameField(longName->getString());
          else if (e.code() != eDuplicateRecordName) throw;
        }
      } else {
        setNameField(longName->getString());
      }
    }
    after = longName->next();
  }
  OdResBufPtr rest;
  if (before.isNull()) {
    rest = after;
  } else {
    before->setNext(after.get());
    rest = chain;
  }
  if (!rest.isNull()) {
    xrecord->setFromRbChain(rest.get());
    return;
  }
  xrecord->erase(true);
  dictionary->remove(OdString(kRoundTripKey));
  if (dictionary->numEntries() == 0) {
    dictionary.release();
    releaseEmptiedExtension(object);
  }
}

void OdDbSymbolTableRecordImpl::xrefBlockIdFromName(OdDbSymbolTable* blockTable)
{
  const int bar = m_name.find(kBar);
  if (bar <= 0 || !blockTable) return;
  m_xrefBlockId = blockTable->getAt(m_name.left(bar), false);
}

void OdDbSymbolTableRecordImpl::setXrefBlockId(const OdDbObjectId& xrefBlockId, OdDbObject* object)
{
  if (object) object->assertWriteEnabled();
  m_xrefBlockId = xrefBlockId;
  setFlagBit(kOdDbRecordDependent, !xrefBlockId.isNull());
}

void OdDbSymbolTableRecordImpl::appendMergedClone(OdDbCloneIdPair& pair, OdDbSymbolTable* table, OdDbIdMapping* mapping,
                                                  OdDbObject* record)
{
  OdDbSymbolTableRecord* clone = dynamic_cast<OdDbSymbolTableRecord*>(record);
  if (!table || !clone) return;
  odDbAppendCloneToTable(pair, table, mapping, clone);
  // The record now in the table for this pair: the copy, or the record it was mapped onto.
  const bool inTable = !clone->objectId().isNull() && clone->ownerId() == table->objectId();
  OdDbObjectPtr appended = inTable ? OdDbObjectPtr(clone) : pair.value.openObject(OdDbObject::kForWrite, true);
  if (OdDbSymbolTableRecordImpl* impl = odDbRecordImpl(appended.get())) {
    if (!inTable) appended->assertWriteEnabled();
    if (impl->isDependent()) impl->setResolved(true);
  }
}

bool OdDbSymbolTableRecordImpl::mangleName(int context, int mode, const OdString& name, int index,
                                           const OdString& prefix)
{
  if (mode == 3 && context == 4) {
    setNameField(prefix + OD_T("|") + name);
    return true;
  }
  if (mode == 5) {
    const OdString current = this->name();
    if (current.getLength() > 0 && current[0] == OdChar('$')) {
      const int second = current.find(OdChar('$'), 1);
      if (second >= 1) setNameField(current.mid(second + 1));
    }
    return true;
  }
  OdString infix;
  infix.format(OD_T("$%d$"), index);
  setNameField(prefix + infix + name);
  return true;
}


void OdDbSymbolTableRecordImpl::validateName(const OdString& name) const
{
  if (odDbInvalidNameCharIndex(name) >= 0) throw OdError(eInvalidSymbolTableName);
}

void OdDbSymbolTableRecordImpl::auditName(OdDbAuditInfo* info)
{
  const OdString current = name();
  OdResult finding = eOk;
  if (current.isEmpty()) {
    finding = eRecordNameIsEmpty;
  } else {
    try {
      validateName(current);
    } catch (const OdError&) {
      finding = eCharacterSInRecordName;
    }
  }
  if (finding == eOk) return;
  const OdString generated = odDbGeneratedRecordName(m_id);
  recordReport(info, m_id, odDbFormatMessage(finding), generated);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbAccess::auditErrorsFound(info, 1);
  if (!fix) return;
  OdDbObjectPtr object = m_id.openObject(OdDbObject::kForWrite, true);
  if (!object.isNull()) {
    if (OdDbSymbolTableRecordImpl* impl = odDbRecordImpl(object.get())) impl->setNameField(generated);
  } else {
    setNameField(generated);
  }
  OdDbAccess::auditErrorsFixed(info, 1);
}

void OdDbSymbolTableRecordImpl::setName(const OdString& newName)
{
  const OdString current = name();
  if (newName.compare(current) == 0 && newName.getLength() == current.getLength()) return;
  if (m_id.isNull()) {
    setNameField(newName);
    return;
  }
  if (newName.isEmpty()) throw OdError(eEmptyRecordName);
  OdDbObjectPtr owner = openOwnTable(this, OdDbObject::kForWrite);
  OdDbSymbolTableImpl* table = OdDbSymbolTableImpl::getImpl(owner.get());
  if (!table) {
    setNameField(newName);
    return;
  }
  owner->assertWriteEnabled();
  OdDbObjectId holder;
  const OdResult result = table->renameRecord(current, newName, m_id, &holder);
  switch (result) {
  case eOk: return;
  case eKeyNotFound: setNameField(newName); return;
  case eDuplicateRecordName: throw OdError_DuplicateRecordName(holder);
  default: throw OdError(result);
  }
}

int OdDbSymbolTableRecordImpl::dropDependenceWithoutBar()
{
  if (!isDependent()) return 0;
  const int bar = m_name.find(kBar);
  if (bar < 0) {
    setFlagBit(kOdDbRecordDependent, false);
    setFlagBit(kOdDbRecordResolved, false);
  }
  return bar;
}

void OdDbSymbolTableRecordImpl::collectLongDependentXrefBlock(OdArray<OdDbObjectId>& blocks) const
{
  if (!isDependent() || name().getLength() < 32 || m_xrefBlockId.isNull()) return;
  if (hasLongDependentMark(m_xrefBlockId)) return;
  m_xrefBlockId.stub()->setFlags(kOdDbStubLongDependentNames, true);
  blocks.append(m_xrefBlockId);
}

// ---- records with their own name rules -------------------------------------------------

void OdDbFontTableRecordImpl::validateName(const OdString&) const {}
void OdDbFontTableRecordImpl::auditName(OdDbAuditInfo*) {}

void OdDbRegAppTableRecordImpl::setXrefBlockId(const OdDbObjectId&, OdDbObject*) {}
bool OdDbRegAppTableRecordImpl::mangleName(int, int, const OdString&, int, const OdString&) { return false; }

void OdDbVXTableRecordImpl::validateName(const OdString&) const {}
void OdDbVXTableRecordImpl::auditName(OdDbAuditInfo*) {}
