// The losses of writtenKindsRealFilesTest.cpp known and left in its DXF and R12 cases (a DWG
// saved to DXF of its release, a DXF saved to DXF or R12 DWG, an R12 DWG saved to R12 DWG, 2010
// DWG or R12 DXF), each with its reason.
#pragma once

// Joins sentences of explanation to a table of losses by name, so that a reason shared by many
// rows is written once. The constants are plain text with no logic, and kKnownDxf at the end
// refers to them row by row, giving the input file, the form it is saved to, the record kind and
// the reason. The table's element type Known is not declared here and nothing is included, so that
// declaration has to come before this header. The constants must likewise stay above the table
// that names them. Their text is built from adjacent literals, so a piece that loses its closing
// space runs two words together.
inline constexpr char kR12SpaceBlocks[] =
    "the input's model and paper space blocks ($MODEL_SPACE and $PAPER_SPACE, or *Model_Space and "
    "*Paper_Space): an R12 DWG holds the spaces' entities in its entities section, not as blocks";
// Explains a fall of 3 to 1 in LTYPE: the BYBLOCK and BYLAYER records go and CONTINUOUS stays. The
// cause is the R12 form itself and not one writer, so the two inputs concerned,
// Leica_Disto_S910.dxf and issue1106.dxf, have a row for R12 DXF, for R12 binary DXF and for R12
// DWG alike. The space blocks above differ in this, as they are listed for R12 DWG alone.
inline constexpr char kR12ByLinetypes[] =
    "the input's BYBLOCK and BYLAYER linetype records: an R12 file holds no such records (an entity's "
    "linetype BYBLOCK or BYLAYER is a value of the entity), so the R12 save writes CONTINUOUS alone";
// Listed under ACAD_PROXY_ENTITY because that is the kind the input file holds, although the
// save's own message speaks of a multileader. Someone who looks for the word proxy in that message
// will not find it. It serves Leader.dxf and example_r14.dxf, in text and binary R14 DXF, with 1
// record falling to 0 in each case.
inline constexpr char kR14ProxyMultileader[] =
    "the input's proxy entity is a multileader's, read as the multileader, which R14 does not hold: the "
    "save names it as \"1 MULTILEADER record(s) left out\" (exit 3), by its class, not as a proxy";

// Covers the DICTIONARY and XRECORD rows of the four R13 and R14 drawings, where the counts fall
// but not to zero. The pairs of figures in the text are dictionaries and xrecords held by the DXF
// compared with, in the order the files are named. For example_r13 that is 38 and 14, while the
// save keeps 42 of 71 dictionaries and 29 of 274 xrecords, so it still holds more than the file it
// is measured against. Leader (33 and 59 against 26 and 44) and example_r14 (42 and 84 against 37
// and 45) come out the same way. sample_AC1014 has no such figures here.
inline constexpr char kR14DxfObjects[] =
    "R13 and R14 DXF write the dictionaries and xrecords of a later program's R13 or R14 DWG as that "
    "program's own R13 and R14 DXF of the same drawings do (dxf/ascii/r13/example_r13.dxf, r14/Leader.dxf, "
    "r14/example_r14.dxf, under the same handles: every dictionary and xrecord they hold, by owner and key, "
    "this DXF holds too, and they hold 38/14, 26/44 and 37/45 of them). What goes: the round-trip xrecords "
    "(ACAD_XREC_ROUNDTRIP) with their extension dictionaries, which the read takes back into the objects: of "
    "the symbol table records (APPID, BLOCK_RECORD, DIMSTYLE, LAYER, LTYPE, STYLE, VPORT), of the named-object "
    "dictionary and its entries' dictionaries (ACAD_LAYOUT, ACAD_MATERIAL, ACAD_MLINESTYLE, ACAD_MLEADERSTYLE, "
    "ACAD_TABLESTYLE, ACAD_VISUALSTYLE, ACAD_SECTIONVIEWSTYLE, ACAD_DETAILVIEWSTYLE, ACAD_IMAGE_DICT, ACAD_COLOR, "
    "ACDSDECOMPOSEDATA), of the visual styles (written as proxies without them), the table and multileader "
    "styles, leaders, hatches, block references and multileaders; the records of what the release's DXF "
    "holds in another form or not at all: the layouts' (named) with their thumbnails and their blocks' "
    "ACAD_LAYOUTSELFREF, the viewport of the paper space left out (named), the table's (written as a block "
    "reference: its round-trip xrecord, its data table, named, and the data table's cell xrecords), the "
    "light's ADSK_XREC_PHOTOMETRICLIGHTINFO (named), the recompose data ACDB_RECOMPOSE_DATA, the header round "
    "trip's PLOTSTYLNAMDICT; and xrecords of groups R14 DXF lacks go as proxy objects (the layers' "
    "ADSK_XREC_LAYER_RECONCILED, a material's ADVMATERIAL, ACDSSCHEMAS entries)";
// The N and the dots are part of the fixed text and are not filled in; they stand for what varies
// in the save's message. The viewports go together with their layout, which is why the message
// counts entities and gives no VIEWPORT line. example_r13 and example_r14 go from 2 viewports to
// 1, and sample_AC1014 from 6 to 2.
inline constexpr char kR14DxfLayoutViewport[] =
    "the viewports of the layouts R13 and R14 DXF do not keep (they hold model space and the current paper "
    "space only): named by the layout's line, \"R14 holds one paper space: layout ... left out with its N "
    "entities\" (exit 3), not by kind";
// The row counts are net, so records the save adds hide part of what it drops. In PolyLine2D two
// layers lose a dictionary and an xrecord each: 60 to 58 and 49 to 47. In sample_AC1015 three
// layers lose the same, but the save adds one dictionary and its two entries, so dictionaries fall
// by 3 - 1 = 2 (139 to 137) and xrecords by 3 - 2 = 1 (224 to 223). A change to either the layer
// records or the header dictionary therefore moves these numbers.
inline constexpr char kR2000DxfRoundTrip[] =
    "the layers' round-trip xrecords (ACAD_XREC_ROUNDTRIP, with the layer's extension dictionary: a true "
    "colour's COLORACI, COLORTRUE and COLORNAME, or the layer's MATERIAL), which an R2000 DWG carries and a "
    "DXF save writes to no release: the original program's own R2000 DXF of the same drawings holds none "
    "(dxf/ascii/r2000/PolyLine2D.dxf: layers 10 and 22D without extension dictionary, whose material is the "
    "Global one the read gives anyway; sample_AC1015_ascii.dxf: layers 285, 286 and 9F4 with their index "
    "colours alone). PolyLine2D: 2 layers; sample_AC1015: 3 layers, against which the save adds the header "
    "round-trip dictionary ACDBHEADERROUNDTRIPXREC with COLORDICT and MATERIALDICT that its DWG lacked";

// The dictionary and its placeholder go together, so the rows come in pairs, one for
// ACDBDICTIONARYWDFLT and one for ACDBPLACEHOLDER. This dictionary is counted under its own kind,
// apart from the DICTIONARY rows that kR14DxfObjects explains. The reason holds for DXF input as
// well as DWG: small_r14.dxf has the pair for both text and binary R14 DXF.
inline constexpr char kR14DxfPlotStyles[] =
    "the plot-style name dictionary (ACAD_PLOTSTYLENAME, an ACDBDICTIONARYWDFLT with its \"Normal\" "
    "ACDBPLACEHOLDER): R13 and R14 have no plot styles and their DXF save leaves the dictionary out, as the "
    "original program's own R13 and R14 DXF of the same drawings do (dxf/ascii/r13/example_r13.dxf, "
    "r14/Leader.dxf, r14/example_r14.dxf list the two classes and hold no such record); small_r14.dxf, whose "
    "writer put the dictionary into R14, loses it the same way";
// Used for TABLESTYLE and CELLSTYLEMAP in all four R13 and R14 drawings, each 1 to 0. The
// ACAD_TABLESTYLE dictionary that goes with the style is an ordinary dictionary, so its loss falls
// in the DICTIONARY row and not in these two.
inline constexpr char kR14DxfTableStyle[] =
    "the table style (TABLESTYLE \"Standard\" with its CELLSTYLEMAP): R13 and R14 have no table styles and "
    "their DXF save leaves the style out (the ACAD_TABLESTYLE dictionary goes with it), as the original "
    "program's own R13 and R14 DXF of the same drawings do (example_r13.dxf, Leader.dxf, example_r14.dxf "
    "list the classes and hold no TABLESTYLE or CELLSTYLEMAP record)";
// One table accounts for three rows, ACAD_TABLE, TABLECONTENT and TABLEGEOMETRY, which fall by the
// same number. The text speaks of one table, yet it also serves sample_AC1014, where two tables
// take each kind from 2 to 0. What is drawn remains as an INSERT, a different kind, so a count of
// 0 here does not mean that the graphics are gone.
inline constexpr char kR14DxfTable[] =
    "the table (ACAD_TABLE, with its TABLECONTENT and TABLEGEOMETRY): R13 and R14 have no tables and their "
    "DXF save writes the table as a block reference of its graphics, as the original program's own R13 and "
    "R14 DXF do (example_r14.dxf: an INSERT of *T14; neither it nor example_r13.dxf holds an ACAD_TABLE, "
    "TABLECONTENT or TABLEGEOMETRY record); the data table that goes with it is named";
// As with the table, the record changes kind and is not simply dropped: its graphics live on in an
// anonymous block with a reference to it. It applies to example_r13 and example_r14, 1 to 0 in
// each.
inline constexpr char kR14DxfArcDimension[] =
    "the arc dimension (ARC_DIMENSION): R13 and R14 have no arc dimensions and their DXF save writes it as a "
    "block reference of its graphics (an anonymous *X block); the original program's own R13 and R14 DXF "
    "(example_r13.dxf, example_r14.dxf) hold no ARC_DIMENSION record either";
// Unlike the kinds that vanish altogether, this one falls from 8 to 7 in both example_r13 and
// example_r14. The text rests on the equal number in the compared files and does not say which
// association is lost.
inline constexpr char kR14DxfDimAssoc[] =
    "one of the eight dimension associations (DIMASSOC, written as proxies): the original program's own R13 "
    "and R14 DXF of the same drawings (example_r13.dxf, example_r14.dxf) hold seven DIMASSOC proxies too";

// Rows run by input path, capitals before small letters, then by the form saved to, then by record
// kind, which makes a missing or doubled row easy to spot. One input needs a row for each pair of
// form and kind: issue1106.dxf has five, LTYPE for three forms plus BLOCK and ENDBLK for R12 DWG.
// The figures behind the rows are the record counts before and after the save. They are comments
// and not data, so nothing in the table holds them to the real counts, and they need updating by
// hand when a save changes.
const Known kKnownDxf[] = {
    {"dwg/r13/example_r13.dwg", "R13 DXF", "ACAD_TABLE", kR14DxfTable},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R13 DXF", "ACDBDICTIONARYWDFLT", kR14DxfPlotStyles},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R13 DXF", "ACDBPLACEHOLDER", kR14DxfPlotStyles},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R13 DXF", "ARC_DIMENSION", kR14DxfArcDimension},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R13 DXF", "CELLSTYLEMAP", kR14DxfTableStyle},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R13 DXF", "DICTIONARY", kR14DxfObjects},  // 71 -> 42
    {"dwg/r13/example_r13.dwg", "R13 DXF", "DIMASSOC", kR14DxfDimAssoc},  // 8 -> 7
    {"dwg/r13/example_r13.dwg", "R13 DXF", "TABLECONTENT", kR14DxfTable},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R13 DXF", "TABLEGEOMETRY", kR14DxfTable},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R13 DXF", "TABLESTYLE", kR14DxfTableStyle},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "R13 DXF", "VIEWPORT", kR14DxfLayoutViewport},  // 2 -> 1
    {"dwg/r13/example_r13.dwg", "R13 DXF", "XRECORD", kR14DxfObjects},  // 274 -> 29
    {"dwg/r14/Leader.dwg", "R14 DXF", "ACDBDICTIONARYWDFLT", kR14DxfPlotStyles},  // 1 -> 0
    {"dwg/r14/Leader.dwg", "R14 DXF", "ACDBPLACEHOLDER", kR14DxfPlotStyles},  // 1 -> 0
    {"dwg/r14/Leader.dwg", "R14 DXF", "CELLSTYLEMAP", kR14DxfTableStyle},  // 1 -> 0
    {"dwg/r14/Leader.dwg", "R14 DXF", "DICTIONARY", kR14DxfObjects},  // 86 -> 33
    {"dwg/r14/Leader.dwg", "R14 DXF", "TABLESTYLE", kR14DxfTableStyle},  // 1 -> 0
    {"dwg/r14/Leader.dwg", "R14 DXF", "XRECORD", kR14DxfObjects},  // 111 -> 59
    {"dwg/r14/example_r14.dwg", "R14 DXF", "ACAD_TABLE", kR14DxfTable},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "R14 DXF", "ACDBDICTIONARYWDFLT", kR14DxfPlotStyles},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "R14 DXF", "ACDBPLACEHOLDER", kR14DxfPlotStyles},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "R14 DXF", "ARC_DIMENSION", kR14DxfArcDimension},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "R14 DXF", "CELLSTYLEMAP", kR14DxfTableStyle},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "R14 DXF", "DICTIONARY", kR14DxfObjects},  // 98 -> 42
    {"dwg/r14/example_r14.dwg", "R14 DXF", "DIMASSOC", kR14DxfDimAssoc},  // 8 -> 7
    {"dwg/r14/example_r14.dwg", "R14 DXF", "TABLECONTENT", kR14DxfTable},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "R14 DXF", "TABLEGEOMETRY", kR14DxfTable},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "R14 DXF", "TABLESTYLE", kR14DxfTableStyle},  // 1 -> 0
    {"dwg/r14/example_r14.dwg", "R14 DXF", "VIEWPORT", kR14DxfLayoutViewport},  // 2 -> 1
    {"dwg/r14/example_r14.dwg", "R14 DXF", "XRECORD", kR14DxfObjects},  // 323 -> 84
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "ACAD_TABLE", kR14DxfTable},  // 2 -> 0
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "ACDBDICTIONARYWDFLT", kR14DxfPlotStyles},  // 1 -> 0
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "ACDBPLACEHOLDER", kR14DxfPlotStyles},  // 1 -> 0
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "CELLSTYLEMAP", kR14DxfTableStyle},  // 1 -> 0
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "DICTIONARY", kR14DxfObjects},  // 214 -> 99
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "TABLECONTENT", kR14DxfTable},  // 2 -> 0
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "TABLEGEOMETRY", kR14DxfTable},  // 2 -> 0
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "TABLESTYLE", kR14DxfTableStyle},  // 1 -> 0
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "VIEWPORT", kR14DxfLayoutViewport},  // 6 -> 2
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "XRECORD", kR14DxfObjects},  // 342 -> 172
    {"dwg/r2000/PolyLine2D.dwg", "R2000 DXF", "DICTIONARY", kR2000DxfRoundTrip},  // 60 -> 58
    {"dwg/r2000/PolyLine2D.dwg", "R2000 DXF", "XRECORD", kR2000DxfRoundTrip},  // 49 -> 47
    {"dwg/r2000/sample_AC1015.dwg", "R2000 DXF", "DICTIONARY", kR2000DxfRoundTrip},  // 139 -> 137
    {"dwg/r2000/sample_AC1015.dwg", "R2000 DXF", "XRECORD", kR2000DxfRoundTrip},  // 224 -> 223
    {"dxf/ascii/r12/ASCII_R12.dxf", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 3 -> 1
    {"dxf/ascii/r12/ASCII_R12.dxf", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 3 -> 1
    {"dxf/ascii/r12/Leader.dxf", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 6 -> 4
    {"dxf/ascii/r12/Leader.dxf", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 6 -> 4
    {"dxf/ascii/r12/Leica_Disto_S910.dxf", "R12 DXF", "LTYPE", kR12ByLinetypes},  // 3 -> 1
    {"dxf/ascii/r12/Leica_Disto_S910.dxf", "R12 binary DXF", "LTYPE", kR12ByLinetypes},  // 3 -> 1
    {"dxf/ascii/r12/Leica_Disto_S910.dxf", "R12 DWG", "LTYPE", kR12ByLinetypes},  // 3 -> 1
    {"dxf/ascii/r12/POLI-ALL210_12.DXF", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 2 -> 0
    {"dxf/ascii/r12/POLI-ALL210_12.DXF", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 2 -> 0
    {"dxf/ascii/r12/cc_dxflib.dxf", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 3 -> 1
    {"dxf/ascii/r12/cc_dxflib.dxf", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 3 -> 1
    {"dxf/ascii/r12/example_r12.dxf", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 40 -> 38
    {"dxf/ascii/r12/example_r12.dxf", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 40 -> 38
    {"dxf/ascii/r12/issue1106.dxf", "R12 DXF", "LTYPE", kR12ByLinetypes},  // 3 -> 1
    {"dxf/ascii/r12/issue1106.dxf", "R12 binary DXF", "LTYPE", kR12ByLinetypes},  // 3 -> 1
    {"dxf/ascii/r12/issue1106.dxf", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 2 -> 0
    {"dxf/ascii/r12/issue1106.dxf", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 2 -> 0
    {"dxf/ascii/r12/issue1106.dxf", "R12 DWG", "LTYPE", kR12ByLinetypes},  // 3 -> 1
    {"dxf/ascii/r12/sample_AC1009_ascii.dxf", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 95 -> 93
    {"dxf/ascii/r12/sample_AC1009_ascii.dxf", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 95 -> 93
    {"dxf/ascii/r14/Leader.dxf", "R14 DXF", "ACAD_PROXY_ENTITY", kR14ProxyMultileader},  // 1 -> 0
    {"dxf/ascii/r14/Leader.dxf", "R14 binary DXF", "ACAD_PROXY_ENTITY", kR14ProxyMultileader},  // 1 -> 0
    {"dxf/ascii/r14/example_r14.dxf", "R14 DXF", "ACAD_PROXY_ENTITY", kR14ProxyMultileader},  // 1 -> 0
    {"dxf/ascii/r14/example_r14.dxf", "R14 binary DXF", "ACAD_PROXY_ENTITY", kR14ProxyMultileader},  // 1 -> 0
    {"dxf/ascii/r14/small_r14.dxf", "R14 DXF", "ACDBDICTIONARYWDFLT", kR14DxfPlotStyles},  // 1 -> 0
    {"dxf/ascii/r14/small_r14.dxf", "R14 DXF", "ACDBPLACEHOLDER", kR14DxfPlotStyles},  // 1 -> 0
    {"dxf/ascii/r14/small_r14.dxf", "R14 binary DXF", "ACDBDICTIONARYWDFLT", kR14DxfPlotStyles},  // 1 -> 0
    {"dxf/ascii/r14/small_r14.dxf", "R14 binary DXF", "ACDBPLACEHOLDER", kR14DxfPlotStyles},  // 1 -> 0
    {"dxf/binary/bin_dxf_r12.dxf", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 2 -> 0
    {"dxf/binary/bin_dxf_r12.dxf", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 2 -> 0
};
