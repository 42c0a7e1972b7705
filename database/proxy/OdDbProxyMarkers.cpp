// The wrapper and DXF-zombie classes: registration and the pseudo-constructors that mark.
#include "database/proxy/OdDbProxyMarkers.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "runtime/OdError.h"

namespace
{
// One slot for each enumerator, indexed by its value from 0 to 3; null means not registered. A
// further marker needs a larger array.
OdRxClass* s_markers[4] = {nullptr, nullptr, nullptr, nullptr};

// Gives a reference, so registering and removing write straight into the slot.
OdRxClass*& slotOf(OdDbProxyMarker marker) { return s_markers[int(marker)]; }

bool makesEntity(OdDbProxyMarker marker)
{
  return marker == OdDbProxyMarker::kEntityWrapper || marker == OdDbProxyMarker::kDxfZombieEntity;
}

// A new proxy entity or proxy object with its proxy data marked as the marker says. A wrapper
// represents its own wrapper class.
template <OdDbProxyMarker M>
OdRxObjectPtr makeMarked()
{
  // The temporary that createObject returns lives to the end of the full expression, so proxy has
  // its own hold on the object before the temporary lets go.
  OdDbObjectPtr proxy = makesEntity(M) ? OdDbObjectPtr(OdDbProxyEntity::createObject().get())
                                       : OdDbObjectPtr(OdDbProxyObject::createObject().get());
  OdProxyStuff* data = OdDbObjectImpl::getImpl(proxy.get())->proxyStuff();
  if (M == OdDbProxyMarker::kDxfZombieEntity || M == OdDbProxyMarker::kDxfZombieObject) {
    data->m_bDxfZombie = true;
  } else {
    data->m_bWrapped = true;
    // Looked up when an object is made, not when the class is registered, because the constructor
    // is handed over before the slot is filled.
    data->m_pOriginalClass = odDbProxyMarkerClass(M);
  }
  return OdRxObjectPtr(proxy.get());
}

// A pseudo-constructor takes no arguments, so the marker must be part of its type: each marker
// gets its own instance of makeMarked.
OdPseudoConstructorType constructorOf(OdDbProxyMarker marker)
{
  switch (marker) {
  case OdDbProxyMarker::kEntityWrapper: return makeMarked<OdDbProxyMarker::kEntityWrapper>;
  case OdDbProxyMarker::kObjectWrapper: return makeMarked<OdDbProxyMarker::kObjectWrapper>;
  case OdDbProxyMarker::kDxfZombieEntity: return makeMarked<OdDbProxyMarker::kDxfZombieEntity>;
  case OdDbProxyMarker::kDxfZombieObject: return makeMarked<OdDbProxyMarker::kDxfZombieObject>;
  }
  return nullptr;
}
}  // namespace

void odDbProxyMarkerInit(OdDbProxyMarker marker, const OdChar* className, OdRxClass* parent, OdUInt32 dwgVersion,
                         OdUInt32 maintVersion, OdUInt32 proxyFlags, const OdChar* dxfName, const OdChar* appName)
{
  OdRxClass*& slot = slotOf(marker);
  // Refusing a second registration keeps the first descriptor from being overwritten and lost.
  if (slot) throw OdError(eExtendedError);
  slot = odCreateClassDescriptor(OdString(className), parent, constructorOf(marker), dwgVersion, maintVersion,
                                 proxyFlags, OdString(dxfName), OdString(appName));
}

void odDbProxyMarkerUninit(OdDbProxyMarker marker)
{
  OdRxClass*& slot = slotOf(marker);
  if (!slot) throw OdError(eNotInitializedYet);
  OdRxClass* old = slot;
  // The slot is emptied before the descriptor is deleted, so a lookup during the deletion finds
  // null and not a dying class.
  slot = nullptr;
  odDeleteClassDescriptor(old);
}

OdRxClass* odDbProxyMarkerClass(OdDbProxyMarker marker) { return slotOf(marker); }
