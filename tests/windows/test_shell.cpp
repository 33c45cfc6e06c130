// The shell carries out a launch with the program's UTF-8 strings: a folder
// and a parameter with accents reach the started program whole; a missing
// document is reported, not thrown.
#include "Octets.h"
#include "controls/ShellWindows.h"

#include "store/Chemins.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int SW_HIDE_ = 0;

std::string U8(const fs::path& chemin)
{
    const std::u8string u8 = chemin.u8string();
    return std::string(u8.begin(), u8.end());
}

class Shell : public ::testing::Test {
protected:
    void SetUp() override
    {
        racine = fs::temp_directory_path() / ("shell-" + std::to_string(std::random_device()()));
        dossier = racine / fs::path(u8"Dossier Été");
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(racine); }
    fs::path racine, dossier;
};

TEST_F(Shell, ProgrammeDansUnDossierAccentue)
{
    // The started shell writes its working folder into a file named by the
    // parameters, under another name first: the file appears whole or not at all.
    const bool lance = lancement::OuvreParLeShell("cmd.exe", "/c cd > ecrit.tmp && move ecrit.tmp \"où ☎.txt\"",
                                                  U8(dossier), SW_HIDE_, 0);
    ASSERT_TRUE(lance);
    const fs::path sortie = dossier / fs::path(u8"où ☎.txt");
    // The program runs on its own, and the shell gives no handle to wait on: a
    // program's first start on a busy machine can take long, so the wait is
    // long too. It only bounds a shell that never writes.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!fs::exists(sortie) && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(sortie)) << "cmd.exe n'a rien écrit en 5 minutes";
    const std::string lu = commun::Lit(sortie);
    EXPECT_NE(lu.find("Dossier "), std::string::npos) << lu;
}

TEST_F(Shell, DocumentAbsent)
{
    EXPECT_FALSE(lancement::OuvreParLeShell(U8(dossier / "absent.htm"), "", "", SW_HIDE_, 0));
    EXPECT_FALSE(lancement::OuvreParLeShell("absent.htm", "", U8(dossier), SW_HIDE_, 0));
}

} // namespace
