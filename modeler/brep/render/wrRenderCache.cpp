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

void wrCompactIndexArray::setSizeForMax(std::size_t count, OdUInt32 maxValue)
{
  m_kind = maxValue <= 254 ? 3 : maxValue <= 65534 ? 2 : 1;
  m_bytes.resize(count * width(), 0);
}

void wrCompactIndexArray::assignFrom(const std::vector<OdUInt32>& values)
{
  if (values.size() != count()) return;
  for (std::size_t i = 0; i < values.size(); ++i) setAt(i, values[i]);
}

OdUInt32 wrCompactIndexArray::at(std::size_t i) const
{
  if (i >= count()) throw OdError_InvalidIndex();
  const OdUInt8* p = &m_bytes[i * width()];
  if (m_kind == 3) return p[0];
  if (m_kind == 2) return OdUInt32(p[0] | (p[1] << 8));
  return OdUInt32(p[0]) | (OdUInt32(p[1]) << 8) | (OdUInt32(p[2]) << 16) | (OdUInt32(p[3]) << 24);
}

void wrCompactIndexArray::setAt(std::size_t i, OdUInt32 value)
{
  if (i >= count()) throw OdError_InvalidIndex();
  OdUInt8* p = &m_bytes[i * width()];
  for (std::size_t b = 0; b < width(); ++b) p[b] = OdUInt8(value >> (8 * b));
}

void wrCompactIndexArray::removeTriple(std::size_t first)
{
  if (first + 2 >= count()) throw OdError_InvalidIndex();
  const auto from = m_bytes.begin() + std::ptrdiff_t(first * width());
  m_bytes.erase(from, from + std::ptrdiff_t(3 * width()));
}

void wrPackedVisibility::pack(const std::vector<OdUInt8>& values)
{
  const bool twoBits = std::find(values.begin(), values.end(), kEdgeSilhouette) != values.end();
  m_kind = twoBits ? 1 : 2;
  const std::size_t perByte = twoBits ? 4 : 8, bits = twoBits ? 2 : 1;
  m_bytes.assign((values.size() + perByte - 1) / perByte, 0);
  for (std::size_t i = 0; i < values.size(); ++i)
    m_bytes[i / perByte] = OdUInt8(m_bytes[i / perByte] | ((values[i] & ((1u << bits) - 1)) << (bits * (i % perByte))));
}

void wrPackedVisibility::unpack(std::vector<OdUInt8>& out) const
{
  out.resize(size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = at(i);
}

OdUInt8 wrPackedVisibility::at(std::size_t i) const
{
  if (m_kind == 0) return 0;
  const std::size_t perByte = m_kind == 1 ? 4 : 8, bits = m_kind == 1 ? 2 : 1;
  if (i / perByte >= m_bytes.size()) throw OdError_InvalidIndex();
  return OdUInt8((m_bytes[i / perByte] >> (bits * (i % perByte))) & ((1u << bits) - 1));
}

void wrRenderCacheElement::computeFaceNormals()
{
  faceNormals.clear();
  faceNormals.reserve(triangles.count() / 3);
  auto vertex = [&](std::size_t i) -> const OdGePoint3d& {
    const OdUInt32 v = triangles.at(i);
    if (v >= vertices.size()) throw OdError_InvalidIndex();
    return vertices[v];
  };
  const OdGeTolerance tolerance{1e-10, 1e-10};
  for (std::size_t i = 0; i + 2 < triangles.count(); i += 3) {
    const OdGePoint3d &p0 = vertex(i), &p1 = vertex(i + 1), &p2 = vertex(i + 2);
    if (p0.isEqualTo(p1, tolerance) || p1.isEqualTo(p2, tolerance) || p0.isEqualTo(p2, tolerance))
      faceNormals.emplace_back(0, 0, 0);
    else
      faceNormals.push_back((p0 - p1).normal().crossProduct((p2 - p1).normal()));
  }
}

void wrRenderCacheElement::removeTriangles(const std::vector<std::size_t>& sorted, std::vector<OdUInt8>& visibility,
                                           bool updateNeighbours)
{
  const std::size_t normalsAtStart = faceNormals.size();
  const bool perTriangle = normalsAtStart != 1;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (sorted[i] < i) throw OdError_InvalidIndex();
    const std::size_t d = sorted[i] - i;
    triangles.removeTriple(3 * d);
    if (perTriangle && d < normalsAtStart && d < faceNormals.size()) faceNormals.erase(faceNormals.begin() + std::ptrdiff_t(d));
    if (3 * d + 3 > visibility.size()) throw OdError_InvalidIndex();
    visibility.erase(visibility.begin() + std::ptrdiff_t(3 * d), visibility.begin() + std::ptrdiff_t(3 * d + 3));
    if (!updateNeighbours) continue;
    neighbours.removeTriple(3 * d);
    for (std::size_t e = 0; e < neighbours.count(); ++e) {
      const OdUInt32 m = neighbours.at(e);
      if (m == d + 1) neighbours.setAt(e, 0);
      else if (m > d + 1) neighbours.setAt(e, m - 1);
    }
  }
}

void wrRenderCacheElement::compactAll()
{
  faceNormals.shrink_to_fit();
  vertices.shrink_to_fit();
  vertexNormals.shrink_to_fit();
  triangles.compact();
  neighbours.compact();
  edgeVisibility.compact();
}

void wrRenderCacheElement::toShellFaceList(std::vector<OdInt32>& out) const
{
  const std::size_t n = triangles.count();
  out.clear();
  out.reserve(n + n / 3);
  for (std::size_t i = 0; i + 2 < n; i += 3)
    out.insert(out.end(), {3, OdInt32(triangles.at(i)), OdInt32(triangles.at(i + 1)), OdInt32(triangles.at(i + 2))});
}

void wrRenderCacheElement::emitShell(OdGiCommonDraw& context, std::vector<OdInt32>& faceList, std::vector<OdUInt8>& visibility) const
{
  edgeVisibility.unpack(visibility);
  toShellFaceList(faceList);
  if (faceList.empty()) return;
  for (OdUInt8& v : visibility)
    if (v == kEdgeSilhouette) v = OdUInt8(kOdGiInvisible);
  OdGiEdgeData edges;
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
    if (placed) moved.transform.preMultBy(*placed);
    traits.setMapper(&moved);
  }
  traits.setMaterial(material);
  traits.setSelectionMarker(selectionMarker);
  emitShell(context, faceList, visibility);
}

bool wrRenderCache::replay(const wrRenderParams& current, OdGiCommonDraw* context)
{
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
  view.transformBy(context.geometry().getWorldToModelTransform());
  OdGeMatrix3d toCache;
  if (transform.inverse(toCache, 1e-300)) view.transformBy(toCache);
  const wrModelTransformGuard placed(transform, context.geometry());
  OdGiSubEntityTraits& traits = context.subEntityTraits();
  const OdGeTolerance zero{1e-10, 1e-10};
  for (wrRenderCacheElement& element : elements) {
    if (element.neighbours.count() == 0 || element.edgeVisibility.size() == 0) continue;
    if (element.faceNormals.empty()) element.computeFaceNormals();
    const std::size_t sides = element.triangles.count();
    for (std::size_t e = 0; e < sides; ++e) {
      if (element.edgeVisibility.at(e) != kEdgeSilhouette) continue;
      const std::size_t t = e / 3;
      const OdUInt32 across = element.neighbours.at(e);
      // A side is met from both its triangles: it is drawn from the first.
      if (across == 0 || across - 1 < t) continue;
      auto normalOf = [&](std::size_t triangle) -> const OdGeVector3d& {
        if (element.faceNormals.size() == 1) return element.faceNormals[0];
        if (triangle >= element.faceNormals.size()) throw OdError_InvalidIndex();
        return element.faceNormals[triangle];
      };
      const OdGeVector3d &n1 = normalOf(t), &n2 = normalOf(across - 1);
      if (n1.isZeroLength(zero) || n2.isZeroLength(zero)) continue;
      double h = view.dotProduct(n1), i = view.dotProduct(n2);
      if (std::fabs(h) <= 1e-8) h = 0;
      if (std::fabs(i) <= 1e-8) i = 0;
      const bool draw = h != 0 && i != 0 ? (h < 0) != (i < 0) : h == 0 ? i < 0 : i == 0 ? h < 0 : false;
      if (!draw) continue;
      const OdUInt32 a = element.triangles.at(e), b = element.triangles.at(e % 3 == 2 ? e - 2 : e + 1);
      if (a >= element.vertices.size() || b >= element.vertices.size()) throw OdError_InvalidIndex();
      const OdGePoint3d segment[2] = {element.vertices[a], element.vertices[b]};
      const OdCmEntityColor previous = traits.trueColor();
      if (element.hasColor) traits.setTrueColor(element.color);
      traits.setSelectionMarker(element.selectionMarker);
      context.geometry().polyline(2, segment, nullptr, -1);
      if (element.hasColor) traits.setTrueColor(previous);
    }
  }
}
