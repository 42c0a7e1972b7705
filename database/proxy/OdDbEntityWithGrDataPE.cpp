// The stored-graphics drawing extension and its attachment.
#include "database/proxy/OdDbEntityWithGrDataPE.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbRText.h"
#include "database/entities/OdDbSubDMesh.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/proxy/OdGrDataDrawer.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include <initializer_list>

namespace
{
// The detach and attach pair hands over the one reference that createObject made, so the extension
// is born without an extra count.
OdRxObjectPtr newGraphicsDataExtension()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdDbEntityWithGrDataPEImpl>::createObject().detach(), kOdRxObjAttach);
}
}  // namespace

ODDB_DEFINE_LISTED_CLASS(OdDbEntityWithGrDataPE, newGraphicsDataExtension)

bool OdDbEntityWithGrDataPEImpl::draw(const OdDbEntity* entity, OdGiWorldDraw* worldDraw) const
{
  return odDbDrawGrData(entity, worldDraw);
}

namespace
{
// The classes whose own drawing is their stored graphics; a class not registered is skipped.
template <class Step>
void forEachGraphicsDataClass(Step step)
{
  // The protocol class must be registered before the attach step and still be registered at the
  // detach step; without it both steps do nothing.
  OdRxClass* protocol = OdDbEntityWithGrDataPE::desc();
  if (!protocol) return;
  for (OdRxClass* cls : {OdDbProxyEntity::desc(), OdDbRText::desc(), OdDbSubDMesh::desc()})
    if (cls) step(cls, protocol);
}
}  // namespace

void odDbAttachGraphicsDataExtensions()
{
  forEachGraphicsDataClass([](OdRxClass* cls, OdRxClass* protocol) {
    // A fresh extension is made in each round, so no two of the classes share an object.
    OdRxObjectPtr extension = protocol->createInstance();
    cls->attachExtension(protocol, extension.get());
  });
}

// Walks the same class list as the attach step, so a class added to that list is covered by both.
void odDbDetachGraphicsDataExtensions()
{
  forEachGraphicsDataClass([](OdRxClass* cls, OdRxClass* protocol) { cls->detachExtension(protocol); });
}
