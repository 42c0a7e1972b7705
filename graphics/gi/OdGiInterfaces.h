// Registration of the graphics classes of this library (draw contexts, geometry, traits,
// viewport, context, polyline view, graphics cache and view, and the conveyor stages). The run
// time registers the drawable, drawable traits, overrule and font classes itself; whoever starts
// graphics calls these after the kit's start and before its stop.
#pragma once

// Parents first. OdError eExtendedError when a class is registered already.
void odGiInitializeInterfaces();
// OdError eNotInitializedYet when a class is not registered.
void odGiUninitializeInterfaces();

// The conveyor stage classes alone, in the graphics-interface module's orders (its start and
// end call these; the two functions above load and unload that module).
void odGiInitializeConveyorClasses();
void odGiUninitializeConveyorClasses();
