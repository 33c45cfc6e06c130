/*
 * Checks many web addresses at once over one libcurl multi handle. Each address becomes a Tache in
 * the waiting list; the loop in Verifie starts a waiting task once its time has come, as long as
 * its host has fewer than ParHote transfers running and fewer than EnTout run in all. Each
 * finished transfer either becomes a Resultat passed to `fini` under its index, or goes back into
 * the list for a GET or a Retry-After second try. enCours maps each easy handle to its task, and
 * parHote counts the running transfers per host. The loop ends when nothing waits or runs, or when
 * `arret` is set.
 */
#include "reseau/LiensWeb.h"

#include "store/Encodage.h"
#include "store/Messages.h"

#include <curl/curl.h>

#include <list>
#include <map>
#include <memory>
#include <mutex>

namespace tessaline::reseau {
namespace {

using liens::Etat;
using liens::Resultat;
using Horloge = std::chrono::steady_clock;

constexpr const char* NavigateurUserAgent
    = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36";
// Given to CURLOPT_MAXREDIRS: one redirect more ends the transfer with CURLE_TOO_MANY_REDIRECTS,
// which Echec turns into AVerifier with LienBoucle.
constexpr long RedirectionsMax = 10;
// Both limits are kept twice: by the start loop, through parHote and enCours.size(), and by
// libcurl's own connection limits set on the multi handle.
constexpr int ParHote = 2;
constexpr int EnTout = 8;

// One address to check, moved from enAttente to enCours and back. Index is its place in the
// caller's vector, the key under which `fini` reports it whatever order the transfers end in.
struct Tache {
    std::size_t Index = 0;
    std::string Adresse;
    std::string Hote;
    bool Get = false; // HEAD was refused
    bool Relance = false; // asked again after a Retry-After
    Horloge::time_point Quand{}; // not before
    bool Coupe = false; // the body was cut off once the status was known
};

// The body is not needed: the transfer stops at its first bytes.
std::size_t Jette(char*, std::size_t, std::size_t, void* tache)
{
    // Returning 0 instead of the byte count makes libcurl stop with CURLE_WRITE_ERROR; Coupe lets
    // termine tell this stop from a real write fault.
    static_cast<Tache*>(tache)->Coupe = true;
    return 0;
}

// Lower-cased host of an address, used as the key of parHote; an address libcurl cannot parse
// gives an empty host, so all such addresses share one per-host count.
std::string Hote(const std::string& adresse)
{
    std::string hote;
    CURLU* url = curl_url();
    char* partie = nullptr;
    if (curl_url_set(url, CURLUPART_URL, adresse.c_str(), 0) == CURLUE_OK
        && curl_url_get(url, CURLUPART_HOST, &partie, 0) == CURLUE_OK)
        hote = partie;
    curl_free(partie);
    curl_url_cleanup(url);
    return EnMinuscules(hote);
}

// Maps a transfer failure to a verdict. Most become Injoignable; redirect loops and certificate
// faults become AVerifier; only a malformed URL becomes Mort. For example, CURLE_SSL_CERTPROBLEM
// gives AVerifier, with libcurl's own text filled into LienCertificat.
Resultat Echec(CURLcode code)
{
    Resultat r;
    r.Verdict = Etat::Injoignable;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: r.Erreur = messages::LienDelai; break;
    case CURLE_COULDNT_CONNECT: r.Erreur = messages::LienRefus; break;
    case CURLE_GOT_NOTHING: r.Erreur = messages::LienSansReponse; break;
    case CURLE_COULDNT_RESOLVE_HOST: r.Erreur = messages::LienDns; break;
    case CURLE_TOO_MANY_REDIRECTS:
        r.Verdict = Etat::AVerifier;
        r.Erreur = messages::LienBoucle;
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        r.Verdict = Etat::AVerifier;
        r.Erreur = messages::Complete(messages::LienCertificat, {curl_easy_strerror(code)});
        break;
    case CURLE_URL_MALFORMAT:
        r.Verdict = Etat::Mort;
        r.Erreur = messages::LienMalForme;
        break;
    default: r.Erreur = messages::Complete(messages::LienReseau, {curl_easy_strerror(code)});
    }
    return r;
}

// Verdict from the last HTTP status read. 200 to 299 give Bon; 404 and 410 give Mort; 502, 503 and
// 504 give Injoignable; any other status, such as 401 or 500, gives AVerifier.
Resultat SelonStatut(long statut)
{
    Resultat r;
    r.Statut = static_cast<int>(statut);
    if (statut >= 200 && statut < 300)
        r.Verdict = Etat::Bon;
    else if (statut == 404 || statut == 410)
        r.Verdict = Etat::Mort;
    else if (statut == 502 || statut == 503 || statut == 504)
        r.Verdict = Etat::Injoignable;
    else
        r.Verdict = Etat::AVerifier;
    return r;
}

} // namespace

// curl_global_init must run before any other libcurl call; call_once runs it a single time,
// however many verifiers are built and on whatever threads.
VerificateurCurl::VerificateurCurl(Delais delais) : m_delais(delais)
{
    static std::once_flag fait;
    std::call_once(fait, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void VerificateurCurl::Verifie(const std::vector<std::string>& adresses,
                               const std::function<void(std::size_t, const Resultat&)>& fini,
                               const std::atomic<bool>& arret)
{
    std::list<Tache> enAttente;
    for (std::size_t i = 0; i < adresses.size(); ++i)
        enAttente.push_back({i, adresses[i], Hote(adresses[i])});
    std::map<CURL*, Tache> enCours;
    std::map<std::string, int> parHote;

    CURLM* multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(ParHote));
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(EnTout));
    curl_slist* entetes = curl_slist_append(nullptr, "Accept: text/html,application/xhtml+xml,*/*;q=0.8");
    entetes = curl_slist_append(entetes, "Accept-Language: fr-FR,fr;q=0.9,en;q=0.5");

    // The task is moved into enCours before the handle is set up, so &t, given to Jette as
    // WRITEDATA, points into a std::map node, which never moves while it lives. Coupe is reset
    // because a task sent again keeps the flag from its earlier run.
    auto lance = [&](Tache tache) {
        CURL* h = curl_easy_init();
        auto [it, _] = enCours.emplace(h, std::move(tache));
        Tache& t = it->second;
        t.Coupe = false;
        curl_easy_setopt(h, CURLOPT_URL, t.Adresse.c_str());
        curl_easy_setopt(h, CURLOPT_NOBODY, t.Get ? 0L : 1L);
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, RedirectionsMax);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_delais.Connexion.count()));
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(m_delais.Reponse.count()));
        curl_easy_setopt(h, CURLOPT_USERAGENT, NavigateurUserAgent);
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, entetes);
        // An empty string asks libcurl to offer every encoding it supports and to decode the
        // answer itself.
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
        // Only http and https are allowed, both for the address and for any redirect target.
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // No signals for time-outs, as libcurl requires when transfers run off the main thread.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Jette);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
        ++parHote[t.Hote];
        curl_multi_add_handle(multi, h);
    };

    // Everything is read from the handle before curl_easy_cleanup, because the effective URL
    // string belongs to the handle. vers keeps that URL only when at least one redirect was
    // followed.
    auto termine = [&](CURL* h, CURLcode code) {
        Tache t = std::move(enCours.at(h));
        enCours.erase(h);
        --parHote[t.Hote];
        long statut = 0, redirections = 0;
        char* finale = nullptr;
        curl_off_t attente = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &statut);
        curl_easy_getinfo(h, CURLINFO_REDIRECT_COUNT, &redirections);
        curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &finale);
        curl_easy_getinfo(h, CURLINFO_RETRY_AFTER, &attente);
        const std::string vers = redirections > 0 && finale ? finale : "";
        curl_multi_remove_handle(multi, h);
        curl_easy_cleanup(h);

        // A write error caused by Jette counts as success: the status and the headers were already
        // read.
        if (code == CURLE_WRITE_ERROR && t.Coupe)
            code = CURLE_OK;
        if (code != CURLE_OK) {
            fini(t.Index, Echec(code));
            return;
        }
        // A status that refuses HEAD sends the task to the front of the queue as a GET, so it
        // starts again on the next pass. Get stays set, so this happens once per address.
        if (!t.Get && (statut == 405 || statut == 501 || statut == 403)) {
            t.Get = true;
            enAttente.push_front(std::move(t));
            return;
        }
        // A 429 or 503 with a Retry-After waits at most AttenteMax: with the default 30000 ms, a
        // Retry-After of 120 waits 30 s. Relance allows one wait only; the start loop skips the
        // task until Quand has passed.
        if ((statut == 429 || statut == 503) && attente > 0 && !t.Relance) {
            t.Relance = true;
            t.Quand = Horloge::now()
                + std::min<std::chrono::milliseconds>(std::chrono::seconds(attente), m_delais.AttenteMax);
            enAttente.push_back(std::move(t));
            return;
        }
        Resultat r = SelonStatut(statut);
        r.Vers = vers;
        // A 2xx reached through at least one redirect is reported as Redirige, with Vers holding
        // the final address.
        if (r.Verdict == Etat::Bon && !vers.empty())
            r.Verdict = Etat::Redirige;
        fini(t.Index, r);
    };

    while ((!enAttente.empty() || !enCours.empty()) && !arret) {
        const auto maintenant = Horloge::now();
        // The whole waiting list is walked on each pass. A task held back by its host's count or
        // by Quand is stepped over, so later tasks to other hosts can start first.
        for (auto it = enAttente.begin(); it != enAttente.end() && enCours.size() < EnTout;) {
            if (it->Quand <= maintenant && parHote[it->Hote] < ParHote) {
                lance(std::move(*it));
                it = enAttente.erase(it);
            } else {
                ++it;
            }
        }
        int actifs = 0;
        // curl_multi_perform drives every transfer without blocking; the finished ones are then
        // drained with curl_multi_info_read.
        curl_multi_perform(multi, &actifs);
        int restants = 0;
        bool fin = false;
        while (CURLMsg* message = curl_multi_info_read(multi, &restants))
            if (message->msg == CURLMSG_DONE) {
                termine(message->easy_handle, message->data.result);
                fin = true;
            }
        // A transfer that ended frees a place: the next one starts at once.
        if (!fin && (!enCours.empty() || !enAttente.empty()))
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }

    // Only transfers still running when `arret` stopped the loop are left here; they are freed
    // without a `fini` call.
    for (auto& [h, t] : enCours) {
        curl_multi_remove_handle(multi, h);
        curl_easy_cleanup(h);
    }
    curl_slist_free_all(entetes);
    curl_multi_cleanup(multi);
}

} // namespace tessaline::reseau
