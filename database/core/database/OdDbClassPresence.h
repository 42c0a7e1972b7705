// Whether a drawing holds objects of a class, answered from its handle map without opening
// anything: a pass that looks for one kind of object skips a drawing that holds none.
#pragma once

class OdDbDatabase;
class OdRxClass;

// False only when no live object of the database in memory is of the class (or one derived
// from it) and none waits to be loaded (which only opening it would tell); true otherwise.
// Erased objects, and handles without an object, do not count. A null database or class
// holds nothing.
bool odDbMayHoldObjectsOf(OdDbDatabase* database, const OdRxClass* cls);
