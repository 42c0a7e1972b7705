// The layout repair after a drawing is read (a load, a conversion from an older release, a
// recovery): every layout keeps a usable block record and the two are linked both ways, model
// space and the current paper space each have a layout, and the tab orders run 0, 1, 2 ...
#pragma once

class OdDbDatabase;

// Opens the layout dictionary for write (made when missing) and removes its entries that do
// not open as layouts; erases the layouts whose block record does not open as one and links
// the others with their block record; adds "Model" for model space and a paper layout for
// the current paper space when none refers to them (fromDxf: the new paper layout takes its
// viewport lists from the viewports of its block by their stored numbers); then numbers the
// tabs 0, 1, 2 ... in the order of the tab orders they had. A layout dictionary of another
// class raises OdError_NotThatKindOfClass. Nothing happens in a drawing without a
// named-objects dictionary.
void odDbRepairLayouts(OdDbDatabase* database, bool fromDxf = false);
