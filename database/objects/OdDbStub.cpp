// OdDbStub: object reference, flags and the ordered extension items of a stub.
#include "database/objects/OdDbStub.h"
#include "runtime/OdRxObject.h"

#include "database/objects/OdDbSideTable.h"

namespace
{
const unsigned kItemBits = 0xFF0000;  // the item bits and the single-item bit
// The item slots of the stubs that have items.
OdDbSideTable<OdDbStub, void*>& itemSlots()
{
  static OdDbSideTable<OdDbStub, void*>* const slots = new OdDbSideTable<OdDbStub, void*>();
  return *slots;
}
}  // namespace

OdDbStub::OdDbStub(OdDbDatabase* database, const OdDbHandle& handle) : m_handle(handle), m_pDatabase(database) {}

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
  if (old) old->release();
}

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
    setItemSlot(new ItemNode{itemSlot(), nullptr});
    setFlags(kOdDbStubSingleItem, false);
  }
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
