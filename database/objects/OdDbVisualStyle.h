// OdDbVisualStyle: one named visual style of a drawing: its description (also its key in the
// "ACAD_VISUALSTYLE" dictionary), type, internal-use flag and a whole set of face, edge and
// display properties.
#pragma once
#include "database/objects/OdDbObject.h"

class OdGiDisplayStyle;
class OdGiDrawableTraits;
class OdGiEdgeStyle;
class OdGiFaceStyle;

class OdDbVisualStyle : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbVisualStyle);

  void setDescription(const OdString& description);
  OdString description() const;
  // Configures every property for the type's preset (0 to 9 and 11 to 16; other types change
  // none), then keeps the type.
  void setType(OdInt32 type);
  OdInt32 type() const;
  // The embedded sets (valid while the object lives); the setters copy a whole set in.
  const OdGiFaceStyle& faceStyle() const;
  const OdGiEdgeStyle& edgeStyle() const;
  const OdGiDisplayStyle& displayStyle() const;
  void setFaceStyle(const OdGiFaceStyle& style);
  void setEdgeStyle(const OdGiEdgeStyle& style);
  void setDisplayStyle(const OdGiDisplayStyle& style);
  void setInternalUseOnly(bool internalUseOnly);
  bool isInternalUseOnly() const;
  // The style as a drawable: visual-style traits of the graphics system get its description (a
  // copy of their own, which a view may keep after this object is closed). No attribute flags.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const;

  // 2010 files carry an operation code with each property; older ones a fixed sequence whose
  // codes ride in the round-trip record. Reading never reconfigures by the type.
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbVisualStyle(OdDbObjectImpl* impl);
  ~OdDbVisualStyle() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbVisualStyle> OdDbVisualStylePtr;

// The built-in visual styles of a drawing: "ACAD_VISUALSTYLE" of the named-objects dictionary
// (made when missing) gets a style of each preset type 0 to 9 and 11 to 16 that it does not
// hold yet, named after the type ("Flat" ... "ColorChange") and configured for it.
void odDbCreateDefaultVisualStyles(OdDbDatabase* database);
