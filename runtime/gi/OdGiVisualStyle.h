// OdGiVisualStyle: a face, an edge and a display style that together say how a view is drawn,
// with the sixteen preset configurations.
#pragma once
#include "runtime/gi/OdGiDisplayStyle.h"
#include "runtime/gi/OdGiEdgeStyle.h"
#include "runtime/gi/OdGiFaceStyle.h"

class OdGiVisualStyle : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiVisualStyle);
  // Preset types; 10 and values above 16 select nothing.
  enum Type {
    kFlat = 0, kFlatWithEdges, kGouraud, kGouraudWithEdges, k2DWireframe, k3DWireframe, kHidden, kBasic,
    kRealistic, kConceptual, kCustom, kDim, kBrighten, kThicken, kLinePattern, kFacePattern, kColorChange,
  };

  virtual const OdGiFaceStyle& faceStyle() const = 0;
  virtual OdGiFaceStyle& faceStyle() = 0;
  virtual const OdGiEdgeStyle& edgeStyle() const = 0;
  virtual OdGiEdgeStyle& edgeStyle() = 0;
  virtual const OdGiDisplayStyle& displayStyle() const = 0;
  virtual OdGiDisplayStyle& displayStyle() = 0;
  // Each copies the sub-style's properties (OdGi...Style::set).
  virtual void setFaceStyle(const OdGiFaceStyle& style) = 0;
  virtual void setEdgeStyle(const OdGiEdgeStyle& style) = 0;
  virtual void setDisplayStyle(const OdGiDisplayStyle& style) = 0;

  OdGiVisualStyle& set(const OdGiVisualStyle& other);
  bool isEqualStyle(const OdGiVisualStyle& other) const;
  // Fills the style with one preset; 10 and unknown types change nothing.
  void configureForType(OdUInt32 type);
  // The name under which the database keeps a preset type, or null for 10 and unknown types.
  static const OdChar* presetName(OdUInt32 type);
};
typedef OdSmartPtr<OdGiVisualStyle> OdGiVisualStylePtr;
