// ACIS::ABException: the one exception of the ACIS reader and writer, an integer code with a
// fixed message. The File's read and write catch it and answer false.
#pragma once
#include <exception>
#include <string>

namespace ACIS {

class ABException : public std::exception
{
public:
  enum Code {
    kNoErrors = 0,
    kNotEnoughMemory = 1,
    kInvalidData = 2,
    kNotSupported = 3,
    kInvalidParameter = 4,
    kNotImplemented = 5,
    kInternalError = 6,
    kSplitCurveError = 7,
    kUnknownEntityToOtherVersion = 8
  };
  // The code and, for the log, what was wrong and where (a byte offset of the data set).
  explicit ABException(int code, std::string detail = std::string());
  int code() const { return m_code; }
  const std::string& detail() const { return m_detail; }
  // The fixed text of the code; empty for a code outside the table.
  static const char* message(int code);
  const char* what() const noexcept override;

private:
  int m_code;
  std::string m_detail;
  std::string m_what;
};

}  // namespace ACIS
