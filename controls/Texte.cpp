#include "Texte.h"

#include "Windows1252.h"

#include <QList>

namespace texte {

QString VersEcran(const std::string& octets)
{
    QString resultat;
    resultat.reserve(static_cast<qsizetype>(octets.size()));
    for (std::size_t i = 0; i < octets.size(); ++i) {
        const auto c = static_cast<unsigned char>(octets[i]);
        if (c == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n')
            continue;
        resultat.append(QChar(static_cast<char16_t>(tessaline::DepuisOctet1252(c))));
    }
    return resultat;
}

std::string VersPage(const QString& texte)
{
    const QList<uint> points = texte.toUcs4();
    return tessaline::TexteVersPage(std::u32string(points.begin(), points.end()));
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
