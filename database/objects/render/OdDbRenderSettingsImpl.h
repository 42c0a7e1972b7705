// The fields of OdDbRenderSettings and their sequence, shared with the mental-ray settings.
// Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/render/OdDbRenderSettings.h"

class OdDbRenderSettingsImpl : public OdDbObjectImpl
{
public:
  OdString m_name;
  OdString m_description;
  OdInt32 m_classVersion = 2;  // kept as read, never interpreted
  OdInt32 m_displayIndex = 0;
  bool m_materialsEnabled = true;
  bool m_textureSampling = true;
  bool m_backFacesEnabled = true;
  bool m_shadowsEnabled = true;
  OdString m_previewImageFileName;
  bool m_transientFlag = false;  // never filed

  // Saves to R14 and older: erased, or with SAVEROUNDTRIP on a proxy for a DXF save.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;

  // The same values in the same order in DWG (codes dropped) and DXF.
  template <class Io, class Self>
  static void file(Io& io, Self& d)
  {
    io.int32(90, d.m_classVersion);
    io.text(1, d.m_name);
    io.boolean(290, d.m_materialsEnabled);
    io.boolean(290, d.m_textureSampling);
    io.boolean(290, d.m_backFacesEnabled);
    io.boolean(290, d.m_shadowsEnabled);
    io.text(1, d.m_previewImageFileName);
    io.text(1, d.m_description);
    io.int32(90, d.m_displayIndex);
  }
};
ODDB_IMPL_OF(OdDbRenderSettings, OdDbRenderSettingsImpl);
