// The words of the warning a save gives when it writes a solid, region or body without its ACIS
// data (the data has no form the output can hold): the front end counts such saves as losses.
#pragma once

inline const char* odDbAcisDataLeftOutNote() { return "its ACIS data left out"; }
