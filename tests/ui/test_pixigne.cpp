// The bitmap button driven by real mouse events, the drawing surface and the
// tooltip delay.
#include "Outillage.h"
#include "controls/Images.h"
#include "controls/Infobulles.h"
#include "controls/Monimage.h"
#include "controls/Pixigne.h"

#include <QDialog>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

namespace {

const QColor Fond(0xFF, 0x00, 0x00); // the window
const QColor AuRepos(0x00, 0x00, 0xFF); // the up picture
const QColor Enfonce(0xFF, 0xFF, 0x00); // the pressed picture

QPixmap Uni(const QColor& couleur)
{
    // Smaller than the button, so that the window shows around it.
    QPixmap image(30, 30);
    image.fill(couleur);
    return image;
}

// A window with one 36 x 36 button at 50, 50, seen and driven through the
// window system, so that Qt's own grab and double-click rules apply.
struct Banc {
    QWidget fenetre;
    TPixigne* bouton;
    QWindow* w = nullptr;

    Banc()
    {
        fenetre.resize(200, 150);
        QPalette palette = fenetre.palette();
        palette.setColor(QPalette::Window, Fond);
        fenetre.setPalette(palette);
        fenetre.setAutoFillBackground(true);
        bouton = new TPixigne(&fenetre);
        bouton->setGeometry(50, 50, 36, 36);
        bouton->SetBitmapUp(Uni(AuRepos));
        bouton->SetBitmapDown(Uni(Enfonce));
        fenetre.show();
    }
    bool Pret()
    {
        if (!QTest::qWaitForWindowExposed(&fenetre))
            return false;
        w = fenetre.windowHandle();
        if (!w)
            return false;
        // Qt drops a move to where the pointer already is: start away from the button.
        QTest::mouseMove(w, QPoint(1, 1));
        return true;
    }
    // Positions relative to the button's top-left corner.
    QPoint Ici(int x, int y) const { return QPoint(50 + x, 50 + y); }
    void Bouge(int x, int y) { QTest::mouseMove(w, Ici(x, y)); }
    void Presse(Qt::MouseButton b, int x, int y) { QTest::mousePress(w, b, {}, Ici(x, y)); }
    void Lache(Qt::MouseButton b, int x, int y) { QTest::mouseRelease(w, b, {}, Ici(x, y)); }

    // What the window shows on the button's picture, and where the picture stops.
    QColor Vu() { return fenetre.grab().toImage().pixelColor(55, 55); }
    QColor VuHorsImage() { return fenetre.grab().toImage().pixelColor(50 + 33, 50 + 33); }
    QPair<bool, bool> Etat() const { return {bouton->PointerInside(), bouton->Pressed()}; }
};

using Etat = QPair<bool, bool>; // PointerInside, Pressed

} // namespace

class TestPixigne : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { outillage::RemetCoutures(); }
    void glisserHorsDuBoutonEtRevenir();
    void clicApresRelacheDedans();
    void autresBoutonsSansClicNiCapture_data();
    void autresBoutonsSansClicNiCapture();
    void doubleClic();
    void bordsDroitEtBasSontDehors();
    void boiteModaleOuverteParLeClic();
    void pressionAvantToutMouvement();
    void imageCopiee();
    void constructeurPratique();
    void surfaceDeDessin();
    void delaiDesInfobulles();
};

void TestPixigne::glisserHorsDuBoutonEtRevenir()
{
    Banc banc;
    QVERIFY(banc.Pret());
    QSignalSpy clics(banc.bouton, &TPixigne::OnClick);
    QCOMPARE(banc.Vu(), AuRepos);
    QCOMPARE(banc.VuHorsImage(), Fond);

    banc.Bouge(10, 10);
    QCOMPARE(banc.Etat(), Etat(true, false));
    QCOMPARE(banc.Vu(), AuRepos);
    banc.Presse(Qt::LeftButton, 10, 10);
    QCOMPARE(banc.Etat(), Etat(true, true));
    QCOMPARE(banc.Vu(), Enfonce);
    QCOMPARE(banc.VuHorsImage(), Fond); // never painted over with another colour

    banc.Bouge(70, 10); // off the button, the left button held
    QCOMPARE(banc.Etat(), Etat(false, true));
    QCOMPARE(banc.Vu(), AuRepos);
    banc.Bouge(20, 20); // back
    QCOMPARE(banc.Etat(), Etat(true, true));
    QCOMPARE(banc.Vu(), Enfonce);
    banc.Bouge(-5, 20);
    QCOMPARE(banc.Etat(), Etat(false, true));

    banc.Lache(Qt::LeftButton, -5, 20);
    QCOMPARE(banc.Etat(), Etat(false, false));
    QCOMPARE(banc.Vu(), AuRepos);
    QCOMPARE(clics.count(), 0);
}

void TestPixigne::clicApresRelacheDedans()
{
    Banc banc;
    QVERIFY(banc.Pret());
    QList<Etat> pendantLeClic;
    connect(banc.bouton, &TPixigne::OnClick, [&] { pendantLeClic << banc.Etat(); });
    QSignalSpy relaches(banc.bouton, &TPixigne::OnMouseUp);

    banc.Bouge(10, 10);
    banc.Presse(Qt::LeftButton, 10, 10);
    banc.Bouge(70, 10);
    banc.Bouge(12, 12);
    banc.Lache(Qt::LeftButton, 12, 12);
    // The click comes before the release is handled.
    QCOMPARE(pendantLeClic, QList<Etat>{Etat(true, true)});
    QCOMPARE(relaches.count(), 1);
    QCOMPARE(banc.Etat(), Etat(true, false));
    QCOMPARE(banc.Vu(), AuRepos);
}

void TestPixigne::autresBoutonsSansClicNiCapture_data()
{
    QTest::addColumn<Qt::MouseButton>("bouton");
    QTest::newRow("droit") << Qt::RightButton;
    QTest::newRow("milieu") << Qt::MiddleButton;
}

void TestPixigne::autresBoutonsSansClicNiCapture()
{
    QFETCH(Qt::MouseButton, bouton);
    Banc banc;
    QVERIFY(banc.Pret());
    QSignalSpy clics(banc.bouton, &TPixigne::OnClick);
    QSignalSpy mouvements(banc.bouton, &TPixigne::OnMouseMove);

    banc.Bouge(10, 10);
    banc.Presse(bouton, 10, 10);
    QCOMPARE(banc.Etat(), Etat(true, true));
    QCOMPARE(banc.Vu(), Enfonce);

    // Qt still sends this move to the button; without capture it is not seen.
    const qsizetype avant = mouvements.count();
    banc.Bouge(70, 10);
    QCOMPARE(mouvements.count(), avant);
    QCOMPARE(banc.Etat(), Etat(true, true));
    QCOMPARE(banc.Vu(), Enfonce);

    banc.Lache(bouton, 70, 10);
    QCOMPARE(banc.Etat(), Etat(true, false));
    QCOMPARE(banc.Vu(), AuRepos);

    // Released on the button: still no click.
    banc.Bouge(10, 10);
    banc.Presse(bouton, 10, 10);
    banc.Lache(bouton, 10, 10);
    QCOMPARE(clics.count(), 0);
    QCOMPARE(banc.Etat(), Etat(true, false));
}

void TestPixigne::doubleClic()
{
    Banc banc;
    QVERIFY(banc.Pret());
    QSignalSpy clics(banc.bouton, &TPixigne::OnClick);
    QSignalSpy doubles(banc.bouton, &TPixigne::OnDblClick);
    QSignalSpy pressions(banc.bouton, &TPixigne::OnMouseDown);

    banc.Bouge(10, 10);
    QTest::mouseDClick(banc.w, Qt::LeftButton, {}, banc.Ici(10, 10));
    QCOMPARE(clics.count(), 1);
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(pressions.count(), 2); // the second press is a press too
    QCOMPARE(banc.Etat(), Etat(true, false));

    // A later single click is a click again.
    QTest::mouseClick(banc.w, Qt::LeftButton, {}, banc.Ici(10, 10));
    QCOMPARE(clics.count(), 2);
    QCOMPARE(doubles.count(), 1);
}

void TestPixigne::bordsDroitEtBasSontDehors()
{
    Banc banc;
    QVERIFY(banc.Pret());
    QSignalSpy clics(banc.bouton, &TPixigne::OnClick);

    banc.Bouge(10, 35);
    banc.Presse(Qt::LeftButton, 10, 35);
    QCOMPARE(banc.Etat(), Etat(true, true));
    banc.Bouge(10, 36); // y == height: the row below the button
    QCOMPARE(banc.Etat(), Etat(false, true));
    banc.Bouge(35, 35);
    QCOMPARE(banc.Etat(), Etat(true, true));
    banc.Bouge(36, 35);
    QCOMPARE(banc.Etat(), Etat(false, true));
    banc.Bouge(10, 36);
    banc.Lache(Qt::LeftButton, 10, 36);
    QCOMPARE(clics.count(), 0);

    banc.Bouge(0, 0);
    banc.Presse(Qt::LeftButton, 0, 0);
    banc.Lache(Qt::LeftButton, 0, 0);
    QCOMPARE(clics.count(), 1);
}

void TestPixigne::boiteModaleOuverteParLeClic()
{
    Banc banc;
    QVERIFY(banc.Pret());
    QList<Etat> etatsPendant;
    QList<QColor> vusPendant;
    connect(banc.bouton, &TPixigne::OnClick, [&] {
        QDialog boite(&banc.fenetre);
        outillage::surProchainModal([&](QWidget* modal) {
            etatsPendant << banc.Etat();
            vusPendant << banc.Vu();
            modal->close();
        });
        boite.exec();
    });

    banc.Bouge(10, 10);
    banc.Presse(Qt::LeftButton, 10, 10);
    banc.Lache(Qt::LeftButton, 10, 10);
    QCOMPARE(etatsPendant, QList<Etat>{Etat(true, true)});
    QCOMPARE(vusPendant, QList<QColor>{Enfonce});
    QCOMPARE(banc.Etat(), Etat(true, false));
    QCOMPARE(banc.Vu(), AuRepos);
}

// Events handed straight to the button: a press with no movement reported before it.
void TestPixigne::pressionAvantToutMouvement()
{
    Banc banc;
    QVERIFY(banc.Pret());
    TPixigne& bouton = *banc.bouton;
    QTest::mousePress(&bouton, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(banc.Etat(), Etat(false, true));
    QCOMPARE(banc.Vu(), AuRepos);
    QTest::mouseMove(&bouton, QPoint(11, 10));
    QCOMPARE(banc.Etat(), Etat(true, true));
    QCOMPARE(banc.Vu(), Enfonce);
    QTest::mouseRelease(&bouton, Qt::LeftButton, {}, QPoint(11, 10));
    QCOMPARE(banc.Etat(), Etat(true, false));
}

void TestPixigne::imageCopiee()
{
    Banc banc;
    QVERIFY(banc.Pret());
    QPixmap source = Uni(QColor(0, 0x80, 0));
    banc.bouton->SetBitmapUp(source);
    QVERIFY(banc.bouton->BitmapUp().cacheKey() != source.cacheKey());
    {
        QPainter peintre(&source);
        peintre.fillRect(source.rect(), Qt::white);
    }
    source.fill(Qt::black);
    QCOMPARE(banc.bouton->BitmapUp().toImage().pixelColor(5, 5), QColor(0, 0x80, 0));
    QCOMPARE(banc.Vu(), QColor(0, 0x80, 0));
}

void TestPixigne::constructeurPratique()
{
    QWidget fenetre;
    TPixigne bouton(&fenetre, QRect(98, 310, 36, 36), QStringLiteral("quitter"), Qt::PointingHandCursor,
                    QStringLiteral("Quitter"));
    QCOMPARE(bouton.geometry(), QRect(98, 310, 36, 36));
    QCOMPARE(bouton.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(bouton.BitmapUp().toImage(), images::Image(QStringLiteral("quitter")).toImage());
    QCOMPARE(bouton.BitmapDown().toImage(), images::ImageEnfoncee(QStringLiteral("quitter")).toImage());
    // Tab reaches it; a click leaves the focus where it was.
    QCOMPARE(bouton.focusPolicy(), Qt::TabFocus);
    // The tooltip waits for the window to switch it on.
    QCOMPARE(bouton.Hint(), QStringLiteral("Quitter"));
    QVERIFY(bouton.toolTip().isEmpty());
    bouton.SetShowHint(true);
    QCOMPARE(bouton.toolTip(), QStringLiteral("Quitter"));
    bouton.SetShowHint(false);
    QVERIFY(bouton.toolTip().isEmpty());
}

void TestPixigne::surfaceDeDessin()
{
    QWidget fenetre;
    fenetre.resize(200, 100);
    TPixigne bouton(&fenetre, QRect(0, 40, 36, 36), QStringLiteral("quitter"));
    auto* surface = new Tmonimage(&fenetre);
    surface->setGeometry(0, 30, 200, 60);
    {
        QPainter peintre(&surface->Canvas());
        peintre.fillRect(QRect(100, 0, 100, 60), Qt::green);
    }
    surface->resize(300, 80); // the picture keeps the size of its first use
    QCOMPARE(surface->Canvas().size(), QSize(200, 60));
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const QImage vu = fenetre.grab().toImage();
    QCOMPARE(vu.pixelColor(150, 50), QColor(Qt::green));
    QCOMPARE(vu.pixelColor(60, 50), QColor(Qt::white));
    // The button, made before it, still lies above it.
    QCOMPARE(fenetre.childAt(10, 50), &bouton);
}

void TestPixigne::delaiDesInfobulles()
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    const int endormissement = QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay);
    infobulles::Installe(*application);
    QCOMPARE(infobulles::Delai(), infobulles::DelaiNormal);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 2000);
    infobulles::FixeDelai(infobulles::DelaiCourt);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 100);
    infobulles::FixeDelai(infobulles::DelaiNormal);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 2000);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay), endormissement);
}

QTEST_MAIN(TestPixigne)
#include "test_pixigne.moc"
