// OdRxStaticModule: a module linked into the library, counted but never deleted by
// release.
#pragma once
#include "runtime/OdAlloc.h"
#include "runtime/OdRxModule.h"

template <class T>
class OdRxStaticModule : public T
{
public:
  explicit OdRxStaticModule(const OdString& name) : m_nRefs(0), m_name(name) {}

  // Plain counting: modules are acquired and released on the thread of the kit.
  void addRef() override { ++m_nRefs; }
  void release() override { --m_nRefs; }
  OdInt32 numRefs() const override { return m_nRefs; }
  void* moduleHandle() const override { return nullptr; }
  void deleteModuleObject() override { delete this; }
  OdString moduleName() const override { return m_name; }

  // The entry function of the module for the static module table.
  static OdRxModule* createModule(const OdString& name) { return new OdRxStaticModule<T>(name); }

  KIT_HEAP_OPERATORS()

private:
  OdInt32 m_nRefs;
  OdString m_name;
};
