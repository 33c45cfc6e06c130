#include "Parametres.h"

#include "Fichiers.h"

namespace tessaline {
namespace {

// One value: up to the next CR, which ends it together with a LF right after.
// A lone LF is part of the value. Past the end every value is empty.
std::string LitLigne(const std::string& octets, std::size_t& position)
{
    if (position >= octets.size())
        return {};
    auto cr = octets.find('\r', position);
    if (cr == std::string::npos)
        cr = octets.size();
    std::string valeur = octets.substr(position, cr - position);
    position = cr + 1;
    if (position < octets.size() && octets[position] == '\n')
        ++position;
    return valeur;
}

} // namespace

std::string CheminParametres(const Tstade& stade)
{
    return stade.RepertoireAppli + "\\" + NomFichierParametres;
}

void LitParametres(Tstade& stade)
{
    stade.FichierSource = ".\\html\\repert.htm";
    stade.SiteVille = "http://";
    stade.Editeur = "notepad.exe";
    stade.Projet = ".\\html\\present.htm";
    stade.UtiliseEditeur = "NON";

    std::string octets;
    if (!LitTout(CheminParametres(stade), octets))
        return;
    // Ctrl-Z ends a text file as its physical end does.
    const auto fin = octets.find('\x1A');
    if (fin != std::string::npos)
        octets.resize(fin);
    std::size_t position = 0;
    stade.FichierSource = LitLigne(octets, position);
    stade.SiteVille = LitLigne(octets, position);
    stade.Editeur = LitLigne(octets, position);
    stade.Projet = LitLigne(octets, position);
    stade.UtiliseEditeur = LitLigne(octets, position);
}

bool SauveParametres(const Tstade& stade)
{
    std::string octets;
    for (const std::string* valeur : {&stade.FichierSource, &stade.SiteVille, &stade.Editeur,
                                      &stade.Projet, &stade.UtiliseEditeur}) {
        octets += *valeur;
        octets += "\r\n";
    }
    return RemplaceFichier(CheminParametres(stade), octets);
}

} // namespace tessaline
