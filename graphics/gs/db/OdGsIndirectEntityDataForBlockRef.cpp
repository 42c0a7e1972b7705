// The block-reference data of the drawing databases' accessor.
#include "graphics/gs/db/OdGsIndirectEntityDataForBlockRef.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/objects/OdDbDictionary.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeScale3d.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gs/db/OdGsDbObjectWalk.h"
#include "graphics/gs/db/OdGsIndirectEntityAccessorForDbDatabase.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Answers questions about a block reference by first resolving the passed object to its database
// object and then reading that. The single-reference queries go through referenceOf, while
// arrayParams asks for the multiple insert class instead. An object that does not resolve gives a
// neutral answer: a null id, the identity transform, a null iterator or boundary, or untouched
// outputs. Nothing is kept between calls, so each query resolves the object anew.
OdDbBlockReferencePtr referenceOf(const OdRxObject* object)
{
  return OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbBlockReference>(object);
}

// The entry of the dictionary, opened for read (null when missing or when it does not open).
OdDbObjectPtr entryOf(const OdDbDictionary* dictionary, const OdChar* key)
{
  return dictionary->getAt(OdString(key)).openObject(OdDbObject::kForRead);
}

// The object as T; another class raises the wrong-class error.
template <class T>
OdSmartPtr<T> asClass(const OdDbObjectPtr& object)
{
  // The object must not be null, because the error path reads its class; clipBoundary tests each
  // opened object before it passes it here.
  OdSmartPtr<T> typed = T::castFrom(object.get());
  if (typed.isNull()) throw OdError_NotThatKindOfClass(object->isA(), T::desc());
  return typed;
}

// A count stored as 0 stands for 1.
OdUInt16 countOf(OdInt16 stored) { return stored == 0 ? OdUInt16(1) : OdUInt16(stored); }
}  // namespace

OdDbStub* OdGsIndirectEntityDataForBlockRef::blockTableRecordId(const OdRxObject* object) const
{
  OdDbBlockReferencePtr reference = referenceOf(object);
  return reference.isNull() ? nullptr : reference->blockTableRecord().stub();
}

OdGeMatrix3d OdGsIndirectEntityDataForBlockRef::blockTransform(const OdRxObject* object) const
{
  OdDbBlockReferencePtr reference = referenceOf(object);
  return reference.isNull() ? OdGeMatrix3d::kIdentity : reference->blockTransform();
}

OdGiIndirectEntityDataForBlockRef::AttribIteratorPtr OdGsIndirectEntityDataForBlockRef::newAttribIterator(
    const OdRxObject* object, bool skipErased) const
{
  OdDbBlockReferencePtr reference = referenceOf(object);
  if (reference.isNull()) return AttribIteratorPtr();
  // The flag goes both to the database iterator and to the walk around it, so the two agree on
  // whether erased attributes are passed over.
  return std::make_shared<OdGsDbObjectWalk<AttribIterator>>(reference->attributeIterator(true, skipErased),
                                                             skipErased);
}

std::unique_ptr<OdGiClipBoundary> OdGsIndirectEntityDataForBlockRef::clipBoundary(const OdRxObject* object,
                                                                                 bool plot) const
{
  OdDbBlockReferencePtr reference = referenceOf(object);
  // A missing link anywhere in the dictionary chain means there is no clip and gives null, while
  // an entry of the wrong class raises an error through asClass.
  if (reference.isNull() || reference->extensionDictionary().isNull()) return nullptr;
  OdDbObjectPtr extension = reference->extensionDictionary().openObject(OdDbObject::kForRead);
  if (extension.isNull()) return nullptr;
  OdDbObjectPtr filters = entryOf(asClass<OdDbDictionary>(extension).get(), OD_T("ACAD_FILTER"));
  if (filters.isNull()) return nullptr;
  OdDbObjectPtr spatial = entryOf(asClass<OdDbDictionary>(filters).get(), OD_T("SPATIAL"));
  if (spatial.isNull()) return nullptr;
  OdDbSpatialFilterPtr filter = asClass<OdDbSpatialFilter>(spatial);
  // A filter that is present but switched off gives the same null as no filter, so callers need
  // not tell the two apart.
  if (!filter->isClipEnabled()) return nullptr;
  std::unique_ptr<OdGiClipBoundary> boundary(new OdGiClipBoundary());
  bool enabled = false;
  filter->fillClipBoundary(*boundary, enabled, plot);
  return boundary;
}

void OdGsIndirectEntityDataForBlockRef::arrayParams(const OdRxObject* object, double& rowSpacing,
                                                    double& columnSpacing, OdUInt16& rows, OdUInt16& columns) const
{
  OdDbMInsertBlockPtr grid = OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbMInsertBlock>(object);
  if (grid.isNull()) return;
  // The stored spacings are divided by the insert's scale, rows by the y factor and columns by the
  // x factor: a row spacing of 10 with a y scale of 2 gives 5, which the block's scaling brings
  // back to 10.
  const OdGeScale3d scale = grid->scaleFactors();
  rowSpacing = grid->rowSpacing() / scale.sy;
  columnSpacing = grid->columnSpacing() / scale.sx;
  rows = countOf(grid->rowCount());
  columns = countOf(grid->columnCount());
}
