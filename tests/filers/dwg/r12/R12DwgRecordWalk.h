// The entity records of an R12 DWG file walked by their lengths, as a check that every
// record's 16-bit length leads to the next.
#pragma once
#include <string>

// Empty when the records of the entities section and of the blocks section (as the file
// header gives them) follow one another by their lengths up to exactly their section's
// end; otherwise where they do not.
std::string r12RecordChainFault(const std::string& file);
