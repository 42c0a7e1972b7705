// ACIS::RecordLayout: the fields of the record classes the model reads and writes field by
// field, each with the version from which it is present. The one description walked by the
// reader (references into the entity's slots, flags and positions) and by the writer of other
// versions and formats.
#pragma once
#include <cstdint>
#include "modeler/acis/AcisEntity.h"

namespace ACIS {

struct FieldSpec
{
  enum Type : std::uint8_t {
    kRef,
    kLong,
    kLong64,     // an 8-byte integer (SAB tag 23)
    kReal,
    kLogical,
    kString,
    kPosition,
    kVector,
    kInterval,   // a parameter range bound: finite flag and value (two doubles up to 105)
    kSense,      // a coedge's sense: a logical from 202, an integer before
    kEndNumber,  // a vertex's end number (computed when written to a version that has it)
    kEnum,       // a keyword enumeration: its names in enumNames (values 0 on); a word from 106, an integer before
    kLongList,   // a count and that many integers
    kPositionList,  // a count and that many positions
    kRefinement, // the values of a mesh refinement (keyword pairs from 107, a fixed row before)
    kSurfaceDefinition,  // an embedded surface definition: its keyword and data
    kTagOrigin,   // "origin_lost" and a tag number, or "origin_live" and the origin reference
    kVertedges,   // a count and that many references, each with a flag from version 21200
    kShader,      // a shader block: its kind's name and parameter entries
    kRenderTransform,  // a count and, when positive, a transform
    kTolerance,      // a tolerant entity's tolerance (a real)
    kToleranceCopy,  // a real that repeats the record's tolerance where the source lacks it
    kToleranceMark,  // an integer read and dropped, written as 21301
    kCountedLong,    // an integer present only where the geometry records carry counts (1 where the source lacks it)
  };
  enum Flag : std::uint8_t {
    kNone = 0,
    kIfDoubleSided = 1,  // a face's containment: present only on a double-sided face
    kEdgeStartParam = 2,
    kEdgeEndParam = 4,
    kConvexity = 8,
    kSidedness = 16,
    kReversed = 32,
    kTolerant = 64,  // a logical that may be missing: when it does not read, the rest stays tokens
    kDefaultSet = 128,  // where the source lacks it: a real 0, a logical its true keyword
  };
  Type type;
  std::int8_t slot;        // a reference's slot in Entity::ref; -1: not kept in a slot
  std::uint8_t expected;   // a reference's target (a RecordKind or one of the kExpect values)
  std::int32_t since;      // present when the version is this or higher
  const char* trueName;    // a logical's keywords
  const char* falseName;
  const char* what;        // for messages
  std::uint8_t flags;
  const char* const* enumNames = nullptr;  // an enumeration's names, null-terminated
};

class RecordLayout
{
public:
  static const std::uint8_t kExpectAny = 200;
  static const std::uint8_t kExpectCurve = 201;
  static const std::uint8_t kExpectSurface = 202;
  static const std::uint8_t kExpectLoopOrWire = 203;

  // The fields after the common head of the entity's class, or null (count 0) for a class
  // whose fields the model keeps as tokens only. complete is false when the record holds more
  // than the listed fields (an attribute's own fields, the fields of a class the keyword's
  // unknown prefix names).
  static const FieldSpec* fields(const Entity& entity, int* count, bool* complete = nullptr);
  // Keeps the answer of fields in the entity, for every later call.
  static void keepFields(Entity& entity);
  // Whether the class's head carries a pattern reference (from version 700).
  static bool hasPattern(RecordKind kind);
  // Whether the class's head is followed by the attribute tail (next, previous, owner).
  static bool isAttribute(const Entity& entity);
};

}  // namespace ACIS
