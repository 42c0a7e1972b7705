// The ids an object's fields own (soft and hard ownership, or with hardOnly the hard ones), as
// an id filer collects them.
#pragma once
#include <vector>
#include "database/objects/OdDbObjectId.h"

class OdDbObject;

std::vector<OdDbObjectId> odDbOwnedIds(const OdDbObject* object, bool hardOnly = false);
