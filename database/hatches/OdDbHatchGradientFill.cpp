// OdDbHatch gradient fill: the colour of every vertex of the fill's triangles, and the
// triangles split where the gradient bends more than a straight blend between their corners.
#include <algorithm>
#include <cmath>
#include <vector>
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "geometry/OdGeExtents2d.h"
#include "runtime/OdError.h"

namespace
{
struct Rgb
{
  int r = 0, g = 0, b = 0;
};

Rgb rgbOf(const OdCmColor& color)
{
  OdUInt32 value = 0;
  if (color.colorMethod() == 0xC2) value = OdUInt32(color.red()) << 16 | OdUInt32(color.green()) << 8 | color.blue();
  if (color.colorMethod() == 0xC3) value = OdCmColorValue::lookUpRGB(OdUInt8(color.colorIndex()));
  Rgb rgb;
  rgb.r = int(value >> 16 & 0xFF);
  rgb.g = int(value >> 8 & 0xFF);
  rgb.b = int(value & 0xFF);
  return rgb;
}

// The colour at t between the two colours, each channel rounded half up.
Rgb blend(double t, const Rgb& a, const Rgb& b)
{
  auto channel = [t](int x, int y) { return int(std::floor((1.0 - t) * x + t * y + 0.5)); };
  return Rgb{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// The weighted distance of two colours (the eye's weights of blue, red and green).
int gradientDistance(const Rgb& a, const Rgb& b)
{
  const int db = a.b - b.b, dr = a.r - b.r, dg = a.g - b.g;
  return 11 * db * db + 30 * dr * dr + 59 * dg * dg;
}

// The colours of the fill: the gradient at any point of the plane.
class Shade
{
public:
  Shade(const OdDbHatchImpl& hatch, int kind, bool inverted, const OdGePoint2d& min, const OdGePoint2d& max)
      : m_hatch(hatch), m_kind(kind), m_inverted(inverted), m_min(min), m_max(max),
        m_first(rgbOf(hatch.m_gradientColors[0])), m_second(rgbOf(hatch.m_gradientColors[1]))
  {
  }
  Rgb at(const OdGePoint3d& p) const
  {
    if (m_kind == 0) return m_first;
    const double t = odDbHatchGradientValue(m_min, m_max, OdGePoint2d(p.x, p.y), m_kind, m_inverted,
                                            m_hatch.m_patternAngle, m_hatch.m_gradientShift);
    return blend(t, m_first, m_second);
  }

private:
  const OdDbHatchImpl& m_hatch;
  int m_kind;
  bool m_inverted;
  OdGePoint2d m_min, m_max;
  Rgb m_first, m_second;
};

struct Triangle
{
  OdInt32 v[3];
};

OdCmEntityColor entityColor(const Rgb& c) { return OdCmEntityColor(OdUInt8(c.r), OdUInt8(c.g), OdUInt8(c.b)); }
}  // namespace

void odDbHatchGradientKind(const OdString& gradientName, int& kind, bool& inverted)
{
  OdString name = gradientName;
  inverted = name.left(3) == OdString(OD_T("INV"));
  if (inverted) name = name.mid(3);
  static const OdChar* const kNames[] = {OD_T("SPHERICAL"), OD_T("HEMISPHERICAL"), OD_T("CURVED"), OD_T("LINEAR"),
                                         OD_T("CYLINDER")};
  kind = 0;
  for (int i = 0; i < 5; ++i)
    if (name == OdString(kNames[i])) kind = i + 1;
}

bool OdDbHatchImpl::refineGradientFill(OdUInt32 maximum)
{
  m_fillColors.clear();
  if (!m_pFillCache || m_gradientColors.size() < 2) return false;
  OdArray<OdGePoint3d>& vertices = *m_pFillCache;
  int kind = 0;
  bool inverted = false;
  odDbHatchGradientKind(m_gradientName, kind, inverted);
  OdGePoint2d min(1e20, 1e20), max(-1e20, -1e20);
  for (const OdGePoint3d& p : vertices) {
    min.set(std::min(min.x, p.x), std::min(min.y, p.y));
    max.set(std::max(max.x, p.x), std::max(max.y, p.y));
  }
  // A turned gradient of the straight kinds spans the box of the turned box.
  if (kind > 2 && std::fabs(m_patternAngle) > 1e-10 && min.x <= max.x) {
    const OdGePoint2d centre((min.x + max.x) / 2.0, (min.y + max.y) / 2.0);
    const double c = std::cos(m_patternAngle), s = std::sin(m_patternAngle);
    OdGePoint2d turnedMin(1e20, 1e20), turnedMax(-1e20, -1e20);
    for (const OdGePoint2d& corner : {min, OdGePoint2d(max.x, min.y), max, OdGePoint2d(min.x, max.y)}) {
      const OdGeVector2d d = corner - centre;
      const OdGePoint2d p(centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c);
      turnedMin.set(std::min(turnedMin.x, p.x), std::min(turnedMin.y, p.y));
      turnedMax.set(std::max(turnedMax.x, p.x), std::max(turnedMax.y, p.y));
    }
    min = turnedMin;
    max = turnedMax;
  }
  const Shade shade(*this, kind, inverted, min, max);
  const OdUInt32 budget = 5u * m_fillFaces.size();
  if (maximum < budget) return true;
  std::vector<Rgb> colors;
  colors.reserve(budget);
  for (const OdGePoint3d& p : vertices) colors.push_back(shade.at(p));
  auto finish = [&]() {
    m_fillColors.resize(OdUInt32(colors.size()));
    for (size_t i = 0; i < colors.size(); ++i) m_fillColors[OdUInt32(i)] = entityColor(colors[i]);
  };
  // A linear gradient is what the straight blend across a triangle shows.
  if (kind == 4 || kind == 0) {
    finish();
    return false;
  }
  const double deviation = m_evaluationMark >= 1e10 ? 0.0 : m_evaluationMark;
  std::vector<Triangle> initial, pending, work;
  for (OdUInt32 at = 0; at + 3 < m_fillFaces.size(); at += 4) {
    if (m_fillFaces[at] != 3) break;
    Triangle t;
    for (int k = 0; k < 3; ++k) {
      t.v[k] = m_fillFaces[at + 1 + OdUInt32(k)];
      if (t.v[k] < 0 || OdUInt32(t.v[k]) >= vertices.size()) throw OdError(eInvalidIndex);
    }
    initial.push_back(t);
  }
  OdArray<OdInt32> faces;
  faces.reserve(budget);
  // Every triangle is split until its edges pass the colour test or are no longer than the
  // deviation. The splits end, since the colour varies steadily across the box and halved edges
  // soon pass. A mesh that would outgrow the limit (as many face entries as the maximum) is not
  // refined at all: the whole fill then blends between its corners alike, rather than the
  // triangles taken first alone following the gradient.
  const OdUInt32 firstVertex = vertices.size();
  auto outgrown = [&]() { return faces.size() + 4.0 * double(work.size() + pending.size()) > double(maximum); };
  auto addVertex = [&](const OdGePoint3d& p, const Rgb& c) {
    vertices.push_back(p);
    colors.push_back(c);
    return OdInt32(vertices.size() - 1);
  };
  auto emit = [&](const Triangle& t) {
    faces.push_back(3);
    for (OdInt32 v : t.v) faces.push_back(v);
  };
  auto refine = [&]() {
    while (!work.empty() || !pending.empty()) {
      if (outgrown()) return false;
      std::vector<Triangle>& from = work.empty() ? pending : work;
      const Triangle t = from.back();
      from.pop_back();
      const OdGePoint3d p[3] = {vertices[OdUInt32(t.v[0])], vertices[OdUInt32(t.v[1])], vertices[OdUInt32(t.v[2])]};
      OdGePoint3d mid[3];
      Rgb midColor[3];
      bool marked[3];
      int count = 0;
      for (int k = 0; k < 3; ++k) {
        const int n = (k + 1) % 3;
        mid[k] = p[k] + (p[n] - p[k]) / 2.0;
        midColor[k] = shade.at(mid[k]);
        const Rgb& a = colors[size_t(t.v[k])];
        const Rgb& b = colors[size_t(t.v[n])];
        const Rgb straight{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
        marked[k] = gradientDistance(midColor[k], straight) > 3000 || gradientDistance(a, b) > 30000;
        count += marked[k] ? 1 : 0;
      }
      const OdGeVector3d side = p[1] - p[0];
      if (side.length() < 1e-6) continue;
      const OdGeVector3d across = p[2] - p[0];
      const double off = std::fabs(side.x * across.y - side.y * across.x) / side.length();
      if (count > 0 && off < 1e-6) continue;
      if (count == 0) {
        emit(t);
        continue;
      }
      auto longerThanDeviation = [&](int k) { return (p[(k + 1) % 3] - p[k]).length() > deviation; };
      auto splitThree = [&]() {
        if (!longerThanDeviation(0) && !longerThanDeviation(1) && !longerThanDeviation(2)) {
          emit(t);
          return;
        }
        OdInt32 m[3];
        for (int k = 0; k < 3; ++k) m[k] = addVertex(mid[k], midColor[k]);
        const OdGePoint3d centroid = p[0] + (mid[1] - p[0]) * (2.0 / 3.0);
        const OdInt32 c = addVertex(centroid, shade.at(centroid));
        for (int k = 0; k < 3; ++k) {
          const int j = (k + 2) % 3;
          work.push_back(Triangle{{t.v[k], m[k], c}});
          work.push_back(Triangle{{t.v[k], m[j], c}});
        }
      };
      if (count == 1) {
        const int em = marked[0] ? 0 : marked[1] ? 1 : 2;
        const int en = (em + 1) % 3, eo = (em + 2) % 3;
        if (!longerThanDeviation(em)) {
          emit(t);
          continue;
        }
        const OdInt32 m = addVertex(mid[em], midColor[em]);
        work.push_back(Triangle{{m, t.v[eo], t.v[em]}});
        work.push_back(Triangle{{m, t.v[en], t.v[eo]}});
      } else if (count == 2) {
        // S is shared by the two marked edges; A starts the marked edge that ends at S.
        const int unmarked = !marked[0] ? 0 : !marked[1] ? 1 : 2;
        const int s = (unmarked + 2) % 3, a = (s + 2) % 3, d = (s + 1) % 3;
        if ((p[a] - p[s]).dotProduct(p[d] - p[s]) < 0.0) {
          splitThree();
          continue;
        }
        const OdInt32 ma = addVertex(mid[a], midColor[a]);
        const OdInt32 ms = addVertex(mid[s], midColor[s]);
        work.push_back(Triangle{{t.v[a], ma, ms}});
        work.push_back(Triangle{{t.v[s], ms, ma}});
        work.push_back(Triangle{{t.v[d], t.v[a], ms}});
      } else {
        splitThree();
      }
    }
    return true;
  };
  pending = initial;
  if (!refine()) {
    vertices.resize(firstVertex);
    colors.resize(firstVertex);
    faces = m_fillFaces;
  }
  m_fillFaces = faces;
  finish();
  return false;
}
