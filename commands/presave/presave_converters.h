// Internal to the pass: the converters the driver runs, each a plain function over the
// database, and the state they share while one pass runs.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbEntity;
struct presave_options;

// The draw-order tag read last: an entity's position in its block's draw order and up to
// three (count, position) pairs of the explodes it came from; 0 means none.
struct draw_order_tag
{
  int order = 0;
  int counts[3] = {0, 0, 0};
  int positions[3] = {0, 0, 0};
};

// What the converters of one pass share; reset by the driver at the start of each pass.
struct presave_state
{
  OdDbObjectId layerZero;            // layer "0" of the drawing in hand
  bool drawOrderApplied = false;     // drawing-order tags were written in this pass
  bool drawOrderModel = false;       // ... in "*MODEL_SPACE"
  bool drawOrderPaper = false;       // ... in "*PAPER_SPACE"
  draw_order_tag lastTag;            // filled by read_draw_order_tag
  OdArray<OdDbObjectId> explodeIds;  // the results of one explode, cleared before and after use
};
presave_state& presave_pass_state();

// Header extents: maximum first, minimum second, as the header holds them.
void read_drawing_extents(OdDbDatabase* database, OdGePoint3d& extmax, OdGePoint3d& extmin);

// Draw order ("D_O"): the tags of block records and entities; the read before an explode
// (true when the entity has a tag of order above 0 and tags were written in this pass) and
// the copy onto the explode's results.
int write_draw_order_tags(OdDbDatabase* database);
bool read_draw_order_tag(const OdDbEntity* entity);
void copy_draw_order_tag(const OdArray<OdDbObjectId>& ids, const draw_order_tag& tag);
// Explodes the entity into the block through explodeToBlock, collecting the results in the
// pass's explode ids and carrying its draw-order tag over to them. Returns the explode's
// result; the source is not erased.
int explode_with_draw_order(OdDbEntity* entity, OdDbBlockTableRecord* block);

// True colours ("TAG_RGB").
int write_true_colour_tags(OdDbDatabase* database);
void restore_true_colour_tags(OdDbDatabase* database);

// Colours, layers, visibility.
void remove_invisible_entities(OdDbDatabase* database, int mode);
void map_pen_colours(OdDbDatabase* database, const int* penMap);
int rename_layer(OdDbDatabase* database, const OdString& oldName, const OdString& newName);

// A line from a to b with the source's properties, appended to the block.
void append_line(OdDbBlockTableRecord* block, const OdDbEntity* source, const OdGePoint3d& a,
                 const OdGePoint3d& b);

// The outline of each enabled clip of a model-space block reference as "Millcore" text
// ("XCLIP=n" and n "x,y" pairs in model-space coordinates).
void convert_clip_boundaries(OdDbDatabase* database);

// Explodes and conversions.
void explode_proxy_entities(OdDbDatabase* database);
// The attributes of block references as texts; how many.
long explode_attributes(OdDbDatabase* database, int explode);
// The references of blocks that draw nothing are erased; how many of each kind.
std::map<std::string, long> remove_empty_block_inserts(OdDbDatabase* database);
// trueTypeFile, when given, names the file of a TrueType face (empty when it knows none).
void convert_mtext_to_text(OdDbDatabase* database, bool tagMtext,
                           OdString (*trueTypeFile)(const OdString& face));
// Polyface meshes (explode bit 0x4) into their 3D faces and hatches (bit 0x200, not solid
// fills, nor "DOTS" with keepDots) into their lines, invisible ones erased; tables (bit 0x400)
// into the entities of their graphics, by-block pieces given the table's colour. An entity
// whose explode fails stays.
void explode_meshes_hatches_tables(OdDbDatabase* database, int explode, bool keepDots);
// Multilines into their lines and fills; one whose explode fails stays.
void explode_multilines(OdDbDatabase* database);
// Each MPolygon replaced in its block by a hatch of its pattern and loops, marked with
// "Millcore" extended data ("EX MPOLY", the pattern colour index, the MPolygon's handle).
// Returns the count; one whose owner does not open stays.
int explode_mpolygons(OdDbDatabase* database);
// Regions, bodies, 3D solids and surfaces (bit 0x1) replaced in their blocks by the references of
// anonymous blocks of their wire form, as a save to R12 makes them; one without a wire form
// stays. Returns the count.
int decompose_for_old_release(OdDbDatabase* database, int explode);
// Dimensions, leaders and multileaders (bit 0x40) into the entities that draw them, numbered
// from 1 in walk order; with bit 0x8000 the texts of each carry "Millcore" extended data of
// its number, value text and tolerances. One whose explode fails stays. Returns the count.
int explode_dimensions(OdDbDatabase* database, int explode);
// The value text and the tolerances shown by an exploded dimension, from its texts (at most
// six, trimmed) in the order of the explode.
struct dimension_texts
{
  std::u16string value, upper, lower;
};
dimension_texts classify_dimension_texts(const std::vector<std::u16string>& texts);
// Block references of model space exploded again and again until none is left; references of
// blocks that insert themselves (directly or through others) are kept, and their count
// goes to report when given.
void explode_model_space_inserts(OdDbDatabase* database, void (*report)(const char* line));
void convert_3dfaces_to_lines(OdDbDatabase* database);
// OLE frames to raster images of bitmap files named after options.oleBase; returns how many
// were replaced. A frame without a drawable picture is kept and reported.
int extract_ole_frames(OdDbDatabase* database, const presave_options& options);
// Simple 2D and 3D polylines to lightweight polylines, or polylines to lines ("/XP="); the
// database pages its objects out for large inputs at the start and every 50 conversions.
void convert_polylines(OdDbDatabase* database, const presave_options& options);
// Splines (with the spline resolution, fewer points with "/CV") and ellipses (EllipseRes
// points per 180 degrees) to polylines; the spline (elliptic-arc) edges of hatch boundaries to
// line segments with the same resolution.
void approximate_splines(OdDbDatabase* database, const presave_options& options);
void approximate_ellipses(OdDbDatabase* database, int resolution);
void refresh_text_alignment(OdDbDatabase* database);
// Texts of model space to polylines drawn with their SHX fonts; texts whose fonts are dropped
// or cannot be read stay. How many texts of each kind (TEXT, ATTDEF) were drawn so.
std::map<std::string, long> explode_shx_texts(OdDbDatabase* database, const presave_options& options);
void remove_r12_space_blocks(OdDbDatabase* database);

// The polyline loops of every hatch without repeated consecutive vertices; loops left with
// two vertices or fewer go, and hatches left without loops are erased. The hatches erased.
int clean_hatch_polyline_loops(OdDbDatabase* database);

// The kind filters of every block and the region filter of model space.
void filter_entities_by_kind_and_region(OdDbDatabase* database, const double region[4], int extentsMode,
                                        int includeMask, int excludeMask);
