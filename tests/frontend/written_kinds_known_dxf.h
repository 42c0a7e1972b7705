// The losses of writtenKindsRealFilesTest.cpp known and left in its DXF and R12 cases (a DWG
// saved to DXF of its release, a DXF saved to DXF or R12 DWG, an R12 DWG saved to R12 DWG, 2010
// DWG or R12 DXF), each with its reason.
#pragma once

inline constexpr char kR12SpaceBlocks[] =
    "the input's model and paper space blocks ($MODEL_SPACE and $PAPER_SPACE, or *Model_Space and "
    "*Paper_Space): an R12 DWG holds the spaces' entities in its entities section, not as blocks";
inline constexpr char kR12ByLinetypes[] =
    "the input's BYBLOCK and BYLAYER linetype records: an R12 file holds no such records (an entity's "
    "linetype BYBLOCK or BYLAYER is a value of the entity), so the R12 save writes CONTINUOUS alone";
inline constexpr char kR14ProxyMultileader[] =
    "the input's proxy entity is a multileader's, read as the multileader, which R14 does not hold: the "
    "save names it as \"1 MULTILEADER record(s) left out\" (exit 3), by its class, not as a proxy";

inline constexpr char kR14DxfObjects[] =
    "R13 and R14 DXF write fewer dictionaries and xrecords than a later program's R13 or R14 DWG held: the "
    "round-trip records the read of such a file takes back into its objects (the visual styles' records "
    "among them, which their proxies do not carry), as the R14 DWG save of the same drawing loses them "
    "too, and the extension dictionaries and xrecords of the records the DXF does not keep (its layouts, "
    "named; the table's round-trip objects): which record goes where, not analysed yet";
inline constexpr char kR14DxfLayoutViewport[] =
    "the viewports of the layouts R13 and R14 DXF do not keep (they hold model space and the current paper "
    "space only): named by the layout's line, \"R14 holds one paper space: layout ... left out with its N "
    "entities\" (exit 3), not by kind";
inline constexpr char kR2000DxfRoundTrip[] =
    "a same-release R2000 DXF writes two dictionaries and two xrecords (sample_AC1015: three and four) fewer "
    "than the R2000 DWG held (records of the input's round trip, as its 2004 and later DWG saves): which, "
    "not analysed yet";

const Known kKnownDxf[] = {
    {"dwg/r13/example_r13.dwg", "R13 DXF", "DICTIONARY", kR14DxfObjects},  // 71 -> 42
    {"dwg/r13/example_r13.dwg", "R13 DXF", "VIEWPORT", kR14DxfLayoutViewport},  // 2 -> 1
    {"dwg/r13/example_r13.dwg", "R13 DXF", "XRECORD", kR14DxfObjects},  // 274 -> 29
    {"dwg/r14/Leader.dwg", "R14 DXF", "DICTIONARY", kR14DxfObjects},  // 86 -> 33
    {"dwg/r14/Leader.dwg", "R14 DXF", "XRECORD", kR14DxfObjects},  // 111 -> 59
    {"dwg/r14/example_r14.dwg", "R14 DXF", "DICTIONARY", kR14DxfObjects},  // 98 -> 42
    {"dwg/r14/example_r14.dwg", "R14 DXF", "VIEWPORT", kR14DxfLayoutViewport},  // 2 -> 1
    {"dwg/r14/example_r14.dwg", "R14 DXF", "XRECORD", kR14DxfObjects},  // 323 -> 84
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "DICTIONARY", kR14DxfObjects},  // 214 -> 99
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "VIEWPORT", kR14DxfLayoutViewport},  // 6 -> 2
    {"dwg/r14/sample_AC1014.dwg", "R14 DXF", "XRECORD", kR14DxfObjects},  // 342 -> 172
    {"dwg/r2000/PolyLine2D.dwg", "R2000 DXF", "DICTIONARY", kR2000DxfRoundTrip},  // 60 -> 58
    {"dwg/r2000/PolyLine2D.dwg", "R2000 DXF", "XRECORD", kR2000DxfRoundTrip},  // 49 -> 47
    {"dwg/r2000/sample_AC1015.dwg", "R2000 DXF", "DICTIONARY", kR2000DxfRoundTrip},  // 139 -> 136
    {"dwg/r2000/sample_AC1015.dwg", "R2000 DXF", "XRECORD", kR2000DxfRoundTrip},  // 224 -> 220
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
    {"dxf/binary/bin_dxf_r12.dxf", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 2 -> 0
    {"dxf/binary/bin_dxf_r12.dxf", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 2 -> 0
};
