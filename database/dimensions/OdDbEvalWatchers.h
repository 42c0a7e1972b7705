// The evaluation watchers of dimensions, leaders and feature control frames (one static
// instance each), attached to their classes by the database module's start and taken off
// by its stop.
#pragma once

void odDbAttachDimensionWatcher();
void odDbDetachDimensionWatcher();
void odDbAttachLeaderWatcher();
void odDbDetachLeaderWatcher();
void odDbAttachFcfWatcher();
void odDbDetachFcfWatcher();
