// Sun objects of viewports: a viewport record or a viewport entity of a drawing that has no sun
// gets one, owned by it.
#pragma once

class OdDbLayout;
class OdDbObject;

// Nothing happens for a null object, one outside a drawing, while undo is replayed or a version
// conversion runs, or when the object has a sun. A viewport record gets a new sun; a viewport entity gets a copy of the sun
// of the model layout's active viewport record when it is not the overall viewport of the
// current paper layout and that record has a sun, else a new one. A read-open object is opened
// for write for that and back to read afterwards. Other objects are left alone. OdError
// eNotInitializedYet when a new sun is needed and the sun class is not registered.
void odDbEnsureSun(OdDbObject* object);
// The layout's active viewport gets a sun as odDbEnsureSun gives it, then the drawing's named
// views see to theirs (odDbUpdateViewSuns); nothing when the viewport does not open.
void odDbEnsureLayoutSun(const OdDbLayout* layout);
