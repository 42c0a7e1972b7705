// Test helpers of the shaded pass's face pipeline: an ACIS body with its B-rep, the face table
// and edge pre-pass of a B-rep, and the signed (u,v) area of a loop of nodes.
#pragma once
#include <memory>
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/mesh/stLoop.h"
#include "modeler/brep/mesh/wrBrepEdgeSamples.h"
#include "modeler/brep/mesh/wrFaceTable.h"
#include "modeler/brep/mesh/wrRenderParams.h"

struct BrepTestBody
{
  ACIS::File file;
  OdBrBrep brep;
  BrepTestBody() { brep.attachModel(&file); }
};

// The face table of a B-rep and, when asked, the edge pre-pass over it (ok: its result).
struct BrepPrePass
{
  wrRenderParams params;
  wrFaceTable faces;
  OdGePoint3dArray vertices;
  std::unique_ptr<wrBrepEdgeSamples> samples;
  bool ok = false;
  explicit BrepPrePass(const OdBrBrep& brep, const wrRenderParams& p = wrRenderParams(), bool collect = true)
      : params(p)
  {
    faces.build(brep, params);
    samples.reset(new wrBrepEdgeSamples(vertices));
    if (collect) ok = samples->collect(brep, faces, params, nullptr);
  }
};

// The signed area the loop's nodes enclose in (u,v), counter-clockwise positive; a repeated
// closing node adds nothing.
inline double brepUvArea(const stLoop& loop)
{
  double twice = 0.0;
  for (OdUInt32 i = 0; i < loop.length(); ++i) {
    const stNode* a = loop.nodes[i];
    const stNode* b = loop.nodes[(i + 1) % loop.length()];
    twice += a->u * b->v - b->u * a->v;
  }
  return twice / 2.0;
}
