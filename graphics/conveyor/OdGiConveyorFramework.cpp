// The conveyor framework: the empty geometry, the connector and the node wiring.
#include "graphics/conveyor/OdGiConveyorConnector.h"
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdGiConveyorNode, OdRxObject);

OdUInt32 OdGiConveyorContext::drawContextFlags() const { return 0; }

double OdGiConveyorContext::lineweightScale() const { return 0.0; }

bool OdGiConveyorContext::recordingToDevice(OdGeMatrix3d&) const { return false; }

OdGiEmptyGeometry& OdGiEmptyGeometry::kVoid()
{
  static OdGiEmptyGeometry s_void;
  return s_void;
}

// A source that already feeds the geometry is left alone: pointing it there again would walk
// the whole chain above it for nothing (every rewiring of a stage would cost the length of the
// chain, and building or tearing down a chain its square).
static void repoint(OdGiConveyorOutput& source, OdGiConveyorGeometry& to)
{
  if (&source.destination() != &to) source.setDestination(to);
}

OdGiConveyorConnector::OdGiConveyorConnector() : m_pDestGeom(&OdGiEmptyGeometry::kVoid()) {}

void OdGiConveyorConnector::addSource(OdGiConveyorOutput& sourceNode)
{
  m_sources.append(&sourceNode);
  sourceNode.setDestination(*m_pDestGeom);
}

void OdGiConveyorConnector::removeSource(OdGiConveyorOutput& sourceNode)
{
  for (OdUInt32 i = 0; i < m_sources.size(); ++i) {
    if (m_sources[i] == &sourceNode) {
      m_sources.removeAt(i);
      return;
    }
  }
}

void OdGiConveyorConnector::setDestination(OdGiConveyorGeometry& destGeometry)
{
  m_pDestGeom = &destGeometry;
  for (OdUInt32 i = 0; i < m_sources.size(); ++i) repoint(*m_sources[i], destGeometry);
}

OdGiConveyorNodeWiring::OdGiConveyorNodeWiring() : m_sources(1, 1), m_pDestGeom(&OdGiEmptyGeometry::kVoid()) {}

OdGiConveyorGeometry* OdGiConveyorNodeWiring::target()
{
  OdGiConveyorGeometry* own = inputGeometry();
  return own ? own : m_pDestGeom;
}

void OdGiConveyorNodeWiring::addSource(OdGiConveyorOutput& sourceNode)
{
  m_sources.append(&sourceNode);
  sourceNode.setDestination(*target());
}

void OdGiConveyorNodeWiring::removeSource(OdGiConveyorOutput& sourceNode)
{
  for (OdUInt32 i = 0; i < m_sources.size(); ++i) {
    if (m_sources[i] == &sourceNode) {
      m_sources.removeAt(i);
      sourceNode.setDestination(OdGiEmptyGeometry::kVoid());
      return;
    }
  }
}

void OdGiConveyorNodeWiring::setDestination(OdGiConveyorGeometry& destGeometry)
{
  m_pDestGeom = &destGeometry;
  updateLinks();
}

void OdGiConveyorNodeWiring::updateLinks()
{
  OdGiConveyorGeometry* to = target();
  for (OdUInt32 i = 0; i < m_sources.size(); ++i) repoint(*m_sources[i], *to);
}
