// OdGsBlockReferenceNode: the pieces of a reference's recording and its attributes' nodes.
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include <algorithm>
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"
#include "graphics/gs/OdGsSharedReferenceImpl.h"

OdGsBlockReferenceNode::~OdGsBlockReferenceNode() { setImpl(nullptr); }

void OdGsBlockReferenceNode::setImpl(OdGsBlockReferenceNodeImpl* impl)
{
  if (m_pImpl == impl) return;
  if (m_pImpl) m_pImpl->release();
  m_pImpl = impl;
}

OdGsEntityNode* OdGsBlockReferenceNode::firstEntity() const { return m_pImpl ? m_pImpl->firstEntity() : nullptr; }

OdGsEntityNode* OdGsBlockReferenceNode::firstEntityForHighlight()
{
  if (m_pImpl && m_pImpl->isSharedReference()) static_cast<OdGsSharedReferenceImpl*>(m_pImpl)->makeDefinitionPrivate();
  return firstEntity();
}

OdUInt32 OdGsBlockReferenceNode::updateContents(OdGsBaseVectorizeView& view, const OdGiDrawable* drawable, OdDbStub* blockId)
{
  OdGsBaseModel* model = baseModel();
  if (!model) return 0;
  // A definition its block node let go of (its contents destroyed) is not drawn again.
  if (m_pImpl && m_pImpl->isSharedReference() && !m_pImpl->firstEntity()) setImpl(nullptr);
  if (!m_pImpl) {
    OdGsBlockReferenceNodeImpl* impl =
        view.supportSharedReferences() && m_pBlockNode ? createSharedImpl(view, *model, drawable, *m_pBlockNode) : nullptr;
    setImpl(impl ? impl : createBlockReferenceImpl(*model, drawable));
  }
  OdGeExtents3d extents;
  OdUInt32 maxLineweight = 0;
  return m_pImpl ? m_pImpl->update(view, blockId, extents, maxLineweight, *model) : 0;
}

void OdGsBlockReferenceNode::destroySubitems()
{
  OdGsEntityNode::destroySubitems();
  if (m_pImpl && !m_pImpl->destroy()) setImpl(nullptr);
}

void OdGsBlockReferenceNode::releaseContents()
{
  if (m_pImpl && !m_pImpl->destroySubitems()) setImpl(nullptr);
}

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

void OdGsBlockReferenceNode::dropRecording(const void* view)
{
  OdGsEntityNode::invalidate(nullptr, view, 0);
  auto it = std::find_if(m_pieces.begin(), m_pieces.end(), [view](const ViewPieces& v) { return v.view == view; });
  if (it != m_pieces.end()) m_pieces.erase(it);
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
  if (m_pImpl && !m_pImpl->invalidate(nullptr, view, mask)) setImpl(nullptr);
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
