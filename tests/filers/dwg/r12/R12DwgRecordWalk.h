// The entity records of an R12 DWG file walked by their lengths, as a check that every
// record's 16-bit length leads to the next, and the file's layout checked against its header.
#pragma once
#include <map>
#include <string>

// Empty when the records of the entities section and of the blocks section (as the file
// header gives them) follow one another by their lengths up to exactly their section's
// end; otherwise where they do not.
std::string r12RecordChainFault(const std::string& file);

// Empty when the file holds what its header states: the header's CRC; the records of the
// entities and blocks sections by their lengths, each with its CRC; the ten tables in their
// order behind the entities, none over another, with the release's record sizes, the counts
// and addresses of the header, the blocks behind them; every BLOCK record naming a BLOCK entity record and
// every VX record a VIEWPORT record or none; the second header repeating the sections and
// the table entries. Otherwise the first place where it does not.
std::string r12LayoutFault(const std::string& file);
