// OdGiEdgeStyleImpl: the edge style that keeps each property in a field of its own (a database
// visual style embeds one).
#pragma once
#include "database/objects/OdCmColor.h"
#include "runtime/gi/OdGiEdgeStyle.h"

class OdGiEdgeStyleImpl : public OdGiEdgeStyle
{
public:
  KIT_RX_DECLARE(OdGiEdgeStyleImpl);
  OdGiEdgeStyleImpl();

  void setEdgeModel(OdInt32 model) override { m_edgeModel = model; }
  OdInt32 edgeModel() const override { return m_edgeModel; }
  void setEdgeStyles(OdUInt32 styles) override { m_edgeStyles = styles; }
  void setEdgeStyleFlag(OdUInt32 flag, bool enable) override;
  OdUInt32 edgeStyles() const override { return m_edgeStyles; }
  bool isEdgeStyleFlagSet(OdUInt32 flag) const override { return (m_edgeStyles & flag) != 0; }
  void setIntersectionColor(const OdCmColorBase& color) override { m_intersectionColor = color; }
  OdCmColorBase& intersectionColor() override { return m_intersectionColor; }
  const OdCmColorBase& intersectionColor() const override { return m_intersectionColor; }
  void setObscuredColor(const OdCmColorBase& color) override { m_obscuredColor = color; }
  OdCmColorBase& obscuredColor() override { return m_obscuredColor; }
  const OdCmColorBase& obscuredColor() const override { return m_obscuredColor; }
  void setObscuredLinetype(OdInt32 linetype) override { m_obscuredLinetype = linetype; }
  OdInt32 obscuredLinetype() const override { return m_obscuredLinetype; }
  void setIntersectionLinetype(OdInt32 linetype) override { m_intersectionLinetype = linetype; }
  OdInt32 intersectionLinetype() const override { return m_intersectionLinetype; }
  void setCreaseAngle(double angle) override { m_creaseAngle = angle; }
  double creaseAngle() const override { return m_creaseAngle; }
  void setEdgeModifiers(OdUInt32 modifiers) override { m_edgeModifiers = modifiers; }
  void setEdgeModifierFlag(OdUInt32 flag, bool enable) override;
  OdUInt32 edgeModifiers() const override { return m_edgeModifiers; }
  bool isEdgeModifierFlagSet(OdUInt32 flag) const override { return (m_edgeModifiers & flag) != 0; }
  void setEdgeColor(const OdCmColorBase& color, bool enable) override;
  OdCmColorBase& edgeColor() override { return m_edgeColor; }
  const OdCmColorBase& edgeColor() const override { return m_edgeColor; }
  void setEdgeOpacityLevel(double level, bool enable) override;
  double edgeOpacityLevel() const override { return m_opacityLevel; }
  void setEdgeWidth(OdInt32 width, bool enable) override;
  OdInt32 edgeWidth() const override { return m_edgeWidth; }
  void setEdgeOverhang(OdInt32 overhang, bool enable) override;
  OdInt32 edgeOverhang() const override { return m_overhangAmount; }
  void setEdgeJitter(OdInt32 jitter, bool enable) override;
  OdInt32 edgeJitter() const override { return m_jitterAmount; }
  void setSilhouetteColor(const OdCmColorBase& color) override { m_silhouetteColor = color; }
  OdCmColorBase& silhouetteColor() override { return m_silhouetteColor; }
  const OdCmColorBase& silhouetteColor() const override { return m_silhouetteColor; }
  void setSilhouetteWidth(OdInt16 width) override { m_silhouetteWidth = width; }
  OdInt16 silhouetteWidth() const override { return m_silhouetteWidth; }
  void setHaloGap(OdInt32 gap, bool enable) override;
  OdInt32 haloGap() const override { return m_haloGap; }
  void setIsolineCount(OdInt16 count) override { m_isolines = count; }
  OdInt16 isolineCount() const override { return m_isolines; }
  void setHidePrecision(bool hide) override { m_hidePrecision = hide; }
  bool hidePrecision() const override { return m_hidePrecision; }
  void setEdgeStyleApply(OdInt32 apply) override { m_edgeStyleApply = apply; }
  OdInt32 edgeStyleApply() const override { return m_edgeStyleApply; }

private:
  OdInt32 m_overhangAmount = 6;
  OdInt32 m_jitterAmount = 2;
  OdInt16 m_silhouetteWidth = 5;
  OdInt32 m_haloGap = 0;
  OdInt16 m_isolines = 0;
  bool m_hidePrecision = false;
  OdInt32 m_edgeModel = 1;  // isolines
  OdUInt32 m_edgeStyles = 4;
  OdInt32 m_obscuredLinetype = 1;
  OdInt32 m_intersectionLinetype = 1;
  double m_creaseAngle = 1.0;
  OdUInt32 m_edgeModifiers = 8;  // colour
  double m_opacityLevel = 1.0;
  OdInt32 m_edgeWidth = 1;
  OdCmColor m_edgeColor;          // colour index 7
  OdCmColor m_silhouetteColor;    // colour index 7
  OdCmColor m_intersectionColor;  // colour index 7
  OdCmColor m_obscuredColor;      // none
  OdInt32 m_edgeStyleApply = 0;
};
typedef OdSmartPtr<OdGiEdgeStyleImpl> OdGiEdgeStyleImplPtr;
