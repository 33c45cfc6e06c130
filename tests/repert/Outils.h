#pragma once
// What the repert tests share: a scratch folder, runs of the real program, and
// pages in the canonical form.

#include "DossierTemporaire.h"
#include "Octets.h"
#include "Pages.h"
#include "store/Chemins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace outils {

namespace fs = std::filesystem;

using pages::Carte;
using pages::crlf;
using pages::Debut;
using pages::Ecrite;
using pages::Fin;
using pages::Ligne;
using pages::Page;
using pages::PageCinq;
using pages::Sep;
using pages::SepAlt;
using pages::Tete;

struct Resultat {
    int Code = -1;
    std::string Sortie;
    std::string Erreurs;
};

// A scratch folder per test, and the real program run in it.
class Dossier : public ::testing::Test {
protected:
    fs::path Chemin(const std::string& nom) const { return dossier / nom; }
    void Ecrit(const std::string& nom, const std::string& octets) const { commun::Ecrit(Chemin(nom), octets); }
    std::string Lit(const std::string& nom) const { return commun::Lit(Chemin(nom)); }

    // Every file under the folder with its bytes, to compare before and after.
    std::map<std::string, std::string> Instantane() const
    {
        std::map<std::string, std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(dossier))
            r[fs::relative(e.path(), dossier).string()] = e.is_regular_file() ? commun::Lit(e.path()) : "<dossier>";
        return r;
    }

    // Runs repert in the folder with `arguments` (already quoted as needed)
    // and `entree` on its standard input.
    Resultat Lance(const std::string& arguments, const std::string& entree = {}) const
    {
        const fs::path in = echanges / "entree", out = echanges / "sortie", err = echanges / "erreurs";
        commun::Ecrit(in, entree);
        Resultat r;
#ifdef _WIN32
        r.Code = LanceWindows(arguments, in, out, err);
#else
        const std::string commande = "cd '" + dossier.string() + "' && '" REPERT_PROGRAMME "' " + arguments + " < '"
            + in.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
        const int statut = std::system(commande.c_str());
        r.Code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
#endif
        r.Sortie = commun::Lit(out);
        r.Erreurs = commun::Lit(err);
        return r;
    }

#ifdef _WIN32
    // The program is started directly, its standard handles given, not through
    // cmd.exe: a command interpreter that fails to start, or to find the
    // program, answers with an exit code (-1, 9009) that reads like repert's
    // own. Here a failed start fails the test with the system's reason.
    int LanceWindows(const std::string& arguments, const fs::path& in, const fs::path& out, const fs::path& err) const
    {
        SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        const auto Ouvre = [&](const fs::path& p, DWORD acces, DWORD creation) {
            return CreateFileW(p.c_str(), acces, FILE_SHARE_READ | FILE_SHARE_WRITE, &heritable, creation,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        const HANDLE hIn = Ouvre(in, GENERIC_READ, OPEN_EXISTING);
        const HANDLE hOut = Ouvre(out, GENERIC_WRITE, CREATE_ALWAYS);
        const HANDLE hErr = Ouvre(err, GENERIC_WRITE, CREATE_ALWAYS);
        const auto Ferme = [&] {
            for (HANDLE h : {hIn, hOut, hErr})
                if (h != INVALID_HANDLE_VALUE)
                    CloseHandle(h);
        };
        if (hIn == INVALID_HANDLE_VALUE || hOut == INVALID_HANDLE_VALUE || hErr == INVALID_HANDLE_VALUE) {
            ADD_FAILURE() << "Fichiers d'échange impossibles à ouvrir : " << ErreurSysteme(GetLastError());
            Ferme();
            return -1;
        }
        // The MinGW runtime of repert reads its arguments with double quotes.
        std::string args = arguments;
        std::replace(args.begin(), args.end(), '\'', '"');
        const fs::path programme = ProgrammeRepert();
        std::wstring ligne = L"\"" + programme.native() + L"\" " + tessaline::TexteLarge(args);
        STARTUPINFOW depart{};
        depart.cb = sizeof(depart);
        depart.dwFlags = STARTF_USESTDHANDLES;
        depart.hStdInput = hIn;
        depart.hStdOutput = hOut;
        depart.hStdError = hErr;
        PROCESS_INFORMATION processus{};
        const BOOL parti = CreateProcessW(programme.c_str(), ligne.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          dossier.c_str(), &depart, &processus);
        const DWORD raison = GetLastError();
        Ferme();
        if (!parti) {
            ADD_FAILURE() << "repert n'a pas pu être lancé (" << tessaline::DepuisLarge(programme.native())
                          << ") : " << ErreurSysteme(raison);
            return -1;
        }
        WaitForSingleObject(processus.hProcess, INFINITE);
        DWORD code = 0;
        const BOOL lu = GetExitCodeProcess(processus.hProcess, &code);
        CloseHandle(processus.hThread);
        CloseHandle(processus.hProcess);
        if (!lu) {
            ADD_FAILURE() << "Code de sortie de repert illisible : " << ErreurSysteme(GetLastError());
            return -1;
        }
        return static_cast<int>(code);
    }

    // repert.exe found from this test program's own place (a Windows path),
    // not from the build machine's path of it, which only Wine's Z: drive
    // would know.
    static fs::path ProgrammeRepert()
    {
        std::wstring chemin(MAX_PATH, L'\0');
        for (;;) {
            const DWORD n = GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
            if (n < chemin.size()) {
                chemin.resize(n);
                break;
            }
            chemin.resize(chemin.size() * 2);
        }
        return (fs::path(chemin).parent_path() / tessaline::TexteLarge(REPERT_DEPUIS_TESTS)).lexically_normal();
    }

    static std::string ErreurSysteme(DWORD code)
    {
        wchar_t* texte = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&texte), 0, nullptr);
        std::string r = "erreur " + std::to_string(code);
        if (texte != nullptr) {
            r += " (" + tessaline::DepuisLarge(texte) + ")";
            LocalFree(texte);
        }
        return r;
    }
#endif

    commun::DossierTemporaire temporaire{"repert"};
    // Outside the folder, so that runs leave no file of their own in it.
    commun::DossierTemporaire temporaireEchanges{"repert-echanges"};
    fs::path dossier = temporaire.Racine();
    fs::path echanges = temporaireEchanges.Racine();
};

} // namespace outils
