// OdCommonDeviceProps: the property dictionary base of the output devices: asked for
// `properties`, a device answers itself as a dictionary of its settings. It holds the five
// settings every output device shares; the devices add their own properties after them.
#pragma once
#include "graphics/devices/bitmap/OdRxDispatchDictionary.h"

class OdCommonDeviceProps : public OdRxDispatchDictionary
{
public:
  OdRxDictionary* propertyDescriptors() const override;
  // Puts "DoubleBufferEnabled", "DrawSelection", "DrawDragging", "BlocksCache" and
  // "EnableMultithread" into the table, in this order; a device class adds its own after them.
  virtual void fillPropertyDescriptors(OdRxDictionary* table) const;

  bool drawSelection() const { return m_bDrawSelection; }
  void setDrawSelection(bool on) { m_bDrawSelection = on; }
  bool doubleBufferEnabled() const { return m_bDoubleBufferEnabled; }
  void setDoubleBufferEnabled(bool on) { m_bDoubleBufferEnabled = on; }
  bool drawDragging() const { return m_bDrawDragging; }
  void setDrawDragging(bool on) { m_bDrawDragging = on; }
  bool blocksCache() const { return m_bBlocksCache; }
  void setBlocksCache(bool on) { m_bBlocksCache = on; }
  bool enableMultithread() const { return m_bEnableMultithread; }
  void setEnableMultithread(bool on) { m_bEnableMultithread = on; }

protected:
  // The class's table: made on the first call, filled by this object's fillPropertyDescriptors.
  OdRxDictionary* tableOf(OdRxDictionaryPtr& table) const;

private:
  bool m_bDrawSelection = false;
  bool m_bDoubleBufferEnabled = true;
  bool m_bDrawDragging = false;
  bool m_bBlocksCache = false;
  bool m_bEnableMultithread = false;
};
