// The common settings of the output devices.
#include "graphics/devices/bitmap/OdCommonDeviceProps.h"

// Fills the table on first use and returns the same one afterwards. The fill is a virtual call, so
// the caller's static must belong to the class that overrides it.
OdRxDictionary* OdCommonDeviceProps::tableOf(OdRxDictionaryPtr& table) const
{
  if (table.isNull()) {
    table = OdRxDictionary::createObject();
    // One table serves all devices of a class, which is why the accessors receive the device as an
    // argument and hold no device themselves.
    fillPropertyDescriptors(table.get());
  }
  return table.get();
}

OdRxDictionary* OdCommonDeviceProps::propertyDescriptors() const
{
  // Used by devices that add no properties; a derived class with more overrides this method to
  // supply its own static.
  static OdRxDictionaryPtr s_table;
  return tableOf(s_table);
}

void OdCommonDeviceProps::fillPropertyDescriptors(OdRxDictionary* table) const
{
  typedef OdCommonDeviceProps D;
  // Derived classes call this method first and then add their own entries to the same table.
  odAddPropDesc<D>(table, u"DoubleBufferEnabled", [](const D& d) { return odBoxBool(d.doubleBufferEnabled()); },
                   [](D& d, const OdRxObject* v) { d.setDoubleBufferEnabled(odUnboxBool(v)); });
  odAddPropDesc<D>(table, u"DrawSelection", [](const D& d) { return odBoxBool(d.drawSelection()); },
                   [](D& d, const OdRxObject* v) { d.setDrawSelection(odUnboxBool(v)); });
  odAddPropDesc<D>(table, u"DrawDragging", [](const D& d) { return odBoxBool(d.drawDragging()); },
                   [](D& d, const OdRxObject* v) { d.setDrawDragging(odUnboxBool(v)); });
  odAddPropDesc<D>(table, u"BlocksCache", [](const D& d) { return odBoxBool(d.blocksCache()); },
                   [](D& d, const OdRxObject* v) { d.setBlocksCache(odUnboxBool(v)); });
  odAddPropDesc<D>(table, u"EnableMultithread", [](const D& d) { return odBoxBool(d.enableMultithread()); },
                   [](D& d, const OdRxObject* v) { d.setEnableMultithread(odUnboxBool(v)); });
}
