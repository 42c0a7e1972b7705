// ACIS::sabToSat: SAB data set to SAT text of the same version without building the model: each
// record's layout is walked over the SAB bytes and written with the token writer, references
// kept by record number (an index of record offsets answers the fields that read another
// record, such as a vertex's end number taken from its edge). It takes only data sets whose
// conversion needs nothing beyond that: every record of a class whose layout covers it whole
// (topology, points, transforms, straight and elliptical curves, planes, cones, spheres, tori),
// no literal text, no history section, one body, the records already in the order the model
// keeps. For anything else it answers false, and the model converts the body (the text the
// model writes is the one this writes for every data set it takes). Internal to modeler/acis/.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace ACIS {

class Entity;
class TokenWriter;
struct Refinement;

// The SAT text (not numbered) that reading the SAB data set into a File of one body and writing
// it as SAT of its own version gives; false (out unspecified) when it does not take the data.
bool sabToSat(const char* data, std::size_t size, std::string& out);

// The header of a data set written field by field: the counts, and from version 200 the
// product, version and date strings of the save and the unit scale and tolerances.
void writeConvertedHeader(TokenWriter& w, std::int32_t version, bool binary, std::int32_t records, std::int32_t bodies,
                          double unitScale, double absTolerance, double normalTolerance);

// A mesh refinement's values in the writer's version: the old row before version 107, keyword
// and value pairs ended by "end_fields" from it.
void writeConvertedRefinement(TokenWriter& w, const Refinement& values);

// The keyword a record is written under in a data set of the version written field by field.
std::string convertedKeyword(const Entity& entity, std::int32_t version);

}  // namespace ACIS
