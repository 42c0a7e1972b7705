// The ACIS exception and its fixed messages.
#include "modeler/acis/AcisException.h"

namespace ACIS {

// Joins the code's fixed message and the detail once, at construction, so that what() only hands
// out a pointer into a string the exception owns: code 2 with the detail "x" reads "Invalid data:
// x".
ABException::ABException(int code, std::string detail) : m_code(code), m_detail(std::move(detail))
{
  m_what = message(code);
  if (!m_detail.empty()) m_what += ": " + m_detail;
}

const char* ABException::message(int code)
{
  // Indexed by the code, so the order has to follow the Code enumeration.
  static const char* const texts[] = {"No errors",      "Not enough memory", "Invalid data",
                                      "Not supported",  "Invalid parameter", "Not implemented",
                                      "Internal error", "Split curve error",
                                      "Saving of unknown entity to non original version."};
  if (code < 0 || code >= int(sizeof(texts) / sizeof(texts[0]))) return "";
  return texts[code];
}

const char* ABException::what() const noexcept { return m_what.c_str(); }

}  // namespace ACIS
