// DwfEdgebreaker: the connectivity of a W3D shell compressed by the edgebreaker traversal, made
// triangles again. The ops (1 C, 2 L, 3 E, 4 R, 5 S) describe a walk over the triangles of a
// closed mesh from a first triangle (vertices 0, 1, 2, counter-clockwise), each op the next
// triangle across the gate: C a new vertex (numbered in the order met), L and R a tip that is the
// gate's neighbour on the boundary of the part walked (left or right), E the last triangle of a
// boundary loop, S a tip elsewhere on the loop, which splits it: the right loop is walked first,
// the left one after. Which vertex an S meets follows from the ops themselves (the loop length
// that the right branch's ops need), so that no offsets are stored. For each new vertex the
// decoder names the vertices of its parallelogram prediction (the gate's ends and the far
// vertex of the triangle across it). Every loop length is checked as it changes: ops that do not
// describe a walk are refused with the op's position, never followed outside the loops.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class DwfEdgebreaker
{
public:
  struct Result
  {
    bool ok = false;
    std::string error;
    std::uint32_t vertices = 0;                         // 3 + the C ops
    std::vector<std::array<std::uint32_t, 3>> triangles;  // counter-clockwise, the first one first
    // Per vertex in order: the gate's two ends and the far vertex of the triangle across the
    // gate (-1 where there is none: the first triangle's vertices).
    std::vector<std::array<std::int64_t, 3>> predictions;
  };
  static Result decode(const std::vector<std::uint8_t>& ops);
};
