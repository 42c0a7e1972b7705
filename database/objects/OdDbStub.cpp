// OdDbStub: object reference, flags and the ordered extension items of a stub.
#include "database/objects/OdDbStub.h"
#include "runtime/OdRxObject.h"

#include "database/objects/OdDbSideTable.h"
#include "runtime/OdError.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace
{
// Keeps a stub's object reference and its extension items, and hands out the numbers by which
// stubs name their databases. The flag word says which items exist and in which form: a lone item
// sits directly in the stub's slot of a side table, while two or more form a linked list ordered
// by bit. The nodes do not store their bit, so flags and list must change together.
const unsigned kItemBits = 0xFF0000;  // the item bits and the single-item bit
// The item slots of the stubs that have items.
OdDbSideTable<OdDbStub, void*>& itemSlots()
{
  static OdDbSideTable<OdDbStub, void*>* const slots = new OdDbSideTable<OdDbStub, void*>();
  return *slots;
}
}  // namespace

// Zero at load (static storage), so reads need not wait for a local static's start-up check.
std::atomic<OdDbDatabase*> g_odDbStubDatabases[kOdDbStubDatabaseSlots];

namespace
{
// Numbers given back are given out again.
class StubDatabases
{
public:
  OdUInt32 add(OdDbDatabase* database)
  {
    std::lock_guard<std::mutex> hold(m_lock);
    OdUInt32 number;
    // The number given back last goes out first: after 1, 2, 3 are taken and 2 is returned, the
    // next database gets 2. Stubs holding a number must therefore be gone before it is returned.
    if (!m_free.empty()) {
      number = m_free.back();
      m_free.pop_back();
    } else {
      if (m_next == kOdDbStubDatabaseSlots) throw OdError(eOutOfMemory);
      number = m_next++;
    }
    g_odDbStubDatabases[number].store(database, std::memory_order_release);
    return number;
  }
  void remove(OdUInt32 number)
  {
    if (!number || number >= kOdDbStubDatabaseSlots) return;
    std::lock_guard<std::mutex> hold(m_lock);
    // A number never given out or already returned is ignored; pushed twice, it would later go to
    // two databases.
    if (number >= m_next || !g_odDbStubDatabases[number].load(std::memory_order_relaxed)) return;
    g_odDbStubDatabases[number].store(nullptr, std::memory_order_release);
    m_free.push_back(number);
  }

private:
  std::mutex m_lock;
  std::vector<OdUInt32> m_free;
  OdUInt32 m_next = 1;  // 0 stands for none
};

// Made once and never freed: stubs may outlive the static objects at exit.
StubDatabases& stubDatabases()
{
  static StubDatabases* const databases = new StubDatabases();
  return *databases;
}
}  // namespace

OdUInt32 odDbAddStubDatabase(OdDbDatabase* database) { return stubDatabases().add(database); }
void odDbRemoveStubDatabase(OdUInt32 number) { stubDatabases().remove(number); }

OdDbStub::OdDbStub(OdDbDatabase* database, const OdDbHandle& handle)
    : m_database(odDbStubNumberOf(database)), m_handle(handle)
{
}

OdDbStub::~OdDbStub()
{
  setObjectPointer(nullptr);
  if (!flagsSet(kItemBits)) return;
  if (!flagsSet(kOdDbStubSingleItem)) {
    ItemNode* node = firstNode();
    while (node) {
      ItemNode* next = node->next;
      delete node;
      node = next;
    }
  }
  // The side table is keyed by the stub's address, so the entry has to go before that memory
  // serves another stub.
  setItemSlot(nullptr);
}

void* OdDbStub::itemSlot() const { return flagsSet(kItemBits) ? itemSlots().find(this, nullptr) : nullptr; }

void OdDbStub::setItemSlot(void* value)
{
  if (value) itemSlots().set(this, value);
  else itemSlots().erase(this);
}

void OdDbStub::setObjectPointer(OdRxObject* object)
{
  if (object == m_pObject) return;
  if (object) object->addRef();
  OdRxObject* old = m_pObject;
  m_pObject = object;
  // Released last, when the stub already points to the new object, because the release may destroy
  // the old one.
  if (old) old->release();
}

// Steps one node for each lower bit that is set. With 0x10000 and 0x40000 present, 0x40000 gives
// the second node; the absent 0x20000 gives the first, after which it would go.
OdDbStub::ItemNode* OdDbStub::findItemNode(OdUInt32 bit) const
{
  ItemNode* node = firstNode();
  ItemNode* behind = nullptr;
  for (OdUInt32 c = kOdDbStubFirstItem; c < bit; c <<= 1) {
    if (flagsSet(c) && node) {
      behind = node;
      node = node->next;
    }
  }
  return flagsSet(bit) ? node : behind;
}

void OdDbStub::setItem(OdUInt32 bit, void* value)
{
  if (flagsSet(bit)) {
    if (flagsSet(kOdDbStubSingleItem)) setItemSlot(value);
    else findItemNode(bit)->value = value;
    return;
  }
  if (!flagsSet(kOdDbStubSingleItem) && !itemSlot()) {
    setItemSlot(value);
    setFlags(kOdDbStubSingleItem | bit, true);
    return;
  }
  if (flagsSet(kOdDbStubSingleItem)) {
    // The lone value becomes the first node. It is read while its flags still stand, as itemSlot
    // answers null without them.
    setItemSlot(new ItemNode{itemSlot(), nullptr});
    setFlags(kOdDbStubSingleItem, false);
  }
  // The new bit is still clear here, so this is the node to insert after, or null for the front.
  ItemNode* behind = findItemNode(bit);
  ItemNode* node = new ItemNode{value, nullptr};
  if (behind) {
    node->next = behind->next;
    behind->next = node;
  } else {
    node->next = firstNode();
    setItemSlot(node);
  }
  setFlags(bit, true);
}

void* OdDbStub::takeItem(OdUInt32 bit, bool remove)
{
  if (!flagsSet(bit)) return nullptr;
  if (flagsSet(kOdDbStubSingleItem)) {
    void* value = itemSlot();
    if (remove) {
      setItemSlot(nullptr);
      setFlags(bit | kOdDbStubSingleItem, false);
    }
    return value;
  }
  ItemNode* node = findItemNode(bit);
  void* value = node->value;
  if (remove) {
    ItemNode* first = firstNode();
    if (first == node) {
      first = node->next;
      setItemSlot(first);
    } else {
      ItemNode* behind = first;
      while (behind->next != node) behind = behind->next;
      behind->next = node->next;
    }
    delete node;
    setFlags(bit, false);
    // One node left goes back to the lone form, so a list has at least two nodes between calls.
    if (first && !first->next) {
      setItemSlot(first->value);
      delete first;
      setFlags(kOdDbStubSingleItem, true);
    }
  }
  return value;
}

OdDbStub* OdDbStub::redirected()
{
  if (!flagsSet(kOdDbStubRedirected)) return this;
  return static_cast<OdDbStub*>(takeItem(kOdDbStubRedirectItem, false));
}

void OdDbStub::pinObject()
{
  if (isPinned() || !m_pObject) return;
  m_pObject->addRef();
  setFlags(kOdDbStubPinned, true);
}

void OdDbStub::unpinObject()
{
  if (!isPinned()) return;
  setFlags(kOdDbStubPinned, false);
  if (m_pObject) m_pObject->release();
}
