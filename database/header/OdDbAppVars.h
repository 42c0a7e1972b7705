// The application-level variables by name: fifty settings kept by the host application
// services of a database (ATTREQ, FILEDIA, PICKBOX, ...), shared by every database made with
// them. Their setters check the value and store it; they write no undo record and send no
// database reactor notice.
#pragma once
#include "database/header/OdDbSysVarDictionary.h"

class OdRxDictionary;

// The getter and the setter of an application variable by name in any letter case; null for
// another name.
OdSysVarInfo::Getter odDbAppVarGetter(const OdString& name);
OdSysVarInfo::Setter odDbAppVarSetter(const OdString& name);

// Puts the fifty variables into the dictionary under their names in capitals; SAVEROUNDTRIP
// and DxfTextAdjustAlignment, which read as bools, with the bool converter.
void odDbRegisterAppVariables(OdRxDictionary* dictionary);
// Puts USERS1 to USERS5 and BINDTYPE into the dictionary: values the database keeps outside
// its header block.
void odDbRegisterUserVariables(OdRxDictionary* dictionary);
