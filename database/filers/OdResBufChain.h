// Builds a result-buffer chain from its items in one expression.
#pragma once
#include <initializer_list>
#include "database/filers/OdResBuf.h"

// Links the items in order and returns the first (null for no items).
OdResBufPtr odResBufChain(std::initializer_list<OdResBufPtr> items);
