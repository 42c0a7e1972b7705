// Shared helpers of the reader tests: a drawing with many entity kinds and a description of
// a drawing's tables, blocks and entities that two drawings can be compared by.
#pragma once
#include <string>
#include <vector>
#include "glyphwright/toolkit/toolkit.h"

// The sample drawing (block GLYPH_65 with an INSERT of it) plus a layer with its own
// linetype, a text style, TEXT, MTEXT, POINT, ELLIPSE, SOLID, 3DFACE, SPLINE, a solid HATCH,
// an ATTDEF in a second block and extended data on a line.
tk_drawing* make_reader_drawing(int16_t version);

// One line per table record (upper-cased names of the tables the release writes), per
// block (its entities' kinds) and per model-space entity (kind, layer and first point).
// `written` describes the drawing as a file of `release` would carry it (entities the release
// lacks left out, lightweight polylines as POLYLINE, VERTEX and SEQEND before R14, and SHAPE
// entities without a shape name left out, since DXF names the shape). `written` equal to
// k_written_dwg describes a DWG file instead, which keeps such a SHAPE by its number.
const int k_written_dwg = 2;
std::vector<std::string> describe(tk_drawing* d, int16_t release, int written);

// Number of entities in model space, paper space and every block.
size_t entity_total(tk_drawing* d);
// The same without the blocks a file of `release` leaves out: the further paper-space layout
// blocks ("*PAPER_SPACE" and more) before R2000.
size_t entity_total_kept(tk_drawing* d, int16_t release);
// Entity kinds with their counts over every block ("ARC 2, LINE 5"); `written` as for
// `describe`, leaving out too the blocks a file of `release` leaves out.
std::string entity_kinds(tk_drawing* d, int16_t release, int written);

// A drawing holding the further entity kinds: DIMENSION, LEADER, MLINE, VIEWPORT (paper
// space), TOLERANCE, RAY, XLINE, REGION, SHAPE, TRACE, an INSERT with an ATTRIB, IMAGE,
// WIPEOUT, OLE2FRAME, RTEXT and ARCALIGNEDTEXT.
tk_drawing* make_more_entities(int16_t version);

// Differences between two entities' values (empty when they agree); `r12` limits the check
// to what the R12-family formats carry.
std::string entity_diff(const entity_record& a, const entity_record& b, int r12);

// The real sample drawings of R12 to R2000 (paths into the shared data folder, sorted per
// folder): every DWG, and every text and binary DXF.
std::vector<std::string> real_dwg_samples();
std::vector<std::string> real_dxf_samples();
