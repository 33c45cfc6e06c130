#pragma once
// The program-wide tooltip delay: one value, read by every tooltip.

class QApplication;

namespace infobulles {

inline constexpr int DelaiNormal = 2000;
inline constexpr int DelaiCourt = 100; // while the quit box is open

// Installs the style that answers the tooltip delay from the value below.
void Installe(QApplication& application);
void FixeDelai(int millisecondes);
int Delai();

} // namespace infobulles
