// The SAT text the ACIS tests build their data sets from.
#pragma once
#include <string>

// A version-700 SAT data set of the records given (one per line), with the header counts given.
inline std::string acisSat700(const std::string& records, const char* counts = "700 0 1 0")
{
  return std::string(counts) + " \r\n@4 test @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2026 \r\n1 9.9999999999999995e-007 1e-010 \r\n" +
         records + "End-of-ACIS-data\r\n";
}
