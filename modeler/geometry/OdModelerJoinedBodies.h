// Two solid bodies apart joined into one body of the lumps of both, as SAT text.
#pragma once
#include <string>

// SAT text of the body of first with the lumps of second after its own: both SAT text of one
// version from 700 on, each of one body under the same placement (the caller checks it), second's
// body and transform records dropped and its other records numbered after first's. False with
// the reason for text not so laid out (a second body, a body with wires, a header out of form).
bool odModelerJoinedSat(const std::string& first, const std::string& second, std::string& out, std::string& reason);
