// OdGiVisualStyleTraitsImpl: the visual-style traits object the graphics system creates by class
// and hands to a drawable: an entity names its visual style by id, a visual style delivers its
// description. The description is held by a counted reference.
#pragma once
#include "runtime/gi/OdGiVisualStyle.h"
#include "runtime/gi/OdGiVisualStyleTraits.h"

class OdGiVisualStyleTraitsImpl : public OdGiVisualStyleTraits
{
public:
  KIT_RX_DECLARE(OdGiVisualStyleTraitsImpl);
  void setVisualStyle(OdDbStub* visualStyleId) override { m_id = visualStyleId; }
  OdDbStub* visualStyle() const override { return m_id; }
  // The description a visual style delivers (null: none).
  void setOdGiVisualStyle(const OdGiVisualStyle* style) { m_pStyle = OdGiVisualStylePtr(style); }
  const OdGiVisualStyle* odgiVisualStyle() const { return m_pStyle.get(); }

private:
  OdDbStub* m_id = nullptr;
  OdGiVisualStylePtr m_pStyle;
};
typedef OdSmartPtr<OdGiVisualStyleTraitsImpl> OdGiVisualStyleTraitsImplPtr;
