// The losses of writtenKindsRealFilesTest.cpp known and left, each with its reason. A row
// whose reason says "not analysed" is a loss whose cause is not found yet: it stays a row, so
// that the check fails when it changes, until the cause is mended or named.
#pragma once

inline constexpr char kCellStyleMap[] =
    "2010 holds a table style's cell styles in the style itself: the cell style map that older releases keep "
    "in its extension dictionary is not written";
inline constexpr char kRoundTripRecords[] =
    "dictionaries and xrecords of the input's round trip (values its release keeps in extension dictionaries "
    "and the named objects) that the read takes back into the drawing, and that the release saved to does "
    "not write again or writes fewer of; which records each is, is not analysed yet";
inline constexpr char kR13AnonymousBlock[] =
    "no loss: the R13 file's anonymous block *X17 (1,297 lines) and its reference (24F, which carries the "
    "hatch in its ACAD extended data, R14_HATCH_DATA) are the form R13 holds a pattern hatch in; the read "
    "turns the reference back into the hatch and drops the block, and R14 and later hold it as a HATCH record "
    "(HATCH 0 -> 1, under the handle 24F, with the pattern ANGLE and its one loop, as the genuine R14 twin "
    "example_r14 holds it, with 68 lines and no *X17)";
inline constexpr char kAnnoScaleLayers[] =
    "no loss: the file's layers \"0 @ 1\" and \"Layer_color_80 @ 1\" only stand for an annotation scale "
    "(their xrecord ASDK_XREC_ANNO_SCALE_INFO names the scale 1:1 and the layer the annotative text on each "
    "came from), the form a release before 2010 holds an annotative object's scale in; the read puts each "
    "text back on its own layer with context data for that scale and drops the two layers, and a 2010 save "
    "writes that context data (ACDB_TEXTOBJECTCONTEXTDATA_CLASS 0 -> 2, one per text) where saves before "
    "2010 make the layers again";
inline constexpr char kDataTableCells[] =
    "no loss: a file up to 2004 holds a copy of each table's cells as a data table, the cell part of the "
    "table's round-trip xrecord; the read takes the cells into the table, and 2007 and 2010 hold them in the "
    "table's own content (TABLECONTENT, and the table record), so the save writes no data table, as the "
    "genuine 2007 and 2010 twins of example_ and sample_ hold none (DATATABLE 0, TABLECONTENT one per table)";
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
    "one xrecord of the file is not written again by the 2010 save (not found yet which: our reader reading "
    "the output back shows the same records as reading the input, so the read makes it fresh)";
inline constexpr char kR13ProxiesUnderTheirClasses[] =
    "no loss: the R13 file holds 13 records of classes R13 has no place for as proxy objects (the associative "
    "networks, action, dependencies and parameters, the persistent sub-entity managers, a 3D solid's history, "
    "evaluation graph and sweep); the R2000 save writes each under the class it stands for (ACDBASSOCNETWORK "
    "0 -> 2, ACSH_HISTORY_CLASS 0 -> 1 and the others 0 -> 1, as the genuine R2000 twin example_2000 holds "
    "them), and the output's 2 proxies are the section and the detail view style";
inline constexpr char kViewStyleProxies[] =
    "no loss: the section and the detail view style (2B1, 2B3) go to R2000 as proxy objects under their "
    "handles (the genuine R2000 twin example_2000 holds them under their own classes); the check counts the "
    "proxies the save made against the input's, and the input's 13 proxies, written under their classes, "
    "leave it none";
inline constexpr char kPolysolidSizes[] =
    "no loss: the two variables PSOLWIDTH and PSOLHEIGHT that an R2000 file keeps in the variable dictionary "
    "(5 and 80) are header variables from the read on, and the 2007 and later header holds them (CANNOSCALE "
    "is written anew)";
inline constexpr char kProxyTakenByDictionaryVar[] =
    "no loss: the record (359, whose class the file's class list gives as an entity's) goes as a proxy entity "
    "under its handle; the check hands the proxies the save made to the kinds in name order, and "
    "DICTIONARYVAR, one short (PSOLWIDTH and PSOLHEIGHT, which the 2007 header holds), takes it";
inline constexpr char kProxyTakenByCellStyleMap[] =
    "no loss: the records go as proxies under their handles; the check hands the proxies the save made to "
    "the kinds in name order, and the table style's cell style map, which 2010 holds in the style itself "
    "and does not write, takes one of them";
inline constexpr char kNotAnalysed[] = "a loss whose cause is not analysed yet";

const Known kKnown[] = {
    {"dwg/r13/example_r13.dwg", "R14 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R14 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R14 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R14 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "R14 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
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
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "ACAD_PROXY_OBJECT", kR13ProxiesUnderTheirClasses},  // 13 -> 2
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "ACDBDETAILVIEWSTYLE", kViewStyleProxies},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "ACDBSECTIONVIEWSTYLE", kViewStyleProxies},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "XRECORD", kRoundTripRecords},  // 274 -> 244
    {"dwg/r14/Leader.dwg", "R2000 DWG", "DICTIONARY", kRoundTripRecords},  // 86 -> 60
    {"dwg/r14/Leader.dwg", "R2000 DWG", "XRECORD", kRoundTripRecords},  // 111 -> 54
    {"dwg/r14/example_r14.dwg", "R2000 DWG", "DICTIONARY", kRoundTripRecords},  // 98 -> 77
    {"dwg/r14/example_r14.dwg", "R2000 DWG", "XRECORD", kRoundTripRecords},  // 323 -> 266
    {"dwg/r14/sample_AC1014.dwg", "R2000 DWG", "DICTIONARY", kRoundTripRecords},  // 214 -> 136
    {"dwg/r14/sample_AC1014.dwg", "R2000 DWG", "XRECORD", kRoundTripRecords},  // 342 -> 226
    {"dwg/r13/example_r13.dwg", "2004 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2004 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2004 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2004 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "2004 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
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
    {"dwg/r13/example_r13.dwg", "2007 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2007 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2007 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 71 -> 70
    {"dwg/r13/example_r13.dwg", "2007 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2007 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "2007 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 274 -> 49
    {"dwg/r14/Leader.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 86 -> 58
    {"dwg/r14/Leader.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 111 -> 45
    {"dwg/r14/example_r14.dwg", "2007 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 98 -> 74
    {"dwg/r14/example_r14.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 323 -> 76
    {"dwg/r14/sample_AC1014.dwg", "2007 DWG", "DATATABLE", kDataTableCells},  // 2 -> 0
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
    {"dwg/r2000/PolyLine2D.dwg", "2007 DWG", "LAYOUTPRINTCONFIG", kProxyTakenByDictionaryVar},  // 1 -> 0
    {"dwg/r2000/PolyLine2D.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 49 -> 37
    {"dwg/r2000/PolyLine3D.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/PolyLine3D.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/Polyline.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Polyline.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/Spline.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Spline.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/TS1.dwg", "2007 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r2000/TS1.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 37 -> 25
    {"dwg/r2000/Text.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/Text.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/circle.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 50
    {"dwg/r2000/circle.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 39
    {"dwg/r2000/example_2000.dwg", "2007 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r2000/example_2000.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 76 -> 73
    {"dwg/r2000/example_2000.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 264 -> 73
    {"dwg/r2000/sample_AC1015.dwg", "2007 DWG", "DATATABLE", kDataTableCells},  // 2 -> 0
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
    {"dwg/r2004/example_2004.dwg", "2007 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r2004/example_2004.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 73 -> 72
    {"dwg/r2004/example_2004.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 258 -> 72
    {"dwg/r2004/material.dwg", "2007 DWG", "DICTIONARY", kRoundTripRecords},  // 62 -> 61
    {"dwg/r2004/material.dwg", "2007 DWG", "XRECORD", kRoundTripRecords},  // 73 -> 66
    {"dwg/r13/example_r13.dwg", "2010 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2010 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2010 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 71 -> 45
    {"dwg/r13/example_r13.dwg", "2010 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2010 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "2010 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 274 -> 25
    {"dwg/r14/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r14/Leader.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 86 -> 32
    {"dwg/r14/Leader.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 111 -> 19
    {"dwg/r14/example_r14.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "2010 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 98 -> 49
    {"dwg/r14/example_r14.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 323 -> 52
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "DATATABLE", kDataTableCells},  // 2 -> 0
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 214 -> 95
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "LAYER", kAnnoScaleLayers},  // 21 -> 19
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 342 -> 124
    {"dwg/r2000/Arc.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Arc.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 25
    {"dwg/r2000/Arc.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 14
    {"dwg/r2000/Constraints.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Constraints.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 57 -> 28
    {"dwg/r2000/Constraints.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 49 -> 15
    {"dwg/r2000/Ellipse.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Ellipse.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 25
    {"dwg/r2000/Ellipse.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 14
    {"dwg/r2000/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Leader.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 59 -> 31
    {"dwg/r2000/Leader.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 50 -> 16
    {"dwg/r2000/Line.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Line.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 25
    {"dwg/r2000/Line.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 14
    {"dwg/r2000/Multiline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Multiline.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 25
    {"dwg/r2000/Multiline.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 14
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 60 -> 24
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "DICTIONARYVAR", kPolysolidSizes},  // 11 -> 9
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "LAYOUTPRINTCONFIG", kProxyTakenByCellStyleMap},  // 1 -> 0
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 49 -> 10
    {"dwg/r2000/PolyLine3D.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/PolyLine3D.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 25
    {"dwg/r2000/PolyLine3D.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 14
    {"dwg/r2000/Polyline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Polyline.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 25
    {"dwg/r2000/Polyline.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 14
    {"dwg/r2000/Spline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Spline.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 25
    {"dwg/r2000/Spline.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 14
    {"dwg/r2000/TS1.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/TS1.dwg", "2010 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r2000/TS1.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 37 -> 27
    {"dwg/r2000/TS1.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 37 -> 7
    {"dwg/r2000/Text.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Text.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 25
    {"dwg/r2000/Text.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 14
    {"dwg/r2000/circle.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/circle.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 52 -> 25
    {"dwg/r2000/circle.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 47 -> 14
    {"dwg/r2000/example_2000.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/example_2000.dwg", "2010 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r2000/example_2000.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 76 -> 48
    {"dwg/r2000/example_2000.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 264 -> 49
    {"dwg/r2000/sample_2000.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 12 -> 11
    {"dwg/r2000/sample_2000.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 5 -> 0
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "DATATABLE", kDataTableCells},  // 2 -> 0
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 139 -> 94
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "LAYER", kAnnoScaleLayers},  // 21 -> 19
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 224 -> 119
    {"dwg/r2004/Arc.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Arc.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2004/Arc.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 14
    {"dwg/r2004/Constraints.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Constraints.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 55 -> 29
    {"dwg/r2004/Constraints.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 46 -> 16
    {"dwg/r2004/Ellipse.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Ellipse.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2004/Ellipse.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 14
    {"dwg/r2004/HatchG.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/HatchG.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 54 -> 28
    {"dwg/r2004/HatchG.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 46 -> 16
    {"dwg/r2004/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Leader.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 57 -> 31
    {"dwg/r2004/Leader.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 46 -> 16
    {"dwg/r2004/Line.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Line.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2004/Line.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 14
    {"dwg/r2004/Multiline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Multiline.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2004/Multiline.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 14
    {"dwg/r2004/PolyLine3D.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/PolyLine3D.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2004/PolyLine3D.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 14
    {"dwg/r2004/Polyline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Polyline.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2004/Polyline.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 14
    {"dwg/r2004/Spline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Spline.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2004/Spline.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 14
    {"dwg/r2004/Surface.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Surface.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 57 -> 31
    {"dwg/r2004/Surface.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 55 -> 24
    {"dwg/r2004/Text.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Text.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2004/Text.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 14
    {"dwg/r2004/Underlay.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Underlay.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 56 -> 28
    {"dwg/r2004/Underlay.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 48 -> 16
    {"dwg/r2004/circle.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/circle.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2004/circle.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 43 -> 14
    {"dwg/r2004/example_2004.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/example_2004.dwg", "2010 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r2004/example_2004.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 73 -> 47
    {"dwg/r2004/example_2004.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 258 -> 48
    {"dwg/r2004/material.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/material.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 62 -> 35
    {"dwg/r2004/material.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 73 -> 40
    {"dwg/r2007/ATMOS-DC22S.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 28 -> 26
    {"dwg/r2007/ATMOS-DC22S.dwg", "2010 DWG", "RENDERENTRY", kProxyTakenByCellStyleMap},  // 5 -> 0
    {"dwg/r2007/ATMOS-DC22S.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 22 -> 20
    {"dwg/r2007/Arc.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Arc.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2007/Arc.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 39 -> 14
    {"dwg/r2007/Constraints.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Constraints.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 54 -> 29
    {"dwg/r2007/Constraints.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 41 -> 16
    {"dwg/r2007/Ellipse.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Ellipse.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2007/Ellipse.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 39 -> 14
    {"dwg/r2007/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Leader.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 56 -> 31
    {"dwg/r2007/Leader.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 41 -> 16
    {"dwg/r2007/Line.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Line.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2007/Line.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 39 -> 14
    {"dwg/r2007/Multiline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Multiline.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2007/Multiline.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 39 -> 14
    {"dwg/r2007/PolyLine3D.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/PolyLine3D.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2007/PolyLine3D.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 39 -> 14
    {"dwg/r2007/Polyline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Polyline.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2007/Polyline.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 39 -> 14
    {"dwg/r2007/Spline.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Spline.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2007/Spline.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 39 -> 14
    {"dwg/r2007/Text.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Text.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2007/Text.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 39 -> 14
    {"dwg/r2007/circle.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/circle.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 50 -> 25
    {"dwg/r2007/circle.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 39 -> 14
    {"dwg/r2007/example_2007.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/example_2007.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 69 -> 44
    {"dwg/r2007/example_2007.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 69 -> 45
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "DICTIONARY", kRoundTripRecords},  // 117 -> 89
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "LAYER", kAnnoScaleLayers},  // 21 -> 19
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "XRECORD", kRoundTripRecords},  // 139 -> 112
    {"dwg/r2000/PolyLine2D.dwg", "R14 DWG", "DICTIONARY", kR14VisualStyleRecords},  // 60 -> 59
    {"dwg/r14/Leader.dwg", "R14 DWG", "DICTIONARY", kR14TakenBack},  // 86 -> 61
    {"dwg/r14/Leader.dwg", "R14 DWG", "XRECORD", kR14TakenBack},  // 111 -> 89
    {"dwg/r14/example_r14.dwg", "R14 DWG", "DICTIONARY", kR14TakenBack},  // 98 -> 72
    {"dwg/r14/example_r14.dwg", "R14 DWG", "XRECORD", kR14TakenBack},  // 323 -> 298
    {"dwg/r14/sample_AC1014.dwg", "R14 DWG", "DICTIONARY", kR14TakenBack},  // 214 -> 183
    {"dwg/r14/sample_AC1014.dwg", "R14 DWG", "XRECORD", kR14TakenBack},  // 342 -> 310
    {"dwg/r2010/Text.dwg", "2010 DWG", "XRECORD", kTextRecord},  // 39 -> 38
};
