// The drawing-unit names and the in-place reversal.
#include "runtime/OdUnitNames.h"
#include <algorithm>
#include <cstring>

const char* unitNameByIndex(unsigned index)
{
  static const char* const kNames[21] = {"",           "Inches",     "Feet",        "Miles",
                                         "Millimeters", "Centimeters", "Meters",      "Kilometers",
                                         "Microinches", "Mils",        "Yards",       "Angstroms",
                                         "Nanometers",  "Microns",     "Decimeters",  "Decameters",
                                         "Hectometers", "Gigameters",  "Astronomical Units",
                                         "Light Years", "Parsecs"};
  return index < 21 ? kNames[index] : kNames[0];
}

char* reverseStringInPlace(char* text)
{
  if (text) std::reverse(text, text + std::strlen(text));
  return text;
}
