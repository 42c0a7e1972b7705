// OdGiVariantTableContainer: the elements of a table variant, in the order their keys were
// first added; keys are unique within a table and compare exactly (case-sensitive).
#pragma once
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/gi/OdGiVariantTableElem.h"

class OdGiVariantTableContainer;
typedef OdSmartPtr<OdGiVariantTableContainer> OdGiVariantTableContainerPtr;

class OdGiVariantTableContainer : public OdRxObject, public OdArray<OdGiVariantTableElem>
{
public:
  KIT_RX_DECLARE(OdGiVariantTableContainer);
  // The index of the first element with the key, or -1.
  int find(const OdString& key) const;
};
