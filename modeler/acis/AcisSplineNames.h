// ACIS::splinenames: the keyword enumerations that the spline-based records share (B-spline
// closure and singularity, the approximation levels and the closure and singularity of
// procedural data), the bound on nesting and the refusal of a form that a conversion cannot
// write. Internal to modeler/acis/.
#pragma once
#include <cstdint>
#include <string>
#include "modeler/acis/AcisException.h"

namespace ACIS {
namespace splinenames {

inline const char* const kBsForms[] = {"open", "closed", "periodic", "unknown", nullptr};
inline const char* const kBsSingularities[] = {"none", "low", "high", "both", nullptr};
inline const char* const kApproxLevels[] = {"full", "summary", "none", "historical", "optimal", nullptr};
inline const char* const kBsBigForms[] = {"OPEN", "CLOSED", "PERIODIC", "CLOSURE_UNSET", nullptr};
inline const char* const kBsBigSingularities[] = {"NON_SINGULAR", "SINGULAR_LOW", "SINGULAR_HIGH", "SINGULAR_BOTH",
                                                  "SINGULARITY_UNKNOWN", nullptr};

// Definitions nest (surfaces in surfaces, curves in curves and on surfaces) at most this deep;
// deeper data are refused (code 2), so the walks' recursion stays bounded.
inline constexpr int kDeepestNesting = 64;
[[noreturn]] inline void nestedTooDeep()
{
  throw ABException(ABException::kInvalidData, "definitions nested more than " + std::to_string(kDeepestNesting) + " deep");
}

// What a conversion to version to cannot write (ABException code 8).
[[noreturn]] inline void notConverted(const std::string& what, std::int32_t to)
{
  throw ABException(ABException::kUnknownEntityToOtherVersion, what + " in version " + std::to_string(to));
}

}  // namespace splinenames
}  // namespace ACIS
