// The simple GDI device: the base device joined with the GDI output stage.
#include "graphics/devices/gdi/ExGsGDISimpleVectorizeDevice.h"
#include <vector>

// Views send geometry into m_input, which hands it to the output stage this object inherits; the
// plot generator, once made, is another source of m_input.
ExGsGDISimpleVectorizeDevice::ExGsGDISimpleVectorizeDevice() { m_input.setDestination(gdiGeometry()); }

ExGsGDISimpleVectorizeDevice::~ExGsGDISimpleVectorizeDevice()
{
  // Unhooked while both ends still exist, since m_input is a member and dies with the device.
  if (!m_pPlotGenerator.isNull()) m_input.removeSource(m_pPlotGenerator->output());
}

OdGiPlotGenerator& ExGsGDISimpleVectorizeDevice::plotGenerator()
{
  if (m_pPlotGenerator.isNull()) {
    m_pPlotGenerator = OdGiPlotGenerator::createObject();
    m_input.addSource(m_pPlotGenerator->output());
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.5);
    m_pPlotGenerator->setDeviation(deviations);
  }
  return *m_pPlotGenerator;
}

void ExGsGDISimpleVectorizeDevice::onSize(const OdGsDeviceRect& outputRect)
{
  setOutputRect(outputRect);
  OdGsBaseVectorizeDevice::onSize(outputRect);
}

bool ExGsGDISimpleVectorizeDevice::setBackgroundColor(OdUInt32 color)
{
  return OdGsBaseVectorizeDevice::setBackgroundColor(color & 0xFFFFFF);
}

void ExGsGDISimpleVectorizeDevice::setLogicalPalette(const OdUInt32* colors, int count)
{
  // Null colours or a count of zero or less give an empty vector, passed on as null and 0.
  std::vector<OdUInt32> cleared(colors && count > 0 ? colors : nullptr, colors && count > 0 ? colors + count : nullptr);
  for (OdUInt32& c : cleared) c &= 0xFFFFFF;
  OdGsBaseVectorizeDevice::setLogicalPalette(cleared.empty() ? nullptr : cleared.data(), int(cleared.size()));
  // The stage takes the palette as the base stored it. The cap matters because the count has 16
  // bits: 65536 would wrap to 0.
  const OdArray<OdUInt32>& stored = logicalPalette();
  setPalette(stored.empty() ? nullptr : stored.getPtr(), OdUInt16(std::min<OdUInt32>(stored.size(), 0xFFFF)));
}
