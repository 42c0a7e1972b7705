// OdDbObjectContextManager: the object context collections of one drawing (the annotation
// scales and the annotation-scale view collection), registered and found by name.
#pragma once
#include "database/core/database/OdDbObjectContextCollection.h"
#include "runtime/OdArray.h"

class OdDbDatabase;

// The standard collection names.
extern const OdChar* const kOdDbAnnotationScalesCollection;      // "ACDB_ANNOTATIONSCALES"
extern const OdChar* const kOdDbAnnotationScaleViewCollection;   // "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"

class OdDbObjectContextManager : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbObjectContextManager);

  // Holds the collection under the name (case-sensitive); a name already registered keeps its
  // collection. 0 in both cases; 5 (invalid input) for an empty name or a null collection.
  OdResult registerContextCollection(const OdString& name, OdDbObjectContextCollection* collection);
  // Drops the collection of the name; 26 (key not found) when there is none.
  OdResult unregisterContextCollection(const OdString& name);
  // The collection of that name (borrowed), or null.
  OdDbObjectContextCollection* contextCollection(const OdString& name) const;
  OdUInt32 numCollections() const { return m_names.size(); }

protected:
  OdDbObjectContextManager();
  ~OdDbObjectContextManager() override;

private:
  // The index of the first name not below the name (names in ordinal order).
  OdUInt32 lowerBound(const OdString& name) const;
  OdArray<OdString> m_names;
  OdArray<OdDbObjectContextCollectionPtr> m_collections;  // one reference each
};
typedef OdSmartPtr<OdDbObjectContextManager> OdDbObjectContextManagerPtr;

// A new manager of a drawing with its two standard collections registered, the annotation
// scales first.
OdDbObjectContextManagerPtr odDbNewObjectContextManager(OdDbDatabase* database);
