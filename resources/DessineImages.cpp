// Draws the picture set when the program is built: each picture of the
// catalogue at rest and, where it has one, pressed, as raw pixels (the
// catalogue's size, premultiplied ARGB32 in this machine's byte order), with
// the resource file that puts them in the program, uncompressed: the program
// then has nothing to decode. The SVG files stay the source.
//   dessine_images DOSSIER_SVG DOSSIER_SORTIE
// It also makes the program's icon for Windows from an SVG picture: an .ico
// holding it at the sizes Windows shows, each as PNG.
//   dessine_images --icone IMAGE.svg FICHIER.ico

#include "controls/CatalogueImages.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

using namespace images;

namespace {

QDir g_sources;

QImage Vierge(const Description& d)
{
    QImage image(d.largeur, d.hauteur, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage DepuisSvg(const Description& d)
{
    QImage image = Vierge(d);
    QSvgRenderer source(g_sources.filePath(QStringLiteral("%1.svg").arg(QLatin1String(d.nom))));
    QPainter peintre(&image);
    source.render(&peintre, QRectF(0, 0, d.largeur, d.hauteur));
    return image;
}

QFont Police(int pixels, bool gras)
{
    QFont police;
    police.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"),
                        QStringLiteral("DejaVu Sans")});
    police.setPixelSize(pixels);
    police.setBold(gras);
    police.setStyleStrategy(QFont::PreferAntialias);
    return police;
}

// A menu entry: black label centred on the launcher's red, underlined in blue
// at rest and in yellow while pressed.
QImage Menu(const Description& d, bool enfonce)
{
    QImage image = Vierge(d);
    image.fill(QColor(0xFF, 0x00, 0x00));
    QPainter peintre(&image);
    const QFont police = Police(13, true);
    const QFontMetrics mesure(police);
    const QString texte = QString::fromUtf8(d.texte);
    const int largeur = mesure.horizontalAdvance(texte);
    const int x = (d.largeur - largeur) / 2;
    const int ligneDeBase = 14;
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    peintre.drawText(x, ligneDeBase, texte);
    peintre.fillRect(QRect(x, ligneDeBase + 3, largeur, 2),
                     enfonce ? QColor(0xFF, 0xFF, 0x00) : QColor(0x00, 0x00, 0xFF));
    return image;
}

// A link word, blue and underlined on the window's background; red while pressed.
QImage Lien(const Description& d, bool enfonce)
{
    QImage image = Vierge(d);
    QPainter peintre(&image);
    QFont police = Police(11, false);
    police.setUnderline(true);
    peintre.setFont(police);
    peintre.setPen(enfonce ? QColor(0xC0, 0x00, 0x00) : QColor(0x00, 0x00, 0xFF));
    const int decalage = enfonce ? 1 : 0;
    peintre.drawText(QRect(decalage, decalage, d.largeur, d.hauteur - 1), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromUtf8(d.texte));
    return image;
}

// The edge of a button: light above and to the left, dark below and to the
// right when raised; the other way round when sunken.
void Relief(QImage& image, int epaisseur, bool enfonce)
{
    const QColor clair(255, 255, 255, 230);
    const QColor clairDoux(255, 255, 255, 120);
    const QColor sombre(0, 0, 0, 210);
    const QColor sombreDoux(0, 0, 0, 100);
    const int l = image.width();
    const int h = image.height();
    QPainter peintre(&image);
    for (int i = 0; i < epaisseur; ++i) {
        const bool exterieur = i == 0;
        const QColor lumiere = exterieur ? clair : clairDoux;
        const QColor ombre = exterieur ? sombre : sombreDoux;
        const QColor hautGauche = enfonce ? ombre : lumiere;
        const QColor basDroite = enfonce ? lumiere : ombre;
        peintre.fillRect(QRect(i, i, l - 2 * i - 1, 1), hautGauche);
        peintre.fillRect(QRect(i, i + 1, 1, h - 2 * i - 2), hautGauche);
        peintre.fillRect(QRect(i, h - 1 - i, l - 2 * i, 1), basDroite);
        peintre.fillRect(QRect(l - 1 - i, i, 1, h - 2 * i - 1), basDroite);
    }
}

// The face moved one pixel down and to the right, as a pushed button.
QImage Decale(const QImage& face)
{
    QImage image = face;
    QPainter peintre(&image);
    peintre.setCompositionMode(QPainter::CompositionMode_Source);
    peintre.drawImage(1, 1, face);
    return image;
}

QImage Dessine(const Description& d, bool enfonce)
{
    switch (d.genre) {
    case Genre::Menu: return Menu(d, enfonce);
    case Genre::Lien: return Lien(d, enfonce);
    case Genre::Plat: return DepuisSvg(d);
    case Genre::Inactif: enfonce = false; [[fallthrough]];
    case Genre::Bouton:
    case Genre::Petit: {
        const QImage face = DepuisSvg(d);
        QImage image = enfonce ? Decale(face) : face;
        Relief(image, d.genre == Genre::Petit ? 1 : 2, enfonce);
        return image;
    }
    }
    return {};
}

// Each size square, the picture centred in it at its own proportions.
bool Icone(const QString& svg, const QString& ico)
{
    QSvgRenderer source(svg);
    if (!source.isValid())
        return false;
    const QSizeF dessin = source.defaultSize();
    QList<QByteArray> pngs;
    const QList<int> tailles{16, 24, 32, 48, 64, 256};
    for (const int taille : tailles) {
        QImage image(taille, taille, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        const QSizeF place = dessin.scaled(taille, taille, Qt::KeepAspectRatio);
        QPainter peintre(&image);
        peintre.setRenderHint(QPainter::Antialiasing);
        source.render(&peintre, QRectF(QPointF((taille - place.width()) / 2, (taille - place.height()) / 2), place));
        peintre.end();
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        if (!image.save(&png, "PNG"))
            return false;
        pngs.append(png.data());
    }
    // The ICONDIR header, an entry per image, then the images, little-endian.
    QFile fichier(ico);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    QDataStream flux(&fichier);
    flux.setByteOrder(QDataStream::LittleEndian);
    flux << quint16(0) << quint16(1) << static_cast<quint16>(tailles.size());
    auto decalage = static_cast<quint32>(6 + 16 * tailles.size());
    for (qsizetype i = 0; i < tailles.size(); ++i) {
        const auto cote = static_cast<quint8>(tailles[i] == 256 ? 0 : tailles[i]); // 0 stands for 256
        flux << cote << cote << quint8(0) << quint8(0) << quint16(1) << quint16(32)
             << static_cast<quint32>(pngs[i].size()) << decalage;
        decalage += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        flux.writeRawData(png.constData(), static_cast<int>(png.size()));
    return flux.status() == QDataStream::Ok && fichier.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--icone") == 0) {
        if (Icone(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])))
            return 0;
        std::fprintf(stderr, "dessine_images : icône %s non écrite\n", argv[3]);
        return 1;
    }
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage : dessine_images DOSSIER_SVG DOSSIER_SORTIE\n"
                     "        dessine_images --icone IMAGE.svg FICHIER.ico\n");
        return 2;
    }
    g_sources.setPath(QString::fromLocal8Bit(argv[1]));
    const QDir sortie(QString::fromLocal8Bit(argv[2]));
    if (!sortie.mkpath(QStringLiteral("images")))
        return 1;
    QString qrc = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n");
    for (const Description& d : Descriptions) {
        for (const bool enfonce : {false, true}) {
            if (enfonce && !Descend(d.genre))
                continue;
            const QString nom = QStringLiteral("images/%1%2.argb")
                                    .arg(QLatin1String(d.nom), enfonce ? QStringLiteral("_enfoncee") : QString());
            const QImage image = Dessine(d, enfonce).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QFile pixels(sortie.filePath(nom));
            const auto taille = static_cast<qint64>(image.sizeInBytes());
            if (!pixels.open(QIODevice::WriteOnly)
                || pixels.write(reinterpret_cast<const char*>(image.constBits()), taille) != taille) {
                std::fprintf(stderr, "dessine_images : %s non écrit\n", qPrintable(nom));
                return 1;
            }
            qrc += QStringLiteral("  <file>%1</file>\n").arg(nom);
        }
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    QFile fichier(sortie.filePath(QStringLiteral("images.qrc")));
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(qrc.toUtf8()) < 0)
        return 1;
    return 0;
}
