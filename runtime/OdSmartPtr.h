// OdSmartPtr: holds one reference to a reference-counted kit object.
#pragma once

class OdRxObject;
class OdRxClass;

// Marker of the constructor that takes over a reference without adding one.
enum OdRxObjMod { kOdRxObjAttach };

// Queried cast used by the converting forms: null for a null object, else the
// object's interface for the class with a reference added. Throws
// OdError_NotThatKindOfClass when the object lacks the interface.
OdRxObject* odRxQueryInterfaceChecked(const OdRxObject* object, const OdRxClass* cls);

template <class T>
class OdSmartPtr
{
public:
  OdSmartPtr() noexcept : m_pObject(nullptr) {}
  OdSmartPtr(const T* object) : m_pObject(const_cast<T*>(object)) { addRefHeld(); }
  // Takes over the reference that a creation function or queryProtocol returned.
  OdSmartPtr(const T* object, OdRxObjMod) noexcept : m_pObject(const_cast<T*>(object)) {}
  OdSmartPtr(const OdSmartPtr& other) : m_pObject(other.m_pObject) { addRefHeld(); }
  OdSmartPtr(OdSmartPtr&& other) noexcept : m_pObject(other.m_pObject) { other.m_pObject = nullptr; }
  // From a smart pointer to another interface: a checked, queried cast.
  template <class U>
  OdSmartPtr(const OdSmartPtr<U>& other) : m_pObject(nullptr)
  {
    assignQueried(other.get());
  }
  ~OdSmartPtr() { release(); }

  OdSmartPtr& operator=(const OdSmartPtr& other)
  {
    assignRaw(other.m_pObject);
    return *this;
  }
  OdSmartPtr& operator=(OdSmartPtr&& other) noexcept
  {
    if (this != &other) {
      T* old = m_pObject;
      m_pObject = other.m_pObject;
      other.m_pObject = nullptr;
      if (old) old->release();
    }
    return *this;
  }
  OdSmartPtr& operator=(const T* object)
  {
    assignRaw(object);
    return *this;
  }
  template <class U>
  OdSmartPtr& operator=(const OdSmartPtr<U>& other)
  {
    assignQueriedFrom(other.get());
    return *this;
  }

  // Holds the object with a reference added; the old object is released after the
  // new one is referenced, so assigning the held pointer keeps it alive.
  void assignRaw(const T* object)
  {
    T* fresh = const_cast<T*>(object);
    if (fresh) fresh->addRef();
    T* old = m_pObject;
    m_pObject = fresh;
    if (old) old->release();
  }
  // Queried cast of an object into a null pointer; see odRxQueryInterfaceChecked.
  template <class U>
  void assignQueried(const U* object)
  {
    m_pObject = static_cast<T*>(odRxQueryInterfaceChecked(object, T::desc()));
  }
  template <class U>
  void assignQueriedFrom(const U* object)
  {
    T* fresh = static_cast<T*>(odRxQueryInterfaceChecked(object, T::desc()));
    T* old = m_pObject;
    m_pObject = fresh;
    if (old) old->release();
  }
  // Releases the held object and stores a pointer without adding a reference.
  void attach(const T* object)
  {
    T* old = m_pObject;
    m_pObject = const_cast<T*>(object);
    if (old) old->release();
  }
  void release()
  {
    if (m_pObject) {
      T* old = m_pObject;
      m_pObject = nullptr;
      old->release();
    }
  }
  // Returns the raw pointer with its reference and clears this pointer.
  T* detach() noexcept
  {
    T* object = m_pObject;
    m_pObject = nullptr;
    return object;
  }
  void addRefHeld() const
  {
    if (m_pObject) m_pObject->addRef();
  }

  T* get() const noexcept { return m_pObject; }
  T* operator->() const noexcept { return m_pObject; }
  T& operator*() const noexcept { return *m_pObject; }
  operator T*() const noexcept { return m_pObject; }
  bool isNull() const noexcept { return m_pObject == nullptr; }

private:
  T* m_pObject;
};

typedef OdSmartPtr<OdRxObject> OdRxObjectPtr;
