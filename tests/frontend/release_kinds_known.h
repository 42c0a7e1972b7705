// The table of tests/frontend/releaseKindsRealFilesTest.cpp: the ordinary forms in which a
// release writes the kinds it has no record for (no line needed), and the known losses.
#pragma once
#include <cstring>

namespace release_kinds
{
// Whether the output (switches "/12", "/14", "/0"; its file name) writes the kind as other kinds
// by the ordinary form of its release: R12 holds lightweight polylines as polylines, multiline
// text as text, and the curves, solids, regions, dimensions of later releases, tables, leaders,
// tolerances, multilines, rays and construction lines as the R12 entities of their drawing
// (an anonymous block of them where they are several); the hatches of R13 and older as
// references to blocks of their drawing. R13 and R14 text DXF hold a DWG's arc-length dimensions
// and tables exploded, and 2D polylines as lightweight ones (PLINETYPE 2), R14 the polylines of
// an R12 file the same way; R13, which has no hatch record, holds hatches as references to
// blocks of their lines or solids.
inline bool hasOrdinaryForm(const char* kind, const char* switches, const char* file)
{
  const auto is = [&](std::initializer_list<const char*> kinds) {
    for (const char* k : kinds)
      if (std::strcmp(k, kind) == 0) return true;
    return false;
  };
  if (std::strcmp(switches, "/12") == 0)
    return is({"LWPOLYLINE", "MTEXT", "ELLIPSE", "SPLINE", "3DSOLID", "REGION", "BODY", "ARC_DIMENSION",
               "LARGE_RADIAL_DIMENSION", "ACAD_TABLE", "LEADER", "TOLERANCE", "MLINE", "RAY", "XLINE", "HATCH",
               "MESH", "PLANESURFACE", "EXTRUDEDSURFACE", "LOFTEDSURFACE", "REVOLVEDSURFACE", "SWEPTSURFACE",
               "NURBSURFACE", "HELIX", "ATTRIB", "RTEXT", "ARCALIGNEDTEXT", "ACAD_PROXY_ENTITY"});
  const bool r13 = std::strcmp(switches, "/13") == 0;
  if ((r13 || std::strcmp(switches, "/14") == 0) && std::strstr(file, ".dxf"))
    return is({"ARC_DIMENSION", "LARGE_RADIAL_DIMENSION", "ACAD_TABLE", "POLYLINE", "RTEXT", "ARCALIGNEDTEXT"}) ||
           (r13 && is({"HATCH"}));
  return false;
}

// The kind that a reader finds in the place of the kind in a file of an older release, or null:
// the 2D polylines of R12 and R13 files read as lightweight ones (PLINETYPE 2), and the other way
// where a release holds no lightweight polyline; a 3DLINE as a LINE.
inline const char* readBackAs(const char* kind)
{
  if (std::strcmp(kind, "POLYLINE") == 0) return "LWPOLYLINE";
  if (std::strcmp(kind, "LWPOLYLINE") == 0) return "POLYLINE";
  if (std::strcmp(kind, "3DLINE") == 0) return "LINE";
  return nullptr;
}

// A loss known: the file (below the data folder), the output ("R12 DXF", "R12 DWG", "R14 DXF",
// "own DXF"), the reader that counted it ("kit", "ezdxf"; "result" for a conversion that failed),
// the kind, and why.
struct Known
{
  const char* file;
  const char* output;
  const char* reader;
  const char* kind;
  const char* reason;
};

inline constexpr char kArrowheadBlocks[] =
    "the R13 and R14 DXF files hold blocks of the standard arrowheads (_CLOSEDFILLED, _OPEN30 and the like: "
    "11 lines, 5 circles, 2 arcs, 3 solids) that ezdxf counts; this kit's reader does not count them as entities "
    "of the input (a save of R13 or later makes the standard blocks again) and an R12 file, whose dimensions "
    "name their arrowheads by DIMBLK and draw them in their own blocks, gets none";
inline constexpr char kHatchStandIns[] =
    "an R12 or R13 file holds each hatch as the INSERT of a block of its lines or solids: the reader takes it "
    "back as the hatch, which R14 holds as one HATCH (ezdxf counts the HATCH entities grown by as many)";
inline constexpr char kExplodedInOldDxf[] =
    "R13 and R14 text DXF hold no table and no arc-length dimension: the DWG's go as the INSERT of a block of their "
    "drawing (the ordinary form of those releases, as the R14 output of every later file)";
inline constexpr char kOneLayoutAndExploded[] =
    "R13 and R14 text DXF keep model space and one paper space: the further layouts go with their viewports, "
    "named by the log's layout lines, which the check cannot tell apart from the exploded table and arc-length "
    "dimension counted with them";
inline constexpr char kMultileaderProxy[] =
    "the R14 file's proxy entity of a multileader is read as the multileader, which R13 and R14 hold as the INSERT "
    "of a block of its graphics (named by the log as a MULTILEADER stand-in, where ezdxf counted a proxy entity)";

inline const Known kKnown[] = {
    {"dwg/r13/example_r13.dwg", "own DXF", "kit", "ACAD_TABLE", kExplodedInOldDxf},
    {"dwg/r13/example_r13.dwg", "own DXF", "kit", "ARC_DIMENSION", kExplodedInOldDxf},
    {"dwg/r13/example_r13.dwg", "own DXF", "kit", "VIEWPORT", kOneLayoutAndExploded},
    {"dwg/r14/example_r14.dwg", "own DXF", "kit", "ACAD_TABLE", kExplodedInOldDxf},
    {"dwg/r14/example_r14.dwg", "own DXF", "kit", "ARC_DIMENSION", kExplodedInOldDxf},
    {"dwg/r14/example_r14.dwg", "own DXF", "kit", "VIEWPORT", kOneLayoutAndExploded},
    {"dwg/r14/sample_AC1014.dwg", "own DXF", "kit", "ACAD_TABLE", kExplodedInOldDxf},
    {"dwg/r14/sample_AC1014.dwg", "own DXF", "kit", "VIEWPORT", kOneLayoutAndExploded},
    {"dxf/ascii/r12/example_r12.dxf", "R14 DXF", "ezdxf", "INSERT", kHatchStandIns},
    {"dxf/ascii/r12/example_r12.dxf", "R14 DXF", "ezdxf", "LINE", kHatchStandIns},
    {"dxf/ascii/r12/sample_AC1009_ascii.dxf", "R14 DXF", "ezdxf", "INSERT", kHatchStandIns},
    {"dxf/ascii/r12/sample_AC1009_ascii.dxf", "R14 DXF", "ezdxf", "LINE", kHatchStandIns},
    {"dxf/ascii/r12/sample_AC1009_ascii.dxf", "R14 DXF", "ezdxf", "SOLID", kHatchStandIns},
    {"dxf/ascii/r13/example_r13.dxf", "R12 DXF", "ezdxf", "ARC", kArrowheadBlocks},
    {"dxf/ascii/r13/example_r13.dxf", "R12 DXF", "ezdxf", "CIRCLE", kArrowheadBlocks},
    {"dxf/ascii/r13/example_r13.dxf", "R12 DXF", "ezdxf", "SOLID", kArrowheadBlocks},
    {"dxf/ascii/r13/example_r13.dxf", "R14 DXF", "ezdxf", "INSERT", kHatchStandIns},
    {"dxf/ascii/r13/example_r13.dxf", "R14 DXF", "ezdxf", "LINE", kHatchStandIns},
    {"dxf/ascii/r13/small_r13.dxf", "R12 DXF", "ezdxf", "ARC", kArrowheadBlocks},
    {"dxf/ascii/r13/small_r13.dxf", "R12 DXF", "ezdxf", "CIRCLE", kArrowheadBlocks},
    {"dxf/ascii/r13/small_r13.dxf", "R12 DXF", "ezdxf", "LINE", kArrowheadBlocks},
    {"dxf/ascii/r13/small_r13.dxf", "R12 DXF", "ezdxf", "SOLID", kArrowheadBlocks},
    {"dxf/ascii/r13/v.dxf", "R12 DXF", "ezdxf", "ARC", kArrowheadBlocks},
    {"dxf/ascii/r13/v.dxf", "R12 DXF", "ezdxf", "CIRCLE", kArrowheadBlocks},
    {"dxf/ascii/r13/v.dxf", "R12 DXF", "ezdxf", "LINE", kArrowheadBlocks},
    {"dxf/ascii/r13/v.dxf", "R12 DXF", "ezdxf", "SOLID", kArrowheadBlocks},
    {"dxf/ascii/r14/Leader.dxf", "R12 DXF", "ezdxf", "ARC", kArrowheadBlocks},
    {"dxf/ascii/r14/Leader.dxf", "R12 DXF", "ezdxf", "CIRCLE", kArrowheadBlocks},
    {"dxf/ascii/r14/Leader.dxf", "R12 DXF", "ezdxf", "LINE", kArrowheadBlocks},
    {"dxf/ascii/r14/Leader.dxf", "R12 DXF", "ezdxf", "SOLID", kArrowheadBlocks},
    {"dxf/ascii/r14/Leader.dxf", "R13 DXF", "ezdxf", "ACAD_PROXY_ENTITY", kMultileaderProxy},
    {"dxf/ascii/r14/Leader.dxf", "R14 DXF", "ezdxf", "ACAD_PROXY_ENTITY", kMultileaderProxy},
    {"dxf/ascii/r14/Leader.dxf", "own DXF", "ezdxf", "ACAD_PROXY_ENTITY", kMultileaderProxy},
    {"dxf/ascii/r14/example_r14.dxf", "R12 DXF", "ezdxf", "ARC", kArrowheadBlocks},
    {"dxf/ascii/r14/example_r14.dxf", "R12 DXF", "ezdxf", "CIRCLE", kArrowheadBlocks},
    {"dxf/ascii/r14/example_r14.dxf", "R12 DXF", "ezdxf", "SOLID", kArrowheadBlocks},
    {"dxf/ascii/r14/example_r14.dxf", "R13 DXF", "ezdxf", "ACAD_PROXY_ENTITY", kMultileaderProxy},
    {"dxf/ascii/r14/example_r14.dxf", "R14 DXF", "ezdxf", "ACAD_PROXY_ENTITY", kMultileaderProxy},
    {"dxf/ascii/r14/example_r14.dxf", "own DXF", "ezdxf", "ACAD_PROXY_ENTITY", kMultileaderProxy},
    {"dxf/ascii/r14/small_r14.dxf", "R12 DXF", "ezdxf", "ARC", kArrowheadBlocks},
    {"dxf/ascii/r14/small_r14.dxf", "R12 DXF", "ezdxf", "CIRCLE", kArrowheadBlocks},
    {"dxf/ascii/r14/small_r14.dxf", "R12 DXF", "ezdxf", "LINE", kArrowheadBlocks},
    {"dxf/ascii/r14/small_r14.dxf", "R12 DXF", "ezdxf", "SOLID", kArrowheadBlocks},
    {"dxf/binary/bin_dxf_r13.dxf", "R12 DXF", "ezdxf", "ARC", kArrowheadBlocks},
    {"dxf/binary/bin_dxf_r13.dxf", "R12 DXF", "ezdxf", "CIRCLE", kArrowheadBlocks},
    {"dxf/binary/bin_dxf_r13.dxf", "R12 DXF", "ezdxf", "LINE", kArrowheadBlocks},
    {"dxf/binary/bin_dxf_r13.dxf", "R12 DXF", "ezdxf", "SOLID", kArrowheadBlocks},
    {"dxf/binary/bin_dxf_r14.dxf", "R12 DXF", "ezdxf", "ARC", kArrowheadBlocks},
    {"dxf/binary/bin_dxf_r14.dxf", "R12 DXF", "ezdxf", "CIRCLE", kArrowheadBlocks},
    {"dxf/binary/bin_dxf_r14.dxf", "R12 DXF", "ezdxf", "LINE", kArrowheadBlocks},
    {"dxf/binary/bin_dxf_r14.dxf", "R12 DXF", "ezdxf", "SOLID", kArrowheadBlocks},
    {"dxf/damaged/duplicate_handles.dxf", "R12 DXF", "ezdxf", "ARC", kArrowheadBlocks},
    {"dxf/damaged/duplicate_handles.dxf", "R12 DXF", "ezdxf", "CIRCLE", kArrowheadBlocks},
};
}  // namespace release_kinds
