// OdDbAnnotationScaleViewCollection: the drawing's scale list ("ACAD_SCALELIST") seen as the
// context collection "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION", whose contexts are
// OdDbAnnotationScaleView objects.
#pragma once
#include "database/core/database/OdDbObjectContextCollection.h"

class OdDbDatabase;
class OdDbAnnotationScaleViewCollectionImpl;

class OdDbAnnotationScaleViewCollection : public OdDbObjectContextCollection
{
public:
  KIT_RX_DECLARE(OdDbAnnotationScaleViewCollection);

  // Each operation answers as OdDbAnnotationScaleCollection's does, with view contexts; the
  // name is "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION".
  OdString name() const override;
  OdDbObjectContextPtr currentContext(const OdDbObject* requestingObject) const override;
  OdResult setCurrentContext(const OdDbObjectContext* context) override;
  OdResult addContext(const OdDbObjectContext* context) override;
  OdResult removeContext(const OdString& contextName) override;
  OdResult lockContext(const OdDbObjectContext* context) override;
  OdResult unlockContext() override;
  bool locked() const override;
  OdDbObjectContextPtr contextForId(const OdDbObjectId& id) const override;
  OdDbObjectContextPtr getContext(const OdString& contextName) const override;
  bool hasContext(const OdString& contextName) const override;
  OdDbObjectContextCollectionIteratorPtr newIterator() const override;

  // The drawing whose scale list the collection shows (borrowed).
  void setDatabase(OdDbDatabase* database);
  OdDbDatabase* database() const;

protected:
  OdDbAnnotationScaleViewCollection();
  ~OdDbAnnotationScaleViewCollection() override;

private:
  OdDbAnnotationScaleViewCollectionImpl* m_pImpl;  // owned
};
typedef OdSmartPtr<OdDbAnnotationScaleViewCollection> OdDbAnnotationScaleViewCollectionPtr;

// A new collection of the drawing, made through its class descriptor once the class is
// registered.
OdDbAnnotationScaleViewCollectionPtr odDbCreateAnnotationScaleViewCollection(OdDbDatabase* database);
