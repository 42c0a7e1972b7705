// wrArray: the renderer's array of records. Records are constructed, copied and destroyed one by
// one with the array (the pools of the face mesher keep their blocks in these).
#pragma once
#include "runtime/OdArray.h"

template <class T>
using wrArray = OdArray<T, OdObjectsAllocator<T>>;
