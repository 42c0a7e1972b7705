// OdDbLayerFilter: a block filter naming a set of layers, in the order added; the layer index
// serves it.
#pragma once
#include "database/entities/clip/OdDbFilter.h"
#include "runtime/OdString.h"

class OdDbLayerFilter : public OdDbFilter
{
public:
  KIT_RX_DECLARE(OdDbLayerFilter);

  // The layer index.
  OdRxClass* indexClass() const override;
  // True when every name is a layer of the drawing (of the filter's own drawing for null); a
  // filter without names is valid, one outside any drawing is not.
  bool isValid(OdDbDatabase* database = nullptr) const;

  // Appends the name; duplicates are kept (open for write).
  void addLayer(const OdString& name);
  // Removes the first name equal to the given one (letter case counts); false when none.
  bool removeLayer(const OdString& name);
  // Open for read; OdError eInvalidIndex outside the list.
  OdUInt32 layerCount() const;
  OdString layerAt(OdUInt32 index) const;

  // DWG: the count, then each name. DXF: 100 "AcDbLayerFilter", each name as an 8.
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbLayerFilter(OdDbObjectImpl* impl);
  ~OdDbLayerFilter() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLayerFilter> OdDbLayerFilterPtr;
