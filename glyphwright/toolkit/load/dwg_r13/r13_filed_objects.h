// Spatial filters, spatial and layer indexes and dimension associations of R13-R2000 DWG
// files, read into their fields.
#pragma once
#include <cstdint>
#include "glyphwright/toolkit/model/records.h"

struct dwg_bit_in;

enum { FILED_NONE, FILED_SPATIAL_FILTER, FILED_SPATIAL_INDEX, FILED_LAYER_INDEX, FILED_DIMASSOC };

// The object's data after the reactor count, to the end of its data bits: 1 when the data
// holds exactly the fields of `which`, else 0 (the object's fields are then undefined).
int read_filed_object_data(dwg_bit_in& in, int which, object_record* o);
// The references after the common handles that the data announced: 1 when they are there.
int read_filed_object_refs(dwg_bit_in& hs, tk_handle own, int which, object_record* o);
