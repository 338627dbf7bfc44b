// docs/architecture.md's table of layers names every folder and every file of
// src/ itself (tests and their support in src/test/ aside), and nothing that is
// gone, so the page's map stays true as files come and go.
//
//   node scripts/check-architecture.mjs    (exits 1 and names each difference)
import { readFileSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { entriesOf } from './check-layers.mjs';

/** The names in the folders column of the table of layers: `shell/`, `main.tsx`, … */
export function namedInTable(doc) {
  const rows = doc.split('\n').filter((line) => line.startsWith('|'));
  return rows.slice(2).flatMap((row) => {
    const folders = row.split('|')[2] ?? '';
    return [...folders.matchAll(/`([^`]+)`/g)].map((m) => m[1]).filter((n) => n !== 'src/');
  });
}

/**
 * How the table and src/ differ. `entries`: the names in src/, each with whether
 * it is a folder; a folder is named with a slash after it.
 */
export function architectureProblems(doc, entries) {
  const named = namedInTable(doc);
  const held = entries
    .filter(({ name }) => !/\.test\.tsx?$/.test(name) && name !== 'test')
    .map(({ name, folder }) => (folder ? `${name}/` : name));
  return [
    ...held.filter((n) => !named.includes(n)).map((n) => `src/${n} is not in the table of layers`),
    ...named.filter((n) => !held.includes(n)).map((n) => `the table names src/${n}, which is gone`),
  ];
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const doc = readFileSync(new URL('../../docs/architecture.md', import.meta.url), 'utf8');
  const problems = architectureProblems(
    doc,
    entriesOf(fileURLToPath(new URL('../src/', import.meta.url))),
  );
  for (const p of problems) console.error(`docs/architecture.md: ${p}`);
  process.exitCode = problems.length > 0 ? 1 : 0;
}
