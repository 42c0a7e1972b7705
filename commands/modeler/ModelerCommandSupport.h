// What the modeler commands share: their group, the user input and output of a drawing's
// context, the walk over a selection, and opening objects of it.
#pragma once
#include "database/selection/OdDbSelectionSetIterator.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"
#include "runtime/edit/OdEdCommand.h"

class OdDbCommandContext;
class OdDbEntity;
class OdDbObjectId;
class OdDbSelectionSet;
class OdDbUserIO;
class OdEdCommandContext;

// The group of the modeler commands.
extern const OdChar kModelerCommandsGroup[];

// A command of the group, known by its name (global and local alike).
class ModelerCommand : public OdEdCommand
{
public:
  explicit ModelerCommand(const OdChar* name) : m_name(name) {}
  OdString groupName() const override { return OdString(kModelerCommandsGroup); }
  OdString globalName() const override { return OdString(m_name); }

private:
  const OdChar* m_name;  // a literal
};

// The drawing's user input and output of the context; null when the host gives none.
// OdError_NotThatKindOfClass for a context that is not a drawing's or input of another kind.
OdDbUserIO* odModelerUserIO(OdEdCommandContext* context);

// The ids of the selection in order (OdError_NotThatKindOfClass for a set of another kind).
OdDbSelectionSetIteratorPtr odModelerSelectionIds(const OdDbSelectionSet* selection);

// The object of the id opened for write as an entity: null when it does not open (erased or
// no object); OdError_NotThatKindOfClass for an object that is not an entity.
OdSmartPtr<OdDbEntity> odModelerOpenEntity(const OdDbObjectId& id);

// "Error : " and the code's text, the line a modeler command shows for a failed operation.
OdString odModelerErrorLine(OdResult code);
