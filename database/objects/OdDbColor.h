// OdDbColor: one full colour (method, value, colour and book names) kept as an object of its
// own; the named colours of colour books live in the drawing's "ACAD_COLOR" dictionary.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObject.h"

class OdDbColor : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbColor);

  // The stored colour, names included (open for read).
  OdCmColor cmColor() const;
  // The stored colour itself (open for read).
  const OdCmColor& colorRef() const;
  void setColor(const OdCmColor& color);
  // The packed colour word of the stored colour (open for read).
  OdUInt32 entityColor() const;

  // The common object fields and the colour (an index only up to 2002 files, whose
  // round-trip extended data carries the rest).
  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbColor(OdDbObjectImpl* impl);
  ~OdDbColor() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbColor> OdDbColorPtr;
