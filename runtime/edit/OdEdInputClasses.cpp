// Run-time classes of the input trackers and the editor interfaces known by their descriptors.
#include "runtime/edit/OdEdInputTracker.h"
#include "runtime/edit/OdEdPointTracker.h"
#include "runtime/edit/OdEdPointDefTracker.h"
#include "runtime/edit/OdEdRealTracker.h"
#include "runtime/edit/OdEdIntegerTracker.h"
#include "runtime/edit/OdEdStringTracker.h"
#include "runtime/edit/OdEdColorTracker.h"
#include "runtime/edit/OdEdFunctionIO.h"
#include "runtime/edit/OdEdLispEngine.h"
#include "runtime/OdRxClass.h"
#include "runtime/edit/OdEdLispEngineReactor.h"
#include "runtime/edit/OdEdLispModule.h"

// Defines the run-time class members of the input trackers and Lisp interfaces, each tied to its
// parent class, and the default notifications of the Lisp reactor. The second macro argument
// repeats the C++ base class, and the two have to change together.
KIT_RX_DEFINE(OdEdInputTracker, OdRxObject);
KIT_RX_DEFINE(OdEdPointTracker, OdEdInputTracker);
// The parent is the point tracker, not the input tracker, so this class counts as both.
KIT_RX_DEFINE(OdEdPointDefTracker, OdEdPointTracker);
KIT_RX_DEFINE(OdEdRealTracker, OdEdInputTracker);
KIT_RX_DEFINE(OdEdIntegerTracker, OdEdInputTracker);
KIT_RX_DEFINE(OdEdStringTracker, OdEdInputTracker);
KIT_RX_DEFINE(OdEdColorTracker, OdEdInputTracker);
KIT_RX_DEFINE(OdEdFunctionIO, OdRxObject);
KIT_RX_DEFINE(OdEdLispEngine, OdRxObject);
KIT_RX_DEFINE(OdEdLispEngineReactor, OdRxObject);
KIT_RX_DEFINE(OdEdLispModule, OdRxModule);

// Empty bodies rather than pure virtuals let a reactor override just the notifications it needs.
void OdEdLispEngineReactor::lispWillStart(OdEdLispEngine*, const OdString&) {}
void OdEdLispEngineReactor::lispEnded(OdEdLispEngine*) {}
void OdEdLispEngineReactor::lispCancelled(OdEdLispEngine*) {}
