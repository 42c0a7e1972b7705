// ACIS::Pcurve: the pcurve record that a coedge references, a 2D curve in the parameter space
// of the face's surface: either a definition of its own (the reverse logical, the exp_par_cur
// sub-type between braces: a 2D B-spline curve, its fit tolerance and the surface it lies on;
// the u and v offsets) or the first or second parameter-space curve of an intcurve record and
// two offsets. Read into its fields and written for another version field by field. Internal
// to modeler/acis/.
#pragma once
#include <cstdint>
#include <functional>
#include "modeler/acis/AcisBsplineCurve.h"

namespace ACIS {

class Entity;
class FieldCursor;
class File;
class TokenWriter;

struct Pcurve
{
  std::int32_t type = 0;       // 0 own definition; 1 or -1 the first, 2 or -2 the second curve of the intcurve
  std::int32_t intcurve = -1;  // the referenced record's number (-1 none)
  bool reversed = false;       // own definition: its reverse logical
  double offsets[2] = {0, 0};  // added to the curve in u and v
  BsplineCurve curve;          // own definition of the exp_par_cur sub-type: its 2D curve (degree 0: none)

  // Reads the record's fields after its head, in version from: the type, then the intcurve
  // reference and (from version 105) the offsets, or the definition; then the geometry count
  // when readCounts. With a writer, writes them for the writer's version: the reference as
  // pointer maps its record number, the offsets from 105, the definition as walkDefinition
  // writes it, and the geometry count when writeCounts. Throws ABException for data that do
  // not read.
  void walk(FieldCursor& f, std::int32_t from, TokenWriter* w, const std::function<std::int32_t(std::int32_t)>& pointer, bool readCounts,
            bool writeCounts);
  // A definition of its own (in a pcurve record after its type, embedded after the keyword
  // "pcurve"): the reverse logical, the sub-type, the two offsets. With a writer, from 105 only
  // (code 8 below): the explicit, law and implicit sub-types by their names for the version
  // ("exp_par_cur", "law_par_cur", "imp_par_cur" from 21200, "exppc", "lawpc", "imppc" before),
  // their curves, laws and intcurve data converted; a reference as the same reference; another
  // sub-type is refused (code 8). Without one, another sub-type is left unread (false, the
  // curve empty).
  bool walkDefinition(FieldCursor& f, std::int32_t from, TokenWriter* w);
  // The 2D B-spline curve of a pcurve record (of its own definition, or the first or second
  // parameter-space curve of the intcurve it refers to, written there in full), with the
  // record's fields; false for none or data that do not read.
  static bool read(const File& file, const Entity& pcurve, Pcurve& out);
};

}  // namespace ACIS
