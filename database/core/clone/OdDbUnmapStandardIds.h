// The clean-up of an id map after an external drawing's objects were copied in: the source's
// standard tables and records stay mapped to nothing of the destination.
#pragma once

class OdDbIdMapping;

// Drops from the map the pairs keyed by the source database's layer table, linetype table,
// linetypes "Continuous", "ByBlock" and "ByLayer", registered-application, text style, view,
// viewport and UCS tables and named-objects dictionary, in that order; an id without a pair
// is passed over. The block table and its records stay. OdError eNoDatabase (the map
// unchanged) when the map has no source database.
void odDbUnmapStandardIds(OdDbIdMapping& map);
