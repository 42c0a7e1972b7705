// The class of the solid modeler's geometry creator ("OdModelerGeometryCreator"), the module
// "ModelerGeometry" loaded first when the class is not registered; null while no modeler is
// there. The checks and constructions that belong to the modeler ask it.
#pragma once

class OdRxClass;

OdRxClass* odDbModelerCreatorClass();
