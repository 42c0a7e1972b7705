// Whether a run-time class is one of the kit's own: a row of the class list. Classes that
// applications register are not.
#pragma once

class OdRxClass;

bool odDbIsKitClass(const OdRxClass* cls);
