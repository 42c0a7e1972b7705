// Recomputing the extents of a drawing's two spaces into its header.
#pragma once

class OdDbDatabase;

// EXTMIN and EXTMAX from the model-space block, PEXTMIN and PEXTMAX from the paper-space block,
// each through its setter; exact measures every entity as the graphics extents would (block
// references through their blocks), otherwise the blocks' geometric extents. A space whose
// extents cannot be computed (no entity gives any) keeps its two values.
void odDbUpdateExtents(OdDbDatabase* database, bool exact);
