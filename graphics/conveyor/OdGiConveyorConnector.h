// OdGiConveyorConnector: a re-wiring joint that several producers feed and that forwards to one
// destination: every source always sends straight into the connector's destination.
#pragma once
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdGiConveyorConnector : public OdGiConveyorInput, public OdGiConveyorOutput
{
public:
  OdGiConveyorConnector();
  void addSource(OdGiConveyorOutput& sourceNode) override;
  // The first equal entry goes; the source keeps its current destination.
  void removeSource(OdGiConveyorOutput& sourceNode) override;
  void setDestination(OdGiConveyorGeometry& destGeometry) override;
  OdGiConveyorGeometry& destination() override { return *m_pDestGeom; }

private:
  OdArray<OdGiConveyorOutput*, OdMemoryAllocator<OdGiConveyorOutput*>> m_sources;   // not owned
  OdGiConveyorGeometry* m_pDestGeom;   // never null
};
