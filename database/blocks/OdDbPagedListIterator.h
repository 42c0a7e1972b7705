// OdDbPagedListIterator: what the walks over a container's paged list share: the list (the
// container's, or a copy of its own shared with its clones), the position by page and index,
// making, cloning, and moving to an end or by one element. Self is the walk's own class.
// A walk made by createWalking goes over the container's list itself while the list stays
// as it was; when the list is about to change, the walk takes a copy of it (shared with the
// other walks of the list) and goes on from the same place in the copy.
#pragma once
#include <memory>

#include "database/blocks/OdDbObjectIterator.h"
#include "runtime/OdError.h"
#include "runtime/OdLinkedArray.h"
#include "runtime/OdRxObjectImpl.h"

template <class T, class Self>
class OdDbPagedListIterator : public OdDbObjectIterator, public OdLinkedArray<T>::Walk
{
public:
  typedef OdLinkedArray<T> List;

  ~OdDbPagedListIterator() override
  {
    if (m_walking) m_list->endWalk(this);
  }

  // A new walk over the list, not positioned (done until started); OdError eNullObjectPointer
  // for no list.
  static OdSmartPtr<Self> create(const List* list)
  {
    if (!list) throw OdError(eNullObjectPointer);
    OdSmartPtr<Self> it = OdRxObjectImpl<Self, OdDbObjectIterator>::createObject();
    it->m_list = list;
    return it;
  }
  // A walk over its own copy of the list (shared with its clones), for walks during which
  // the container may change.
  static OdSmartPtr<Self> createOverCopy(const List& list)
  {
    std::shared_ptr<const List> copy = std::make_shared<const List>(list);
    OdSmartPtr<Self> it = create(copy.get());
    it->m_copy = copy;
    return it;
  }
  // A walk over the list itself when it is longer than a page (until it changes), else over
  // a copy: a short list copies for less than the register costs.
  static OdSmartPtr<Self> createWalking(const List& list)
  {
    if (list.size() <= list.pageSize()) return createOverCopy(list);
    OdSmartPtr<Self> it = create(&list);
    it->walk();
    return it;
  }
  bool done() const override { return !m_at.valid(); }
  OdRxObjectPtr clone() const override
  {
    OdSmartPtr<Self> copy = create(m_list);
    copy->m_copy = m_copy;
    copy->m_at = m_at;
    copy->m_skipsErased = this->m_skipsErased;
    if (m_walking) copy->walk();
    return OdRxObjectPtr(copy.get());
  }
  // The list is about to change: the same place in the copy of it as it was.
  void freeze(const std::shared_ptr<const List>& copy) override
  {
    typename List::Position at = copy->start();
    if (m_at.page()) {
      OdUInt32 before = 0;
      for (const typename List::Page* page = m_list->firstPage(); page && page != m_at.page(); page = page->m_next)
        before += page->m_count;
      const OdUInt32 index = m_at.index();
      if (index > m_at.page()->m_count) {
        at.backward();  // before the first element
      } else {
        at.forward(before + index);
      }
    } else {
      at = typename List::Position();
    }
    m_walking = false;
    m_copy = copy;
    m_list = copy.get();
    m_at = at;
  }

protected:
  // On the first or the last element; nothing for an empty list.
  void moveToEnd(bool atBeginning)
  {
    if (m_list->isEmpty()) return;
    if (atBeginning) {
      m_at = m_list->start();
    } else {
      m_at = m_list->finish();
      m_at.backward();
    }
  }
  void moveOne(bool forward)
  {
    if (forward) {
      m_at.forward();
    } else {
      m_at.backward();
    }
  }

  std::shared_ptr<const List> m_copy;
  const List* m_list = nullptr;
  typename List::Position m_at;
  // Registered as a walk over m_list itself.
  bool m_walking = false;

private:
  void walk()
  {
    m_list->startWalk(this);
    m_walking = true;
  }
};
