// OdSetVarInfo: how SETVAR shows a system variable's value and asks for a new one, for the
// variables whose result-buffer type alone would not present them as wanted (lengths in the
// drawing's units, switches as ON or OFF, names for which "." stands for a default). The
// entries live in the registry dictionary "ODDB_SETVARDICT" while the command module runs.
#pragma once
#include "database/filing/OdResBuf.h"
#include "runtime/OdRxObject.h"

class OdDbCommandContext;
class OdDbDatabase;

class OdSetVarInfo : public OdRxObject
{
public:
  // Writes the display text of the value into result and returns it.
  typedef OdString& (*Formatter)(OdString& result, OdDbDatabase* database, const OdResBuf* value);
  // Asks the user for a new value and stores it into value, or leaves it unchanged.
  typedef void (*PromptProcedure)(OdDbCommandContext* context, const OdString& name, OdResBuf* value);

  static OdSmartPtr<OdSetVarInfo> create();

  Formatter m_formatter = nullptr;      // null: shown by the value's type
  PromptProcedure m_prompt = nullptr;   // null: asked by the value's type

protected:
  OdSetVarInfo() = default;
};
typedef OdSmartPtr<OdSetVarInfo> OdSetVarInfoPtr;

// Fills and empties "ODDB_SETVARDICT": the header and application variables, then the
// dimension variables. OdError eNotThatKindOfClass when the registry entry is no dictionary.
void odDbRegisterSetVarInfos();
void odDbRegisterDimSetVarInfos();
void odDbUnregisterSetVarInfos();
void odDbUnregisterDimSetVarInfos();
// The entry of an upper-case name, or null.
OdSetVarInfoPtr odDbSetVarInfo(const OdString& name);
