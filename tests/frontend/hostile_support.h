// What the tests of crafted input share: a DXF text made group by group, and the command run
// under a time limit.
#pragma once
#include <sstream>
#include <string>

#include "tests/frontend/program_support.h"

class DxfText
{
public:
  DxfText& operator()(int code, const std::string& value)
  {
    m_text << code << "\n" << value << "\n";
    return *this;
  }
  DxfText& operator()(int code, double value)
  {
    std::ostringstream number;
    number.precision(17);
    number << value;
    return (*this)(code, number.str());
  }
  std::string str() const { return m_text.str(); }

private:
  std::ostringstream m_text;
};

// The command under a limit of 60 seconds (status 124 when it is reached); what it printed in out.
inline int sheetmillWithin(const std::string& arguments, std::string& out)
{
  return runProgram("timeout -s KILL 60 " + std::string(SHEETMILL_PROGRAM) + " " + arguments, out);
}
