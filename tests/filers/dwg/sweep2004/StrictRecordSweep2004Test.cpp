// The strict sweep of 2004, 2007 and 2010 saves of every sample drawing (see StrictSweep.h).
#include "tests/filers/dwg/sweep/StrictSweep.h"

namespace
{
class StrictRecordSweep : public DwgWriterTest, public testing::WithParamInterface<std::string>
{
};

TEST_P(StrictRecordSweep, SavedAs2004To2010ReadsBackStrictly) { expectStrictSaves(GetParam(), {25, 27, 29}); }

INSTANTIATE_TEST_SUITE_P(Samples, StrictRecordSweep, testing::ValuesIn(sweepSampleFiles()), sweepCaseName);

}  // namespace
