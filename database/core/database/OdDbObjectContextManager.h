// OdDbObjectContextManager: the object context collections of one drawing (the annotation
// scales and the annotation-scale view collection), registered and found by name.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdDbDatabase;

// A named collection of object contexts of one drawing. The concrete collections derive
// from it; the base answers its name and its drawing.
class OdDbObjectContextCollection : public OdRxObject
{
public:
  virtual OdString name() const = 0;
  // Borrowed; null once the drawing has gone.
  virtual OdDbDatabase* database() const = 0;
};
typedef OdSmartPtr<OdDbObjectContextCollection> OdDbObjectContextCollectionPtr;

// A collection that carries only its name and drawing: what a drawing registers under the
// standard names while no class fills them.
OdDbObjectContextCollectionPtr odDbNewNamedContextCollection(const OdString& name, OdDbDatabase* database);

// The standard collection names.
extern const OdChar* const kOdDbAnnotationScalesCollection;      // "ACDB_ANNOTATIONSCALES"
extern const OdChar* const kOdDbAnnotationScaleViewCollection;   // "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"

class OdDbObjectContextManager : public OdRxObject
{
public:
  // Holds the collection under the name (case-sensitive). False, and nothing changes, for a
  // null collection, an empty name or a name already registered.
  bool registerContextCollection(const OdString& name, OdDbObjectContextCollection* collection);
  // False when nothing is registered under the name.
  bool unregisterContextCollection(const OdString& name);
  // The collection of that name (borrowed), or null.
  OdDbObjectContextCollection* contextCollection(const OdString& name) const;
  OdUInt32 numCollections() const { return m_names.size(); }

private:
  int indexOf(const OdString& name) const;
  OdArray<OdString> m_names;
  OdArray<OdDbObjectContextCollectionPtr> m_collections;
};
typedef OdSmartPtr<OdDbObjectContextManager> OdDbObjectContextManagerPtr;

// A new manager of a drawing with its two standard collections registered.
OdDbObjectContextManagerPtr odDbNewObjectContextManager(OdDbDatabase* database);
