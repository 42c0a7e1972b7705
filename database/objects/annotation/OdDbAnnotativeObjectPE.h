// The annotative protocol: whether an object is annotative and shown at every annotation
// scale, kept in its "AcadAnnotative" extended data ("AnnotativeData", "{", version 1, the
// annotative flag, optionally the visible-at-all-scales flag, "}"). Entities also gain or lose
// their context data through it; style and block records only carry the flag.
#pragma once
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdSmartPtr.h"

class OdDbObject;

class OdDbAnnotativeObjectPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbAnnotativeObjectPE);

  virtual bool isAnnotative(const OdDbObject* object) const = 0;
  virtual OdResult setAnnotative(OdDbObject* object, bool annotative) = 0;
  virtual OdResult reservedQuery(const OdDbObject* object, bool& flag) = 0;
  // False.
  virtual bool isVisibleAtAllScales(const OdDbObject* object) const;
  // 3 (not implemented yet).
  virtual OdResult setVisibleAtAllScales(OdDbObject* object, bool visible);
  virtual OdResult reservedAction(OdDbObject* object);
};
typedef OdSmartPtr<OdDbAnnotativeObjectPE> OdDbAnnotativeObjectPEPtr;

// Registered with the others; nothing implements it.
class OdDbPaperOrientationPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbPaperOrientationPE);
};

// The flag writer shared by the extensions: repairs the chain as it walks it (a mismatching
// item and all after it are replaced), sets the annotative flag, registers "AcadAnnotative"
// and stores the chain. 122 (no database) is raised for an object outside a database.
void odDbWriteAnnotativeFlag(OdDbObject* object, bool annotative);

// The extension of the object's class (or nearest parent), or null.
OdDbAnnotativeObjectPEPtr odDbAnnotativeObjectPE(const OdDbObject* object);

// The module's start and stop: the entity instance on the annotative entity classes, the
// style instance on the dimension-style, text-style and block records.
void odDbAttachAnnotativeExtensions();
void odDbDetachAnnotativeExtensions();
