// The tight tolerance of the geometry tests: equal points agree to nine places.
#pragma once
#include "geometry/OdGeTolerance.h"

inline const OdGeTolerance kTight{1e-9, 1e-9};
