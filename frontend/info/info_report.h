// The /INFO report of one drawing: the sections the flags select (1, the header variables, when
// /INFOFILTER is absent) written into the output through a temporary file that replaces it
// only when written whole. A kit error inside the report keeps the lines written before it:
// they are saved, and the error is raised again for the front end to report. Returns the number
// of entities whose lines end in "Not Read" (a part the report could not read, named in its place).
#pragma once
#include <string>

class OdDbDatabase;
class OdRxSystemServices;

int write_info_report(OdDbDatabase* database, const std::string& output, int flags, OdRxSystemServices* services);
