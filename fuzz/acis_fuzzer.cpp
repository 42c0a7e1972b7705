// Fuzz target of the ACIS reader and writer, SAT or SAB by MC_FUZZ_ACIS_SAB: the input is read
// as a data set (the SAB target puts the binary marker in front); what reads holds the
// round-trip property of acisRoundTrip.h; every B-rep walk ends and every face, edge and
// coedge hands out its geometry-library surface (with its derivatives), curve or pcurve; the
// first face copied alone, the model merged with itself and the model without its colours and
// materials walked.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/AcisFile.h"
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeSurface.h"
#include "modeler/acis/AcisSurfaceDerivatives.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/acis/OdIBrCoedge.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/acis/OdIBrVertex.h"
#include "tests/modeler/acis/acisRoundTrip.h"

namespace {

// A walk that must come back to first within the File's entity count.
template <class I, class Next>
void walk(const ACIS::File& file, I* first, Next next)
{
  I* cursor = nullptr;
  for (std::size_t steps = 0;; ++steps) {
    next(first, cursor);
    if (!cursor || cursor == first) return;
    if (steps > file.entityCount() + 1) std::abort();
  }
}

// Every topology entity's walks and geometry.
void walkBrep(const ACIS::File& file)
{
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    OdIBrEntity* e = file.brEntity(file.entityAt(std::int64_t(i)));
    if (auto* face = dynamic_cast<OdIBrFace*>(e)) {
      ACIS::SurfaceGeometry surface;
      face->surfaceGeometry(surface);
      if (OdGeSurface* ge = face->newBoundedSurface()) {
        // Its first derivatives in the middle of its parameter box.
        OdGeInterval u, v;
        ge->getEnvelope(u, v);
        const OdGePoint2d uv(u.isBounded() ? 0.5 * (u.lowerBound() + u.upperBound()) : 0.0,
                             v.isBounded() ? 0.5 * (v.lowerBound() + v.upperBound()) : 0.0);
        OdGePoint3d p;
        OdGeVector3d du, dv, normal;
        ACIS::surfaceDerivatives(*ge, uv, p, du, dv, normal);
        delete ge;
      }
      std::uint32_t colour = 0;
      face->trueColor(colour);
      OdIBrLoop* none = nullptr;
      if (OdIBrLoop* loop = face->nextLoop(nullptr, none)) walk(file, loop, [&](OdIBrLoop* f, OdIBrLoop*& c) { face->nextLoop(f, c); });
    } else if (auto* loop = dynamic_cast<OdIBrLoop*>(e)) {
      OdIBrCoedge* none = nullptr;
      if (OdIBrCoedge* coedge = loop->nextCoedge(nullptr, none)) {
        walk(file, coedge, [&](OdIBrCoedge* f, OdIBrCoedge*& c) { loop->nextCoedge(f, c); });
        delete loop->newCoedgeCurve(coedge->edge());
        delete loop->newCoedgePcurve(coedge->edge());
      }
      OdIBrVertex* noVertex = nullptr;
      if (OdIBrVertex* vertex = loop->nextVertex(nullptr, noVertex))
        walk(file, vertex, [&](OdIBrVertex* f, OdIBrVertex*& c) { loop->nextVertex(f, c); });
    } else if (auto* edge = dynamic_cast<OdIBrEdge*>(e)) {
      ACIS::CurveGeometry curve;
      edge->curveGeometry(curve);
      delete edge->newCurve();
      OdIBrCoedge* none = nullptr;
      if (OdIBrCoedge* coedge = edge->nextCoedge(nullptr, none))
        walk(file, coedge, [&](OdIBrCoedge* f, OdIBrCoedge*& c) { edge->nextCoedge(f, c); });
    } else if (auto* vertex = dynamic_cast<OdIBrVertex*>(e)) {
      const ACIS::Entity* v = file.entityAt(std::int64_t(i));
      if (auto* edge = dynamic_cast<OdIBrEdge*>(file.brEntity(v->ref[0])))
        walk(file, edge, [&](OdIBrEdge* f, OdIBrEdge*& c) { vertex->nextEdge(f, c); });
    }
  }
  if (OdIBrEntity* face = file.brEntityBySubNumber(1, 1))
    walk(file, static_cast<OdIBrFace*>(face), [&](OdIBrFace* f, OdIBrFace*& c) { file.nextFace(f, c); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  std::string input;
#if MC_FUZZ_ACIS_SAB
  input = "ACIS BinaryFile";
#endif
  input.append(reinterpret_cast<const char*>(data), size);
  ACIS::File file;
  std::uint32_t word = 0;
  if (!file.read(input.data(), input.size(), &word) || word == 0) return 0;
  file.classifyModel();
  // Written back and in other versions and formats, it reads again; split per body, every
  // part reads.
  const std::string fault = acisRoundTripFault(input);
  if (!fault.empty()) {
    std::fprintf(stderr, "round trip: %s\n", fault.c_str());
    std::abort();
  }
  walkBrep(file);
  // The first face alone, and the model twice (a damaged model may refuse either).
  std::unique_ptr<ACIS::File> face;
  if (file.extractFaceBySubNumber(1, 1, face)) walkBrep(*face);
  ACIS::File doubled;
  if (doubled.read(input.data(), input.size()) && doubled.merge({&file})) walkBrep(doubled);
  // Without its colours and materials, the model still holds the round-trip property.
  ACIS::File plain;
  if (plain.read(input.data(), input.size()) && plain.removeColours() && plain.removeMaterials()) {
    std::string bytes;
    if (plain.write(bytes, plain.isBinary() ? ACIS::File::kSab : 0u)) {
      const std::string edited = acisRoundTripFault(bytes);
      if (!edited.empty()) {
        std::fprintf(stderr, "round trip after removing attributes: %s\n", edited.c_str());
        std::abort();
      }
    }
    walkBrep(plain);
  }
  return 0;
}
