#pragma once
// Time from the program's exec to now: bench/demarrage.sh puts the time of the
// exec (bash's EPOCHREALTIME, seconds with microseconds) in TESSALINE_T0; the
// start-up programs call this at the first paint of the window they wait for,
// which on X follows its mapping, and print the result at the end.

#include <chrono>
#include <cstdlib>

inline double MillisecondesDepuisExec()
{
    const char* t0 = std::getenv("TESSALINE_T0");
    if (!t0)
        return -1;
    const double debut = std::strtod(t0, nullptr);
    const double maintenant
        = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return (maintenant - debut) * 1000.0;
}
