// The File's whole-model queries: the sub-entity numbering of the first body's faces, edges
// and vertices, and the kind of model it holds.
#include <cmath>
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisSlots.h"

namespace ACIS {

namespace {

struct Numbering
{
  std::vector<std::int32_t>& faces;
  std::vector<std::int32_t>& edges;
  std::vector<std::int32_t>& vertices;
  std::size_t limit;  // walks stop after this many steps
  // Coedges already walked: a ring is walked once, however many loops lead into it (a loop
  // ring in a sound model belongs to one loop; a damaged one may be shared), so the work stays
  // linear.
  std::vector<std::uint8_t> walked;

  static void add(std::vector<std::int32_t>& list, Entity* e)
  {
    if (!e || e->number < 0 || e->subNumber > 0) return;
    list.push_back(e->number);
    e->subNumber = std::int32_t(list.size());
  }

  void coedges(Entity* first)
  {
    std::size_t steps = 0;
    for (Entity* c = first; c && steps <= limit; ++steps) {
      if (c->number < 0 || std::size_t(c->number) >= walked.size() || walked[std::size_t(c->number)]) break;
      walked[std::size_t(c->number)] = 1;
      if (Entity* edge = c->ref[kCoedgeEdge]) {
        add(edges, edge);
        add(vertices, edge->ref[kEdgeStart]);
        if (edge->ref[kEdgeEnd] != edge->ref[kEdgeStart]) add(vertices, edge->ref[kEdgeEnd]);
      }
      Entity* next = c->ref[kCoedgeNext];
      if (next == c || next == first) break;
      c = next;
    }
  }

  void face(Entity* f)
  {
    add(faces, f);
    std::size_t steps = 0;
    for (Entity* loop = f->ref[kFaceLoop]; loop && steps <= limit; loop = loop->ref[kLoopNext], ++steps) {
      coedges(loop->ref[kLoopCoedge]);
      if (loop->ref[kLoopNext] == f->ref[kFaceLoop]) break;
    }
  }

  void faceChain(Entity* f)
  {
    for (; f; f = f->ref[kFaceNext]) face(f);
  }

  void wireChain(Entity* w)
  {
    for (; w; w = w->ref[kWireNext]) coedges(w->ref[kWireCoedge]);
  }
};

}  // namespace

void File::rebuildSubentityLists()
{
  m_faceNumbers.clear();
  m_edgeNumbers.clear();
  m_vertexNumbers.clear();
  for (auto& e : m_entities) e->subNumber = 0;
  Numbering n{m_faceNumbers, m_edgeNumbers, m_vertexNumbers, m_entities.size(),
              std::vector<std::uint8_t>(m_entities.size(), 0)};
  Entity* body = firstBody();
  if (!body) {
    for (auto& e : m_entities)
      if (e->kind == RecordKind::kEdge) Numbering::add(m_edgeNumbers, e.get());
    return;
  }
  // The chains are known to end (the reader refuses loops).
  n.wireChain(body->ref[kBodyWire]);
  for (Entity* lump = body->ref[kBodyLump]; lump; lump = lump->ref[kLumpNext]) {
    for (Entity* shell = lump->ref[kLumpShell]; shell; shell = shell->ref[kShellNext]) {
      for (Entity* sub = shell->ref[kShellSubshell]; sub; sub = sub->ref[kSubNext]) {
        n.faceChain(sub->ref[kSubFace]);
        n.wireChain(sub->ref[kSubWire]);
      }
      n.faceChain(shell->ref[kShellFace]);
      n.wireChain(shell->ref[kShellWire]);
    }
  }
}

Entity* File::entityBySubNumber(int kind, std::int64_t number) const
{
  const std::vector<std::int32_t>* list = kind == 1 ? &m_faceNumbers : kind == 2 ? &m_edgeNumbers : kind == 3 ? &m_vertexNumbers : nullptr;
  if (!list || number < 1 || std::uint64_t(number) > list->size()) return nullptr;
  return entityAt((*list)[std::size_t(number - 1)]);
}

std::size_t File::subentityCount(int kind) const
{
  return kind == 1 ? m_faceNumbers.size() : kind == 2 ? m_edgeNumbers.size() : kind == 3 ? m_vertexNumbers.size() : 0;
}

bool File::vertexPosition(const Entity* vertex, double xyz[3])
{
  if (!vertex || vertex->kind != RecordKind::kVertex || !vertex->ref[kVertexPoint]) return false;
  for (int i = 0; i < 3; ++i) xyz[i] = vertex->ref[kVertexPoint]->position[i];
  return true;
}

int File::classifyModel() const
{
  Entity* body = firstBody();
  if (!body) return 0;
  // A region: every lump one shell of one planar face.
  bool region = body->ref[kBodyLump] != nullptr;
  for (Entity* lump = body->ref[kBodyLump]; lump && region; lump = lump->ref[kLumpNext]) {
    Entity* shell = lump->ref[kLumpShell];
    region = shell && !shell->ref[kShellNext] && shell->ref[kShellFace] && !shell->ref[kShellFace]->ref[kFaceNext] &&
             shell->ref[kShellFace]->ref[kFaceSurface] && shell->ref[kShellFace]->ref[kFaceSurface]->kind == RecordKind::kPlane;
  }
  if (region) return 3;
  if (m_faceNumbers.empty()) return 1;
  const std::size_t limit = m_entities.size();
  std::vector<std::uint8_t> walked(m_entities.size(), 0);  // each coedge ring walked once
  for (std::int32_t number : m_faceNumbers) {
    Entity* face = entityAt(number);
    if (face->ref[kFaceSurface] && face->doubleSided) return 4;
    std::size_t loops = 0;
    for (Entity* loop = face->ref[kFaceLoop]; loop && loops <= limit; loop = loop->ref[kLoopNext], ++loops) {
      Entity* first = loop->ref[kLoopCoedge];
      std::size_t steps = 0;
      for (Entity* c = first; c && steps <= limit; ++steps) {
        if (walked[std::size_t(c->number)]) break;
        walked[std::size_t(c->number)] = 1;
        Entity* edge = c->ref[kCoedgeEdge];
        if (!edge) break;
        const bool degenerate = edge->ref[kEdgeStart] == edge->ref[kEdgeEnd] && !edge->ref[kEdgeCurve];
        if (!degenerate) {
          // Used by exactly two coedges: the partner ring of the edge's first coedge.
          std::size_t uses = 0;
          Entity* start = edge->ref[kEdgeCoedge];
          Entity* p = start;
          do {
            ++uses;
            p = p ? p->ref[kCoedgePartner] : nullptr;
          } while (p && p != start && uses <= 2);
          if (!start) uses = 0;
          if (uses != 2) return 4;
        }
        Entity* next = c->ref[kCoedgeNext];
        if (next == c || next == first) break;
        c = next;
      }
      if (loop->ref[kLoopNext] == face->ref[kFaceLoop]) break;
    }
  }
  return 2;
}

}  // namespace ACIS
