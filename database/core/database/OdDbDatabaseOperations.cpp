// Small operations of the database: security parameters, the partial-load test, the
// database's own wblock-clone body, the accessors beside them, the raw stores and the
// variable dictionary.
#include "database/core/database/OdDbDatabaseOperations.h"

#include "database/objects/OdDbDictionary.h"
#include "database/core/clone/OdDbCloneObjects.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxRuntime.h"

#include <cstring>

void OdDbDatabase::setSecurityParameters(const OdDbPasswordParams& params, bool)
{
  m_pDbImpl->m_securityParams = params;
}

bool OdDbDatabase::getSecurityParameters(OdDbPasswordParams& params) const
{
  params = m_pDbImpl->m_securityParams;
  return params.flags != 0 && !params.password.isEmpty();
}

bool OdDbDatabase::isPartiallyLoaded() const
{
  return !m_pDbImpl->m_pFileController.isNull() && m_pDbImpl->m_partialLoad;
}

OdSmartPtr<OdDbObject> OdDbDatabase::cloneForWblock(OdDbIdMapping*) const { return OdSmartPtr<OdDbObject>(); }

bool OdDbDatabase::retainOriginalPreview() const { return m_pDbImpl->stateFlag(kDbRetainPreview); }
void OdDbDatabase::setRetainOriginalPreview(bool retain) { m_pDbImpl->setStateFlag(kDbRetainPreview, retain); }

void OdDbDatabase::setPreviewBitmap(const OdUInt8* data, OdUInt32 length)
{
  OdDbDatabaseImpl* impl = m_pDbImpl;
  impl->m_previewBitmap.resize(data ? length : 0);
  if (data && length) std::memcpy(impl->m_previewBitmap.mutableData(), data, length);
  impl->m_previewHeader.clear();
  impl->m_previewHeader.resize(80, 0);
}

OdDbObjectContextManagerPtr OdDbDatabase::objectContextManager() const
{
  return OdDbObjectContextManagerPtr(static_cast<OdDbObjectContextManager*>(m_pDbImpl->m_pObjectContextManager.get()));
}

bool OdDbDatabase::isEMR() const { return m_pDbImpl->m_emr != 0; }
OdDbObjectId OdDbDatabase::attachedObjectId() const { return m_pDbImpl->m_attachedObjectId; }

// Any code outside 1 (top) to 6 (right) raises OdError eInvalidInput before anything is read or stored.
#define UCS_VIEWS(Prefix)                                                           \
  switch (view) {                                                                   \
  case 1: VIEW(Prefix##ORGTOP)                                                      \
  case 2: VIEW(Prefix##ORGBOTTOM)                                                   \
  case 3: VIEW(Prefix##ORGFRONT)                                                    \
  case 4: VIEW(Prefix##ORGBACK)                                                     \
  case 5: VIEW(Prefix##ORGLEFT)                                                     \
  case 6: VIEW(Prefix##ORGRIGHT)                                                    \
  default: throw OdError(eInvalidInput);                                            \
  }

OdGePoint3d OdDbDatabase::getUcsOriginForView(OdInt16 view) const
{
#define VIEW(NAME) return get##NAME();
  UCS_VIEWS(UCS)
#undef VIEW
}

OdGePoint3d OdDbDatabase::getPaperUcsOriginForView(OdInt16 view) const
{
#define VIEW(NAME) return get##NAME();
  UCS_VIEWS(PUCS)
#undef VIEW
}

void OdDbDatabase::setUcsOriginForView(OdInt16 view, const OdGePoint3d& origin)
{
#define VIEW(NAME) set##NAME(origin); return;
  UCS_VIEWS(UCS)
#undef VIEW
}

void OdDbDatabase::setPaperUcsOriginForView(OdInt16 view, const OdGePoint3d& origin)
{
#define VIEW(NAME) set##NAME(origin); return;
  UCS_VIEWS(PUCS)
#undef VIEW
}
#undef UCS_VIEWS

void OdDbDatabase::setDrawingCodePageRaw(OdInt32 codePage) { m_pDbImpl->setDWGCODEPAGE(codePage); }

#define RAW_SETTER(NAME, Type)                                           \
  void odDbSet##NAME##Raw(OdDbDatabase* database, Type value)            \
  {                                                                      \
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);        \
    if (!impl) throw OdError(eNullObjectPointer);                        \
    impl->set##NAME(value);                                              \
  }
RAW_SETTER(TDUCREATE, const OdDbDateTime&)
RAW_SETTER(TDUUPDATE, const OdDbDateTime&)
RAW_SETTER(TDINDWG, const OdDbDateTime&)
RAW_SETTER(TDUSRTIMER, const OdDbDateTime&)
RAW_SETTER(PSTYLEMODE, bool)
RAW_SETTER(UCSORG, const OdGePoint3d&)
RAW_SETTER(UCSXDIR, const OdGeVector3d&)
RAW_SETTER(UCSYDIR, const OdGeVector3d&)
RAW_SETTER(PUCSORG, const OdGePoint3d&)
RAW_SETTER(PUCSXDIR, const OdGeVector3d&)
RAW_SETTER(PUCSYDIR, const OdGeVector3d&)
#undef RAW_SETTER

namespace {
const OdChar* const kVariableDictionary = OD_T("AcDbVariableDictionary");

// A new empty named variable; OdError eNotInitializedYet when its class is not registered.
OdDbObjectPtr newDictionaryVar()
{
  OdRxObjectPtr made = odRuntimeCreateFromClassName(OD_T("AcDbDictionaryVar"));
  if (made.isNull()) throw OdError(eNotInitializedYet);
  OdDbObjectPtr object = OdDbObject::castFrom(made.get());
  if (object.isNull()) throw OdError_NotThatKindOfClass(made->isA(), OdDbObject::desc());
  return object;
}
}  // namespace

OdDbObjectPtr getDictionaryVariable(OdDbDatabase* database, const OdString& name, OdDbObject::OpenMode mode)
{
  if (!database) throw OdError(eNullObjectPointer);
  OdDbDictionaryPtr named = odDbOpenAs<OdDbDictionary>(database->getNamedObjectsDictionaryId(), OdDbObject::kForRead);
  const OdDbObjectId variablesId = named->getAt(kVariableDictionary);
  OdDbDictionaryPtr variables;
  if (!variablesId.isNull()) variables = odDbOpenAs<OdDbDictionary>(variablesId, OdDbObject::kForRead);
  OdDbObjectPtr variable;
  if (!variables.isNull()) variable = variables->getAt(name).openObject(mode);
  if (!variable.isNull() || mode != OdDbObject::kForWrite) return variable;
  // Made on demand; the variable's class is found before anything is added.
  variable = newDictionaryVar();
  if (variables.isNull()) {
    variables = odDbCreateObject<OdDbDictionary>();
    named->upgradeOpen();
    named->setAt(kVariableDictionary, variables.get());
  } else {
    variables->upgradeOpen();
  }
  variables->setAt(name, variable.get());
  return variable;
}

void OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner, OdDbIdMapping& map,
                                    bool deferTranslation)
{
  odDbDeepCloneObjects(this, ids, owner, map, deferTranslation);
}

void OdDbDatabase::wblockCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner, OdDbIdMapping& map,
                                      OdInt32 duplicateRecordCloning, bool deferTranslation)
{
  odDbWblockCloneObjects(this, ids, owner, map, duplicateRecordCloning, deferTranslation);
}

namespace {

// Opens the active viewport for write and runs the setter on its view protocol, putting the
// UCS-saved-with-viewport flag back when it was clear.
template <class Set>
void setActiveViewportUcs(OdDbDatabase* database, Set set)
{
  if (!database) throw OdError(eNoDatabase);
  const OdDbObjectId id = database->activeViewportId();
  if (id.isNull()) throw OdError(eNullObjectId);
  OdDbObjectPtr viewport = id.openObjectOrThrow(OdDbObject::kForWrite);
  OdDbAbstractViewportDataPtr view = OdDbAbstractViewportData::castFrom(viewport.get());
  if (view.isNull()) throw OdError_NotThatKindOfClass(viewport->isA(), OdDbAbstractViewportData::desc());
  const bool saved = view->isUcsSavedWithViewport(viewport.get());
  set(view.get(), viewport.get());
  if (!saved) view->setUcsSavedWithViewport(viewport.get(), false);
}

}  // namespace

void odDbSetActiveViewportUcs(OdDbDatabase* database, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                              const OdGeVector3d& yAxis)
{
  setActiveViewportUcs(database, [&](OdDbAbstractViewportData* view, OdDbObject* viewport) {
    view->setUcs(viewport, origin, xAxis, yAxis);
  });
}

void odDbSetActiveViewportUcs(OdDbDatabase* database, const OdDbObjectId& ucsId)
{
  setActiveViewportUcs(database,
                       [&](OdDbAbstractViewportData* view, OdDbObject* viewport) { view->setUcs(viewport, ucsId); });
}

void odDbSetActiveViewportUcs(OdDbDatabase* database, int orthoType)
{
  setActiveViewportUcs(database, [&](OdDbAbstractViewportData* view, OdDbObject* viewport) {
    view->setUcs(viewport, orthoType, viewport->database());
  });
}
