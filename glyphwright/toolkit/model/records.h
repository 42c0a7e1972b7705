// The older drawing toolkit's in-memory drawing: header variables, table records,
// entities, objects and the class list. Handles are 64-bit values (written most
// significant byte first wherever a file holds them); 0 is the null handle.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>
#include "glyphwright/toolkit/model/compact_vector.h"

typedef uint64_t tk_handle;

// Growable byte store (grows in chunks of 4,096 bytes); copies are deep.
struct byte_store {
  compact_vector<uint8_t> bytes;  // stored bytes in order
};

// Reading stream over a byte store.
struct store_reader {
  const byte_store* store;  // store being read (null: no stream)
  size_t pos;               // next byte to read
};

// Entity type codes of the built-in types.
enum {
  ET_LINE = 1, ET_POINT = 2, ET_CIRCLE = 3, ET_SHAPE = 4, ET_ELLIPSE = 5, ET_SPLINE = 6,
  ET_TEXT = 7, ET_ARC = 8, ET_TRACE = 9, ET_REGION = 10, ET_SOLID = 11, ET_BLOCK = 12,
  ET_ENDBLK = 13, ET_INSERT = 14, ET_ATTDEF = 15, ET_ATTRIB = 16, ET_SEQEND = 17,
  ET_POLYLINE = 19, ET_VERTEX = 20, ET_3DLINE = 21, ET_3DFACE = 22, ET_DIMENSION = 23,
  ET_VIEWPORT = 24, ET_3DSOLID = 25, ET_RAY = 26, ET_XLINE = 27, ET_MTEXT = 28,
  ET_LEADER = 29, ET_TOLERANCE = 30, ET_MLINE = 31, ET_BODY = 35,
  ET_STORED_CLASS = 498  // an entity that carries its stored groups, class by number
};

// Object kind codes (others are class numbers).
enum { OK_DICTIONARY = 32, OK_MLINESTYLE = 33, OK_GROUP = 36 };

// Common fields of every table record.
struct record_base {
  uint8_t deleted;                 // 1: record removed, skipped by the writers
  uint8_t flags;                   // DXF 70 flags byte
  char name[256];                  // record name as stored
  tk_handle handle;                // own handle
  int16_t dependency;              // -1 in records the toolkit creates
  tk_handle xdict;                 // extension dictionary handle, 0 for none
  compact_vector<tk_handle> reactors; // reactor handles
  byte_store xdata;                // stored extended data (drawing's item encoding)
};

struct ltype_record {
  record_base base;
  char description[64];   // DXF 3
  int16_t alignment;      // DXF 72, the character code ('A' = 65)
  int16_t dash_count;     // number of dash elements (at most 12)
  double pattern_length;  // DXF 40
  double dashes[12];      // dash lengths
  int16_t element_type[12];   // complex element type (DXF 74)
  int16_t shape_number[12];   // DXF 75
  tk_handle style[12];        // DXF 340
  double elem_scale[12];      // DXF 46
  double elem_rotation[12];   // DXF 50, radians
  double elem_offset[12][2];  // DXF 44, 45
  int16_t text_offset[12];    // offset of the element text in text_area
  char text_area[256];        // texts of the text elements
};

struct layer_record {
  record_base base;
  int16_t colour;            // negative when the layer is off
  tk_handle linetype;        // linetype handle
  uint8_t plot;              // plot flag (DXF 290)
  int16_t lineweight;        // DXF 370
  tk_handle plot_style;      // DXF 390
};

struct style_record {
  record_base base;
  double height;            // fixed height
  double width_factor;      // DXF 41
  double oblique;           // radians
  int16_t gen_flags;        // DXF 71
  double last_height;       // DXF 42
  char font[260];           // primary font file
  char bigfont[260];        // big font file
};

struct view_record {
  record_base base;
  double height, width;    // DXF 40, 41
  double centre[2];        // DXF 10
  double direction[3];     // DXF 11
  double target[3];        // DXF 12
  double lens, front, back, twist;  // DXF 42, 43, 44, 50 (radians)
  int16_t view_mode;       // DXF 71
  int16_t render_mode;     // DXF 281
  int16_t ucs_associated;  // DXF 72
  double ucs_origin[3], ucs_xaxis[3], ucs_yaxis[3];
  int16_t ortho_type;      // DXF 79
  double elevation;        // DXF 146
  tk_handle ucs, base_ucs; // DXF 345, 346
};

struct ucs_record {
  record_base base;
  double origin[3], xaxis[3], yaxis[3];
  int16_t ortho_type;       // DXF 79
  double elevation;         // DXF 146
  tk_handle base_ucs;       // DXF 346
  int16_t ortho_view;       // DXF 71
  double ortho_origin[3];   // DXF 13
};

struct vport_record {
  record_base base;
  double lower_left[2], upper_right[2], centre[2], snap_base[2], snap_spacing[2], grid_spacing[2];
  double direction[3], target[3];
  double height, aspect, lens, front, back, snap_rotation, twist;
  int16_t view_mode, circle_zoom, fast_zoom, ucs_icon, snap_on, grid_on, snap_style, snap_isopair;
  int16_t render_mode, ucs_per_viewport, ortho_type;
  double ucs_origin[3], ucs_xaxis[3], ucs_yaxis[3];
  tk_handle ucs, base_ucs;
  double elevation;
};

struct appid_record {
  record_base base;
};

struct dimstyle_record {
  record_base base;
  char dimpost[32], dimapost[32];
  tk_handle dimblk, dimblk1, dimblk2, dimldrblk;  // arrow blocks
  double dimscale, dimasz, dimexo, dimdli, dimexe, dimrnd, dimdle, dimtp, dimtm;
  double dimtxt, dimcen, dimtsz, dimaltf, dimlfac, dimtvp, dimtfac, dimgap, dimaltrnd;
  int16_t dimtol, dimlim, dimtih, dimtoh, dimse1, dimse2, dimtad, dimzin, dimazin;
  int16_t dimalt, dimaltd, dimtofl, dimsah, dimtix, dimsoxd, dimclrd, dimclre, dimclrt, dimadec;
  int16_t dimunit, dimdec, dimtdec, dimaltu, dimalttd, dimaunit, dimfrac, dimlunit, dimdsep, dimtmove;
  int16_t dimjust, dimsd1, dimsd2, dimtolj, dimtzin, dimaltz, dimalttz, dimfit, dimatfit, dimupt;
  int16_t dimlwd, dimlwe;
  tk_handle dimtxsty;       // dimension text style
};


// Entity header: what every entity carries. The small fields come first, side by side, so
// that a drawing of many entities holds no padding.
struct entity_header {
  int16_t type;              // entity type code (or a class number of 500 or more)
  int16_t colour;            // 256 BYLAYER, 0 BYBLOCK
  int16_t lineweight;        // -1 BYLAYER, -2 BYBLOCK, -3 default
  uint8_t flags;             // bit 0 paper space, bit 1 extrusion given, bit 2 invisible
  tk_handle handle;          // own handle
  tk_handle xdict;           // extension dictionary handle
  compact_vector<tk_handle> reactors;
  tk_handle layer;           // layer handle
  tk_handle linetype;        // linetype handle
  double linetype_scale;     // DXF 48
  double thickness;          // DXF 39
  double extrusion[3];       // extrusion vector
  byte_store xdata;          // stored extended data (drawing's item encoding)
  byte_store graphics;       // proxy graphics
};

// Fields of a VIEWPORT entity (p[0] of the body is its centre).
struct viewport_fields {
  double width, height;            // DXF 40, 41
  int16_t status, id;              // DXF 68, 69
  double target[3], direction[3];  // view target and direction
  double twist, view_height;       // radians; DXF 45
  double view_centre[2];           // DXF 12
  double lens, front, back;        // DXF 42, 43, 44
  int32_t flags;                   // status flags (DXF 90)
  int16_t circle_zoom;             // DXF 72
  double snap_angle;               // radians
  double snap_base[2], snap_spacing[2], grid_spacing[2];
  std::vector<tk_handle> frozen;   // frozen layers
  tk_handle clip;                  // clipping boundary
  std::string plot_style;          // plot style sheet
  int16_t render_mode, ucs_per_viewport, ucs_icon, ortho_type;
  double ucs_origin[3], ucs_xaxis[3], ucs_yaxis[3];
  tk_handle ucs, base_ucs;
  double elevation;
};

// Fields of an ARCALIGNEDTEXT entity (text in the body's `text`, centre in p[0]).
struct arctext_fields {
  std::string font, bigfont;       // DXF 2, 3
  double radius, width_factor, height, spacing, offset, right_offset, left_offset;  // DXF 40 to 46
  double start_angle, end_angle;   // radians
  int16_t reversed, direction, alignment, side, bold, italic, underline, charset, pitch, font_type;  // 70 to 79
  int32_t colour;                  // DXF 90
  int16_t wizard;                  // DXF 280
  tk_handle arc;                   // DXF 330
};

// A part of a record kept on the heap and made on its first change; an absent part reads as
// its value-initialised defaults. Copies are deep.
template <class T>
class optional_part {
 public:
  optional_part() = default;
  optional_part(const optional_part& o) : p_(o.p_ ? new T(*o.p_) : nullptr) {}
  optional_part(optional_part&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  optional_part& operator=(const optional_part& o)
  {
    if (this != &o) {
      T* copy = o.p_ ? new T(*o.p_) : nullptr;
      delete p_;
      p_ = copy;
    }
    return *this;
  }
  optional_part& operator=(optional_part&& o) noexcept
  {
    if (this != &o) {
      delete p_;
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  ~optional_part() { delete p_; }
  const T& get() const { return p_ ? *p_ : defaults(); }
  T& edit()
  {
    if (!p_) p_ = new T();
    return *p_;
  }
  bool present() const { return p_ != nullptr; }

 private:
  static const T& defaults()
  {
    static const T d{};
    return d;
  }
  T* p_ = nullptr;
};

// The fields of the less common entity types (polyline meshes and faces, dimensions, proxies
// and stored classes, splines, hatches, images, leaders, multilines, viewports, arc-aligned
// texts, OLE frames), kept apart so that the common entities stay small.
struct entity_extras {
  int16_t mesh_m, mesh_n, smooth_m, smooth_n, curve_type;  // polyline mesh fields
  int16_t face_count;        // vertex face-index count
  int16_t face[4];           // vertex face indices
  int16_t invisible_edges;   // 3DFACE
  double tangent;            // vertex curve-fit tangent, radians
  int16_t dim_type;          // DIMENSION type
  double leader_length;      // DIMENSION
  double measurement;        // DIMENSION actual measurement
  double horiz_direction;    // DIMENSION horizontal direction, radians
  double ext_oblique, text_rotation;  // DIMENSION 52, 53
  int16_t class_id;          // stored class id (proxy, type 498)
  // Proxy and unmodelled class entities read from DWG: the body's `data` holds their data
  // bits, `refs` their references with the kinds in `ref_kinds` (1 soft pointer, 2 hard
  // pointer, 3 soft owner, 4 hard owner); proxies also keep their stored version.
  int32_t data_bits;         // 0: no DWG data kept
  int32_t proxy_version;
  std::vector<uint8_t> ref_kinds;
  int16_t degree;            // SPLINE degree
  int16_t knot_count, ctrl_count, fit_count;  // SPLINE counts (data: knots, points[, weights], fit points)
  double tolerance[3];       // SPLINE knot, control-point and fit tolerances
  std::vector<tk_handle> refs;  // type 498: referenced handles of the stored groups
  // HATCH: the body's `data` holds the boundary paths, then the pattern lines, then the seed
  // points; `data2` the source boundary handles.
  std::string pattern;       // HATCH pattern name
  int16_t solid, associative, hatch_style, pattern_type, pattern_double, pattern_lines;
  int32_t path_count, seed_count;
  double pattern_angle, pattern_scale, pixel_size;
  byte_store data2;
  // IMAGE, WIPEOUT: p[0] insertion, p[1] U vector, p[2] V vector, p[3] size in pixels,
  // p[4] and p[5] the corners of a rectangular clip; polygonal clip vertices in `data`.
  int32_t class_version;     // IMAGE, WIPEOUT class version
  tk_handle image_def, image_reactor;
  int16_t clipping, brightness, contrast, fade, clip_type;
  int32_t clip_count;
  // LEADER: dimstyle, height (text height), vertex_count with the vertices (3 doubles each)
  // in `data`, p[1] horizontal direction, p[2] block offset, p[3] annotation offset.
  int16_t arrowhead, path_type, creation, hook_dir, hook_flag, leader_colour;
  double text_width;
  tk_handle annotation;
  // MLINE: p[0] start point; `data` per vertex position, segment and miter directions, then
  // per style element an int16 count and that many doubles, twice (element and fill parameters).
  tk_handle mlstyle;
  double mline_scale;
  viewport_fields vp;        // VIEWPORT
  arctext_fields arc_text;   // ARCALIGNEDTEXT
  int16_t ole_type;          // OLE2FRAME: OLE type byte; p[0] upper left, p[1] lower right; data the OLE data
};

// A text field of an entity body that most entities leave empty: the text is kept on the heap
// once a text other than the empty one is stored. Reads as a std::string.
class entity_text {
 public:
  entity_text& operator=(const std::string& v)
  {
    if (v.empty()) clear();
    else s_.edit() = v;
    return *this;
  }
  entity_text& operator=(const char* v) { return *this = std::string(v ? v : ""); }

  const std::string& str() const { return s_.get(); }
  operator const std::string&() const { return str(); }
  std::string& edit() { return s_.edit(); }
  bool empty() const { return str().empty(); }
  size_t size() const { return str().size(); }
  size_t length() const { return size(); }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  char operator[](size_t i) const { return str()[i]; }
  void clear() { s_ = optional_part<std::string>(); }
  entity_text& operator+=(const std::string& v)
  {
    edit() += v;
    return *this;
  }
  entity_text& operator+=(char c)
  {
    edit() += c;
    return *this;
  }

 private:
  optional_part<std::string> s_;
};

inline bool operator==(const entity_text& a, const std::string& b) { return a.str() == b; }
inline bool operator==(const entity_text& a, const char* b) { return a.str() == b; }
inline bool operator!=(const entity_text& a, const std::string& b) { return a.str() != b; }
inline bool operator!=(const entity_text& a, const char* b) { return a.str() != b; }
inline std::string operator+(const std::string& a, const entity_text& b) { return a + b.str(); }
inline std::string operator+(const entity_text& a, const std::string& b) { return a.str() + b; }
inline std::string operator+(const char* a, const entity_text& b) { return a + b.str(); }
inline std::string operator+(const entity_text& a, const char* b) { return a.str() + b; }

// Stores at most `limit` bytes of s (null: empty).
inline void set_text_cut(entity_text* t, const char* s, size_t limit)
{
  std::string v = s ? s : "";
  if (v.size() > limit) v.resize(limit);
  *t = v;
}

// The points of an entity body: p[0] and p[1] are kept in the body, p[2] to p[7] (used by
// fewer types) in a part made on the first change of one of them; an absent part reads as
// zeros.
class entity_points {
 public:
  typedef double point[3];
  point& operator[](int i) { return i < 2 ? near_[i] : far_.edit().p[i - 2]; }
  const point& operator[](int i) const { return i < 2 ? near_[i] : far_.get().p[i - 2]; }
  // Every point back to zero.
  void clear()
  {
    for (point& q : near_) q[0] = q[1] = q[2] = 0;
    far_ = optional_part<far_points>();
  }

 private:
  struct far_points {
    double p[6][3];
  };
  double near_[2][3] = {{0, 0, 0}, {0, 0, 0}};
  optional_part<far_points> far_;
};

// Fields of an entity body that the common types leave at their defaults (multiple inserts,
// ellipses, vertices, attributes, shapes), kept in a part made on their first change.
struct entity_rare_fields {
  double col_spacing = 0, row_spacing = 0;  // INSERT columns and rows
  int16_t col_count = 1, row_count = 1;
  int16_t attribs_follow = 0;    // INSERT: 1 when attributes follow
  double ratio = 1.0;            // ellipse minor-to-major ratio
  double start_param = 0, end_param = 6.283185307179586;
  double bulge = 0;              // vertex bulge
  double start_width = 0, end_width = 0;  // vertex or polyline widths
  uint8_t has_start_width = 0, has_end_width = 0;  // vertex width flags
  int16_t shape_number = 0;      // SHAPE: number; 255 when unknown in its font
  entity_text shape_name;        // SHAPE: name found in the font (at most 63 bytes)
  entity_text tag, prompt;       // attribute tag and prompt
};

// Entity body: one layout for every type; each writer names the fields it reads. The fields of
// the less common types are in `ext()`: reading them from a body without them gives zeros,
// changing them makes them.
struct entity_body {
  entity_points p;           // points: see each type (p[0] first point ...)
  double radius;             // circle, arc radius; shape and text height use `height`
  double start_angle, end_angle;  // radians
  double height;             // text height, shape size
  double rotation;           // radians
  double width_factor;       // text width, shape X scale
  double oblique;            // radians
  double scale[3];           // insert scales
  double elevation;          // polyline, lwpolyline elevation
  double const_width;        // lwpolyline constant width
  tk_handle block;           // INSERT, DIMENSION, BLOCK: block record handle
  tk_handle style;           // text style handle (TEXT, SHAPE, ATTDEF, ATTRIB, MTEXT)
  tk_handle dimstyle;        // DIMENSION
  int16_t flags;             // type flags (polyline, vertex, attribute, spline, text generation...)
  int16_t gen_flags;         // text generation flags
  int16_t hjust, vjust;      // text justification
  int16_t lw_flags;          // LWPOLYLINE: bit 4 bulges, bit 5 widths, bit 8 linetype gen, bit 9 closed
  int32_t vertex_count;      // LWPOLYLINE vertex count
  entity_text text;          // text, attribute value, dimension override
  entity_text block_name;    // BLOCK: name stored in the entity
  entity_text xref_path;     // BLOCK: external-reference path
  byte_store data;           // variable part: LWPOLYLINE vertices (x, y[, bulge][, sw, ew])
  optional_part<entity_extras> extras;
  optional_part<entity_rare_fields> rare_fields;

  const entity_extras& ext() const { return extras.get(); }
  entity_extras& ext() { return extras.edit(); }
  // Reading through the non-const form makes the part; reads that must not make it go
  // through rare_fields.get().
  const entity_rare_fields& rare() const { return rare_fields.get(); }
  entity_rare_fields& rare() { return rare_fields.edit(); }
};

// Gives both widths of a polyline or vertex the value w; an absent rare part stays absent
// when w is +0.0 (what it reads as already).
inline void set_body_widths(entity_body* b, double w)
{
  static const double zero = 0.0;
  if (!b->rare_fields.present() && std::memcmp(&w, &zero, sizeof w) == 0) return;
  b->rare().start_width = b->rare().end_width = w;
}

struct entity_record {
  entity_header hdr;
  entity_body body;
};

struct block_record {
  record_base base;
  std::vector<entity_record> entities;  // BLOCK, the entities, ENDBLK (spaces: entities only)
  tk_handle layout;                      // DXF 340
  byte_store preview;                    // preview data (DXF 310)
  std::vector<tk_handle> block_refs;     // block-reference list
  entity_text xref_path;                 // external-reference path (at most 259 bytes)
  entity_text description;               // block description (at most 259 bytes)
  tk_handle owner;                       // owner handle
  uint8_t overlay;                       // overlay flag
  uint8_t flags2;                        // second flags byte
  double base_point[3];                  // base point
  tk_handle block_entity, endblk_entity; // handles of its BLOCK and ENDBLK entities
};

// Lists of these records move them when they grow or take an insertion, instead of copying
// every entity of every block.
static_assert(std::is_nothrow_move_constructible<entity_record>::value, "entity records move");
static_assert(std::is_nothrow_move_constructible<block_record>::value, "block records move");

struct dict_entry {
  std::string name;    // entry name
  tk_handle handle;    // entry object
};

struct mline_element {
  double offset;       // DXF 49
  int16_t colour;      // DXF 62
  int16_t ltype_index; // linetype position, 32767 BYLAYER, 32766 BYBLOCK
};

// Plot settings of a LAYOUT or PLOTSETTINGS object.
struct plot_settings {
  std::string page_setup, config, paper_size, plot_view, style_sheet;  // DXF 1, 2, 4, 6, 7
  double margins[4];          // left, bottom, right, top
  double paper[2];            // paper width and height
  double origin[2];           // plot origin
  double window_min[2], window_max[2];
  double scale_num, scale_den;
  int16_t layout_flags, paper_units, rotation, plot_type, std_scale_type;
  double scale_factor;
  double image_origin[2];
};

// LAYOUT object fields (with its plot settings).
struct layout_fields {
  std::string name;           // DXF 1
  int16_t flags, tab_order;   // DXF 70, 71
  double lim_min[2], lim_max[2];
  double ins_base[3], ext_min[3], ext_max[3];
  double elevation;
  double ucs_origin[3], ucs_xaxis[3], ucs_yaxis[3];
  int16_t ortho_type;
  tk_handle block_record, last_viewport, ucs, base_ucs;
};

// One point reference of a DIMASSOC object.
struct dimassoc_ref {
  std::string class_name;          // DXF 1
  int16_t snap_type;               // DXF 72
  tk_handle main;                  // DXF 331
  int16_t subent_type;             // DXF 73
  int32_t marker;                  // DXF 91
  std::vector<tk_handle> transient;  // DXF 301
  double param;                    // DXF 40
  double point[3];                 // DXF 10
  tk_handle intersect, intersect2; // DXF 332, 302
  int16_t intersect_subent;        // DXF 74
  int32_t intersect_marker;        // DXF 92
  int16_t has_last;                // DXF 75
};

// Object records: the fields of every object kind written by the toolkit.
struct object_record {
  tk_handle handle;
  int16_t kind;                // 32 dictionary, 33 multiline style, 36 group, else a class number
  int16_t class_number;        // class number (class objects)
  tk_handle xdict;
  compact_vector<tk_handle> reactors;
  byte_store xdata;
  tk_handle owner;             // owner handle (filled when the list is loaded)
  std::vector<dict_entry> entries;  // dictionary entries
  int16_t hard_owner;          // dictionary DXF 280
  int16_t cloning;             // dictionary DXF 281, xrecord DXF 280
  std::string name;            // mline style name
  std::string description;     // mline style, group description
  int16_t flags;               // mline style flags
  int16_t fill_colour;         // mline style fill colour
  double start_angle, end_angle;  // mline style angles, radians
  std::vector<mline_element> elements;
  int16_t unnamed, selectable; // group flags
  std::vector<tk_handle> members;   // group members
  byte_store items;            // xrecord items, DXF item form
  int16_t text_codepage;       // xrecord: code page of its texts in the DWG read, plus 1 (0: the drawing's)
  std::string value;           // dictionaryvar value
  int16_t schema;              // dictionaryvar schema
  byte_store proxy_data;       // proxy object data
  int32_t data_bits;           // bits of proxy_data in use (0: every bit of its bytes)
  std::vector<tk_handle> ids;  // proxy referenced ids
  std::vector<uint8_t> id_kinds;
  int32_t format_flags;        // proxy format flags
  // Raster and other class objects.
  int32_t class_version;       // IMAGEDEF, IMAGEDEF_REACTOR, RASTERVARIABLES
  std::string file_name;       // IMAGEDEF file name
  double image_size[2], pixel_size[2];  // IMAGEDEF
  int16_t loaded, res_units;   // IMAGEDEF
  int16_t frame, quality, units;  // RASTERVARIABLES (frame also WIPEOUTVARIABLES)
  tk_handle ref;               // IMAGEDEF_REACTOR image, SORTENTSTABLE block, dictionary default
  std::vector<tk_handle> sort_handles;  // SORTENTSTABLE: sort handle of each `members` entity
  plot_settings plot;          // LAYOUT, PLOTSETTINGS
  layout_fields layout;        // LAYOUT
  int32_t assoc_flags;         // DIMASSOC associativity flags (ref: the dimension)
  int16_t trans_space, rotated_type;
  std::vector<dimassoc_ref> point_refs;
  int32_t stamp[2];            // LAYER_INDEX, SPATIAL_INDEX time stamp (day, milliseconds)
  std::vector<int32_t> entry_counts;  // LAYER_INDEX: entries (name, id buffer) and their counts
  std::vector<double> boundary;       // SPATIAL_FILTER boundary points (x, y pairs)
  double normal[3], filter_origin[3];
  int16_t display_boundary, front_clip, back_clip;
  double front_dist, back_dist;
  double inverse[12], clip_bound[12]; // four rows of three values each
  double extents[6];                  // SPATIAL_INDEX
  byte_store index_data;              // SPATIAL_INDEX: its index bytes, as read from a DWG
  byte_store index_rest;              // SPATIAL_INDEX: the bits read after them, to the handles
  int32_t index_rest_bits;
  byte_store stored;           // class-list object: its stored groups (replayed when over 68 bytes)
};

// An object whose DWG data was kept as its stored bits, not read into its fields.
inline bool object_kept_as_bits(const object_record& o) { return o.data_bits != 0 || !o.proxy_data.bytes.empty(); }

struct class_record {
  int16_t number;             // class number (500 and up)
  char dxf_name[512];         // DXF record name
  char class_name[512];       // implementing class name
  char app_name[512];         // application name
  int16_t proxy_flags;        // proxy flags
  int16_t was_zombie;         // was-a-zombie flag
  int16_t item_class_id;      // 498 entity class, 499 object class
};

// Handles to use when re-creating a drawing with known handles (0: take a new one).
struct standard_handles {
  tk_handle byblock, bylayer, continuous, layer0, vport_active, appid_acad, style_standard, dimstyle_standard;
  tk_handle table_controls[9];   // block record, layer, style, linetype, view, UCS, viewport, application, dimension style
  tk_handle model_space, paper_space;
  tk_handle model_block, model_endblk, paper_block, paper_endblk;
};

#include "glyphwright/toolkit/model/header_record.h"

// Table indices used by the cursors, counters and table-handle arrays.
enum {
  TBL_BLOCK = 0, TBL_LAYER = 1, TBL_STYLE = 2, TBL_LTYPE = 3, TBL_VIEW = 4, TBL_UCS = 5,
  TBL_VPORT = 6, TBL_APPID = 7, TBL_DIMSTYLE = 8, TBL_COUNT = 9
};

// Numbers noted for the known class names.
enum {
  KC_OLE2FRAME, KC_ARCALIGNEDTEXT, KC_LWPOLYLINE, KC_HATCH, KC_IMAGE, KC_WIPEOUT, KC_RTEXT,
  KC_XRECORD, KC_DIMASSOC, KC_IDBUFFER, KC_SORTENTSTABLE, KC_DICTIONARYVAR, KC_IMAGEDEF,
  KC_IMAGEDEF_REACTOR, KC_RASTERVARIABLES, KC_SPATIAL_FILTER, KC_LAYER_INDEX, KC_SPATIAL_INDEX,
  KC_OBJECT_PTR, KC_ACDBDICTIONARYWDFLT, KC_ACDBPLACEHOLDER, KC_LAYOUT, KC_PLOTSETTINGS,
  KC_VBA_PROJECT, KC_WIPEOUTVARIABLES, KC_COUNT
};

// Look-up tables of a drawing's block records, kept up to date by the toolkit's block calls:
// open-addressed slots holding a record's position + 1 (0: empty), one table keyed by the
// case-insensitive name, one by the handle. `count` is the number of block records the tables
// cover; when the block list has another size the tables are rebuilt before use.
struct block_lookup {
  std::vector<uint32_t> by_name;
  std::vector<uint32_t> by_handle;
  size_t count = 0;
};

// Kinds of file a drawing was read from (tk_drawing::input_kind).
enum { LOAD_DWG = 0, LOAD_TEXT_DXF = 1, LOAD_BINARY_DXF = 2 };

// The toolkit's drawing record.
struct tk_drawing {
  header_record header;                 // header variables
  std::vector<block_record> blocks;     // the two space blocks are the last two
  std::vector<layer_record> layers;
  std::vector<style_record> styles;
  std::vector<ltype_record> ltypes;     // BYLAYER and BYBLOCK are the last two
  std::vector<view_record> views;
  std::vector<ucs_record> ucss;
  std::vector<vport_record> vports;
  std::vector<appid_record> appids;
  std::vector<dimstyle_record> dimstyles;
  std::vector<class_record> classes;    // insertion order
  std::vector<object_record> objects;   // non-graphical objects
  std::vector<tk_handle> used_handles;  // sorted: every handle in use
  std::vector<tk_handle> file_handles;  // sorted: handles of the file being read (empty after)
  tk_handle table_handles[TBL_COUNT];   // table control objects
  tk_handle named_dict, group_dict, mlinestyle_dict, layout_dict, plotsettings_dict, plotstylename_dict;
  tk_handle model_space, paper_space;   // block records
  tk_handle model_block, model_endblk, paper_block, paper_endblk;  // their BLOCK and ENDBLK entities
  tk_handle bylayer, byblock, continuous;  // linetypes
  tk_handle handle_seed;                // next free handle
  int16_t file_version;                 // file version code of its file
  int16_t input_kind;                   // 0 DWG, 1 text DXF, 2 binary DXF
  int16_t xdata_encoding;               // 0 R12 DWG, 1 R13+ DWG, 2 DXF form
  int16_t save_version;                 // file version code being saved
  int16_t class_numbers[KC_COUNT];      // class numbers of the known names, 0 when absent
  int16_t proxy_wrapper_class, zombie_entity_class, zombie_object_class;
  char default_style[256];              // first text style's name, copied before a DXF save
  int16_t codepage;                     // code-page index
  int16_t visretain;                    // VISRETAIN as loaded
  size_t cursor[TBL_COUNT];             // table cursors
  size_t class_cursor;                  // class list cursor
  size_t object_cursor;                 // object list cursor
  int32_t current_block;                // index of the block being defined, -1 for none
  block_lookup block_index;             // block look-ups by name and handle
  // An empty entity list with room, lent to each block being defined and taken back at its
  // end, so that the entities of many blocks are not grown and then trimmed one by one.
  std::vector<entity_record> spare_entities;
};
