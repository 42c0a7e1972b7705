// The edgebreaker connectivity decoder: the loops of the walked part's boundary as linked lists
// of vertex occurrences, each edge knowing the far vertex of its walked triangle.
#include "export/dwftoolkit/DwfEdgebreaker.h"

#include <algorithm>

namespace {
enum Op : std::uint8_t { kC = 1, kL = 2, kE = 3, kR = 4, kS = 5 };

struct Node
{
  std::uint32_t vertex = 0;
  std::uint32_t next = 0, prev = 0;
  std::int64_t far = -1;  // the far vertex of the walked triangle on the edge to next
};

DwfEdgebreaker::Result failed(const std::string& why, std::size_t at)
{
  DwfEdgebreaker::Result r;
  r.error = why + " (op " + std::to_string(at) + ")";
  return r;
}
}  // namespace

DwfEdgebreaker::Result DwfEdgebreaker::decode(const std::vector<std::uint8_t>& ops)
{
  const std::size_t n = ops.size();
  if (n == 0) return failed("no ops", 0);
  // Backward: where the branch from each op ends (its E) and the loop length it needs there.
  const std::size_t none = n + 1;
  std::vector<std::size_t> end(n + 1, none);
  std::vector<std::int64_t> need(n + 1, -1);
  for (std::size_t p = n; p-- > 0;) {
    const std::uint8_t op = ops[p];
    if (op == kE) {
      end[p] = p, need[p] = 3;
    } else if (op == kC || op == kL || op == kR) {
      if (end[p + 1] == none) continue;
      end[p] = end[p + 1];
      need[p] = need[p + 1] + (op == kC ? -1 : 1);
    } else if (op == kS) {
      const std::size_t right = end[p + 1];
      if (right == none || right + 1 > n || end[right + 1] == none) continue;
      end[p] = end[right + 1];
      need[p] = need[p + 1] + need[right + 1] - 1;
    } else {
      return failed("op " + std::to_string(op) + " outside the edgebreaker ops", p);
    }
  }
  if (end[0] != n - 1) return failed("ops that do not end where their walk does", end[0] == none ? n : end[0]);

  Result r;
  r.vertices = 3;
  r.triangles.reserve(n + 1);
  r.triangles.push_back({0, 1, 2});
  r.predictions = {{-1, -1, -1}, {0, -1, -1}, {0, 1, -1}};
  // The first triangle's loop 0 -> 1 -> 2 -> 0; the gate is the edge 1 -> 2.
  std::vector<Node> nodes(3);
  nodes.reserve(n + 3);
  for (std::uint32_t i = 0; i < 3; ++i)
    nodes[i].vertex = i, nodes[i].next = (i + 1) % 3, nodes[i].prev = (i + 2) % 3, nodes[i].far = (i + 2) % 3;
  std::uint32_t gate = 1;
  std::int64_t length = 3;
  struct Waiting
  {
    std::uint32_t gate;
    std::int64_t length;
  };
  std::vector<Waiting> waiting;
  for (std::size_t i = 0; i < n; ++i) {
    Node& b = nodes[gate];
    const std::uint32_t aIndex = b.next;
    const std::uint32_t a = nodes[aIndex].vertex, bv = b.vertex;
    switch (ops[i]) {
    case kC: {
      const std::uint32_t v = r.vertices++;
      r.predictions.push_back({a, bv, b.far});
      Node added;
      added.vertex = v, added.prev = gate, added.next = aIndex, added.far = bv;
      const std::uint32_t index = std::uint32_t(nodes.size());
      nodes.push_back(added);
      Node& g = nodes[gate];
      g.next = index, g.far = a;
      nodes[aIndex].prev = index;
      r.triangles.push_back({v, a, bv});
      ++length;
      break;
    }
    case kL: {
      if (length <= 3) return failed("an L on a loop of three", i);
      const std::uint32_t tipIndex = nodes[aIndex].next;
      r.triangles.push_back({nodes[tipIndex].vertex, a, bv});
      Node& g = nodes[gate];
      g.next = tipIndex, g.far = a;
      nodes[tipIndex].prev = gate;
      --length;
      break;
    }
    case kR: {
      if (length <= 3) return failed("an R on a loop of three", i);
      const std::uint32_t tipIndex = b.prev;
      r.triangles.push_back({nodes[tipIndex].vertex, a, bv});
      nodes[tipIndex].next = aIndex, nodes[tipIndex].far = bv;
      nodes[aIndex].prev = tipIndex;
      gate = tipIndex;
      --length;
      break;
    }
    case kE: {
      if (length != 3) return failed("an E on a loop of " + std::to_string(length), i);
      r.triangles.push_back({nodes[nodes[aIndex].next].vertex, a, bv});
      if (waiting.empty()) {
        if (i + 1 != n) return failed("ops after the walk's end", i + 1);
        break;
      }
      gate = waiting.back().gate, length = waiting.back().length;
      waiting.pop_back();
      break;
    }
    case kS: {
      // The right branch needs a loop of `right` edges, the left one the rest.
      const std::int64_t right = need[i + 1], left = length + 1 - right;
      if (right < 3 || left < 3) return failed("an S that splits a loop of " + std::to_string(length) + " badly", i);
      // The tip: right - 1 edges back from the gate's start, or left - 1 on from its end,
      // whichever walk is shorter.
      std::uint32_t tipIndex = gate;
      if (right <= left) {
        for (std::int64_t k = 1; k < right; ++k) tipIndex = nodes[tipIndex].prev;
      } else {
        tipIndex = aIndex;
        for (std::int64_t k = 1; k < left; ++k) tipIndex = nodes[tipIndex].next;
      }
      const std::uint32_t tip = nodes[tipIndex].vertex;
      r.triangles.push_back({tip, a, bv});
      // Right loop: b -> tip (a new occurrence) -> ... -> b; left loop: tip -> a -> ... -> tip.
      Node copy;
      copy.vertex = tip, copy.prev = gate, copy.next = nodes[tipIndex].next, copy.far = nodes[tipIndex].far;
      const std::uint32_t index = std::uint32_t(nodes.size());
      nodes.push_back(copy);
      nodes[copy.next].prev = index;
      nodes[gate].next = index, nodes[gate].far = a;
      nodes[tipIndex].next = aIndex, nodes[tipIndex].far = bv;
      nodes[aIndex].prev = tipIndex;
      waiting.push_back({tipIndex, left});
      length = right;
      break;
    }
    default:
      return failed("op " + std::to_string(ops[i]) + " outside the edgebreaker ops", i);
    }
  }
  r.ok = true;
  return r;
}
