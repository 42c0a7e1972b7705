// The block-reference data of the drawing databases' accessor.
#include "graphics/gsdb/OdGsIndirectEntityDataForBlockRef.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeScale3d.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gsdb/OdGsDbObjectWalk.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"

namespace
{
OdDbBlockReferencePtr referenceOf(const OdRxObject* object)
{
  return OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbBlockReference>(object);
}

bool isGrid(const OdDbBlockReference* reference) { return dynamic_cast<const OdDbMInsertBlock*>(reference) != nullptr; }

// A count stored as 0 stands for 1, as does a negative one (the insert draws one cell for it).
OdUInt16 countOf(OdInt16 stored) { return stored < 1 ? OdUInt16(1) : OdUInt16(stored); }
}  // namespace

OdDbStub* OdGsIndirectEntityDataForBlockRef::blockTableRecordId(const OdRxObject* object) const
{
  OdDbBlockReferencePtr reference = referenceOf(object);
  return reference.isNull() ? nullptr : reference->blockTableRecord().stub();
}

OdGeMatrix3d OdGsIndirectEntityDataForBlockRef::blockTransform(const OdRxObject* object) const
{
  OdDbBlockReferencePtr reference = referenceOf(object);
  if (reference.isNull()) return OdGeMatrix3d::kIdentity;
  // A multiple insert draws by the transform as computed; a reference, as its draw places it:
  // an annotative one by the data of the current scale (as a viewport at that scale shows it),
  // another by its stored fields.
  if (isGrid(reference.get())) return reference->blockTransform();
  const OdDbBlockReferenceImpl* impl = readImpl(reference.get());
  return impl->placedBlockTransform(OdDbBlockReferenceImpl::currentContext(reference.get()).get());
}

OdGiIndirectEntityDataForBlockRef::AttribIteratorPtr OdGsIndirectEntityDataForBlockRef::newAttribIterator(
    const OdRxObject* object, bool skipErased) const
{
  OdDbBlockReferencePtr reference = referenceOf(object);
  if (reference.isNull()) return AttribIteratorPtr();
  return std::make_shared<OdGsDbObjectWalk<AttribIterator>>(reference->attributeIterator(true, skipErased),
                                                             skipErased);
}

std::unique_ptr<OdGiClipBoundary> OdGsIndirectEntityDataForBlockRef::clipBoundary(const OdRxObject* object,
                                                                                 bool plot) const
{
  OdDbBlockReferencePtr reference = referenceOf(object);
  if (reference.isNull()) return nullptr;
  const OdDbBlockReferenceImpl* impl = readImpl(reference.get());
  // A reference to an external drawing that is not there draws its stand-in unclipped.
  if (!isGrid(reference.get())) {
    OdDbBlockTableRecordPtr block = impl->openBlock(OdDbObject::kForRead);
    if (!block.isNull() && !OdDbBlockReferenceImpl::clipsBlock(block.get())) return nullptr;
  }
  // The reference's own walk of its clip chain, strict about the class of every link.
  std::unique_ptr<OdGiClipBoundary> boundary(new OdGiClipBoundary());
  if (!impl->drawnClipBoundary(reference.get(), *boundary, plot, true)) return nullptr;
  return boundary;
}

bool OdGsIndirectEntityDataForBlockRef::drawsAsData(const OdRxObject* object) const
{
  OdDbBlockReferencePtr reference = referenceOf(object);
  return !reference.isNull() && readImpl(reference.get())->drawsAlikeInViewports(reference.get());
}

void OdGsIndirectEntityDataForBlockRef::arrayParams(const OdRxObject* object, double& rowSpacing,
                                                    double& columnSpacing, OdUInt16& rows, OdUInt16& columns) const
{
  OdDbMInsertBlockPtr grid = OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbMInsertBlock>(object);
  if (grid.isNull()) return;
  const OdGeScale3d scale = grid->scaleFactors();
  rowSpacing = grid->rowSpacing() / scale.sy;
  columnSpacing = grid->columnSpacing() / scale.sx;
  rows = countOf(grid->rowCount());
  columns = countOf(grid->columnCount());
}
