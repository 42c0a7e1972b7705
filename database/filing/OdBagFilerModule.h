// OdBagFilerModule: the module "OdBagFiler": turns an object into a result-buffer list (its id,
// DXF class name, DXF fields and, on request, the extended data of chosen applications) and
// writes such a list back into an object. Loading it registers OdBagFiler.
#pragma once
#include "database/filing/OdResBuf.h"
#include "runtime/OdRxModule.h"

class OdDbObject;

class OdBagFilerModule : public OdRxModule
{
public:
  KIT_RX_DECLARE(OdBagFilerModule);
  // -1 with the id, 0 with the DXF class name, the fields, then (pattern not empty) -3 and the
  // extended data of the applications the pattern names: a plain name, or a wildcard pattern.
  virtual OdResBufPtr objectToResBufChain(const OdDbObject* object, const OdString& appPattern) = 0;
  // Reads the fields from the list and, after a -3 item, the extended data; a code of the
  // object's field reader comes back unchanged.
  virtual OdResult resBufChainToObject(OdDbObject* object, const OdResBuf* chain) = 0;
};
typedef OdSmartPtr<OdBagFilerModule> OdBagFilerModulePtr;

// The object's data as a result-buffer chain, made by the module "OdBagFiler" (acquired
// silently through the run time's linker and held for the call): set into chain and answered.
// OdError eNoInterface when no such module loads, eNotThatKindOfClass when the module of that
// name is of another class.
OdResBufPtr odDbObjectToResBuf(OdResBufPtr& chain, const OdDbObject* object, const OdString& applications);
// The object's data set from the chain by the same module; the module's result.
OdResult odDbResBufToObject(OdDbObject* object, const OdResBuf* chain);

// The entry function for the static module table (name "OdBagFiler").
OdRxModule* odBagFilerModuleEntry(const OdString& moduleName);

// Wildcard match of a name, letter case ignored: "*" any run, "?" one character, "#" a digit,
// "@" a letter, "." a character that is neither, "[...]" one of a set ("[~...]" none of it),
// "`" takes the next character as it is, "~" at the start negates, "," separates alternatives.
bool odBagWildcardMatch(const OdString& name, const OdString& pattern);
