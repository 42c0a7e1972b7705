// OdDbStub: the per-handle record of a database that an object id points to.
#pragma once
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbObjectId.h"

#include <atomic>

class OdRxObject;
class OdDbDatabase;
class OdDbObject;

// Bits of the stub flag word.
enum OdDbStubFlags : OdUInt32
{
  kOdDbStubClosedModified = 0x1,
  kOdDbStubErased = 0x2,
  kOdDbStubDxfWritten = 0x20,
  // The same bit while a save converts the drawing (the write driver clears it before writing).
  kOdDbStubPreparedForSave = 0x20,
  kOdDbStubRedirected = 0x100,
  kOdDbStubNoLock = 0x200,
  kOdDbStubPinned = 0x400,
  // Marks of a block's entity chain walk at load: listed in the block, walked; cleared after it.
  kOdDbStubChainListed = 0x1000,
  kOdDbStubChainWalked = 0x2000,
  // An entity whose owner's chain a DWG save keeps until the entity is written.
  kOdDbStubChainKept = 0x8000,
  // A dictionary that the completion after a load has reached: it is completed once, however
  // many owners or entries lead to it again.
  kOdDbStubLoadCompleted = 0x4000,
  kOdDbStubFirstItem = 0x10000,
  kOdDbStubRedirectItem = 0x20000,
  kOdDbStubLastItem = 0x400000,
  kOdDbStubSingleItem = 0x800000,
  kOdDbStubPermanentlyErased = 0x10000000,
  kOdDbStubNotLoaded1 = 0x20000000,
  kOdDbStubAsRead = 0x40000000,
  kOdDbStubNotLoaded2 = 0x80000000,
  kOdDbStubErasedMask = 0x10000002,
};

// Databases by number, so that a stub names its database in the room beside its flags: a
// database takes a number when it is made (odDbAddStubDatabase, never 0) and gives it back
// at its end, after its stubs; 0 stands for no database. odDbStubNumberOf answers the number a
// database took (0 for null). A number out of use answers null.
OdUInt32 odDbAddStubDatabase(OdDbDatabase* database);
void odDbRemoveStubDatabase(OdUInt32 number);
OdUInt32 odDbStubNumberOf(const OdDbDatabase* database);

// The table behind the numbers: slots that never move, read without a lock and without a
// call (a stub asks for its database at every open and close); slot 0 stays null.
const OdUInt32 kOdDbStubDatabaseSlots = 65536;  // databases alive at once
extern std::atomic<OdDbDatabase*> g_odDbStubDatabases[kOdDbStubDatabaseSlots];
inline OdDbDatabase* odDbStubDatabase(OdUInt32 number)
{
  return number < kOdDbStubDatabaseSlots ? g_odDbStubDatabases[number].load(std::memory_order_acquire)
                                          : nullptr;
}

class OdDbStub
{
public:
  OdDbStub(OdDbDatabase* database, const OdDbHandle& handle);
  // Releases the object reference and frees the item nodes (item values are not freed).
  ~OdDbStub();
  OdDbStub(const OdDbStub&) = delete;
  OdDbStub& operator=(const OdDbStub&) = delete;

  OdUInt32 flags() const { return m_flags; }
  bool flagsSet(OdUInt32 mask) const { return (m_flags & mask) != 0; }
  void setFlags(OdUInt32 mask, bool on) { m_flags = on ? (m_flags | mask) : (m_flags & ~mask); }
  const OdDbHandle& handle() const { return m_handle; }
  // Borrowed; null when the stub has no object.
  OdRxObject* object() const { return m_pObject; }
  const OdDbObjectId& ownerId() const { return m_ownerId; }
  void setOwnerId(const OdDbObjectId& owner) { m_ownerId = owner; }
  OdDbDatabase* database() const { return odDbStubDatabase(m_database); }
  // The number its database took: equal numbers name the same database (0: none).
  OdUInt32 databaseNumber() const { return m_database; }
  // No object, or erased, or permanently erased.
  bool isErased() const { return !m_pObject || flagsSet(kOdDbStubErasedMask); }

  // Replaces the held object: a reference to the new one, a release of the old one.
  void setObjectPointer(OdRxObject* object);
  // Binds a (non-null) object: holds it, clears the erase flags and gives the object this
  // stub as its id and the stub's database as its database.
  void setObject(OdDbObject* object);
  // When others still hold the loaded object: it loses its id, extension dictionary and
  // database; then the stub lets it go.
  void detachObject();
  // One extra reference to the object and flag 0x400; the reverse; the flag.
  void pinObject();
  void unpinObject();
  bool isPinned() const { return flagsSet(kOdDbStubPinned); }
  // Sets 0x10000000 and detaches the object.
  void markPermanentlyErased();

  // Extension items: one per bit from 0x10000 to 0x400000; values are borrowed pointers.
  void setItem(OdUInt32 bit, void* value);
  // The item's value (null when absent); remove drops it.
  void* takeItem(OdUInt32 bit, bool remove);
  // The target of a redirected stub (one step), else this stub; null for a redirected
  // stub without target.
  OdDbStub* redirected();

private:
  struct ItemNode { void* value; ItemNode* next; };
  // The node of bit, or (when bit is absent) the node after which it would go.
  ItemNode* findItemNode(OdUInt32 bit) const;
  ItemNode* firstNode() const { return static_cast<ItemNode*>(itemSlot()); }
  // The single item value under 0x800000, else the first node; null without items. Few stubs
  // have items, so the slot lives in a table beside the stubs rather than in each of them.
  void* itemSlot() const;
  void setItemSlot(void* value);

  OdUInt32 m_flags = 0;
  OdUInt32 m_database;              // the database's number (no reference held)
  OdDbHandle m_handle;
  OdRxObject* m_pObject = nullptr;  // one reference held
  OdDbObjectId m_ownerId;
};
