// OdGsBlockReferenceNode: the pieces of a reference's recording and its attributes' nodes.
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include <algorithm>
#include "graphics/gs/OdGsBaseModel.h"

const std::vector<OdGsBlockReferenceNode::Piece>* OdGsBlockReferenceNode::pieces(const void* view, OdUInt64 epoch) const
{
  for (const ViewPieces& v : m_pieces)
    if (v.view == view) return v.epoch == epoch ? &v.pieces : nullptr;
  return nullptr;
}

void OdGsBlockReferenceNode::setPieces(const void* view, OdUInt64 epoch, std::vector<Piece> pieces)
{
  auto it = std::find_if(m_pieces.begin(), m_pieces.end(), [view](const ViewPieces& v) { return v.view == view; });
  if (pieces.empty()) {
    if (it != m_pieces.end()) m_pieces.erase(it);
    return;
  }
  if (it == m_pieces.end()) it = m_pieces.insert(m_pieces.end(), ViewPieces{view, 0, {}});
  it->epoch = epoch;
  it->pieces = std::move(pieces);
}

std::vector<OdDbStub*> OdGsBlockReferenceNode::attributes() const
{
  std::vector<OdDbStub*> ids;
  for (const ViewPieces& v : m_pieces)
    for (const Piece& p : v.pieces)
      if (p.attribute && std::find(ids.begin(), ids.end(), p.attribute) == ids.end()) ids.push_back(p.attribute);
  return ids;
}

void OdGsBlockReferenceNode::invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask)
{
  OdGsEntityNode::invalidate(parent, view, mask);
  std::vector<ViewPieces> dropped;
  if (view) {
    auto it = std::find_if(m_pieces.begin(), m_pieces.end(), [view](const ViewPieces& v) { return v.view == view; });
    if (it == m_pieces.end()) return;
    dropped.push_back(std::move(*it));
    m_pieces.erase(it);
  } else {
    dropped.swap(m_pieces);
  }
  // The attributes were recorded under what the reference gave them (its traits, its clip).
  if (OdGsBaseModel* model = baseModel())
    for (const ViewPieces& v : dropped)
      for (const Piece& p : v.pieces)
        if (OdGsEntityNode* node = p.attribute ? model->entityNode(p.attribute, false) : nullptr)
          node->invalidate(nullptr, view, mask);
}
