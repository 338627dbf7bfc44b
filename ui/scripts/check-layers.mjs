// The page's layers, top to bottom. A file imports only from its own folder and
// from layers below its own, so no import runs back up and the modes never
// import one another. Outside engine/, the engine is reached through its index
// alone: the generated module and its loader stay behind it. Components (.tsx)
// below app/ take values as props and import only the engine's types: the values
// are computed once by the app, not while a view is drawn. Tests (*.test.ts,
// *.test.tsx) and their support in src/test/ may import anything.
//
//   node scripts/check-layers.mjs    (exits 1 and names each import that breaks the order)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const layers = [
  ['.'], // the start files below: how the page starts
  ['shell', 'web'], // the page's hosts: the desktop shell, the installed web app
  ['app'], // the calculator's frame: state, header, mode switch, results column
  ['traditional', 'progressive', 'bounty', 'matrix'], // the modes, and the matrix under each
  ['common'], // components and rules every mode shares
  ['fields'], // how a field's text is read, typed and stepped
  ['format', 'engine'], // number display; the models
];

// The files of src/ itself, in the start layer.
export const startFiles = [
  'main.tsx',
  'firstState.tsx',
  'earlyInput.ts',
  'editHistory.ts',
  'scrollKeys.ts',
  'theme.css',
];

const depth = new Map(layers.flatMap((folders, i) => folders.map((f) => [f, i])));

/** A path's folder under src/ ('.' for a file in src/ itself). */
const folderOf = (path) => (path.includes('/') ? path.slice(0, path.indexOf('/')) : '.');

const isTest = (path) => /\.test\.tsx?$/.test(path) || folderOf(path) === 'test';

/**
 * Why the file at `from` may not import the module `to` (both relative to src/;
 * `to` without its extension, a folder as its index), or null when it may.
 * `typeOnly`: the import brings in types alone (`import type`).
 */
export function importProblem(from, to, typeOnly = false) {
  if (isTest(from)) return null;
  const [source, target] = [folderOf(from), folderOf(to)];
  if (!depth.has(source)) return `${source}/ has no layer`;
  if (!depth.has(target)) return `${target}/ has no layer`;
  if (target === 'engine' && source !== 'engine' && to !== 'engine/index') {
    return "the engine's insides are reached through its index";
  }
  const view = from.endsWith('.tsx') && depth.get(source) > depth.get('app');
  if (view && target === 'engine' && !typeOnly) {
    return "a component takes values, not engine calls: import only the engine's types";
  }
  if (source === target || depth.get(target) > depth.get(source)) return null;
  return depth.get(target) === depth.get(source)
    ? `${source}/ and ${target}/ share a layer and do not import each other`
    : `${target}/ lies above ${source}/`;
}

/**
 * What src/ holds that has no place in the order (a folder without a layer, a file
 * of src/ itself that is not a start file), and what the lists name that src/ no
 * longer holds. `entries`: the names in src/, each with whether it is a folder.
 */
export function placeProblems(entries) {
  const unplaced = entries
    .filter(({ name, folder }) =>
      folder ? !depth.has(name) && name !== 'test' : !startFiles.includes(name) && !isTest(name),
    )
    .map(({ name, folder }) =>
      folder ? `${name}/ has no layer` : `${name} is not among the start files`,
    );
  const held = (name, folder) => entries.some((e) => e.name === name && e.folder === folder);
  const gone = [
    ...[...depth.keys()].filter((f) => f !== '.' && !held(f, true)).map((f) => `${f}/`),
    ...startFiles.filter((f) => !held(f, false)),
  ].map((name) => `the order names ${name}, which src/ no longer holds`);
  return [...unplaced, ...gone];
}

/** The names in a folder, each with whether it is a folder. */
export const entriesOf = (dir) =>
  readdirSync(dir, { withFileTypes: true }).map((e) => ({
    name: e.name,
    folder: e.isDirectory(),
  }));

/**
 * The relative modules a source file imports, statically or dynamically, each as
 * its specifier and whether the import brings in types alone.
 */
export function importedModules(text) {
  const found = text.matchAll(
    /\b(?:import|export)\s+(type\s)?[^'";]*?\bfrom\s*['"](\.[^'"]*)['"]|\bimport\s*\(?\s*['"](\.[^'"]*)['"]/g,
  );
  return [...found].map((m) => ({ specifier: m[2] ?? m[3], typeOnly: m[1] !== undefined }));
}

function* sourceFiles(dir) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) yield* sourceFiles(path);
    else if (/\.tsx?$/.test(entry.name)) yield path;
  }
}

export function check(src) {
  const problems = placeProblems(entriesOf(src));
  for (const file of sourceFiles(src)) {
    const from = relative(src, file);
    for (const { specifier, typeOnly } of importedModules(readFileSync(file, 'utf8'))) {
      const target = resolve(dirname(file), specifier);
      const module = statSync(target, { throwIfNoEntry: false })?.isDirectory()
        ? join(target, 'index')
        : target;
      const to = relative(src, module).replace(/\.(tsx?|mjs|js)$/, '');
      if (to.startsWith('..')) {
        problems.push(`${from}: imports ${specifier}, outside src/`);
        continue;
      }
      const problem = importProblem(from, to, typeOnly);
      if (problem) problems.push(`${from}: imports ${specifier}: ${problem}`);
    }
  }
  return problems;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const problems = check(fileURLToPath(new URL('../src/', import.meta.url)));
  for (const p of problems) console.error(`check-layers: ${p}`);
  process.exitCode = problems.length > 0 ? 1 : 0;
}
