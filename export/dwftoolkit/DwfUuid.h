// The package's names and times: dwfNewUuid gives a new random (version 4) UUID as upper-case
// text with dashes, the form the package parts and sections are named by; dwfNow the clock of
// the archive's entries and of the sections' times. With SOURCE_DATE_EPOCH set (seconds since
// 1970) the clock stands at that instant and the UUIDs are a sequence drawn from it, started
// again by dwfRestartUuids at the start of each export: two exports of one drawing give the
// same bytes.
#pragma once
#include <ctime>
#include <string>

std::string dwfNewUuid();
void dwfRestartUuids();
std::time_t dwfNow();
