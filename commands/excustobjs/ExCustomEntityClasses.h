// The custom proxy, circle and wipeout classes: installCustomEntityClasses makes the kit's
// proxy-entity, circle and wipeout classes build the module's labelled classes (and registers
// ExCustBaseCircle); removeCustomEntityClasses takes that back. The module's own start calls
// neither: a host does.
#pragma once

// OdError 312 at the first class already installed (those before it stay installed).
void installCustomEntityClasses();
// OdError 254 at the first class not installed (those before it stay removed).
void removeCustomEntityClasses();
