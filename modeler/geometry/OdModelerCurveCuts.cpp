// Cutting the chord chains of elliptical and spline edges where the true curves meet the other
// region, so that every cut the planar boolean makes on a curve falls on a corner of its chain.
#include "modeler/geometry/OdModelerCurveCuts.h"
#include <algorithm>
#include <cmath>

// Named: the library's sources are compiled together.
namespace odPlanarCuts
{
const double kMaxEdgePairs = 4e7;

double cross(const OdGeVector2d& a, const OdGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// One edge of an operand as a curve of a parameter: a piece of a chained curve over its
// corners' parameters, or a straight edge or an arc over 0 to 1.
struct EdgeCurve
{
  const OdPlanarCurve* curve = nullptr;
  OdPlanarEdge edge;
  OdGePoint2d end;
  double low = 0.0, high = 1.0;  // the parameters at the edge's start and end

  // A closed curve's parameter taken round into its range.
  double wrapped(double u) const
  {
    if (!curve || !curve->closed || !(curve->to > curve->from)) return u;
    const double period = curve->to - curve->from;
    u = curve->from + std::fmod(u - curve->from, period);
    return u < curve->from ? u + period : u;
  }
  OdGePoint2d at(double u) const
  {
    if (curve) return curve->at(wrapped(u));
    if (!edge.arc) return edge.start + (end - edge.start) * u;
    const double r = edge.start.distanceTo(edge.center);
    const double a = std::atan2(edge.start.y - edge.center.y, edge.start.x - edge.center.x) + edge.sweep * u;
    return OdGePoint2d(edge.center.x + r * std::cos(a), edge.center.y + r * std::sin(a));
  }
  // The parameter near the point of the edge's chord or arc.
  double guess(const OdGePoint2d& p) const
  {
    double f = 0.0;
    if (edge.arc && !curve) {
      const double a0 = std::atan2(edge.start.y - edge.center.y, edge.start.x - edge.center.x);
      double along = std::atan2(p.y - edge.center.y, p.x - edge.center.x) - a0;
      const double turn = 2.0 * 3.14159265358979323846;
      if (edge.sweep < 0.0) along = -along;
      along = std::fmod(along, turn);
      if (along < 0.0) along += turn;
      f = edge.sweep != 0.0 ? along / std::fabs(edge.sweep) : 0.0;
    } else {
      const OdGeVector2d d = end - edge.start;
      const double l2 = d.dotProduct(d);
      f = l2 > 0.0 ? (p - edge.start).dotProduct(d) / l2 : 0.0;
    }
    f = std::max(0.0, std::min(1.0, f));
    return low + (high - low) * f;
  }
  // The parameters it may be searched over: a piece of a curve one piece more each way.
  void range(double& from, double& to) const
  {
    if (!curve) {
      // A whole circle may be met either side of its start.
      const bool whole = edge.arc && std::fabs(edge.sweep) >= 6.283185307179586 - 1e-9;
      from = whole ? -1.0 : -1e-6;
      to = whole ? 2.0 : 1.0 + 1e-6;
      return;
    }
    const double span = high - low;
    from = curve->closed ? low - span : std::max(curve->from, low - span);
    to = curve->closed ? high + span : std::min(curve->to, high + span);
  }
};

// Newton's steps from the parameters given to where the two curves meet; false when they do
// not come to one point within the ranges (they touch or run along each other).
bool meetOf(const EdgeCurve& c, double& t, const EdgeCurve& g, double& u, double tolerance)
{
  double t0, t1, u0, u1;
  c.range(t0, t1);
  g.range(u0, u1);
  const double ht = 1e-7 * (t1 - t0), hu = 1e-7 * (u1 - u0);
  for (int step = 0; step < 40; ++step) {
    const OdGeVector2d f = c.at(t) - g.at(u);
    if (f.length() <= 1e-3 * tolerance) return true;
    const OdGeVector2d dc = (c.at(t + ht) - c.at(t - ht)) / (2.0 * ht), dg = (g.at(u + hu) - g.at(u - hu)) / (2.0 * hu);
    // c'(t) dt - g'(u) du = -f
    const double det = cross(dg, dc);
    if (std::fabs(det) <= 1e-3 * dc.length() * dg.length()) return false;
    t += cross(f, dg) / det;
    u += cross(f, dc) / det;
    if (!(t >= t0 && t <= t1 && u >= u0 && u <= u1)) return false;
  }
  return (c.at(t) - g.at(u)).length() <= tolerance;
}

// Where one loop's edge runs to.
const OdGePoint2d& endOf(const OdPlanarLoop& loop, size_t i) { return loop[(i + 1) % loop.size()].start; }

// The edge as a curve: a chained curve's edge by its corner's place in the chain.
EdgeCurve edgeCurveOf(const OdPlanarLoop& loop, size_t i, size_t inRun, const std::vector<OdPlanarCurve>& curves,
                      const std::vector<OdPlanarChain>& chains)
{
  EdgeCurve out;
  out.edge = loop[i];
  out.end = endOf(loop, i);
  const int source = loop[i].source;
  if (source >= 0 && size_t(source) < curves.size() && inRun + 1 < chains[size_t(source)].size()) {
    out.curve = &curves[size_t(source)];
    out.low = chains[size_t(source)][inRun].t;
    out.high = chains[size_t(source)][inRun + 1].t;
  }
  return out;
}

// For each edge of the faces, its place in its curve's run of pieces (0 for other edges).
std::vector<std::vector<std::vector<size_t>>> runPlaces(const std::vector<OdPlanarFace>& faces)
{
  std::vector<std::vector<std::vector<size_t>>> out;
  for (const OdPlanarFace& face : faces) {
    out.emplace_back();
    for (const OdPlanarLoop& loop : face) {
      out.back().emplace_back(loop.size(), 0);
      for (size_t i = 1; i < loop.size(); ++i)
        if (loop[i].source >= 0 && loop[i].source == loop[i - 1].source) out.back().back()[i] = out.back().back()[i - 1] + 1;
    }
  }
  return out;
}

// A point on a curve where it meets the other region.
struct Cut
{
  int source;
  double t;
  OdGePoint2d at;
};

// The cut put into its chain: a corner within the tolerance (or, not fixed, within a quarter of
// a piece) moves onto it, else it becomes a corner of its own. The point it ends at.
OdGePoint2d putCut(OdPlanarChain& chain, const Cut& cut, double tolerance)
{
  for (OdPlanarChainCorner& corner : chain)
    if (corner.at.distanceTo(cut.at) <= tolerance) {
      if (!corner.fixed) corner = OdPlanarChainCorner{cut.at, cut.t, true};
      return corner.at;
    }
  size_t k = 0;
  while (k + 2 < chain.size() && chain[k + 1].t <= cut.t) ++k;
  const double span = chain[k + 1].t - chain[k].t;
  if (!chain[k].fixed && cut.t - chain[k].t < 0.25 * span) {
    chain[k] = OdPlanarChainCorner{cut.at, cut.t, true};
  } else if (!chain[k + 1].fixed && chain[k + 1].t - cut.t < 0.25 * span) {
    chain[k + 1] = OdPlanarChainCorner{cut.at, cut.t, true};
  } else {
    chain.insert(chain.begin() + std::ptrdiff_t(k + 1), OdPlanarChainCorner{cut.at, cut.t, true});
  }
  return cut.at;
}

// The operand's loops with each curve's run of pieces laid anew over its chain.
void relay(std::vector<OdPlanarFace>& faces, const std::vector<OdPlanarChain>& chains)
{
  for (OdPlanarFace& face : faces)
    for (OdPlanarLoop& loop : face) {
      OdPlanarLoop out;
      for (size_t i = 0; i < loop.size(); ++i) {
        const int source = loop[i].source;
        if (source < 0 || size_t(source) >= chains.size() || (i > 0 && loop[i - 1].source == source)) {
          if (source < 0 || size_t(source) >= chains.size()) out.push_back(loop[i]);
          continue;
        }
        const OdPlanarChain& chain = chains[size_t(source)];
        for (size_t k = 0; k + 1 < chain.size(); ++k) {
          OdPlanarEdge edge;
          edge.start = chain[k].at;
          edge.source = source;
          out.push_back(edge);
        }
      }
      loop.swap(out);
    }
}
}  // namespace odPlanarCuts

std::vector<OdPlanarChain> odPlanarCurveChains(const std::vector<OdPlanarCurve>& curves, int pieces)
{
  using namespace odPlanarCuts;
  std::vector<OdPlanarChain> out;
  for (const OdPlanarCurve& curve : curves) {
    out.emplace_back();
    for (int k = 0; k <= pieces; ++k) {
      const double t = k == pieces ? curve.to : curve.from + (curve.to - curve.from) * (double(k) / pieces);
      out.back().push_back(OdPlanarChainCorner{curve.at(t), t, k == 0 || k == pieces});
    }
  }
  return out;
}

bool odPlanarCutCurves(std::vector<OdPlanarFace>& a, std::vector<OdPlanarFace>& b, const std::vector<OdPlanarCurve>& curves,
                       std::vector<OdPlanarChain>& chains, double tolerance, std::vector<OdGePoint2d>& meetings,
                       std::string& reason)
{
  using namespace odPlanarCuts;
  auto edgesOf = [](const std::vector<OdPlanarFace>& faces, bool curvedOnly) {
    double n = 0.0;
    for (const OdPlanarFace& face : faces)
      for (const OdPlanarLoop& loop : face)
        for (const OdPlanarEdge& edge : loop) n += (!curvedOnly || edge.source >= 0) ? 1.0 : 0.0;
    return n;
  };
  if (edgesOf(a, true) * edgesOf(b, false) + edgesOf(b, true) * edgesOf(a, false) > kMaxEdgePairs) {
    reason = "the regions have too many edges";
    return false;
  }
  relay(a, chains);
  relay(b, chains);
  const std::vector<std::vector<std::vector<size_t>>> placesA = runPlaces(a), placesB = runPlaces(b);
  std::vector<Cut> cuts;
  std::vector<OdGePoint2d> points;
  // Each piece of a curve of one operand against each edge of the other; two curves meet once,
  // from the first operand's side.
  for (int side = 0; side < 2; ++side) {
    const std::vector<OdPlanarFace>& mine = side == 0 ? a : b;
    const std::vector<OdPlanarFace>& others = side == 0 ? b : a;
    const auto& myPlaces = side == 0 ? placesA : placesB;
    const auto& otherPlaces = side == 0 ? placesB : placesA;
    for (size_t f = 0; f < mine.size(); ++f)
      for (size_t l = 0; l < mine[f].size(); ++l)
        for (size_t i = 0; i < mine[f][l].size(); ++i) {
          if (mine[f][l][i].source < 0) continue;
          const EdgeCurve c = edgeCurveOf(mine[f][l], i, myPlaces[f][l][i], curves, chains);
          if (!c.curve) continue;
          for (size_t g = 0; g < others.size(); ++g)
            for (size_t m = 0; m < others[g].size(); ++m)
              for (size_t j = 0; j < others[g][m].size(); ++j) {
                const EdgeCurve e = edgeCurveOf(others[g][m], j, otherPlaces[g][m][j], curves, chains);
                if (side == 1 && e.curve) continue;
                odPlanarEdgeMeetings(c.edge, c.end, e.edge, e.end, tolerance, points);
                for (const OdGePoint2d& p : points) {
                  double t = c.guess(p), u = e.guess(p);
                  if (!meetOf(c, t, e, u, tolerance)) {
                    reason = "an elliptical or spline edge touches or runs along the other region";
                    return false;
                  }
                  t = c.wrapped(t);
                  u = e.wrapped(u);
                  const OdGePoint2d at = c.at(t);
                  cuts.push_back(Cut{mine[f][l][i].source, t, at});
                  if (e.curve) cuts.push_back(Cut{others[g][m][j].source, u, at});
                }
              }
        }
  }
  for (const Cut& cut : cuts) meetings.push_back(putCut(chains[size_t(cut.source)], cut, tolerance));
  relay(a, chains);
  relay(b, chains);
  return true;
}

bool odPlanarChainRun(const OdPlanarChain& chain, bool closed, const std::vector<OdGePoint2d>& corners, double tolerance,
                      std::vector<std::pair<double, double>>& ranges)
{
  using namespace odPlanarCuts;
  ranges.clear();
  // Corners by place; a closed chain's last corner is its first.
  const size_t m = closed ? chain.size() - 1 : chain.size();
  if (chain.size() < 2 || corners.size() < 2 || m < 1) return false;
  auto placeOf = [&](const OdGePoint2d& p) {
    for (size_t k = 0; k < m; ++k)
      if (chain[k].at.distanceTo(p) <= tolerance) return k;
    return m;
  };
  std::vector<size_t> places;
  for (const OdGePoint2d& p : corners) {
    places.push_back(placeOf(p));
    if (places.back() == m) return false;
  }
  // The way along the chain: the nearer of the second corner's places each way.
  auto steps = [&](size_t from, size_t to, bool forward) -> size_t {
    if (closed) return forward ? (to + m - from) % m : (from + m - to) % m;
    if (forward) return to >= from ? to - from : m + 1;
    return from >= to ? from - to : m + 1;
  };
  const bool forward = steps(places[0], places[1], true) <= steps(places[0], places[1], false);
  size_t total = 0;
  for (size_t i = 1; i < places.size(); ++i) {
    const size_t s = steps(places[i - 1], places[i], forward);
    total += s;
    if (s == 0 || total > m) return false;
  }
  const double from = chain[places.front()].t, to = chain[places.back()].t;
  const double start = chain.front().t, end = chain.back().t;
  if (closed && total == m) {
    ranges.emplace_back(forward ? start : end, forward ? end : start);
  } else if (!closed || (forward ? from < to : from > to)) {
    ranges.emplace_back(from, to);
  } else if (forward) {  // over the end of the closed curve
    ranges.emplace_back(from, end);
    ranges.emplace_back(start, to);
  } else {
    ranges.emplace_back(from, start);
    ranges.emplace_back(end, to);
  }
  // Ranges of no length (a run ending at the closed curve's end) are dropped.
  ranges.erase(std::remove_if(ranges.begin(), ranges.end(), [](const std::pair<double, double>& r) { return r.first == r.second; }),
               ranges.end());
  return !ranges.empty();
}

double odPlanarPieceStray(const OdPlanarCurve& curve, const OdPlanarChain& chain, const OdGePoint2d& p, const OdGePoint2d& q)
{
  for (size_t k = 0; k + 1 < chain.size(); ++k) {
    const bool along = chain[k].at == p && chain[k + 1].at == q, against = chain[k].at == q && chain[k + 1].at == p;
    if (!along && !against) continue;
    const OdGeVector2d d = q - p;
    const double l2 = d.dotProduct(d);
    double most = 0.0;
    for (int i = 1; i < 16; ++i) {
      const OdGePoint2d x = curve.at(chain[k].t + (chain[k + 1].t - chain[k].t) * (i / 16.0));
      const double f = l2 > 0.0 ? std::max(0.0, std::min(1.0, (x - p).dotProduct(d) / l2)) : 0.0;
      most = std::max(most, x.distanceTo(p + d * f));
    }
    return 1.25 * most;
  }
  return 0.0;
}

bool odPlanarHalvePieces(std::vector<OdPlanarChain>& chains, const std::vector<OdPlanarCurve>& curves,
                         const std::vector<OdPlanarPiece>& pieces, size_t most)
{
  for (const OdPlanarPiece& piece : pieces) {
    if (piece.source < 0 || size_t(piece.source) >= chains.size()) continue;
    OdPlanarChain& chain = chains[size_t(piece.source)];
    for (size_t k = 0; k + 1 < chain.size(); ++k) {
      const bool along = chain[k].at == piece.p && chain[k + 1].at == piece.q;
      if (!along && !(chain[k].at == piece.q && chain[k + 1].at == piece.p)) continue;
      if (chain.size() >= most) return false;
      const double t = 0.5 * (chain[k].t + chain[k + 1].t);
      chain.insert(chain.begin() + std::ptrdiff_t(k + 1), OdPlanarChainCorner{curves[size_t(piece.source)].at(t), t, false});
      break;
    }
  }
  return true;
}
