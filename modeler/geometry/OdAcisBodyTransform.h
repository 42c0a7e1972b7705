// The transform of a body of the ACIS model: a uniformly scaled, orthogonal matrix composed
// with the body's transform record (one added when the body has none), so that every point,
// direction and radius of its geometry follows without a record of it being rewritten.
#pragma once
#include <cstddef>
#include <string>
#include "geometry/OdGeMatrix3d.h"

namespace ACIS {
class File;
}

// The placement of the file's first body: its transform record's matrix (identity without
// one, or for a record that does not read).
OdGeMatrix3d odAcisBodyPlacement(const ACIS::File& file);

// The SAT text of the file in its own version with the matrix applied to its first body (the
// matrix after the body's own transform). False with the reason when the file does not go to
// SAT text, holds no body or its transform record does not read; the file is not changed.
// The text is not read back here: the caller reads it.
bool odAcisTransformedSat(const ACIS::File& file, const OdGeMatrix3d& matrix, std::string& sat, std::string& reason);

// The same for a body of SAB bytes whose records have no SAT text form: its SAB bytes with the
// values of its transform record rewritten in place, or a record added that the body names.
// False with the reason when the file is not SAB, holds no body, or its transform record does
// not read or is not laid out as expected.
bool odAcisTransformedSab(const ACIS::File& file, const OdGeMatrix3d& matrix, std::string& sab, std::string& reason);

// A real as SAT text writes it: the shortest form that reads back the same double ("0" for
// zero, never "-0").
std::string odSatNumber(double value);
// Three reals so, and a record reference ("$" and its number).
std::string odSatTriple(const OdGeVector3d& v);
std::string odSatTriple(const OdGePoint3d& p);
std::string odSatRef(size_t index);
