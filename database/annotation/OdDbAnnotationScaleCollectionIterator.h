// OdDbAnnotationScaleCollectionIterator: walks the drawing's scale list, answering an
// OdDbAnnotationScale for each entry that is a scale.
#pragma once
#include "database/core/database/OdDbObjectContextCollectionIterator.h"

class OdDbDictionaryIterator;

class OdDbAnnotationScaleCollectionIterator : public OdDbObjectContextCollectionIterator
{
public:
  KIT_RX_DECLARE(OdDbAnnotationScaleCollectionIterator);

  // Does nothing: a new iterator stands at the first entry. 0.
  OdResult start() override;
  bool next() override;
  // True also while no list is walked.
  bool done() const override;
  // Null when done or when the entry is not a scale.
  OdDbObjectContextPtr getContext() const override;

  // The walk over the scale list (one reference held).
  void setDictionaryIterator(OdDbDictionaryIterator* iterator);

protected:
  OdDbAnnotationScaleCollectionIterator();
  ~OdDbAnnotationScaleCollectionIterator() override;

private:
  OdSmartPtr<OdRxObject> m_pHolder;  // the OdDbDictionaryIterator
};
typedef OdSmartPtr<OdDbAnnotationScaleCollectionIterator> OdDbAnnotationScaleCollectionIteratorPtr;
