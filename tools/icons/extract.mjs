// Writes the game's icons as SVG files under resources/Icon/.
//
// Inputs:
//   - every "Icon/<Category>/<name>.svg" value found in resources/Config/*.xml and *.json,
//   - ui-icons.txt: the icons the interface draws itself (written to Icon/UI/<name>.svg),
//   - aliases.txt: table icons whose file name is not a game-icons name ("<Category>/<name> <game-icons name>").
// A line of either list may end in "mirror" to flip the glyph left to right (a hero facing a monster).
// A table icon's picture is the game-icons glyph named like the file ("fire_ball" and "Fire-Ball" find "fire-ball"),
// else its alias, else the category's stand-in glyph (reported, so the table or aliases.txt can be fixed).
//
// Each glyph is tinted with its category's gradient over a dark outline, in a 512x512 view box. Hero icons also get
// the portrait ("<name>01.svg") and the portrait backdrop ("<name>_BG.svg"); the cooldown card gets "<name>_cd.svg".
// SVG files under resources/Icon that no input names any more are removed, and resources/CREDITS.md is rewritten.
//
// Usage: (cd tools/icons && npm ci && node extract.mjs)   [--check: write nothing, exit 1 when output is stale]

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const resources = path.join(root, 'resources');
const iconRoot = path.join(resources, 'Icon');
const require = createRequire(import.meta.url);
const iconSet = require('@iconify-json/game-icons/icons.json');
const iconInfo = require('@iconify-json/game-icons/info.json');
const iconPackage = require('@iconify-json/game-icons/package.json');

// The card whose cooldown is drawn over its own "_cd" picture (the shield card of Config/Skill).
const COOLDOWN_PICTURE_CARD = '30011';

// Gradient top, gradient bottom, outline; one look per category so a glance tells a monster from a prop.
const PALETTES = {
  Hero: ['#ffe9a8', '#c8861e', '#1a1006'],
  Monster: ['#ffc4b0', '#b8342c', '#1a0505'], // light enough to read when tinted green (poison)
  Skill: ['#a8ecff', '#2a62d4', '#060d1f'],
  Prop: ['#d4f7a1', '#3f8f22', '#07140a'],
  Buff: ['#e8c0ff', '#7a2fc4', '#12061f'],
  Talent: ['#ffd48a', '#d2581a', '#1c0b03'],
  Item: ['#f5f7fa', '#7f8ea3', '#0c0f14'],
  UI: ['#fff4da', '#cfae6e', '#15100a'],
  Reward: ['#b4ffe4', '#16987a', '#041511'],
  Achievement: ['#fff3a6', '#d19a00', '#1a1300'],
  Proficiency: ['#e6edf7', '#8b6a3e', '#120d06'],
};
const DEFAULT_PALETTE = ['#eeeeee', '#8a8a8a', '#101010'];
const COOLDOWN_PALETTE = ['#9a9a9a', '#3c3c3c', '#080808'];

// Stand-in glyph per category for a table icon that names no game-icons glyph and has no alias.
const STAND_INS = {
  Hero: 'visored-helm',
  Monster: 'imp',
  Skill: 'magic-swirl',
  Prop: 'swap-bag',
  Buff: 'aura',
  Talent: 'skills',
  Item: 'knapsack',
  UI: 'help',
  Reward: 'present',
  Achievement: 'laurel-crown',
  Proficiency: 'star-medal',
};
const DEFAULT_STAND_IN = 'perspective-dice-six-faces-random';

const ICON_SIZE = 128; // pixels the engine rasterises an icon at by default
const PORTRAIT_SIZE = 256;

function readPairs(file) {
  const pairs = [];
  if (!fs.existsSync(file)) return pairs;
  fs.readFileSync(file, 'utf8').split('\n').forEach((raw, i) => {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) return;
    const parts = line.split(/\s+/);
    if (parts.length < 2 || parts.length > 3 || (parts[2] && parts[2] !== 'mirror')) {
      throw new Error(`${path.basename(file)}:${i + 1}: expected "<name> <game-icons name> [mirror]"`);
    }
    pairs.push(parts);
  });
  return pairs;
}

function glyphBody(name) {
  let key = name;
  for (let hops = 0; !iconSet.icons[key] && iconSet.aliases?.[key] && hops < 8; hops++) key = iconSet.aliases[key].parent;
  const icon = iconSet.icons[key];
  if (!icon) return null;
  const d = icon.body.match(/\sd="([^"]+)"/);
  return d ? { key, d: d[1] } : null;
}

function configFiles() {
  const dir = path.join(resources, 'Config');
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir).filter((f) => /\.(xml|json)$/i.test(f)).sort().map((f) => path.join(dir, f));
}

// Every quoted or element-text value that looks like "Icon/<Category>/<file>".
function tableIconPaths(warnings) {
  const found = new Map(); // path -> first file naming it
  let cooldownIcon = null;
  for (const file of configFiles()) {
    const text = fs.readFileSync(file, 'utf8');
    for (const m of text.matchAll(/["'>]\s*(Icon\/[A-Za-z0-9_]+\/[^"'<>\s]+?)\s*["'<]/g)) {
      const p = m[1];
      if (!/^Icon\/[A-Za-z0-9_]+\/[A-Za-z0-9_.\-]+\.svg$/.test(p)) {
        warnings.push(`${path.basename(file)}: "${p}" is not an "Icon/<Category>/<name>.svg" path; skipped`);
        continue;
      }
      if (!found.has(p)) found.set(p, path.basename(file));
    }
    if (/^skill\.xml$/i.test(path.basename(file))) {
      const row = text.match(new RegExp(`<[^>]*\\bId\\s*=\\s*"${COOLDOWN_PICTURE_CARD}"[^>]*>`));
      const icon = row?.[0].match(/\b_Icon\s*=\s*"([^"]+)"/);
      if (icon) cooldownIcon = icon[1];
    }
  }
  return { found, cooldownIcon };
}

function withSuffix(iconPath, suffix) {
  return iconPath.replace(/(\.[^./]+)$/, `${suffix}$1`);
}

function gradient(id, [top, bottom]) {
  return `<linearGradient id="${id}" gradientUnits="userSpaceOnUse" x1="0" y1="32" x2="0" y2="480">` +
    `<stop offset="0" stop-color="${top}"/><stop offset="1" stop-color="${bottom}"/></linearGradient>`;
}

function glyphSvg(d, palette, size, mirror = false) {
  const flip = mirror ? ' transform="matrix(-1 0 0 1 512 0)"' : '';
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 512 512">` +
    `<defs>${gradient('g', palette)}</defs><g${flip}>` +
    `<path d="${d}" fill="${palette[2]}" stroke="${palette[2]}" stroke-width="22" stroke-linejoin="round"/>` +
    `<path d="${d}" fill="url(#g)"/></g></svg>\n`;
}

// The round plate behind a hero's portrait.
function portraitBackdropSvg(palette) {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${PORTRAIT_SIZE}" height="${PORTRAIT_SIZE}" viewBox="0 0 512 512">` +
    '<defs><radialGradient id="b" gradientUnits="userSpaceOnUse" cx="256" cy="220" r="260">' +
    '<stop offset="0" stop-color="#4a3a2c"/><stop offset="0.7" stop-color="#1e1712"/><stop offset="1" stop-color="#0b0806"/>' +
    `</radialGradient>${gradient('r', palette)}</defs>` +
    '<circle cx="256" cy="256" r="244" fill="url(#r)"/>' +
    '<circle cx="256" cy="256" r="222" fill="url(#b)" stroke="#0b0806" stroke-width="6"/></svg>\n';
}

function planOutputs(warnings) {
  const outputs = new Map(); // resource path -> { svg, glyph, from }
  const glyphUse = new Map(); // game-icons key -> set of resource paths
  const aliases = new Map(readPairs(path.join(here, 'aliases.txt')).map(([from, to, mirror]) => [from, { to, mirror }]));
  const add = (resPath, svg, glyph) => {
    outputs.set(resPath, svg);
    if (!glyphUse.has(glyph)) glyphUse.set(glyph, new Set());
    glyphUse.get(glyph).add(resPath);
  };

  for (const [name, glyphName, mirror] of readPairs(path.join(here, 'ui-icons.txt'))) {
    const g = glyphBody(glyphName);
    if (!g) throw new Error(`ui-icons.txt: "${glyphName}" is not a game-icons name`);
    add(`Icon/UI/${name}.svg`, glyphSvg(g.d, PALETTES.UI, ICON_SIZE, mirror === 'mirror'), g.key);
  }

  const { found, cooldownIcon } = tableIconPaths(warnings);
  for (const [resPath, file] of [...found].sort()) {
    const [, category, fileName] = resPath.split('/');
    const base = fileName.replace(/\.svg$/, '');
    const palette = PALETTES[category] ?? DEFAULT_PALETTE;
    const alias = aliases.get(`${category}/${base}`);
    let g = alias ? glyphBody(alias.to) : glyphBody(base.toLowerCase().replace(/_/g, '-'));
    if (alias && !g) throw new Error(`aliases.txt: "${alias.to}" is not a game-icons name`);
    const mirror = alias?.mirror === 'mirror';
    if (!g) {
      g = glyphBody(STAND_INS[category] ?? DEFAULT_STAND_IN);
      warnings.push(`${file}: "${resPath}" names no game-icons glyph and has no alias; drawn with a stand-in`);
    }
    add(resPath, glyphSvg(g.d, palette, ICON_SIZE, mirror), g.key);
    if (category === 'Hero') {
      add(withSuffix(resPath, '01'), glyphSvg(g.d, palette, PORTRAIT_SIZE, mirror), g.key);
      outputs.set(withSuffix(resPath, '_BG'), portraitBackdropSvg(palette));
    }
    if (resPath === cooldownIcon) add(withSuffix(resPath, '_cd'), glyphSvg(g.d, COOLDOWN_PALETTE, ICON_SIZE, mirror), g.key);
  }
  if (cooldownIcon && !found.has(cooldownIcon)) warnings.push(`card ${COOLDOWN_PICTURE_CARD}: icon "${cooldownIcon}" not usable`);
  return { outputs, glyphUse };
}

function creditsText(glyphUse) {
  const rows = [...glyphUse].sort(([a], [b]) => a.localeCompare(b)).map(([glyph, uses]) =>
    `| ${glyph} | ${[...uses].sort().map((u) => `\`${u}\``).join(', ')} |`);
  return `# Credits

## Icons

The icons under \`Icon/\` are glyphs of the ${iconInfo.name} set from game-icons.net (${iconInfo.author.url}),
taken from the npm package \`${iconPackage.name}\` ${iconPackage.version}, recoloured by \`tools/icons/extract.mjs\`.

- Licence: ${iconInfo.license.title} (${iconInfo.license.spdx}), ${iconInfo.license.url}
  and https://creativecommons.org/licenses/by/3.0/
- Authors: the game-icons.net contributors, among them Lorc, Delapouite, Skoll, Carl Olsen, Sbed, Faithtoken,
  John Colburn, Cathelineau, Willdabeast, Lord Berandas, Zeromancer, Viscious Speed, HeavenlyDog, Irongamer,
  Quoting, Caro Asercion, Darkzaitzev, Pierre Leducq and sparker. Each glyph's own author is named on its page,
  https://game-icons.net (search for the glyph name below).
- Changes: each glyph is filled with a colour gradient per category and given a dark outline; hero portraits
  are drawn on a plate of our own.

| glyph | used as |
|---|---|
${rows.join('\n')}

## Other pictures and sounds

Everything under \`UI/\` and \`Effect/Art/\` is drawn by \`tools/art/make_art.py\`, and everything under \`music/\`
is synthesised by \`tools/sounds/synth.py\`, for this game; both are ours, free to use with the game.
`;
}

function existingIconSvgs(dir) {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const full = path.join(dir, e.name);
    if (e.isDirectory()) return existingIconSvgs(full);
    return e.name.endsWith('.svg') ? [full] : [];
  });
}

function main() {
  const check = process.argv.includes('--check');
  const warnings = [];
  const { outputs, glyphUse } = planOutputs(warnings);
  const files = new Map([...outputs].map(([p, svg]) => [path.join(resources, p), svg]));
  files.set(path.join(resources, 'CREDITS.md'), creditsText(glyphUse));

  const stale = [];
  for (const [file, text] of files) {
    if (!fs.existsSync(file) || fs.readFileSync(file, 'utf8') !== text) stale.push(file);
  }
  const removed = existingIconSvgs(iconRoot).filter((f) => !files.has(f));
  for (const w of warnings) console.warn(`warning: ${w}`);

  if (check) {
    for (const f of [...stale, ...removed]) console.log(`stale: ${path.relative(root, f)}`);
    process.exit(stale.length + removed.length ? 1 : 0);
  }
  for (const file of stale) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, files.get(file));
  }
  for (const file of removed) fs.rmSync(file);
  console.log(`${outputs.size} icons (${glyphUse.size} glyphs): ${stale.length} written, ${removed.length} removed`);
}

main();
