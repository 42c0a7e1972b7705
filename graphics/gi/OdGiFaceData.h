// OdGiFaceData: optional per-face attribute arrays of a shell or mesh. Every array is borrowed from
// the caller and either null or one element per face (holes are not faces).
#pragma once
#include "graphics/gi/OdGiTypes.h"

// Carries per-face attributes to shell and mesh calls as bare pointers, each starting null and
// replaced by its setter. Nothing is copied, freed or checked here, so an array must outlive every
// read made through the getters.
class OdCmEntityColor;
class OdGeVector3d;
class OdGiMapperData;

// No face count is stored, so a reader must take it from the geometry call. In a shell's face
// list, only entries with a non-negative count use up an element.
class OdGiFaceData
{
public:
  void setColors(const OdUInt16* colors) { m_colors = colors; }
  // Leaves the array given to setColors in place; the two are independent, and passing null clears
  // just this one.
  void setTrueColors(const OdCmEntityColor* colors) { m_trueColors = colors; }
  void setLayers(OdDbStub* const* layers) { m_layers = layers; }
  void setSelectionMarkers(const OdGsMarker* markers) { m_markers = markers; }
  void setVisibility(const OdUInt8* visibility) { m_visibility = visibility; }
  void setNormals(const OdGeVector3d* normals) { m_normals = normals; }
  void setMaterials(OdDbStub* const* materials) { m_materials = materials; }
  void setMappers(const OdGiMapperData* mappers) { m_mappers = mappers; }
  void setTransparency(const OdUInt32* transparency) { m_transparency = transparency; }

  const OdUInt16* colors() const { return m_colors; }
  const OdCmEntityColor* trueColors() const { return m_trueColors; }
  OdDbStub* const* layerIds() const { return m_layers; }
  const OdGsMarker* selectionMarkers() const { return m_markers; }
  const OdUInt8* visibility() const { return m_visibility; }
  const OdGeVector3d* normals() const { return m_normals; }
  OdDbStub* const* materials() const { return m_materials; }
  const OdGiMapperData* mappers() const { return m_mappers; }
  const OdUInt32* transparency() const { return m_transparency; }

private:
  // Null means that no values were supplied for that attribute.
  const OdUInt16* m_colors = nullptr;
  const OdCmEntityColor* m_trueColors = nullptr;
  OdDbStub* const* m_layers = nullptr;
  const OdGsMarker* m_markers = nullptr;
  const OdUInt8* m_visibility = nullptr;
  const OdGeVector3d* m_normals = nullptr;
  OdDbStub* const* m_materials = nullptr;
  const OdGiMapperData* m_mappers = nullptr;
  const OdUInt32* m_transparency = nullptr;
};
