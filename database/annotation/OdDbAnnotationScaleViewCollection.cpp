// The annotation-scale view collection: the scale collection's behaviour with view contexts.
#include "database/annotation/OdDbAnnotationScaleViewCollection.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbAnnotationScaleCollectionImpl.h"
#include "database/annotation/OdDbAnnotationScaleViewCollectionIterator.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

OdRxClass* OdDbAnnotationScaleViewCollectionImpl::contextClass() const { return OdDbAnnotationScaleView::desc(); }

KIT_RX_DEFINE_DYNAMIC(OdDbAnnotationScaleViewCollection, OdDbObjectContextCollection)
OD_DB_SCALE_COLLECTION_MEMBERS(OdDbAnnotationScaleViewCollection, OdDbAnnotationScaleViewCollectionImpl,
                               OdDbAnnotationScaleViewCollectionIterator,
                               OD_T("ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"))

KIT_RX_DEFINE_DYNAMIC(OdDbAnnotationScaleViewCollectionIterator, OdDbObjectContextCollectionIterator)
OD_DB_SCALE_ITERATOR_MEMBERS(OdDbAnnotationScaleViewCollectionIterator)

OdDbAnnotationScaleViewCollectionPtr odDbCreateAnnotationScaleViewCollection(OdDbDatabase* database)
{
  // A drawing made before the database module has registered its classes still gets its
  // collection, made by the class's own constructor.
  OdRxClass* cls = OdDbAnnotationScaleViewCollection::desc();
  OdDbAnnotationScaleViewCollectionPtr collection =
      cls ? OdDbAnnotationScaleViewCollection::castFrom(cls->createInstance().get()) : OdDbAnnotationScaleViewCollection::createObject();
  if (collection.isNull()) throw OdError(eNotInitializedYet);
  collection->setDatabase(database);
  return collection;
}
