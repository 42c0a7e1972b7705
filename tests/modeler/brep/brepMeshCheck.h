// Test helper: the shells a shaded B-rep drawing gave, merged into one triangle mesh over
// points that are equal, and the checks of its closure.
#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <tuple>
#include <utility>
#include <vector>
#include "geometry/OdGePoint3d.h"
#include "tests/modeler/brep/brepRecordingDraw.h"

struct BrepMergedMesh
{
  std::map<std::tuple<double, double, double>, int> ids;
  std::vector<OdGePoint3d> points;
  std::vector<std::array<int, 3>> triangles;
  std::vector<OdGsMarker> markers;  // of each triangle
  bool onlyTriangles = true;        // every face of every shell had three corners

  explicit BrepMergedMesh(const BrepRecordingDraw& draw)
  {
    for (const BrepRecordingDraw::Call& call : draw.calls) {
      if (call.kind != "shell") continue;
      std::vector<int> local;
      for (const OdGePoint3d& p : call.points) {
        const auto found = ids.emplace(std::make_tuple(p.x, p.y, p.z), int(points.size()));
        if (found.second) points.push_back(p);
        local.push_back(found.first->second);
      }
      for (std::size_t i = 0; i + 3 < call.faces.size() + 1; i += 4) {
        if (call.faces[i] != 3) onlyTriangles = false;
        triangles.push_back({local[std::size_t(call.faces[i + 1])], local[std::size_t(call.faces[i + 2])],
                             local[std::size_t(call.faces[i + 3])]});
        markers.push_back(call.marker);
      }
    }
  }
  double area() const
  {
    double sum = 0.0;
    for (const auto& t : triangles)
      sum += 0.5 * (points[std::size_t(t[1])] - points[std::size_t(t[0])])
                       .crossProduct(points[std::size_t(t[2])] - points[std::size_t(t[0])])
                       .length();
    return sum;
  }
  // Edges of one triangle only (no triangle runs them the other way), and edges that triangles
  // run more than once the same way: both 0 for a closed mesh turned one way.
  void closure(int& open, int& twice) const
  {
    std::map<std::pair<int, int>, int> directed;
    for (const auto& t : triangles)
      for (int k = 0; k < 3; ++k) ++directed[{t[std::size_t(k)], t[std::size_t((k + 1) % 3)]}];
    open = twice = 0;
    for (const auto& e : directed) {
      if (e.second != 1) ++twice;
      if (!directed.count({e.first.second, e.first.first})) ++open;
    }
  }
};
