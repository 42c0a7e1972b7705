// The run time and database module fixture of the database tests, built into this test
// program as well (one source serves both).
#include "tests/database/module/DbModuleTestSupport.cpp"
