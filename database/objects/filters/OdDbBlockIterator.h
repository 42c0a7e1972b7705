// Block iterators: the ids of a block's entities one by one. The plain iterator walks the
// block's entity list; a filtered iterator walks what a filter admits and is made by the index
// that serves the filter (the layer index for a layer filter).
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

class OdDbBlockTableRecord;
class OdDbFilter;

class OdDbBlockIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbBlockIterator);

  // To the first entity (start again at any time).
  virtual void start() = 0;
  // One entity on; the id there (null once the entities are exhausted).
  virtual OdDbObjectId next() = 0;
  virtual OdDbObjectId currentId() const = 0;
  // To the id: true when found.
  virtual bool seek(const OdDbObjectId& id) = 0;
};
typedef OdSmartPtr<OdDbBlockIterator> OdDbBlockIteratorPtr;

class OdDbFilteredBlockIterator : public OdDbBlockIterator
{
public:
  KIT_RX_DECLARE(OdDbFilteredBlockIterator);

  // The share of the block's entities the walk is expected to hand out.
  virtual double hitEstimate() const = 0;
  // Whether the filter admits the entity.
  virtual bool admits(const OdDbObjectId& id) const = 0;
  virtual bool usesBuffers() const { return false; }
  virtual void bufferId(const OdDbObjectId&) {}
};
typedef OdSmartPtr<OdDbFilteredBlockIterator> OdDbFilteredBlockIteratorPtr;

// A walk over the block's entities that are not erased, in the block's order (not draw order);
// seek is not supported (false). The iterator keeps the block alive; call start first.
OdDbBlockIteratorPtr newBlockIterator(const OdDbBlockTableRecord* block);
// The iterator of the index that serves the one filter given, over the block: null for more
// than one filter (filters are not combined) and when the index cannot serve the filter. A
// block without such an index gets a temporary one, rebuilt from the block. A null block or
// filter raises OdError eNullObjectPointer, an empty list eInvalidInput.
OdDbFilteredBlockIteratorPtr newFilteredIterator(const OdDbBlockTableRecord* block,
                                                 const OdArray<const OdDbFilter*>& filters);
