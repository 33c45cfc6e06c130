#pragma once
// Opening the publication window, and where its passwords are kept: what the
// launcher and the editor need, apart from the window itself (Publication.h),
// which a build without the network part does not have.

#include "store/Tstade.h"

#include <QString>

#include <optional>

class QWidget;

namespace publier {

// Where passwords are kept. The program uses the desktop's keyring; tests put
// their own in its place.
class Trousseau {
public:
    virtual ~Trousseau() = default;
    virtual std::optional<QString> Lit(const QString& cle) = 0;
    virtual void Garde(const QString& cle, const QString& mot) = 0;
};
Trousseau& TrousseauCourant();
// Replaces the keyring (nullptr: the desktop's again).
void RemplaceTrousseau(Trousseau* trousseau);

// Opens the window on the site of `stade`'s project page.
void Montre(tessaline::Tstade& stade, QWidget* parent);

} // namespace publier
