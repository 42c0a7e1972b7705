// The space blocks of a drawing read from an R12 file, DXF or DWG.
#pragma once

class OdDbDatabase;

// An R12 file names its space blocks "$MODEL_SPACE" and "$PAPER_SPACE" (some "*MODEL_SPACE"
// and "*PAPER_SPACE"); a drawing holds them as "*Model_Space" and "*Paper_Space" whatever it
// was read from (a save as R12 names them back), so that a later release's file does not
// carry the R12 names beside its own.
void odDbNameR12SpaceBlocks(OdDbDatabase* db);
