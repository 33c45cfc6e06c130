// The bundled site as its visitors get it: every page valid HTML, and read on
// a phone (390 px) and on a desktop (1280 px) without sideways scrolling and
// without a fault of accessibility (WCAG 2.1 A and AA) that axe-core finds.
// The directory page is checked as bundled and as the editor writes it after
// edits. Screenshots of every page at both widths go to the captures folder.
//
//   node verifie-site.mjs PAQUET REPERT CAPTURES
//
// PAQUET: the package folder; REPERT: the command-line companion, which
// writes the edited page; CAPTURES: where the screenshots go.
import { spawn, spawnSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const ici = path.dirname(fileURLToPath(import.meta.url));
const racine = path.resolve(ici, "..", "..");
// html-validate is pinned in tools/ and installed there by scripts/dependances.sh.
const requiert = createRequire(path.join(racine, "tools", "package.json"));
const { HtmlValidate } = requiert("html-validate");
// axe-core, pinned beside it, is run inside each page.
const SourceAxe = fs.readFileSync(requiert.resolve("axe-core/axe.min.js"), "utf8");
const ReglesWcag = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"];

const [paquet, repert, captures] = process.argv.slice(2);
if (!paquet || !repert || !captures) {
  console.error("usage : node verifie-site.mjs PAQUET REPERT CAPTURES");
  process.exit(2);
}

const Largeurs = [390, 1280];
const Pages = [
  "html/present.htm", "html/repert.htm", "html/modifie.htm", "html/accessibilite.htm", "doc/general.htm",
  "doc/modempl.htm",
];

// Edits that make the editor write each kind of line it writes: a field
// rewritten in place, the first card moved (its heading rewritten where the
// page head ends), a card deleted, new cards written whole, one in a new
// category, and long addresses that must wrap on a phone.
const Modifications = [
  "fiche 1",
  "champ telephone 01 99 00 10 09",
  "avance",
  "fiche 4",
  "supprime",
  "fiche 6",
  "nouvelle",
  "champ intitule Office de tourisme du Val d'Arnelle",
  "champ adresse Maison du Pays, 3 place du Marché",
  "champ description Cartes de randonnée, visites guidées, billetterie des fêtes.",
  "champ email accueil.office-de-tourisme-du-val-darnelle@example.fr",
  "champ siteweb https://www.example.fr/office-de-tourisme-du-val-d-arnelle/randonnees-et-visites-guidees/",
  "rubrique Cultes",
  "champ intitule Paroisse Saint-Martin",
  "champ siteweb paroisse",
];

const erreurs = [];
function echec(texte) {
  erreurs.push(texte);
  console.log(`ÉCHEC ${texte}`);
}

// The markers are comments to a browser; the validator's parser does not
// take four-byte comments, so each becomes four spaces (lines and columns
// stay where they are). Tag names are case-insensitive in HTML; the
// validator matches them as written, so they are lower-cased first.
const Repere = /<![.adefirstz]>/g;
function PourLeValidateur(texte, repertoire) {
  const sansReperes = repertoire ? texte.replace(Repere, "    ") : texte;
  return sansReperes.replace(/<(\/?)([A-Za-z][A-Za-z0-9]*)/g, (_, barre, nom) => `<${barre}${nom.toLowerCase()}`);
}

function Configuration(repertoire) {
  const config = JSON.parse(fs.readFileSync(path.join(ici, "htmlvalidate.json"), "utf8"));
  config.root = true;
  // A directory page may hold what its cards are written with (FONT,
  // CENTER, the separator's BORDER and WIDTH="100%", and no ALT); other
  // pages may not.
  config.elements = ["html5"];
  if (repertoire) {
    config.elements.push(JSON.parse(fs.readFileSync(path.join(ici, "fiches.json"), "utf8")));
    config.rules["wcag/h37"] = "off";
  }
  return config;
}

async function Valide(chemin, nom) {
  const texte = new TextDecoder("windows-1252").decode(fs.readFileSync(chemin));
  const repertoire = texte.includes("<!z>");
  const validateur = new HtmlValidate(Configuration(repertoire));
  const rapport = await validateur.validateString(PourLeValidateur(texte, repertoire), nom);
  if (rapport.valid) {
    console.log(`ok    ${nom} : HTML valide`);
    return;
  }
  for (const resultat of rapport.results)
    for (const m of resultat.messages)
      echec(`${nom}:${m.line}:${m.column} ${m.message} (${m.ruleId})`);
}

// The editor's page after edits, written by the companion program into the
// copied package, beside the bundled page.
function EcritPageModifiee(dossier) {
  const page = path.join(dossier, "html", "repert.htm");
  const cible = path.join(dossier, "html", "modifie.htm");
  const script = [...Modifications, `sauve-sous ${cible}`, ""].join("\n");
  const r = spawnSync(repert, ["edit", page], { input: script, encoding: "utf8" });
  if (r.status !== 0 || !fs.existsSync(cible)) {
    echec(`repert edit : code ${r.status}\n${r.stdout}${r.stderr}`);
    return;
  }
  if (Buffer.compare(fs.readFileSync(page), fs.readFileSync(cible)) === 0)
    echec("repert edit : la page modifiée est identique à la page du paquet");
}

// Chromium driven through the DevTools protocol on a pipe: no network, no
// browser download, only the system's chromium.
class Navigateur {
  constructor(profil) {
    this.suivant = 1;
    this.attentes = new Map();
    this.ecouteurs = [];
    this.tampon = Buffer.alloc(0);
    this.journal = "";
    this.processus = spawn("chromium", [
      "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--hide-scrollbars", "--mute-audio", `--user-data-dir=${profil}`,
      "--remote-debugging-pipe", "about:blank",
    ], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    this.processus.stderr.on("data", (d) => { this.journal = (this.journal + d).slice(-4000); });
    this.processus.stdio[4].on("data", (d) => this.Recoit(d));
    this.fin = new Promise((resolve) => this.processus.on("exit", resolve));
    this.fin.then(() => {
      for (const { rejette } of this.attentes.values())
        rejette(new Error(`chromium s'est arrêté :\n${this.journal}`));
      this.attentes.clear();
    });
  }

  Recoit(donnees) {
    this.tampon = Buffer.concat([this.tampon, donnees]);
    let zero;
    while ((zero = this.tampon.indexOf(0)) >= 0) {
      const message = JSON.parse(this.tampon.subarray(0, zero).toString("utf8"));
      this.tampon = this.tampon.subarray(zero + 1);
      if (message.id !== undefined) {
        const attente = this.attentes.get(message.id);
        this.attentes.delete(message.id);
        if (!attente) continue;
        if (message.error) attente.rejette(new Error(`${attente.methode} : ${message.error.message}`));
        else attente.resout(message.result);
      } else {
        this.ecouteurs = this.ecouteurs.filter((e) => !e(message));
      }
    }
  }

  Envoie(methode, params = {}, sessionId) {
    const id = this.suivant++;
    const message = { id, method: methode, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resout, rejette) => {
      this.attentes.set(id, { resout, rejette, methode });
      this.processus.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  // The next event of that name in that session.
  Evenement(methode, sessionId) {
    return new Promise((resout) => {
      this.ecouteurs.push((m) => {
        if (m.method !== methode || m.sessionId !== sessionId) return false;
        resout(m.params);
        return true;
      });
    });
  }

  // Every event of that name in that session, until the returned function is called.
  Ecoute(methode, sessionId, traite) {
    let fini = false;
    this.ecouteurs.push((m) => {
      if (!fini && m.method === methode && m.sessionId === sessionId) traite(m.params);
      return fini;
    });
    return () => { fini = true; };
  }

  async Ferme() {
    try {
      await Promise.race([this.Envoie("Browser.close"), this.fin]);
    } catch {
      // Closing a browser that already stopped.
    }
    const delai = setTimeout(() => this.processus.kill("SIGKILL"), 10000);
    await this.fin;
    clearTimeout(delai);
  }
}

// Opens the page at that width (a phone below 600 px: the viewport
// declaration applies), measures it, and saves its screenshot.
async function Affiche(nav, chemin, nom, largeur) {
  const { targetId } = await nav.Envoie("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await nav.Envoie("Target.attachToTarget", { targetId, flatten: true });
  try {
    await nav.Envoie("Emulation.setDeviceMetricsOverride",
      { width: largeur, height: 800, deviceScaleFactor: 1, mobile: largeur < 600 }, sessionId);
    await nav.Envoie("Page.enable", {}, sessionId);
    await nav.Envoie("Network.enable", {}, sessionId);
    // Every file the page names (style sheet, images) must load.
    const adresses = new Map();
    const manquants = [];
    const arreteDemandes = nav.Ecoute("Network.requestWillBeSent", sessionId,
      (e) => adresses.set(e.requestId, e.request.url));
    const arreteEchecs = nav.Ecoute("Network.loadingFailed", sessionId,
      (e) => manquants.push(adresses.get(e.requestId) ?? e.requestId));
    const charge = nav.Evenement("Page.loadEventFired", sessionId);
    await nav.Envoie("Page.navigate", { url: pathToFileURL(chemin).href }, sessionId);
    await charge;
    arreteDemandes();
    arreteEchecs();
    const { result } = await nav.Envoie("Runtime.evaluate", {
      returnByValue: true,
      expression: `({
        defilement: document.documentElement.scrollWidth,
        fenetre: document.documentElement.clientWidth,
        styles: document.querySelectorAll('link[rel=stylesheet]').length,
      })`,
    }, sessionId);
    const m = result.value;
    const ligne = `${nom} à ${largeur} px`;
    if (m.fenetre !== largeur || m.defilement !== largeur)
      echec(`${ligne} : largeur de la page ${m.defilement} px, de la fenêtre ${m.fenetre} px, attendu ${largeur}`);
    else
      console.log(`ok    ${ligne} : pas de défilement horizontal`);
    if (m.styles === 0)
      echec(`${ligne} : la page ne nomme aucune feuille de style`);
    if (manquants.length > 0)
      echec(`${ligne} : fichiers introuvables : ${manquants.join(", ")}`);
    await Accessibilite(nav, sessionId, ligne);

    // The whole page, in pieces of at most 10000 px that image tools open.
    const { cssContentSize } = await nav.Envoie("Page.getLayoutMetrics", {}, sessionId);
    const hauteur = Math.ceil(cssContentSize.height);
    const Morceau = 10000;
    for (let y = 0, n = 1; y < hauteur; y += Morceau, ++n) {
      const { data } = await nav.Envoie("Page.captureScreenshot", {
        format: "png", captureBeyondViewport: true,
        clip: { x: 0, y, width: largeur, height: Math.min(Morceau, hauteur - y), scale: 1 },
      }, sessionId);
      const suite = hauteur > Morceau ? `-${n}` : "";
      const fichier = path.join(captures, `${nom.replace(/[/.]/g, "-")}-${largeur}${suite}.png`);
      fs.writeFileSync(fichier, Buffer.from(data, "base64"));
    }
  } finally {
    await nav.Envoie("Target.closeTarget", { targetId });
  }
}

// axe-core's WCAG 2.1 A and AA rules on the page as shown at this width:
// each violation named by its rule and the element it was found on.
async function Accessibilite(nav, sessionId, ligne) {
  const injecte = await nav.Envoie("Runtime.evaluate", { expression: SourceAxe }, sessionId);
  if (injecte.exceptionDetails) {
    echec(`${ligne} : axe-core ne se charge pas : ${injecte.exceptionDetails.text}`);
    return;
  }
  const { result, exceptionDetails } = await nav.Envoie("Runtime.evaluate", {
    awaitPromise: true,
    returnByValue: true,
    expression: `axe.run(document, {
        runOnly: { type: "tag", values: ${JSON.stringify(ReglesWcag)} },
        resultTypes: ["violations"],
      }).then((r) => r.violations.map((v) => ({
        regle: v.id, aide: v.help,
        elements: v.nodes.map((n) => ({ cible: n.target.join(" "), html: n.html })),
      })))`,
  }, sessionId);
  if (exceptionDetails) {
    echec(`${ligne} : axe-core a échoué : ${exceptionDetails.text}`);
    return;
  }
  const violations = result.value;
  for (const v of violations)
    for (const e of v.elements)
      echec(`${ligne} : accessibilité : ${v.regle} (${v.aide}) sur ${e.cible} : ${e.html.slice(0, 160)}`);
  if (violations.length === 0)
    console.log(`ok    ${ligne} : aucune violation WCAG 2.1 A/AA (axe-core)`);
}

async function Principal() {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "tessaline-site-"));
  const nav = new Navigateur(path.join(dossier, "profil"));
  const delai = setTimeout(() => {
    echec("délai dépassé");
    nav.processus.kill("SIGKILL");
    process.exit(1);
  }, 180000);
  try {
    const copie = path.join(dossier, "paquet");
    fs.cpSync(paquet, copie, { recursive: true });
    fs.mkdirSync(captures, { recursive: true });
    EcritPageModifiee(copie);
    for (const nom of Pages) {
      const chemin = path.join(copie, nom);
      await Valide(chemin, nom);
      for (const largeur of Largeurs)
        await Affiche(nav, chemin, nom, largeur);
    }
  } finally {
    clearTimeout(delai);
    await nav.Ferme();
    fs.rmSync(dossier, { recursive: true, force: true });
  }
  if (erreurs.length > 0) {
    console.log(`${erreurs.length} problème(s)`);
    process.exit(1);
  }
  console.log(`Le site est valide et se lit sans défilement horizontal (captures : ${captures}).`);
}

Principal().catch((e) => {
  console.error(e);
  process.exit(1);
});
