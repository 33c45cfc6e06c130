#include "store/Parametres.h"

#include "store/Encodage.h"
#include "store/Fichiers.h"
#include "store/Windows1252.h"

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

// The file is Windows-1252 on every platform; the program holds UTF-8.
std::string Lu(const std::string& octets)
{
    return OctetsEnUtf8(octets, Encodage::Windows1252);
}

// A character the code page lacks cannot be written in this format: it
// becomes "?". A byte that is no UTF-8 goes out as it is.
std::string AEcrire(const std::string& utf8)
{
    std::string octets;
    octets.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        if (!LitUtf8(utf8, i, u)) {
            octets += utf8[i++];
            continue;
        }
        const int octet = VersOctet1252(u);
        octets += octet >= 0 ? static_cast<char>(octet) : '?';
    }
    return octets;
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
    stade.FichierSource = Lu(LitLigne(octets, position));
    stade.SiteVille = Lu(LitLigne(octets, position));
    stade.Editeur = Lu(LitLigne(octets, position));
    stade.Projet = Lu(LitLigne(octets, position));
    stade.UtiliseEditeur = Lu(LitLigne(octets, position));
}

bool SauveParametres(const Tstade& stade)
{
    std::string octets;
    for (const std::string* valeur :
         {&stade.FichierSource, &stade.SiteVille, &stade.Editeur, &stade.Projet, &stade.UtiliseEditeur}) {
        octets += AEcrire(*valeur);
        octets += "\r\n";
    }
    return RemplaceFichier(CheminParametres(stade), octets);
}

} // namespace tessaline
