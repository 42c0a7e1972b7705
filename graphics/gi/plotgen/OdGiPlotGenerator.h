// OdGiPlotGenerator: the conveyor stage that makes geometry look as a plot style prints it, in
// output (device) space: lines get the plot style's lineweight as filled polygons with line-end
// and line-join shapes, the plot style's own linetype (one of 30 built-in patterns scaled to the
// output resolution), and closed areas its fill pattern. Everything is first broken down into
// polylines and polygons. Disabled, the stage is out of the chain.
#pragma once
#include "geometry/OdGeArrays.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdPsPlotStyleValues;

class OdGiPlotGenerator : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiPlotGenerator);

  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  virtual void enable(bool enabled) = 0;
  virtual bool enabled() const = 0;
  // Dots per inch of the output; 48 at construction.
  virtual double resolution() const = 0;
  // Rebuilds the fill patterns. OdError eInvalidInput for a value that is not finite and positive.
  virtual void setResolution(double dotsPerInch) = 0;
  // The plot style in force from now on; its lineweight is taken to output units by the
  // drawing context's lineweight scale, or by the resolution. OdError eInvalidIndex for a
  // linetype above 31.
  virtual void setPlotStyle(const OdPsPlotStyleValues& plotStyle) = 0;
  // The plot style's lineweight in output units (negative: none).
  virtual double lineweight() const = 0;
};
typedef OdSmartPtr<OdGiPlotGenerator> OdGiPlotGeneratorPtr;

// The built-in linetype of a plot style (1 to 30), lengths in hundredths of an inch at 100 dots
// per inch: dashes positive, gaps negative, dots 0. Index 0 is solid (no elements). False for an
// index outside 0 to 30.
bool odGiPlotStyleLinetype(int index, OdGeDoubleArray& elements);
