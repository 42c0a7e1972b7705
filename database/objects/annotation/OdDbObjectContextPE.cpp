// The object context protocol extensions and their attachment to the database classes.
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include <cmath>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbObjectContextInterface, OdRxObject)
KIT_RX_DEFINE_DYNAMIC(OdDbObjectContextDefaultPE, OdDbObjectContextInterface)
KIT_RX_DEFINE(OdDbObjectContextPE, OdDbObjectContextInterface)
KIT_RX_DEFINE_DYNAMIC(OdDbObjectContextTextPE, OdDbObjectContextPE)
KIT_RX_DEFINE_DYNAMIC(OdDbObjectContextMTextPE, OdDbObjectContextPE)
KIT_RX_DEFINE_DYNAMIC(OdDbObjectContextBlkRefPE, OdDbObjectContextPE)

namespace
{
OdDbContextDataManager* managerOf(const OdDbObject* object)
{
  return object ? OdDbObjectImpl::getImpl(object)->contextDataManager() : nullptr;
}

OdDbContextDataSubManager* subManagerOf(const OdDbObject* object, const OdString& collectionName)
{
  OdDbContextDataManager* manager = managerOf(object);
  return manager ? manager->getSubManager(collectionName) : nullptr;
}

OdDbObjectContextDataPtr dataAt(const OdDbContextDataSubManager& subManager, unsigned index)
{
  return OdDbObjectContextData::castFrom(subManager.entryAt(index).m_pData.get());
}

// New empty data of the class, through its descriptor, with the context set and the object's
// fields copied in.
OdDbObjectContextDataPtr newContextData(OdRxClass* dataClass, const OdDbObject* object,
                                        const OdDbObjectContext& context)
{
  if (!dataClass) throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = dataClass->createInstance();
  OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(made.get());
  if (data.isNull() || !made->isA()->isDerivedFrom(dataClass))
    throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), dataClass);
  data->setContext(const_cast<OdDbObjectContext*>(&context));
  data->copyFrom(object);
  return data;
}

// The instances attached by the module's start, kept for its stop.
OdRxObjectPtr s_defaultPE, s_textPE, s_mtextPE, s_blkRefPE;

void attach(OdRxObjectPtr& holder, OdRxClass* extensionClass, std::initializer_list<OdRxClass*> classes)
{
  holder = extensionClass->createInstance();
  for (OdRxClass* each : classes)
    if (each) each->attachExtension(OdDbObjectContextInterface::desc(), holder.get());
}

void detach(OdRxObjectPtr& holder, std::initializer_list<OdRxClass*> classes)
{
  if (holder.isNull()) return;
  for (OdRxClass* each : classes)
    if (each && OdDbObjectContextInterface::desc()) each->detachExtension(OdDbObjectContextInterface::desc());
  holder.release();
}
}  // namespace

// ---- default extension ----------------------------------------------------------------------

bool OdDbObjectContextDefaultPE::supportsCollection(const OdDbObject*, const OdString&) const { return false; }
bool OdDbObjectContextDefaultPE::hasContext(const OdDbObject*, const OdDbObjectContext&) const { return false; }
OdResult OdDbObjectContextDefaultPE::addContext(OdDbObject*, const OdDbObjectContext&) const { return eNotApplicable; }
OdResult OdDbObjectContextDefaultPE::removeContext(OdDbObject*, const OdDbObjectContext&) const
{
  return eNotApplicable;
}

// ---- shared operations ------------------------------------------------------------------------

bool OdDbObjectContextPE::supportsCollection(const OdDbObject* object, const OdString& collectionName) const
{
  return subManagerOf(object, collectionName) != nullptr;
}

bool OdDbObjectContextPE::hasContext(const OdDbObject* object, const OdDbObjectContext& context) const
{
  OdDbContextDataSubManager* subManager = subManagerOf(object, context.collectionName());
  return subManager && subManager->findContext(context.uniqueIdentifier()) >= 0;
}

OdResult OdDbObjectContextPE::addContext(OdDbObject* object, const OdDbObjectContext& context) const
{
  OdDbContextDataManager* manager = managerOf(object);
  if (!manager) return eNotImplementedYet;
  const OdString name = context.collectionName();
  OdDbContextDataSubManager* subManager = manager->getSubManager(name);
  if (!subManager) {
    subManager = new OdDbContextDataSubManager(name);
    manager->addSubManager(subManager);
  }
  OdDbObjectContextDataPtr data = createContextData(object, context);
  if (data.isNull()) return eOk;
  if (subManager->entryCount() == 0) data->setIsDefaultContext(true);
  subManager->addContextData(data.get());
  return eOk;
}

OdResult OdDbObjectContextPE::removeContext(OdDbObject* object, const OdDbObjectContext& context) const
{
  OdDbContextDataSubManager* subManager = subManagerOf(object, context.collectionName());
  if (!subManager) return eNotImplementedYet;
  return subManager->removeContextData(context.uniqueIdentifier());
}

OdResult OdDbObjectContextPE::setDefaultContext(OdDbObject* object, const OdDbObjectContext& context) const
{
  OdDbContextDataManager* manager = managerOf(object);
  if (!manager) return eNotImplementedYet;
  OdDbContextDataSubManager* subManager = manager->getSubManager(context.collectionName());
  if (!subManager || subManager->findContext(context.uniqueIdentifier()) < 0) return eOk;
  for (unsigned i = 0; i < subManager->entryCount(); ++i) {
    {
      OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(subManager->writableAt(i).get());
      OdDbObjectContext* own = data.isNull() ? nullptr : data->context();
      if (!data.isNull()) data->setIsDefaultContext(own && own->uniqueIdentifier() == context.uniqueIdentifier());
    }
    subManager->closeAt(i);
  }
  return eOk;
}

OdDbObjectContextDataPtr OdDbObjectContextPE::getDefaultContextData(const OdDbObject* object,
                                                                    const OdString& collectionName) const
{
  OdDbContextDataSubManager* subManager = subManagerOf(object, collectionName);
  if (!subManager) return OdDbObjectContextDataPtr();
  for (unsigned i = 0; i < subManager->entryCount(); ++i) {
    OdDbObjectContextDataPtr data = dataAt(*subManager, i);
    if (!data.isNull() && data->isDefaultContext()) return data;
  }
  return OdDbObjectContextDataPtr();
}

OdDbObjectContextDataPtr OdDbObjectContextPE::getContextData(const OdDbObject* object,
                                                             const OdDbObjectContext& context) const
{
  OdDbContextDataSubManager* subManager = subManagerOf(object, context.collectionName());
  const int at = subManager ? subManager->findContext(context.uniqueIdentifier()) : -1;
  return at < 0 ? OdDbObjectContextDataPtr() : dataAt(*subManager, unsigned(at));
}

// ---- the classes' data ----------------------------------------------------------------------

OdDbObjectContextDataPtr OdDbObjectContextTextPE::createContextData(const OdDbObject* object,
                                                                    const OdDbObjectContext& context) const
{
  const bool attribute = (OdDbAttribute::desc() && object->isA()->isDerivedFrom(OdDbAttribute::desc())) ||
                         (OdDbAttributeDefinition::desc() && object->isA()->isDerivedFrom(OdDbAttributeDefinition::desc()));
  if (!attribute) return newContextData(OdDbTextObjectContextData::desc(), object, context);
  OdDbObjectContextDataPtr data = newContextData(OdDbMTextAttributeObjectContextData::desc(), object, context);
  OdDbMTextAttributeObjectContextDataPtr attributeData = OdDbMTextAttributeObjectContextData::castFrom(data.get());
  OdDbMTextObjectContextDataPtr embedded = attributeData->mtextContextData();
  if (!embedded.isNull()) embedded->setContext(const_cast<OdDbObjectContext*>(&context));
  return data;
}

OdDbObjectContextDataPtr OdDbObjectContextMTextPE::createContextData(const OdDbObject* object,
                                                                     const OdDbObjectContext& context) const
{
  OdDbObjectContextDataPtr data = newContextData(OdDbMTextObjectContextData::desc(), object, context);
  OdDbMTextObjectContextDataPtr mtextData = OdDbMTextObjectContextData::castFrom(data.get());
  const OdDbAnnotationScale* scale = dynamic_cast<const OdDbAnnotationScale*>(&context);
  double ratio = 0.0;
  if (scale && scale->getScale(ratio) == eOk && std::fabs(ratio) > 1e-10) {
    mtextData->setDefinedHeight(mtextData->definedHeight() / ratio);
    mtextData->setWidth(mtextData->width() / ratio);
  }
  return data;
}

OdDbObjectContextDataPtr OdDbObjectContextBlkRefPE::createContextData(const OdDbObject* object,
                                                                      const OdDbObjectContext& context) const
{
  return newContextData(OdDbBlkRefObjectContextData::desc(), object, context);
}

// ---- lookups and attachment -------------------------------------------------------------------

OdDbObjectContextInterfacePtr odDbObjectContextInterface(const OdDbObject* object)
{
  if (!object || !OdDbObjectContextInterface::desc()) return OdDbObjectContextInterfacePtr();
  return OdDbObjectContextInterface::castFrom(object);
}

OdDbObjectContextPEPtr odDbObjectContextPE(const OdDbObject* object)
{
  OdDbObjectContextInterfacePtr found = odDbObjectContextInterface(object);
  OdDbObjectContextPEPtr pe = OdDbObjectContextPE::castFrom(found.get());
  if (pe.isNull())
    throw OdError_NotThatKindOfClass(found.isNull() ? nullptr : found->isA(), OdDbObjectContextPE::desc());
  return pe;
}

void odDbAttachDefaultObjectContext()
{
  attach(s_defaultPE, OdDbObjectContextDefaultPE::desc(), {OdDbObject::desc()});
}

void odDbAttachMTextObjectContext()
{
  attach(s_mtextPE, OdDbObjectContextMTextPE::desc(), {OdDbMText::desc()});
}

void odDbAttachTextObjectContext()
{
  attach(s_textPE, OdDbObjectContextTextPE::desc(),
         {OdDbText::desc(), OdDbAttribute::desc(), OdDbAttributeDefinition::desc()});
}

void odDbAttachBlkRefObjectContext()
{
  attach(s_blkRefPE, OdDbObjectContextBlkRefPE::desc(), {OdDbBlockReference::desc()});
}

void odDbDetachObjectContexts()
{
  detach(s_textPE, {OdDbText::desc(), OdDbAttribute::desc(), OdDbAttributeDefinition::desc()});
  detach(s_mtextPE, {OdDbMText::desc()});
  detach(s_blkRefPE, {OdDbBlockReference::desc()});
  detach(s_defaultPE, {OdDbObject::desc()});
}
