// The application's toolkit glue lives with the toolkit (it needs nothing of the app);
// the app includes it from here.
#pragma once
#include "glyphwright/toolkit/toolkit_glue.h"
