// Sample drawings whose model space draws nothing in a test, each with its reason. A test that
// finds nothing drawn skips with the reason when its table lists the sample, fails when it does not
// (a drawing lost on the way), and fails when a listed sample draws after all (its reason is gone:
// take the row out).
#pragma once
#include <gtest/gtest.h>

#include <string>

namespace modelSpaceRows {

struct Row
{
  const char* sample;
  const char* reason;
};

// The reason the table gives for the sample, or null.
template <size_t N>
const char* reasonFor(const Row (&rows)[N], const std::string& sample)
{
  for (const Row& row : rows)
    if (sample == row.sample) return row.reason;
  return nullptr;
}

// Samples whose model space holds no entity.
#define MC_EMPTY_MODEL_SPACES                                                          \
  {"dwg/r12/BLANK.DWG", "model space is empty"},                                       \
      {"dwg/r12/UM1.DWG", "model space is empty"},                                     \
      {"dxf/ascii/r12/Minimal_DXF_AC1009.dxf", "model space is empty"},                \
      {"dxf/ascii/r14/small_r14.dxf", "model space is empty"},                         \
      {"dxf/ascii/r2007/Minimal_DXF_AC1021.dxf", "model space is empty"}

}  // namespace modelSpaceRows

// In a test body: skip with the row's reason when nothing is drawn and the sample is listed, fail
// otherwise; fail when something is drawn and the sample is listed.
#define MC_EXPECT_MODEL_SPACE_DRAWN(rows, sample, drawn)                                                  \
  do {                                                                                                  \
    const char* mcReason = modelSpaceRows::reasonFor(rows, sample);                                     \
    if (!(drawn)) {                                                                                     \
      if (mcReason) GTEST_SKIP() << "nothing drawn in model space: " << mcReason;                       \
      FAIL() << "nothing drawn in model space of " << (sample) << ", which the table does not list";    \
    }                                                                                                   \
    if (mcReason)                                                                                       \
      FAIL() << (sample) << " draws in model space now (\"" << mcReason << "\" no longer holds): take its row out"; \
  } while (0)
