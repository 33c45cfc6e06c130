#include "Images.h"

#include "CatalogueImages.h"

#include <QHash>

// Outside any namespace, as Qt asks.
static void ChargeRessources()
{
    Q_INIT_RESOURCE(images);
}

namespace images {
namespace {

const Description* Trouve(const QString& nom)
{
    for (const Description& d : Descriptions)
        if (nom == QLatin1String(d.nom))
            return &d;
    return nullptr;
}

// Loaded on first use only, ready-made: the pictures were drawn when the
// program was built.
QPixmap Cache(const QString& nom, bool enfonce)
{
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
    if (enfonce && !Descend(d->genre))
        image = Cache(nom, false);
    else
        image = QPixmap(QStringLiteral(":/images/%1%2.png").arg(nom, enfonce ? QStringLiteral("_enfoncee") : QString()));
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

QStringList Noms()
{
    QStringList noms;
    for (const Description& d : Descriptions)
        noms << QLatin1String(d.nom);
    return noms;
}

} // namespace images
