// The object context protocol extensions and their attachment to the database classes.
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/objects/annotation/OdDbObjectContextDimPE.h"
#include <cmath>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRadialDimensionLarge.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/hatches/OdDbHatch.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

// Answers questions about an object's annotation contexts, and changes them, by way of the
// context-data manager in the object's implementation. A caller gets the extension from
// odDbObjectContextInterface or odDbObjectContextPE; the shared operations then find the
// sub-manager by collection name and the data by the context's unique identifier. Adding goes
// through the virtual createContextData, whose overrides here build on odDbNewContextData. The
// attach functions must run first: they create the extension instances and hang them on the class
// descriptors, and the static holders keep them until the detach functions run.
KIT_RX_DEFINE(OdDbObjectContextInterface, OdRxObject)
KIT_RX_DEFINE_DYNAMIC(OdDbObjectContextDefaultPE, OdDbObjectContextInterface)
KIT_RX_DEFINE(OdDbObjectContextPE, OdDbObjectContextInterface)
KIT_RX_DEFINE_DYNAMIC(OdDbObjectContextTextPE, OdDbObjectContextPE)
KIT_RX_DEFINE_DYNAMIC(OdDbObjectContextMTextPE, OdDbObjectContextPE)
KIT_RX_DEFINE_DYNAMIC(OdDbObjectContextBlkRefPE, OdDbObjectContextPE)

namespace
{
// A null object and an object without a manager both come out as null, so callers need one test.
// The manager is non-const even for a const object.
OdDbContextDataManager* managerOf(const OdDbObject* object)
{
  return object ? OdDbObjectImpl::getImpl(object)->contextDataManager() : nullptr;
}

// Looks up only: a missing sub-manager gives null and is not made, unlike in subManagerToAdd. The
// queries and the removal go through here.
OdDbContextDataSubManager* subManagerOf(const OdDbObject* object, const OdString& collectionName)
{
  OdDbContextDataManager* manager = managerOf(object);
  return manager ? manager->getSubManager(collectionName) : nullptr;
}

// The instances attached by the module's start, kept for its stop.
OdRxObjectPtr s_defaultPE, s_textPE, s_mtextPE, s_blkRefPE;
OdRxObjectPtr s_hatchPE, s_leaderPE, s_contextMLeaderPE, s_fcfPE, s_alDimPE, s_dmDimPE, s_ordDimPE, s_raDimPE,
    s_raDimLrgPE;
// Each angular kind has an extension object of its own, and so has the rotated dimension (a
// further aligned-dimension object, attached last).
OdRxObjectPtr s_angDimPE[3], s_rotDimPE;

// Makes one instance and hangs it on each class under the interface's descriptor, the one
// odDbObjectContextInterface casts to. extensionClass must already be registered, as it is used
// without a test; a null entry in classes is passed over.
void attach(OdRxObjectPtr& holder, OdRxClass* extensionClass, std::initializer_list<OdRxClass*> classes)
{
  holder = extensionClass->createInstance();
  for (OdRxClass* each : classes)
    if (each) each->attachExtension(OdDbObjectContextInterface::desc(), holder.get());
}

// Undoes attach and must be given the same classes. An empty holder means nothing was attached,
// and the class descriptors are then left alone.
void detach(OdRxObjectPtr& holder, std::initializer_list<OdRxClass*> classes)
{
  if (holder.isNull()) return;
  // A descriptor is null while its class is not registered, so both are tested before use; the
  // holder is released either way.
  for (OdRxClass* each : classes)
    if (each && OdDbObjectContextInterface::desc()) each->detachExtension(OdDbObjectContextInterface::desc());
  holder.release();
}
}  // namespace

// Creates the data through its runtime class, so dataClass decides the concrete type. The result
// is in no sub-manager yet; addContext appends it. object goes to copyFrom as it comes, without a
// null test here.
OdDbObjectContextDataPtr odDbNewContextData(OdRxClass* dataClass, const OdDbObject* object,
                                        const OdDbObjectContext& context)
{
  if (!dataClass) throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = dataClass->createInstance();
  OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(made.get());
  // The cast shows that this is context data, the second test that it is of the class asked for.
  // Callers such as OdDbObjectContextMTextPE::createContextData rely on that and use their own
  // cast without a null test. The order matters: made is asked for its class only once the cast
  // has shown it is not null.
  if (data.isNull() || !made->isA()->isDerivedFrom(dataClass))
    throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), dataClass);
  data->setContext(const_cast<OdDbObjectContext*>(&context));
  data->copyFrom(object);
  return data;
}

// ---- default extension ----------------------------------------------------------------------

bool OdDbObjectContextDefaultPE::supportsCollection(const OdDbObject*, const OdString&) const { return false; }
bool OdDbObjectContextDefaultPE::hasContext(const OdDbObject*, const OdDbObjectContext&) const { return false; }
// Neither argument is read, so an object that has only this extension refuses contexts even when
// it has a context-data manager.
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
  // The match is by identifier, not by address, so two context objects with the same identifier
  // count as one context.
  return subManager && subManager->hasContext(context.uniqueIdentifier());
}

OdDbContextDataSubManager* OdDbObjectContextPE::subManagerToAdd(OdDbObject* object, const OdDbObjectContext& context)
{
  OdDbContextDataManager* manager = managerOf(object);
  if (!manager) return nullptr;
  // This call can change the object even when no data follows, since it makes a missing
  // sub-manager.
  return manager->subManagerFor(context.collectionName());
}

OdResult OdDbObjectContextPE::addContext(OdDbObject* object, const OdDbObjectContext& context) const
{
  OdDbContextDataSubManager* subManager = subManagerToAdd(object, context);
  if (!subManager) return eNotImplementedYet;
  OdDbObjectContextDataPtr data = createContextData(object, context);
  // Null means the class has nothing to store for this collection, which counts as success.
  if (data.isNull()) return eOk;
  // The count is read before appending: at 0 this data becomes the default, from 1 up it stays
  // unmarked.
  if (subManager->getDataCount() == 0) data->setIsDefaultContext(true);
  subManager->addContextData(data.get());
  return eOk;
}

OdResult OdDbObjectContextPE::removeContext(OdDbObject* object, const OdDbObjectContext& context) const
{
  OdDbContextDataSubManager* subManager = subManagerOf(object, context.collectionName());
  // Null covers both an object without a manager and a collection it has no sub-manager for.
  // Otherwise the sub-manager's own result is passed on.
  if (!subManager) return eNotImplementedYet;
  return subManager->removeContextData(context.uniqueIdentifier());
}

OdResult OdDbObjectContextPE::setDefaultContext(OdDbObject* object, const OdDbObjectContext& context) const
{
  // The manager and the sub-manager are fetched separately, not through subManagerOf, because the
  // outcomes differ: no manager is an error, a missing sub-manager is not.
  OdDbContextDataManager* manager = managerOf(object);
  if (!manager) return eNotImplementedYet;
  OdDbContextDataSubManager* subManager = manager->getSubManager(context.collectionName());
  // A context the object has no data for leaves the defaults as they are.
  if (subManager) subManager->setDefaultContext(context.uniqueIdentifier());
  return eOk;
}

OdDbObjectContextDataPtr OdDbObjectContextPE::getDefaultContextData(const OdDbObject* object,
                                                                    const OdString& collectionName) const
{
  OdDbContextDataSubManager* subManager = subManagerOf(object, collectionName);
  return subManager ? OdDbObjectContextData::castFrom(subManager->getDefaultContextData().get())
                    : OdDbObjectContextDataPtr();
}

OdDbObjectContextDataPtr OdDbObjectContextPE::getContextData(const OdDbObject* object,
                                                             const OdDbObjectContext& context) const
{
  OdDbContextDataSubManager* subManager = subManagerOf(object, context.collectionName());
  return subManager ? OdDbObjectContextData::castFrom(subManager->getContextData(context.uniqueIdentifier()).get())
                    : OdDbObjectContextDataPtr();
}

// ---- the classes' data ----------------------------------------------------------------------

OdDbObjectContextDataPtr OdDbObjectContextTextPE::createContextData(const OdDbObject* object,
                                                                    const OdDbObjectContext& context) const
{
  // object must not be null here. The desc() tests keep an unregistered attribute class out of
  // isDerivedFrom; objects are then not matched against that class.
  const bool attribute = (OdDbAttribute::desc() && object->isA()->isDerivedFrom(OdDbAttribute::desc())) ||
                         (OdDbAttributeDefinition::desc() && object->isA()->isDerivedFrom(OdDbAttributeDefinition::desc()));
  if (!attribute) return odDbNewContextData(OdDbTextObjectContextData::desc(), object, context);
  OdDbObjectContextDataPtr data = odDbNewContextData(OdDbMTextAttributeObjectContextData::desc(), object, context);
  OdDbMTextAttributeObjectContextDataPtr attributeData = OdDbMTextAttributeObjectContextData::castFrom(data.get());
  OdDbMTextObjectContextDataPtr embedded = attributeData->mtextContextData();
  // The embedded multiline data has a context of its own to set; odDbNewContextData calls
  // setContext on the outer data only.
  if (!embedded.isNull()) embedded->setContext(const_cast<OdDbObjectContext*>(&context));
  return data;
}

OdDbObjectContextDataPtr OdDbObjectContextMTextPE::createContextData(const OdDbObject* object,
                                                                     const OdDbObjectContext& context) const
{
  OdDbObjectContextDataPtr data = odDbNewContextData(OdDbMTextObjectContextData::desc(), object, context);
  OdDbMTextObjectContextDataPtr mtextData = OdDbMTextObjectContextData::castFrom(data.get());
  const OdDbAnnotationScale* scale = dynamic_cast<const OdDbAnnotationScale*>(&context);
  double ratio = 0.0;
  // At a ratio of 0.5 a width of 10 becomes 20 and a defined height of 4 becomes 8. A context that
  // is no annotation scale makes the cast null, and the sizes then stay as copied from the object.
  if (scale && scale->getScale(ratio) == eOk && std::fabs(ratio) > 1e-10) {
    mtextData->setDefinedHeight(mtextData->definedHeight() / ratio);
    mtextData->setWidth(mtextData->width() / ratio);
  }
  return data;
}

OdDbObjectContextDataPtr OdDbObjectContextBlkRefPE::createContextData(const OdDbObject* object,
                                                                      const OdDbObjectContext& context) const
{
  return odDbNewContextData(OdDbBlkRefObjectContextData::desc(), object, context);
}

// ---- lookups and attachment -------------------------------------------------------------------

OdDbObjectContextInterfacePtr odDbObjectContextInterface(const OdDbObject* object)
{
  if (!object || !OdDbObjectContextInterface::desc()) return OdDbObjectContextInterfacePtr();
  // The cast succeeds through the extension attached to the object's class, not through
  // inheritance, so the result depends on which attach functions have run.
  return OdDbObjectContextInterface::castFrom(object);
}

OdDbObjectContextPEPtr odDbObjectContextPE(const OdDbObject* object)
{
  OdDbObjectContextInterfacePtr found = odDbObjectContextInterface(object);
  OdDbObjectContextPEPtr pe = OdDbObjectContextPE::castFrom(found.get());
  // The default extension derives from the interface but not from OdDbObjectContextPE, so its cast
  // gives null and ends in the throw. found can be null as well, hence the test before isA().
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
  // One instance serves all three classes; createContextData tells attributes from plain text by
  // the object's class.
  attach(s_textPE, OdDbObjectContextTextPE::desc(),
         {OdDbText::desc(), OdDbAttribute::desc(), OdDbAttributeDefinition::desc()});
}

void odDbAttachBlkRefObjectContext()
{
  attach(s_blkRefPE, OdDbObjectContextBlkRefPE::desc(), {OdDbBlockReference::desc()});
}

void odDbAttachHatchObjectContext() { attach(s_hatchPE, OdDbObjectContextHatchPE::desc(), {OdDbHatch::desc()}); }
void odDbAttachLeaderObjectContext() { attach(s_leaderPE, OdDbObjectContextLeaderPE::desc(), {OdDbLeader::desc()}); }
void odDbAttachMLeaderObjectContext()
{
  attach(s_contextMLeaderPE, OdDbObjectContextMLeaderPE::desc(), {OdDbMLeader::desc()});
}
void odDbAttachFcfObjectContext() { attach(s_fcfPE, OdDbObjectContextFcfPE::desc(), {OdDbFcf::desc()}); }
void odDbAttachAlDimObjectContext()
{
  attach(s_alDimPE, OdDbObjectContextAlDimPE::desc(), {OdDbAlignedDimension::desc()});
}
void odDbAttachAngDimObjectContext()
{
  // attach overwrites its holder, so each angular class has one of its own and can be detached by
  // itself later.
  attach(s_angDimPE[0], OdDbObjectContextAngDimPE::desc(), {OdDb2LineAngularDimension::desc()});
  attach(s_angDimPE[1], OdDbObjectContextAngDimPE::desc(), {OdDb3PointAngularDimension::desc()});
  attach(s_angDimPE[2], OdDbObjectContextAngDimPE::desc(), {OdDbArcDimension::desc()});
}
void odDbAttachRotDimObjectContext()
{
  // Rotated dimensions use the aligned extension class, and so its data class, through a separate
  // instance and holder.
  attach(s_rotDimPE, OdDbObjectContextAlDimPE::desc(), {OdDbRotatedDimension::desc()});
}
void odDbAttachDmDimObjectContext()
{
  attach(s_dmDimPE, OdDbObjectContextDmDimPE::desc(), {OdDbDiametricDimension::desc()});
}
void odDbAttachOrdDimObjectContext()
{
  attach(s_ordDimPE, OdDbObjectContextOrdDimPE::desc(), {OdDbOrdinateDimension::desc()});
}
void odDbAttachRaDimObjectContext() { attach(s_raDimPE, OdDbObjectContextRaDimPE::desc(), {OdDbRadialDimension::desc()}); }
void odDbAttachRaDimLrgObjectContext()
{
  attach(s_raDimLrgPE, OdDbObjectContextRaDimLrgPE::desc(), {OdDbRadialDimensionLarge::desc()});
}

// Each line mirrors one attach call above, with the same holder and class. An entity extension
// added there needs its line here too, or it stays attached after the module stops.
void odDbDetachEntityObjectContexts()
{
  detach(s_hatchPE, {OdDbHatch::desc()});
  detach(s_leaderPE, {OdDbLeader::desc()});
  detach(s_contextMLeaderPE, {OdDbMLeader::desc()});
  detach(s_fcfPE, {OdDbFcf::desc()});
  detach(s_alDimPE, {OdDbAlignedDimension::desc()});
  detach(s_angDimPE[0], {OdDb2LineAngularDimension::desc()});
  detach(s_angDimPE[1], {OdDb3PointAngularDimension::desc()});
  detach(s_angDimPE[2], {OdDbArcDimension::desc()});
  detach(s_dmDimPE, {OdDbDiametricDimension::desc()});
  detach(s_ordDimPE, {OdDbOrdinateDimension::desc()});
  detach(s_raDimPE, {OdDbRadialDimension::desc()});
  detach(s_raDimLrgPE, {OdDbRadialDimensionLarge::desc()});
  detach(s_rotDimPE, {OdDbRotatedDimension::desc()});
}

void odDbDetachObjectContexts()
{
  // The default extension goes last, so until then an object whose own extension is already gone
  // still finds one that answers.
  odDbDetachEntityObjectContexts();
  detach(s_textPE, {OdDbText::desc(), OdDbAttribute::desc(), OdDbAttributeDefinition::desc()});
  detach(s_mtextPE, {OdDbMText::desc()});
  detach(s_blkRefPE, {OdDbBlockReference::desc()});
  detach(s_defaultPE, {OdDbObject::desc()});
}
