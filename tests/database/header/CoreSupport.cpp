// The database core test helpers, built into this test program as well (one source serves both).
#include "tests/database/core/support/CoreTestSupport.cpp"
