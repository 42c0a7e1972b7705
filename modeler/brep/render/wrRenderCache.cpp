// wrRenderCache: keeping, replaying and outlining the face meshes of the shaded pass.
#include "modeler/brep/render/wrRenderCache.h"
#include <algorithm>
#include <cmath>
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "modeler/brep/render/wrModelTransformGuard.h"
#include "runtime/OdError_InvalidIndex.h"

// Sends cached face meshes to the graphics interfaces, as filled shells or as outlines that depend
// on the view. A replay checks the parameters, pushes the cache's placement, and has each element
// set its traits and emit its shell. Shells hide the silhouette sides; drawSilhouettes() draws
// those where the surface turns from the viewer, as separate lines. Both passes use the cache's
// transform, and a replay that fails empties the cache, which must then be filled again before
// either can draw.
void wrRenderCacheElement::emitShell(OdGiCommonDraw& context, std::vector<OdInt32>& faceList, std::vector<OdUInt8>& visibility) const
{
  edgeVisibility.unpack(visibility);
  toShellFaceList(faceList);
  if (faceList.empty()) return;
  for (OdUInt8& v : visibility)
    if (v == kEdgeSilhouette) v = OdUInt8(kOdGiInvisible);
  OdGiEdgeData edges;
  // The visibilities are handed over only when there is one for each triangle side.
  if (visibility.size() >= triangles.count()) edges.setVisibility(visibility.data());
  OdGiVertexData normals;
  const bool withNormals = !vertexNormals.empty() && vertexNormals.size() == vertices.size();
  if (withNormals) {
    normals.setNormals(vertexNormals.data());
    normals.setOrientationFlag(kOdGiCounterClockwise);
  }
  context.geometry().shell(OdInt32(vertices.size()), vertices.data(), OdInt32(faceList.size()), faceList.data(),
                           visibility.size() >= triangles.count() ? &edges : nullptr, nullptr, withNormals ? &normals : nullptr);
}

namespace
{
// Saves the traits' colour, fill, material and mapper and puts them back on every way out.
class wrElementTraitsGuard
{
public:
  explicit wrElementTraitsGuard(OdGiSubEntityTraits& traits)
      : m_traits(traits), m_color(traits.trueColor()), m_fill(traits.fillType()), m_material(traits.material()),
        m_hadMapper(traits.mapper() != nullptr)
  {
    if (m_hadMapper) m_mapper = *traits.mapper();
  }
  ~wrElementTraitsGuard()
  {
    m_traits.setTrueColor(m_color);
    m_traits.setFillType(m_fill);
    m_traits.setMaterial(m_material);
    // Where no mapper was set before, null takes the element's mapper off again.
    m_traits.setMapper(m_hadMapper ? &m_mapper : nullptr);
  }
  wrElementTraitsGuard(const wrElementTraitsGuard&) = delete;
  wrElementTraitsGuard& operator=(const wrElementTraitsGuard&) = delete;

private:
  OdGiSubEntityTraits& m_traits;
  OdCmEntityColor m_color;
  OdGiFillType m_fill;
  OdDbStub* m_material;
  bool m_hadMapper;
  OdGiMapperData m_mapper;
};
}  // namespace

void wrRenderCacheElement::draw(OdGiCommonDraw& context, std::vector<OdInt32>& faceList, std::vector<OdUInt8>& visibility,
                                const OdGeMatrix3d* placed) const
{
  if (triangles.count() == 0) return;
  OdGiSubEntityTraits& traits = context.subEntityTraits();
  const wrElementTraitsGuard saved(traits);
  if (hasColor) traits.setTrueColor(color);
  traits.setFillType(kOdGiFillAlways);
  if (mapper) {
    OdGiMapperData moved = *mapper;
    // The placement goes on a copy: applied to the stored mapper, it would add up with every
    // replay.
    if (placed) moved.transform.preMultBy(*placed);
    traits.setMapper(&moved);
  }
  traits.setMaterial(material);
  traits.setSelectionMarker(selectionMarker);
  emitShell(context, faceList, visibility);
}

bool wrRenderCache::replay(const wrRenderParams& current, OdGiCommonDraw* context)
{
  // An empty cache counts as a miss even when the parameters match. Without a context a hit draws
  // nothing and just reports that the meshes are still valid.
  if (current == params && !elements.empty()) {
    if (context) {
      const wrModelTransformGuard placed(transform, context->geometry());
      // A mapper follows the placement pushed for the meshes.
      const bool moved = !transform.isEqualTo(OdGeMatrix3d(), OdGeTolerance{1e-10, 1e-10});
      std::vector<OdInt32> faceList;
      std::vector<OdUInt8> visibility;
      for (const wrRenderCacheElement& element : elements) element.draw(*context, faceList, visibility, moved ? &transform : nullptr);
    }
    return true;
  }
  // Meshes made with other parameters are dropped together with their placement, so that neither
  // is mixed with the next meshing.
  elements.clear();
  transform.setToIdentity();
  return false;
}

void wrRenderCache::drawSilhouettes(OdGiViewportDraw& context)
{
  // The normals are the cache's own: the view direction is taken into the cache's coordinates
  // (from the world through the model transforms in force and the cache's placement), so that a
  // body turned by its placement or a block is outlined where it turns from the viewer.
  OdGeVector3d view = context.viewport().viewDirection();
  // This has to be read before the guard below pushes the placement; afterwards the placement
  // would be undone twice.
  view.transformBy(context.geometry().getWorldToModelTransform());
  OdGeMatrix3d toCache;
  if (transform.inverse(toCache, 1e-300)) view.transformBy(toCache);
  const wrModelTransformGuard placed(transform, context.geometry());
  OdGiSubEntityTraits& traits = context.subEntityTraits();
  const OdGeTolerance zero{1e-10, 1e-10};
  for (wrRenderCacheElement& element : elements) {
    if (element.neighbours.count() == 0 || element.edgeVisibility.size() == 0) continue;
    // The normals are worked out on first use and kept in the element for later views.
    if (element.faceNormals.empty()) element.computeFaceNormals();
    const std::size_t sides = element.triangles.count();
    for (std::size_t e = 0; e < sides; ++e) {
      if (element.edgeVisibility.at(e) != kEdgeSilhouette) continue;
      const std::size_t t = e / 3;
      // Neighbours are stored as the triangle's index plus one, with 0 for none: side 7 belongs to
      // triangle 2, and a value of 5 there means triangle 4.
      const OdUInt32 across = element.neighbours.at(e);
      // A side is met from both its triangles: it is drawn from the first.
      if (across == 0 || across - 1 < t) continue;
      auto normalOf = [&](std::size_t triangle) -> const OdGeVector3d& {
        // A single normal stands for the whole face, so both sides compare equal and no outline is
        // drawn inside it.
        if (element.faceNormals.size() == 1) return element.faceNormals[0];
        if (triangle >= element.faceNormals.size()) throw OdError_InvalidIndex();
        return element.faceNormals[triangle];
      };
      const OdGeVector3d &n1 = normalOf(t), &n2 = normalOf(across - 1);
      // A triangle without area has no direction to compare.
      if (n1.isZeroLength(zero) || n2.isZeroLength(zero)) continue;
      double h = view.dotProduct(n1), i = view.dotProduct(n2);
      if (std::fabs(h) <= 1e-8) h = 0;
      if (std::fabs(i) <= 1e-8) i = 0;
      // Opposite signs make an outline, such as 0.3 and -0.2. An edge-on triangle (0) counts only
      // against a negative neighbour, so a run of 0.3, 0, -0.2 gives one line, not two.
      const bool draw = h != 0 && i != 0 ? (h < 0) != (i < 0) : h == 0 ? i < 0 : i == 0 ? h < 0 : false;
      if (!draw) continue;
      // The third side of a triangle closes back to its first corner: side 5 runs from corner 5 to
      // corner 3.
      const OdUInt32 a = element.triangles.at(e), b = element.triangles.at(e % 3 == 2 ? e - 2 : e + 1);
      if (a >= element.vertices.size() || b >= element.vertices.size()) throw OdError_InvalidIndex();
      const OdGePoint3d segment[2] = {element.vertices[a], element.vertices[b]};
      const OdCmEntityColor previous = traits.trueColor();
      if (element.hasColor) traits.setTrueColor(element.color);
      traits.setSelectionMarker(element.selectionMarker);
      context.geometry().polyline(2, segment, nullptr, -1);
      // The colour goes back after each segment, so that an element without one is drawn in the
      // caller's.
      if (element.hasColor) traits.setTrueColor(previous);
    }
  }
}
