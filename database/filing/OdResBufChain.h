// Builds a result-buffer chain from its items in one expression.
#pragma once
#include <initializer_list>
#include "database/filing/OdResBuf.h"

// Links the items in order and returns the first (null for no items).
OdResBufPtr odResBufChain(std::initializer_list<OdResBufPtr> items);
// One item of the code holding a text or a 16-bit integer.
OdResBufPtr odResBufText(int code, const OdString& value);
OdResBufPtr odResBufInt16(int code, OdInt16 value);
