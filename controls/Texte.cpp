/*
 * Converts text between value bytes in the page's encoding and screen strings, and between the
 * program's UTF-8 strings and the screen.
 */
#include "controls/Texte.h"

#include "store/Chemins.h"

#include <QList>

namespace texte {

QString VersEcran(const std::string& octets, tessaline::Encodage encodage)
{
    std::u32string texte = tessaline::DecodeValeur(octets, encodage);
    std::size_t fin = 0;
    // This collapses CR LF in place by skipping each CR that is followed by LF. For example,
    // "a\r\nb" (4 code points) becomes "a\nb" with fin = 3, while a lone CR is kept.
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == U'\r' && i + 1 < texte.size() && texte[i + 1] == U'\n')
            continue;
        texte[fin++] = texte[i];
    }
    return QString::fromUcs4(texte.data(), static_cast<qsizetype>(fin));
}

std::string VersPage(const QString& texte, tessaline::Encodage encodage)
{
    const QList<uint> points = texte.toUcs4();
    return tessaline::EncodeValeur(std::u32string(points.begin(), points.end()), encodage);
}

QString DepuisLocal(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string VersLocal(const QString& texte)
{
    return texte.toUtf8().toStdString();
}

QString CheminEcran(const std::string& chemin)
{
    // The native path's UTF-8 bytes are reinterpreted from char8_t to char, which Qt's UTF-8
    // decoder accepts.
    const std::u8string natif = tessaline::CheminNatif(chemin).u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(natif.data()), static_cast<qsizetype>(natif.size()));
}

} // namespace texte
