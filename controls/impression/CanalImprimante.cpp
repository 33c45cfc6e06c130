/*
 * Lays out text on a QPrinter one character at a time and prints it line by line. Ecrit splits the
 * text into characters, keeping each surrogate pair whole, and Caractere adds each one to the
 * pending line m_ligne while m_x tracks the line's width. FinDeLigne draws the pending line on the
 * next row of the current page, starts a new page when the bottom margin would be crossed, and
 * records the line in m_pages. Ecrit does nothing until Ouvre succeeds, and Ferme flushes the last
 * line and ends the painter. The metrics, line height and tab width are taken from the printer
 * device at Ouvre.
 */
#include "controls/impression/CanalImprimante.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace {

// Calls `action` for each character of `texte`, a surrogate pair counting as one.
template <typename Action>
void ParCaractere(QStringView texte, Action action)
{
    // i moves on by the size of the view just passed. A high surrogate followed by a low one goes
    // as one view of two units, and a lone surrogate goes alone as a view of one.
    for (qsizetype i = 0; i < texte.size();) {
        const qsizetype n
            = (texte[i].isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) ? 2 : 1;
        action(texte.mid(i, n));
        i += n;
    }
}

bool Est(QStringView c, char16_t code)
{
    // Only a one-unit view can match, so a surrogate pair never counts as a control character.
    return c.size() == 1 && c[0].unicode() == code;
}

} // namespace

CanalImprimante::CanalImprimante(QPrinter& imprimante, const QFont& police) : m_imprimante(imprimante), m_police(police)
{
}

CanalImprimante::~CanalImprimante()
{
    if (m_ouvert)
        Ferme();
}

bool CanalImprimante::Ouvre()
{
    // A second Ouvre keeps the job and the layout made so far.
    if (m_ouvert)
        return true;
    // Without a printer Qt falls back to a PDF file with no name: there is nowhere to print.
    if (m_imprimante.outputFormat() == QPrinter::NativeFormat ? !m_imprimante.isValid()
                                                              : m_imprimante.outputFileName().isEmpty())
        return false;
    // A painter that fails to begin is dropped, so m_peintre is set exactly while the job is open.
    m_peintre = std::make_unique<QPainter>();
    if (!m_peintre->begin(&m_imprimante)) {
        m_peintre.reset();
        return false;
    }
    m_peintre->setFont(m_police);
    // The metrics are measured on the printer device, so every width and height is in the same
    // device units as m_imprimante.width() and height().
    m_mesure.emplace(m_peintre->font(), m_peintre->device());
    m_hauteurLigne = m_mesure->lineSpacing();
    m_tabulation = 8 * m_mesure->averageCharWidth();
    // The layout starts with one empty page, which the last() calls in FinDeLigne rely on.
    m_pages = {QStringList()};
    m_ligne.clear();
    m_x = 0;
    m_erreur = false;
    m_ouvert = true;
    return true;
}

void CanalImprimante::Ecrit(const QString& texte)
{
    if (!m_ouvert)
        return;
    ParCaractere(texte, [this](QStringView c) { Caractere(c); });
}

bool CanalImprimante::Ferme()
{
    if (!m_ouvert)
        return false;
    // Text not ended by LF still prints as a last line, and an empty pending line adds no line.
    if (!m_ligne.isEmpty())
        FinDeLigne();
    const bool fini = m_peintre->end();
    m_peintre.reset();
    m_mesure.reset();
    m_ouvert = false;
    // The job counts as done only when the painter ended, no newPage failed and the printer is not
    // in its error state.
    return fini && !m_erreur && m_imprimante.printerState() != QPrinter::Error;
}

qreal CanalImprimante::Avance(qreal x, QStringView c) const
{
    if (Est(c, u'\t'))
        return (std::floor(x / m_tabulation) + 1) * m_tabulation;
    return x + m_mesure->horizontalAdvance(c.toString());
}

void CanalImprimante::Caractere(QStringView c)
{
    if (Est(c, u'\r'))
        return;
    if (Est(c, u'\n')) {
        FinDeLigne();
        return;
    }
    if (Est(c, u'\f')) {
        // The pending line goes onto the current page first. A form feed on an empty line still
        // starts a page, so two in a row leave an empty page.
        if (!m_ligne.isEmpty())
            FinDeLigne();
        NouvellePage();
        return;
    }
    qreal x = Avance(m_x, c);
    // A character always goes somewhere: one wider than the page stands alone.
    if (x > m_imprimante.width() && !m_ligne.isEmpty()) {
        FinDeLigne();
        // The character is measured again from 0, because a tab's advance depends on where it
        // starts.
        x = Avance(0, c);
    }
    m_ligne += c;
    m_x = x;
}

void CanalImprimante::FinDeLigne()
{
    const qsizetype rang = m_pages.last().size();
    // rang is the number of lines already on the page. With height 1000 and line height 50 the
    // limit is 900: at rang 18, 19 * 50 = 950 starts a page, while at rang 17, 900 still fits. The
    // first line of a page is always drawn there.
    if (rang > 0 && static_cast<qreal>(rang + 1) * m_hauteurLigne > m_imprimante.height() - 2 * m_hauteurLigne)
        NouvellePage();
    // The row is counted after any page break, so a new page starts at row 0. The baseline sits
    // one ascent below the row's top.
    const qreal ligneDeBase = static_cast<qreal>(m_pages.last().size()) * m_hauteurLigne + m_mesure->ascent();

    // The line is drawn piece by piece between its tabs, at the places the layout gave them.
    qreal x = 0;
    qreal debut = 0;
    QString morceau;
    ParCaractere(m_ligne, [&](QStringView c) {
        if (Est(c, u'\t')) {
            // The text before the tab is drawn and the tab itself is not drawn. The next piece
            // starts at the tab stop, and a tab at the start of the line draws an empty piece at
            // 0.
            m_peintre->drawText(QPointF(debut, ligneDeBase), morceau);
            morceau.clear();
            x = Avance(x, c);
            debut = x;
            return;
        }
        morceau += c;
        x = Avance(x, c);
    });
    m_peintre->drawText(QPointF(debut, ligneDeBase), morceau);

    // Pages keeps each line as written, with its tabs.
    m_pages.last().append(m_ligne);
    m_ligne.clear();
    m_x = 0;
}

void CanalImprimante::NouvellePage()
{
    if (!m_imprimante.newPage())
        m_erreur = true;
    m_pages.append(QStringList());
}
