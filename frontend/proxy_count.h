// The entities a save writes as proxy records, and those an R12 save replaces by their wire
// form: what the log names per kind.
#pragma once
#include <map>
#include <string>

class OdDbDatabase;

// The entities of every block that a save of the type (0 DWG, 1 text DXF, 2 binary DXF) and
// release writes as proxy records, counted by the DXF name of the class each stands for (a
// proxy of no known class counts as ACAD_PROXY_ENTITY). A proxy written back as the record it
// was read from is not counted, nor anything of an R12 or older save (which holds no proxies).
std::map<std::string, int> proxies_of_save(OdDbDatabase* db, int saveType, int release);

// The 3D solids, regions, bodies and surfaces of every block that a save of the release (R12 or
// older) replaces by blocks of their wire form, counted by DXF name; those without a wire form,
// which the save leaves out (and names), are not counted. Nothing for later releases.
std::map<std::string, int> wire_forms_of_save(OdDbDatabase* db, int release);

// The viewports of the layouts other than model space and the current paper space, which a save
// of the release (R12 or older) writes into the blocks those layouts become: R12 takes a
// viewport as one only in its one paper space. Nothing for later releases.
int viewports_in_layout_blocks_of_save(OdDbDatabase* db, int release);
