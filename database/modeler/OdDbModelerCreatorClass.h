// The class of the solid modeler's geometry creator ("OdModelerGeometryCreator"), the module
// "ModelerGeometry" loaded first when the class is not registered; null while no modeler is
// there. The checks and constructions that belong to the modeler ask it.
#pragma once
#include <functional>
#include "runtime/OdResult.h"

class OdRxClass;
class OdModelerGeometry;

OdRxClass* odDbModelerCreatorClass();

// Runs the check on a scratch body of the solid modeler (an empty one its creator makes): 5
// when no modeler is loaded, its creator is not made or makes no body; the failed-cast error
// when the class of the creator makes something else; else the check's answer.
OdResult odDbCheckWithScratchModeler(const std::function<OdResult(const OdModelerGeometry&)>& check);
