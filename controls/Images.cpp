/*
 * Turns picture names into pixmaps: each name is looked up in the Descriptions table, its raw
 * pixels are read from the compiled resource, and the result is kept in one of two caches, one for
 * the rest form and one for the pressed form. The resource is registered on the first cache
 * lookup. Image and ImageEnfoncee go through the cache, while Texte and Noms read the table
 * directly.
 */
#include "controls/Images.h"

#include "controls/CatalogueImages.h"

#include <QHash>
#include <QImage>
#include <QResource>

// Outside any namespace, as Qt asks.
static void ChargeRessources()
{
    Q_INIT_RESOURCE(images);
}

namespace images {
namespace {

const Description* Trouve(const QString& nom)
{
    // This is a linear search, so if two entries share a name, the first one wins.
    for (const Description& d : Descriptions)
        if (nom == QLatin1String(d.nom))
            return &d;
    return nullptr;
}

// The pixels drawn when the program was built, as the resource holds them.
QPixmap Pixels(const Description& d, bool enfonce)
{
    const QResource donnees(QStringLiteral(":/images/%1%2.argb")
                                .arg(QLatin1String(d.nom), enfonce ? QStringLiteral("_enfoncee") : QString()));
    // The pixels are read as raw ARGB with no header, so a compressed entry or a wrong size is
    // rejected. For example, a 36 x 36 picture must hold 5184 bytes, and qint64 keeps the product
    // from overflowing.
    if (donnees.compressionAlgorithm() != QResource::NoCompression
        || donnees.size() != qint64{d.largeur} * d.hauteur * 4) {
        qWarning("Image illisible : %s", d.nom);
        return {};
    }
    return QPixmap::fromImage(QImage(donnees.data(), d.largeur, d.hauteur, QImage::Format_ARGB32_Premultiplied));
}

// Loaded on first use only, ready-made.
QPixmap Cache(const QString& nom, bool enfonce)
{
    // The static initializer runs once, so the resource is registered exactly once, before the
    // first read.
    static const bool chargees = (ChargeRessources(), true);
    Q_UNUSED(chargees);
    static QHash<QString, QPixmap> auRepos;
    static QHash<QString, QPixmap> enfoncees;
    QHash<QString, QPixmap>& cache = enfonce ? enfoncees : auRepos;
    const auto trouve = cache.constFind(nom);
    if (trouve != cache.constEnd())
        return *trouve;
    const Description* d = Trouve(nom);
    if (!d) {
        qWarning("Image inconnue : %s", qUtf8Printable(nom));
        return {};
    }
    QPixmap image;
    // When Descend rejects the picture's kind, the pressed form is the rest picture.
    if (enfonce && !Descend(d->genre))
        image = Cache(nom, false);
    else
        image = Pixels(*d, enfonce);
    // An unreadable picture is cached as a null pixmap, so its warning appears only once; an
    // unknown name is never cached.
    cache.insert(nom, image);
    return image;
}

} // namespace

QPixmap Image(const QString& nom)
{
    return Cache(nom, false);
}

QPixmap ImageEnfoncee(const QString& nom)
{
    return Cache(nom, true);
}

QString Texte(const QString& nom)
{
    const Description* d = Trouve(nom);
    return d && d->texte ? QString::fromUtf8(d->texte) : QString();
}

QStringList Noms()
{
    QStringList noms;
    for (const Description& d : Descriptions)
        noms << QLatin1String(d.nom);
    return noms;
}

} // namespace images
