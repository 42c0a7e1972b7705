// The drawing's sun bookkeeping for its named views, run after a layout's active viewport got
// its sun: every view record sees to its sun.
#pragma once

class OdDbDatabase;

// Each record of the view table that has no sun gets a new one, owned by it (the rule of the
// viewport records, odDbEnsureViewportSun). Nothing for a null drawing, one without a view
// table, or while undo is replayed.
void odDbUpdateViewSuns(OdDbDatabase* db);
