// OdDbRenderGlobal: the drawing-wide output options of rendering: procedure, destination,
// output file and image size (1 to 4096 pixels a side).
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbRenderGlobal : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbRenderGlobal);

  void procedureAndDestination(OdInt32& procedure, OdInt32& destination) const;
  void setProcedureAndDestination(OdInt32 procedure, OdInt32 destination);
  bool saveEnabled() const;
  void setSaveEnabled(bool enabled);
  OdString saveFileName() const;
  OdResult setSaveFileName(const OdString& fileName);
  void dimensions(OdInt32& width, OdInt32& height) const;
  OdResult setDimensions(OdInt32 width, OdInt32 height);
  bool predefinedPresetsFirst() const;
  void setPredefinedPresetsFirst(bool first);
  bool highInfoLevel() const;
  void setHighInfoLevel(bool high);

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbRenderGlobal(OdDbObjectImpl* impl);
  ~OdDbRenderGlobal() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRenderGlobal> OdDbRenderGlobalPtr;
