// wrFaceTable: one entry per face of the shaded pass, with its surface wrapper.
#include "modeler/brep/mesh/wrFaceTable.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"

// Holds one entry per face and owns the surface wrappers through raw pointers, so both destruction
// and a rebuild go through clear(). build() fills the entries and the map from model face to index
// together, and findFace() relies on the two agreeing.
wrFaceTable::~wrFaceTable() { clear(); }

void wrFaceTable::clear()
{
  for (OdUInt32 i = 0; i < m_entries.length(); ++i) {
    // Entries of faces without a surface hold null here, which delete ignores.
    delete m_entries[i].surface;
    m_entries[i].surface = nullptr;
  }
  m_entries.clear();
  m_index.clear();
}

void wrFaceTable::build(const OdBrBrep& brep, const wrRenderParams& params)
{
  clear();
  OdBrBrepFaceTraverser faces;
  // A failure here leaves the table empty, since the old contents are already gone.
  if (faces.setBrep(brep) != odbrOK) return;
  OdUInt32 count = 0;
  for (; !faces.done(); faces.next()) ++count;
  m_entries.resize(count);
  OdBrBrepFaceTraverser walk;
  walk.setBrep(brep);
  OdGeNurbCurve2d scratch;  // each edge's pcurve in turn
  for (OdUInt32 j = 0; j < count && !walk.done(); ++j, walk.next()) {
    const OdBrFace face = walk.getFace();
    wrSurface* surface = createSurfaceWrapper(face);
    // The skipped face keeps its slot, so later indices still match the traversal: if the second
    // of three faces has no surface, the third is still at index 2.
    if (!surface) continue;
    wrFaceEntry& entry = m_entries[j];
    // Stored before anything else can throw, so that the table deletes it.
    entry.surface = surface;
    entry.face = face;
    surface->reversed = face.isSameSenseAsSurface();
    surface->wireMode = false;
    surface->context = const_cast<wrRenderParams*>(&params);
    entry.pcurvesUsable = facePcurvesUsable(face, surface->geSurface(), scratch);
    // emplace keeps the existing index when the same model face turns up again.
    m_index.emplace(face.modelEntity(), j);
  }
}

bool wrFaceTable::findFace(const OdBrFace& face, OdUInt32& index) const
{
  if (face.isNull()) return false;
  const auto found = m_index.find(face.modelEntity());
  // The key alone does not decide; the stored handle must also equal the one asked for.
  if (found != m_index.end() && m_entries[found->second].face.isEqualTo(&face)) {
    index = found->second;
    return true;
  }
  return false;
}
