/*
 * Opens a target through the Windows shell. The program's paths are converted to wide strings and
 * handed to ShellExecuteW with the default verb.
 */
#include "controls/ShellWindows.h"

#include "store/Chemins.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace lancement {

bool OuvreParLeShell(const std::string& cible, const std::string& parametres, const std::string& repertoire,
                     int commande, std::uintptr_t fenetre)
{
    const std::wstring fichier = tessaline::CheminNatif(cible).wstring();
    const std::wstring arguments = tessaline::TexteLarge(parametres);
    const std::wstring dossier = tessaline::CheminNatif(repertoire).wstring();
    // Below 33 the shell reports a failure.
    const auto resultat = reinterpret_cast<std::intptr_t>(ShellExecuteW(
        reinterpret_cast<HWND>(fenetre), nullptr, fichier.c_str(), arguments.empty() ? nullptr : arguments.c_str(),
        dossier.empty() ? nullptr : dossier.c_str(), commande));
    return resultat > 32;
}

} // namespace lancement
