// OdDbIdBuffer: a plain list of object ids (the same id may come more than once, null and
// erased ids included), walked with its iterator. A block's "ACAD_UNLOAD" entry in files of
// R14 and older is one.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxObject.h"

class OdDbIdBufferIterator;
typedef OdSmartPtr<OdDbIdBufferIterator> OdDbIdBufferIteratorPtr;

class OdDbIdBuffer : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbIdBuffer);

  // The length of the list (open for read).
  OdUInt32 numIds() const;
  // A new iterator at the first id (open for read).
  OdDbIdBufferIteratorPtr newIterator() const;
  // Appends the id; nothing is checked (open for write).
  void addId(const OdDbObjectId& id);
  // Empties the list and clears the leading byte (open for write).
  void removeAll();

  // The leading byte, the count and the ids as soft pointers. A file keeps the ids that are
  // not erased; other filers carry every entry.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // 100 "AcDbIdBuffer" and one 330 per entry; other groups are skipped on reading.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbIdBuffer(OdDbObjectImpl* impl);
  ~OdDbIdBuffer() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbIdBuffer> OdDbIdBufferPtr;

// A walk over an id buffer's list. It holds the buffer (a counted reference), not its open
// state: each call checks that the buffer is open as it needs.
class OdDbIdBufferIterator : public OdRxObject
{
public:
  virtual void start() = 0;
  // True when the position is not below the buffer's count.
  virtual bool done() const = 0;
  virtual void next() = 0;
  // The id at the position; OdError eInvalidIndex past the end.
  virtual OdDbObjectId id() const = 0;
  // From the first id to the first equal to the given one: true there; false and done when
  // there is none.
  virtual bool seek(const OdDbObjectId& id) = 0;
  // Removes the id at the position, which then names the following id (buffer open for
  // write; OdError eInvalidIndex past the end).
  virtual void removeCurrentId() = 0;
};
