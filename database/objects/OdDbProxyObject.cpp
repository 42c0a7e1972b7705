// OdDbProxyObject: queries about the represented class, erase and merge rules, filing through
// the proxy data.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbProxyObject.h"
#include <functional>
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbProxyObjectImpl.h"
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbSaveLosses.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

OdDbProxyObjectImpl::OdDbProxyObjectImpl() { setFlag(kOdDbImplProxy, true); }

OdDbObjectPtr OdDbProxyObjectImpl::openOwnObject() const
{
  return m_id.isNull() ? OdDbObjectPtr() : m_id.openObject(OdDbObject::kForRead);
}

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbProxyObject, OdDbProxyObjectImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbProxyObject, OdDbProxyObject_pseudoConstructor)

OdDbProxyObject::OdDbProxyObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbProxyObject::~OdDbProxyObject() = default;

OdProxyStuff* OdDbProxyObject::proxyStuff() const { return implOf(this); }

static const OdRxClass* representedClass(const OdDbProxyObject* proxy)
{
  return proxy->proxyStuff()->m_pOriginalClass.get();
}

int OdDbProxyObject::proxyFlags() const
{
  assertReadEnabled();
  const OdRxClass* cls = representedClass(this);
  return cls ? int(cls->getProxyFlags()) : 0;
}

OdString OdDbProxyObject::originalClassName() const
{
  assertReadEnabled();
  const OdRxClass* cls = representedClass(this);
  return cls ? cls->getClassName() : OdString();
}

OdString OdDbProxyObject::originalDxfName() const
{
  assertReadEnabled();
  const OdRxClass* cls = representedClass(this);
  return cls ? cls->getDxfClassName() : OdString();
}

OdString OdDbProxyObject::applicationDescription() const
{
  assertReadEnabled();
  const OdRxClass* cls = representedClass(this);
  return cls ? cls->getApplicationName() : OdString();
}

bool OdDbProxyObject::eraseAllowed() const { return (proxyFlags() & kEraseAllowed) != 0; }
bool OdDbProxyObject::cloningAllowed() const { return (proxyFlags() & kCloningAllowed) != 0; }

void OdDbProxyObject::getReferences(OdArray<OdDbObjectId>& ids) const
{
  assertReadEnabled();
  ids.clear();
  for (const OdProxyReference& ref : proxyStuff()->m_references) ids.append(ref.id);
}

OdResult OdDbProxyObject::subErase(bool)
{
  const OdRxClass* cls = representedClass(this);
  return (cls && (cls->getProxyFlags() & kEraseAllowed)) ? eOk : eNotAllowedForThisProxy;
}

int OdDbProxyObject::mergeStyle() const
{
  const OdRxClass* cls = representedClass(this);
  const OdUInt32 flags = cls ? cls->getProxyFlags() : 0;
  if (flags & kMergeReplace) return 2;
  if (flags & kMergeMangleName) return 4;
  return 1;
}

OdResult OdDbProxyObject::readDxf(OdDbDxfFiler* filer)
{
  OdResult result = OdDbObject::readDxf(filer);
  if (result == eOk && filer->filerKind() == OdDbFiler::kFileFiler) result = restoreFromProxy(this, filer->controller());
  return result;
}

void OdDbProxyObject::writeDxf(OdDbDxfFiler* filer) const
{
  proxyStuff()->checkSaveAsOriginal(filer, true);
  OdDbObject::writeDxf(filer);
  proxyStuff()->m_bSaveAsOriginal = false;
}

OdResult OdDbProxyObject::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  OdResult common = OdDbObject::readDwgFields(filer);
  if (common != eOk) return common;
  const bool hadClass = !proxyStuff()->m_pOriginalClass.isNull();
  OdResult result = proxyStuff()->readDwgProxyData(filer);
  // A proxy record read from a file turns into its class when that class is registered now.
  if (result == eOk && !hadClass && filer->filerKind() == OdDbFiler::kFileFiler)
    result = restoreFromProxy(this, filer->controller());
  return result;
}

void OdDbProxyObject::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbObject::writeDwgFields(filer);
  proxyStuff()->checkSaveAsOriginal(filer, false);
  proxyStuff()->writeDwgProxyData(filer);
  proxyStuff()->m_bSaveAsOriginal = false;
}

OdResult OdDbProxyObject::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  return proxyStuff()->readDxfPart(filer, OD_T("AcDbProxyObject"), OD_T("AcDbZombieObject"), this);
}

void OdDbProxyObject::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbObject::writeDxfFields(filer);
  proxyStuff()->checkSaveAsOriginal(filer, true);
  proxyStuff()->writeDxfProxyData(filer, false);
}

OdRxClass* OdDbProxyObject::saveAsClass(OdRxClass* given) const
{
  const OdProxyStuff* data = proxyStuff();
  return (data->m_bSaveAsOriginal && !data->m_pOriginalClass.isNull()) ? data->m_pOriginalClass.get() : given;
}

OdDbObjectPtr OdDbProxyObject::cloneForDeepClone(OdDbIdMapping* mapping) const
{
  const OdRxClass* cls = representedClass(this);
  if (!cls || !(cls->getProxyFlags() & kCloningAllowed)) throw OdError(eNotAllowedForThisProxy);
  return OdDbObject::cloneForDeepClone(mapping);
}

OdDbObjectPtr OdDbProxyObject::cloneForWblock(OdDbIdMapping* mapping) const
{
  if (!proxyStuff()->wblockCloneAllowed(mapping)) throw OdError(eNotAllowedForThisProxy);
  return OdDbObject::cloneForWblock(mapping);
}

bool odDbFillProxyRecord(const OdDbObject* object, OdDbObject* proxy, OdInt32 version, OdInt32 maintenance,
                         const std::function<OdResult(OdDbObject* proxy, OdDbDwgFiler* filer)>& readCommon)
{
  const OdProxyDwgStreamServices* services = odDbProxyDwgStreamServices();
  if (!services || !services->createProxyFiler) return false;
  OdProxyStuff* data = OdDbObjectImpl::getImpl(proxy)->proxyStuff();
  data->m_versionWord = OdUInt32(version & 0xFFFF) | (OdUInt32(maintenance) << 16);
  data->m_bDataIsDxf = false;
  data->m_pOriginalClass = object->saveAsClass(object->isA());

  OdSmartPtr<OdDbDwgFiler> filer(services->createProxyFiler(object->database(), data), kOdRxObjAttach);
  if (filer.isNull()) return false;
  OdBinaryData bytes, strings;
  const bool stringLayout = version >= kDbRelease2007;
  services->openProxyFilerForWrite(filer.get(), bytes, stringLayout ? &strings : nullptr);
  object->writeDwgFields(filer.get());
  OdUInt32 bits = 0, stringBits = 0;
  services->endProxyFiler(filer.get(), &bits, &stringBits);

  // The common fields are passed over; what follows is the class's data.
  services->openProxyFilerForRead(filer.get(), bytes, bits, stringLayout ? &strings : nullptr);
  OdResult result = readCommon(proxy, filer.get());
  if (result != eOk) throw OdError(result);
  bool hasStrings = false;
  services->readRemainingBits(filer.get(), data->m_data, data->m_dataBits, data->m_strings, data->m_stringBits,
                              hasStrings);
  if (!hasStrings) {
    data->m_strings.clear();
    data->m_stringBits = 0;
  }
  data->m_references.clear();
  OdDbObjectId id;
  OdInt32 kind = 0;
  while (services->readNextReference(filer.get(), id, kind)) data->m_references.append(OdProxyReference{id, kind});
  services->endProxyFiler(filer.get(), nullptr, nullptr);
  return true;
}

OdDbProxyObjectPtr odDbCreateProxyForVersion(const OdDbObject* object, OdInt32 version, OdInt32 maintenance)
{
  if (!object) throw OdError(eNullObjectPointer);
  OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
  // The common fields are read back as the proxy's own.
  const auto readObjectPart = [](OdDbObject* made, OdDbDwgFiler* filer) { return made->OdDbObject::readDwgFields(filer); };
  if (!odDbFillProxyRecord(object, proxy.get(), version, maintenance, readObjectPart)) return OdDbProxyObjectPtr();
  return proxy;
}

void odDbProxyOrEraseForOldRelease(OdDbObject* object, int saveType, int version)
{
  if (version > kDbRelease14 || !object || object->isErased()) return;
  if (version > kDbRelease12 && OdDbAccess::saveRoundTrip(object->database())) {
    if (saveType == 0) return;
    OdDbProxyObjectPtr proxy = odDbCreateProxyForVersion(object, version);
    if (!proxy.isNull()) {
      object->handOverTo(proxy.get(), true, true);
      OdDbObjectImpl::getImpl(proxy.get())->prepareForSave(proxy.get(), saveType, version);
      return;
    }
  }
  if (version > kDbRelease12) odDbNoteSaveLoss(object);
  object->erase();
}
