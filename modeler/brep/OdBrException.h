// OdBrException: the error thrown when a B-rep handle or traverser with nothing to work on is
// asked a question. It is an OdError of code 5 ("Invalid input") whose description is
// "BREP error N", N the B-rep status.
#pragma once
#include "runtime/OdError.h"

class OdBrException : public OdError
{
public:
  explicit OdBrException(int status);
  // The B-rep status the error was made with.
  int brepStatus() const;
};

// Throws OdBrException with the status (10 for every use in the B-rep layer).
[[noreturn]] void odBrThrow(int status);
