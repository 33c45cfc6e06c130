#pragma once
// The web part of the link check, over libcurl's multi interface: many
// addresses at once, at most two to one host and eight in all.

#include "store/Liens.h"

#include <chrono>

namespace tessaline::reseau {

struct Delais {
    std::chrono::milliseconds Connexion{10000};
    std::chrono::milliseconds Reponse{20000}; // the whole answer, per request
    std::chrono::milliseconds AttenteMax{30000}; // the longest Retry-After waited for
};

// HEAD, then GET when the server refuses HEAD (405, 501, and 403); up to 10
// redirects followed; a 429 or 503 with Retry-After waited for and asked once
// more. A browser's User-Agent: some servers refuse checkers by name.
class VerificateurCurl : public liens::VerificateurWeb {
public:
    explicit VerificateurCurl(Delais delais = {});
    void Verifie(const std::vector<std::string>& adresses,
                 const std::function<void(std::size_t, const liens::Resultat&)>& fini,
                 const std::atomic<bool>& arret) override;

private:
    Delais m_delais;
};

} // namespace tessaline::reseau
