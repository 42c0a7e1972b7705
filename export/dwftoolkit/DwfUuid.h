// dwfNewUuid: a new random (version 4) UUID as upper-case text with dashes, the form the
// package parts and sections are named by.
#pragma once
#include <string>

std::string dwfNewUuid();
