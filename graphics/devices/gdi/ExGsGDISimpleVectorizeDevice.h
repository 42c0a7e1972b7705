// ExGsGDISimpleVectorizeDevice: a vectorize device whose views draw through the GDI output stage
// it carries itself. Background and palette colours are kept as COLORREF values with their top
// byte cleared; the output rectangle goes to the stage with every resize.
#pragma once
#include "graphics/conveyor/OdGiConveyorConnector.h"
#include "graphics/devices/gdi/ExGiGDIGeometry.h"
#include "graphics/gi/plotgen/OdGiPlotGenerator.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"

class ExGsGDISimpleVectorizeDevice : public OdGsBaseVectorizeDevice, public ExGiGDIGeometry
{
public:
  ExGsGDISimpleVectorizeDevice();
  ~ExGsGDISimpleVectorizeDevice() override;

  void onSize(const OdGsDeviceRect& outputRect) override;
  bool setBackgroundColor(OdUInt32 color) override;
  void setLogicalPalette(const OdUInt32* colors, int count) override;
  // The views' device-coordinate output: the device's input, which feeds the output stage.
  OdGiConveyorGeometry& destGeometry() override { return m_input.destination(); }
  OdGiConveyorConnector& input() { return m_input; }
  ExGiGDIGeometry& gdiGeometry() { return *this; }
  // The stage that gives a plot its plot styles' lineweights, linetypes and fills, made on first
  // use: its output feeds the device's input; deviations of half a pixel.
  OdGiPlotGenerator& plotGenerator();

protected:
  OdGiConveyorConnector m_input;
  OdGiPlotGeneratorPtr m_pPlotGenerator;
};
