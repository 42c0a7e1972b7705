// ACIS::Entity: one record of a data set: its keyword, the class the keyword registry found for
// it (or none: the record is kept as an unknown entity), its tokens, and the fields of its
// class's layout with every reference resolved to the entity it names.
#pragma once
#include <cstdint>
#include <string>
#include "modeler/acis/AcisRecordKind.h"

namespace ACIS {

struct FieldSpec;

class Entity
{
public:
  // The reference slots of the topology and geometry layouts (the role of a slot is fixed per
  // kind; see AcisRecordLayout.cpp).
  static const int kSlotCount = 6;

  // The full keyword in lower case ("plane-surface", "tvertex-vertex", an unknown one whole).
  std::string keyword;
  // The keyword without the part that the registry knows (empty when the class took it all).
  std::string unknownPrefix;
  RecordKind kind = RecordKind::kUnknown;
  // The class's registry key ("plane-surface"; empty for an unknown entity).
  const char* registryKey = "";

  // Position in the File's list outside reading and writing; the record number while reading.
  std::int32_t number = -1;
  // Sub-entity number of a face, edge or vertex (1-based; 0 for none).
  std::int32_t subNumber = 0;

  // The tokens [tokenBegin, tokenEnd) of the File's token list: the record number of a
  // numbered SAT record, the keyword parts, the fields and the terminator; fieldBegin is the
  // first field token.
  std::uint32_t tokenBegin = 0, fieldBegin = 0, tokenEnd = 0;

  // Common head.
  Entity* attrib = nullptr;
  std::int32_t history = -1;
  Entity* pattern = nullptr;
  // The layout's references by slot, and its flags.
  Entity* ref[kSlotCount] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  bool reversed = false;     // face, coedge, edge sense
  bool doubleSided = false;  // face
  double param[2] = {0.0, 1.0};  // edge start and end parameter (from version 500)
  bool paramsKnown = false;
  // A field read tolerantly did not read: the record keeps the rest of its tokens as read.
  bool fieldsUnread = false;
  double position[3] = {0.0, 0.0, 0.0};  // point
  // The layout's field list, count and completeness as the reader left the record (the class
  // and the fields read no longer change then), so that writing the record does not look them
  // up again; unset for a record the reader did not finish.
  const FieldSpec* layoutFields = nullptr;
  int layoutCount = 0;
  bool layoutComplete = false;
  bool layoutKnown = false;
};

}  // namespace ACIS
