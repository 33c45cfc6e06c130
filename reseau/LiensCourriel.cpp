#include "reseau/LiensCourriel.h"

#include "store/Messages.h"

#include <arpa/nameser.h>
#include <netdb.h>
#include <netinet/in.h>
#include <resolv.h>
#include <sys/socket.h>

#include <cstring>

namespace tessaline::reseau {

namespace {

using liens::Etat;
using liens::Resultat;

Resultat Donne(Etat etat, const char* erreur = "")
{
    Resultat r;
    r.Verdict = etat;
    r.Erreur = erreur;
    return r;
}

// The MX records of an answer: how many, and whether the only one is the
// "null MX" (RFC 7505) by which a domain says it takes no mail.
int CompteMx(const unsigned char* reponse, int taille, bool& nul)
{
    ns_msg message;
    if (ns_initparse(reponse, taille, &message) < 0)
        return 0;
    int mx = 0;
    nul = false;
    for (int i = 0; i < ns_msg_count(message, ns_s_an); ++i) {
        ns_rr rr;
        if (ns_parserr(&message, ns_s_an, i, &rr) < 0 || ns_rr_type(rr) != ns_t_mx || ns_rr_rdlen(rr) < 3)
            continue;
        ++mx;
        const unsigned char* donnees = ns_rr_rdata(rr);
        nul = mx == 1 && donnees[0] == 0 && donnees[1] == 0 && donnees[2] == 0;
    }
    return mx;
}

} // namespace

Resultat VerifieDomaineCourriel(const std::string& domaine)
{
    // A state of its own: the lookups run on several threads at once.
    struct __res_state etat;
    std::memset(&etat, 0, sizeof etat);
    if (res_ninit(&etat) != 0)
        return Donne(Etat::Injoignable, messages::LienDnsInjoignable);
    etat.retrans = 3;
    etat.retry = 2;
    unsigned char reponse[NS_PACKETSZ * 4];
    const int taille = res_nquery(&etat, domaine.c_str(), ns_c_in, ns_t_mx, reponse, sizeof reponse);
    const int erreur = taille < 0 ? etat.res_h_errno : 0;
    res_nclose(&etat);

    if (taille >= 0) {
        bool nul = false;
        const int mx = CompteMx(reponse, taille, nul);
        if (mx == 1 && nul)
            return Donne(Etat::Mort, messages::LienSansCourrier);
        if (mx > 0)
            return Donne(Etat::Bon);
    }
    if (erreur == HOST_NOT_FOUND)
        return Donne(Etat::Mort, messages::LienSansCourrier);

    // No MX: mail goes to the domain's own address, if it has one.
    addrinfo indices{};
    indices.ai_socktype = SOCK_STREAM;
    addrinfo* adresses = nullptr;
    const int resolu = getaddrinfo(domaine.c_str(), nullptr, &indices, &adresses);
    if (adresses)
        freeaddrinfo(adresses);
    if (resolu == 0)
        return Donne(Etat::Bon);
    // Neither MX nor an address, in a domain the DNS answered for.
    if ((taille >= 0 || erreur == NO_DATA) && (resolu == EAI_NONAME || resolu == EAI_NODATA))
        return Donne(Etat::Mort, messages::LienSansCourrier);
    return Donne(Etat::Injoignable, messages::LienDnsInjoignable);
}

} // namespace tessaline::reseau
