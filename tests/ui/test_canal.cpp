// The printer text channel, laid out on a PDF printer.
#include "DossierTemporaire.h"
#include "Outillage.h"
#include "controls/Texte.h"
#include "controls/impression/CanalImprimante.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using Pages = QList<QStringList>;
using namespace Qt::StringLiterals;

// Each Imprime writes its own file, canal1.pdf, canal2.pdf and so on, numbered by m_numero, so
// test rows never overwrite each other's PDF.
class TestCanal : public QObject {
    Q_OBJECT

    commun::DossierTemporaire m_dossier{"canal"};
    int m_numero = 0;

    // Sizes are measured on the same printer after the close, in printer pixels, so tests can
    // compute where lines and pages must break. If Ouvre fails, ferme stays false and pages stays
    // empty.
    struct Impression {
        Pages pages;
        QString pdf;
        bool ferme = false;
        qreal largeur = 0; // printable area, in printer pixels
        qreal hauteur = 0;
        qreal ligne = 0; // line height
        qreal tabulation = 0;
        // QFontMetricsF has no default constructor, so it starts from a default font and is
        // replaced in Imprime.
        QFontMetricsF mesure{QFont()};
    };

    Impression Imprime(const std::string& octets, const QFont& police = QFont(QStringLiteral("Courier"), 12))
    {
        Impression r;
        r.pdf = m_dossier.Fichier(QStringLiteral("canal%1.pdf").arg(++m_numero));
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(r.pdf);
        CanalImprimante canal(imprimante, police);
        if (!canal.Ouvre())
            return r;
        canal.Ecrit(texte::DepuisLocal(octets));
        r.ferme = canal.Ferme();
        r.pages = canal.Pages();
        r.largeur = imprimante.width();
        r.hauteur = imprimante.height();
        // Measured with the printer as the paint device, so widths use the same units as largeur.
        r.mesure = QFontMetricsF(police, &imprimante);
        r.ligne = r.mesure.lineSpacing();
        r.tabulation = 8 * r.mesure.averageCharWidth();
        return r;
    }

private slots:
    void cleanup() { outillage::RemetCoutures(); }

    void miseEnPage_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<Pages>("attendu");
        // A CR is dropped, so "deux\rtrois" joins into one line, and "\n\n" leaves an empty line
        // between them.
        QTest::newRow("LF starts a line, CR prints nothing")
            << QByteArray("un\r\ndeux\rtrois\n\nquatre") << Pages{{u"un"_s, u"deuxtrois"_s, u""_s, u"quatre"_s}};
        QTest::newRow("text without line end is printed at the close") << QByteArray("seul") << Pages{{u"seul"_s}};
        QTest::newRow("form feed ends the line and starts a page")
            << QByteArray("a\fb\r\n\fc\r\n") << Pages{{u"a"_s}, {u"b"_s}, {u"c"_s}};
        QTest::newRow("a TAB stays in the line") << QByteArray("nom\tvaleur\r\n") << Pages{{u"nom\tvaleur"_s}};
        QTest::newRow("UTF-8 text") << QByteArray("caf\xc3\xa9 \xe2\x82\xac \xc5\x93uvre \xe2\x98\x8e\r\n")
                                    << Pages{{u"café € œuvre ☎"_s}};
        // Even with no input, one page is produced, and it holds no lines.
        QTest::newRow("nothing written: one empty page") << QByteArray() << Pages{QStringList()};
    }

    void miseEnPage()
    {
        QFETCH(QByteArray, octets);
        QFETCH(Pages, attendu);
        const Impression r = Imprime(octets.toStdString());
        QVERIFY(r.ferme);
        QCOMPARE(r.pages, attendu);
        QVERIFY(QFileInfo(r.pdf).size() > 0);
    }

    // A line wider than the page goes on on the next line, each piece as full as it can be.
    void ligneTropLongue()
    {
        const std::string longue(600, 'x');
        const Impression r = Imprime(longue + "\r\nfin\r\n");
        QVERIFY(r.ferme);
        QCOMPARE(r.pages.size(), 1);
        const QStringList lignes = r.pages.first();
        QVERIFY(lignes.size() >= 3);
        QCOMPARE(lignes.last(), QStringLiteral("fin"));
        QCOMPARE(lignes.mid(0, lignes.size() - 1).join(QString()), QString::fromStdString(longue));
        const qreal x = r.mesure.horizontalAdvance(QLatin1Char('x'));
        // The last two lines are skipped: the final x piece may be short, and the one after it is
        // "fin". Every other piece fits the width, and one more x would not.
        for (qsizetype i = 0; i + 2 < lignes.size(); ++i) {
            QVERIFY(static_cast<qreal>(lignes[i].size()) * x <= r.largeur);
            QVERIFY(static_cast<qreal>(lignes[i].size() + 1) * x > r.largeur);
        }
    }

    // Tab stops are eight average character widths apart: as many as fit make a line.
    void tabulationsJusquAuBord()
    {
        const Impression r = Imprime(std::string(200, '\t') + "\r\n");
        QVERIFY(r.ferme);
        // parLigne = floor(width / tab width); the first line must hold exactly that many tabs.
        const int parLigne = static_cast<int>(r.largeur / r.tabulation);
        QVERIFY(parLigne > 1);
        const QStringList lignes = r.pages.first();
        QCOMPARE(lignes.first(), QString(parLigne, QLatin1Char('\t')));
        // No tab is lost across the wrapped lines.
        QCOMPARE(lignes.join(QString()).size(), 200);
    }

    // A new page begins when the next line would not fit above two line heights.
    void sautDePage()
    {
        const Impression mesure = Imprime("x\r\n");
        // For example, a height of 100 with a line of 4 gives (100 − 8) / 4 = 23 lines per page.
        // Printing 2·parPage + 1 lines fills two pages and puts one line on a third.
        const int parPage = static_cast<int>((mesure.hauteur - 2 * mesure.ligne) / mesure.ligne);
        QVERIFY(parPage > 10);
        std::string texte;
        for (int i = 1; i <= 2 * parPage + 1; ++i)
            texte += std::to_string(i) + "\r\n";
        const Impression r = Imprime(texte);
        QVERIFY(r.ferme);
        QCOMPARE(r.pages.size(), 3);
        QCOMPARE(r.pages[0].size(), parPage);
        QCOMPARE(r.pages[1].size(), parPage);
        QCOMPARE(r.pages[2], QStringList{QString::number(2 * parPage + 1)});
        QCOMPARE(r.pages[1].first(), QString::number(parPage + 1));
    }

    void textePdf()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        const Impression r = Imprime("Premi\xc3\xa8re page\r\nnom\tvaleur\r\n\fSeconde page\r\n");
        QVERIFY(r.ferme);
        QProcess p;
        // -layout keeps the horizontal spacing, and "-" sends the text to standard output.
        p.start(pdftotext, {QStringLiteral("-layout"), r.pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QString texte = QString::fromUtf8(p.readAllStandardOutput());
        // pdftotext separates pages with a form feed.
        const QStringList pages = texte.split(QLatin1Char('\f'));
        QVERIFY(pages.size() >= 2);
        QVERIFY(pages[0].contains(QStringLiteral("Première page")));
        // The tab comes out as spaces, hence \s+ between the two words.
        QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("nom\\s+valeur"))));
        QVERIFY(pages[1].contains(QStringLiteral("Seconde page")));
    }

    void imprimanteAbsente()
    {
        QPrinter dossierManquant;
        dossierManquant.setOutputFormat(QPrinter::PdfFormat);
        dossierManquant.setOutputFileName(m_dossier.Fichier(QStringLiteral("manque/canal.pdf")));
        QPrinter sansFichier;
        sansFichier.setOutputFormat(QPrinter::PdfFormat);
        // For both printers the open fails: one writes into a folder that does not exist, the
        // other has no output file name. After that, writing is ignored, there are no pages, and
        // the close reports failure.
        for (QPrinter* imprimante : {&dossierManquant, &sansFichier}) {
            CanalImprimante canal(*imprimante, QFont());
            QVERIFY(!canal.Ouvre());
            canal.Ecrit(QStringLiteral("rien\r\n")); // ignored, no crash
            QVERIFY(canal.Pages().isEmpty());
            QVERIFY(!canal.Ferme());
        }
    }
};

QTEST_MAIN(TestCanal)
#include "test_canal.moc"
