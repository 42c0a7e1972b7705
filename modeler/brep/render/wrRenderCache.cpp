// wrRenderCache: keeping and replaying the face meshes of the shaded pass.
#include "modeler/brep/render/wrRenderCache.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiSubEntityTraits.h"

void wrRenderCacheElement::draw(OdGiCommonDraw& context) const
{
  if (triangles.empty()) return;
  OdGiSubEntityTraits& traits = context.subEntityTraits();
  const OdCmEntityColor previous = traits.trueColor();
  if (hasColor) traits.setTrueColor(color);
  traits.setSelectionMarker(marker);
  std::vector<OdInt32> faces;
  faces.reserve(triangles.size() / 3 * 4);
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) faces.insert(faces.end(), {3, triangles[i], triangles[i + 1], triangles[i + 2]});
  context.geometry().shell(OdInt32(points.size()), points.data(), OdInt32(faces.size()), faces.data(), nullptr, nullptr, nullptr);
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
