// A generated ACIS data set: a sheet body of rows x columns unit squares on the plane z = 0,
// each square its own planar face, neighbours sharing their edges. Used by the tests and the
// benchmark (rows x columns faces; SAT text of version 700). The same sheet with its first face on
// a spline surface: a biquadratic patch through the first square's edges.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

inline std::string acisGeneratedSheet(int rows, int columns)
{
  // Record numbers: body 0, lump 1, shell 2, then per face: face, loop, plane, 4 coedges;
  // then the vertices with their points; then the edges with their straight curves.
  const int faces = rows * columns;
  const int faceBase = 3, perFace = 7;
  const int vertexBase = faceBase + perFace * faces;
  const int vertexCount = (rows + 1) * (columns + 1);
  const int edgeBase = vertexBase + 2 * vertexCount;
  const int hEdges = (rows + 1) * columns, vEdges = rows * (columns + 1);
  auto vertex = [&](int r, int c) { return vertexBase + 2 * (r * (columns + 1) + c); };
  auto hEdge = [&](int r, int c) { return edgeBase + 2 * (r * columns + c); };  // from (r,c) to (r,c+1)
  auto vEdge = [&](int r, int c) { return edgeBase + 2 * (hEdges + r * (columns + 1) + c); };  // (r,c) to (r+1,c)
  auto face = [&](int r, int c) { return faceBase + perFace * (r * columns + c); };
  // The coedge of face (r, c) on its side s (0 bottom, 1 right, 2 top, 3 left).
  auto coedge = [&](int r, int c, int s) { return face(r, c) + 3 + s; };
  std::string out;
  out.reserve(std::size_t(faces) * 700);
  char line[512];
  const int records = edgeBase + 2 * (hEdges + vEdges);
  std::snprintf(line, sizeof(line), "700 %d 1 0 \r\n@7 unknown @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2026 \r\n1 9.9999999999999995e-007 1e-010 \r\n", records);
  out += line;
  out += "body $-1 -1 $-1 $1 $-1 $-1 #\r\n";
  out += "lump $-1 -1 $-1 $-1 $2 $0 #\r\n";
  std::snprintf(line, sizeof(line), "shell $-1 -1 $-1 $-1 $-1 $%d $-1 $1 #\r\n", face(0, 0));
  out += line;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int f = face(r, c);
      const int next = (r * columns + c + 1 < faces) ? f + perFace : -1;
      std::snprintf(line, sizeof(line), "face $-1 -1 $-1 $%d $%d $2 $-1 $%d forward single #\r\n", next, f + 1, f + 2);
      out += line;
      std::snprintf(line, sizeof(line), "loop $-1 -1 $-1 $-1 $%d $%d #\r\n", coedge(r, c, 0), f);
      out += line;
      std::snprintf(line, sizeof(line), "plane-surface $-1 -1 $-1 %d %d 0 0 0 1 1 0 0 forward_v I I I I #\r\n", c, r);
      out += line;
      const int edges[4] = {hEdge(r, c), vEdge(r, c + 1), hEdge(r + 1, c), vEdge(r, c)};
      const bool reversed[4] = {false, false, true, true};
      // The partner: the neighbour's coedge on the same edge.
      const int partners[4] = {r > 0 ? coedge(r - 1, c, 2) : -1, c + 1 < columns ? coedge(r, c + 1, 3) : -1,
                               r + 1 < rows ? coedge(r + 1, c, 0) : -1, c > 0 ? coedge(r, c - 1, 1) : -1};
      for (int s = 0; s < 4; ++s) {
        std::snprintf(line, sizeof(line), "coedge $-1 -1 $-1 $%d $%d $%d $%d %s $%d $-1 #\r\n", coedge(r, c, (s + 1) % 4),
                      coedge(r, c, (s + 3) % 4), partners[s], edges[s], reversed[s] ? "reversed" : "forward", f + 1);
        out += line;
      }
    }
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      const int v = vertex(r, c);
      const int e = c < columns ? hEdge(r, c) : hEdge(r, c - 1);
      std::snprintf(line, sizeof(line), "vertex $-1 -1 $-1 $%d $%d #\r\npoint $-1 -1 $-1 %d %d 0 #\r\n", e, v + 1, c, r);
      out += line;
    }
  auto edgeRecord = [&](int e, int from, int to, int firstCoedge, int x, int y, int dx, int dy) {
    std::snprintf(line, sizeof(line),
                  "edge $-1 -1 $-1 $%d 0 $%d 1 $%d $%d forward @7 unknown #\r\n"
                  "straight-curve $-1 -1 $-1 %d %d 0 %d %d 0 I I #\r\n",
                  from, to, firstCoedge, e + 1, x, y, dx, dy);
    out += line;
  };
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c < columns; ++c)
      edgeRecord(hEdge(r, c), vertex(r, c), vertex(r, c + 1), r < rows ? coedge(r, c, 0) : coedge(r - 1, c, 2), c, r, 1, 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c <= columns; ++c)
      edgeRecord(vEdge(r, c), vertex(r, c), vertex(r + 1, c), c < columns ? coedge(r, c, 3) : coedge(r, c - 1, 1), c, r, 0, 1);
  out += "End-of-ACIS-data\r\n";
  return out;
}

// The first plane of the generated sheet (the unit square at the origin).
inline const char* const kAcisFirstSheetPlane = "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #";

// The B-spline surface block of a biquadratic patch over [0, 1] x [0, 1] through the unit
// square's edges, its middle control point raised by height (the surface there at height / 4);
// with weighted, every control point has weight 1 but the middle one 2.
inline std::string acisPatchBlock(double height, const char* form = "nubs 2 2", bool weighted = false)
{
  std::string net;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      char point[96];
      const bool middle = i == 1 && j == 1;
      std::snprintf(point, sizeof(point), "%g %g %g%s ", i / 2.0, j / 2.0, middle ? height : 0.0, !weighted ? "" : middle ? " 2" : " 1");
      net += point;
    }
  return std::string(form) + " open open none none 2 2 0 2 1 2 0 2 1 2 " + net;
}

// That patch (unweighted) as the exact spline surface of a version-700 record; sense "forward"
// or "reversed".
inline std::string acisExactPatch(double height, const char* sense = "forward")
{
  return std::string("spline-surface $-1 -1 $-1 ") + sense + " { exactsur full " + acisPatchBlock(height) +
         "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #";
}

// The generated sheet of 2 x 3 squares with its first face on the given surface record.
inline std::string acisSheetWith(const std::string& surface)
{
  std::string text = acisGeneratedSheet(2, 3);
  const std::size_t at = text.find(kAcisFirstSheetPlane);
  if (at == std::string::npos) return std::string();
  return text.replace(at, std::string(kAcisFirstSheetPlane).size(), surface);
}
