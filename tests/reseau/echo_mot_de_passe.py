"""repert publie asks the password on its terminal without echo; stopped at
that prompt (Ctrl-C), it gives the terminal its echo back.

Usage: echo_mot_de_passe.py REPERT"""

import os
import pty
import select
import signal
import sys
import termios


def main():
    repert = sys.argv[1]
    pid, maitre = pty.fork()
    if pid == 0:
        # The address is never reached: the program waits at its prompt first.
        os.execv(repert, [repert, "publie", "--non-chiffre", "/", "ftp://essai@127.0.0.1:9/"])
    invite = b""
    while b"Mot de passe" not in invite:
        pret, _, _ = select.select([maitre], [], [], 30)
        if not pret:
            sys.exit("pas d'invite en 30 s : " + repr(invite))
        invite += os.read(maitre, 1000)
    if termios.tcgetattr(maitre)[3] & termios.ECHO:
        sys.exit("le mot de passe s'afficherait à la frappe")
    os.kill(pid, signal.SIGINT)
    _, statut = os.waitpid(pid, 0)
    if not (os.WIFSIGNALED(statut) and os.WTERMSIG(statut) == signal.SIGINT):
        sys.exit("repert ne s'est pas arrêté sur Ctrl-C : " + str(statut))
    if not termios.tcgetattr(maitre)[3] & termios.ECHO:
        sys.exit("le terminal est resté sans écho")
    print("écho rendu")


main()
