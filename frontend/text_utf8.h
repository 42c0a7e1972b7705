// Conversions between the kit's wide strings and the UTF-8 names of the host.
#pragma once
#include <string>

#include "runtime/OdString.h"

std::string to_utf8(const OdString& text);
OdString from_utf8(const std::string& text);
