// wrRenderCache: keeping and replaying the face meshes of the shaded pass.
#include "modeler/brep/render/wrRenderCache.h"
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiSubEntityTraits.h"

void wrRenderCacheElement::draw(OdGiCommonDraw& context) const
{
  if (triangles.empty()) return;
  OdGiSubEntityTraits& traits = context.subEntityTraits();
  const OdCmEntityColor previous = traits.trueColor();
  const OdGiFillType previousFill = traits.fillType();
  if (hasColor) traits.setTrueColor(color);
  traits.setFillType(kOdGiFillAlways);
  traits.setSelectionMarker(marker);
  std::vector<OdInt32> faces;
  faces.reserve(triangles.size() / 3 * 4);
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) faces.insert(faces.end(), {3, triangles[i], triangles[i + 1], triangles[i + 2]});
  // Only the sides on the face's boundary (those of one triangle) are lines of the body: a view
  // that draws a shell's edges (hidden line, shaded with wires) shows the face's outline.
  std::unordered_map<std::uint64_t, int> uses;
  auto sideKey = [&](std::size_t i, int k) {
    const OdInt32 a = triangles[i + std::size_t(k)], b = triangles[i + std::size_t((k + 1) % 3)];
    return (std::uint64_t(std::uint32_t(std::max(a, b))) << 32) | std::uint32_t(std::min(a, b));
  };
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    for (int k = 0; k < 3; ++k) ++uses[sideKey(i, k)];
  std::vector<OdUInt8> visibility(triangles.size(), OdUInt8(kOdGiInvisible));
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    for (int k = 0; k < 3; ++k)
      if (uses[sideKey(i, k)] == 1) visibility[i + std::size_t(k)] = OdUInt8(kOdGiVisible);
  OdGiEdgeData edges;
  edges.setVisibility(visibility.data());
  context.geometry().shell(OdInt32(points.size()), points.data(), OdInt32(faces.size()), faces.data(), &edges, nullptr, nullptr);
  traits.setFillType(previousFill);
  if (hasColor) traits.setTrueColor(previous);
}

bool wrRenderCache::replay(const wrRenderParams& current, OdGiCommonDraw* context)
{
  if (current == params && !elements.empty()) {
    if (context) {
      const bool placed = !transform.isEqualTo(OdGeMatrix3d(), OdGeTolerance{1e-10, 1e-10});
      if (placed) context->geometry().pushModelTransform(transform);
      for (const wrRenderCacheElement& element : elements) element.draw(*context);
      if (placed) context->geometry().popModelTransform();
    }
    return true;
  }
  elements.clear();
  transform.setToIdentity();
  return false;
}
