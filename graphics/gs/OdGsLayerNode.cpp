// OdGsLayerNode: a layer's traits as the cache last took them, per viewport when they depend
// on it.
#include "graphics/gs/OdGsLayerNode.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

// Holds one viewport-independent record and an array of viewport records, with record() choosing
// between them by kViewportDependent. Each record's state lives in its flag word: setTraits fills
// it, the mark methods add kOutOfDate, and isUsed and isUpToDate read it back. kUnfilled has all
// bits set, kOutOfDate among them, so it is tested as a whole word.
KIT_RX_DEFINE(OdGsLayerNode, OdGsNode);

OdGiLayerTraitsData OdGsLayerNode::unfilledRecord()
{
  OdGiLayerTraitsData data;
  data.m_flags = kUnfilled;
  return data;
}

OdGsLayerNode::OdGsLayerNode(OdGsBaseModel* model, OdDbStub* layerId)
    : OdGsNode(model, layerId), m_traits(unfilledRecord())
{
  setFlags(kAttached, true);
}

const OdGiLayerTraitsData* OdGsLayerNode::record(OdUInt32 v) const
{
  if (v == 0 || !hasFlags(kViewportDependent)) return &m_traits;
  if (v > m_viewportTraits.size()) return nullptr;
  return &m_viewportTraits[v - 1];
}

const OdGiLayerTraitsData& OdGsLayerNode::layerTraits(OdUInt32 v) const
{
  const OdGiLayerTraitsData* r = record(v);
  if (!r) throw OdError(eInvalidIndex);
  return *r;
}

OdGiLayerTraitsData& OdGsLayerNode::layerTraits(OdUInt32 v)
{
  return const_cast<OdGiLayerTraitsData&>(static_cast<const OdGsLayerNode*>(this)->layerTraits(v));
}

bool OdGsLayerNode::isUpToDate(OdUInt32 v) const
{
  // Applies even when the shared record would answer: a viewport that setTraits has not yet
  // reached is not up to date.
  if (v != 0 && m_viewportTraits.size() < v) return false;
  const OdGiLayerTraitsData* r = record(v);
  return r && r->m_flags != kUnfilled && !(r->m_flags & kOutOfDate);
}

bool OdGsLayerNode::isUsed(OdUInt32 v) const
{
  if (v != 0 && m_viewportTraits.size() < v) return false;
  const OdGiLayerTraitsData* r = record(v);
  return r && r->m_flags != kUnfilled;
}

void OdGsLayerNode::ensureViewport(OdUInt32 v)
{
  while (v != 0 && m_viewportTraits.size() < v) m_viewportTraits.append(unfilledRecord());
}

void OdGsLayerNode::markOutOfDate(OdUInt32 v)
{
  if (v != 0 && v > m_viewportTraits.size()) return;
  // An unfilled record stays unfilled, as its word already contains this bit.
  layerTraits(v).m_flags |= kOutOfDate;
}

void OdGsLayerNode::markAllOutOfDate()
{
  m_traits.m_flags |= kOutOfDate;
  if (hasFlags(kViewportDependent))
    for (OdGiLayerTraitsData& r : m_viewportTraits) r.m_flags |= kOutOfDate;
}

void OdGsLayerNode::setTraits(OdUInt32 v, const OdGiLayerTraitsData& traits, bool viewportDependent)
{
  setFlags(kViewportDependent, viewportDependent);
  if (!viewportDependent) m_viewportTraits.clear();
  // Runs for shared traits too. setTraits(3, t, false) leaves three unfilled viewport records and
  // writes t to the shared one; isUsed(3) then reads that, while isUsed(4) is false.
  ensureViewport(v);
  layerTraits(v) = traits;
}

OdInt64 OdGsLayerNode::compareTraits(const OdGiLayerTraitsData& a, const OdGiLayerTraitsData& b)
{
  const bool same = a.m_lineweight == b.m_lineweight && a.m_plotStyleNameType == b.m_plotStyleNameType &&
                    a.m_color == b.m_color && a.m_linetype == b.m_linetype && a.m_material == b.m_material &&
                    (a.m_plotStyleNameType != OdDb::kPlotStyleNameById || a.m_plotStyleNameId == b.m_plotStyleNameId);
  // Flag words 0x5 and 0x4 give 1, equal ones 0.
  return same ? OdInt64(a.m_flags ^ b.m_flags) : -1;
}

void OdGsLayerNode::invalidate(OdGsContainerNode*, const void* view, OdUInt32)
{
  if (view) return;
  m_viewportTraits.clear();
  // Only the flag word is reset; the old values remain but count as unfilled.
  m_traits.m_flags = kUnfilled;
  m_users.clear();
}
