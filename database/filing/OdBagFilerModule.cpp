// The bag filer module: object to result-buffer list and back.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdBagFilerModule.h"
#include "database/objects/OdDbWildcardMatch.h"
#include "database/filing/OdBagFiler.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"

// Moves an object's data into a result-buffer chain and back, and offers both directions as free
// functions that first fetch the module through the run time's linker. The module registers the
// filer class when it is initialized, creates a fresh filer for each call and passes it to the
// object's own field methods. Extended data is handled here around those methods: it is appended
// after the fields on writing and looked for after them on reading.
KIT_RX_DEFINE(OdBagFilerModule, OdRxModule);

bool odBagWildcardMatch(const OdString& name, const OdString& pattern)
{
  return matchWildcardIgnoreCase(name, pattern);
}

namespace {
// This decides between a direct lookup and a walk over all extended data. A hyphen counts as
// special although it has a meaning only inside brackets, so a name such as "MY-APP" takes the
// walk.
bool hasWildcards(const OdString& pattern)
{
  static const char16_t kSpecial[] = u"[]*,@#~-.?`";
  for (int i = 0; i < pattern.getLength(); ++i)
    for (const char16_t* c = kSpecial; *c; ++c)
      if (pattern[i] == OdChar(*c)) return true;
  return false;
}

OdBagFilerPtr newBagFiler()
{
  // The descriptor is null until rxInit has run, so a call before initialization ends in this
  // error.
  if (!OdBagFiler::desc()) throw OdError(eNotInitializedYet);
  OdBagFilerPtr filer = OdBagFiler::castFrom(OdBagFiler::desc()->createInstance().get());
  if (filer.isNull()) throw OdError(eNotThatKindOfClass);
  return filer;
}

class OdBagFilerModuleImpl : public OdBagFilerModule
{
public:
  void initApplication() override { OdBagFiler::rxInit(); }
  void uninitApplication() override { OdBagFiler::rxUninit(); }

  OdResBufPtr objectToResBufChain(const OdDbObject* object, const OdString& pattern) override
  {
    OdBagFilerPtr filer = newBagFiler();
    filer->setup(object->database(), 29, nullptr);
    filer->writeObjectId(-1, object->objectId());
    OdRxClass* cls = object->saveAsClass(object->isA());
    // Without a class to save as, the item is still written with an empty name, so the fields come
    // third in the chain either way.
    filer->writeString(0, cls ? cls->getDxfClassName() : OdString());
    object->writeDxfFields(filer.get());
    if (!pattern.isEmpty()) {
      if (!hasWildcards(pattern)) {
        OdResBufPtr data = object->xData(pattern);
        if (!data.isNull()) {
          filer->onXDataStart();
          for (OdResBufPtr rb = data; !rb.isNull(); rb = rb->next()) filer->writeResBuf(rb.get());
        }
      } else {
        bool started = false, taking = false;
        for (OdResBufPtr rb = object->xData(); !rb.isNull(); rb = rb->next()) {
          if (rb->restype() == 1001) {
            taking = odBagWildcardMatch(rb->getString(), pattern);
            if (taking && !started) {
              filer->onXDataStart();
              started = true;
            }
          }
          if (taking) filer->writeResBuf(rb.get());
        }
      }
    }
    return filer->head();
  }

  OdResult resBufChainToObject(OdDbObject* object, const OdResBuf* chain) override
  {
    bool hasSubclass = false;
    for (const OdResBuf* rb = chain; rb; rb = rb->next().get())
      if (rb->restype() == 100) hasSubclass = true;
    OdRxClass* base = OdDbObject::desc();
    const bool r12 = base && base->getDwgVersion() <= kDbRelease12 && !hasSubclass;
    const OdResBuf* data = chain;
    while (data && (data->restype() == 0 || data->restype() == -1)) data = data->next().get();

    OdBagFilerPtr filer = newBagFiler();
    // The filer holds its chain through a non-const pointer because it can also write. A write
    // during this read would cut the caller's chain behind the current item.
    filer->setup(object->database(), r12 ? 16 : 29, const_cast<OdResBuf*>(data));
    if (filer->atObjectEnd()) filer->nextCode();
    OdResult result = r12 ? object->readDxfFieldsR12(filer.get()) : object->readDxfFields(filer.get());
    if (result != eOk) return result;
    // Items the field reader left over are stepped past here. A chain that ends without extended
    // data is a success and leaves the object's present extended data as it was.
    while (!filer->atXData()) {
      if (filer->nextCode() == -9999) return eOk;
    }
    // The filer stands on the -3 item (or just before the first 1001): the data follows.
    OdResBufPtr items = filer->nextResBuf();
    // A -3 marker with no 1001 item behind it sets nothing. Otherwise the object receives this
    // item with all that is linked after it.
    if (!items.isNull() && items->restype() == 1001) object->setXData(items.get());
    return eOk;
  }
};
}  // namespace

namespace {
OdBagFilerModulePtr acquireBagFilerModule()
{
  OdRxModulePtr module = odRuntimeLinker()->acquireApplication(OdString(u"OdBagFiler"), true);
  if (module.isNull()) throw OdError(eNoInterface);
  OdBagFilerModulePtr bag = OdBagFilerModule::castFrom(module.get());
  if (bag.isNull()) throw OdError(eNotThatKindOfClass);
  return bag;
}
}  // namespace

OdResBufPtr odDbObjectToResBuf(OdResBufPtr& chain, const OdDbObject* object, const OdString& applications)
{
  // The assignment comes after the call has returned, so an exception leaves the caller's chain
  // unchanged. On success, chain and the returned pointer share the same items.
  chain = acquireBagFilerModule()->objectToResBufChain(object, applications);
  return chain;
}

OdResult odDbResBufToObject(OdDbObject* object, const OdResBuf* chain)
{
  return acquireBagFilerModule()->resBufChainToObject(object, chain);
}

OdRxModule* odBagFilerModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<OdBagFilerModuleImpl>::createModule(moduleName);
}
