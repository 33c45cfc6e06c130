// The picture set: every name at its size, pressed forms, and a contact sheet
// (planche.png beside the test programs) to look at them.
#include "Outillage.h"
#include "controls/Images.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Each entry is one picture the set must hold: the name looked up in images, its exact size in
// pixels, and whether its pressed form differs from its form at rest.
struct Attendue {
    const char* nom;
    QSize taille;
    bool descend; // has a pressed form of its own
};

// listeComplete compares images::Noms() with this list in this order, so a picture added to the
// set must be added here at the same place; tailles_data and planche walk it the same way.
const QList<Attendue> attendues = {
    {"quitter", {36, 36}, true},
    {"disquette", {36, 36}, true},
    {"sans_sauver", {36, 36}, true},
    {"gauche", {36, 36}, true},
    {"droite", {36, 36}, true},
    {"inactif", {36, 36}, false},
    {"aide", {36, 36}, true},
    {"oui", {36, 36}, true},
    {"non", {36, 36}, true},
    {"imprimante", {36, 36}, true},
    {"outils", {63, 36}, true},
    {"tessaline", {98, 36}, true},
    {"sorbane", {98, 36}, true},
    {"logo", {34, 35}, false},
    {"carre", {15, 15}, true},
    {"fleche_gauche", {15, 15}, true},
    {"fleche_droite", {15, 15}, true},
    {"menu_presentation", {250, 20}, true},
    {"menu_pasapas", {250, 20}, true},
    {"menu_documentation", {250, 20}, true},
    {"menu_projet", {250, 20}, true},
    {"menu_repertoire", {250, 20}, true},
    {"menu_tessaline", {250, 20}, true},
    {"menu_pedagogique", {250, 20}, true},
    {"documentation", {83, 13}, true},
};

// Matches on the red, green and blue bits only, then also requires full opacity, so a
// half-transparent pixel of the searched colour does not count; stops at the first match and gives
// false for an empty image.
bool ContientCouleur(const QImage& image, QRgb couleur)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF) && qAlpha(image.pixel(x, y)) == 255)
                return true;
    return false;
}

} // namespace

class TestImages : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { outillage::RemetCoutures(); }
    void tailles_data();
    void tailles();
    void listeComplete();
    void boutonsEnfoncesEnCreux();
    void entreesDeMenu();
    void nomInconnu();
    void planche();
};

void TestImages::tailles_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<bool>("descend");
    for (const Attendue& a : attendues)
        QTest::newRow(a.nom) << QString::fromLatin1(a.nom) << a.taille << a.descend;
}

void TestImages::tailles()
{
    QFETCH(QString, nom);
    QFETCH(QSize, taille);
    QFETCH(bool, descend);
    const QPixmap haut = images::Image(nom);
    const QPixmap bas = images::ImageEnfoncee(nom);
    QVERIFY(!haut.isNull());
    QVERIFY(!bas.isNull());
    QCOMPARE(haut.size(), taille);
    QCOMPARE(bas.size(), taille);
    // When descend is false, ImageEnfoncee must give pixel for pixel the same picture as Image.
    QCOMPARE(haut.toImage() != bas.toImage(), descend);
    // Not a blank picture.
    const QImage image = haut.toImage();
    // More than two distinct pixel values means something is drawn beyond a background and one
    // edge colour; carre and inactif are allowed to have fewer.
    QSet<QRgb> couleurs;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            couleurs.insert(image.pixel(x, y));
    QVERIFY2(couleurs.size() > 2 || nom == QLatin1String("carre") || nom == QLatin1String("inactif"), qPrintable(nom));
}

void TestImages::listeComplete()
{
    QStringList noms;
    for (const Attendue& a : attendues)
        noms << QString::fromLatin1(a.nom);
    // Checks both the names and their order.
    QCOMPARE(images::Noms(), noms);
}

// Raised at rest, sunken when pressed: the top-left edge turns from light to dark.
void TestImages::boutonsEnfoncesEnCreux()
{
    for (const char* nom : {"quitter", "gauche", "oui", "outils", "sorbane", "carre", "fleche_droite"}) {
        const QImage haut = images::Image(QString::fromLatin1(nom)).toImage();
        const QImage bas = images::ImageEnfoncee(QString::fromLatin1(nom)).toImage();
        // Reads the middle row at both ends: for a 36x36 picture, y = 18 and x = 35. At rest the
        // left end must be more than 60 grey levels lighter than when pressed, and the right end
        // more than 60 darker.
        const int y = haut.height() / 2;
        QVERIFY2(qGray(haut.pixel(0, y)) > qGray(bas.pixel(0, y)) + 60, nom);
        const int x = haut.width() - 1;
        QVERIFY2(qGray(haut.pixel(x, y)) + 60 < qGray(bas.pixel(x, y)), nom);
    }
}

void TestImages::entreesDeMenu()
{
    const QImage haut = images::Image(QStringLiteral("menu_repertoire")).toImage();
    const QImage bas = images::ImageEnfoncee(QStringLiteral("menu_repertoire")).toImage();
    // The red corner is the same in both forms; blue marks only the form at rest and yellow only
    // the pressed form.
    QCOMPARE(haut.pixel(0, 0), qRgb(0xFF, 0, 0));
    QCOMPARE(bas.pixel(0, 0), qRgb(0xFF, 0, 0));
    QVERIFY(ContientCouleur(haut, qRgb(0, 0, 0xFF)));
    QVERIFY(!ContientCouleur(haut, qRgb(0xFF, 0xFF, 0)));
    QVERIFY(ContientCouleur(bas, qRgb(0xFF, 0xFF, 0)));
    QVERIFY(!ContientCouleur(bas, qRgb(0, 0, 0xFF)));
    QVERIFY(ContientCouleur(haut, qRgb(0, 0, 0))); // the label
    // Centred: as much red to the left of the label as to the right.
    int gauche = haut.width(), droite = 0;
    for (int y = 0; y < haut.height(); ++y)
        for (int x = 0; x < haut.width(); ++x)
            if (haut.pixel(x, y) != qRgb(0xFF, 0, 0)) {
                gauche = qMin(gauche, x);
                droite = qMax(droite, x);
            }
    QVERIFY(qAbs(gauche - (haut.width() - 1 - droite)) <= 2);
}

void TestImages::nomInconnu()
{
    // The test fails unless this exact warning is emitted.
    QTest::ignoreMessage(QtWarningMsg, "Image inconnue : rien");
    QVERIFY(images::Image(QStringLiteral("rien")).isNull());
}

// All pictures at their size and four times larger, up and pressed, for a person
// to look at; the sheet shows the two forms apart wherever a picture has both.
void TestImages::planche()
{
    // Each row holds the name in a 190-pixel column, then rest and pressed at their size, then
    // both at four times. A 250x20 menu entry needs 190 + 500 + 24 + 2000 + 16 = 2730 pixels
    // across, and a row of max(80, 16) + 8 = 88.
    const int zoom = 4;
    const int marge = 8;
    const int colonneTexte = 190;
    int largeur = 0, hauteur = marge;
    for (const Attendue& a : attendues) {
        largeur
            = qMax(largeur, colonneTexte + 2 * a.taille.width() + 3 * marge + 2 * zoom * a.taille.width() + 2 * marge);
        // The minimum of 16 keeps a row tall enough for its caption, whose baseline sits 12 pixels
        // below the row's top.
        hauteur += qMax(zoom * a.taille.height(), 16) + marge;
    }
    QImage planche(largeur, hauteur, QImage::Format_RGB32);
    planche.fill(QColor(0xD8, 0xD8, 0xD8));
    QPainter peintre(&planche);
    // Keeps where each pair was drawn at its own size, so the sheet can be reread and the two
    // forms compared on it.
    struct Paire {
        const Attendue* image;
        QRect haut, bas;
    };
    QList<Paire> paires;
    int y = marge;
    for (const Attendue& a : attendues) {
        const QString nom = QString::fromLatin1(a.nom);
        const QPixmap haut = images::Image(nom);
        const QPixmap bas = images::ImageEnfoncee(nom);
        peintre.setPen(Qt::black);
        peintre.drawText(marge, y + 12,
                         QStringLiteral("%1 %2x%3").arg(nom).arg(a.taille.width()).arg(a.taille.height()));
        int x = colonneTexte;
        peintre.drawPixmap(x, y, haut);
        paires.append({&a, QRect(QPoint(x, y), a.taille), {}});
        x += a.taille.width() + marge;
        peintre.drawPixmap(x, y, bas);
        paires.last().bas = QRect(QPoint(x, y), a.taille);
        x += a.taille.width() + 2 * marge;
        peintre.drawPixmap(QRect(x, y, zoom * a.taille.width(), zoom * a.taille.height()), haut);
        x += zoom * a.taille.width() + marge;
        peintre.drawPixmap(QRect(x, y, zoom * a.taille.width(), zoom * a.taille.height()), bas);
        y += qMax(zoom * a.taille.height(), 16) + marge;
    }
    peintre.end();
    const QString chemin = QStringLiteral(TESSALINE_BINAIRES "/planche.png");
    QVERIFY(planche.save(chemin));
    qInfo("Planche : %s", qPrintable(chemin));

    // The comparison works on the file read back from disk, so it checks what was saved as well as
    // what was painted.
    const QImage relue(chemin);
    QCOMPARE(relue.size(), QSize(largeur, hauteur));
    for (const Paire& p : paires)
        QVERIFY2((relue.copy(p.haut) != relue.copy(p.bas)) == p.image->descend, p.image->nom);
}

QTEST_MAIN(TestImages)
#include "test_images.moc"
