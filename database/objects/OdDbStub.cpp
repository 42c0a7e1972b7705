// OdDbStub: object reference, flags and the ordered extension items of a stub.
#include "database/objects/OdDbStub.h"
#include "runtime/OdRxObject.h"

OdDbStub::OdDbStub(OdDbDatabase* database, const OdDbHandle& handle) : m_handle(handle), m_pDatabase(database) {}

OdDbStub::~OdDbStub()
{
  setObjectPointer(nullptr);
  if (!flagsSet(kOdDbStubSingleItem)) {
    ItemNode* node = firstNode();
    while (node) {
      ItemNode* next = node->next;
      delete node;
      node = next;
    }
  }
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
    if (flagsSet(kOdDbStubSingleItem)) m_item = value;
    else findItemNode(bit)->value = value;
    return;
  }
  if (!flagsSet(kOdDbStubSingleItem) && !m_item) {
    m_item = value;
    setFlags(kOdDbStubSingleItem | bit, true);
    return;
  }
  if (flagsSet(kOdDbStubSingleItem)) {
    m_item = new ItemNode{m_item, nullptr};
    setFlags(kOdDbStubSingleItem, false);
  }
  ItemNode* behind = findItemNode(bit);
  ItemNode* node = new ItemNode{value, nullptr};
  if (behind) {
    node->next = behind->next;
    behind->next = node;
  } else {
    node->next = firstNode();
    m_item = node;
  }
  setFlags(bit, true);
}

void* OdDbStub::takeItem(OdUInt32 bit, bool remove)
{
  if (!flagsSet(bit)) return nullptr;
  if (flagsSet(kOdDbStubSingleItem)) {
    void* value = m_item;
    if (remove) {
      setFlags(bit | kOdDbStubSingleItem, false);
      m_item = nullptr;
    }
    return value;
  }
  ItemNode* node = findItemNode(bit);
  void* value = node->value;
  if (remove) {
    ItemNode** link = reinterpret_cast<ItemNode**>(&m_item);
    while (*link != node) link = &(*link)->next;
    *link = node->next;
    delete node;
    setFlags(bit, false);
    ItemNode* first = firstNode();
    if (first && !first->next) {
      m_item = first->value;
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
