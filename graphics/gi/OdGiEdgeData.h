// OdGiEdgeData: optional per-edge attribute arrays of a shell or mesh. Every array is borrowed from
// the caller and either null or one element per edge.
#pragma once
#include "graphics/gi/OdGiTypes.h"

class OdCmEntityColor;

class OdGiEdgeData
{
public:
  void setColors(const OdUInt16* colors) { m_colors = colors; }
  void setTrueColors(const OdCmEntityColor* colors) { m_trueColors = colors; }
  void setLayers(OdDbStub* const* layers) { m_layers = layers; }
  void setLinetypes(OdDbStub* const* linetypes) { m_linetypes = linetypes; }
  void setSelectionMarkers(const OdGsMarker* markers) { m_markers = markers; }
  void setVisibility(const OdUInt8* visibility) { m_visibility = visibility; }

  const OdUInt16* colors() const { return m_colors; }
  const OdCmEntityColor* trueColors() const { return m_trueColors; }
  OdDbStub* const* layerIds() const { return m_layers; }
  OdDbStub* const* linetypeIds() const { return m_linetypes; }
  const OdGsMarker* selectionMarkers() const { return m_markers; }
  const OdUInt8* visibility() const { return m_visibility; }

private:
  const OdUInt16* m_colors = nullptr;
  const OdCmEntityColor* m_trueColors = nullptr;
  OdDbStub* const* m_layers = nullptr;
  OdDbStub* const* m_linetypes = nullptr;
  const OdGsMarker* m_markers = nullptr;
  const OdUInt8* m_visibility = nullptr;
};
