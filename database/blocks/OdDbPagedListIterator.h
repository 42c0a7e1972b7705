// OdDbPagedListIterator: what the walks over a container's paged list share: the list (the
// container's, or a copy of its own shared with its clones), the position by page and index,
// making, cloning, and moving to an end or by one element. Self is the walk's own class.
#pragma once
#include <memory>

#include "database/blocks/OdDbObjectIterator.h"
#include "runtime/OdError.h"
#include "runtime/OdLinkedArray.h"
#include "runtime/OdRxObjectImpl.h"

template <class T, class Self>
class OdDbPagedListIterator : public OdDbObjectIterator
{
public:
  typedef OdLinkedArray<T> List;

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
  bool done() const override { return !m_at.valid(); }
  OdRxObjectPtr clone() const override
  {
    OdSmartPtr<Self> copy = create(m_list);
    copy->m_copy = m_copy;
    copy->m_at = m_at;
    return OdRxObjectPtr(copy.get());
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
};
