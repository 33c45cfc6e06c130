// repert's conversion of typed text and the editor's give the same bytes.

#include "controls/Texte.h"
#include "repert/Conversion.h"

#include <gtest/gtest.h>

namespace {

std::string Utf8(char32_t u)
{
    // One code point as UTF-8, through Qt.
    return QString::fromUcs4(&u, 1).toStdString();
}

TEST(Texte, CommeLEditeur)
{
    std::vector<std::string> textes;
    // Every code point from 1 to 0x2FFF except the surrogates, which are not characters on their
    // own.
    for (char32_t u = 1; u < 0x3000; ++u)
        if (u < 0xD800 || u > 0xDFFF)
            textes.push_back(Utf8(u));
    // Three code points above that range, the last being the highest.
    for (char32_t u : {0xFFFDU, 0x1F600U, 0x10FFFFU})
        textes.push_back(Utf8(u));
    for (const char* t : {"<!z>", "<!r>x<!.>", "<<!i>>", "<!", "a\nb\n", "\u2029", "Café \u20AC\u2713<!s>"})
        textes.emplace_back(t);
    for (const auto encodage : {tessaline::Encodage::Windows1252, tessaline::Encodage::Utf8}) {
        for (const std::string& t : textes) {
            std::string octets;
            // Every text must convert in both encodings, and give the editor's bytes.
            ASSERT_TRUE(repert::VersPage(t, encodage, octets)) << t;
            EXPECT_EQ(octets, texte::VersPage(QString::fromStdString(t), encodage)) << t;
        }
        for (int c = 0; c < 256; ++c) {
            // Each byte value, alone and after CR LF, with a lone CR at the end.
            const std::string octets = {static_cast<char>(c), '\r', '\n', static_cast<char>(c), '\r'};
            EXPECT_EQ(repert::VersEcran(octets, encodage), texte::VersEcran(octets, encodage).toStdString()) << c;
        }
        for (const char* octets : {"&eacute;&lt;&#x1F600;&#0;", "\xC3\xA9\xE9&amp;eacute;\r\n"})
            EXPECT_EQ(repert::VersEcran(octets, encodage), texte::VersEcran(octets, encodage).toStdString()) << octets;
    }
}

} // namespace
