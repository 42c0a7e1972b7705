// OdGiConveyorEntryPoint: where a producer starts a chain; it calls the operations of its
// destination directly.
#pragma once
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"

class OdGiConveyorEntryPoint : public OdGiConveyorOutput
{
public:
  OdGiConveyorEntryPoint() = default;
  explicit OdGiConveyorEntryPoint(OdGiConveyorGeometry& destination) : m_pDestGeom(&destination) {}
  void setDestination(OdGiConveyorGeometry& destGeometry) override { m_pDestGeom = &destGeometry; }
  OdGiConveyorGeometry& destination() override { return *m_pDestGeom; }

private:
  OdGiConveyorGeometry* m_pDestGeom = &OdGiEmptyGeometry::kVoid();   // never null
};
