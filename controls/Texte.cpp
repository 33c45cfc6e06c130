#include "Texte.h"

#include <QList>
#include <array>

namespace texte {
namespace {

// 0x80..0x9F in Windows-1252; 0 where the code page has no character.
constexpr std::array<char16_t, 32> Table80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t DepuisOctet(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F && Table80[c - 0x80] != 0)
        return Table80[c - 0x80];
    return c; // Latin-1, and the five unassigned bytes kept as their code
}

int VersOctet(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<int>(u);
    for (int i = 0; i < 32; ++i)
        if (Table80[static_cast<std::size_t>(i)] == u)
            return 0x80 + i;
    if (u >= 0x80 && u <= 0x9F && Table80[u - 0x80] == 0)
        return static_cast<int>(u);
    return -1;
}

bool EstRepere(const std::string& s, std::size_t i)
{
    static const std::string lettres = ".adefirstz";
    return i + 3 < s.size() && s[i] == '<' && s[i + 1] == '!' && s[i + 3] == '>'
        && lettres.find(s[i + 2]) != std::string::npos;
}

} // namespace

QString VersEcran(const std::string& octets)
{
    QString resultat;
    resultat.reserve(static_cast<qsizetype>(octets.size()));
    for (std::size_t i = 0; i < octets.size(); ++i) {
        const auto c = static_cast<unsigned char>(octets[i]);
        if (c == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n')
            continue;
        resultat.append(QChar(DepuisOctet(c)));
    }
    return resultat;
}

std::string VersPage(const QString& texte)
{
    std::string brut;
    brut.reserve(static_cast<std::size_t>(texte.size()));
    for (const char32_t u : texte.toUcs4()) {
        if (u == '\n' || u == 0x2029 || u == 0x2028) {
            brut += "\r\n";
            continue;
        }
        const int octet = VersOctet(u);
        if (octet >= 0)
            brut += static_cast<char>(octet);
        else
            brut += "&#" + std::to_string(static_cast<unsigned long>(u)) + ';';
    }
    std::string resultat;
    resultat.reserve(brut.size());
    for (std::size_t i = 0; i < brut.size(); ++i) {
        if (EstRepere(brut, i))
            resultat += "&lt;";
        else
            resultat += brut[i];
    }
    return resultat;
}

QString DepuisLocal(const std::string& octets)
{
    return QString::fromLocal8Bit(octets.data(), static_cast<qsizetype>(octets.size()));
}

std::string VersLocal(const QString& texte)
{
    return texte.toLocal8Bit().toStdString();
}

} // namespace texte
