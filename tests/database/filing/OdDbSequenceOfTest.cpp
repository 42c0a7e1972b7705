// The DWG sequences of several kinds in one compile, as the library's grouped files hold them:
// each stated with OdDbSequenceOf is reached by its own kind's fields only, and a kind whose
// Impl states its sequence itself still walks that one.
#include <gtest/gtest.h>

#include "database/filing/OdDbFilingEntryPoints.h"

namespace
{
namespace sequence_of_test
{
struct Walker
{
};

struct LineFields
{
  int walked = 0;
};

struct ArcFields
{
  int walked = 0;
};

struct OwnFields
{
  int walked = 0;
  template <class Io, class Self>
  static void fileDwg(Io&, Self& d)
  {
    d.walked = 3;
  }
};

template <class Io, class Self>
OdDbSequenceOf<Self, LineFields> fileDwg(Io&, Self& d)
{
  d.walked = 1;
}

template <class Io, class Self>
OdDbSequenceOf<Self, ArcFields> fileDwg(Io&, Self& d, const int*)
{
  d.walked = 2;
}

// The sequence each kind's entry point walks: ODDB_WALK_DWG looks fileDwg up where it stands.
template <class Fields>
int walked()
{
  Walker io;
  const int object = 0;
  Fields fields;
  ODDB_WALK_DWG(io, fields, &object);
  return fields.walked;
}
}  // namespace sequence_of_test
}  // namespace

TEST(OdDbSequenceOf, EachKindWalksItsOwnSequenceBesideTheOthers)
{
  using namespace sequence_of_test;
  EXPECT_EQ(walked<LineFields>(), 1);
  EXPECT_EQ(walked<ArcFields>(), 2);
  EXPECT_EQ(walked<OwnFields>(), 3);
  // The writer walks the fields const: the same sequence.
  static_assert(std::is_void_v<OdDbSequenceOf<const LineFields, LineFields>>);
  static_assert(std::is_void_v<OdDbSequenceOf<const ArcFields, LineFields, ArcFields>>);
}
