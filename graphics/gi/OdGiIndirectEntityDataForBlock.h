// OdGiIndirectEntityDataForBlock: what the graphics system asks about a block record. The
// block argument is the record or a drawable that stands for it.
#pragma once
#include <memory>
#include "graphics/gi/OdGiIndirectEntityDataBase.h"
#include "runtime/OdSmartPtr.h"

class OdDbStub;
class OdGiDrawable;
class OdRxObject;

class OdGiIndirectEntityDataForBlock : public OdGiIndirectEntityDataBase
{
public:
  // A walk over the block's entities.
  class ObjectIterator
  {
  public:
    virtual ~ObjectIterator() = default;
    // Back to the first entity (erased ones skipped when the walk was made so).
    virtual void start() = 0;
    virtual bool done() const = 0;
    virtual void step() = 0;
    virtual OdDbStub* objectId() const = 0;
    // The current entity opened for read (not an erased one), null when it does not open.
    virtual OdSmartPtr<OdGiDrawable> object() const = 0;
  };
  typedef std::shared_ptr<ObjectIterator> ObjectIteratorPtr;

  // The block depends on an external reference (a "BLOCK|NAME" record).
  virtual bool isDependent(const OdRxObject* block) const = 0;
  // Loads the drawing of an attached or overlaid reference that was never loaded (nor failed,
  // unloaded, missing or resolved); nothing otherwise.
  virtual void loadXref(const OdRxObject* block) const = 0;
  // The block is an attached external reference.
  virtual bool isFromXrefAttach(const OdRxObject* block) const = 0;
  // The drawing the reference stands for (null for an ordinary block; not counted).
  virtual OdRxObject* xrefDatabase(const OdRxObject* block) const = 0;
  // The block's entities from the first in the block's order (null for no block).
  virtual ObjectIteratorPtr newObjectIterator(const OdRxObject* block, bool skipErased = true) const = 0;
  // The block is a layout's block.
  virtual bool isLayout(const OdRxObject* block) const = 0;
};
