#include "reseau/LiensCourriel.h"

#include "store/Messages.h"

#include <arpa/inet.h>
#include <arpa/nameser.h>
#include <netdb.h>
#include <netinet/in.h>
#include <resolv.h>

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

// What the name servers say of one record type.
enum class Reponse { Present, Absent, Inexistant, SansReponse };

// `nul`: the only MX is the "null MX" (RFC 7505) by which a domain says it takes no mail.
Reponse Demande(res_state etat, const std::string& domaine, int type, bool* nul = nullptr)
{
    unsigned char reponse[NS_PACKETSZ * 4];
    const int taille = res_nquery(etat, domaine.c_str(), ns_c_in, type, reponse, sizeof reponse);
    if (taille < 0)
        return etat->res_h_errno == HOST_NOT_FOUND ? Reponse::Inexistant
            : etat->res_h_errno == NO_DATA         ? Reponse::Absent
                                                   : Reponse::SansReponse;
    ns_msg message;
    if (ns_initparse(reponse, taille, &message) < 0)
        return Reponse::SansReponse;
    int trouves = 0;
    for (int i = 0; i < ns_msg_count(message, ns_s_an); ++i) {
        ns_rr rr;
        if (ns_parserr(&message, ns_s_an, i, &rr) < 0 || ns_rr_type(rr) != type)
            continue;
        ++trouves;
        if (nul) {
            const unsigned char* donnees = ns_rr_rdata(rr);
            *nul = trouves == 1 && ns_rr_rdlen(rr) == 3 && donnees[0] == 0 && donnees[1] == 0 && donnees[2] == 0;
        }
    }
    return trouves > 0 ? Reponse::Present : Reponse::Absent;
}

} // namespace

Resultat VerifieDomaineCourriel(const std::string& domaine, int port)
{
    // A state of its own: the lookups run on several threads at once.
    struct __res_state etat;
    std::memset(&etat, 0, sizeof etat);
    if (res_ninit(&etat) != 0)
        return Donne(Etat::Injoignable, messages::LienDnsInjoignable);
    etat.retrans = 3;
    etat.retry = 2;
    if (port > 0) {
        etat.nscount = 1;
        etat.nsaddr_list[0].sin_family = AF_INET;
        etat.nsaddr_list[0].sin_port = htons(static_cast<std::uint16_t>(port));
        etat.nsaddr_list[0].sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    bool nul = false;
    Reponse r = Demande(&etat, domaine, ns_t_mx, &nul);
    // No MX: mail goes to the domain's own address, if it has one.
    if (r == Reponse::Absent) {
        r = Demande(&etat, domaine, ns_t_a);
        if (r == Reponse::Absent)
            r = Demande(&etat, domaine, ns_t_aaaa);
    }
    res_nclose(&etat);
    switch (r) {
    case Reponse::Present: return nul ? Donne(Etat::Mort, messages::LienSansCourrier) : Donne(Etat::Bon);
    case Reponse::Absent:
    case Reponse::Inexistant: return Donne(Etat::Mort, messages::LienSansCourrier);
    case Reponse::SansReponse: break;
    }
    return Donne(Etat::Injoignable, messages::LienDnsInjoignable);
}

} // namespace tessaline::reseau
