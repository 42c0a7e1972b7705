// odErrorWithDetail: an error of a result code whose text adds what went wrong where.
#pragma once
#include "runtime/OdError.h"
#include "runtime/OdString.h"

// An OdError of the code whose description is the code's message followed by the detail as
// given (the detail brings its own separator, e.g. ", line 4: Q,1" or ": why").
OdError odErrorWithDetail(OdResult code, const OdString& detail);
