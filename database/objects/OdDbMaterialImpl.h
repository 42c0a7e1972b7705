// The implementation of a material: its fields, the six map channels twice over (the working
// maps and the maps as files keep them) and the save and load conversion. Internal to database/.
#pragma once
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbObjectImpl.h"

// The six map channels, by channel index.
enum OdDbMaterialChannel { kMaterialDiffuse = 0, kMaterialSpecular, kMaterialReflection, kMaterialOpacity,
                           kMaterialBump, kMaterialRefraction, kMaterialChannels };
// The channel's extension-dictionary key ("DIFFUSE" ...), null for any other index.
const OdChar* materialChannelName(int channel);
// The DXF group of the channel's map source (72, 77, 171, 175, 179, 273), 0 for any other index.
int materialChannelSourceCode(int channel);

class OdDbMaterialImpl : public OdDbObjectImpl
{
public:
  OdDbMaterialImpl();

  OdString m_name;
  OdString m_description;
  OdGiMaterialColor m_ambient;
  OdGiMaterialColor m_diffuse;
  OdGiMaterialColor m_specular;
  double m_glossFactor = 0.5;
  double m_opacityPercentage = 1.0;
  double m_refractionIndex = 1.0;
  double m_translucence = 0.0;
  double m_selfIllumination = 0.0;
  double m_reflectivity = 0.0;
  OdInt32 m_illuminationModel = 0;
  OdInt32 m_channelFlags = 127;  // the seven low bits
  OdInt32 m_mode = 0;
  // The advanced properties; m_advanced is set when any is set or loaded.
  double m_colorBleedScale = 100.0;
  double m_indirectBumpScale = 100.0;
  double m_reflectanceScale = 100.0;
  double m_transmittanceScale = 100.0;
  bool m_twoSided = true;
  OdInt32 m_luminanceMode = 0;
  double m_luminance = 0.0;
  bool m_anonymous = false;
  OdInt32 m_globalIllumination = 3;
  OdInt32 m_finalGather = 3;
  bool m_advanced = false;
  // The channels (bit 1 << channel) whose tiling xrecord the file held: a DXF save writes their
  // tiling records again, with the values of the time, also when both tilings are equal.
  OdUInt8 m_tilingRead = 0;
  // By channel index: the maps files keep, and the maps the accessors and other filers use.
  // They agree but between preparing a file save and its end.
  OdGiMaterialMap m_stored[kMaterialChannels];
  OdGiMaterialMap m_working[kMaterialChannels];

  void syncStoredMaps();
  void syncWorkingMaps();

  // What the material's file streams cannot hold goes into xrecords of its extension
  // dictionary before a file save, and comes back from them after a load.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  template <class Io, class Self>
  static void fileDwg(Io& io, Self& d);
};
ODDB_IMPL_OF(OdDbMaterial, OdDbMaterialImpl);
