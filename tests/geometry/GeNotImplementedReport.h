// Test helper: the text of the not-implemented report a call raises.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/OdError.h"
#include "runtime/OdString.h"

// " method <name> for Ge type <kind>" taken from the report of the call, or "" when the call
// reports nothing (a different error fails the test).
template <class F>
std::string geNotImplementedTail(F call)
{
  try {
    call();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotImplementedYet, e.code());
    const OdString description = e.description();
    std::string text;
    for (int i = 0; i < description.getLength(); ++i) text += char(description[i]);
    const std::string::size_type at = text.find(" method ");
    return at == std::string::npos ? text : text.substr(at);
  }
  return std::string();
}

inline std::string geNotImplementedText(const char* method, const char* kind)
{
  return std::string(" method ") + method + " for Ge type " + kind;
}

// The code a call reports through the geometry error handler (the default handler throws it), or
// 0 when it reports nothing.
template <class F>
int geErrorCode(F call)
{
  try {
    call();
  } catch (const OdError& e) {
    return int(e.code());
  }
  return 0;
}
