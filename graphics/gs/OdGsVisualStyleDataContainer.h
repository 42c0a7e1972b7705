// OdGsVisualStyleDataContainer: a visual style as plain values, for a caller that asks a view
// which style is in force. It embeds a face, an edge and a display style that keep every
// property in a field; colours are kept as colour words. The containers are not shared: they
// live in their owner or on the stack, and counting references does nothing.
#pragma once
#include "runtime/OdString.h"
#include "runtime/color/OdCmColorBase.h"
#include "runtime/gi/OdGiVisualStyle.h"

class OdGsVisualStyleDataContainer : public OdGiVisualStyle
{
public:
  // A colour word without names, read and written by the entity-colour rules.
  class OdCmColorBaseAdapt : public OdCmColorBase
  {
  public:
    // A word of the method (OdError eInvalidInput for an unknown one; foreground is index 7).
    explicit OdCmColorBaseAdapt(OdUInt8 method = OdCmColorValue::kByLayer);
    // A true colour.
    OdCmColorBaseAdapt(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
    OdUInt32 color() const override { return m_value; }
    // The word's method and value (OdError eInvalidInput for an unknown method).
    void setColor(OdUInt32 value) override;
    void setColorMethod(OdUInt8 method);
    bool isByIndex0xC7() const { return colorMethod() == OdCmColorValue::kByDgnIndex; }
    void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) { m_value = OdCmColorValue::rgbValue(red, green, blue); }
    // Replace one component byte; the method stays.
    void setRed(OdUInt8 red);
    void setGreen(OdUInt8 green);
    void setBlue(OdUInt8 blue);
    OdUInt8 red() const { return OdCmColorValue::red(m_value); }
    OdUInt8 green() const { return OdCmColorValue::green(m_value); }
    OdUInt8 blue() const { return OdCmColorValue::blue(m_value); }
    // 0 by block, 256 by layer, 257 none; OdError eInvalidInput above 257.
    void setColorIndex(OdInt16 index) { OdCmColorValue::setColorIndex(m_value, index); }
    // Names are not kept: false, and they read back empty.
    bool setNames(const OdString& colorName, const OdString& bookName = OdString());
    OdString colorName() const;
    OdString bookName() const;
    OdString colorNameForDisplay() const;

  private:
    OdUInt32 m_value = 0;
  };

  class OdGsFaceStyleDataContainer : public OdGiFaceStyle
  {
  public:
    void addRef() override {}
    void release() override {}
    OdInt32 numRefs() const override { return 1; }
    void setLightingModel(OdInt32 model) override { m_lightingModel = model; }
    OdInt32 lightingModel() const override { return m_lightingModel; }
    void setLightingQuality(OdInt32 quality) override { m_lightingQuality = quality; }
    OdInt32 lightingQuality() const override { return m_lightingQuality; }
    void setFaceColorMode(OdInt32 mode) override { m_colorMode = mode; }
    OdInt32 faceColorMode() const override { return m_colorMode; }
    void setFaceModifiers(OdUInt32 modifiers) override { m_modifiers = modifiers; }
    void setFaceModifierFlag(OdUInt32 flag, bool on) override;
    OdUInt32 faceModifiers() const override { return m_modifiers; }
    bool isFaceModifierFlagSet(OdUInt32 flag) const override { return (m_modifiers & flag) == flag; }
    // Each sets or clears its modifier flag (opacity, specular) by enable.
    void setOpacityLevel(double level, bool enable) override;
    double opacityLevel() const override { return m_opacity; }
    void setSpecularLevel(double level, bool enable) override;
    double specularLevel() const override { return m_specular; }
    // Enabled, the face colour mode becomes 3 (face colour) or 4 (second face colour).
    void setFaceColor1(const OdCmColorBase& color, bool enable) override;
    OdCmColorBase& faceColor1() override { return m_color1; }
    const OdCmColorBase& faceColor1() const override { return m_color1; }
    void setFaceColor2(const OdCmColorBase& color, bool enable) override;
    OdCmColorBase& faceColor2() override { return m_color2; }
    const OdCmColorBase& faceColor2() const override { return m_color2; }

  private:
    OdInt32 m_lightingModel = 1;
    OdInt32 m_lightingQuality = 0;
    OdInt32 m_colorMode = 1;
    OdUInt32 m_modifiers = 0;
    double m_opacity = -0.6;
    double m_specular = -30.0;
    OdCmColorBaseAdapt m_color1{255, 255, 255};
    OdCmColorBaseAdapt m_color2{255, 255, 255};
  };

  class OdGsEdgeStyleDataContainer : public OdGiEdgeStyle
  {
  public:
    void addRef() override {}
    void release() override {}
    OdInt32 numRefs() const override { return 1; }
    void setEdgeModel(OdInt32 model) override { m_model = model; }
    OdInt32 edgeModel() const override { return m_model; }
    void setEdgeStyles(OdUInt32 styles) override { m_styles = styles; }
    void setEdgeStyleFlag(OdUInt32 flag, bool on) override;
    OdUInt32 edgeStyles() const override { return m_styles; }
    bool isEdgeStyleFlagSet(OdUInt32 flag) const override { return (m_styles & flag) == flag; }
    void setIntersectionColor(const OdCmColorBase& color) override { m_intersection.setColor(color.color()); }
    OdCmColorBase& intersectionColor() override { return m_intersection; }
    const OdCmColorBase& intersectionColor() const override { return m_intersection; }
    void setObscuredColor(const OdCmColorBase& color) override { m_obscured.setColor(color.color()); }
    OdCmColorBase& obscuredColor() override { return m_obscured; }
    const OdCmColorBase& obscuredColor() const override { return m_obscured; }
    void setObscuredLinetype(OdInt32 linetype) override { m_obscuredLinetype = linetype; }
    OdInt32 obscuredLinetype() const override { return m_obscuredLinetype; }
    void setIntersectionLinetype(OdInt32 linetype) override { m_intersectionLinetype = linetype; }
    OdInt32 intersectionLinetype() const override { return m_intersectionLinetype; }
    void setCreaseAngle(double angle) override { m_creaseAngle = angle; }
    double creaseAngle() const override { return m_creaseAngle; }
    void setEdgeModifiers(OdUInt32 modifiers) override { m_modifiers = modifiers; }
    void setEdgeModifierFlag(OdUInt32 flag, bool on) override;
    OdUInt32 edgeModifiers() const override { return m_modifiers; }
    bool isEdgeModifierFlagSet(OdUInt32 flag) const override { return (m_modifiers & flag) == flag; }
    // Each sets or clears its modifier flag by enable: colour 0x8, opacity 0x80, width 0x4,
    // overhang 0x1, jitter 0x2, halo gap 0x10.
    void setEdgeColor(const OdCmColorBase& color, bool enable) override;
    OdCmColorBase& edgeColor() override { return m_color; }
    const OdCmColorBase& edgeColor() const override { return m_color; }
    void setEdgeOpacityLevel(double level, bool enable) override;
    double edgeOpacityLevel() const override { return m_opacity; }
    void setEdgeWidth(OdInt32 width, bool enable) override;
    OdInt32 edgeWidth() const override { return m_width; }
    void setEdgeOverhang(OdInt32 overhang, bool enable) override;
    OdInt32 edgeOverhang() const override { return m_overhang; }
    void setEdgeJitter(OdInt32 jitter, bool enable) override;
    OdInt32 edgeJitter() const override { return m_jitter; }
    void setSilhouetteColor(const OdCmColorBase& color) override { m_silhouette.setColor(color.color()); }
    OdCmColorBase& silhouetteColor() override { return m_silhouette; }
    const OdCmColorBase& silhouetteColor() const override { return m_silhouette; }
    void setSilhouetteWidth(OdInt16 width) override { m_silhouetteWidth = width; }
    OdInt16 silhouetteWidth() const override { return m_silhouetteWidth; }
    void setHaloGap(OdInt32 gap, bool enable) override;
    OdInt32 haloGap() const override { return m_haloGap; }
    void setIsolineCount(OdInt16 count) override { m_isolines = count; }
    OdInt16 isolineCount() const override { return m_isolines; }
    void setHidePrecision(bool hide) override { m_hidePrecision = hide; }
    bool hidePrecision() const override { return m_hidePrecision; }
    void setEdgeStyleApply(OdInt32 apply) override { m_apply = apply; }
    OdInt32 edgeStyleApply() const override { return m_apply; }

  private:
    OdInt32 m_model = 0;
    OdUInt32 m_styles = 4;
    OdCmColorBaseAdapt m_intersection{OdCmColorValue::kForeground};
    OdCmColorBaseAdapt m_obscured{OdCmColorValue::kForeground};
    OdInt32 m_obscuredLinetype = 1;
    OdInt32 m_intersectionLinetype = 1;
    double m_creaseAngle = 1.0;
    OdUInt32 m_modifiers = 8;
    OdCmColorBaseAdapt m_color{OdCmColorValue::kForeground};
    double m_opacity = 1.0;
    OdInt32 m_width = 1;
    OdInt32 m_overhang = 6;
    OdInt32 m_jitter = 2;
    OdCmColorBaseAdapt m_silhouette{OdCmColorValue::kForeground};
    OdInt16 m_silhouetteWidth = 5;
    OdInt32 m_haloGap = 0;
    OdInt16 m_isolines = 0;
    bool m_hidePrecision = false;
    OdInt32 m_apply = 0;
  };

  class OdGsDisplayStyleDataContainer : public OdGiDisplayStyle
  {
  public:
    void addRef() override {}
    void release() override {}
    OdInt32 numRefs() const override { return 1; }
    // Flag 0x1: backgrounds are shown.
    void setDisplaySettings(OdUInt32 settings) override { m_settings = settings; }
    void setDisplaySettingsFlag(OdUInt32 flag, bool on) override;
    OdUInt32 displaySettings() const override { return m_settings; }
    bool isDisplaySettingsFlagSet(OdUInt32 flag) const override { return (m_settings & flag) == flag; }
    void setAuxiliaryValue(OdInt32 value) override { m_value = value; }
    OdInt32 auxiliaryValue() const override { return m_value; }
    void setBrightness(double brightness) override { m_brightness = brightness; }
    double brightness() const override { return m_brightness; }
    void setShadowType(OdInt32 type) override { m_shadowType = type; }
    OdInt32 shadowType() const override { return m_shadowType; }

  private:
    OdUInt32 m_settings = 1;
    OdInt32 m_value = 1;
    double m_brightness = 0.0;
    OdInt32 m_shadowType = 0;
  };

  void addRef() override {}
  void release() override {}
  OdInt32 numRefs() const override { return 1; }
  const OdGiFaceStyle& faceStyle() const override { return m_face; }
  OdGiFaceStyle& faceStyle() override { return m_face; }
  const OdGiEdgeStyle& edgeStyle() const override { return m_edge; }
  OdGiEdgeStyle& edgeStyle() override { return m_edge; }
  const OdGiDisplayStyle& displayStyle() const override { return m_display; }
  OdGiDisplayStyle& displayStyle() override { return m_display; }
  // Each copies every property of the source through its setters, the flag sets last.
  void setFaceStyle(const OdGiFaceStyle& style) override { m_face.set(style); }
  void setEdgeStyle(const OdGiEdgeStyle& style) override { m_edge.set(style); }
  void setDisplayStyle(const OdGiDisplayStyle& style) override { m_display.set(style); }

private:
  OdGsFaceStyleDataContainer m_face;
  OdGsEdgeStyleDataContainer m_edge;
  OdGsDisplayStyleDataContainer m_display;
};
