// OdDbAnnotationScaleCollection: the drawing's scale list ("ACAD_SCALELIST") seen as the
// context collection "ACDB_ANNOTATIONSCALES", whose contexts are OdDbAnnotationScale objects.
#pragma once
#include "database/core/database/OdDbObjectContextCollection.h"

class OdDbDatabase;
class OdDbAnnotationScaleCollectionImpl;

class OdDbAnnotationScaleCollection : public OdDbObjectContextCollection
{
public:
  KIT_RX_DECLARE(OdDbAnnotationScaleCollection);

  // "ACDB_ANNOTATIONSCALES".
  OdString name() const override;
  // The cached context, else the asking object's database's CANNOSCALE (the collection's own
  // database when the object has none), cached from then on.
  OdDbObjectContextPtr currentContext(const OdDbObject* requestingObject) const override;
  // 5 for a null or unnamed context, 26 when no scale has its name; else caches a new context
  // of that name (CANNOSCALE stays).
  OdResult setCurrentContext(const OdDbObjectContext* context) override;
  // A new scale of the context's name and units in the scale list (nothing when the name is
  // there already); 5 for a null, unnamed or foreign-class context.
  OdResult addContext(const OdDbObjectContext* context) override;
  // Takes the first scale of the name out of the list (the scale is not erased); 26 when none.
  OdResult removeContext(const OdString& contextName) override;
  // Locking is not supported: 3, 3, and locked.
  OdResult lockContext(const OdDbObjectContext* context) override;
  OdResult unlockContext() override;
  bool locked() const override;
  // A new context for a valid id (not checked to be a scale); null otherwise.
  OdDbObjectContextPtr contextForId(const OdDbObjectId& id) const override;
  // The first scale of the name (a proxy of a scale restored first), as a new context.
  OdDbObjectContextPtr getContext(const OdString& contextName) const override;
  // Whether a scale of the list has the name; an entry that is not a scale raises
  // OdError_NotThatKindOfClass.
  bool hasContext(const OdString& contextName) const override;
  OdDbObjectContextCollectionIteratorPtr newIterator() const override;

  // The drawing whose scale list the collection shows (borrowed).
  void setDatabase(OdDbDatabase* database);
  OdDbDatabase* database() const;

protected:
  OdDbAnnotationScaleCollection();
  ~OdDbAnnotationScaleCollection() override;

private:
  OdDbAnnotationScaleCollectionImpl* m_pImpl;  // owned
};
typedef OdSmartPtr<OdDbAnnotationScaleCollection> OdDbAnnotationScaleCollectionPtr;

// A new collection of the drawing, made through its class descriptor once the class is
// registered.
OdDbAnnotationScaleCollectionPtr odDbCreateAnnotationScaleCollection(OdDbDatabase* database);
