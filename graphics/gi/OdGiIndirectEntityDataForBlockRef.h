// OdGiIndirectEntityDataForBlockRef: what the graphics system asks about a block reference.
// The reference argument is the reference or a drawable that stands for it.
#pragma once
#include <memory>
#include "graphics/gi/OdGiIndirectEntityDataBase.h"
#include "runtime/OdSmartPtr.h"

class OdDbStub;
class OdGeMatrix3d;
class OdGiDrawable;
class OdRxObject;
struct OdGiClipBoundary;

class OdGiIndirectEntityDataForBlockRef : public OdGiIndirectEntityDataBase
{
public:
  // A walk over the reference's attributes.
  class AttribIterator
  {
  public:
    virtual ~AttribIterator() = default;
    // Back to the first attribute (erased ones skipped when the walk was made so).
    virtual void start() = 0;
    virtual bool done() const = 0;
    virtual void step() = 0;
    virtual OdDbStub* objectId() const = 0;
    // The current attribute opened for read (not an erased one), null when it does not open.
    virtual OdSmartPtr<OdGiDrawable> object() const = 0;
  };
  typedef std::shared_ptr<AttribIterator> AttribIteratorPtr;

  // The inserted block (null for no reference).
  virtual OdDbStub* blockTableRecordId(const OdRxObject* reference) const = 0;
  // The reference's transform from block to world coordinates (the identity for none).
  virtual OdGeMatrix3d blockTransform(const OdRxObject* reference) const = 0;
  // The reference's attributes (null for no reference).
  virtual AttribIteratorPtr newAttribIterator(const OdRxObject* reference, bool skipErased = true) const = 0;
  // The boundary of the reference's enabled clip, the frame drawn as a plot or display asks;
  // null without a clip, with a disabled one, or where the reference's draw clips nothing (a
  // boundary that would keep the wrong side or bounds nothing). A clip chain entry of a wrong
  // class raises the wrong-class error.
  virtual std::unique_ptr<OdGiClipBoundary> clipBoundary(const OdRxObject* reference, bool plot) const = 0;
  // The reference's own draw is this data's, alike in every viewport: the block's entities
  // under blockTransform, clipped by clipBoundary, then the attributes (false: it draws by rules
  // of its own, the stand-in of an external reference whose drawing is not there among them, or
  // the data cannot tell).
  virtual bool drawsAsData(const OdRxObject*) const { return false; }
};
