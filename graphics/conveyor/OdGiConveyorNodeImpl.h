// OdGiConveyorNodeImpl: the standard implementation of a conveyor stage: one input, one output,
// any number of sources, and a bypass while the stage has nothing to do (its sources then feed
// its destination directly).
#pragma once
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "runtime/OdArray.h"

// The wiring shared by every stage.
class OdGiConveyorNodeWiring : public OdGiConveyorInput, public OdGiConveyorOutput
{
public:
  OdGiConveyorNodeWiring();
  // Sources are added without a duplicate check.
  void addSource(OdGiConveyorOutput& sourceNode) override;
  // The first equal entry goes and the source is pointed at the empty geometry.
  void removeSource(OdGiConveyorOutput& sourceNode) override;
  void setDestination(OdGiConveyorGeometry& destGeometry) override;
  OdGiConveyorGeometry& destination() override { return *m_pDestGeom; }

  // Stores the destination without rewiring the sources.
  void setDestinationGeometry(OdGiConveyorGeometry& destGeometry) { m_pDestGeom = &destGeometry; }
  void setDrawContext(OdGiConveyorContext* drawContext) { m_pDrawCtx = drawContext; }
  OdGiConveyorContext* drawContext() const { return m_pDrawCtx; }
  // Rewires every source to the input geometry, or to the destination when there is none. A stage
  // calls it when its decision changes.
  void updateLinks();

protected:
  // The geometry the sources must feed: the stage's own while it has work, else null (bypass).
  virtual OdGiConveyorGeometry* inputGeometry() = 0;
  OdGiConveyorGeometry& destGeometry() const { return *m_pDestGeom; }

private:
  OdGiConveyorGeometry* target();

  OdArray<OdGiConveyorOutput*, OdMemoryAllocator<OdGiConveyorOutput*>> m_sources;   // not owned
  OdGiConveyorContext* m_pDrawCtx = nullptr;
  OdGiConveyorGeometry* m_pDestGeom;   // never null
};

// A node class Interface (derived from OdGiConveyorNode) implemented by Impl.
template <class Interface>
class OdGiConveyorNodeImpl : public Interface, public OdGiConveyorNodeWiring
{
public:
  OdGiConveyorInput& input() override { return *this; }
  OdGiConveyorOutput& output() override { return *this; }
};
