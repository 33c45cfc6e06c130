#!/usr/bin/python3
"""A publishing test's server on 127.0.0.1, on a free port, until it is killed.

    serveur.py ftps|ftp|sftp RACINE CLES [PORT]

PORT, when given, is the one a server stopped earlier had (the address stays
the same for the client). RACINE is the folder the login lands in; CLES a folder for the server's
identity (made there on the first start: a certificate whose subjectAltName is
IP:127.0.0.1, or an SSH host key; removed by the test to change identity).
Users: "mairie" may write, "lecteur" may only read, both with the password in
the environment variable TESSALINE_TEST_MOT; for SFTP, "mairie" may also log
in with the key CLES/client (made on the first start). Prints "port N" and
"empreinte E" (E as a client pins it) once it listens.

Writes past the first MiB of a file are slowed down, so that a test can stop
the server in the middle of a large file.
"""

import asyncio
import base64
import datetime
import hashlib
import os
import sys
import time

racine_ = None
LENT_APRES = 1 << 20


def mot_de_passe():
    return os.environ["TESSALINE_TEST_MOT"]


def certificat(cles):
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID
    import ipaddress

    cert, cle = os.path.join(cles, "cert.pem"), os.path.join(cles, "cle.pem")
    if not os.path.exists(cert):
        prive = ec.generate_private_key(ec.SECP256R1())
        nom = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
        maintenant = datetime.datetime.utcnow()
        c = (x509.CertificateBuilder().subject_name(nom).issuer_name(nom).public_key(prive.public_key())
             .serial_number(x509.random_serial_number())
             .not_valid_before(maintenant - datetime.timedelta(days=1))
             .not_valid_after(maintenant + datetime.timedelta(days=2))
             .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]), False)
             .sign(prive, hashes.SHA256()))
        with open(cle, "wb") as f:
            f.write(prive.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                        serialization.NoEncryption()))
        with open(cert, "wb") as f:
            f.write(c.public_bytes(serialization.Encoding.PEM))
    with open(cert, "rb") as f:
        c = x509.load_pem_x509_certificate(f.read())
    spki = c.public_key().public_bytes(serialization.Encoding.DER,
                                       serialization.PublicFormat.SubjectPublicKeyInfo)
    return cert, cle, "sha256//" + base64.b64encode(hashlib.sha256(spki).digest()).decode()


class Lent:
    """A file whose writes slow down past the first MiB."""

    def __init__(self, fichier):
        self._f = fichier
        self._ecrits = 0

    def write(self, octets):
        self._ecrits += len(octets)
        if self._ecrits > LENT_APRES:
            time.sleep(0.02)
        return self._f.write(octets)

    def __getattr__(self, nom):
        return getattr(self._f, nom)


def ftp(chiffre, racine, cles, port):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.filesystems import AbstractedFS
    from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
    from pyftpdlib.servers import FTPServer

    class Fs(AbstractedFS):
        def open(self, nom, mode):
            f = super().open(nom, mode)
            return Lent(f) if ("w" in mode or "a" in mode) else f

    class DonneesTls(TLS_DTPHandler):
        # A client may start the data connection's handshake before it sends
        # the command: this server would take that for a hang-up.
        def readable(self):
            return True if self._ssl_accepting else super().readable()

    autorisations = DummyAuthorizer()
    autorisations.add_user("mairie", mot_de_passe(), racine, perm="elradfmwMT")
    autorisations.add_user("lecteur", mot_de_passe(), racine, perm="elr")
    empreinte = "-"
    if chiffre:
        gestion = TLS_FTPHandler
        gestion.certfile, gestion.keyfile, empreinte = certificat(cles)
        gestion.tls_control_required = True
        gestion.dtp_handler = DonneesTls
        gestion.tls_data_required = True
    else:
        gestion = FTPHandler
    gestion.authorizer = autorisations
    gestion.abstracted_fs = Fs
    gestion.passive_ports = None
    gestion.banner = "test"
    serveur = FTPServer(("127.0.0.1", port), gestion)
    print("port", serveur.socket.getsockname()[1])
    print("empreinte", empreinte, flush=True)
    serveur.serve_forever()


def sftp(racine, cles, port):
    import asyncssh

    hote = os.path.join(cles, "hote")
    if not os.path.exists(hote):
        asyncssh.generate_private_key("ecdsa-sha2-nistp256").write_private_key(hote)
    cle = asyncssh.read_private_key(hote)
    # The key "mairie" may log in with, made here for the client's side too.
    clients = os.path.join(cles, "client.pub")
    if not os.path.exists(clients):
        client = asyncssh.generate_private_key("ecdsa-sha2-nistp256")
        client.write_private_key(os.path.join(cles, "client"), format_name="pkcs1-pem")
        client.write_public_key(clients)

    class Serveur(asyncssh.SSHServer):
        def begin_auth(self, utilisateur):
            return True

        def password_auth_supported(self):
            return True

        def validate_password(self, utilisateur, mot):
            return utilisateur in ("mairie", "lecteur") and mot == mot_de_passe()

        def public_key_auth_supported(self):
            return os.path.exists(clients)

        def validate_public_key(self, utilisateur, cle_client):
            if utilisateur != "mairie" or not os.path.exists(clients):
                return False
            return cle_client == asyncssh.read_public_key(clients)

    class Sftp(asyncssh.SFTPServer):
        def __init__(self, canal):
            super().__init__(canal, chroot=racine.encode())
            self._lecteur = canal.get_extra_info("username") == "lecteur"
            self._ecrits = {}

        def _interdit(self):
            if self._lecteur:
                raise asyncssh.SFTPPermissionDenied("permission refusée")

        def open(self, chemin, drapeaux, attributs):
            if drapeaux & (asyncssh.FXF_WRITE | asyncssh.FXF_APPEND | asyncssh.FXF_CREAT):
                self._interdit()
            elif os.path.exists(self.map_path(chemin) + b".illisible"):
                # A file a test made unreadable: it is there, but refused.
                raise asyncssh.SFTPPermissionDenied("permission refusée")
            return super().open(chemin, drapeaux, attributs)

        def write(self, fichier, position, octets):
            if position > LENT_APRES:
                time.sleep(0.02)
            return super().write(fichier, position, octets)

        def rename(self, ancien, nouveau):
            self._interdit()
            return super().rename(ancien, nouveau)

        def remove(self, chemin):
            self._interdit()
            return super().remove(chemin)

        def mkdir(self, chemin, attributs):
            self._interdit()
            return super().mkdir(chemin, attributs)

    async def lance():
        serveur = await asyncssh.create_server(Serveur, "127.0.0.1", port, server_host_keys=[cle],
                                               sftp_factory=Sftp, allow_scp=False,
                                               reuse_address=True)
        print("port", serveur.sockets[0].getsockname()[1])
        print("empreinte", cle.get_fingerprint("sha256"), flush=True)
        await asyncio.Event().wait()

    asyncio.run(lance())


def main():
    genre, racine, cles = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    port = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    os.makedirs(cles, exist_ok=True)
    if genre == "sftp":
        sftp(racine, cles, port)
    else:
        ftp(genre == "ftps", racine, cles, port)


if __name__ == "__main__":
    main()
