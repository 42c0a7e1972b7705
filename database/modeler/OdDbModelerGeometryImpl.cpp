// The modeler-geometry implementation base.
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/modeler/OdDbModelerCreatorClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"

void OdDbModelerGeometryImpl::resetCaches()
{
  m_cachedTransform.setToIdentity();
  m_cachedIndex = -1;
  m_cachedList.clear();
  m_cachedRecordValid = false;
  m_secondCache.clear();
  m_pCachedObject.release();
  m_cachedArray.clear();
  m_cacheFlag = false;
}

namespace
{
OdRxClass* registeredModelerCreatorClass()
{
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  return classes.isNull() ? nullptr
                          : dynamic_cast<OdRxClass*>(classes->valueByKey(OD_T("OdModelerGeometryCreator")).get());
}
}  // namespace

OdRxClass* odDbModelerCreatorClass()
{
  if (!odRuntimeIsRunning()) return nullptr;
  if (OdRxClass* cls = registeredModelerCreatorClass()) return cls;
  if (OdRxDynamicLinker* linker = odRuntimeLinker()) linker->acquireModule(OD_T("ModelerGeometry"), true);
  return registeredModelerCreatorClass();
}
