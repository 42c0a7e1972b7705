// Numbers that many tests share.
#pragma once

constexpr double kPi = 3.14159265358979323846;
