// Header variables of a drawing: one field per variable of the toolkit's system-variable
// table (name, kind, place). The initialisation file fills the default image by these names.
#pragma once
#include <cstddef>
#include <cstdint>

// Kinds of header variables.
enum hv_kind { HV_I16, HV_I8, HV_RD, HV_P2, HV_P3, HV_S16, HV_S32, HV_S64, HV_S260, HV_DATE, HV_H };

// This list is expanded twice, into the fields of header_record and into the rows of
// g_header_vars, so one X line adds both and the two cannot drift apart. X(DIMBLK, H), for
// instance, gives the field "uint64_t DIMBLK;" and the row {"DIMBLK", HV_H,
// offsetof(header_record, DIMBLK)}. The second argument must exist both as an HV_ enumerator and
// as a TKF_ macro. The last entry also ends in a backslash, so the blank line after it is what
// closes the macro and has to stay.
#define TK_HEADER_VARS(X) \
  X(SNAPMODE, I16) \
  X(SNAPSTYLE, I16) \
  X(SNAPISOPAIR, I16) \
  X(GRIDMODE, I16) \
  X(ORTHOMODE, I16) \
  X(REGENMODE, I16) \
  X(FILLMODE, I16) \
  X(QTEXTMODE, I16) \
  X(MIRRTEXT, I16) \
  X(DRAGMODE, I16) \
  X(OSMODE, I16) \
  X(ATTMODE, I16) \
  X(CECOLOR, I16) \
  X(DELOBJ, I16) \
  X(DISPSILH, I16) \
  X(DIMTOL, I16) \
  X(DIMLIM, I16) \
  X(DIMTIH, I16) \
  X(DIMTOH, I16) \
  X(DIMSE1, I16) \
  X(DIMSE2, I16) \
  X(DIMTAD, I16) \
  X(DIMZIN, I16) \
  X(DIMASO, I16) \
  X(DIMSHO, I16) \
  X(DIMALT, I16) \
  X(DIMALTD, I16) \
  X(DIMTOFL, I16) \
  X(DIMTIX, I16) \
  X(DIMSOXD, I16) \
  X(DIMSAH, I16) \
  X(DIMCLRD, I16) \
  X(DIMCLRE, I16) \
  X(DIMCLRT, I16) \
  X(DIMJUST, I16) \
  X(DIMSD1, I16) \
  X(DIMSD2, I16) \
  X(DIMTOLJ, I16) \
  X(DIMTZIN, I16) \
  X(DIMALTZ, I16) \
  X(DIMALTTZ, I16) \
  X(DIMUPT, I16) \
  X(DIMUNIT, I16) \
  X(DIMDEC, I16) \
  X(DIMTDEC, I16) \
  X(DIMALTU, I16) \
  X(DIMALTTD, I16) \
  X(DIMAUNIT, I16) \
  X(DIMADEC, I16) \
  X(DIMAZIN, I16) \
  X(DIMDSEP, I16) \
  X(DIMATFIT, I16) \
  X(DIMFRAC, I16) \
  X(DIMLUNIT, I16) \
  X(DIMLWD, I16) \
  X(DIMLWE, I16) \
  X(DIMTMOVE, I16) \
  X(DIMFIT, I16) \
  X(LUNITS, I16) \
  X(LUPREC, I16) \
  X(AXISMODE, I16) \
  X(AUNITS, I16) \
  X(AUPREC, I16) \
  X(LIMCHECK, I16) \
  X(BLIPMODE, I16) \
  X(FASTZOOM, I16) \
  X(SKPOLY, I16) \
  X(USRTIMER, I16) \
  X(ANGDIR, I16) \
  X(PDMODE, I16) \
  X(COORDS, I16) \
  X(SPLFRAME, I16) \
  X(SPLINETYPE, I16) \
  X(SPLINESEGS, I16) \
  X(ATTDIA, I16) \
  X(ATTREQ, I16) \
  X(HANDLING, I16) \
  X(SURFTAB1, I16) \
  X(SURFTAB2, I16) \
  X(SURFTYPE, I16) \
  X(SURFU, I16) \
  X(SURFV, I16) \
  X(FLATLAND, I16) \
  X(UCSORTHOVIEW, I16) \
  X(PUCSORTHOVIEW, I16) \
  X(USERI1, I16) \
  X(USERI2, I16) \
  X(USERI3, I16) \
  X(USERI4, I16) \
  X(USERI5, I16) \
  X(WORLDVIEW, I16) \
  X(SHADEDGE, I16) \
  X(SHADEDIF, I16) \
  X(TILEMODE, I16) \
  X(MAXACTVP, I16) \
  X(PLIMCHECK, I16) \
  X(UNITMODE, I16) \
  X(VISRETAIN, I16) \
  X(PLINEGEN, I16) \
  X(PSLTSCALE, I16) \
  X(TREEDEPTH, I16) \
  X(PICKSTYLE, I16) \
  X(CMLJUST, I16) \
  X(PROXYGRAPHICS, I16) \
  X(MEASUREMENT, I16) \
  X(CELWEIGHT, I16) \
  X(ENDCAPS, I16) \
  X(JOINSTYLE, I16) \
  X(INSUNITS, I16) \
  X(CEPSNTYPE, I16) \
  X(ACADMAINTVER, I16) \
  X(DWGCODEPAGE, I16) \
  X(LWDISPLAY, I8) \
  X(XEDIT, I8) \
  X(PSTYLEMODE, I8) \
  X(EXTNAMES, I8) \
  X(VIEWSIZE, RD) \
  X(SNAPANG, RD) \
  X(LTSCALE, RD) \
  X(TEXTSIZE, RD) \
  X(TRACEWID, RD) \
  X(CELTSCALE, RD) \
  X(DIMSCALE, RD) \
  X(DIMASZ, RD) \
  X(DIMEXO, RD) \
  X(DIMDLI, RD) \
  X(DIMRND, RD) \
  X(DIMDLE, RD) \
  X(DIMEXE, RD) \
  X(DIMTP, RD) \
  X(DIMTM, RD) \
  X(DIMTXT, RD) \
  X(DIMCEN, RD) \
  X(DIMTSZ, RD) \
  X(DIMALTF, RD) \
  X(DIMLFAC, RD) \
  X(DIMTVP, RD) \
  X(DIMTFAC, RD) \
  X(DIMGAP, RD) \
  X(DIMALTRND, RD) \
  X(SKETCHINC, RD) \
  X(FILLETRAD, RD) \
  X(ELEVATION, RD) \
  X(PELEVATION, RD) \
  X(THICKNESS, RD) \
  X(CHAMFERA, RD) \
  X(CHAMFERB, RD) \
  X(CHAMFERC, RD) \
  X(CHAMFERD, RD) \
  X(ANGBASE, RD) \
  X(PDSIZE, RD) \
  X(PLINEWID, RD) \
  X(USERR1, RD) \
  X(USERR2, RD) \
  X(USERR3, RD) \
  X(USERR4, RD) \
  X(USERR5, RD) \
  X(CMLSCALE, RD) \
  X(PSVPSCALE, RD) \
  X(VIEWTWIST, RD) \
  X(LIMMIN, P2) \
  X(LIMMAX, P2) \
  X(SNAPUNIT, P2) \
  X(SNAPBASE, P2) \
  X(GRIDUNIT, P2) \
  X(AXISUNIT, P2) \
  X(PLIMMIN, P2) \
  X(PLIMMAX, P2) \
  X(INSBASE, P3) \
  X(EXTMIN, P3) \
  X(EXTMAX, P3) \
  X(VIEWCTR, P3) \
  X(VIEWDIR, P3) \
  X(UCSORG, P3) \
  X(UCSXDIR, P3) \
  X(UCSYDIR, P3) \
  X(UCSORGTOP, P3) \
  X(UCSORGBOTTOM, P3) \
  X(UCSORGLEFT, P3) \
  X(UCSORGRIGHT, P3) \
  X(UCSORGFRONT, P3) \
  X(UCSORGBACK, P3) \
  X(PUCSORG, P3) \
  X(PUCSXDIR, P3) \
  X(PUCSYDIR, P3) \
  X(PUCSORGTOP, P3) \
  X(PUCSORGBOTTOM, P3) \
  X(PUCSORGLEFT, P3) \
  X(PUCSORGRIGHT, P3) \
  X(PUCSORGFRONT, P3) \
  X(PUCSORGBACK, P3) \
  X(PINSBASE, P3) \
  X(PEXTMIN, P3) \
  X(PEXTMAX, P3) \
  X(MENU, S64) \
  X(DIMPOST, S32) \
  X(DIMAPOST, S32) \
  X(DIMLDRBLK, S64) \
  X(HYPERLINKBASE, S260) \
  X(STYLESHEET, S260) \
  X(FINGERPRINTGUID, S64) \
  X(VERSIONGUID, S64) \
  X(ACADVER, S16) \
  X(TDCREATE, DATE) \
  X(TDUCREATE, DATE) \
  X(TDUPDATE, DATE) \
  X(TDUUPDATE, DATE) \
  X(TDINDWG, DATE) \
  X(TDUSRTIMER, DATE) \
  X(HANDSEED, H) \
  X(CLAYER, H) \
  X(CELTYPE, H) \
  X(TEXTSTYLE, H) \
  X(DIMSTYLE, H) \
  X(DIMTXSTY, H) \
  X(CMLSTYLE, H) \
  X(UCSNAME, H) \
  X(PUCSNAME, H) \
  X(DIMBLK, H) \
  X(DIMBLK1, H) \
  X(DIMBLK2, H) \
  X(DIMSAV, I16) \
  X(WIREFRAME, I16) \
  X(PELLIPSE, I16) \
  X(ISOLINES, I16) \
  X(TEXTQLTY, I16) \
  X(TSTACKALIGN, I16) \
  X(TSTACKSIZE, I16) \
  X(OLESTARTUP, I16) \
  X(FACETRES, RD) \
  X(PUCSORTHOREF, H) \
  X(PUCSBASE, H) \
  X(UCSORTHOREF, H) \
  X(UCSBASE, H) \
  X(CPSNID, H) \
  X(R12_EXTRA_POINT, P3) \
  X(R12_EXTRA_REAL1, RD) \
  X(R12_EXTRA_REAL2, RD) \
  X(R12_EXTRA_REAL3, RD) \
  X(R12_EXTRA_SHORT1, I16) \
  X(R12_EXTRA_SHORT2, I16) \
  X(R12_EXTRA_SHORT3, I16) \
  X(R12_EXTRA_SHORT4, I16) \
  X(R12_EXTRA_NAME, S32) \

// An initialisation file value for this kind must be a whole number from -32768 to 32767;
// set_variable rejects anything else rather than rounding it.
#define TKF_I16(n) int16_t n;
// One byte wide, so the accepted range shrinks to -128 to 127.
#define TKF_I8(n) int8_t n;
#define TKF_RD(n) double n;
// The coordinates lie side by side, which lets set_variable copy 16 bytes in one go, or 24 for a
// P3.
#define TKF_P2(n) double n[2];
#define TKF_P3(n) double n[3];
// The size counts the terminating zero, so an S16 holds 15 characters. The four string sizes are
// repeated in string_size of init_file.cpp and must be changed there as well, since that number
// limits the copy into the field.
#define TKF_S16(n) char n[16];
#define TKF_S32(n) char n[32];
#define TKF_S64(n) char n[64];
#define TKF_S260(n) char n[260];
// Both numbers are converted to 32-bit integers on reading, so a fraction in the initialisation
// file is dropped.
#define TKF_DATE(n) int32_t n[2]; /* day number, milliseconds */
// Held as a plain integer in machine order; 0 is what a handle variable has when the
// initialisation file does not name it.
#define TKF_H(n) uint64_t n;
// Joins the kind to TKF_ to pick the field macro: X(LTSCALE, RD) becomes TKF_RD(LTSCALE), which is
// "double LTSCALE;".
#define TKF_FIELD(n, k) TKF_##k(n)

// The record must stay plain data without constructors, virtual functions or owning members:
// init_file_read clears it with memset, and set_variable writes through byte offsets into it.
// Fixed character arrays are used for text for the same reason.
struct header_record {
  TK_HEADER_VARS(TKF_FIELD)
  // Values written unnamed at the start of an R13-to-R2000 header section, kept from a read file.
  double unnamed_reals[4];
  // The unnamed members stand outside the list and have no table row, so header_var_find cannot
  // reach them and init_file_read leaves them zero.
  char unnamed_texts[4][512];
  int32_t unnamed_longs[2];
  int16_t unnamed_short;
};

#undef TKF_FIELD

// One row of the system-variable table.
struct header_var_info {
  // Made from the field's own identifier, so renaming a field also changes the name the
  // initialisation file has to use. The caller strips the "$" before the lookup.
  const char* name;   // variable name without "$"
  // Decides how the text is parsed and how many bytes are written at offset; a kind that disagrees
  // with the field would overwrite its neighbours.
  hv_kind kind;       // value kind
  size_t offset;      // place in header_record
};

// The system-variable table and its length.
extern const header_var_info g_header_vars[];
// Computed from the array in init_file.cpp, because files that see only the extern declaration
// cannot take its size.
extern const int g_header_var_count;
// Row of a variable name (case-insensitive), null when unknown.
const header_var_info* header_var_find(const char* name);
