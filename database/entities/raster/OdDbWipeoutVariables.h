// OdDbWipeoutVariables: the drawing's setting of wipeout frames, kept under
// "ACAD_WIPEOUT_VARS" of the named objects dictionary.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbWipeoutVariables : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbWipeoutVariables);

  // Frames are drawn when the value is 1.
  bool showFrame() const;
  void setShowFrame(bool on);

  // The drawing's wipeout variables opened in the mode. A missing entry is null for read and
  // made (frames shown) for write; an entry of another class, or a named objects dictionary
  // that is none, raises OdError_NotThatKindOfClass.
  static OdSmartPtr<OdDbWipeoutVariables> openWipeoutVariables(OdDbDatabase* database, int mode);

  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbWipeoutVariables(OdDbObjectImpl* impl);
  ~OdDbWipeoutVariables() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbWipeoutVariables> OdDbWipeoutVariablesPtr;
