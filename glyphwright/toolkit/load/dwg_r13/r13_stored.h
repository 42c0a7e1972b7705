// Objects of R13-R2000 DWG files that the toolkit keeps as stored data: class objects it does
// not model and proxies, read to their last data bit with every handle reference.
#pragma once
#include <cstdint>
#include "glyphwright/toolkit/model/records.h"

struct dwg_bit_in;

// Every bit left before the handle references, packed from the high bit of the first byte;
// returns their number.
int32_t read_remaining_bits(dwg_bit_in& in, byte_store* out);

// The object's data after the reactor count, up to the handle references: for a proxy object
// (kind 499) its class number and format first, then every remaining bit into proxy_data
// with data_bits set.
void read_stored_object_data(dwg_bit_in& in, int16_t file_version, object_record* o);
// The references after the common handles, in order, into ids with their kinds (relative
// references resolved against `own`).
void read_stored_object_refs(dwg_bit_in& hs, tk_handle own, object_record* o);

// The same for a proxy (`proxy` set: its class number and version first) or an unmodelled
// class entity: the data bits after the common entity data, and the references after the
// common entity handles.
void read_stored_entity_data(dwg_bit_in& in, int16_t file_version, int proxy, entity_body* b);
void read_stored_entity_refs(dwg_bit_in& hs, tk_handle own, entity_body* b);
