// Internal parts of the DXF reader shared by its section and record files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/load/read_helpers.h"

// One DXF group as read: code, text, and the value in the form its code gives.
struct dxf_grp {
  int16_t code;
  std::string text;
  int32_t iv;
  double rv;
  tk_handle h;
  std::vector<uint8_t> bytes;  // 310-319 and 1004 chunks
};
typedef std::vector<dxf_grp> dxf_groups;

// A block reference by name whose block was not known when the entity was read.
struct dxf_block_ref {
  tk_handle list;     // block record holding the entity
  tk_handle entity;   // the entity's handle
  std::string name;
};

struct dxf_load_ctx {
  load_state* ls;
  tk_drawing* d;
  dxf_reader dr;
  const uint8_t* image;
  size_t size;
  dxf_grp cur;        // last group read
  int pushed;         // 1: `cur` is read again by the next dxf_next
  int16_t version;    // file version code of the file
  // Header references given by name (resolved after the tables).
  std::string hdr_layer, hdr_ltype, hdr_style, hdr_dimstyle, hdr_dimtxsty, hdr_ucs, hdr_pucs, hdr_mlstyle;
  std::string hdr_arrows[3];
  std::vector<dxf_block_ref> block_refs;
};

int dxf_next(dxf_load_ctx& c);                          // 1 with a group in c.cur, 0 at the end
void dxf_unread(dxf_load_ctx& c);
int dxf_read_record(dxf_load_ctx& c, dxf_groups& out);  // groups up to the next group 0
int dxf_fail_truncated(void);                           // a file that ends inside a section

// Entity and object records built from their groups: 1 built, 0 error, -1 left out.
int dxf_build_entity(dxf_load_ctx& c, const std::string& name, const dxf_groups& g, entity_record* e);
int dxf_build_object(dxf_load_ctx& c, const std::string& name, const dxf_groups& g, object_record* o);
// Extended data groups (1000 and up) appended to a store in the drawing's DXF item form;
// `at` is advanced past the groups used.
int dxf_take_xdata(const dxf_groups& g, size_t* at, byte_store* out);
double dxf_radians(double degrees);
// The view of an R12 to R14 viewport from its "ACAD" "MVIEW" extended data (groups from `from`,
// just after the group 1001).
void dxf_read_mview(tk_drawing* d, const dxf_groups& g, size_t from, viewport_fields* v);
tk_handle dxf_layer_handle(dxf_load_ctx& c, const std::string& name);
tk_handle dxf_ltype_handle(dxf_load_ctx& c, const std::string& name);
