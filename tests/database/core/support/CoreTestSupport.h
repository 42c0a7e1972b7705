// Helpers of the database core tests.
#pragma once
#include "database/core/database/OdDbDatabase.h"

// Registers the run-time classes the filers and controllers need (those that are not
// registered yet) and the database class.
void coreRegisterClasses();

// A new empty database (no default contents) made through host services of the test's
// own that live as long as the program.
OdDbDatabasePtr coreNewDatabase();
