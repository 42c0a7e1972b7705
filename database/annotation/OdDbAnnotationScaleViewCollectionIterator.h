// OdDbAnnotationScaleViewCollectionIterator: the iterator of the view collection; it walks the
// same scale list and answers OdDbAnnotationScale objects, as the scale collection's does.
#pragma once
#include "database/core/database/OdDbObjectContextCollectionIterator.h"

class OdDbDictionaryIterator;

class OdDbAnnotationScaleViewCollectionIterator : public OdDbObjectContextCollectionIterator
{
public:
  KIT_RX_DECLARE(OdDbAnnotationScaleViewCollectionIterator);

  OdResult start() override;
  bool next() override;
  bool done() const override;
  OdDbObjectContextPtr getContext() const override;

  void setDictionaryIterator(OdDbDictionaryIterator* iterator);

protected:
  OdDbAnnotationScaleViewCollectionIterator();
  ~OdDbAnnotationScaleViewCollectionIterator() override;

private:
  OdSmartPtr<OdRxObject> m_pHolder;  // the OdDbDictionaryIterator
};
typedef OdSmartPtr<OdDbAnnotationScaleViewCollectionIterator> OdDbAnnotationScaleViewCollectionIteratorPtr;
