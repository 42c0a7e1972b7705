// The losses of writtenKindsRealFilesTest.cpp known and left in its DXF and R12 cases (a DXF
// input saved to DXF or R12 DWG, an R12 DWG saved to R12 DWG, 2010 DWG or R12 DXF), each with
// its reason.
#pragma once

inline constexpr char kR12SpaceBlocks[] =
    "the input's model and paper space blocks ($MODEL_SPACE and $PAPER_SPACE, or *Model_Space and "
    "*Paper_Space): an R12 DWG holds the spaces' entities in its entities section, not as blocks";
inline constexpr char kR12ByLinetypes[] =
    "the input's BYBLOCK and BYLAYER linetype records: an R12 file holds no such records (an entity's "
    "linetype BYBLOCK or BYLAYER is a value of the entity), so the R12 save writes CONTINUOUS alone";
inline constexpr char kR12SecondPaperSpace[] =
    "the input's second paper-space block *Paper_Space0 (empty, of the file's layouts): the R12 DXF save "
    "writes the spaces as $MODEL_SPACE and $PAPER_SPACE and no other layout's block (the R12 DWG save "
    "keeps it as a block); whether an empty layout block should go with a line is not analysed yet";
inline constexpr char kR14ProxyMultileader[] =
    "the input's proxy entity is a multileader's, read as the multileader, which R14 does not hold: the "
    "save names it as \"1 MULTILEADER record(s) left out\" (exit 3), by its class, not as a proxy";

const Known kKnownDxf[] = {
    {"dxf/ascii/r12/ASCII_R12.dxf", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 3 -> 1
    {"dxf/ascii/r12/ASCII_R12.dxf", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 3 -> 1
    {"dxf/ascii/r12/Leader.dxf", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 6 -> 4
    {"dxf/ascii/r12/Leader.dxf", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 6 -> 4
    {"dxf/ascii/r12/Leica_Disto_S910.dxf", "R12 DXF", "LTYPE", kR12ByLinetypes},  // 3 -> 1
    {"dxf/ascii/r12/Leica_Disto_S910.dxf", "R12 binary DXF", "LTYPE", kR12ByLinetypes},  // 3 -> 1
    {"dxf/ascii/r12/Leica_Disto_S910.dxf", "R12 DWG", "LTYPE", kR12ByLinetypes},  // 3 -> 1
    {"dxf/ascii/r12/POLI-ALL210_12.DXF", "R12 DWG", "BLOCK", kR12SpaceBlocks},  // 2 -> 0
    {"dxf/ascii/r12/POLI-ALL210_12.DXF", "R12 DWG", "ENDBLK", kR12SpaceBlocks},  // 2 -> 0
    {"dxf/ascii/r12/cc_dxflib.dxf", "R12 DXF", "BLOCK", kR12SecondPaperSpace},  // 3 -> 2
    {"dxf/ascii/r12/cc_dxflib.dxf", "R12 DXF", "ENDBLK", kR12SecondPaperSpace},  // 3 -> 2
    {"dxf/ascii/r12/cc_dxflib.dxf", "R12 binary DXF", "BLOCK", kR12SecondPaperSpace},  // 3 -> 2
    {"dxf/ascii/r12/cc_dxflib.dxf", "R12 binary DXF", "ENDBLK", kR12SecondPaperSpace},  // 3 -> 2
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
