// The database queries of the object model and their defaults.
#include "database/objects/OdDbDatabaseSeams.h"
#include <cstdarg>
#include "database/containers/OdCmColor.h"
#include "database/containers/OdDbDictionary.h"
#include "database/filers/OdDbDwgCountedBytes.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDxfGroupCodeKind.h"
#include "database/filers/OdResBuf.h"
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxObjectImpl.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

// Answers the object model's questions about its database through replaceable hooks: three
// function pointers and one link object, all held in file statics. The free functions check their
// arguments and then ask a hook, while the link's virtual methods give neutral answers until a
// derived link is installed. Adding an object takes both routes: the free function asks the
// installed link, whose default in turn asks the object adder. The statics are read and written
// without a lock, so hooks have to be installed before other threads use them. The text helpers at
// the end build the strings used for warnings.
static OdDbHandleResolver s_resolver = nullptr;
static OdDbCodePageQuery s_codePageQuery = nullptr;
static OdDbObjectAdder s_objectAdder = nullptr;

// Each setter overwrites its pointer and does not hand back the previous one, so a caller that
// wants to restore an earlier hook has to keep it.
void odDbSetHandleResolver(OdDbHandleResolver resolver) { s_resolver = resolver; }
void odDbSetCodePageQuery(OdDbCodePageQuery query) { s_codePageQuery = query; }
void odDbSetObjectAdder(OdDbObjectAdder adder) { s_objectAdder = adder; }

OdDbObjectId odDbIdFromHandle(OdDbDatabase* database, OdUInt64 handle, bool create)
{
  // Handle 0 stands for no object, so it gives the null id even when create is true; the resolver
  // therefore sees only a non-null database and a nonzero handle.
  if (!s_resolver || !database || handle == 0) return OdDbObjectId();
  return s_resolver(database, handle, create);
}

int odDbCodePageOf(OdDbDatabase* database)
{
  return (s_codePageQuery && database) ? s_codePageQuery(database) : 0;
}

OdDbObjectId odDbAddObject(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner)
{
  // Asks the link rather than s_objectAdder, so a derived link that overrides addObject takes over
  // every add made here and the adder is then used only if that override calls it. The last
  // argument, handle 0, requests the next handle.
  return (database && object) ? odDbLink().addObject(database, object, owner, 0) : OdDbObjectId();
}

// ---- database link ---------------------------------------------------------------------

OdDbDatabaseLink::~OdDbDatabaseLink() = default;
OdDbDwgFiler* OdDbDatabaseLink::undoFiler(OdDbDatabase*) { return nullptr; }
// Follows from the filer passed in: the default undoFiler gives null, which yields false here,
// while a link that overrides only undoFiler counts as recording whenever its filer is not null.
bool OdDbDatabaseLink::isUndoRecording(OdDbDatabase*, OdDbDwgFiler* filer) { return filer != nullptr; }
bool OdDbDatabaseLink::isReplayingUndo(OdDbDatabase*) { return false; }
bool OdDbDatabaseLink::recordsNoUndo(OdDbDatabase*) { return false; }
void OdDbDatabaseLink::startUndoRecord(OdDbDatabase*, OdDbDwgFiler*, OdDbObject*, bool) {}
OdUInt32 OdDbDatabaseLink::undoState(OdDbDatabase*) { return 0; }
void OdDbDatabaseLink::setUndoState(OdDbDatabase*, OdUInt32) {}
OdInt32 OdDbDatabaseLink::transactionStep(OdDbDatabase*) { return 0; }
void OdDbDatabaseLink::addToTransaction(OdDbDatabase*, OdDbObject*) {}
int OdDbDatabaseLink::activeTransactionCount(OdDbDatabase*) { return 0; }
void OdDbDatabaseLink::notifyObjectSwapped(OdDbDatabase*, OdDbObject*, OdDbObject*) {}
int OdDbDatabaseLink::threadMode(OdDbDatabase*) { return 0; }
bool OdDbDatabaseLink::readOnlySharing(OdDbDatabase*) { return false; }
OdDbStubLockTable* OdDbDatabaseLink::stubLockTable(OdDbDatabase*) { return nullptr; }
void OdDbDatabaseLink::addClassOfObject(OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseLink::touchObject(OdDbDatabase*, OdDbStub*) {}
void OdDbDatabaseLink::notifyReactors(OdDbDatabase*, OdDbDatabaseEvent, OdDbObject*, bool) {}

// The adder's signature has no handle, so the one requested does not reach it; a link that has to
// honour a given handle overrides this method.
OdDbObjectId OdDbDatabaseLink::addObject(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner,
                                         OdUInt64)
{
  return s_objectAdder ? s_objectAdder(database, object, owner) : OdDbObjectId();
}

OdDbObjectId OdDbDatabaseLink::namedObjectsDictionaryId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::databaseId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::regAppTableId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::paperSpaceId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::regAppId(OdDbDatabase*, const OdString&) { return OdDbObjectId(); }
// False here means only that nothing was added; with the default link it does not show that the
// name is registered.
bool OdDbDatabaseLink::newRegApp(OdDbDatabase*, const OdString&) { return false; }
OdString OdDbDatabaseLink::regAppName(OdDbDatabase*, const OdDbObjectId&) { return OdString(); }
void OdDbDatabaseLink::warning(OdDbDatabase*, const OdString&) {}
OdUInt64 OdDbDatabaseLink::layerHandle(OdDbDatabase*, const OdString&) { return 0; }
OdString OdDbDatabaseLink::layerName(OdDbDatabase*, OdUInt64) { return OdString(); }

// Joins the code's message, a space and the id's text, such as the message followed by (1F), and
// passes the result to the virtual warning. A link that overrides only warning therefore receives
// these texts too.
void OdDbDatabaseLink::warningForObject(OdDbDatabase* database, OdResult code, const OdDbObjectId& id)
{
  OdString text = odDbFormatMessage(code);
  text += OD_T(" ");
  text += odDbObjectIdToStr(id);
  warning(database, text);
}

bool OdDbDatabaseLink::auditFixErrors(OdDbAuditInfo*) { return false; }
int OdDbDatabaseLink::auditNumErrors(OdDbAuditInfo*) { return 0; }
void OdDbDatabaseLink::auditErrorsFound(OdDbAuditInfo*, int) {}
void OdDbDatabaseLink::auditErrorsFixed(OdDbAuditInfo*, int) {}
void OdDbDatabaseLink::auditPrintError(OdDbAuditInfo*, OdDbObject*, const OdString&, const OdString&, const OdString&) {}
void OdDbDatabaseLink::loadPendingObjects(OdDbFilerController*, OdDbStub*) {}
// The pair is left as the caller filled it, so value and the flags mean something only after a
// true result.
bool OdDbDatabaseLink::idMapLookup(OdDbIdMapping*, OdDbCloneIdPair&) { return false; }
void OdDbDatabaseLink::idMapAssign(OdDbIdMapping*, const OdDbCloneIdPair&) {}
OdDbDatabase* OdDbDatabaseLink::idMapDestination(OdDbIdMapping*) { return nullptr; }
OdDbObjectId OdDbDatabaseLink::idMapXrefBlockId(OdDbIdMapping*) { return OdDbObjectId(); }
int OdDbDatabaseLink::idMapContext(OdDbIdMapping*) { return 8; }
int OdDbDatabaseLink::idMapDuplicateRecordCloning(OdDbIdMapping*) { return 1; }
OdString OdDbDatabaseLink::blockName(OdDbDatabase*, const OdDbObjectId&) { return OdString(); }

// Looks the key up in the named-objects dictionary and adds an empty dictionary there only if the
// key is missing and create is true. Without a root dictionary the result is the null id, even
// with create true.
OdDbObjectId OdDbDatabaseLink::mlineStyleDictionaryId(OdDbDatabase* database, bool create)
{
  OdDbObjectId rootId = namedObjectsDictionaryId(database);
  OdDbObjectPtr root = rootId.openObject(OdDbObject::kForRead);
  // A borrowed pointer into the object that root holds, so root has to stay in scope until the
  // last use of named. The cast gives null both for no object and for an object of another class.
  OdDbDictionary* named = dynamic_cast<OdDbDictionary*>(root.get());
  if (!named) return OdDbObjectId();
  static const OdChar kKey[] = OD_T("ACAD_MLINESTYLE");
  OdDbObjectId id = named->getAt(kKey);
  if (!id.isNull() || !create) return id;
  // The root was opened for read, and setAt changes it. Upgrading only on this path lets a plain
  // lookup finish without write access.
  named->upgradeOpen();
  OdDbDictionaryPtr styles = OdDbDictionary::createObject();
  return named->setAt(kKey, styles.get());
}

bool OdDbDatabaseLink::visRetain(OdDbDatabase*) { return true; }
bool OdDbDatabaseLink::saveRoundTrip(OdDbDatabase*) { return true; }
bool OdDbDatabaseLink::isMetric(OdDbDatabase*) { return false; }
OdDbObjectId OdDbDatabaseLink::blockTableId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::linetypeTableId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::textStyleTableId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::linetypeByLayerId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::linetypeByBlockId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::linetypeContinuousId(OdDbDatabase*) { return OdDbObjectId(); }
void OdDbDatabaseLink::setLinetypeByBlockId(OdDbDatabase*, const OdDbObjectId&) {}
void OdDbDatabaseLink::setLinetypeByLayerId(OdDbDatabase*, const OdDbObjectId&) {}
OdDbObjectId OdDbDatabaseLink::layerZeroId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::currentLayerId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::textStyleId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbDatabaseLink::firstTextStyleId(OdDbDatabase*) { return OdDbObjectId(); }
bool OdDbDatabaseLink::idMapFlag(OdDbIdMapping*) { return false; }
void OdDbDatabaseLink::setModified(OdDbDatabase*) {}

// Both branches end with the same two values: result, which keeps the filer after the local made
// goes out of scope, and filer, a plain pointer of the common base type used to set it up.
OdDbDwgFilerPtr OdDbDatabaseLink::newCloneFiler(OdDbIdMapping* mapping, bool wblock)
{
  OdDbDwgFilerPtr result;
  OdDbDeepCloneFiler* filer = nullptr;
  if (wblock) {
    OdSmartPtr<OdDbWblockCloneFiler> made = OdRxObjectImpl<OdDbWblockCloneFiler>::createObject();
    filer = made.get();
    result = OdDbDwgFilerPtr(filer);
  } else {
    OdDbDeepCloneFilerPtr made = OdRxObjectImpl<OdDbDeepCloneFiler>::createObject();
    filer = made.get();
    result = OdDbDwgFilerPtr(filer);
  }
  filer->setIdMapping(mapping);
  // The destination comes from the virtual idMapDestination, so with the default link the filer
  // gets a null database.
  filer->setDatabase(idMapDestination(mapping));
  return result;
}

void OdDbDatabaseLink::finishCloneFiler(OdDbIdMapping*, OdDbDwgFiler*) {}

// Writes the group code and then the value, without storing the value's kind. The reader works the
// kind out again from the code, so this switch and the one in readResBufFromDwg must agree case by
// case. A code of kind kDxfInt16, for example, gives two writeInt16 calls, the code first and the
// value second.
void OdDbDatabaseLink::writeResBufToDwg(OdDbDwgFiler* filer, const OdResBuf* rb)
{
  int code = rb->restype();
  // The code is narrowed to 16 bits and read back with readInt16, so only codes from -32768 to
  // 32767 return unchanged.
  filer->writeInt16(OdInt16(code));
  // Tested before the kind switch because this code's value is a colour, filed as one 32-bit
  // integer. The reader makes the same test at the same point.
  if (code == 5011) {
    filer->writeInt32(OdInt32(rb->getColor().color()));
    return;
  }
  switch (odDxfGroupCodeKind(code)) {
  case kDxfName: case kDxfString: case kDxfLayerName: filer->writeString(rb->getString()); break;
  case kDxfBool: filer->writeBool(rb->getBool()); break;
  case kDxfInt8: filer->writeInt8(rb->getInt8()); break;
  case kDxfInt16: filer->writeInt16(rb->getInt16()); break;
  case kDxfInt32: filer->writeInt32(rb->getInt32()); break;
  case kDxfInt64: filer->writeInt64(rb->getInt64()); break;
  case kDxfDouble: case kDxfAngle: filer->writeDouble(rb->getDouble()); break;
  case kDxfPoint: filer->writePoint3d(rb->getPoint3d()); break;
  case kDxfBinaryChunk: {
    const OdBinaryData& bytes = rb->getBinaryChunk();
    // The count goes first so that the reader knows how many bytes follow: three bytes give the
    // integer 3 and then the bytes, and an empty chunk gives only the integer 0.
    filer->writeInt32(OdInt32(bytes.size()));
    if (!bytes.isEmpty()) filer->writeBytes(bytes.getPtr(), bytes.size());
    break;
  }
  case kDxfHandle: filer->writeHandle(rb->getHandle()); break;
  // Reference kinds are turned into ids against the filer's database and written with the call for
  // their strength and ownership, unlike kDxfHandle above, which is filed as a bare handle.
  case kDxfObjectId: case kDxfSoftPointerId: filer->writeSoftPointerId(rb->getObjectId(filer->database())); break;
  case kDxfHardPointerId: filer->writeHardPointerId(rb->getObjectId(filer->database())); break;
  case kDxfSoftOwnershipId: filer->writeSoftOwnershipId(rb->getObjectId(filer->database())); break;
  case kDxfHardOwnershipId: filer->writeHardOwnershipId(rb->getObjectId(filer->database())); break;
  // A kind without a case files the code alone. The reader also takes nothing more for it, which
  // keeps the stream aligned, so a new case has to be added to both switches together.
  default: break;
  }
}

// Makes a buffer for the code read and then fills in the value by kind. For a kind without a case
// the buffer comes back with its code and no value set here.
OdResBufPtr OdDbDatabaseLink::readResBufFromDwg(OdDbDwgFiler* filer)
{
  int code = filer->readInt16();
  OdResBufPtr rb = OdResBuf::newRb(code);
  if (code == 5011) {
    OdCmColor color;
    color.setColor(OdUInt32(filer->readInt32()));
    rb->setColor(color);
    return rb;
  }
  switch (odDxfGroupCodeKind(code)) {
  case kDxfName: case kDxfString: case kDxfLayerName: rb->setString(filer->readString()); break;
  case kDxfBool: rb->setBool(filer->readBool()); break;
  case kDxfInt8: rb->setInt8(filer->readInt8()); break;
  case kDxfInt16: rb->setInt16(filer->readInt16()); break;
  case kDxfInt32: rb->setInt32(filer->readInt32()); break;
  case kDxfInt64: rb->setInt64(filer->readInt64()); break;
  case kDxfDouble: case kDxfAngle: rb->setDouble(filer->readDouble()); break;
  case kDxfPoint: rb->setPoint3d(filer->readPoint3d()); break;
  case kDxfBinaryChunk: {
    OdBinaryData bytes;
    const OdResult read = odDbReadCountedBytes(filer, bytes);
    // The method returns a buffer and has no result code to give back, so a failed read leaves as
    // an exception, before the bytes reach rb.
    if (read != eOk) throw OdError(read);
    rb->setBinaryChunk(bytes);
    break;
  }
  case kDxfHandle: rb->setHandle(filer->readHandle()); break;
  case kDxfObjectId: case kDxfSoftPointerId: rb->setObjectId(filer->readSoftPointerId()); break;
  case kDxfHardPointerId: rb->setObjectId(filer->readHardPointerId()); break;
  case kDxfSoftOwnershipId: rb->setObjectId(filer->readSoftOwnershipId()); break;
  case kDxfHardOwnershipId: rb->setObjectId(filer->readHardOwnershipId()); break;
  default: break;
  }
  return rb;
}

static OdDbDatabaseLink s_defaultLink;
// Starts at the default link and the setter turns null into that same link, so s_link is never
// null and odDbLink can dereference it without a test.
static OdDbDatabaseLink* s_link = &s_defaultLink;

// The link is not owned: it has to outlive its installation, and null should be installed before
// it is destroyed. A reference taken earlier from odDbLink still refers to the previous link.
void odDbSetDatabaseLink(OdDbDatabaseLink* link) { s_link = link ? link : &s_defaultLink; }
OdDbDatabaseLink& odDbLink() { return *s_link; }

// ---- texts -----------------------------------------------------------------------------

OdString odDbObjectIdToStr(const OdDbObjectId& id)
{
  OdString text(OD_T("("));
  // The null id is tested first, so its handle is not asked for.
  text += id.isNull() ? OdString(OD_T("0")) : id.getHandle().ascii();
  text += OD_T(")");
  return text;
}

OdString odDbObjectToStr(const OdDbObject* object)
{
  if (!object) return OdString(OD_T("Null"));
  OdRxClass* cls = object->isA();
  OdString text = cls ? cls->getClassName() : OdString(OD_T("OdDbObject"));
  // The id is asked for only while the object is open for reading. Otherwise the text ends in (0),
  // so that ending does not prove that the object has no id.
  OdDbObjectId id = object->isReadEnabled() ? object->objectId() : OdDbObjectId();
  text += odDbObjectIdToStr(id);
  return text;
}

// The arguments have to match the placeholders of the code's message in number, order and type,
// because a variadic call checks none of this. The parameter is a plain int since va_start needs a
// last named parameter whose type default argument promotion leaves unchanged. A code without a
// message gives an empty string.
OdString odDbFormatMessage(int code, ...)
{
  const OdChar* fmt = odResultMessage(code);
  if (!fmt) return OdString();
  va_list args;
  va_start(args, code);
  OdString text;
  text.formatV(fmt, args);
  va_end(args);
  return text;
}
