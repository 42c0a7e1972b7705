// The losses of writtenKindsRealFilesTest.cpp known and left, each with its reason. A row
// whose reason says "not analysed" is a loss whose cause is not found yet: it stays a row, so
// that the check fails when it changes, until the cause is mended or named.
#pragma once

inline constexpr char kCellStyleMap[] =
    "2010 holds a table style's cell styles in the style itself: the cell style map that older releases keep "
    "in its extension dictionary is not written, as none of the 13 genuine 2010 DWG files of the data folder "
    "holds one";
inline constexpr char kRoundTripRecords[] =
    "dictionaries and xrecords of the input's round trip (values its release keeps in extension dictionaries "
    "and the named objects) that the read takes back into the drawing, and that the release saved to does "
    "not write again or writes fewer of; which records each is, is not analysed yet";
// The round-trip records of 2000 to 2007 that a 2010 save of a twin writes no more; the save
// writes as many dictionaries and xrecords as the genuine 2010 file of the drawing, but where a
// reason says otherwise.
#define KIT_ROUND_TRIP_2010                                                                                    \
  "round-trip records of the input's release whose values 2010 holds in the records themselves, which the "   \
  "genuine 2010 twin of the drawing does not hold either: from 2007 the recompose list ACDB_RECOMPOSE_DATA "    \
  "(it names the table style whose cell style map the read takes back); from 2004 also the ACAD_XREC_ROUNDTRIP " \
  "records of the three materials (MATERIAL), of the table style (ACAD_ROUNDTRIP_PRE2007_TABLESTYLE) and of "    \
  "the viewport table (the 2007 settings of *Active) with its extension dictionary; from 2000 also the "        \
  "layouts' SHADEPLOT records with the extension dictionaries that hold only them, and DWGPROPS (2004 and "     \
  "later keep the drawing's properties in a section of their own)"
inline constexpr char kRoundTrip2010[] = KIT_ROUND_TRIP_2010 "; the save writes as many as the twin";
inline constexpr char kRoundTrip2010Thumbnail[] = KIT_ROUND_TRIP_2010
    "; the twin holds one dictionary and one xrecord more: the Model layout's extension dictionary with its "
    "thumbnail ADSK_XREC_LAYOUTTHUMBNAIL, which the 2000 file does not hold (its Model layout's dictionary "
    "held the SHADEPLOT record alone), so the save cannot make it";
inline constexpr char kRoundTrip2010AnnoScale[] = KIT_ROUND_TRIP_2010
    "; and a layer's annotation-scale record ASDK_XREC_ANNO_SCALE_INFO with its extension dictionary, which "
    "the read of a 2000 or 2004 file takes back; the twin holds one dictionary more, an empty extension "
    "dictionary of the viewport table that none of the older twins holds";
#undef KIT_ROUND_TRIP_2010
inline constexpr char kR13AnonymousBlock[] =
    "the R13 file's anonymous block *X17 (1,297 lines) and its insert are not in the drawing read: not "
    "analysed yet";
inline constexpr char kR14TakenBack[] =
    "the read of an R14 file takes round-trip records back into the objects (the visual styles' records of a "
    "later layout, the layouts', a multileader style's, the dictionaries nested in extension dictionaries) "
    "and releases the dictionaries they leave empty; a save to the release a drawing was read from writes "
    "such records again from 2000 on, an R14 save does not (a multileader, which R14 holds as a block, takes "
    "its extension dictionary with it)";
inline constexpr char kR14VisualStyleRecords[] =
    "an R14 save of a newer drawing writes no round-trip record for its visual styles and multileader styles "
    "(the original program's R14 files hold one per visual style, of a later layout than the operation codes "
    "that 2000 to 2007 keep), so their extension dictionaries go; the dictionaries the save makes for renamed "
    "records outnumber them in the other drawings' counts";
inline constexpr char kTextRecord[] =
    "the file's recompose list ACDB_RECOMPOSE_DATA (90 1, then the multiline text 1C0), which every full read "
    "removes from the named objects at its end; a save writes a list only for the records it breaks up for "
    "the release written";
inline constexpr char kNotAnalysed[] = "a loss whose cause is not analysed yet";

const Known kKnown[] = {
    {"dwg/r13/example_r13.dwg", "R14 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R14 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R14 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R14 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "R14 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "R14 DWG", "SUN", kNotAnalysed},  // 1 -> 0
    {"dwg/r2000/Arc.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Constraints.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 57 -> 55
    {"dwg/r2000/Ellipse.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Line.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Multiline.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/PolyLine3D.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Polyline.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Spline.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Text.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 51
    {"dwg/r2000/circle.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/example_2000.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 76 -> 73
    {"dwg/r2004/example_2004.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 73 -> 72
    {"dwg/r2004/material.dwg", "R14 DWG", "DICTIONARY", kRoundTripRecords},  // 62 -> 61
    {"dwg/r2010/example_2010.dwg", "R14 DWG", "ACDBSECTIONVIEWSTYLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r2010/example_2010.dwg", "R14 DWG", "ACSH_HISTORY_CLASS", kNotAnalysed},  // 1 -> 0
    {"dwg/r2010/example_2010.dwg", "R14 DWG", "ACSH_SWEEP_CLASS", kNotAnalysed},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "ACAD_PROXY_OBJECT", kNotAnalysed},  // 13 -> 2
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "ACDBDETAILVIEWSTYLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "ACDBSECTIONVIEWSTYLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "SUN", kNotAnalysed},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "XRECORD", kRoundTripRecords},  // 274 -> 244
    {"dwg/r14/Leader.dwg", "R2000 DWG", "DICTIONARY", kRoundTripRecords},  // 86 -> 60
    {"dwg/r14/Leader.dwg", "R2000 DWG", "XRECORD", kRoundTripRecords},  // 111 -> 54
    {"dwg/r14/example_r14.dwg", "R2000 DWG", "DICTIONARY", kRoundTripRecords},  // 98 -> 77
    {"dwg/r14/example_r14.dwg", "R2000 DWG", "XRECORD", kRoundTripRecords},  // 323 -> 266
    {"dwg/r14/sample_AC1014.dwg", "R2000 DWG", "DICTIONARY", kRoundTripRecords},  // 214 -> 136
    {"dwg/r14/sample_AC1014.dwg", "R2000 DWG", "XRECORD", kRoundTripRecords},  // 342 -> 226
    {"dwg/r2010/example_2010.dwg", "R2000 DWG", "ACDBSECTIONVIEWSTYLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r2010/example_2010.dwg", "R2000 DWG", "ACSH_HISTORY_CLASS", kNotAnalysed},  // 1 -> 0
    {"dwg/r2010/example_2010.dwg", "R2000 DWG", "ACSH_SWEEP_CLASS", kNotAnalysed},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2004 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2004 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2004 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2004 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "2004 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "2004 DWG", "SUN", kNotAnalysed},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 274 -> 240
    {"dwg/r14/Leader.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 86 -> 59
    {"dwg/r14/Leader.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 111 -> 51
    {"dwg/r14/example_r14.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 98 -> 76
    {"dwg/r14/example_r14.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 323 -> 263
    {"dwg/r14/sample_AC1014.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 214 -> 130
    {"dwg/r14/sample_AC1014.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 342 -> 218
    {"dwg/r2000/Arc.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Arc.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 43
    {"dwg/r2000/Constraints.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 57 -> 54
    {"dwg/r2000/Constraints.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 49 -> 45
    {"dwg/r2000/Ellipse.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Ellipse.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 43
    {"dwg/r2000/Leader.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 59 -> 58
    {"dwg/r2000/Leader.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 50 -> 48
    {"dwg/r2000/Line.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Line.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 43
    {"dwg/r2000/Multiline.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Multiline.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 43
    {"dwg/r2000/PolyLine2D.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 60 -> 58
    {"dwg/r2000/PolyLine2D.dwg", "2004 DWG", "DICTIONARYVAR", kNotAnalysed},  // 11 -> 9
    {"dwg/r2000/PolyLine2D.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 49 -> 45
    {"dwg/r2000/PolyLine3D.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/PolyLine3D.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 43
    {"dwg/r2000/Polyline.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Polyline.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 43
    {"dwg/r2000/Spline.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Spline.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 43
    {"dwg/r2000/Text.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Text.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 43
    {"dwg/r2000/circle.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/circle.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 43
    {"dwg/r2000/example_2000.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 76 -> 75
    {"dwg/r2000/example_2000.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 264 -> 261
    {"dwg/r2000/sample_AC1015.dwg", "2004 DWG", "DICTIONARY", kRoundTripRecords},  // 139 -> 130
    {"dwg/r2000/sample_AC1015.dwg", "2004 DWG", "XRECORD", kRoundTripRecords},  // 224 -> 214
    {"dwg/r2010/example_2010.dwg", "2004 DWG", "ACDBSECTIONVIEWSTYLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r2010/example_2010.dwg", "2004 DWG", "ACSH_HISTORY_CLASS", kNotAnalysed},  // 1 -> 0
    {"dwg/r2010/example_2010.dwg", "2004 DWG", "ACSH_SWEEP_CLASS", kNotAnalysed},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2007 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2007 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2007 DWG", "DATATABLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 71 -> 70
    {"dwg/r13/example_r13.dwg", "2007 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2007 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "2007 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "2007 DWG", "SUN", kNotAnalysed},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 274 -> 49
    {"dwg/r14/Leader.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 86 -> 58
    {"dwg/r14/Leader.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 111 -> 45
    {"dwg/r14/example_r14.dwg", "2007 DWG", "DATATABLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 98 -> 74
    {"dwg/r14/example_r14.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 323 -> 76
    {"dwg/r14/sample_AC1014.dwg", "2007 DWG", "DATATABLE", kNotAnalysed},  // 2 -> 0
    {"dwg/r14/sample_AC1014.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 214 -> 123
    {"dwg/r14/sample_AC1014.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 342 -> 151
    {"dwg/r2000/Arc.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Arc.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/Constraints.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 57 -> 53
    {"dwg/r2000/Constraints.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 49 -> 40
    {"dwg/r2000/Ellipse.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Ellipse.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/Leader.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 59 -> 57
    {"dwg/r2000/Leader.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 50 -> 42
    {"dwg/r2000/Line.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Line.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/Multiline.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Multiline.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/PolyLine2D.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 60 -> 51
    {"dwg/r2000/PolyLine2D.dwg", "2007 DWG", "LAYOUTPRINTCONFIG", kNotAnalysed},  // 1 -> 0
    {"dwg/r2000/PolyLine2D.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 49 -> 37
    {"dwg/r2000/PolyLine3D.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/PolyLine3D.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/Polyline.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Polyline.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/Spline.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Spline.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/TS1.dwg", "2007 DWG", "DATATABLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r2000/TS1.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 37 -> 25
    {"dwg/r2000/Text.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Text.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/circle.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/circle.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/example_2000.dwg", "2007 DWG", "DATATABLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r2000/example_2000.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 76 -> 73
    {"dwg/r2000/example_2000.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 264 -> 73
    {"dwg/r2000/sample_AC1015.dwg", "2007 DWG", "DATATABLE", kNotAnalysed},  // 2 -> 0
    {"dwg/r2000/sample_AC1015.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 139 -> 122
    {"dwg/r2000/sample_AC1015.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 224 -> 146
    {"dwg/r2004/Arc.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 39
    {"dwg/r2004/Constraints.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 55 -> 54
    {"dwg/r2004/Constraints.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 46 -> 41
    {"dwg/r2004/Ellipse.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 39
    {"dwg/r2004/HatchG.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 54 -> 53
    {"dwg/r2004/HatchG.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 46 -> 41
    {"dwg/r2004/Leader.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 46 -> 42
    {"dwg/r2004/Line.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 39
    {"dwg/r2004/Multiline.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 39
    {"dwg/r2004/PolyLine3D.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 39
    {"dwg/r2004/Polyline.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 39
    {"dwg/r2004/Spline.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 39
    {"dwg/r2004/Surface.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 57 -> 56
    {"dwg/r2004/Surface.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 55 -> 49
    {"dwg/r2004/Text.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 39
    {"dwg/r2004/Underlay.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 56 -> 55
    {"dwg/r2004/Underlay.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 48 -> 43
    {"dwg/r2004/circle.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 39
    {"dwg/r2004/example_2004.dwg", "2007 DWG", "DATATABLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r2004/example_2004.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 73 -> 72
    {"dwg/r2004/example_2004.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 258 -> 72
    {"dwg/r2004/material.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 62 -> 61
    {"dwg/r2004/material.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 73 -> 66
    {"dwg/r13/example_r13.dwg", "2010 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2010 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2010 DWG", "DATATABLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 71 -> 46
    {"dwg/r13/example_r13.dwg", "2010 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2010 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "2010 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "2010 DWG", "SUN", kNotAnalysed},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 274 -> 25
    {"dwg/r14/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r14/Leader.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 86 -> 57
    {"dwg/r14/Leader.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 111 -> 43
    {"dwg/r14/example_r14.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "2010 DWG", "DATATABLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 98 -> 74
    {"dwg/r14/example_r14.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 323 -> 76
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "DATATABLE", kNotAnalysed},  // 2 -> 0
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 214 -> 122
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "LAYER", kNotAnalysed},  // 21 -> 19
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 342 -> 148
    {"dwg/r2000/Arc.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Arc.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010},  // 52 -> 50
    {"dwg/r2000/Arc.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 47 -> 38
    {"dwg/r2000/Constraints.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Constraints.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Thumbnail},  // 57 -> 53
    {"dwg/r2000/Constraints.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Thumbnail},  // 49 -> 39
    {"dwg/r2000/Ellipse.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Ellipse.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010},  // 52 -> 50
    {"dwg/r2000/Ellipse.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 47 -> 38
    {"dwg/r2000/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Leader.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010AnnoScale},  // 59 -> 56
    {"dwg/r2000/Leader.dwg", "2010 DWG", "XRECORD", kRoundTrip2010AnnoScale},  // 50 -> 40
    {"dwg/r2000/Line.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Line.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010},  // 52 -> 50
    {"dwg/r2000/Line.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 47 -> 38
    {"dwg/r2000/Multiline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Multiline.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010},  // 52 -> 50
    {"dwg/r2000/Multiline.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 47 -> 38
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 60 -> 51
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "DICTIONARYVAR", kNotAnalysed},  // 11 -> 9
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "LAYOUTPRINTCONFIG", kNotAnalysed},  // 1 -> 0
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 49 -> 36
    {"dwg/r2000/PolyLine3D.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/PolyLine3D.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010},  // 52 -> 50
    {"dwg/r2000/PolyLine3D.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 47 -> 38
    {"dwg/r2000/Polyline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Polyline.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010},  // 52 -> 50
    {"dwg/r2000/Polyline.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 47 -> 38
    {"dwg/r2000/Spline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Spline.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010},  // 52 -> 50
    {"dwg/r2000/Spline.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 47 -> 38
    {"dwg/r2000/TS1.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/TS1.dwg", "2010 DWG", "DATATABLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r2000/TS1.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 37 -> 28
    {"dwg/r2000/TS1.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 37 -> 7
    {"dwg/r2000/Text.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Text.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010},  // 52 -> 50
    {"dwg/r2000/Text.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 47 -> 38
    {"dwg/r2000/circle.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/circle.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010},  // 52 -> 50
    {"dwg/r2000/circle.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 47 -> 38
    {"dwg/r2000/example_2000.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/example_2000.dwg", "2010 DWG", "DATATABLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r2000/example_2000.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 76 -> 73
    {"dwg/r2000/example_2000.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 264 -> 73
    {"dwg/r2000/sample_2000.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 12 -> 11
    {"dwg/r2000/sample_2000.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 5 -> 0
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "DATATABLE", kNotAnalysed},  // 2 -> 0
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 139 -> 119
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "LAYER", kNotAnalysed},  // 21 -> 19
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 224 -> 143
    {"dwg/r2004/Arc.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Arc.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 43 -> 38
    {"dwg/r2004/Constraints.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Constraints.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010},  // 55 -> 54
    {"dwg/r2004/Constraints.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 46 -> 40
    {"dwg/r2004/Ellipse.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Ellipse.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 43 -> 38
    {"dwg/r2004/HatchG.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/HatchG.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 54 -> 53
    {"dwg/r2004/HatchG.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 46 -> 40
    {"dwg/r2004/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Leader.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010AnnoScale},  // 57 -> 56
    {"dwg/r2004/Leader.dwg", "2010 DWG", "XRECORD", kRoundTrip2010AnnoScale},  // 46 -> 40
    {"dwg/r2004/Line.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Line.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 43 -> 38
    {"dwg/r2004/Multiline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Multiline.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 43 -> 38
    {"dwg/r2004/PolyLine3D.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/PolyLine3D.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 43 -> 38
    {"dwg/r2004/Polyline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Polyline.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 43 -> 38
    {"dwg/r2004/Spline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Spline.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 43 -> 38
    {"dwg/r2004/Surface.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Surface.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 57 -> 56
    {"dwg/r2004/Surface.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 55 -> 48
    {"dwg/r2004/Text.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Text.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 43 -> 38
    {"dwg/r2004/Underlay.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Underlay.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 56 -> 53
    {"dwg/r2004/Underlay.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 48 -> 40
    {"dwg/r2004/circle.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/circle.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 43 -> 38
    {"dwg/r2004/example_2004.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/example_2004.dwg", "2010 DWG", "DATATABLE", kNotAnalysed},  // 1 -> 0
    {"dwg/r2004/example_2004.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 73 -> 72
    {"dwg/r2004/example_2004.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 258 -> 72
    {"dwg/r2004/material.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/material.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 62 -> 61
    {"dwg/r2004/material.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 73 -> 65
    {"dwg/r2007/ATMOS-DC22S.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 28 -> 27
    {"dwg/r2007/ATMOS-DC22S.dwg", "2010 DWG", "RENDERENTRY", kNotAnalysed},  // 5 -> 0
    {"dwg/r2007/ATMOS-DC22S.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 22 -> 20
    {"dwg/r2007/Arc.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Arc.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 39 -> 38
    {"dwg/r2007/Constraints.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Constraints.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 41 -> 40
    {"dwg/r2007/Ellipse.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Ellipse.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 39 -> 38
    {"dwg/r2007/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Leader.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 41 -> 40
    {"dwg/r2007/Line.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Line.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 39 -> 38
    {"dwg/r2007/Multiline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Multiline.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 39 -> 38
    {"dwg/r2007/PolyLine3D.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/PolyLine3D.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 39 -> 38
    {"dwg/r2007/Polyline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Polyline.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 39 -> 38
    {"dwg/r2007/Spline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Spline.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 39 -> 38
    {"dwg/r2007/Text.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Text.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 39 -> 38
    {"dwg/r2007/circle.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/circle.dwg", "2010 DWG", "XRECORD", kRoundTrip2010},  // 39 -> 38
    {"dwg/r2007/example_2007.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 117 -> 114
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "LAYER", kNotAnalysed},  // 21 -> 19
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 139 -> 136
    {"dwg/r2000/PolyLine2D.dwg", "R14 DWG", "DICTIONARY", kR14VisualStyleRecords},  // 60 -> 59
    {"dwg/r14/Leader.dwg", "R14 DWG", "DICTIONARY", kR14TakenBack},  // 86 -> 61
    {"dwg/r14/Leader.dwg", "R14 DWG", "XRECORD", kR14TakenBack},  // 111 -> 89
    {"dwg/r14/example_r14.dwg", "R14 DWG", "DICTIONARY", kR14TakenBack},  // 98 -> 72
    {"dwg/r14/example_r14.dwg", "R14 DWG", "XRECORD", kR14TakenBack},  // 323 -> 298
    {"dwg/r14/sample_AC1014.dwg", "R14 DWG", "DICTIONARY", kR14TakenBack},  // 214 -> 183
    {"dwg/r14/sample_AC1014.dwg", "R14 DWG", "XRECORD", kR14TakenBack},  // 342 -> 310
    {"dwg/r2010/Text.dwg", "2010 DWG", "XRECORD", kTextRecord},  // 39 -> 38
};
